// Tests of the grid table model: rows and groups, identifiers, lookup, changed flags, units and
// nested tables.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ColumnTypes.h"
#include "Table.h"
#include "test_table_support.h"
#include "VelString.h"
#include "units.h"

using namespace tabletest;

namespace {

// A table of six rows in groups of two whose integer column holds each row's
// original index, so that moved rows can be followed.
struct GroupedTable {
    TGridTable t;
    // The column's default is -1, a value no original row holds, so rows added by a test stand out
    // from the moved ones, which keep 0 to rows-1.
    GroupedTable(int rows = 6, int group = 2) {
        t.SetRowGroup(group);
        AddInt(t, {"I"}, -1);
        t.SetRowCount(rows);
        for (int r = 0; r < rows; ++r) t.GetCell(0, r)->SetInteger(r);
    }
};

TEST(GridTable, RowGroupArithmetic) {
    // A row argument stands for the group it lies in: with groups of two, row 3 belongs to the
    // group starting at 3 - 3 % 2 = 2. Deleting takes that whole group, and inserting puts the new
    // one before it.
    const struct {
        const char* name;
        void (*op)(TGridTable&);
        std::vector<int32_t> expected;
    } cases[] = {
        {"DeleteGroup(3) removes rows 2 and 3",
         [](TGridTable& t) { t.DeleteGroup(3); },
         {0, 1, 4, 5}},
        {"DeleteGroup(0) removes rows 0 and 1",
         [](TGridTable& t) { t.DeleteGroup(0); },
         {2, 3, 4, 5}},
        {"InsertGroup(3) inserts two rows at 2",
         [](TGridTable& t) { t.InsertGroup(3); },
         {0, 1, -1, -1, 2, 3, 4, 5}},
        {"InsertGroup(0) inserts two rows at 0",
         [](TGridTable& t) { t.InsertGroup(0); },
         {-1, -1, 0, 1, 2, 3, 4, 5}},
        {"AppendGroup adds two rows at the end",
         [](TGridTable& t) { t.AppendGroup(); },
         {0, 1, 2, 3, 4, 5, -1, -1}},
        {"SetRowCount(-1) empties every column", [](TGridTable& t) { t.SetRowCount(-1); }, {}},
        {"SetRowCount(2) keeps the first rows", [](TGridTable& t) { t.SetRowCount(2); }, {0, 1}},
        // A count that is not a whole number of groups still leaves cells and count in step.
        {"SetRowCount(7) adds one row",
         [](TGridTable& t) { t.SetRowCount(7); },
         {0, 1, 2, 3, 4, 5, -1}},
        // A short last group goes with the rows it has.
        {"DeleteGroup(6) of seven rows removes row 6",
         [](TGridTable& t) {
             // Seven rows leave row 6 alone in the last group, so one row goes instead of two.
             t.SetRowCount(7);
             t.DeleteGroup(6);
         },
         {0, 1, 2, 3, 4, 5}},
        {"DeleteGroup(4) of five rows removes row 4",
         [](TGridTable& t) {
             t.SetRowCount(5);
             t.DeleteGroup(4);
         },
         {0, 1, 2, 3}},
        {"DeleteGroup(2) of five rows removes rows 2 and 3",
         [](TGridTable& t) {
             // The groups are {0,1}, {2,3} and {4}. Removing the middle one moves the short group
             // up with its value unchanged.
             t.SetRowCount(5);
             t.DeleteGroup(2);
         },
         {0, 1, 4}},
    };
    for (const auto& c : cases) {
        // A new table for each case, so the operations do not build on one another.
        GroupedTable g;
        c.op(g.t);
        EXPECT_EQ(IntValues(g.t, 0), c.expected) << c.name;
        // The table and its columns each report a row count. They must agree after every
        // operation, including the ones that leave a short group or no rows.
        EXPECT_EQ(g.t.GetColumn(0)->RowCount(), g.t.RowCount()) << c.name;
    }
}

TEST(GridTable, GroupChangesCallOnChangeButSetRowCountDoesNot) {
    GroupedTable g;
    int changes = 0;
    g.t.OnChange = [&] { ++changes; };
    // Sets the count directly and must stay silent; the handler is already installed here, so a
    // call would be counted.
    g.t.SetRowCount(4);
    EXPECT_EQ(changes, 0);
    g.t.AppendGroup();
    g.t.InsertGroup(0);
    g.t.DeleteGroup(0);
    // One call per operation, not per row: each of the three adds or removes two rows.
    EXPECT_EQ(changes, 3);
}

TEST(GridTable, GroupChangesRespectRowLimits) {
    enum Op { Append, Insert, Delete };
    const struct {
        const char* name;
        // The table starts with six rows in groups of two. Adding a group would make 8, so MaxRows
        // 7 refuses and 8 allows; deleting would leave 4, so MinRows 5 refuses and 4 allows. A
        // MaxRows of 0 means no upper limit.
        int minRows, maxRows;
        Op op;
        bool refused;
    } cases[] = {
        {"append past MaxRows", 1, 7, Append, true},
        {"insert past MaxRows", 1, 7, Insert, true},
        {"append up to MaxRows", 1, 8, Append, false},
        {"insert up to MaxRows", 1, 8, Insert, false},
        {"no limit when MaxRows is 0", 1, 0, Append, false},
        {"delete below MinRows", 5, 0, Delete, true},
        {"delete down to MinRows", 4, 0, Delete, false},
    };
    for (const auto& c : cases) {
        GroupedTable g;
        g.t.SetMinRows(c.minRows);
        g.t.MaxRows = c.maxRows;
        int changes = 0;
        g.t.OnChange = [&] { ++changes; };
        // The Can... queries must give the same answer as the operations, since a caller that
        // relies on them would otherwise run into the exception.
        EXPECT_EQ(c.op == Delete ? g.t.CanDeleteGroup() : g.t.CanAddGroup(), !c.refused) << c.name;
        // Wrapped in a lambda so that the throwing and the non-throwing expectation run exactly
        // the same operation.
        auto run = [&] {
            switch (c.op) {
                case Append:
                    g.t.AppendGroup();
                    break;
                case Insert:
                    g.t.InsertGroup(2);
                    break;
                case Delete:
                    g.t.DeleteGroup(0);
                    break;
            }
        };
        if (c.refused) {
            EXPECT_THROW(run(), ERowCountError) << c.name;
            // A refusal must come before any change: the cells are untouched and OnChange has not
            // been called.
            EXPECT_EQ(IntValues(g.t, 0), (std::vector<int32_t>{0, 1, 2, 3, 4, 5})) << c.name;
            EXPECT_EQ(changes, 0) << c.name;
        } else {
            EXPECT_NO_THROW(run()) << c.name;
            EXPECT_EQ(g.t.RowCount(), c.op == Delete ? 4 : 8) << c.name;
            EXPECT_EQ(g.t.GetColumn(0)->RowCount(), g.t.RowCount()) << c.name;
        }
    }
}

TEST(GridTable, GroupChangesOutsideTheRowsAreRefused) {
    GroupedTable g;
    EXPECT_THROW(g.t.DeleteGroup(6), EListError);
    EXPECT_THROW(g.t.DeleteGroup(-1), EListError);
    // Row 6 is the highest position an insertion accepts in a table of six rows, so 7 is refused.
    // Deletion needs an existing row and already refuses 6.
    EXPECT_THROW(g.t.InsertGroup(7), EListError);
    EXPECT_EQ(g.t.RowCount(), 6);
    g.t.InsertGroup(6);  // just past the last row: a group at the end
    EXPECT_EQ(IntValues(g.t, 0), (std::vector<int32_t>{0, 1, 2, 3, 4, 5, -1, -1}));
}

TEST(GridTable, SetRowCountIsNotLimited) {
    TGridTable t;
    AddInt(t);
    // The limits bind only the group operations: 45 rows pass a maximum of 40, and 0 rows pass the
    // default minimum of 1.
    t.MaxRows = 40;
    t.SetRowCount(45);
    EXPECT_EQ(t.RowCount(), 45);
    t.SetRowCount(0);
    EXPECT_EQ(t.RowCount(), 0);
}

TEST(GridTable, CellHandleFollowsItsRow) {
    GroupedTable g(4, 1);
    // The pointer stays with its row rather than with the position, so it can be held while rows
    // above it come and go.
    TData* cell = g.t.GetCell(0, 2);
    g.t.InsertGroup(0);
    EXPECT_EQ(cell->Row(), 3);
    EXPECT_EQ(cell->AsInteger(), 2);
    // After the insertion, row 1 is the former row 0, so removing it moves the held cell back from
    // row 3 to row 2.
    g.t.DeleteGroup(1);
    EXPECT_EQ(cell->Row(), 2);
    // Writing through the handle must land in the row's current position, which is then read by
    // index.
    cell->SetInteger(42);
    EXPECT_EQ(g.t.GetInteger(0, 2), 42);
}

TEST(GridTable, IdentifiersAreCountedAndSwapped) {
    TGridTable a, b, c;
    // The first identifier is read rather than assumed; only the distances between tables created
    // one after another are checked.
    const int base = a.Identifier();
    EXPECT_EQ(b.Identifier(), base + 1);
    EXPECT_EQ(c.Identifier(), base + 2);
    // Taking an identifier that is in use swaps the two: c gets base and a gets c's former base +
    // 2, so identifiers stay unique.
    c.SetIdentifier(base);
    EXPECT_EQ(c.Identifier(), base);
    EXPECT_EQ(a.Identifier(), base + 2);
    EXPECT_EQ(b.Identifier(), base + 1);
    // A negative identifier is ignored, without an exception, and the old one stays.
    c.SetIdentifier(-5);
    EXPECT_EQ(c.Identifier(), base);
}

TEST(GridTable, LookupOfLiveTables) {
    // Held by pointer so that it can be destroyed in the middle of the test while b lives on.
    auto a = std::make_unique<TGridTable>();
    TGridTable b;
    const int ia = IndexOfTable(a.get());
    ASSERT_GE(ia, 0);
    // The list of live tables keeps the order of creation, so the table made next has the next
    // index.
    EXPECT_EQ(IndexOfTable(&b), ia + 1);
    EXPECT_EQ(TableAt(ia), a.get());
    EXPECT_EQ(TableAt(-1), nullptr);
    EXPECT_EQ(TableAt(GridTableCount()), nullptr);
    EXPECT_EQ(IndexOfIdentifier(b.Identifier()), ia + 1);
    EXPECT_EQ(IndexOfIdentifier(-1), -1);

    // A list entry can name its table by pointer, by identifier or by index. An index that matches
    // no table, such as -1, gives a null pointer.
    TGridTableList list;
    list.AddTable(&b);
    list.AddIdentifier(a->Identifier());
    list.AddIndex(-1);
    EXPECT_EQ(list.Tables(0), &b);
    EXPECT_EQ(list.Tables(1), a.get());
    EXPECT_EQ(list.Tables(2), nullptr);

    // A destroyed table leaves the list, so later ones move up.
    a.reset();
    EXPECT_EQ(IndexOfTable(&b), ia);
    // The entry made from an identifier is looked up on access, so it yields null once its table
    // is gone instead of a dangling pointer.
    EXPECT_EQ(list.Tables(1), nullptr);
}

TEST(GridTable, MinRowsAndRowGroupSetters) {
    TGridTable t;
    EXPECT_EQ(t.MinRows(), 1);
    EXPECT_EQ(t.MaxRows, 0);
    try {
        t.SetMinRows(0);
        FAIL() << "MinRows 0 accepted";
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "Value must be greater than 0");
    }
    // While loading, a bad minimum is ignored instead of raising the exception seen above, so the
    // value remains 1.
    t.BeginLoading();
    t.SetMinRows(0);
    t.EndLoading();
    EXPECT_EQ(t.MinRows(), 1);
    // Unlike the minimum rows, a row group below 1 raises nothing; the group simply stays at 1,
    // which also keeps the division by the group size valid.
    for (int v : {0, -3}) {
        t.SetRowGroup(v);
        EXPECT_EQ(t.RowGroup(), 1) << v;
    }
    t.SetRowGroup(3);
    EXPECT_EQ(t.RowGroup(), 3);
}

