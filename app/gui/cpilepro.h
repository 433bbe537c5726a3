// cpilepro: TfrmShaftpeneta, the "Circular Pile Properties" dialog: diameters, lengths, the lower
// end section, stick-up and the plug condition.
#pragma once

#include "InputDialog.h"

class QGroupBox;
class QLabel;
class QRadioButton;

// The texts of the stick-up check, shared by both pile properties dialogs.
inline constexpr const char* kStickupMessage =
    "Pile Stickup Length should be a positive number\rIt will be set as 0";

// Hooks the stick-up check to a stick-up field: a negative length, on leaving
// it, gives the message, becomes 0 and takes the focus back.
void AddStickupCheck(TDataEdit* edit);

class TfrmShaftpeneta : public TInputDialog {
    Q_OBJECT
public:
    explicit TfrmShaftpeneta(TMainForm& owner);

protected:
    void LoadControls() override;
    void StoreControls() override;
    void ShowWindows() override;

private:
    TDataEdit* DataEdit8;
    TDataEdit* DataEdit9;
    TDataEdit* DataEdit10;
    TDataEdit* DataEdit11;
    TDataEdit* DataEdit12;
    TDataEdit* DataEdit13;
    TDataEdit* DataEdit1;
    QLabel* EndNote;
    QGroupBox* PlugGroup;
    QRadioButton* OptIntPlug;
    QRadioButton* OptPlug;
    QRadioButton* OptUnplug;
};
