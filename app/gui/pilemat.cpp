// pilemat: TfrmMaterial, the "Pile Material" dialog.
#include "pilemat.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "Methods.h"

namespace {

// The pile type codes of the project.
enum TPileType { Steel = 1, Timber, Concrete, Raymond, Uniform, HPile, Monotube };

// 3.1416, not pi: the area is shown as the program has always computed it.
constexpr long double kAreaPi = 3.1416L;

// Qt makes radio buttons of one parent exclude each other unless they are grouped, so checking
// OpenEnded would uncheck OptSteel in the same box. A QButtonGroup is exclusive by default and
// confines this to its own buttons; `owner` deletes it as its parent.
QButtonGroup* Group(QObject* owner, std::initializer_list<QRadioButton*> buttons) {
    auto* group = new QButtonGroup(owner);
    for (QRadioButton* b : buttons) group->addButton(b);
    return group;
}

}  // namespace

// Works on stored project values alone. A steel pipe of 24 by 22.5 in gives (576 - 506.25) x
// 3.1416 / 4 = 54.78 in²; another stored type with the same outer diameter gives 576 x 3.1416 / 4
// = 452.39 in².
long double AutoSectionArea(const TProgramData& data, bool fromTipArea) {
    // Leaves before the unit step below, so the tip area is shown in the unit it is stored in.
    if (fromTipArea) return data.TipArea;
    const long double od = data.OuterDiameter;
    const long double id = data.InnerDiameter;
    long double area =
        data.PileType == Steel ? (od * od - id * id) * kAreaPi / 4 : od * od * kAreaPi / 4;
    // A full section of 600 mm gives 282744 mm², shown as 0.282744 m².
    if (data.Units == 2) area = area / 1000 / 1000;
    return area;
}

