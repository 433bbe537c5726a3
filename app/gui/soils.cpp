// soils: TDlgSoils, the modal "Data for Layer n" dialog.
#include "soils.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "DataEdit.h"
#include "Main.h"
#include "SoilLayerRules.h"

using namespace soillayers;

namespace {

// Indexed by the soil type code, which starts at 1, hence the empty first entry. The names also
// begin the object names of the fields, such as "SandTop1", so a new tab caption renames those
// too.
const char* const kTabNames[4] = {"", "Sand", "Clay", "Silt"};

// Sand and silt must keep blow counts in the same column, as the sand constant serves for both.
// Clay is excluded because it has no blow counts and its column of that number may hold something
// else.
bool IsBlowCount(int type, int column) {
    return type != SoilClay && column == SandColumn::BlowCount;
}

// Takes one grid row across four columns and moves `row` on for the next caller. The label is
// returned so that ShowWindows can change it later.
QLabel* Note(QWidget* parent, QGridLayout* grid, int& row, const char* text) {
    auto* label = new QLabel(text, parent);
    grid->addWidget(label, row++, 0, 1, 4);
    return label;
}

}  // namespace

// Builds all three tabs though one is shown, because ShowWindows uses the buttons and labels of
// every tab without testing them for null. No layer values are read here; FormActivate does that.
TDlgSoils::TDlgSoils(TMainForm& owner, int layer, int type, QWidget* parent)
    : QDialog(parent ? parent : &owner), Owner(owner), Layer(layer), Type(type) {
    setObjectName("DlgSoils");
    setModal(true);
    auto* top = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName("PageControl1");
    // Adding the tabs in code order makes the tab index the type code minus 1, which FormActivate
    // relies on.
    for (int t : {SoilSand, SoilClay, SoilSilt}) PageControl1->addTab(MakeTab(t), kTabNames[t]);
    // Only the layer's own tab shows, so its bar has nothing to switch to: the
    // focus goes past it to the first field, and typing goes in there.
    PageControl1->tabBar()->setFocusPolicy(Qt::NoFocus);
    top->addWidget(PageControl1);
}

// Makes one property row, a label with a top and a bottom field, and registers both fields in
// Edits. That entry is how loading, enabling, checking and storing find them; a column without a
// row on this tab keeps null there.
void TDlgSoils::AddRow(QWidget* tab, QGridLayout* grid, int& gridRow, int type, int column,
                       const char* caption, const char* units) {
    auto* label = new QLabel(tab);
    for (int r = 0; r < 2; ++r) {
        auto* edit = new TDataEdit(tab);
        edit->setObjectName(
            QString("%1%2%3").arg(kTabNames[type]).arg(r == 0 ? "Top" : "Bottom").arg(column));
        // Sets the limits that Validate applies when the dialog closes; the other fields get none
        // here.
        if (IsBlowCount(type, column)) {
            edit->SetMinVal(0);
            edit->SetMaxVal(100);
        }
        // Qt sends textEdited for typing and not for text set by the program, so filling the
        // fields doesn't pass for a user's edit.
        connect(edit, &QLineEdit::textEdited, this, [this] { UserChose = true; });
        grid->addWidget(edit, gridRow, 1 + r);
        Edits[type][column][r] = edit;
    }
    // Caption, units text and label go to the top field alone; the bottom field shares the row and
    // has none of its own.
    TDataEdit* first = Edits[type][column][0];
    first->SetCaption(caption);
    first->SetUnitsString(units);
    first->SetEditLabel(label);
    grid->addWidget(label, gridRow++, 0);
}

