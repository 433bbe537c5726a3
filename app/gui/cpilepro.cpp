// cpilepro: TfrmShaftpeneta, the "Circular Pile Properties" dialog.
#include "cpilepro.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include <tuple>

#include "Messages.h"
#include "PilePictures.h"

// Edits the dimensions and plug condition of a circular pile, and supplies the stick-up check that
// the noncircular dialog hooks to its own field as well. The project's PileType and ClosedEnd
// decide which fields apply: LoadControls sets the others to 0 and ShowWindows disables them, so
// StoreControls can write every field without testing the pile type again. The three plug buttons
// stand for the codes 0 to 2. StoreControls writes nothing unless the project's section is
// circular.
void AddStickupCheck(TDataEdit* edit) {
    edit->OnExit = [edit] {
        // Zero and positive lengths pass silently. For -2 the steps below run, and the number
        // becomes 0 before the focus returns, so leaving the field again does not repeat the
        // message.
        if (edit->Number() >= 0) return;
        Messages().info(kStickupMessage);
        edit->SetNumber(0);
        edit->setFocus(Qt::OtherFocusReason);
        fieldfocus::SelectWhole(edit);
    };
}

TfrmShaftpeneta::TfrmShaftpeneta(TMainForm& owner)
    : TInputDialog(owner, "frmShaftpeneta", "Circular Pile Properties") {
    auto* top = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    DataEdit8 = AddEdit(grid, 0, "DataEdit8", "&Outer Diameter, OD", "L1");
    DataEdit9 = AddEdit(grid, 1, "DataEdit9", "&Inner Diameter, ID", "L1");
    DataEdit10 = AddEdit(grid, 2, "DataEdit10", "&Total Length, TL", "L2");
    DataEdit11 = AddEdit(grid, 3, "DataEdit11", "&Lower End Section Length, ESL", "L2");
    DataEdit12 = AddEdit(grid, 4, "DataEdit12", "Inner &Diameter of Lower-End Section, EID", "L1");
    DataEdit13 = AddEdit(grid, 5, "DataEdit13", "Zero-&Friction Length from Ground, ZFL", "L2");
    DataEdit1 = AddEdit(grid, 6, "DataEdit1", "&Pile Stickup Length, PSL", "L2");
    AddStickupCheck(DataEdit1);
    // Beside the fields a drawing of each dimension, two to a row so that
    // the dialog keeps the height of its fields; a click on a drawing moves
    // the focus to its field.
    auto* drawings = new QGridLayout;
    // The tuples copy the field pointers, so this table must come after the AddEdit calls that set
    // them.
    const std::tuple<TPileSketch, TDataEdit*, const char*> pictures[] = {
        {TPileSketch::OuterDiameter, DataEdit8, "ImageOD"},
        {TPileSketch::InnerDiameter, DataEdit9, "ImageID"},
        {TPileSketch::TotalLength, DataEdit10, "ImageTL"},
        {TPileSketch::EndSectionLength, DataEdit11, "ImageESL"},
        {TPileSketch::EndSectionID, DataEdit12, "ImageEID"},
        {TPileSketch::ZeroFrictionLength, DataEdit13, "ImageZFL"},
        {TPileSketch::StickupLength, DataEdit1, "ImagePSL"}};
    int place = 0;
    for (const auto& [sketch, field, name] : pictures) {
        auto* picture = new TPilePicture(sketch, this, field);
        picture->setObjectName(name);
        // Places fill row by row: the fourth drawing (place 3) goes to row 1, column 1, and the
        // seventh (place 6) to row 3, column 0.
        drawings->addWidget(picture, place / 2, place % 2);
        ++place;
    }
    auto* fields = new QHBoxLayout;
    fields->addLayout(grid);
    fields->addLayout(drawings);
    top->addLayout(fields);
    EndNote = new QLabel("(Note: leave values of end section as zero if none is present)", this);
    EndNote->setObjectName("EndNote");
    top->addWidget(EndNote);

    PlugGroup = new QGroupBox("Plugged / Unplugged Conditions ", this);
    PlugGroup->setObjectName("PlugGroup");
    auto* plug = new QVBoxLayout(PlugGroup);
    // All three buttons get PlugGroup as parent, which makes them exclude one another.
    auto radio = [this](const char* name, const char* caption) {
        return AddButton<QRadioButton>(PlugGroup, name, caption, [] {});
    };
    OptIntPlug = radio("OptIntPlug", "Internal Pile Plug Calculated by Program");
    OptPlug = radio("OptPlug", "Plugged for open-ended pile");
    OptUnplug = radio("OptUnplug", "Unplugged for open-ended pile");
    for (QRadioButton* b : {OptIntPlug, OptPlug, OptUnplug}) plug->addWidget(b);
    top->addWidget(PlugGroup);

    top->addStretch();
    AddCloseRow(top, this, "Button1");
}

