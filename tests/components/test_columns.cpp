// Tests of the five column types: cell entry, display text, row groups, depth linking, widths,
// controls, clones.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ColumnTypes.h"
#include "Evaluate.h"
#include "Table.h"
#include "test_table_support.h"

using namespace tabletest;

namespace {

// Expects `op` to raise E with exactly `message`.
template <class E, class F>
void ExpectMessage(F op, const std::string& message, const std::string& what) {
    // An exception that is not an E passes through and fails the test by itself, while one derived
    // from E is accepted, so only the message tells such types apart. A missing error is recorded
    // without stopping the remaining cases.
    try {
        op();
        ADD_FAILURE() << what << ": no error";
    } catch (const E& e) {
        EXPECT_EQ(std::string(e.what()), message) << what;
    }
}

// With the editor open, an entry is evaluated, then checked for being whole, then checked against
// Min and Max. The order shows in -2.5, which breaks both rules and gets the integer message. A
// tiny deviation such as 2.0000000000001 counts as whole and is stored as 2.
TEST(IntColumn, EntryWithTheEditorOpenIsChecked) {
    EditorRecorder rec;
    TGridTable t;
    auto* c = AddInt(t);
    c->Min = 0;
    c->Max = 100;
    t.SetRowCount(1);
    t.Show();
    // The checks under test apply only while an editor is open, so the cases would mean nothing
    // without one.
    ASSERT_NE(t.Editor(), nullptr);
    const struct {
        const char* text;
        const char* error;  // nullptr: accepted
        int32_t stored;
    } cases[] = {
        {"100", nullptr, 100},
        {"0", nullptr, 0},
        {"2.0000000000001", nullptr, 2},
        {"100.5", "Entry must be an integer.", 7},
        {"-2.5", "Entry must be an integer.", 7},
        {"-1", "Entry must be between 0 and 100.", 7},
        {"101", "Entry must be between 0 and 100.", 7},
        {"2*3", nullptr, 6},
    };
    for (const auto& k : cases) {
        // A known value before each case: a refused entry must leave this 7 in the cell.
        c->SetInteger(0, 7);
        if (k.error)
            ExpectMessage<EAssignError>([&] { c->SetCellText(0, k.text); }, k.error, k.text);
        else
            c->SetCellText(0, k.text);
        EXPECT_EQ(c->GetInteger(0), k.stored) << k.text;
    }
    t.CloseEditor();
}

// Without an editor, Min and Max are not applied, so 150 is stored despite the maximum of 100.
// Fractions are rounded, with halves going to the even neighbour: 2.5 gives 2, 3.5 gives 4 and
// -2.5 gives -2.
TEST(IntColumn, EntryWithoutTheEditorIsOnlyRounded) {
    TGridTable t;
    auto* c = AddInt(t);
    c->Min = 0;
    c->Max = 100;
    t.SetRowCount(1);
    const struct {
        const char* text;
        int32_t stored;
    } cases[] = {{"150", 150}, {"2.5", 2}, {"3.5", 4}, {"-2.5", -2}, {"-7", -7}};
    for (const auto& k : cases) {
        c->SetCellText(0, k.text);
        EXPECT_EQ(c->GetInteger(0), k.stored) << k.text;
    }
    // A value no cell can hold is refused rather than stored wrapped around.
    EXPECT_THROW(c->SetCellText(0, "3000000000"), EAssignError);
    // Still the value of the last case above; 3000000000 lies beyond the int32_t maximum of
    // 2147483647 and changed nothing.
    EXPECT_EQ(c->GetInteger(0), -7);
    // The evaluator's own message passes through unchanged.
    ExpectMessage<EAssignError>([&] { c->SetCellText(0, ""); },
                                "Entry could not be evaluated:\rentry cannot be blank", "blank");
}

// Choices are numbered from 1, which is also what a new cell holds. Entries are evaluated first,
// so "1+2" selects the third choice, and the cell text is that number, not the name. Unlike in an
// integer column, the checks apply here without an open editor.
TEST(EnumColumn, EntryMustBeAWholeChoice) {
    TGridTable t;
    auto* c = AddEnum(t, {"a", "b", "c"});
    t.SetRowCount(1);
    EXPECT_EQ(c->GetInteger(0), 1);
    c->SetCellText(0, "1+2");
    EXPECT_EQ(c->GetInteger(0), 3);
    EXPECT_EQ(c->GetCellText(0), "3");
    ExpectMessage<EAssignError>([&] { c->SetCellText(0, "2.5"); }, "Value must be an integer.",
                                "2.5");
    ExpectMessage<EAssignError>([&] { c->SetCellText(0, "2*3"); },
                                "Choice must be between 1 and 3.", "2*3");
    EXPECT_EQ(c->GetInteger(0), 3);
}

// New cells hold choice 1, so setting 1 again is no change and must stay silent. Setting 2 reports
// the cell once, as column 0 and row 1.
TEST(EnumColumn, SetIntegerNotifiesOnlyRealChanges) {
    TGridTable t;
    auto* c = AddEnum(t, {"a", "b"});
    t.SetRowCount(2);
    std::vector<std::pair<int, int>> cells;
    t.OnCellChanged = [&](int col, int row) { cells.emplace_back(col, row); };
    c->SetInteger(1, 1);
    EXPECT_TRUE(cells.empty());
    c->SetInteger(1, 2);
    EXPECT_EQ(cells, (std::vector<std::pair<int, int>>{{0, 1}}));
}

// Values are shown in plain notation while eight digits suffice: 12345678 stays as it is, and
// 123456789 has nine and becomes 1.2345679E+8. Entering the shown text may lower the precision, as
// 1/3 turns into 0.33333333, but the text must not change again after that.
TEST(FloatColumn, CellTextHasEightSignificantDigits) {
    TGridTable t;
    auto* c = AddFloat(t);
    t.SetRowCount(1);
    const struct {
        long double value;
        const char* text;
    } cases[] = {
        {0, "0"},
        {1, "1"},
        {0.5L, "0.5"},
        {1.0L / 3, "0.33333333"},
        {-2.25L, "-2.25"},
        {12345678, "12345678"},
        {123456789, "1.2345679E+8"},
        {0.000001L, "1E-6"},
        {120.1L, "120.1"},
    };
    for (const auto& k : cases) {
        c->SetFloat(0, k.value);
        EXPECT_EQ(c->GetCellText(0), k.text) << static_cast<double>(k.value);
        // What is shown is what an entry of that text stores again.
        c->SetCellText(0, c->GetCellText(0));
        EXPECT_EQ(c->GetCellText(0), k.text);
    }
}

// A value whose saved text the engine could not read as a double is refused;
// the cell keeps what it held.
TEST(FloatColumn, EntryBeyondWhatTheFileHoldsIsRefused) {
    TGridTable t;
    auto* c = AddFloat(t);
    t.SetRowCount(1);
    // The limits are the largest double, about 1.79769313E+308, cut to eight digits. The text
    // 1.7976931E+308 is thus still accepted, and the next eight-digit number is already too large.
    // Very small values are not limited: 1e-400 is kept.
    const char* refused = "Entry must be between -1.7976931E+308 and 1.7976931E+308.";
    const struct {
        const char* text;
        const char* error;  // nullptr: accepted
        const char* shown;
    } cases[] = {
        {"1e400", refused, "7"},
        {"-1e400", refused, "7"},
        {"1.7976932e308", refused, "7"},  // saved as 1.7976932E+308, beyond the double range
        {"1.7976931e308", nullptr, "1.7976931E+308"},
        {"-1.7976931e308", nullptr, "-1.7976931E+308"},
        {"1e-400", nullptr, "1E-400"},  // read as 0 by the engine
    };
    for (const auto& k : cases) {
        c->SetFloat(0, 7);
        if (k.error)
            ExpectMessage<EAssignError>([&] { c->SetCellText(0, k.text); }, k.error, k.text);
        else
            c->SetCellText(0, k.text);
        EXPECT_EQ(c->GetCellText(0), k.shown) << k.text;
    }
}

// The unit is appended to the last caption line even if that line is empty, which is how a column
// gets a line of its own for it. A column without a units code shows its caption unchanged. The
// unit text follows the table's current unit system, so SetUnits changes it without touching the
// captions.
TEST(FloatColumn, LastCaptionLineCarriesTheUnit) {
    TGridTable t;
    auto* c = AddFloat(t, "F/L2^2", 0, {"Max. Side Friction", ""});
    auto* plain = AddFloat(t, "", 0, {"Ko"});
    EXPECT_EQ(c->GetCaptionLine(0), "Max. Side Friction");
    EXPECT_EQ(c->GetCaptionLine(1), " (lbs/ft^2)  ");
    EXPECT_EQ(plain->GetCaptionLine(0), "Ko");
    t.SetUnits(2);
    EXPECT_EQ(c->GetCaptionLine(1), " (kN/m^2)  ");
}

// With groups of two, row 3 belongs to the group that starts at row 2, so a value set in row 3
// also lands in row 2, and rows 0, 1, 4 and 5 keep their defaults. OnCellChanged comes once for
// each row of the group, lowest row first, not just for the row that was addressed.
TEST(Columns, PerGroupSetsTheWholeGroup) {
    TGridTable t;
    t.SetRowGroup(2);
    auto* i = AddInt(t);
    auto* f = AddFloat(t);
    auto* s = AddString(t);
    auto* e = AddEnum(t, {"x", "y"});
    for (TColumn* c : std::vector<TColumn*>{i, f, s, e}) c->PerGroup = true;
    t.SetRowCount(6);
    std::vector<std::pair<int, int>> cells;
    t.OnCellChanged = [&](int col, int row) { cells.emplace_back(col, row); };
    i->SetInteger(3, 9);
    f->SetFloat(3, 1.5);
    s->SetCellText(3, "w");
    e->SetInteger(3, 2);
    for (int r = 0; r < 6; ++r) {
        const bool inGroup = r == 2 || r == 3;
        EXPECT_EQ(i->GetInteger(r), inGroup ? 9 : 0) << r;
        EXPECT_EQ(f->GetFloat(r), inGroup ? 1.5 : 0) << r;
        EXPECT_EQ(s->GetCellText(r), inGroup ? "w" : "") << r;
        EXPECT_EQ(e->GetInteger(r), inGroup ? 2 : 1) << r;
    }
    EXPECT_EQ(cells, (std::vector<std::pair<int, int>>{
                         {0, 2}, {0, 3}, {1, 2}, {1, 3}, {2, 2}, {2, 3}, {3, 2}, {3, 3}}));
}

// SetRowCount fills the new cells from each column's default. The choice column is given none here
// and starts at its first choice.
TEST(Columns, NewRowsTakeTheDefaults) {
    TGridTable t;
    AddInt(t, {"I"}, 5);
    AddFloat(t, "", 1.25L);
    AddString(t, "txt");
    AddEnum(t, {"x", "y"});
    t.SetRowCount(2);
    for (int r = 0; r < 2; ++r) {
        EXPECT_EQ(t.GetCell(0, r)->GetText(), "5");
        EXPECT_EQ(t.GetCell(1, r)->GetText(), "1.25");
        EXPECT_EQ(t.GetCell(2, r)->GetText(), "txt");
        EXPECT_EQ(t.GetCell(3, r)->GetText(), "1");
    }
}

// ------------------------------------------------------------ depth pairs

struct DepthTable {
    // The table holds the columns; top and bottom are plain pointers into it and are valid only as
    // long as it keeps them.
    TGridTable t;
    TFloatColumn* top;
    TFloatColumn* bottom;
    // TopDepth and the second float column must be in place before SetRowCount, which raises if no
    // float column follows a top depth. Only the bottoms are set: each one also becomes the top of
    // the next row, so 1, 3, 6 gives the tops 0, 1, 3.
    DepthTable() {
        top = AddFloat(t, "L2", 0);
        top->TopDepth = true;
        bottom = AddFloat(t, "L2", 0);
        t.SetRowCount(3);
        // Layers 0-1, 1-3, 3-6.
        const long double depths[] = {1, 3, 6};
        for (int r = 0; r < 3; ++r) bottom->SetFloat(r, depths[r]);
    }
    std::vector<long double> Column(TFloatColumn* c) const {
        std::vector<long double> v;
        for (int r = 0; r < t.RowCount(); ++r) v.push_back(c->GetFloat(r));
        return v;
    }
};

// The rule under test is that the top of a row equals the bottom of the row above, whatever is
// inserted, deleted or set. Each step works on the result of the one before: the layers 0-1, 1-3,
// 3-6 become 0-1, 1-1, 1-3, 3-6 after the first insertion, so steps cannot be reordered without
// new expected values.
TEST(FloatColumn, DepthPairsStayLinked) {
    DepthTable d;
    using V = std::vector<long double>;
    EXPECT_EQ(d.Column(d.top), (V{0, 1, 3}));

    d.t.InsertGroup(1);  // starts with no thickness at depth 1
    EXPECT_EQ(d.Column(d.top), (V{0, 1, 1, 3}));
    EXPECT_EQ(d.Column(d.bottom), (V{1, 1, 3, 6}));

    d.t.InsertGroup(0);  // at the top: default top, bottom at the old first top
    EXPECT_EQ(d.Column(d.top), (V{0, 0, 1, 1, 3}));
    EXPECT_EQ(d.Column(d.bottom), (V{0, 1, 1, 3, 6}));

    d.t.DeleteGroup(2);  // the row below takes the bottom of the row above
    EXPECT_EQ(d.Column(d.top), (V{0, 0, 1, 3}));
    EXPECT_EQ(d.Column(d.bottom), (V{0, 1, 3, 6}));

    d.top->SetFloat(2, 2);  // moves the bottom of the row above as well
    EXPECT_EQ(d.Column(d.bottom), (V{0, 2, 3, 6}));
    d.bottom->SetFloat(2, 4);  // and the top of the row below
    EXPECT_EQ(d.Column(d.top), (V{0, 0, 2, 4}));
}

// The pairing is checked when rows are created and not when the columns are added, since a top
// depth column necessarily exists for a moment without its partner.
TEST(FloatColumn, TopDepthNeedsAFloatColumnAfterIt) {
    TGridTable t;
    auto* top = AddFloat(t);
    top->TopDepth = true;
    AddInt(t);
    ExpectMessage<Exception>([&] { t.SetRowCount(1); },
                             "If column if a topdepth then the next column must be a float column",
                             "int after top");
}

// ------------------------------------------------------------ widths

struct Measure : TTextMeasure {
    // Ten pixels per character and 96 pixels per inch let the expected widths be worked out by
    // hand, independent of fonts.
    int TextWidth(const std::string& text) const override {
        return 10 * static_cast<int>(text.size());
    }
    int PixelsPerInch() const override { return 96; }
};

// Where the caption is short, the width is the type's minimum in inches times 96: 1.5 for the
// choice column gives 144, 0.5 for the integer column 48, and 2 for the sub-table column 192. The
// string column brings its own MinWidth, and its 124.8 pixels are rounded to 125.
TEST(Columns, WidthIsTheWiderOfCaptionAndTypeMinimum) {
    TGridTable t;
    auto* e = AddEnum(t, {"a"});
    auto* i = AddInt(t, {"x"});
    auto* f = AddFloat(t, "", 0, {"a rather long caption"});
    auto* s = AddString(t);
    auto* sub = AddSubTable(t);
    s->MinWidth = 1.3L;
    Measure m;
    EXPECT_EQ(e->GetWidth(m), 144);
    EXPECT_EQ(i->GetWidth(m), 48);
    EXPECT_EQ(f->GetWidth(m), 230);  // 21 characters and two blanks
    EXPECT_EQ(s->GetWidth(m), 125);  // 1.3 inches = 124.8 pixels
    EXPECT_EQ(sub->GetWidth(m), 192);
    i->Captions.clear();
    // The qualified call leaves out the type minimum. Without any caption line the base width is
    // 0, not the width of the two blanks.
    EXPECT_EQ(i->TColumn::GetWidth(m), 0);
}

// ------------------------------------------------------------ controls

TEST(EnumColumn, ComboBoxesFollowTheirRows) {
    TGridTable t;
    auto* e = AddEnum(t, {"a", "b", "c"});
    t.SetRowCount(4);
    e->SetInteger(2, 3);
    // The parent is passed as a bare address, so the address of a local variable can stand for a
    // window.
    int parent = 0, other = 0;
    ExpectMessage<Exception>([&] { e->PlaceControls(nullptr, 0, 2); }, "null parent", "null");
    // The first box serves row 1 and the second row 2, so control 1 below belongs to row 2. Cells
    // count choices from 1 and boxes from 0, hence its value 3 appears as ItemIndex 2.
    e->PlaceControls(&parent, 1, 2);
    EXPECT_TRUE(e->ControlsPlaced());
    auto* box = dynamic_cast<TRowCombo*>(e->GetControl(1));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Row, 2);
    EXPECT_EQ(box->ItemIndex, 2);
    EXPECT_EQ(box->Items, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(box->DropDownCount, 11);
    EXPECT_FALSE(box->Visible);
    ExpectMessage<Exception>([&] { e->PlaceControls(&other, 0, 2); },
                             "Error attempt to change parent with controls already allocated",
                             "other parent");

    box->ItemIndex = 1;  // the user picks "b"
    // There is no window to raise the event, so the test calls the handler itself. It stores
    // ItemIndex plus 1 in the box's row, here 2.
    box->OnChange();
    EXPECT_EQ(e->GetInteger(2), 2);
    e->SetInteger(2, 1);  // a value set by code shows in the box
    EXPECT_EQ(box->ItemIndex, 0);

    // The same parent may place the boxes again. A negative row passes at this point and is
    // refused only when the box is entered.
    e->PlaceControls(&parent, -1, 1);
    auto* stray = dynamic_cast<TRowCombo*>(e->GetControl(0));
    ExpectMessage<Exception>([&] { stray->OnEnter(); }, "Unexpected row for combobox",
                             "negative row");
    e->RemoveControls();
    EXPECT_FALSE(e->ControlsPlaced());
}

TEST(EnumColumn, EnteringAComboMovesTheEditorsCell) {
    EditorRecorder rec;
    TGridTable t;
    // The two caption lines make two header rows, which shift data row 2 to grid row 4 below.
    AddInt(t, {"one", "two"});
    auto* e = AddEnum(t, {"a", "b"});
    t.SetRowCount(3);
    t.Show();
    int parent = 0;
    t.PlaceControls(&parent, nullptr, nullptr, 0, 3);
    dynamic_cast<TRowCombo*>(e->GetControl(2))->OnEnter();
    EXPECT_EQ(rec.Editors[0]->Current,
              (std::pair<int, int>{2, 4}));  // grid column 2, two header rows
    t.CloseEditor();
    // Closing the editor has to remove the controls too, as their parent belongs to it.
    EXPECT_FALSE(e->ControlsPlaced());
}

// A button taking the focus (by mouse or keys) makes its row the editor's
// current row, as a combo box does.
TEST(TableColumn, EnteringAButtonMovesTheEditorsCell) {
    EditorRecorder rec;
    TGridTable t;
    AddInt(t, {"one", "two"});
    auto* c = AddSubTable(t);
    t.SetRowCount(3);
    t.Show();
    int parent = 0;
    // The buttons start at row 1, so control 1 is the button of row 2.
    t.PlaceControls(&parent, nullptr, nullptr, 1, 2);
    auto* button = dynamic_cast<TRowButton*>(c->GetControl(1));
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->OnEnter);
    button->OnEnter();
    EXPECT_EQ(rec.Editors[0]->Current,
              (std::pair<int, int>{2, 4}));  // grid column 2, row 2 below two header rows
    t.CloseEditor();
}

