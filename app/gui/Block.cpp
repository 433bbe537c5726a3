// Block: TDlgBlock, the "Critical Depths Used by US Army Method" dialog.
#include "Block.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

// Lets the user pick one of three critical-depth rules, kept in the project as CriticalDepthOption
// 0, 1 or 2, and enter a depth for the third. The constructor only builds the controls;
// LoadControls fills them from the project, StoreControls writes them back, and ShowWindows shows
// the depth field to suit the checked button.
TDlgBlock::TDlgBlock(TMainForm& owner)
    : TInputDialog(owner, "DlgBlock", "Critical Depths Used by US Army Method") {
    auto* top = new QVBoxLayout(this);
    auto* group = new QGroupBox("User Options", this);
    group->setObjectName("GroupBox1");
    auto* inner = new QVBoxLayout(group);
    // A choice is saved with the project, so choosing marks it modified.
    RadioButton1 = AddButton<QRadioButton>(
        group, "RadioButton1",
        "Original Recommendations (10 to 20 Pile Diameter based on the Density).", [] {});
    RadioButton2 = AddButton<QRadioButton>(
        group, "RadioButton2",
        "Critical Depth at the  Effective Stress Reaching 3500 psf or 185 kPa.", [] {});
    RadioButton3 =
        AddButton<QRadioButton>(group, "RadioButton3", "User-Specified Critical Depth", [] {});
    // Sharing one parent widget makes the radio buttons exclude each other, so no button group is
    // needed.
    for (QRadioButton* r : {RadioButton1, RadioButton2, RadioButton3}) inner->addWidget(r);
    auto* grid = new QGridLayout;
    DataEdit1 = AddEdit(grid, 0, "DataEdit1", "", "L2", "Label1", 1);
    inner->addLayout(grid);
    top->addWidget(group);
    AddCloseRow(top, this, "Button1");
    SetFixedFrame();
}

void TDlgBlock::LoadControls() {
    const int option = Data().CriticalDepthOption;
    // Qt ignores unchecking the checked button of an exclusive set, so the call that passes true
    // makes the change. Going from option 0 to 2, the first call does nothing and the third clears
    // RadioButton1.
    RadioButton1->setChecked(option == 0);
    RadioButton2->setChecked(option == 1);
    RadioButton3->setChecked(option == 2);
    DataEdit1->SetNumber(Data().UserCriticalDepth);
}

void TDlgBlock::ShowWindows() {
    const bool user = RadioButton3->isChecked();
    DataEdit1->setVisible(user);
    if (QLabel* label = DataEdit1->EditLabel()) label->setVisible(user);
}

void TDlgBlock::StoreControls() {
    TProgramData& d = Data();
    // With no button checked, the stored option stays as it was.
    if (RadioButton1->isChecked()) d.CriticalDepthOption = 0;
    if (RadioButton2->isChecked()) d.CriticalDepthOption = 1;
    if (RadioButton3->isChecked()) d.CriticalDepthOption = 2;
    // Kept while hidden, so going back to the user's depth finds it again.
    d.UserCriticalDepth = DataEdit1->Number();
}
