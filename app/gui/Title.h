// Title: TdlgTitle, the "Project Title" dialog: the title, designer and job number lines.
#pragma once

#include "InputDialog.h"

class QLineEdit;

class TdlgTitle : public TInputDialog {
    Q_OBJECT
public:
    explicit TdlgTitle(TMainForm& owner);

protected:
    void LoadControls() override;
    // A change of any of the three lines marks the project modified; storing
    // the same lines again does not.
    void StoreControls() override;

private:
    QLineEdit* TitleMemo = nullptr;
    QLineEdit* DataEdit1 = nullptr;
    QLineEdit* DataEdit2 = nullptr;
};