// `row` is a running counter handed by reference to AddRow and Note, so the order of the calls
// below is the order on the screen.
QWidget* TDlgSoils::MakeTab(int type) {
    auto* tab = new QWidget(PageControl1);
    tab->setObjectName(QString("TabSheet%1").arg(type));
    auto* outer = new QVBoxLayout(tab);
    auto* grid = new QGridLayout;
    int row = 0;
    for (int r = 0; r < 2; ++r) {
        auto* head =
            new QLabel(r == 0 ? "Values at\nTop of Layer" : "Values at\nBottom of Layer", tab);
        head->setAlignment(Qt::AlignCenter);
        grid->addWidget(head, row, 1 + r);
    }
    ++row;
    AddRow(tab, grid, row, type, 0, "1. Effective Unit Weight", "F/L2^3");
    // The two buttons need no group, since Qt makes radio buttons with the same parent exclusive
    // and these are the only two on their tab.
    auto addRadios = [&](const char* n1, const char* n2) {
        auto* angle = new QRadioButton("Enter Friction Angle (Preferred)", tab);
        angle->setObjectName(n1);
        auto* blows = new QRadioButton("Enter Blow Counts from SPT", tab);
        blows->setObjectName(n2);
        for (QRadioButton* b : {angle, blows}) {
            // The signal is clicked and not toggled: setChecked in FormActivate doesn't send it,
            // so opening the dialog doesn't count as a choice.
            connect(b, &QRadioButton::clicked, this, [this] {
                UserChose = true;
                ShowWindows();
            });
            grid->addWidget(b, row++, 0);
        }
        // The counter has already moved past both buttons, so row - 1 puts the note beside the
        // second. With headings in row 0 and unit weight in row 1, the buttons take rows 2 and 3,
        // and the note goes in row 3.
        grid->addWidget(new QLabel("(See Manuals for conversion reference)", tab), row - 1, 1, 1,
                        2);
        return std::pair{angle, blows};
    };
    // Clay has no friction angle or blow counts, so it gets no buttons, and later code must test
    // the type before using them.
    if (type == SoilSand || type == SoilSilt) {
        auto [angle, blows] = type == SoilSand ? addRadios("RadioButton1", "RadioButton2")
                                               : addRadios("RadioButton3", "RadioButton4");
        if (type == SoilSand) {
            RadioButton1 = angle;
            RadioButton2 = blows;
        } else {
            RadioButton3 = angle;
            RadioButton4 = blows;
        }
        AddRow(tab, grid, row, type, 1, "2. Friction Angle (Degrees)", "");
        AddRow(tab, grid, row, type, 2, "    SPT Blow Counts", "");
    }
    if (type == SoilSand) {
        // Left empty because the wording depends on the chosen methods; ShowWindows fills it in.
        KoHeading = Note(tab, grid, row, "");
        for (QLabel*& n : KoNotes) n = Note(tab, grid, row, "");
        AddRow(tab, grid, row, type, SandColumn::Ko,
               "3a. Coefficient of Lateral Earth Pressure, Ko", "");
        AddRow(tab, grid, row, type, SandColumn::Nq, "3b. Bearing Capacity Factor, Nq", "");
        NqNote1 = Note(tab, grid, row, "(API has a range of values for Nq from 8 to");
        NqNote2 = Note(tab, grid, row, "50 according to density of sand)");
        UserHeading = Note(tab, grid, row,
                           "4. Data for User-Specified Load Transfers (Not used in other methods)");
        AddRow(tab, grid, row, type, SandColumn::UserSide, "4a. Unit Skin Friction", "F/L2^2");
        AddRow(tab, grid, row, type, SandColumn::UserEnd, "4b. Unit End Bearing", "F/L2^2");
        AddRow(tab, grid, row, type, SandColumn::Qc, "5. Qc from Cone Penetration Data", "F/L2^2");
        QcNotes[0] = Note(tab, grid, row, "(Only used in Offshore Computation Methods)");
    } else if (type == SoilClay) {
        AddRow(tab, grid, row, type, ClayColumn::Undrained, "2. Undrained Shear Strength",
               "F/L2^2");
        AddRow(tab, grid, row, type, ClayColumn::Remolded, "3. Remolded Shear Strength", "F/L2^2");
        const char* remolded[] = {"(Only used for open-ended piipe piles to compute the",
                                  "resistance in skin friction along the inner surface of",
                                  "the pipe as the soil plug enter the pipe. A reduced",
                                  "strength may account for the fact that the internal plug",
                                  "may be highly disturbed as soil enters the pile)"};
        for (std::size_t k = 0; k < RemoldedNotes.size(); ++k)
            RemoldedNotes[k] = Note(tab, grid, row, remolded[k]);
        ClayUserHeading = Note(tab, grid, row, "4. Data for User-Specified Load Transfers");
        AddRow(tab, grid, row, type, ClayColumn::UserSide, "4a. Unit Skin Friction", "F/L2^2");
        AddRow(tab, grid, row, type, ClayColumn::UserEnd, "4b. Unit End Bearing", "F/L2^2");
        AddRow(tab, grid, row, type, ClayColumn::Qc, "5. Qc from Cone Penetration Data", "F/L2^2");
        QcNotes[1] = Note(tab, grid, row, "(Only used in Offshore Computation Methods)");
        IcpHeading = Note(tab, grid, row, "6. Data for ICP/MTD Computation Method");
        AddRow(tab, grid, row, type, ClayColumn::PI, "6a. Plasticity Index, PI(%)", "");
        AddRow(tab, grid, row, type, ClayColumn::YSR, "6b. Yield STress Ratio, YSR", "");
    } else {
        AddRow(tab, grid, row, type, SiltColumn::Ko, "3. Coefficient of Lateral Earth Pressure, Ko",
               "");
        for (const char* text :
             {"Used only for USACE Method", "(USACE recommends Ko=1.25 for compression",
              "and Ko=0.5 to 0.7 for tension)"})
            Note(tab, grid, row, text);
        AddRow(tab, grid, row, type, SiltColumn::Undrained, "4. Undrained Shear Strength",
               "F/L2^2");
    }
    outer->addLayout(grid);
    outer->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* close = new QPushButton("Close", tab);
    close->setObjectName(QString("Button%1").arg(type));
    // QDialog::accept ends in done(), so this button stores the values and may be refused by an
    // invalid field.
    connect(close, &QPushButton::clicked, this, [this] { accept(); });
    buttons->addWidget(close);
    outer->addLayout(buttons);
    return tab;
}

