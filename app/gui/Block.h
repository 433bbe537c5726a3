// Block: TDlgBlock, the "Critical Depths Used by US Army Method" dialog: the critical-depth rule
// for sand and the user's critical depth.
#pragma once

#include "InputDialog.h"

class QLabel;
class QRadioButton;

class TDlgBlock : public TInputDialog {
    Q_OBJECT
public:
    explicit TDlgBlock(TMainForm& owner);

protected:
    void LoadControls() override;
    void StoreControls() override;
    // The depth field only for the user's own critical depth.
    void ShowWindows() override;

private:
    QRadioButton* RadioButton1 = nullptr;
    QRadioButton* RadioButton2 = nullptr;
    QRadioButton* RadioButton3 = nullptr;
    TDataEdit* DataEdit1 = nullptr;
};
