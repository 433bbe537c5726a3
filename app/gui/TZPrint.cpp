// TZPrint: TDlgTZPrint, the "Option of Printing t-z Curves" dialog.
#include "TZPrint.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TDlgTZPrint::TDlgTZPrint(TMainForm& owner)
    : TInputDialog(owner, "DlgTZPrint", "Option of Printing t-z Curves") {
    auto* top = new QVBoxLayout(this);
    auto* group = new QGroupBox("t-z Curves for Verification", this);
    group->setObjectName("GroupBox1");
    auto* inner = new QHBoxLayout(group);
    // Ticking marks the project modified: the choice is saved with it.
    ChkPrint = AddButton<QCheckBox>(group, "ChkPrint", "&Print Internally-Generated", [] {});
    inner->addWidget(ChkPrint);
    EditDepths = new QPushButton("Edit Depths", group);
    EditDepths->setObjectName("EditDepths");
    connect(EditDepths, &QPushButton::clicked, this, [this] { EditDepthsClick(); });
    inner->addWidget(EditDepths);
    top->addWidget(group);
    AddCloseRow(top, this, "Button1");
    SetFixedFrame();
}

void TDlgTZPrint::LoadControls() { ChkPrint->setChecked(Data().PrintTZCurves == 1); }

void TDlgTZPrint::ShowWindows() { EditDepths->setEnabled(ChkPrint->isChecked()); }

void TDlgTZPrint::StoreControls() { Data().PrintTZCurves = ChkPrint->isChecked() ? 1 : 0; }

void TDlgTZPrint::EditDepthsClick() {
    // The depths typed there mark the table changed, which counts as a modification.
    Owner().Tables().TblTZDepth().Show();
}