TEST(GridTable, VisibleColumns) {
    TGridTable t;
    AddInt(t, {"a"});
    auto* hidden = AddInt(t, {"b", "c", "d"});
    auto* last = AddInt(t, {"e", "f"});
    // Hiding a column takes it out of the visible numbering without removing it, so the last
    // column, third overall, becomes visible index 1.
    hidden->Visible = false;
    EXPECT_EQ(t.VisibleColumnCount(), 2);
    EXPECT_EQ(t.VisibleColumn(1), last);
    EXPECT_EQ(t.VisibleIndexOf(last), 1);
    EXPECT_EQ(t.VisibleIndexOf(hidden), -1);
    // The hidden column has three title lines; the result is 2 because only visible columns
    // determine the height of the header.
    EXPECT_EQ(t.HeaderLineCount(), 2);
    // The valid indices are 0 and 1, so these are the values just outside either end.
    for (int bad : {-1, 2}) {
        try {
            t.VisibleColumn(bad);
            FAIL() << bad;
        } catch (const EListError& e) {
            EXPECT_STREQ(e.what(), "Index out of bounds");
        }
    }
}

TEST(GridTable, WrongKindOfValueIsRefused) {
    TGridTable t;
    AddInt(t);
    AddString(t);
    AddFloat(t);
    // One row is enough: the cells below are column 0 (integer), 1 (string) and 2 (float), all in
    // row 0.
    t.SetRowCount(1);
    // Nothing is converted between kinds, not even an integer to a float, so a caller has to know
    // the column's type or use the text access.
    const struct {
        const char* name;
        void (*op)(TGridTable&);
    } cases[] = {
        {"AsFloat of integer", [](TGridTable& t) { (void)t.GetCell(0, 0)->AsFloat(); }},
        {"SetFloat of integer", [](TGridTable& t) { t.GetCell(0, 0)->SetFloat(1); }},
        {"AsTable of integer", [](TGridTable& t) { (void)t.GetCell(0, 0)->AsTable(); }},
        {"AsFloat of string", [](TGridTable& t) { (void)t.GetCell(1, 0)->AsFloat(); }},
        {"AsInteger of string", [](TGridTable& t) { (void)t.GetCell(1, 0)->AsInteger(); }},
        {"AsInteger of float", [](TGridTable& t) { (void)t.GetCell(2, 0)->AsInteger(); }},
        {"SetInteger of float", [](TGridTable& t) { t.GetCell(2, 0)->SetInteger(1); }},
    };
    for (const auto& c : cases) {
        try {
            c.op(t);
            ADD_FAILURE() << c.name;
        } catch (const EInvalidCast& e) {
            EXPECT_STREQ(e.what(), "Data of wrong type") << c.name;
        }
    }
}

