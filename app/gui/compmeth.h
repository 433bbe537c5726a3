// compmeth: TfrmWaterDepth, the "Computation Methods" dialog: the load-transfer method, the
// capacity methods, loading, clay drainage, the t-z and Q-w factors and the critical depth in sand.
#pragma once

#include <array>

#include "InputDialog.h"
#include "Methods.h"

class QCheckBox;
class QLabel;
class QRadioButton;

class TProjectTables;

class TfrmWaterDepth : public TInputDialog {
    Q_OBJECT
public:
    explicit TfrmWaterDepth(TMainForm& owner);

protected:
    void LoadControls() override;
    void StoreControls() override;
    void ShowWindows() override;

private:
    void Button1Click();
    void Button3Click();
    int CheckedLoadTransfer() const;

    // 1-based by method code; entry 0 is unused.
    std::array<QRadioButton*, tarvo::format::MethodCount + 1> Opt{};
    std::array<QCheckBox*, tarvo::format::MethodCount + 1> CheckBox{};
    std::array<QLabel*, tarvo::format::MethodCount + 1> LSLabel{};
    QRadioButton* OptHigh;
    QRadioButton* OptLow;
    QRadioButton* RadioButton1;
    QRadioButton* RadioButton2;
    QRadioButton* RadioButton3;
    QLabel* DensityNote;
    TDataEdit* DataEdit1;
    QRadioButton* OptDrain;
    QRadioButton* OptUndrain;
    QRadioButton* OptCompression;
    QRadioButton* OptTension;
    TDataEdit* deREDUCT;
    QLabel* TensionNote;
};
