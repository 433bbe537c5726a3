// Soil layer rules: layer operations at the table's limits, the soil-type change and what it keeps,
// the offered types, headers, blow-count rounding, the properties dialog's enable rules, silt to
// sand before a save, and the option limits.
#include <gtest/gtest.h>

#include <cstdio>

#include "DataUnit.h"
#include "OptionRules.h"
#include "SoilLayerRules.h"

using namespace soillayers;

namespace {

// Method flags with the given entries ticked.
std::array<int32_t, 10> Flags(std::initializer_list<int> entries) {
    // Braces set all ten flags to 0 first, so entries not listed read as not ticked: Flags({2, 1})
    // gives ones at 1 and 2 and zeros elsewhere. The index is not checked, so entries must stay
    // within 0 to 9.
    std::array<int32_t, 10> f{};
    for (int e : entries) f[e] = 1;
    return f;
}

class SoilLayers : public ::testing::Test {
protected:
    TProjectTables Tables;
    // D refers into Tables, so it must be declared after it: members are initialised in the order
    // of declaration.
    TGridTable& D = Tables.D();

    // Runs before each test of the fixture, so tests start from the smallest tables and set the
    // layer count they need themselves.
    void SetUp() override { Tables.ResetToMinRows(); }

    // The table is looked up by row at each call, so the helpers below follow a layer after an
    // insert, a delete or a change of type. A pointer kept across such a call may no longer belong
    // to the same row.
    TGridTable* Layer(int row) { return Tables.LayerTable(row); }
    int Type(int row) { return D.GetInteger(SoilColumn::Type, row); }
    long double Bottom(int row) { return D.GetColumn(SoilColumn::Bottom)->GetFloat(row); }
    // The row is the layer, column a column of that layer's property table, and r its line: 0 for
    // the top of the layer, 1 for the bottom. The column constant must suit the layer's present
    // type, because one index has different meanings in sand, clay and silt.
    long double Cell(int row, int column, int r) {
        return Layer(row)->GetColumn(column)->GetFloat(r);
    }
    // Blow counts sit in an integer column, so they are read here and not through Cell.
    int32_t IntCell(int row, int column, int r) {
        return Layer(row)->GetColumn(column)->GetInteger(r);
    }
    void SetCell(int row, int column, int r, long double v) {
        Layer(row)->GetColumn(column)->SetFloat(r, v);
    }