// A converted cell keeps the whole product: its text (and what the project file saves) is the
// product's at eight digits, and a switch and back gives every cell back exactly; a cell edited
// or a row added in between converts by the factor. The plain products alone would not come back.
TEST(GridTable, ConvertedCellsKeepTheWholeProductAndComeBackExactly) {
    TGridTable t;
    auto* stress = AddFloat(t, "F/L2^2");
    constexpr int rows = 4000;
    t.SetRowCount(rows);
    std::vector<long double> before(rows);
    unsigned state = 12345;
    for (int r = 0; r < rows; ++r) {
        // The unsigned arithmetic wraps by definition, which makes the sequence repeatable. The
        // shift in the next statement drops the low bits, which repeat after short periods in this
        // kind of generator.
        state = state * 1103515245u + 12345u;
        before[r] = 1 + (state >> 8) % 100000000 / 1000.0L;  // 1 .. 100001, three decimals
        stress->SetFloat(r, before[r]);
    }
    const long double there = UnitFactor(1, 2, "F/L2^2");
    const long double back = UnitFactor(2, 1, "F/L2^2");
    t.SetUnits(2);
    int moved = 0;
    // Compares texts rather than numbers: each cell must show what the unrounded product gives at
    // eight digits.
    for (int r = 0; r < rows; ++r)
        if (stress->GetCellText(r) != FormatGeneral(before[r] * there, 8)) ++moved;
    EXPECT_EQ(moved, 0);

    stress->SetFloat(0, 50);  // typed in SI
    t.InsertGroup(1);         // a new row, its default 0
    t.SetUnits(1);
    // The edit made in SI replaces whatever was remembered for this cell, so the way back is a
    // plain multiplication by the factor and not the old value.
    EXPECT_EQ(stress->GetFloat(0), 50 * back);
    EXPECT_EQ(stress->GetFloat(1), 0);
    moved = 0;
    // The row inserted at 1 pushed the later ones down, so the original row r is now at r + 1. Row
    // 0 is left out because it was edited.
    for (int r = 1; r < rows; ++r) moved += stress->GetFloat(r + 1) != before[r];
    EXPECT_EQ(moved, 0);
    // Counts the rows that a plain multiplication there and back would not restore. If there were
    // none, the exact comparison above would prove nothing about remembered values.
    int plain = 0;
    for (int r = 1; r < rows; ++r) plain += before[r] * there * back != before[r];
    EXPECT_GT(plain, 0);
}