// The limits match the dimensions of Edits, whose type 0 is unused. Callers can therefore loop
// over all eight columns and skip the null results.
TDataEdit* TDlgSoils::Edit(int type, int column, int row) const {
    if (type < 1 || type > 3 || column < 0 || column > 7 || row < 0 || row > 1) return nullptr;
    return Edits[type][column][row];
}

// Layers are numbered from 1 but the tables from 0. The callers test the result for null.
TGridTable* TDlgSoils::Table() const { return Owner.Tables().LayerTable(Layer - 1); }

// Fills the fields, then picks the input button, then forgets any user choice, and calls
// ShowWindows last because the enabled fields depend on that button.
void TDlgSoils::FormActivate() {
    for (int t : {SoilSand, SoilClay, SoilSilt}) PageControl1->setTabVisible(t - 1, t == Type);
    PageControl1->setCurrentIndex(Type - 1);
    setWindowTitle(QString("Data for Layer %1").arg(Layer));
    const TGridTable* table = Table();
    const int units = Owner.Data().Units;
    for (int c = 0; c < 8; ++c)
        for (int r = 0; r < 2; ++r) {
            TDataEdit* edit = Edit(Type, c, r);
            if (!edit) continue;
            // Done before the table is tested, so the units are right even for a field with no row
            // to load.
            edit->SetUnits(units);
            // Without a table or without this row the field keeps what it showed.
            if (!table || r >= table->RowCount()) continue;
            TColumn* column = table->GetColumn(c);
            edit->SetNumber(IsBlowCount(Type, c) ? column->GetInteger(r) : column->GetFloat(r));
        }
    // Both rows are read below, so both must exist. For a top count of 0 and a bottom count of 12,
    // the blow count button is checked.
    if (Type != SoilClay && table && table->RowCount() >= 2) {
        const TColumn* counts = table->GetColumn(SandColumn::BlowCount);
        // Any blow count, top or bottom, means the layer was described by its
        // blow counts: the dialog opens on them, whatever friction angles the
        // layer holds as well. Opening alone clears neither (FormDeactivate).
        const bool blows = counts->GetInteger(0) != 0 || counts->GetInteger(1) != 0;
        QRadioButton* angle = Type == SoilSand ? RadioButton1 : RadioButton3;
        QRadioButton* count = Type == SoilSand ? RadioButton2 : RadioButton4;
        (blows ? count : angle)->setChecked(true);
    }
    // From here on only the user's own clicks and typing set the flag, which lets FormDeactivate
    // clear the input not chosen.
    UserChose = false;
    ShowWindows();
}

