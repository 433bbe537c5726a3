// The program's stored table definitions: each definition's column stream read back and written
// again byte for byte, and the properties and columns of the eight tables as the window holds them.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "ColStream.h"
#include "ColumnTypes.h"
#include "TableDefs.h"

namespace {

using Bytes = std::vector<uint8_t>;

TEST(TableDefinitions, DepthTableRecordAsStored) {
    // Column count 1, then one float column record: type 2, two caption
    // lines, visible, not per group, no top depth, the current marker, the
    // units code and a default of 0 as an extended float.
    Bytes expected = {2, 1, 2, 2, 1};
    // Appends a string as the stream holds it: the byte 6, one length byte, then the characters
    // without a terminator. "L2" becomes 6, 2, 'L', '2'. The single length byte limits this helper
    // to 255 characters.
    auto str = [&](const std::string& text) {
        expected.push_back(6);
        expected.push_back(static_cast<uint8_t>(text.size()));
        expected.insert(expected.end(), text.begin(), text.end());
    };
    str("Depth below the ground");
    str("surface");
    expected.insert(expected.end(), {0, 9, 8, 8});
    str("FLOATCOLUMN2");
    str("L2");
    expected.insert(expected.end(), {5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    // The whole stream is compared, so a missing, extra or reordered byte fails as well as a wrong
    // value.
    EXPECT_EQ(MainWindowTableDefinition("TblTZDepth").Col, expected);
}

TEST(TableDefinitions, EveryDefinitionRoundTrips) {
    TMainWindowTables tables = CreateMainWindowTables();
    const auto& defs = MainWindowTableDefinitions();
    // Stops the test if the number of definitions changes, because the loop pairs them by index
    // with the tables from All().
    ASSERT_EQ(defs.size(), 8u);
    const auto all = tables.All();
    for (size_t i = 0; i < defs.size(); ++i) {
        // The columns were built from the stored stream, so writing them must give the same bytes
        // again; a property that is read but not written, or the reverse, shows up here.
        EXPECT_EQ(WriteColumns(*all[i]), defs[i].Col) << defs[i].Name;
        // Ties the two orders together: the table found by a definition's name must be the very
        // object at the same index, not merely an equal one.
        EXPECT_EQ(tables.ByName(defs[i].Name), all[i]);
    }
}

TEST(TableDefinitions, PropertiesAsStored) {
    TMainWindowTables tables = CreateMainWindowTables();
    const struct {
        const char* name;
        int id;
        const char* caption;
        int minRows, maxRows;
        bool hardwired;
        const char* topLeft;
        int columns;
    } cases[] = {
        {"D", 10, "Soil Properties", 1, 40, false, "Layer", 7},
        {"tblDataClay", 2, "Clay Layer Data", 2, 2, true, "Location, 1=Top, 2=Bottom", 8},
        {"tblDataSand", 1, "Sand Layer Data", 2, 2, true, "Location, 1=Top, 2=Bottom", 8},
        {"TblTZDepth", 0, "Depths for Internally-generated t-z curves", 1, 0, true, "", 1},
        {"SoilProfile", 209, "Soil Profile", 1, 0, false, "", 2},
        {"Sectionaldata", 46, "Cross Section Area", 2, 100, false, "", 2},
        {"tblClay2", 6, "", 2, 2, false, "", 8},
        {"tblDataSilt", 19, "Silt Layer Data", 2, 2, true, "Location, 1=Top, 2=Bottom", 8},
    };
    // Several properties are the same for all eight tables (row group 1, no rows, not loading), so
    // they are checked in the loop and have no place in the cases.
    for (const auto& c : cases) {
        TGridTable* t = tables.ByName(c.name);
        // A fatal check, since each line after it reads through the pointer.
        ASSERT_NE(t, nullptr) << c.name;
        EXPECT_EQ(t->Identifier(), c.id) << c.name;
        EXPECT_EQ(t->Caption, c.caption) << c.name;
        EXPECT_EQ(t->MinRows(), c.minRows) << c.name;
        // Two tables have a maximum of 0 beside a minimum of 1, so the number cannot be read as a
        // plain upper bound on the rows.
        EXPECT_EQ(t->MaxRows, c.maxRows) << c.name;
        EXPECT_EQ(t->HardwiredButton, c.hardwired) << c.name;
        EXPECT_EQ(t->TopLeft, c.topLeft) << c.name;
        EXPECT_EQ(t->RowGroup(), 1) << c.name;
        EXPECT_EQ(t->ColumnCount(), c.columns) << c.name;
        // Creating the tables gives them columns but no rows, even where the minimum is 1 or 2.
        // Code that needs rows has to set them afterwards.
        EXPECT_EQ(t->RowCount(), 0) << c.name;
        EXPECT_FALSE(t->IsLoading()) << c.name;
        // Looking a table up by identifier and by address must lead to the same index, which needs
        // the identifiers to differ from table to table.
        EXPECT_EQ(IndexOfIdentifier(c.id), IndexOfTable(t)) << c.name;
    }
}

// Column kind, caption lines, units code, default and visibility of a float column.
struct FloatExpectation {
    int col;
    // Caption lines are compared exactly, with their trailing blanks and empty lines: {"Max. Side
    // Friction", ""} is two lines and does not equal a single one.
    std::vector<std::string> captions;
    const char* units;
    long double def;
    bool visible;
};

void ExpectFloats(const TGridTable& t, const std::vector<FloatExpectation>& expected,
                  const char* name) {
    for (const auto& s : expected) {
        // The cast gives null when the column is of another kind, so this also checks that it is a
        // float column.
        auto* f = dynamic_cast<TFloatColumn*>(t.GetColumn(s.col));
        // A fatal check in a helper leaves only the helper: the remaining columns of this table
        // are skipped, but the calling test goes on with its next table.
        ASSERT_NE(f, nullptr) << name << " " << s.col;
        EXPECT_EQ(f->Captions, s.captions) << name << " " << s.col;
        EXPECT_EQ(f->UnitsCode, s.units) << name << " " << s.col;
        EXPECT_EQ(f->Default, s.def) << name << " " << s.col;
        EXPECT_EQ(f->Visible, s.visible) << name << " " << s.col;
        // No float column described in this file starts at a top depth or is kept per group, so
        // the two are fixed here and not part of the expectation.
        EXPECT_FALSE(f->TopDepth);
        EXPECT_FALSE(f->PerGroup);
    }
}

TEST(TableDefinitions, SoilLayerColumns) {
    TMainWindowTables tables = CreateMainWindowTables();
    const TGridTable& d = *tables.D;
    auto* type = dynamic_cast<TEnumColumn*>(d.GetColumn(0));
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->Captions, (std::vector<std::string>{"Soil Type"}));
    // The order matters as much as the words, since the templates of the data column below stand
    // in the same order: sand, clay, silt.
    EXPECT_EQ(type->Choices(), (std::vector<std::string>{"sand", "clay", "silt"}));
    auto* data = dynamic_cast<TTableColumn*>(d.GetColumn(2));
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->Captions, (std::vector<std::string>{"Layer Data"}));
    ASSERT_EQ(data->Templates.Count(), 3);
    // Addresses are compared, so the templates must be the tables of this same set and not copies
    // of them.
    EXPECT_EQ(data->Templates.Tables(0), tables.tblDataSand.get());
    EXPECT_EQ(data->Templates.Tables(1), tables.tblDataClay.get());
    EXPECT_EQ(data->Templates.Tables(2), tables.tblDataSilt.get());
    // Columns 0 and 2 are missing from the list because they are the type and the layer data,
    // checked above; together they make the seven columns of the table.
    ExpectFloats(d,
                 {{1, {"Depth at Bottom ", "of each Layer"}, "L2", 0, true},
                  {3, {"Max. Side Friction", ""}, "F/L2^2", 0, true},
                  {4, {"Max. End Bearing", ""}, "F/L2^2", 0, true},
                  {5, {"Reduction/Resistance ", "Factors on Side Friction"}, "", 1, true},
                  {6, {"Reduction/Resistance ", "Factors on End Bearing"}, "", 1, true}},
                 "D");
}

TEST(TableDefinitions, LayerPropertyColumns) {
    TMainWindowTables tables = CreateMainWindowTables();
    // Clay is the one layer table here whose eight columns are all float; sand and silt have an
    // integer column at index 2, checked separately at the end.
    ExpectFloats(*tables.tblDataClay,
                 {{0, {"Effective Unit ", "Weight,"}, "F/L2^3", 0, true},
                  {1, {"Undrained Shear", "Strength,"}, "F/L2^2", 0, true},
                  {2, {"Remolded Shear ", "Strength,"}, "F/L2^2", 0, true},
                  {3, {"Plastic Index (PI)", "(optional), %"}, "", 0, true},
                  {4, {"Yield Stress Ratio", "YSR (optional), "}, "", 0, true},
                  {5, {"Qc from CPT", "(optional],"}, "F/L2^2", 0, true},
                  {6, {"Unit Skin Friction", "(user specified),"}, "F/L2^2", 0, true},
                  {7, {"Unit End Bearing", "(user specified),"}, "F/L2^2", 0, true}},
                 "clay");
    // Column 5, the cone value, is the only one expected to be hidden. Hidden columns still belong
    // to the stream and keep their index, so the columns after it do not move up.
    ExpectFloats(*tables.tblDataSand,
                 {{0, {"Effective Unit ", "Weight,"}, "F/L2^3", 0, true},
                  {1, {"Friction ", "Angle (Deg.)"}, "", 0, true},
                  {3, {"Ko  "}, "", 0, true},
                  {4, {"Bearing Capacity ", "Factor, Nq (API)"}, "", 0, true},
                  {5, {"Qc from CPT", "(optional), "}, "F/L2^2", 0, false},
                  {6, {"Unit Skin Friction", "(user specified), "}, "F/L2^2", 0, true},
                  {7, {"Unit End Baering", "(user Specified),"}, "F/L2^2", 0, true}},
                 "sand");
    // The indexes agree with sand except in meaning at 4, which is a strength with units here and
    // a plain factor there, and at 5. Code that changes a layer's type therefore cannot copy
    // column by column.
    ExpectFloats(*tables.tblDataSilt,
                 {{0, {"Effective Unit ", "Weight,"}, "F/L2^3", 0, true},
                  {1, {"Friction ", "Angle (Deg.)"}, "", 0, true},
                  {3, {"Ko  "}, "", 0, true},
                  {4, {"Undrained Shear", "Strength,"}, "F/L2^2", 0, true},
                  {5, {"Dummy"}, "", 0, true},
                  {6, {"Unit Skin Friction", "(user specified),"}, "F/L2^2", 0, true},
                  {7, {"Unit End Bearing", "(user specified),", ""}, "F/L2^2", 0, true}},
                 "silt");
    // Sand and silt share the same blow-count column, so one loop checks both: whole numbers from
    // 0 to 100, with 0 as the default.
    for (TGridTable* t : {tables.tblDataSand.get(), tables.tblDataSilt.get()}) {
        auto* blows = dynamic_cast<TIntColumn*>(t->GetColumn(2));
        ASSERT_NE(blows, nullptr);
        EXPECT_EQ(blows->Captions, (std::vector<std::string>{"Blow Counts ", "(optional)"}));
        EXPECT_EQ(blows->Default, 0);
        EXPECT_EQ(blows->Min, 0);
        EXPECT_EQ(blows->Max, 100);
    }
}

TEST(TableDefinitions, OtherTables) {
    TMainWindowTables tables = CreateMainWindowTables();
    ExpectFloats(*tables.TblTZDepth, {{0, {"Depth below the ground", "surface"}, "L2", 0, true}},
                 "tz");
    // The units codes are compared as text, and "L2" for the distance and "L^2" for the area are
    // two different codes.
    ExpectFloats(*tables.Sectionaldata,
                 {{0, {"Distance from ", "pile head,"}, "L2", 0, true},
                  {1, {"Cross section area,"}, "L^2", 0, true}},
                 "section");
    // Only column 1 is a float column; the layer number at 0 is an integer column and is checked
    // next.
    ExpectFloats(*tables.SoilProfile, {{1, {"Depth"}, "", 0, true}}, "profile");
    auto* layer = dynamic_cast<TIntColumn*>(tables.SoilProfile->GetColumn(0));
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->Captions, (std::vector<std::string>{"Layer Number"}));
    // The limits are the ends of the 32-bit range, so the layer number is in effect unlimited,
    // unlike the blow counts with their 0 to 100.
    EXPECT_EQ(layer->Min, INT32_MIN);
    EXPECT_EQ(layer->Max, INT32_MAX);
    // Eight columns in the same order as the clay layer table, but with empty units codes
    // throughout, so the two tables cannot stand in for each other.
    ExpectFloats(*tables.tblClay2,
                 {{0, {"Effective Unit Weight"}, "", 0, true},
                  {1, {"Cohesive strength"}, "", 0, true},
                  {2, {"Remold strength"}, "", 0, true},
                  {3, {"PI"}, "", 0, true},
                  {4, {"YSR"}, "", 0, true},
                  {5, {"Qc"}, "", 0, true},
                  {6, {"Unit Side Friction", "(user specified)"}, "", 0, true},
                  {7, {"Unit End Bearing", "(user specified)"}, "", 0, true}},
                 "clay2");
}

}  // namespace