TEST(GridTable, SetUnitsConvertsFloatCellsOnce) {
    TGridTable t;
    auto* depth = AddFloat(t, "L2");
    auto* stress = AddFloat(t, "F/L2^2");
    // An empty dimension marks a plain number, so this column's default of 1 must survive the
    // change of units.
    auto* factor = AddFloat(t, "", 1);
    t.SetRowCount(2);
    depth->SetFloat(1, 10);
    stress->SetFloat(1, 2000);
    // Installed after the cells are filled, so the counter sees only what SetUnits reports: one
    // call for the whole table, however many cells are converted.
    int changes = 0;
    t.OnChange = [&] { ++changes; };

    t.SetUnits(2);
    EXPECT_EQ(t.Units(), 2);
    // The whole product is kept; the cell's text shows the eight digits it is saved with.
    EXPECT_EQ(depth->GetFloat(1), 10 * UnitFactor(1, 2, "L2"));
    // The kept product differs slightly from 3.048; only its text, rounded to eight digits, reads
    // that way.
    EXPECT_NE(depth->GetFloat(1), 3.048L);
    EXPECT_EQ(depth->GetCellText(1), "3.048");
    EXPECT_EQ(stress->GetFloat(1), 2000 * UnitFactor(1, 2, "F/L2^2"));
    EXPECT_EQ(stress->GetCellText(1), "95.760526");  // 2000 x 3.280839895^2 / 224.8089237
    EXPECT_EQ(factor->GetFloat(0), 1);
    EXPECT_EQ(changes, 1);

    t.SetUnits(2);  // already SI: nothing happens
    EXPECT_EQ(changes, 1);

    t.SetUnits(1);
    // Exact comparison, because an unedited cell gets its original value back instead of a second
    // product.
    EXPECT_EQ(depth->GetFloat(1), 10);
    EXPECT_EQ(stress->GetFloat(1), 2000);
    // New rows take the default as it is, whatever the system.
    EXPECT_EQ(depth->Default, 0);
}

