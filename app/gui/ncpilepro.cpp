// ncpilepro: TfrmNCsection, the "Noncircular Pile Properties" dialog.
#include "ncpilepro.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "cpilepro.h"

TfrmNCsection::TfrmNCsection(TMainForm& owner)
    : TInputDialog(owner, "frmNCsection", "Noncircular Pile Properties") {
    auto* top = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    auto* grid = new QGridLayout;
    DataEdit3 = AddEdit(grid, 0, "DataEdit3", "&Perimeter for Noncircular Section ", "L1");
    DataEdit4 = AddEdit(grid, 1, "DataEdit4", "Tip &Area for Noncircular Section ", "L\u00B2");
    DataEdit5 = AddEdit(grid, 2, "DataEdit5", "&Total Length, TL", "L2");
    DataEdit6 = AddEdit(grid, 3, "DataEdit6", "Zero-&Friction from Length Ground, ZFL", "L2");
    DataEdit1 = AddEdit(grid, 4, "DataEdit1", "&Pile Stickup Length, PSL", "L2");
    AddStickupCheck(DataEdit1);
    left->addLayout(grid);
    left->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(AddCloseButton(this, "Button1"));
    left->addLayout(buttons);
    top->addLayout(left);

    // The section examples beside the fields.
    auto* examples = new QVBoxLayout;
    for (const char* text :
         {"Examples:", "P = 2(L1+L2)", "A = L1x L2", "A = 2(L1xW1) + (L2 - 2xW1) x W2",
          "For very soft clays, use:", "P = 2(L1+L2)", "A = L1x L2"})
        examples->addWidget(new QLabel(text, this));
    examples->addStretch();
    top->addLayout(examples);
}

void TfrmNCsection::LoadControls() {
    const TProgramData& d = Data();
    DataEdit3->SetNumber(d.Perimeter);
    DataEdit4->SetNumber(d.TipArea);
    DataEdit5->SetNumber(d.PileLength);
    DataEdit6->SetNumber(d.ZeroFrictionLength);
    DataEdit1->SetNumber(d.StickupLength);
}

void TfrmNCsection::StoreControls() {
    TProgramData& d = Data();
    // A dialog left open while the section became circular has nothing to say.
    if (d.Circular) return;
    d.Perimeter = DataEdit3->Number();
    d.TipArea = DataEdit4->Number();
    d.PileLength = DataEdit5->Number();
    d.ZeroFrictionLength = DataEdit6->Number();
    d.StickupLength = DataEdit1->Number();
}