TfrmMaterial::TfrmMaterial(TMainForm& owner) : TInputDialog(owner, "frmMaterial", "Pile Material") {
    auto* top = new QVBoxLayout(this);

    auto* types = new QGroupBox("Select Pile Type", this);
    types->setObjectName("GroupBox1");
    auto* typeGrid = new QGridLayout(types);
    // The click handler passed here is empty: what depends on a choice is worked out in
    // ShowWindows from the checked states.
    auto radio = [this](QWidget* parent, const char* name, const char* caption) {
        return AddButton<QRadioButton>(parent, name, caption, [] {});
    };
    OptSteel =
        radio(types, "OptSteel", "&Steel pipe piles and non-tapered portion of monotube piles");
    OpenEnded = radio(types, "OpenEnded", "Open-Ended Pile");
    CloseEnded = radio(types, "CloseEnded", "Close-Ended Pile");
    OptTimber = radio(types, "OptTimber", "&Timber piles");
    OptConcrete = radio(types, "OptConcrete", "&Precast concrete piles");
    OptDrain = radio(types, "OptDrain", "Circular/Tubular");
    OptUndrain = radio(types, "OptUndrain", "Square/Rectangular/Orthogonal");
    OptRaymond = radio(types, "OptRaymond", "&Raymond step-taper piles");
    OptUniform = radio(types, "OptUniform", "&Raymond &Uniform taper piles");
    OptHpile = radio(types, "OptHpile", "&H-Piles/Steel Piles");
    OptMonotube = radio(types, "OptMonotube", "Tapered portion of &Monotube piles");
    // Three independent choices share one box: the pile type, the pipe end and the precast shape.
    // Each needs its own group so that one of each can be checked at once.
    Group(this, {OptSteel, OptTimber, OptConcrete, OptRaymond, OptUniform, OptHpile, OptMonotube});
    Group(this, {OpenEnded, CloseEnded});
    Group(this, {OptDrain, OptUndrain});
    typeGrid->addWidget(OptSteel, 0, 0, 1, 3);
    typeGrid->addWidget(OpenEnded, 1, 1);
    typeGrid->addWidget(CloseEnded, 1, 2);
    typeGrid->addWidget(OptTimber, 2, 0, 1, 3);
    typeGrid->addWidget(OptConcrete, 3, 0, 1, 3);
    typeGrid->addWidget(OptDrain, 4, 1);
    typeGrid->addWidget(OptUndrain, 4, 2);
    typeGrid->addWidget(OptRaymond, 5, 0, 1, 3);
    typeGrid->addWidget(OptUniform, 6, 0, 1, 3);
    typeGrid->addWidget(OptHpile, 7, 0, 1, 3);
    typeGrid->addWidget(OptMonotube, 8, 0, 1, 3);
    // The types span all columns while their sub-choices start in column 1, so this width is what
    // indents them.
    typeGrid->setColumnMinimumWidth(0, 24);
    top->addWidget(types);

    auto* taper = new QGridLayout;
    deAngle = AddEdit(taper, 0, "deAngle", "&Angle of taper for a tapered pile  (degrees)", "",
                      "lblAngle1");
    lblAngle1 = deAngle->EditLabel();
    lblAngle2 = new QLabel("( Only used by the FHWA Method for Pile Capacity)", this);
    lblAngle2->setObjectName("lblAngle2");
    taper->addWidget(lblAngle2, 1, 0, 1, 2);
    top->addLayout(taper);

    auto* stiffness = new QGroupBox("Data for Axial Stiffness", this);
    stiffness->setObjectName("GroupBox2");
    auto* grid = new QGridLayout(stiffness);
    deModulus =
        AddEdit(grid, 0, "deModulus", "Modulus of &Elasticity, E", "F/L\u00B2", "lblModulus", 1);
    // The button numbers don't follow the stored codes: RadioButton3 is area mode 0, RadioButton1
    // is 1 and RadioButton2 is 2. LoadControls and StoreControls must keep the same pairing.
    RadioButton3 = radio(stiffness, "RadioButton3", "Calculate from Pile Section");
    RadioButton1 = radio(stiffness, "RadioButton1", "Constant Cross Section Area");
    RadioButton2 = radio(stiffness, "RadioButton2", "Non-constant Cross Section Area");
    Group(this, {RadioButton3, RadioButton1, RadioButton2});
    grid->addWidget(RadioButton3, 1, 0);
    DeAutoSection = AddEdit(grid, 1, "DeAutoSection", "", "L\u00B2", "lblAutoSection", 1);
    grid->addWidget(RadioButton1, 2, 0);
    DeSection = AddEdit(grid, 2, "DeSection", "", "L\u00B2", "lblSection", 1);
    grid->addWidget(RadioButton2, 3, 0);
    auto* byDepth = new QLabel("(enter the area as a function of depth.)", stiffness);
    grid->addWidget(byDepth, 4, 0);
    SectionButton1 = new QPushButton("Data Button", stiffness);
    SectionButton1->setObjectName("SectionButton1");
    connect(SectionButton1, &QPushButton::clicked, this, [this] { SectionButton1Click(); });
    grid->addWidget(SectionButton1, 3, 2);
    auto* note =
        new QLabel("(These entries are only used for computations of elastic deformation)", this);
    grid->addWidget(note, 5, 0, 1, 3);
    top->addWidget(stiffness);

    top->addStretch();
    AddCloseRow(top, this, "Button4");

    // This field only displays: ShowWindows fills it but never enables it, and StoreControls
    // doesn't read it.
    DeAutoSection->setEnabled(false);
    deModulus->SetNumber(3500000);
    OpenEnded->setChecked(true);
}

// The index plus one is the type code, so the array must keep the order of TPileType: OptRaymond
// at index 3 gives 4, which is Raymond. LoadControls uses the same order the other way round.
int TfrmMaterial::CheckedPileType() const {
    const QRadioButton* order[] = {OptSteel,   OptTimber, OptConcrete, OptRaymond,
                                   OptUniform, OptHpile,  OptMonotube};
    for (int i = 0; i < 7; ++i)
        if (order[i]->isChecked()) return i + 1;
    return Data().PileType;  // none checked: the project's own
}

// Looks at the buttons, not at the stored type, so the taper field can follow a choice that is not
// stored yet.
bool TfrmMaterial::TaperedChecked() const {
    return OptTimber->isChecked() || OptRaymond->isChecked() || OptUniform->isChecked() ||
           OptMonotube->isChecked();
}