// The top row must lie within the table, the count must be at least 1, and both together must not
// pass the last row. From row 1 of three, a count of 3 would end one row too far, while 2 just
// fits. Unlike the combo boxes, the buttons are refused when placed. The accepted case comes last
// because the checks after the loop need its buttons.
TEST(TableColumn, ButtonRangeIsChecked) {
    TGridTable t;
    auto* c = AddSubTable(t);
    t.SetRowCount(3);
    int parent = 0, other = 0;
    ExpectMessage<Exception>([&] { c->PlaceControls(nullptr, 0, 1); }, "null parent", "null");
    const struct {
        int top, count;
        const char* error;
    } cases[] = {
        {-1, 1, "ATopRow -1"}, {3, 1, "ATopRow 3"}, {0, 0, "ACount 0"},
        {1, 3, "ACount 3"},    {1, 2, nullptr},
    };
    for (const auto& k : cases) {
        if (k.error)
            ExpectMessage<Exception>([&] { c->PlaceControls(&parent, k.top, k.count); }, k.error,
                                     k.error);
        else
            c->PlaceControls(&parent, k.top, k.count);
    }
    // Control 1 sits on row 2, and the caption counts rows from 1.
    EXPECT_EQ(dynamic_cast<TRowButton*>(c->GetControl(1))->Caption, "3: ");
    ExpectMessage<Exception>([&] { c->PlaceControls(&other, 0, 1); },
                             "Attempt to change parent with controls already allocated",
                             "other parent");
}