    // n layers, layer i with bottom depth 10 (i + 1), types cycling sand, clay, silt.
    void MakeLayers(int n) {
        // The rows must exist before their cells are set. Only the count, the types and the bottom
        // depths are written; property cells are left to the test.
        D.SetRowCount(n);
        for (int i = 0; i < n; ++i) {
            // Types count from 1: i = 0, 1, 2 give 1, 2, 3 (sand, clay, silt) and i = 3 gives 1
            // again.
            D.GetColumn(SoilColumn::Type)->SetInteger(i, 1 + i % 3);
            D.GetColumn(SoilColumn::Bottom)->SetFloat(i, 10.0L * (i + 1));
        }
    }
};

TEST_F(SoilLayers, ButtonStatesAtTheLimits) {
    struct Case {
        int layers;
        bool add, insert, del;
    };
    // Adding needs room below 40 layers, inserting needs that and a layer to stand before, and
    // deleting needs two layers so that one remains. The counts 1, 2, 39 and 40 stand on both
    // sides of these limits.
    const Case cases[] = {{0, true, false, false},
                          {1, true, true, false},
                          {2, true, true, true},
                          {39, true, true, true},
                          {40, false, false, true}};
    for (const Case& c : cases) {
        const TLayerButtons b = LayerButtons(c.layers);
        EXPECT_EQ(b.Add, c.add) << c.layers;
        EXPECT_EQ(b.Insert, c.insert) << c.layers;
        EXPECT_EQ(b.Delete, c.del) << c.layers;
    }
}

TEST_F(SoilLayers, AddGivesTheNewLayerValuesUpToForty) {
    // One layer short of the limit, so the first add succeeds and the second finds the table full.
    MakeLayers(39);
    // The result is the zero-based row of the new layer, here the last one.
    EXPECT_EQ(AddLayer(D), 39);
    EXPECT_EQ(D.RowCount(), 40);
    EXPECT_EQ(Type(39), SoilSand);
    EXPECT_EQ(Bottom(39), 0);
    EXPECT_EQ(D.GetColumn(SoilColumn::MaxSide)->GetFloat(39), 0);
    EXPECT_EQ(D.GetColumn(SoilColumn::MaxEnd)->GetFloat(39), 0);
    // The factors start at 1, unlike the depth and the two limits, which start at 0; these are the
    // same defaults the columns of the table definition carry.
    EXPECT_EQ(D.GetColumn(SoilColumn::SideFactor)->GetFloat(39), 1);
    EXPECT_EQ(D.GetColumn(SoilColumn::EndFactor)->GetFloat(39), 1);
    ASSERT_NE(Layer(39), nullptr);
    EXPECT_EQ(Layer(39)->Caption, "Sand Layer Data");
    EXPECT_EQ(AddLayer(D), -1);  // full
    // Inserting obeys the same limit as adding, even at a valid row. The row count after both
    // refusals shows that they left the table alone.
    EXPECT_EQ(InsertLayer(D, 3), -1);
    EXPECT_EQ(D.RowCount(), 40);
}

TEST_F(SoilLayers, AddToAnEmptyTable) {
    D.SetRowCount(0);
    EXPECT_EQ(AddLayer(D), 0);
    EXPECT_EQ(D.RowCount(), 1);
    // With no current layer the last one is taken, which is row 0 here, so the new layer goes to
    // row 0 and the old one moves to row 1.
    EXPECT_EQ(InsertLayer(D, -1), 0);
    EXPECT_EQ(D.RowCount(), 2);
}

TEST_F(SoilLayers, InsertMovesTheLayersBelowWithEveryCell) {
    MakeLayers(3);  // sand 10, clay 20, silt 30
    // The marks sit in the silt layer below the insertion and in the sand layer above it, in an
    // integer and in float columns, so that a lost or shifted cell shows whichever way it happens.
    SetCell(2, SiltColumn::Undrained, 0, 600);
    Layer(2)->GetColumn(SiltColumn::BlowCount)->SetInteger(1, 17);
    SetCell(0, SandColumn::FrictionAngle, 1, 33);
    // Inserted at the clay layer: clay goes from row 1 to 2 and silt from row 2 to 3, while the
    // sand layer at row 0 stays.
    EXPECT_EQ(InsertLayer(D, 1), 1);
    ASSERT_EQ(D.RowCount(), 4);
    EXPECT_EQ(Type(0), SoilSand);
    EXPECT_EQ(Type(1), SoilSand);
    EXPECT_EQ(Bottom(1), 0);
    EXPECT_EQ(Type(2), SoilClay);
    EXPECT_EQ(Bottom(2), 20);
    EXPECT_EQ(Type(3), SoilSilt);
    EXPECT_EQ(Bottom(3), 30);
    EXPECT_EQ(Cell(3, SiltColumn::Undrained, 0), 600);
    EXPECT_EQ(IntCell(3, SiltColumn::BlowCount, 1), 17);
    EXPECT_EQ(Cell(0, SandColumn::FrictionAngle, 1), 33);
    // The new layer starts from the sand defaults, not from the layer it displaced.
    EXPECT_EQ(Cell(1, SandColumn::FrictionAngle, 1), 0);
    // The property tables are numbered by their layers again.
    EXPECT_EQ(Layer(3)->Number(), 4);
}

// The new layer is sand: inserted where a sand layer stands it starts with a
// copy of that layer's properties, at a clay or silt layer with the sand
// defaults.
TEST_F(SoilLayers, InsertAtASandLayerCopiesItsProperties) {
    struct Case {
        int at;  // sand, clay, silt
        bool copied;
    } cases[] = {{0, true}, {1, false}, {2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at);
        // The table still has four rows from the pass before. MakeLayers cuts it to three and sets
        // types and depths, and the loop below writes the property cells anew, so no pass depends
        // on the one before it.
        MakeLayers(3);  // sand 10, clay 20, silt 30
        for (int row = 0; row < 3; ++row)
            for (int r : {0, 1}) {
                // The sand constants are used for all three types on purpose: the first two
                // columns are float columns in each. In clay the second one holds the undrained
                // strength, which must not turn up as the friction angle of the new layer.
                SetCell(row, SandColumn::UnitWeight, r, 60 + r);
                SetCell(row, SandColumn::FrictionAngle, r, 32 + r);
                // Clay has a float column where sand and silt keep the integer blow count, so it
                // is skipped.
                if (Type(row) != SoilClay)
                    Layer(row)->GetColumn(SandColumn::BlowCount)->SetInteger(r, 10 + r);
            }
        EXPECT_EQ(InsertLayer(D, c.at), c.at);
        ASSERT_EQ(D.RowCount(), 4);
        EXPECT_EQ(Type(c.at), SoilSand);
        EXPECT_EQ(Bottom(c.at), 0);
        EXPECT_EQ(Layer(c.at)->Caption, "Sand Layer Data");
        for (int r : {0, 1}) {
            // From the sand layer at row 0 the copy gives 60 and 61; from clay or silt both cells
            // stay at the default 0, although the displaced layer holds 60 and 61 too.
            EXPECT_EQ(Cell(c.at, SandColumn::UnitWeight, r), c.copied ? 60 + r : 0);
            EXPECT_EQ(Cell(c.at, SandColumn::FrictionAngle, r), c.copied ? 32 + r : 0);
            EXPECT_EQ(IntCell(c.at, SandColumn::BlowCount, r), c.copied ? 10 + r : 0);
        }
        EXPECT_EQ(Cell(c.at + 1, SandColumn::UnitWeight, 1), 61);  // the layer moved down whole
    }
}

// Every cell of the sand table is copied, the hidden one too, into a table of
// the new layer's own: editing one leaves the other as it was, and a save and
// a read keep both.
TEST_F(SoilLayers, TheCopiedPropertiesAreTheNewLayersOwn) {
    TProgramData data(Tables);
    MakeLayers(2);  // sand 10, clay 20
    const int columns = Layer(0)->ColumnCount();
    for (int c = 0; c < columns; ++c)
        for (int r : {0, 1}) {
            TColumn* column = Layer(0)->GetColumn(c);
            if (c == SandColumn::BlowCount)
                column->SetInteger(r, 10 + r);
            else
                column->SetFloat(r, 10 * c + r + 0.5L);
        }
    // The comparison below covers a hidden column only while Qc is hidden; if that changed, the
    // test would no longer show what it is meant to.
    ASSERT_FALSE(Layer(0)->GetColumn(SandColumn::Qc)->Visible);
    EXPECT_EQ(InsertLayer(D, 0), 0);
    // Equal cells would prove nothing if both rows shared one table, so the two must first be
    // different objects.
    ASSERT_NE(Layer(0), Layer(1));
    EXPECT_EQ(Layer(0)->Number(), 1);
    EXPECT_EQ(Layer(1)->Number(), 2);
    for (int c = 0; c < columns; ++c)
        for (int r : {0, 1})
            EXPECT_EQ(Layer(0)->GetColumn(c)->GetCellText(r),
                      Layer(1)->GetColumn(c)->GetCellText(r))
                << c << "," << r;

    // The edits go to the new layer at row 0; the original, now at row 1, must still hold 10.5 and
    // 11 from the loop above.
    SetCell(0, SandColumn::FrictionAngle, 0, 40);
    Layer(0)->GetColumn(SandColumn::BlowCount)->SetInteger(1, 30);
    EXPECT_EQ(Cell(1, SandColumn::FrictionAngle, 0), 10.5);
    EXPECT_EQ(IntCell(1, SandColumn::BlowCount, 1), 11);

    // The new layer's bottom is still 0; 5 puts it above the old layers at 10 and 20, so the
    // depths increase downwards.
    D.GetColumn(SoilColumn::Bottom)->SetFloat(0, 5);
    data.FileName = ::testing::TempDir() + "/inserted-layer.tv6d";
    data.SaveToFile();
    // Empties the tables that the save was made from, so the values checked below can only have
    // come from the file.
    Tables.ResetToMinRows();
    // The file is read into the same Tables object, so D and the helpers show what was read.
    auto back = TProgramData::CreateFromFile(Tables, data.FileName, true);
    ASSERT_EQ(D.RowCount(), 3);
    EXPECT_EQ(Type(0), SoilSand);
    EXPECT_EQ(Type(1), SoilSand);
    EXPECT_EQ(Cell(0, SandColumn::FrictionAngle, 0), 40);
    EXPECT_EQ(Cell(1, SandColumn::FrictionAngle, 0), 10.5);
    EXPECT_EQ(IntCell(0, SandColumn::BlowCount, 1), 30);
    EXPECT_EQ(IntCell(1, SandColumn::BlowCount, 1), 11);
    for (int r : {0, 1}) {
        EXPECT_EQ(Cell(0, SandColumn::UnitWeight, r), r + 0.5);
        EXPECT_EQ(Cell(1, SandColumn::UnitWeight, r), r + 0.5);
        EXPECT_EQ(Cell(0, SandColumn::Ko, r), Cell(1, SandColumn::Ko, r));
        // Ko is column 3, so the expected values are 30.5 and 31.5 in both layers.
        EXPECT_EQ(Cell(0, SandColumn::Ko, r), 30 + r + 0.5);
    }
    std::remove(data.FileName.c_str());
    // A save can leave a second file whose name is derived from the first. Removing a file that
    // does not exist only returns an error, so this needs no check.
    std::remove(TProgramData::SideFileName(data.FileName).c_str());
}

TEST_F(SoilLayers, InsertWithoutCurrentLayerGoesBeforeTheLast) {
    MakeLayers(2);
    // Two layers, none current: row 1 is taken as the acting one, the new layer goes there and the
    // layer with bottom 20 moves to row 2.
    EXPECT_EQ(InsertLayer(D, -1), 1);
    EXPECT_EQ(Bottom(0), 10);
    EXPECT_EQ(Bottom(1), 0);
    EXPECT_EQ(Bottom(2), 20);
    EXPECT_EQ(InsertLayer(D, 7), 2);  // a row beyond the table acts on the last layer too
    EXPECT_EQ(Bottom(3), 20);
}

TEST_F(SoilLayers, DeleteMovesTheLayersUpAndKeepsOne) {
    MakeLayers(3);
    Layer(2)->GetColumn(SiltColumn::BlowCount)->SetInteger(0, 23);
    // The result is the row to make current: the silt layer has moved up from row 2 into row 1.
    EXPECT_EQ(DeleteLayer(D, 1), 1);
    ASSERT_EQ(D.RowCount(), 2);
    EXPECT_EQ(Type(1), SoilSilt);
    EXPECT_EQ(Bottom(1), 30);
    EXPECT_EQ(IntCell(1, SiltColumn::BlowCount, 0), 23);
    // No current layer: the last one goes, and the question names it.
    EXPECT_EQ(ActingLayer(-1, 2), 1);
    // The question counts rows from 1, so the acting row 1 is shown as 2.
    EXPECT_EQ(DeleteQuestion(ActingLayer(-1, 2)), "Do you want to delete soil layer in row 2");
    // Row 1 was the last and is gone, so the result falls back to row 0.
    EXPECT_EQ(DeleteLayer(D, -1), 0);
    ASSERT_EQ(D.RowCount(), 1);
    EXPECT_EQ(Bottom(0), 10);
    EXPECT_EQ(DeleteLayer(D, 0), -1);  // the last layer stays
    EXPECT_EQ(D.RowCount(), 1);
}

TEST_F(SoilLayers, SandToSiltAndClay) {
    MakeLayers(1);
    // Top and bottom get different values in most columns, so exchanged lines would show.
    for (int r : {0, 1}) {
        SetCell(0, SandColumn::UnitWeight, r, 60 + r);
        SetCell(0, SandColumn::FrictionAngle, r, 32 + 2 * r);
        Layer(0)->GetColumn(SandColumn::BlowCount)->SetInteger(r, 10 + 2 * r);
        SetCell(0, SandColumn::Ko, r, 0.8L);
        SetCell(0, SandColumn::Nq, r, 20);
        SetCell(0, SandColumn::UserSide, r, 100 + r);
        SetCell(0, SandColumn::UserEnd, r, 200 + r);
    }
    ChangeSoilType(D, 0, SoilSilt);
    ASSERT_EQ(Type(0), SoilSilt);
    EXPECT_EQ(Layer(0)->Caption, "Silt Layer Data");
    for (int r : {0, 1}) {
        EXPECT_EQ(Cell(0, SiltColumn::UnitWeight, r), 60 + r);
        EXPECT_EQ(Cell(0, SiltColumn::FrictionAngle, r), 32 + 2 * r);
        EXPECT_EQ(IntCell(0, SiltColumn::BlowCount, r), 10 + 2 * r);
        EXPECT_EQ(Cell(0, SiltColumn::Ko, r), 0.8L);
        // Nq and the undrained strength share a column index. A copy by index would leave 20 here,
        // so values have to be carried by meaning.
        EXPECT_EQ(Cell(0, SiltColumn::Undrained, r), 0);  // Nq has no place in silt
        EXPECT_EQ(Cell(0, SiltColumn::UserSide, r), 100 + r);
        EXPECT_EQ(Cell(0, SiltColumn::UserEnd, r), 200 + r);
    }
    // Back to sand keeps them again; Nq was lost on the way.
    ChangeSoilType(D, 0, SoilSand);
    // The bottom values of the loop: 32 + 2 = 34 degrees and 10 + 2 = 12 blows.
    EXPECT_EQ(Cell(0, SandColumn::FrictionAngle, 1), 34);
    EXPECT_EQ(IntCell(0, SandColumn::BlowCount, 1), 12);
    EXPECT_EQ(Cell(0, SandColumn::Nq, 0), 0);
    // To clay: only the unit weight and the user's values.
    ChangeSoilType(D, 0, SoilClay);
    EXPECT_EQ(Layer(0)->Caption, "Clay Layer Data");
    for (int r : {0, 1}) {
        EXPECT_EQ(Cell(0, ClayColumn::UnitWeight, r), 60 + r);
        // Sand's friction angle, blow count and Ko have the same column indexes as these three
        // clay values, so zeros show that 34, 12 or 0.8 did not slip into them.
        EXPECT_EQ(Cell(0, ClayColumn::Undrained, r), 0);
        EXPECT_EQ(Cell(0, ClayColumn::Remolded, r), 0);
        EXPECT_EQ(Cell(0, ClayColumn::PI, r), 0);
        EXPECT_EQ(Cell(0, ClayColumn::UserSide, r), 100 + r);
        EXPECT_EQ(Cell(0, ClayColumn::UserEnd, r), 200 + r);
    }
}

TEST_F(SoilLayers, ClayStrengthGoesToSiltAndBack) {
    MakeLayers(2);  // layer 2 is clay
    SetCell(1, ClayColumn::Undrained, 0, 500);
    SetCell(1, ClayColumn::Undrained, 1, 800);
    SetCell(1, ClayColumn::Remolded, 0, 250);
    SetCell(1, ClayColumn::UnitWeight, 1, 55);
    ChangeSoilType(D, 1, SoilSilt);
    EXPECT_EQ(Cell(1, SiltColumn::Undrained, 0), 500);
    EXPECT_EQ(Cell(1, SiltColumn::Undrained, 1), 800);
    // Silt keeps its friction angle at the index where clay keeps the undrained strength; 500 must
    // move to silt's own strength column and not stay here.
    EXPECT_EQ(Cell(1, SiltColumn::FrictionAngle, 0), 0);
    EXPECT_EQ(Cell(1, SiltColumn::UnitWeight, 1), 55);
    ChangeSoilType(D, 1, SoilClay);
    EXPECT_EQ(Cell(1, ClayColumn::Undrained, 0), 500);
    EXPECT_EQ(Cell(1, ClayColumn::Undrained, 1), 800);
    EXPECT_EQ(Cell(1, ClayColumn::Remolded, 0), 0);  // not carried through silt
    // Clay to sand keeps no strength.
    ChangeSoilType(D, 1, SoilSand);
    EXPECT_EQ(Cell(1, SandColumn::FrictionAngle, 0), 0);
    EXPECT_EQ(Cell(1, SandColumn::UnitWeight, 1), 55);
}

TEST_F(SoilLayers, ChoosingTheSameTypeKeepsTheTable) {
    MakeLayers(1);
    SetCell(0, SandColumn::Nq, 0, 40);
    // The address is kept to show that choosing the present type does not even build a new table,
    // which would lose values such as Nq.
    const TGridTable* before = Layer(0);
    ChangeSoilType(D, 0, SoilSand);
    EXPECT_EQ(Layer(0), before);
    EXPECT_EQ(Cell(0, SandColumn::Nq, 0), 40);
}

TEST(SoilTypes, SiltOnlyWithUSACEAlone) {
    // Flag 2 must be the only one ticked: a second method, another method alone and no method at
    // all each rule silt out.
    EXPECT_TRUE(SiltAllowed(Flags({2})));
    EXPECT_FALSE(SiltAllowed(Flags({2, 1})));
    EXPECT_FALSE(SiltAllowed(Flags({4})));
    EXPECT_FALSE(SiltAllowed(Flags({})));
    using V = std::vector<std::string>;
    EXPECT_EQ(SoilTypeItems(true, SoilSand), (V{"Sand", "Clay", "Silt"}));
    EXPECT_EQ(SoilTypeItems(false, SoilClay), (V{"Sand", "Clay"}));
    // A silt layer always finds its own type in its box.
    EXPECT_EQ(SoilTypeItems(false, SoilSilt), (V{"Sand", "Clay", "Silt"}));
}

TEST(LayerGrid, HeaderTextsInBothUnitSystems) {
    struct Case {
        int column, row, units;
        const char* text;
    };
    const Case cases[] = {
        {0, 0, 1, "  Layer "},
        {0, 1, 2, "        "},
        {1, 0, 1, " Soil Type "},
        {1, 1, 1, "           "},
        {2, 0, 2, " Depth at Bottom * "},
        {2, 1, 1, " of each layer (ft) "},
        {2, 1, 2, " of each layer (m) "},
        {3, 0, 1, " Max. Side Friction ** "},
        {3, 1, 1, "       (lb/ft^2)    "},
        {3, 1, 2, "       (kN/m^2)    "},
        {4, 0, 2, " Max. End Bearing ** "},
        {4, 1, 1, "       (lb/ft^2)    "},
        {4, 1, 2, "       (kN/m^2)    "},
        {5, 0, 1, " Reduction/Resistance *** "},
        {5, 1, 2, " Factors on Side Friction "},
        {6, 0, 2, " Reduction/Resistance *** "},
        {6, 1, 1, "  Factors on End Bearing "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LayerGridHeader(c.column, c.row, c.units), c.text)
            << c.column << "," << c.row << "," << c.units;
}

TEST(LayerGrid, WidthsScaleWithTheGrid) {
    const std::array<int, 7> same{131, 72, 94, 106, 106, 135, 135};
    // At the grid width 817 the base widths come back unchanged; other widths scale them by width
    // / 817.
    EXPECT_EQ(LayerGridWidths(817), same);
    // 1634 doubles every width; 408.5 / 817 halves: 131 -> 65.5 -> 66 (even), 135 -> 67.5 -> 68.
    EXPECT_EQ(LayerGridWidths(1634), (std::array<int, 7>{262, 144, 188, 212, 212, 270, 270}));
    // Integer division makes this 408 + 1 = 409.
    EXPECT_EQ(LayerGridWidths(817 / 2 + 1)[0], 66);  // 131 * 409 / 817 = 65.58
}

TEST(BlowCounts, HalvesGoToTheEvenNeighbour) {
    // Rounding halves upwards would give 13 here and 1 for 0.5, so these two cases tell the rules
    // apart; 13.5 gives 14 either way.
    EXPECT_EQ(RoundBlowCount(12.5L), 12);
    EXPECT_EQ(RoundBlowCount(13.5L), 14);
    EXPECT_EQ(RoundBlowCount(12.49L), 12);
    EXPECT_EQ(RoundBlowCount(0.5L), 0);
    EXPECT_EQ(RoundBlowCount(99.6L), 100);
}

// In these cases Nq goes with flag 4, the user's values with flag 5 and the ICP fields with flag
// 7, while the remolded strength follows pile type 1 whatever the method, even with none ticked.
TEST(SoilsDialog, EnableRulesByMethodAndPileType) {
    struct Case {
        // The arrays behind these lists live as long as cases because Case is a plain aggregate.
        // With a constructor they would be gone before the loop reads them.
        std::initializer_list<int> flags;
        int pileType;
        TSoilsEnables e;
    };
    // SandKo, SandNq, UserValues, Qc, ClayRemolded, ClayICP
    const Case cases[] = {
        {{4}, 1, {true, true, false, false, true, false}},
        {{2}, 2, {true, false, false, false, false, false}},
        {{3}, 3, {true, false, false, false, false, false}},
        {{1}, 1, {false, false, false, false, true, false}},
        {{5}, 6, {false, false, true, false, false, false}},
        {{6}, 1, {false, false, false, true, true, false}},
        {{7}, 1, {false, false, false, true, true, true}},
        {{8, 9}, 7, {false, false, false, true, false, false}},
        {{}, 1, {false, false, false, false, true, false}},
    };
    for (const Case& c : cases) {
        const TSoilsEnables e = SoilsEnables(Flags(c.flags), c.pileType);
        EXPECT_EQ(e.SandKo, c.e.SandKo);
        EXPECT_EQ(e.SandNq, c.e.SandNq);
        EXPECT_EQ(e.UserValues, c.e.UserValues);
        EXPECT_EQ(e.Qc, c.e.Qc);
        EXPECT_EQ(e.ClayRemolded, c.e.ClayRemolded);
        EXPECT_EQ(e.ClayICP, c.e.ClayICP);
    }
}

TEST(SoilsDialog, KoTextsFollowTheFirstOfAPIUSACELambda) {
    // The order of precedence is not that of the flag numbers: flag 4 (API) wins over flag 2
    // (USACE), which wins over flag 3 (Lambda). With none of the three ticked, as in the last
    // case, the API texts are used.
    EXPECT_EQ(SandKoTexts(Flags({4, 2})).Heading, "3. Data for API Computation Method");
    const TKoTexts usace = SandKoTexts(Flags({2, 3}));
    EXPECT_EQ(usace.Heading, "3. Data for USACE Computation Method");
    EXPECT_EQ(usace.Note2, "(USACE recommends Ko=1.25 for compression");
    const TKoTexts lambda = SandKoTexts(Flags({3}));
    EXPECT_EQ(lambda.Heading, "3. Data for Revised Lambda Computation Method");
    EXPECT_EQ(lambda.Note1, "(Not used in other methods)");
    EXPECT_EQ(lambda.Note3, "piles and Ko=0.8 for open ended pipe piles)");
    EXPECT_EQ(SandKoTexts(Flags({1})).Heading, "3. Data for API Computation Method");
}

TEST_F(SoilLayers, SiltBecomesSandOnlyWhenUSACEIsNotAlone) {
    MakeLayers(6);  // silt at rows 2 and 5
    SetCell(2, SiltColumn::FrictionAngle, 0, 28);
    Layer(2)->GetColumn(SiltColumn::BlowCount)->SetInteger(1, 9);
    SetCell(2, SiltColumn::Undrained, 0, 300);
    SetCell(2, SiltColumn::UserSide, 1, 7);
    // With USACE alone silt may stay, so the list is empty and the types are untouched.
    EXPECT_TRUE(SiltLayersToSand(Flags({2}), D).empty());
    EXPECT_EQ(Type(2), SoilSilt);
    const std::vector<int> rows = SiltLayersToSand(Flags({2, 1}), D);
    // Rows are returned counting from 0, in table order; the message adds 1 and so speaks of
    // layers 3 and 6.
    EXPECT_EQ(rows, (std::vector<int>{2, 5}));
    EXPECT_EQ(Type(2), SoilSand);
    EXPECT_EQ(Type(5), SoilSand);
    EXPECT_EQ(Cell(2, SandColumn::FrictionAngle, 0), 28);
    EXPECT_EQ(IntCell(2, SandColumn::BlowCount, 1), 9);
    EXPECT_EQ(Cell(2, SandColumn::UserSide, 1), 7);
    // The strength of 300 shares its column index with Nq and must not become a bearing factor.
    EXPECT_EQ(Cell(2, SandColumn::Nq, 0), 0);
    EXPECT_EQ(SiltToSandMessage(rows).substr(0, 61),
              "Soil layers 3 and 6 were changed from silt to sand: silt is o");
    // A single layer takes the singular wording. Only the start of each message is compared, so
    // its end can be reworded without touching this test.
    EXPECT_EQ(SiltToSandMessage({0}).substr(0, 20), "Soil layer 1 was cha");
}

TEST(Options, Limits) {
    // The valid range is above 0 and up to 500 inclusive.
    EXPECT_FALSE(options::IncrementValid(0));
    EXPECT_FALSE(options::IncrementValid(-0.5L));
    EXPECT_TRUE(options::IncrementValid(0.001L));
    EXPECT_TRUE(options::IncrementValid(500));
    EXPECT_FALSE(options::IncrementValid(500.01L));
    // A value that is zero or negative is shown as 1; a valid one is shown as it is.
    EXPECT_EQ(options::IncrementShown(0), 1);
    EXPECT_EQ(options::IncrementShown(-2), 1);
    EXPECT_EQ(options::IncrementShown(0.5L), 0.5L);
    // The print increment is stored whole, with halves going to the even neighbour: 2.5 gives 2
    // and 3.5 gives 4.
    EXPECT_EQ(options::StoredPrintIncrement(2.5L), 2);
    EXPECT_EQ(options::StoredPrintIncrement(3.5L), 4);
    EXPECT_EQ(options::StoredPrintIncrement(500), 500);
}

TEST(Options, TitleLinesAndTheModifiedMark) {
    TProjectTables tables;
    TProgramData data(tables);
    // The result says whether a line differed from what was stored. A new project already has this
    // title and two empty lines, so nothing changes.
    EXPECT_FALSE(options::StoreTitleLines(data, "New Pile", "", ""));
    EXPECT_TRUE(options::StoreTitleLines(data, "New Pile", "A. Designer", ""));
    EXPECT_EQ(data.Designer, "A. Designer");
    EXPECT_TRUE(options::StoreTitleLines(data, "New Pile", "A. Designer", "J-17"));
    // The same three lines a second time must not mark the project as modified.
    EXPECT_FALSE(options::StoreTitleLines(data, "New Pile", "A. Designer", "J-17"));
    EXPECT_TRUE(options::StoreTitleLines(data, "Pier 4", "A. Designer", "J-17"));
    EXPECT_EQ(data.Title, "Pier 4");
    // Carriage return and line feed each become a blank, hence two blanks between the words.
    EXPECT_EQ(options::TitleLine("two\r\nlines"), "two  lines");
    EXPECT_EQ(options::TitleLine(std::string(85, 'x')), std::string(80, 'x'));
    // 79 ASCII characters and a two-byte character: the character does not fit whole.
    EXPECT_EQ(options::TitleLine(std::string(79, 'a') + "\xC3\xA9"), std::string(79, 'a'));
}

}  // namespace

namespace {

TEST(SoilLayersSave, AProjectWithoutLayersIsNotSaved) {
    TProjectTables tables;
    TProgramData data(tables);
    const std::string path = ::testing::TempDir() + "/no-layers.tv6d";
    // A file left by an earlier run would make the check at the end fail, so it goes first.
    std::remove(path.c_str());
    data.FileName = path;
    tables.D().SetRowCount(0);
    EXPECT_THROW(data.SaveToFile(), ESaveRefused);
    // Opening for reading does not create the file, so a null result shows that the refused save
    // wrote nothing at this path.
    FILE* f = std::fopen(path.c_str(), "rb");
    EXPECT_EQ(f, nullptr);
    if (f) std::fclose(f);
}

}  // namespace