// Changes enabled states and the Ko texts but no values, so a field that is switched off keeps its
// number. It covers all three tabs, whichever one is shown.
void TDlgSoils::ShowWindows() {
    const TProgramData& d = Owner.Data();
    const TSoilsEnables e = SoilsEnables(d.MethodFlags, d.PileType);
    // Switches the top and bottom fields together and passes over columns the tab doesn't have.
    auto enable = [this](int type, int column, bool on) {
        for (int r = 0; r < 2; ++r)
            if (TDataEdit* edit = Edit(type, column, r)) edit->setEnabled(on);
    };
    // One button decides both inputs, so exactly one of friction angle and blow counts is open at
    // a time.
    const bool sandAngle = RadioButton1->isChecked();
    enable(SoilSand, SandColumn::FrictionAngle, sandAngle);
    enable(SoilSand, SandColumn::BlowCount, !sandAngle);
    enable(SoilSand, SandColumn::Ko, e.SandKo);
    enable(SoilSand, SandColumn::Nq, e.SandNq);
    enable(SoilSand, SandColumn::UserSide, e.UserValues);
    enable(SoilSand, SandColumn::UserEnd, e.UserValues);
    enable(SoilSand, SandColumn::Qc, e.Qc);
    // The heading and notes are chosen by the method flags, so they are set again on each call.
    const TKoTexts ko = SandKoTexts(d.MethodFlags);
    KoHeading->setText(QString::fromStdString(ko.Heading));
    KoNotes[0]->setText(QString::fromStdString(ko.Note1));
    KoNotes[1]->setText(QString::fromStdString(ko.Note2));
    KoNotes[2]->setText(QString::fromStdString(ko.Note3));
    KoHeading->setEnabled(e.SandKo);
    for (QLabel* n : KoNotes) n->setEnabled(e.SandKo);
    NqNote1->setEnabled(e.SandNq);
    NqNote2->setEnabled(e.SandNq);
    UserHeading->setEnabled(e.UserValues);

    enable(SoilClay, ClayColumn::Remolded, e.ClayRemolded);
    enable(SoilClay, ClayColumn::UserSide, e.UserValues);
    enable(SoilClay, ClayColumn::UserEnd, e.UserValues);
    enable(SoilClay, ClayColumn::Qc, e.Qc);
    enable(SoilClay, ClayColumn::PI, e.ClayICP);
    enable(SoilClay, ClayColumn::YSR, e.ClayICP);
    ClayUserHeading->setEnabled(e.UserValues);
    IcpHeading->setEnabled(e.ClayICP);
    // The notes of a row go with its fields.
    for (QLabel* n : QcNotes) n->setEnabled(e.Qc);
    for (QLabel* n : RemoldedNotes) n->setEnabled(e.ClayRemolded);

    // Silt follows the same rule as sand, with its own pair of buttons.
    const bool siltAngle = RadioButton3->isChecked();
    enable(SoilSilt, SiltColumn::FrictionAngle, siltAngle);
    enable(SoilSilt, SiltColumn::BlowCount, !siltAngle);
}

// Works in two passes, checking all fields before storing any, so a refusal leaves the table
// untouched. Disabled fields are checked as well, because their numbers are stored too.
bool TDlgSoils::FormDeactivate() {
    // Every field of the tab must hold a valid number before anything is stored.
    auto* focused = qobject_cast<TDataEdit*>(focusWidget());
    // The field with the focus is checked first and skipped in the loop, so it is validated once.
    // With the focus on a button the cast gives null and the loop checks every field.
    if (focused && !focused->Validate()) return false;
    for (int c = 0; c < 8; ++c)
        for (int r = 0; r < 2; ++r) {
            TDataEdit* edit = Edit(Type, c, r);
            // Each field is checked whole: a number, within its limits.
            if (edit && edit != focused && !edit->Validate()) return false;
        }
    TGridTable* table = Table();
    // With nowhere to store the values, the dialog may still close.
    if (!table) return true;
    // Clay is tested first because it has no buttons; the result then has no effect, since
    // clearing is ruled out for clay below.
    const bool angleChosen =
        Type == SoilClay || (Type == SoilSand ? RadioButton1 : RadioButton3)->isChecked();
    // Only a choice or an edit of the user's clears the input not chosen: a
    // layer opened and closed keeps what it held.
    const bool clearUnchosen = Type != SoilClay && UserChose;
    bool changed = false;
    for (int c = 0; c < 8; ++c)
        for (int r = 0; r < 2 && r < table->RowCount(); ++r) {
            TDataEdit* edit = Edit(Type, c, r);
            if (!edit) continue;
            TColumn* column = table->GetColumn(c);
            // Say a sand layer holds angle 32 and blow count 20 and so opens on blow counts.
            // Closed untouched, it keeps both; once the user edits even the unit weight, the angle
            // is stored as 0 and the count stays 20.
            long double value = edit->Number();
            // Only the input chosen of friction angle and blow counts stays.
            if (clearUnchosen && c == SandColumn::FrictionAngle && !angleChosen) value = 0;
            if (clearUnchosen && c == SandColumn::BlowCount && angleChosen) value = 0;
            if (IsBlowCount(Type, c)) {
                // Rounded before the comparison, so a typed 12.5 becomes 12 and is no change if
                // the table already holds 12.
                const int32_t blows = RoundBlowCount(value);
                if (blows != column->GetInteger(r)) {
                    column->SetInteger(r, blows);
                    changed = true;
                }
            } else if (value != column->GetFloat(r)) {
                // Written only when different, so that opening and closing a layer doesn't mark
                // the project as modified.
                column->SetFloat(r, value);
                changed = true;
            }
        }
    if (changed) Owner.SetModified(true);
    return true;
}

// QDialog sends both accept and reject through here, so leaving with Escape stores the values just
// as the Close button does. `result` plays no part in the decision to store.
void TDlgSoils::done(int result) {
    // Closing stores the tab; an invalid field keeps the dialog open.
    if (!FormDeactivate()) return;
    QDialog::done(result);
}