// ------------------------------------------------------------ clones

TEST(Columns, CloneCopiesTheSettingsButNotTheValues) {
    TGridTable source, target;
    auto* i = AddInt(source, {"n"}, 3);
    i->Min = -1;
    i->Max = 9;
    i->Visible = false;
    i->PerGroup = true;
    auto* f = AddFloat(source, "L2", 2.5L, {"d"});
    f->TopDepth = true;
    // Needed as the partner of the top depth column before it; without it SetRowCount would raise.
    AddFloat(source);
    auto* s = AddString(source, "dflt");
    s->MinWidth = 2;
    auto* e = AddEnum(source, {"p", "q"});
    source.SetRowCount(1);
    // Differs from the default 3, so that a copied value could not be mistaken for a default.
    i->SetInteger(0, 8);

    // The clone is handed back to the caller and not added to the target, so it has no rows yet.
    auto ci = i->Clone(&target);
    auto* ic = dynamic_cast<TIntColumn*>(ci.get());
    ASSERT_NE(ic, nullptr);
    EXPECT_EQ(ic->Default, 3);
    EXPECT_EQ(ic->Min, -1);
    EXPECT_EQ(ic->Max, 9);
    EXPECT_FALSE(ic->Visible);
    EXPECT_FALSE(ic->PerGroup);  // not copied
    EXPECT_EQ(ic->Captions, (std::vector<std::string>{"n"}));
    EXPECT_EQ(ic->RowCount(), 0);

    auto cf = f->Clone(&target);
    auto* fc = dynamic_cast<TFloatColumn*>(cf.get());
    EXPECT_TRUE(fc->TopDepth);
    EXPECT_EQ(fc->UnitsCode, "L2");
    EXPECT_EQ(fc->Default, 2.5L);
    auto cs = s->Clone(&target);
    EXPECT_EQ(dynamic_cast<TStringColumn*>(cs.get())->Default, "dflt");
    EXPECT_EQ(dynamic_cast<TStringColumn*>(cs.get())->MinWidth, 2);
    auto ce = e->Clone(&target);
    EXPECT_EQ(dynamic_cast<TEnumColumn*>(ce.get())->Choices(),
              (std::vector<std::string>{"p", "q"}));
}