TEST(GridTable, NumberPrefixFollowsOwners) {
    TGridTable outer;
    // The owner given here is what links the prefixes: the inner table puts its owner's numbers
    // before its own, each preceded by a space. A table without a number adds nothing.
    TGridTable inner(&outer);
    EXPECT_EQ(inner.NumberPrefix(), "");
    outer.SetNumber(2);
    inner.SetNumber(3);
    EXPECT_EQ(outer.NumberPrefix(), " 2");
    EXPECT_EQ(inner.NumberPrefix(), " 2 3");
}

TEST(GridTable, ShowUsesTheEditorWindowOnlyWithVisibleColumns) {
    // Declared before the table and therefore destroyed after it, so it is still there when the
    // table's destructor disposes an open editor.
    EditorRecorder rec;
    TGridTable t;
    t.Caption = "Cap";
    auto* c = AddInt(t);
    c->Visible = false;
    // With its sole column hidden the table has nothing to edit, so no window is requested.
    t.Show();
    EXPECT_TRUE(rec.Editors.empty());

    c->Visible = true;
    t.Show();
    ASSERT_EQ(rec.Editors.size(), 1u);
    EXPECT_EQ(rec.Editors[0]->Shown, 1);
    EXPECT_FALSE(t.EditorIsModal());
    t.Show();  // the open editor is shown again, not a second one
    EXPECT_EQ(rec.Editors.size(), 1u);
    EXPECT_EQ(rec.Editors[0]->Shown, 2);

    // Number and help picture reach an editor that is already open. The caption has two spaces
    // because the number prefix itself starts with one.
    t.SetNumber(4);
    EXPECT_EQ(rec.Editors[0]->Caption, "Cap  4");
    t.SetHelpPicture("help.bmp");
    EXPECT_EQ(rec.Editors[0]->PictureChanges, 1);

    // Disposes the open editor and creates a new one, whereas a repeated Show keeps the existing
    // window.
    t.Reopen();
    EXPECT_TRUE(rec.Editors[0]->Disposed);
    ASSERT_EQ(rec.Editors.size(), 2u);
    t.CloseEditor();
    EXPECT_TRUE(rec.Editors[1]->Disposed);
    EXPECT_EQ(t.Editor(), nullptr);

    t.ShowModal();
    ASSERT_EQ(rec.Editors.size(), 3u);
    EXPECT_TRUE(t.EditorIsModal());
    // Tells the table that the window has closed by itself. The table only forgets it; disposing
    // is left to CloseEditor, Reopen and the destructor.
    t.EditorClosed();
    EXPECT_EQ(t.Editor(), nullptr);
    EXPECT_FALSE(rec.Editors[2]->Disposed);
}

TEST(GridTable, DestroyedTableDisposesItsEditor) {
    EditorRecorder rec;
    {
        TGridTable t;
        AddInt(t);
        t.Show();
    }
    ASSERT_EQ(rec.Editors.size(), 1u);
    EXPECT_TRUE(rec.Editors[0]->Disposed);
}

// ------------------------------------------------------------ nested tables

// A soil-layer table like the main window's: choice column 0 and a sub-table
// column whose templates follow the choices.
class SoilTables : public ::testing::Test {
protected:
    void SetUp() override {
        // The tables get their minimum rows before D grows, since D's new rows take their
        // sub-tables from these templates.
        for (TGridTable* t : tables.All()) t->SetRowCount(t->MinRows());
        D = tables.D.get();
        D->SetRowCount(3);
    }
    // The returned table belongs to its row. A pointer kept from here goes stale when the row's
    // choice changes or the row is deleted.
    TGridTable* Sub(int row) const { return D->GetCell(2, row)->AsTable(); }
    LayerTables tables;
    TGridTable* D = nullptr;
};

TEST_F(SoilTables, NewRowsGetAFreshSandTableNumberedByRow) {
    for (int r = 0; r < 3; ++r) {
        ASSERT_NE(Sub(r), nullptr) << r;
        EXPECT_EQ(Sub(r)->Caption, "Sand Layer Data");
        // Numbers start at 1 while rows start at 0.
        EXPECT_EQ(Sub(r)->Number(), r + 1);
        EXPECT_EQ(Sub(r)->RowCount(), 2);
        EXPECT_EQ(Sub(r)->Owner(), D);
        EXPECT_EQ(Sub(r)->ColumnCount(), 8);
    }
}