// The order matters: buttons are checked first, ShowWindows then enables fields from them, and the
// last step clears the fields left disabled.
void TfrmMaterial::LoadControls() {
    const TProgramData& d = Data();
    deModulus->SetNumber(d.Modulus);
    deAngle->SetNumber(d.TaperAngle);
    DeSection->SetNumber(d.ConstantArea);
    // A first value only, since ShowWindows below replaces it with the calculated area.
    DeAutoSection->SetNumber(d.ConstantArea);
    QRadioButton* types[] = {OptSteel,   OptTimber, OptConcrete, OptRaymond,
                             OptUniform, OptHpile,  OptMonotube};
    // The test guards the array index; a code outside 1 to 7 leaves the buttons as they were.
    if (d.PileType >= 1 && d.PileType <= 7) types[d.PileType - 1]->setChecked(true);
    // The pipe end is loaded for steel only; for other types the pair keeps its last state, at
    // first the OpenEnded set in the constructor.
    if (d.PileType == Steel) {
        OpenEnded->setChecked(!d.ClosedEnd);
        CloseEnded->setChecked(d.ClosedEnd);
    }
    if (d.PileType == Concrete) {
        OptDrain->setChecked(d.Circular);
        OptUndrain->setChecked(!d.Circular);
    }
    QRadioButton* modes[] = {RadioButton3, RadioButton1, RadioButton2};
    if (d.AreaMode >= 0 && d.AreaMode <= 2) modes[d.AreaMode]->setChecked(true);
    ShowWindows();
    // A field that does not apply holds 0, which is what gets stored.
    if (!deAngle->isEnabled()) deAngle->SetNumber(0);
    if (!DeSection->isEnabled()) DeSection->SetNumber(0);
}

// Derives every enabled state afresh from the buttons and the method flags, so it can be repeated
// at will. The taper needs both the FHWA method and a tapered type.
void TfrmMaterial::ShowWindows() {
    const bool fhwa = Data().MethodFlags[tarvo::format::EntryFHWA] == 1;
    const bool taper = fhwa && TaperedChecked();
    deAngle->setEnabled(taper);
    lblAngle1->setEnabled(taper);
    lblAngle2->setEnabled(taper);
    OpenEnded->setEnabled(OptSteel->isChecked());
    CloseEnded->setEnabled(OptSteel->isChecked());
    OptDrain->setEnabled(OptConcrete->isChecked());
    OptUndrain->setEnabled(OptConcrete->isChecked());
    DeSection->setEnabled(RadioButton1->isChecked());
    SectionButton1->setEnabled(RadioButton2->isChecked());
    // The choice of the tip area follows the buttons, while AutoSectionArea tells a pipe from
    // other sections by the stored type.
    const bool fromTip =
        OptHpile->isChecked() || (OptConcrete->isChecked() && OptUndrain->isChecked());
    DeAutoSection->SetNumber(AutoSectionArea(Data(), fromTip));
}

// The type is stored first because the section shape follows from it. ClosedEnd is written for
// steel only, so other types leave the stored value alone.
void TfrmMaterial::StoreControls() {
    TProgramData& d = Data();
    d.PileType = CheckedPileType();
    switch (d.PileType) {
        case Steel:
            d.Circular = true;
            d.ClosedEnd = CloseEnded->isChecked();
            break;
        case Concrete:
            d.Circular = OptDrain->isChecked();
            break;
        case HPile:
            d.Circular = false;
            break;
        // Timber, Raymond, Uniform and Monotube are stored as circular.
        default:
            d.Circular = true;
    }
    d.TaperAngle = deAngle->Number();
    // The taper is read by the FHWA capacity method only.
    if (d.MethodFlags[tarvo::format::EntryFHWA] == 0) d.TaperAngle = 0;
    d.Modulus = deModulus->Number();
    // With no button checked, the stored mode stays as it was.
    if (RadioButton3->isChecked()) d.AreaMode = 0;
    if (RadioButton1->isChecked()) d.AreaMode = 1;
    if (RadioButton2->isChecked()) d.AreaMode = 2;
    d.ConstantArea = DeSection->Number();
    // Comes last so that it works on the complete set of new values.
    d.NormalisePileValues();
}

// Every click counts as an edit, with no test of whether the table changed.
void TfrmMaterial::SectionButton1Click() {
    Owner().Tables().Sectionaldata().Show();
    UserEdited();
}
