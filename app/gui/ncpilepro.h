// ncpilepro: TfrmNCsection, the "Noncircular Pile Properties" dialog: perimeter, tip area,
// lengths and stick-up of a noncircular section.
#pragma once

#include "InputDialog.h"

class TfrmNCsection : public TInputDialog {
    Q_OBJECT
public:
    explicit TfrmNCsection(TMainForm& owner);

protected:
    void LoadControls() override;
    void StoreControls() override;

private:
    TDataEdit* DataEdit3;
    TDataEdit* DataEdit4;
    TDataEdit* DataEdit5;
    TDataEdit* DataEdit6;
    TDataEdit* DataEdit1;
};