TEST_F(SoilTables, ChangingTheSoilTypeRenewsTheRowAndItsButton) {
    int placeholder = 0;
    D->PlaceControls(&placeholder, nullptr, nullptr, 0, 3);
    auto* column = dynamic_cast<TTableColumn*>(D->GetColumn(2));
    ASSERT_NE(column, nullptr);
    auto* button = dynamic_cast<TRowButton*>(column->GetControl(2));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->Caption, "3: Sand Layer Data");

    std::vector<std::pair<int, int>> cells;
    D->OnCellChanged = [&](int col, int row) { cells.emplace_back(col, row); };
    // Kept only to compare addresses; after the choice changes below, it must not be dereferenced.
    TGridTable* old = Sub(2);
    Sub(2)->GetCell(0, 0)->SetFloat(120);
    D->GetCell(0, 2)->SetInteger(2);

    EXPECT_NE(Sub(2), old);
    EXPECT_EQ(Sub(2)->Caption, "Clay Layer Data");
    EXPECT_EQ(Sub(2)->Number(), 3);
    EXPECT_EQ(Sub(2)->GetCell(0, 0)->AsFloat(), 0);  // fresh defaults
    // This is the same button object as before: its caption follows the new sub-table without the
    // controls being placed again.
    EXPECT_EQ(button->Caption, "3: Clay Layer Data");
    // Only the choice cell is reported. Neither the edit inside the sub-table nor the replacement
    // in column 2 reaches this handler.
    EXPECT_EQ(cells, (std::vector<std::pair<int, int>>{{0, 2}}));

    D->GetCell(0, 1)->SetInteger(3);
    EXPECT_EQ(Sub(1)->Caption, "Silt Layer Data");
    // Setting the same choice again keeps the row's table.
    old = Sub(1);
    D->GetCell(0, 1)->SetInteger(3);
    EXPECT_EQ(Sub(1), old);
    D->RemoveControls();
}

TEST_F(SoilTables, ChoiceOutsideTheListIsRefusedBeforeStoring) {
    TGridTable* old = Sub(0);
    // Choices count from 1, so with three soil types 0 and 4 lie just outside the range.
    for (int bad : {0, 4, -1}) {
        EXPECT_THROW(D->GetCell(0, 0)->SetInteger(bad), EAssignError) << bad;
        // The check comes before the assignment, so the stored choice is still 1 and the sub-table
        // is not renewed.
        EXPECT_EQ(D->GetInteger(0, 0), 1) << bad;
    }
    EXPECT_EQ(Sub(0), old);
}

TEST_F(SoilTables, DeletingAndInsertingRowsRenumbersTheSubTables) {
    D->GetCell(0, 1)->SetInteger(2);
    D->DeleteGroup(0);
    ASSERT_EQ(D->RowCount(), 2);
    // The clay table moves up with its row and is renumbered from 2 to 1; its content and caption
    // go with it.
    EXPECT_EQ(Sub(0)->Number(), 1);
    EXPECT_EQ(Sub(0)->Caption, "Clay Layer Data");
    EXPECT_EQ(Sub(1)->Number(), 2);

    // The new row starts with the default choice, so it gets a sand table, and the numbers of the
    // rows below go up by one.
    D->InsertGroup(0);
    EXPECT_EQ(Sub(0)->Caption, "Sand Layer Data");
    EXPECT_EQ(Sub(0)->Number(), 1);
    EXPECT_EQ(Sub(1)->Caption, "Clay Layer Data");
    EXPECT_EQ(Sub(1)->Number(), 2);
    EXPECT_EQ(Sub(2)->Number(), 3);
}

TEST_F(SoilTables, ChangedFlagReachesThroughSubTables) {
    // Creating the rows in SetUp must not count as a change.
    EXPECT_FALSE(D->GetChanged());
    // Asking the owner also asks its sub-tables, and clearing the owner clears them as well.
    // Setting the flag on the owner stays with the owner, as the last check shows.
    Sub(1)->SetChanged(true);
    EXPECT_TRUE(D->GetChanged());
    D->SetChanged(false);
    EXPECT_FALSE(Sub(1)->GetChanged());
    EXPECT_FALSE(D->GetChanged());
    D->SetChanged(true);
    EXPECT_TRUE(D->GetChanged());
    EXPECT_FALSE(Sub(0)->GetChanged());
}

TEST_F(SoilTables, UnitsReachSubTablesAndNewClones) {
    // Both values are entered before the switch, because a number set afterwards would already be
    // taken as SI.
    Sub(0)->GetCell(0, 1)->SetFloat(120);  // unit weight, F/L2^3
    D->GetCell(1, 0)->SetFloat(10);        // bottom depth, L2
    D->SetUnits(2);
    EXPECT_EQ(Sub(0)->Units(), 2);
    EXPECT_EQ(Sub(0)->GetCell(0, 1)->AsFloat(), 120 * UnitFactor(1, 2, "F/L2^3"));
    // Traced: 120 x 3.280839895^3 / 224.8089237 = 18.850497.
    EXPECT_EQ(Sub(0)->GetCell(0, 1)->GetText(), "18.850497");  // 120 lbs/ft^3 in kN/m^3
    EXPECT_EQ(D->GetCell(1, 0)->GetText(), "3.048");
    // Changing the choice creates a new sub-table after the switch, so it has to pick up the
    // system from D rather than from its template.
    D->GetCell(0, 0)->SetInteger(2);
    EXPECT_EQ(Sub(0)->Units(), 2);  // a clone takes its owner's system
}

