// Project file layouts: exact bytes of new and full projects, reading both layouts, tolerances and
// round trips.
#include "test_app_support.h"

namespace {

using namespace apptest;

// Saves the project under a name in the directory and returns the file's bytes.
std::string SaveAs(TProgramData& p, const ScratchDir& dir, const std::string& name) {
    // The project keeps this path after the call, so a test can reopen p.FileName. The save also
    // writes the side file next to it, under the same base name with the extension .cpt.
    p.FileName = (dir / name).string();
    p.SaveToFile();
    return ReadBytes(dir / name);
}

// Google Test builds a new fixture for each test, so tables and directory are not shared between
// tests. Within one test, however, the projects share the one Tables object: constructing a
// TProgramData resets it and a successful CreateFromFile refills it, so table checks see the
// project made last.
class ProjectFile : public ::testing::Test {
protected:
    TProjectTables Tables;
    ScratchDir Dir;
};

// The comparison is byte for byte, so number formatting, trailing blanks and line ends count as
// much as the values. A new project has no CPT rows, yet its side file is still written, with unit
// system 1 and row count 0.
TEST_F(ProjectFile, NewEnglishProjectBytes) {
    TProgramData p(Tables);
    EXPECT_EQ(SaveAs(p, Dir, "new.tv6d"), ReadBytes(DataPath("new_english.tv6d")));
    EXPECT_EQ(ReadBytes(Dir / "new.cpt"), " 1 0\r\n");
}

// The unit system has to reach both files: the side file's header starts with 2 here, against 1
// for the English project.
TEST_F(ProjectFile, NewSIProjectBytes) {
    TProgramData p(Tables);
    p.SetUnits(2);
    EXPECT_EQ(SaveAs(p, Dir, "new.tv6d"), ReadBytes(DataPath("new_si.tv6d")));
    EXPECT_EQ(ReadBytes(Dir / "new.cpt"), " 2 0\r\n");
}

// The side file's path is derived from the project's, full.tv6d giving full.cpt, and the save
// stores it in CPTFileName. CPTCount follows the two rows handed to SetCPTRows.
TEST_F(ProjectFile, FullProjectBytesAndSideFile) {
    TProgramData p(Tables);
    FillFullProject(p);
    p.SetCPTRows({{1.5, 12.3}, {3, 40}});
    EXPECT_EQ(SaveAs(p, Dir, "full.tv6d"), ReadBytes(DataPath("full_project.tv6d")));
    EXPECT_EQ(ReadBytes(Dir / "full.cpt"), ReadBytes(DataPath("full_project.cpt")));
    EXPECT_EQ(p.CPTFileName, (Dir / "full.cpt").string());
    EXPECT_EQ(p.CPTCount, 2);
}

// The last argument of CreateFromFile picks the layout: true reads the current one, false the
// older one. Many values in the sample differ from a new project's, such as pile type 6 instead of
// 1 and method 5 instead of 4, so a value that was skipped and kept its default shows up.
TEST_F(ProjectFile, ReadsEveryValueOfTheCurrentLayout) {
    auto p = TProgramData::CreateFromFile(Tables, DataPath("full_project.tv6d"), true);
    EXPECT_EQ(p->Title, "Full project - every line");
    EXPECT_EQ(p->Designer, "A. Designer");
    EXPECT_EQ(p->JobNumber, "Job 7");
    EXPECT_EQ(p->Units, 1);
    EXPECT_EQ(p->PrintIncrement, 2);
    EXPECT_TRUE(p->ClosedEnd);
    EXPECT_FALSE(p->Circular);
    EXPECT_DOUBLE_EQ(p->Perimeter, 56.5);
    EXPECT_DOUBLE_EQ(p->TipArea, 15.5);
    EXPECT_DOUBLE_EQ(p->OuterDiameter, 14);
    EXPECT_DOUBLE_EQ(p->Modulus, 29000000);
    EXPECT_DOUBLE_EQ(p->PileLength, 60);
    EXPECT_DOUBLE_EQ(p->StickupLength, 5);
    EXPECT_DOUBLE_EQ(p->EnhancedEndLength, 2.5);
    EXPECT_DOUBLE_EQ(p->EnhancedEndID, 12.25);
    EXPECT_DOUBLE_EQ(p->ZeroFrictionLength, 3);
    EXPECT_DOUBLE_EQ(p->Increment, 0.5);
    EXPECT_EQ(p->PileType, 6);
    EXPECT_DOUBLE_EQ(p->TaperAngle, 0.75);
    EXPECT_EQ(p->LoadTransferMethod, 5);
    EXPECT_EQ(p->ReducedResistance, 1);
    // Slot 0 has no place in the file: the flag line holds nine values, for slots 1 to 9.
    EXPECT_EQ(p->MethodFlags, (std::array<int32_t, 10>{0, 1, 1, 0, 1, 1, 0, 0, 1, 0}));
    EXPECT_DOUBLE_EQ(p->DeepestSoilDepth, 100);
    EXPECT_DOUBLE_EQ(p->ConstantArea, 12.125);
    EXPECT_EQ(p->PrintTZCurves, 1);
    EXPECT_EQ(p->LoadingType, 1);
    EXPECT_DOUBLE_EQ(p->TensionFactor, 0.7);
    EXPECT_EQ(p->ClayCondition, 1);
    EXPECT_EQ(p->PlugCondition, 2);
    EXPECT_EQ(p->AreaMode, 2);
    EXPECT_EQ(p->CriticalDepthOption, 2);
    EXPECT_DOUBLE_EQ(p->UserCriticalDepth, 33.3);
    EXPECT_EQ(p->FileName, DataPath("full_project.tv6d"));

    TGridTable& d = Tables.D();
    ASSERT_EQ(d.RowCount(), 3);
    EXPECT_EQ(d.GetInteger(SoilColumn::Type, 1), SoilClay);
    EXPECT_DOUBLE_EQ(d.GetColumn(SoilColumn::Bottom)->GetFloat(1), 45.5);
    EXPECT_DOUBLE_EQ(d.GetColumn(SoilColumn::SideFactor)->GetFloat(0), 0.9);
    TGridTable* sand = Tables.LayerTable(0);
    EXPECT_EQ(sand->Number(), 1);
    EXPECT_EQ(sand->GetInteger(SandColumn::BlowCount, 1), 18);
    EXPECT_DOUBLE_EQ(sand->GetColumn(SandColumn::Ko)->GetFloat(0), 0.8);
    TGridTable* clay = Tables.LayerTable(1);
    EXPECT_EQ(clay->Number(), 2);
    EXPECT_DOUBLE_EQ(clay->GetColumn(ClayColumn::PI)->GetFloat(0), 40);
    EXPECT_DOUBLE_EQ(clay->GetColumn(ClayColumn::YSR)->GetFloat(1), 1.2);
    TGridTable* silt = Tables.LayerTable(2);
    EXPECT_EQ(silt->Number(), 3);
    EXPECT_DOUBLE_EQ(silt->GetColumn(SiltColumn::Undrained)->GetFloat(1), 700);
    EXPECT_EQ(silt->GetInteger(SiltColumn::BlowCount, 0), 9);
    EXPECT_DOUBLE_EQ(silt->GetColumn(SiltColumn::UserEnd)->GetFloat(1), 21000);
    EXPECT_EQ(Tables.TblTZDepth().RowCount(), 2);
    EXPECT_EQ(Tables.Sectionaldata().RowCount(), 3);
    EXPECT_DOUBLE_EQ(Tables.Sectionaldata().GetColumn(1)->GetFloat(1), 20.25);
    // The side file beside it came back too.
    ASSERT_EQ(p->CPTRows.size(), 2u);
    EXPECT_EQ(p->CPTCount, 2);
    EXPECT_DOUBLE_EQ(p->CPTRows[1].Qc, 40);
    // Filling the tables from a file must not look like an edit, so the open has to end with the
    // modified mark cleared.
    EXPECT_FALSE(Tables.IsModified());
}

TEST_F(ProjectFile, RoundTripsGiveTheSameBytes) {
    // Each sample is saved again into the scratch directory, not over itself. Equal bytes show
    // that reading keeps what the layout holds and that writing adds nothing to it.
    for (const char* name : {"new_english.tv6d", "new_si.tv6d", "full_project.tv6d"}) {
        auto p = TProgramData::CreateFromFile(Tables, DataPath(name), true);
        EXPECT_EQ(SaveAs(*p, Dir, name), ReadBytes(DataPath(name))) << name;
    }
}

// Every pile type with every area mode, section shape and end: written where
// the layout puts them and read back the same.
TEST_F(ProjectFile, EveryPileTypeAndAreaMode) {
    // Seven pile types by three area modes give 21 projects. Type 3 alone is closed-ended and type
    // 6 alone is non-circular, so both flags take both values in the loop.
    for (int type = 1; type <= 7; ++type)
        for (int mode = 0; mode <= 2; ++mode) {
            SCOPED_TRACE("pile type " + std::to_string(type) + ", area mode " +
                         std::to_string(mode));
            TProgramData p(Tables);
            FillFullProject(p);
            p.PileType = type;
            p.AreaMode = mode;
            p.Circular = type != 6;  // an H-pile is non-circular
            p.ClosedEnd = type == 3;
            const std::string text = SaveAs(p, Dir, "p.tv6d");
            const auto lines = Lines(text);
            EXPECT_EQ(lines[3], std::string("1 2 6 ") + (type == 3 ? "1" : "0") + " ");
            // A circular section writes its perimeter and tip area as 0, although the full project
            // has 56.5 and 15.5 for them. Only pile type 6 keeps the two numbers here.
            EXPECT_EQ(lines[4],
                      p.Circular ? "0 0 14 0 29000000 60 5" : "56.5 15.5 14 0 29000000 60 5");
            EXPECT_EQ(lines[6], "3 0.5 " + std::to_string(type) + " 0.75 5 1 1");
            EXPECT_EQ(lines[27], "3 " + std::to_string(mode));

            auto back = TProgramData::CreateFromFile(Tables, p.FileName, true);
            EXPECT_EQ(back->PileType, type);
            EXPECT_EQ(back->AreaMode, mode);
            EXPECT_EQ(back->Circular, p.Circular);
            EXPECT_EQ(back->ClosedEnd, type == 3);
            // The text was taken before the reopen, because opening refills the shared tables.
            // Saving what was read and comparing all of it also catches wrong values that have no
            // check of their own above.
            EXPECT_EQ(SaveAs(*back, Dir, "p2.tv6d"), text);
        }
}

// A save changes the project object as well as writing it. A print increment or an increment of 0
// becomes 1, and a circular section loses its tip area, so the values in memory agree with those
// in the file.
TEST_F(ProjectFile, WritingNormalisesTheProjectInMemory) {
    TProgramData p(Tables);
    p.PrintIncrement = 0;
    p.Increment = 0;
    p.TipArea = 12;  // entered while the section was non-circular
    p.Circular = true;
    p.Perimeter = 40;
    const auto lines = Lines(SaveAs(p, Dir, "p.tv6d"));
    // The third value is 2 because the single layer of a new project has a top and a bottom point.
    EXPECT_EQ(lines[3], "1 1 2 0 ");
    EXPECT_EQ(lines[4], "0 0 0 0 0 0 0");
    EXPECT_EQ(lines[6], "0 1 1 0 4 1 0");
    EXPECT_EQ(p.PrintIncrement, 1);
    EXPECT_EQ(p.Increment, 1.0L);
    EXPECT_EQ(p.TipArea, 0);
}

TEST_F(ProjectFile, FirstLayerStartsAtZeroWhateverItsBottom) {
    // A negative, a zero and a positive bottom are tried. The first six characters hold the top
    // point's depth, 0.0, and the soil type, 1 for sand.
    for (long double bottom : {-5.0L, 0.0L, 12.5L}) {
        TProgramData p(Tables);
        SetLayer(Tables, 0, SoilSand, bottom);
        const auto lines = Lines(SaveAs(p, Dir, "p.tv6d"));
        EXPECT_EQ(lines[9].substr(0, 6), "0.0 1 ") << static_cast<double>(bottom);
    }
}

// The user's unit values stay when the load transfer is user-specified or
// the user-specified capacity method is on, and become 0 otherwise - in
// sand, clay and silt alike.
TEST_F(ProjectFile, UserValuesFollowOneRule) {
    // The values are kept when the method is 5 or flag 5 is on. Method 4 with flag 1 therefore
    // keeps them, while methods 4 and 1 with flag 0 clear them.
    const struct {
        int method;
        int flag5;
        bool kept;
    } cases[] = {{5, 0, true}, {4, 1, true}, {5, 1, true}, {4, 0, false}, {1, 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE("method " + std::to_string(c.method) + ", flag " + std::to_string(c.flag5));
        TProgramData p(Tables);
        FillFullProject(p);
        p.LoadTransferMethod = c.method;
        p.MethodFlags[5] = c.flag5;
        const auto lines = Lines(SaveAs(p, Dir, "p.tv6d"));
        // Line B of the top point of sand, clay and silt.
        EXPECT_EQ(lines[10], c.kept ? "2000 200000 0.0 12 0.0 0.0 15000 150 40000 0.9 0.8 "
                                    : "2000 200000 0.0 12 0.0 0.0 15000 0 0 0.9 0.8 ");
        EXPECT_EQ(lines[14], c.kept ? "0 0 750 320 1.4 40 9000 300 9000 1 1 "
                                    : "0 0 750 320 1.4 40 9000 0 0 1 1 ");
        EXPECT_EQ(lines[18], c.kept ? "1500 90000 600 9 0.0 0.0 0.0 120 20000 1 0.95 "
                                    : "1500 90000 600 9 0.0 0.0 0.0 0.0 0.0 1 0.95 ");
        for (int layer = 0; layer < 3; ++layer) {
            // The save clears the values in the tables themselves, not just in the text. The sand
            // column index is used for all three soils, so this check relies on UserSide having
            // the same position in the clay and silt tables.
            const TGridTable* props = Tables.LayerTable(layer);
            const long double side = props->GetColumn(SandColumn::UserSide)->GetFloat(1);
            EXPECT_EQ(side != 0, c.kept) << "layer " << layer;
        }
        // Opening the file refills Tables, so the checks below see what was read back and not what
        // the save left in memory.
        auto back = TProgramData::CreateFromFile(Tables, p.FileName, true);
        EXPECT_EQ(Tables.LayerTable(2)->GetColumn(SiltColumn::UserSide)->GetFloat(0),
                  c.kept ? 120 : 0);
        EXPECT_EQ(Tables.LayerTable(2)->GetColumn(SiltColumn::UserEnd)->GetFloat(1),
                  c.kept ? 21000 : 0);
    }
}

TEST_F(ProjectFile, OlderLayoutReadingRules) {
    // The older layout has no flag line, so the flags are made up on reading: slots 1 to 9 are on
    // here, slot 5 because the load transfer method is 5. A new project differs, having slot 4
    // alone switched on.
    auto p = TProgramData::CreateFromFile(Tables, DataPath("older_layout.tvd"), false);
    EXPECT_DOUBLE_EQ(p->PileLength, 80);
    EXPECT_EQ(p->StickupLength, 0);  // no stick-up length in line 5
    EXPECT_EQ(p->ReducedResistance, 0);
    EXPECT_EQ(p->LoadTransferMethod, 5);
    EXPECT_EQ(p->MethodFlags, (std::array<int32_t, 10>{0, 1, 1, 1, 1, 1, 1, 1, 1, 1}));
    EXPECT_TRUE(p->ClosedEnd);
    // Nine-value sand lines: the reduction factors keep their default.
    EXPECT_EQ(Tables.D().GetColumn(SoilColumn::SideFactor)->GetFloat(0), 1.0L);
    EXPECT_EQ(Tables.D().GetColumn(SoilColumn::EndFactor)->GetFloat(0), 1.0L);
    EXPECT_DOUBLE_EQ(Tables.LayerTable(0)->GetColumn(SandColumn::UserEnd)->GetFloat(1), 60000);
    // Silt lines are whole in both layouts.
    EXPECT_DOUBLE_EQ(Tables.D().GetColumn(SoilColumn::SideFactor)->GetFloat(1), 0.9);
    EXPECT_DOUBLE_EQ(Tables.D().GetColumn(SoilColumn::EndFactor)->GetFloat(1), 0.95);
    // Line 14 holds the row count only: three rows give the table mode.
    EXPECT_EQ(p->AreaMode, 2);
    EXPECT_EQ(Tables.Sectionaldata().RowCount(), 3);
    EXPECT_EQ(p->CriticalDepthOption, 0);
    EXPECT_EQ(p->UserCriticalDepth, 0);
    // Saved again, always in the current layout.
    EXPECT_EQ(SaveAs(*p, Dir, "older.tv6d"), ReadBytes(DataPath("older_layout_saved.tv6d")));
}

// The full project in the older layout - sand and clay B lines of nine
// values, silt lines of eleven - reads into the same tables; saved again it
// differs from the current file only where the older layout has no value.
TEST_F(ProjectFile, OlderLayoutOfEverySoilType) {
    const auto current = Lines(ReadBytes(DataPath("full_project.tv6d")));
    // The older file is made by editing the current one. The edits use the current layout's
    // indices, so they have to come before any line is removed.
    auto older = current;
    older[4] = "56.5 15.5 14 0 29000000 60";
    older[6] = "3 0.5 6 0.75 5 1";
    older[10] = "2000 200000 0.0 12 0.0 0.0 15000 150 40000 ";
    older[12] = "2000 200000 0.0 18 0.0 0.0 25000 250 60000 ";
    older[14] = "0 0 750 320 1.4 40 9000 300 9000 ";
    older[16] = "0 0 1250 410 1.2 35 11000 400 12000 ";
    older[27] = "3";
    // The later line goes first: removing index 7, the flag line, would move the critical depth
    // line from 31 to 30.
    older.erase(older.begin() + 31);
    older.erase(older.begin() + 7);
    WriteBytes(Dir / "full.tvd", JoinLines(older));

    auto p = TProgramData::CreateFromFile(Tables, (Dir / "full.tvd").string(), false);
    EXPECT_EQ(Tables.D().RowCount(), 3);
    EXPECT_EQ(Tables.D().GetInteger(SoilColumn::Type, 2), SoilSilt);
    EXPECT_DOUBLE_EQ(Tables.LayerTable(1)->GetColumn(ClayColumn::UserEnd)->GetFloat(1), 12000);
    EXPECT_DOUBLE_EQ(Tables.LayerTable(2)->GetColumn(SiltColumn::UserEnd)->GetFloat(1), 21000);
    EXPECT_EQ(Tables.TblTZDepth().RowCount(), 2);

    auto expected = current;
    expected[4] = "56.5 15.5 14 0 29000000 60 0";
    expected[6] = "3 0.5 6 0.75 5 1 0";
    expected[7] = "1 1 1 1 1 1 1 1 1 ";
    expected[10] = "2000 200000 0.0 12 0.0 0.0 15000 150 40000 1 1 ";
    expected[12] = "2000 200000 0.0 18 0.0 0.0 25000 250 60000 1 1 ";
    expected[31] = "0 0";
    EXPECT_EQ(Lines(SaveAs(*p, Dir, "full.tv6d")), expected);
}

TEST_F(ProjectFile, OlderLayoutFlagsAndDerivedAreaMode) {
    const auto base = Lines(ReadBytes(DataPath("older_layout.tvd")));
    // The area mode is worked out in order: 2 if a cross-section row holds a non-zero depth or
    // area, else 1 if the constant area is non-zero, else 0. Rows 0 0 and 30 0 give 2; two rows of
    // zeros give 1 with a constant area of 50. After a count of 1 or 0 no rows follow, and the
    // table still gets its minimum of two.
    const struct {
        const char* line7;
        const char* line9;
        std::vector<std::string> section;
        int flag5;
        int mode;
        int rows;
    } cases[] = {
        {"0 1 1 0 4 1", "100 50", {"3", "0 10", "40 12", "80 14"}, 0, 2, 3},
        {"0 1 1 0 4 1", "100 50", {"1"}, 0, 1, 2},
        {"0 1 1 0 5 1", "100 0", {"0"}, 1, 0, 2},
        // The older layout always holds two rows or more: a table of zeros is
        // no table, the constant area (or none) gives the mode.
        {"0 1 1 0 4 1", "100 50", {"2", "0 0", "0 0"}, 0, 1, 2},
        {"0 1 1 0 4 1", "100 0", {"3", "0 0", "0 0", "0 0"}, 0, 0, 3},
        {"0 1 1 0 4 1", "100 50", {"2", "0 0", "30 0"}, 0, 2, 2},
        {"0 1 1 0 4 1", "100 0", {"2", "0 0", "0 12"}, 0, 2, 2},
    };
    for (const auto& c : cases) {
        auto lines = base;
        lines[6] = c.line7;
        // The member line9 is named after the current layout. Without the flag line the same
        // values stand one line earlier in the older file, at index 7.
        lines[7] = c.line9;
        // The first 19 lines stay as they are, so the case's own row count and rows end the file.
        lines.resize(19);
        lines.insert(lines.end(), c.section.begin(), c.section.end());
        WriteBytes(Dir / "case.tvd", JoinLines(lines));
        auto p = TProgramData::CreateFromFile(Tables, (Dir / "case.tvd").string(), false);
        EXPECT_EQ(p->MethodFlags[5], c.flag5) << c.line7;
        // These slots are on whatever the case; slot 5 alone depends on the load transfer method,
        // being on for 5 and off for 4.
        for (int m : {1, 2, 3, 4, 6, 7, 8, 9}) EXPECT_EQ(p->MethodFlags[m], 1);
        EXPECT_EQ(p->AreaMode, c.mode) << c.section[0];
        EXPECT_EQ(Tables.Sectionaldata().RowCount(), c.rows);  // at least its minimum
    }
}

// Line 4 without the closed-end flag is an open-ended pile; line 14 with the
// row count alone takes the derived area mode - in the current layout too.
TEST_F(ProjectFile, ShortLinesFourAndFourteen) {
    auto lines = Lines(ReadBytes(DataPath("full_project.tv6d")));
    // The replacements below go by index, so a sample whose lines had moved must stop the test
    // here.
    ASSERT_EQ(lines[3], "1 2 6 1 ");
    ASSERT_EQ(lines[27], "3 2");
    lines[3] = "1 2 6";
    lines[27] = "3";
    WriteBytes(Dir / "short.tv6d", JoinLines(lines));
    auto p = TProgramData::CreateFromFile(Tables, (Dir / "short.tv6d").string(), true);
    EXPECT_FALSE(p->ClosedEnd);
    EXPECT_DOUBLE_EQ(p->Perimeter, 56.5);
    EXPECT_EQ(p->AreaMode, 2);
    EXPECT_EQ(Tables.Sectionaldata().RowCount(), 3);
    EXPECT_DOUBLE_EQ(p->UserCriticalDepth, 33.3);

    // A single row (not written) with a constant area, then neither.
    for (const auto& [line9, mode] : {std::pair<std::string, int>{"100 12.125", 1}, {"100 0", 0}}) {
        auto one = Lines(ReadBytes(DataPath("full_project.tv6d")));
        one[8] = line9;
        one[27] = "1";
        // With a count of 1 the reader expects no rows, so the three at 28 to 30 go and the
        // critical depth line follows the count directly.
        one.erase(one.begin() + 28, one.begin() + 31);
        WriteBytes(Dir / "one.tv6d", JoinLines(one));
        auto q = TProgramData::CreateFromFile(Tables, (Dir / "one.tv6d").string(), true);
        EXPECT_EQ(q->AreaMode, mode) << line9;
        EXPECT_EQ(Tables.Sectionaldata().RowCount(), 2);
    }
}

TEST_F(ProjectFile, SIFileIsTakenWithoutConversion) {
    TProgramData p(Tables);
    // The unit system is set before the values, so 610, 30.5 and 48 are entered as SI numbers. A
    // conversion while opening would change them.
    p.SetUnits(2);
    p.OuterDiameter = 610;
    SetLayer(Tables, 0, SoilClay, 30.5);
    Tables.LayerTable(0)->GetColumn(ClayColumn::Undrained)->SetFloat(0, 48);
    SaveAs(p, Dir, "si.tv6d");

    auto back = TProgramData::CreateFromFile(Tables, p.FileName, true);
    EXPECT_EQ(back->Units, 2);
    for (TGridTable* t : Tables.All()) EXPECT_EQ(t->Units(), 2) << t->Caption;
    EXPECT_EQ(Tables.LayerTable(0)->Units(), 2);
    EXPECT_DOUBLE_EQ(back->OuterDiameter, 610);
    EXPECT_DOUBLE_EQ(Tables.D().GetColumn(SoilColumn::Bottom)->GetFloat(0), 30.5);
    EXPECT_DOUBLE_EQ(Tables.LayerTable(0)->GetColumn(ClayColumn::Undrained)->GetFloat(0), 48);
}

TEST_F(ProjectFile, WrittenWithDotsWhateverTheProgramSeparator) {
    TProgramData p(Tables);
    FillFullProject(p);
    p.SetCPTRows({{1.5, 12.3}, {3, 40}});
    // The separator is program-wide state. It is read after the save, to show that saving leaves
    // the comma in force, and the dot is put back for the code that follows.
    SetDecimalSeparator(',');
    const std::string text = SaveAs(p, Dir, "comma.tv6d");
    const char after = DecimalSeparator();
    SetDecimalSeparator('.');
    EXPECT_EQ(after, ',');
    EXPECT_EQ(text, ReadBytes(DataPath("full_project.tv6d")));
    EXPECT_EQ(ReadBytes(Dir / "comma.cpt"), ReadBytes(DataPath("full_project.cpt")));
}

TEST_F(ProjectFile, TitleLineBreaksDoNotSplitTheFile) {
    TProgramData p(Tables);
    // The carriage return and the line feed each become one blank, hence the two blanks below.
    // Written as they are, they would push the units line from lines[3] to lines[4].
    p.Title = "two\r\nlines";
    const auto lines = Lines(SaveAs(p, Dir, "p.tv6d"));
    EXPECT_EQ(lines[0], "two  lines");
    EXPECT_EQ(lines[3], "1 1 2 0 ");
}

TEST_F(ProjectFile, NewProjectDefaults) {
    RecordingHost host;
    // The tables are enlarged and marked modified first, so that the reset can be seen.
    // Constructing a project calls the host's close once, takes the tables back to their minimum
    // rows and clears the mark.
    Tables.D().SetRowCount(5);
    Tables.SetModified(true);
    TProgramData p(Tables, &host);
    EXPECT_EQ(host.Closed, 1);
    EXPECT_EQ(p.FileName, "NewTARVO.tv6d");
    EXPECT_EQ(p.Title, "New Pile");
    EXPECT_EQ(p.Units, 1);
    EXPECT_EQ(p.LoadTransferMethod, 4);
    EXPECT_EQ(p.MethodFlags, (std::array<int32_t, 10>{0, 0, 0, 0, 1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(p.Increment, 1.0L);
    EXPECT_EQ(p.TensionFactor, 1.0L);
    EXPECT_TRUE(p.Circular);
    EXPECT_FALSE(p.ClosedEnd);
    EXPECT_EQ(p.CPTCount, 0);
    for (TGridTable* t : Tables.All()) EXPECT_EQ(t->RowCount(), t->MinRows()) << t->Caption;
    EXPECT_EQ(Tables.D().GetColumn(SoilColumn::SideFactor)->GetFloat(0), 1.0L);
    EXPECT_FALSE(Tables.IsModified());
}

}  // namespace
