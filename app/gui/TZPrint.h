// TZPrint: TDlgTZPrint, the "Option of Printing t-z Curves" dialog: whether internally generated
// t-z curves are printed, and the table of their depths.
#pragma once

#include "InputDialog.h"

class QCheckBox;
class QPushButton;

class TDlgTZPrint : public TInputDialog {
    Q_OBJECT
public:
    explicit TDlgTZPrint(TMainForm& owner);

protected:
    void LoadControls() override;
    void StoreControls() override;
    // "Edit Depths" only while the curves are printed.
    void ShowWindows() override;

private:
    void EditDepthsClick();

    QCheckBox* ChkPrint = nullptr;
    QPushButton* EditDepths = nullptr;
};