TEST_F(SoilTables, TemplateListFollowsTheChoices) {
    auto* first = dynamic_cast<TEnumColumn*>(D->GetColumn(0));
    auto* column = dynamic_cast<TTableColumn*>(D->GetColumn(2));
    ASSERT_EQ(column->Templates.Count(), 3);
    // Adding a choice lengthens the template list at its end. The new entry is an index of -1,
    // which finds no table, and the entries already assigned keep their place.
    first->SetChoices({"sand", "clay", "silt", "rock"});
    ASSERT_EQ(column->Templates.Count(), 4);
    EXPECT_FALSE(column->Templates.Item(3).IsIdentifier);
    EXPECT_EQ(column->Templates.Item(3).Value, -1);
    EXPECT_EQ(column->Templates.Tables(2), tables.tblDataSilt.get());
    D->GetCell(0, 0)->SetInteger(4);  // a choice without template leaves the row empty
    EXPECT_EQ(Sub(0), nullptr);
    first->SetChoices({"sand"});
    EXPECT_EQ(column->Templates.Count(), 1);
}

TEST_F(SoilTables, ButtonClickShowsTheSubTableLikeItsOwner) {
    EditorRecorder rec;
    int placeholder = 0;
    D->Show();
    ASSERT_EQ(rec.Editors.size(), 1u);
    // The controls are placed from row 0, so control 1 is the button of row 1.
    D->PlaceControls(&placeholder, nullptr, nullptr, 0, 2);
    auto* button = dynamic_cast<TRowButton*>(D->GetColumn(2)->GetControl(1));
    button->OnClick();
    ASSERT_EQ(rec.Editors.size(), 2u);
    EXPECT_EQ(rec.Tables[1], Sub(1));
    // The sub-table opens in the same mode as its owner: not modal here, modal after ShowModal
    // below.
    EXPECT_FALSE(rec.Editors[1]->Modal);

    // Closing the owner's editor closes the sub-table editors too.
    D->CloseEditor();
    EXPECT_TRUE(rec.Editors[1]->Disposed);

    D->ShowModal();
    D->PlaceControls(&placeholder, nullptr, nullptr, 0, 2);
    dynamic_cast<TRowButton*>(D->GetColumn(2)->GetControl(0))->OnClick();
    // Two editors come from the first round and two from this one, so index 3 is the sub-table's
    // window.
    ASSERT_EQ(rec.Editors.size(), 4u);
    EXPECT_TRUE(rec.Editors[3]->Modal);
    D->CloseEditor();
}

// ------------------------------------------------------------ other row objects

struct Note : TObject {
    explicit Note(std::string t) : Text(std::move(t)) {}
    std::string Text;
    // Stays -1 until OnSetRow has told the object its row, which makes a missing call visible.
    int Row = -1;
    bool Changed = false;
    int Units = 1;
};

// A table whose sub-table column has no templates, so its rows hold objects
// made by OnInitRow.
struct ObjectTable {
    TGridTable t;
    // Points to a column owned by the table, so it is valid as long as t is.
    TTableColumn* column;
    std::vector<std::string> log;
    bool failSetRow = false;
    // The handlers capture this object's address, so an ObjectTable must not be copied or moved
    // once it is built.
    ObjectTable() {
        AddEnum(t, {"a", "b"});
        column = AddSubTable(t);
        // Supplies the object for a new row or a new choice. The type passed in is the choice in
        // column 0, counted from 1, so 1 gives "alpha" and 2 gives "beta".
        t.OnInitRow = [this](TGridTable*, int col, int row, int type,
                             std::unique_ptr<TObject>& data) {
            log.push_back("init " + std::to_string(col) + " " + std::to_string(row) + " " +
                          std::to_string(type));
            data = std::make_unique<Note>(type == 1 ? "alpha" : "beta");
        };
        t.OnSetRow = [this](TGridTable*, int, TObject* data, int row) {
            // Throws before the object is touched, imitating an owner that refuses the new row
            // object.
            if (failSetRow) throw Exception("set row failed");
            static_cast<Note*>(data)->Row = row;
        };
        t.OnGetButtonCaption = [](TGridTable*, int, int, TObject* data, std::string& caption) {
            caption = static_cast<Note*>(data)->Text;
        };
        t.OnGetChanged = [](TGridTable*, int, int, TObject* data, bool& changed) {
            changed = static_cast<Note*>(data)->Changed;
        };
        t.OnResetChanged = [](TGridTable*, int, int, TObject* data) {
            static_cast<Note*>(data)->Changed = false;
        };
        t.OnSetUnits = [](TGridTable*, int, int, TObject* data, int units) {
            static_cast<Note*>(data)->Units = units;
        };
        t.OnButtonClick = [this](TGridTable*, int col, int row, TObject*) {
            log.push_back("click " + std::to_string(col) + " " + std::to_string(row));
        };
        // Rows come last: the handlers have to be in place when the rows are created, or the cells
        // would stay without objects.
        t.SetRowCount(2);
    }
    // The cast is valid because OnInitRow above makes nothing but Note objects for this column.
    Note* At(int row) const { return static_cast<Note*>(column->GetObject(row)); }
};