// A clone does not keep identifiers: each is looked up while cloning and stored as the table's
// index, with IsIdentifier false. An identifier that leads to no table becomes -1 and keeps its
// place in the list, so the later choices do not shift.
TEST(TableColumn, CloneStoresTheResolvedTemplateIndexes) {
    TGridTable tmpl;
    TGridTable owner;
    auto* c = AddSubTable(owner);
    // Drops the item the new column starts with, so that the two added next make up the whole
    // list.
    c->Templates.Delete(0);
    c->Templates.AddIdentifier(tmpl.Identifier());
    c->Templates.AddIdentifier(-1);
    TGridTable target;
    auto clone = c->Clone(&target);
    auto* tc = dynamic_cast<TTableColumn*>(clone.get());
    ASSERT_EQ(tc->Templates.Count(), 2);
    EXPECT_FALSE(tc->Templates.Item(0).IsIdentifier);
    EXPECT_EQ(tc->Templates.Item(0).Value, IndexOfTable(&tmpl));
    EXPECT_EQ(tc->Templates.Item(1).Value, -1);
}

// The cloned table takes texts, row limits and columns from the template, but its units from the
// owner and its number from the argument. The row group is not carried over and is 1 again.
TEST(TableColumn, CloneOfATableCopiesShapeAndDefaults) {
    TGridTable tmpl;
    tmpl.Caption = "Layer";
    tmpl.Comments = "c";
    tmpl.TopLeft = "tl";
    tmpl.SetMinRows(2);
    tmpl.MaxRows = 2;
    tmpl.SetRowGroup(2);
    AddFloat(tmpl, "L2", 7);
    tmpl.SetRowCount(2);
    // Set after the rows exist, so it changes this cell and not the default; the clone must show
    // 7, not 99.
    tmpl.GetCell(0, 0)->SetFloat(99);
    TGridTable owner;
    owner.SetUnits(2);
    auto clone = TGridTable::CreateClone(&owner, 5, tmpl);
    EXPECT_EQ(clone->Caption, "Layer");
    EXPECT_EQ(clone->Comments, "c");
    EXPECT_EQ(clone->TopLeft, "tl");
    EXPECT_EQ(clone->MinRows(), 2);
    EXPECT_EQ(clone->MaxRows, 2);
    EXPECT_EQ(clone->RowGroup(), 1);
    EXPECT_EQ(clone->Number(), 5);
    EXPECT_EQ(clone->Units(), 2);
    ASSERT_EQ(clone->RowCount(), 2);
    EXPECT_EQ(clone->GetCell(0, 0)->AsFloat(), 7);
}

}  // namespace