void TfrmShaftpeneta::LoadControls() {
    const TProgramData& d = Data();
    DataEdit8->SetNumber(d.OuterDiameter);
    DataEdit9->SetNumber(d.InnerDiameter);
    DataEdit10->SetNumber(d.PileLength);
    DataEdit11->SetNumber(d.EnhancedEndLength);
    DataEdit12->SetNumber(d.EnhancedEndID);
    DataEdit13->SetNumber(d.ZeroFrictionLength);
    DataEdit1->SetNumber(d.StickupLength);
    QRadioButton* plugs[] = {OptIntPlug, OptPlug, OptUnplug};
    // The array order is the coding of PlugCondition, repeated in StoreControls. A code outside 0
    // to 2 checks no button here.
    if (d.PlugCondition >= 0 && d.PlugCondition <= 2) plugs[d.PlugCondition]->setChecked(true);
    // Fields that do not apply to the pile hold 0, which is what gets stored.
    const bool steel = d.PileType == 1;
    // A pile that is not steel loses the inner diameter and both end section values, while a
    // closed-ended steel pile loses only the end section values.
    if (!steel) DataEdit9->SetNumber(0);
    if (!steel || d.ClosedEnd) {
        DataEdit11->SetNumber(0);
        DataEdit12->SetNumber(0);
    }
}

void TfrmShaftpeneta::ShowWindows() {
    const TProgramData& d = Data();
    const bool steel = d.PileType == 1;
    const bool openSteel = steel && !d.ClosedEnd;
    DataEdit9->setEnabled(steel);
    DataEdit11->setEnabled(openSteel);
    DataEdit12->setEnabled(openSteel);
    EndNote->setEnabled(steel);
    // The drawings have no members and are found by object name. The names must match those set in
    // the constructor, because findChild returns null for an unknown name and the result is used
    // at once.
    for (const char* name : {"ImageID", "ImageESL", "ImageEID"})
        findChild<QWidget*>(name)->setEnabled(steel);
    // Hiding the group keeps its checked button, so StoreControls still saves the plug condition
    // of a pile to which it does not apply.
    PlugGroup->setVisible(openSteel);
}

void TfrmShaftpeneta::StoreControls() {
    TProgramData& d = Data();
    // A dialog left open while the section became noncircular has nothing to say.
    if (!d.Circular) return;
    d.OuterDiameter = DataEdit8->Number();
    d.InnerDiameter = DataEdit9->Number();
    d.PileLength = DataEdit10->Number();
    d.EnhancedEndLength = DataEdit11->Number();
    d.EnhancedEndID = DataEdit12->Number();
    d.ZeroFrictionLength = DataEdit13->Number();
    d.StickupLength = DataEdit1->Number();
    // With no button checked, the stored plug condition stays as it is.
    if (OptIntPlug->isChecked()) d.PlugCondition = 0;
    if (OptPlug->isChecked()) d.PlugCondition = 1;
    if (OptUnplug->isChecked()) d.PlugCondition = 2;
}