TEST(GridTableObjects, RowsHoldObjectsFromTheEvents) {
    ObjectTable o;
    // Each new row asks once, for column 1, with the default choice 1.
    EXPECT_EQ(o.log, (std::vector<std::string>{"init 1 0 1", "init 1 1 1"}));
    ASSERT_NE(o.At(1), nullptr);
    EXPECT_EQ(o.At(1)->Row, 1);
    // An object that is not a table raises an exception here, while an empty cell just gives a
    // null pointer.
    EXPECT_THROW(o.column->GetTable(1), EInvalidCast);
    EXPECT_EQ(o.column->ButtonCaption(1), "2: alpha");

    o.t.GetCell(0, 1)->SetInteger(2);
    EXPECT_EQ(o.At(1)->Text, "beta");
    o.t.InsertGroup(0);
    // The "beta" object moved from row 1 to row 2 with its row, and OnSetRow was called again to
    // tell it so.
    EXPECT_EQ(o.At(2)->Row, 2);  // renumbered below the new row

    o.At(2)->Changed = true;
    EXPECT_TRUE(o.t.GetChanged());
    o.t.SetChanged(false);
    EXPECT_FALSE(o.At(2)->Changed);
    o.t.SetUnits(2);
    EXPECT_EQ(o.At(0)->Units, 2);

    int placeholder = 0;
    o.t.PlaceControls(&placeholder, nullptr, nullptr, 1, 2);
    // With row 1 as the first one shown, control 1 belongs to row 2; the handler must receive the
    // table row, not the position of the control.
    dynamic_cast<TRowButton*>(o.column->GetControl(1))->OnClick();
    EXPECT_EQ(o.log.back(), "click 1 2");
    o.t.RemoveControls();
}

TEST(GridTableObjects, FailingSetRowLeavesTheOldObject) {
    ObjectTable o;
    Note* old = o.At(0);
    // Set only after construction, since the initial rows also go through OnSetRow and would fail.
    o.failSetRow = true;
    try {
        o.t.GetCell(0, 0)->SetInteger(2);
        FAIL() << "no failure passed on";
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "set row failed");
    }
    // The new object must pass OnSetRow before it replaces the old one, so a failure leaves the
    // row with what it had.
    EXPECT_EQ(o.At(0), old);
}

TEST(GridTableObjects, ButtonCaptionWithoutObjectIsJustTheNumber) {
    TGridTable t;
    // With neither templates nor an OnInitRow handler there is no source for a row object, so the
    // cell stays empty.
    auto* column = AddSubTable(t);
    t.SetRowCount(1);
    EXPECT_EQ(column->GetObject(0), nullptr);
    EXPECT_EQ(column->GetTable(0), nullptr);
    EXPECT_EQ(column->ButtonCaption(0), "1: ");
}

}  // namespace

// The program registers the five column classes at start and takes them away
// at its end, when no class may be left.
TEST(ColumnTypeRegistry, ProgramEndRequiresAnEmptyRegistry) {
    // The registry is shared by all tests in the program, so this test relies on the five standard
    // classes being present and has to restore them.
    EXPECT_EQ(ColumnTypeCount(), 5);
    UnregisterStandardColumnTypes();
    EXPECT_EQ(ColumnTypeCount(), 0);
    // An unknown class gives -1 rather than an exception.
    EXPECT_EQ(TypeIdOf(std::type_index(typeid(TFloatColumn))), -1);
    EXPECT_NO_THROW(RequireNoColumnTypes());

    // Registers a class that is not among the standard five, so that the registry is not empty
    // when the check runs.
    RegisterColumnType({std::type_index(typeid(TColumn)), nullptr}, 7);
    try {
        RequireNoColumnTypes();
        ADD_FAILURE() << "a class left behind was not reported";
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "Column Type list not empty");
    }
    // Removed again before the standard classes return, otherwise the registry would hold six
    // entries.
    UnregisterColumnType(std::type_index(typeid(TColumn)));

    RegisterStandardColumnTypes();  // for the tests that follow
    EXPECT_EQ(TypeIdOf(std::type_index(typeid(TFloatColumn))), 2);
}
