// Options: TDlgOptions, the "Control Options" dialog: the computation increment, the print step
// and the external text editor.
#pragma once

#include "InputDialog.h"

class QLineEdit;

class TDlgOptions : public TInputDialog {
    Q_OBJECT
public:
    explicit TDlgOptions(TMainForm& owner);

protected:
    void LoadControls() override;
    // The increment must be greater than 0; the editor path is a program
    // setting and does not mark the project modified.
    bool CheckControls() override;
    void StoreControls() override;

private:
    void BtnBrowseClick();

    TDataEdit* DataEdit3 = nullptr;
    TDataEdit* DataEdit2 = nullptr;
    QLineEdit* EdtWord = nullptr;
};
