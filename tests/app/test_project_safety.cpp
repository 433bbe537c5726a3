// Failed opens and saves keep what was there; CPT rows survive; counts the engine cannot hold are
// refused.
#include "test_app_support.h"

#include <map>

namespace {

using namespace apptest;

// The tests keep one project in memory and then try opens or saves that fail. Because the
// project's soil data lives in the shared Tables, an open that failed after touching them would
// show up in the project's next snapshot.
class ProjectSafety : public ::testing::Test {
protected:
    // The project's current state as the bytes it would save.
    std::string Snapshot(TProgramData& p) {
        // The name is put back, but the save has its other effects too: it clears the modified
        // mark, normalises values and points CPTFileName at snapshot.cpt. Joining both files makes
        // a changed CPT row visible as well.
        const std::string name = p.FileName;
        p.FileName = (Dir / "snapshot.tv6d").string();
        p.SaveToFile();
        p.FileName = name;
        return ReadBytes(Dir / "snapshot.tv6d") + ReadBytes(Dir / "snapshot.cpt");
    }

    TProjectTables Tables;
    ScratchDir Dir;
};

// Every cut of a full project file fails to open and leaves the project in
// memory - values, tables and units - as it was.
TEST_F(ProjectSafety, TruncatedFileLeavesTheCurrentProject) {
    RecordingHost host;
    // This project gets no host, so a close counted by the host could come only from the opens
    // below. SI units and a clay layer ending at 12.5 differ from the English sample, so a
    // half-applied open would change the snapshot.
    TProgramData current(Tables);
    current.SetUnits(2);
    current.Title = "kept";
    SetLayer(Tables, 0, SoilClay, 12.5);
    current.SetCPTRows({{1, 2}});
    const std::string before = Snapshot(current);

    const auto lines = Lines(ReadBytes(DataPath("full_project.tv6d")));
    // The cuts run from an empty file to one that lacks only its last line; the whole file is left
    // out because it opens.
    for (size_t keep = 0; keep < lines.size(); ++keep) {
        std::vector<std::string> cut(lines.begin(), lines.begin() + static_cast<long>(keep));
        WriteBytes(Dir / "cut.tv6d", JoinLines(cut));
        try {
            auto p = TProgramData::CreateFromFile(Tables, (Dir / "cut.tv6d").string(), true, &host);
            ADD_FAILURE() << "opened a file cut after " << keep << " lines";
        } catch (const EInOutError& e) {
            EXPECT_NE(e.Message().find("This file either invalid or incomplete."),
                      std::string::npos)
                << keep;
        }
    }
    // The host is told to close the old project only once an open succeeds, so the failed ones
    // must leave this count at 0.
    EXPECT_EQ(host.Closed, 0);
    EXPECT_EQ(Snapshot(current), before);
    for (TGridTable* t : Tables.All()) EXPECT_EQ(t->Units(), 2) << t->Caption;
}

TEST_F(ProjectSafety, EveryParseErrorIsAReadErrorWithItsPlace) {
    TProgramData current(Tables);
    current.Title = "kept";
    const std::string before = Snapshot(current);
    const auto lines = Lines(ReadBytes(DataPath("full_project.tv6d")));
    const struct {
        size_t line;
        const char* text;
        const char* message;
    } cases[] = {
        {4, "56.5 x 14 0 29000000 60 5",
         "Error on Line 5 Item 2\rA floating point number was expected but not found."},
        {6, "3 0.5 6.5 0.75 5 1 1",
         "Error on Line 7 Item 3\rAn integer was expected but not found."},
        {9, "0.0 4 0.8 110 30 20 ",
         "Error on Line 10 Item 2\rSoil type 4: 1 (sand), 2 (clay) or 3 (silt) expected."},
        {3, "1 2 -2 1 ", "Error on Line 4 Item 3\r-2 layer points: from 0 to 80 are allowed."},
        {3, "1 2 82 1 ", "Error on Line 4 Item 3\r82 layer points: from 0 to 80 are allowed."},
        {22, "101", "Error on Line 23 Item 1\r101 t-z print depths: from 0 to 100 are allowed."},
        {27, "101 2",
         "Error on Line 28 Item 1\r101 cross-section rows: from 0 to 100 are allowed."},
    };
    for (const auto& c : cases) {
        // Each case starts from an intact copy, so the file has exactly one wrong line and the
        // message can name only that.
        auto bad = lines;
        bad[c.line] = c.text;
        WriteBytes(Dir / "bad.tv6d", JoinLines(bad));
        try {
            TProgramData::CreateFromFile(Tables, (Dir / "bad.tv6d").string(), true);
            ADD_FAILURE() << "opened " << c.text;
        } catch (const EInOutError& e) {
            EXPECT_EQ(e.Message(), c.message);
        }
    }
    EXPECT_EQ(Snapshot(current), before);
}

TEST_F(ProjectSafety, MissingFileLeavesTheCurrentProject) {
    TProgramData current(Tables);
    // A full project is used so that the tables have contents to lose.
    FillFullProject(current);
    const std::string before = Snapshot(current);
    EXPECT_THROW(TProgramData::CreateFromFile(Tables, (Dir / "none.tv6d").string(), true),
                 EInOutError);
    EXPECT_EQ(Snapshot(current), before);
}

// A save that fails half-way (the project file is written, the side file
// cannot be) leaves both old files as they were and no temporary behind.
TEST_F(ProjectSafety, FailedSaveLeavesTheOldFiles) {
    TProgramData p(Tables);
    FillFullProject(p);
    p.SetCPTRows({{1.5, 12.3}});
    p.FileName = (Dir / "p.tv6d").string();
    p.SaveToFile();
    const std::string oldProject = ReadBytes(Dir / "p.tv6d");
    const std::string oldSide = ReadBytes(Dir / "p.cpt");

    p.Title = "changed";
    p.SetCPTRows({{2, 3}, {4, 5}});
    Tables.SetModified(true);
    // A save writes both files under names ending in .tmp before putting them in place. A
    // directory of that name blocks the second one after the first has been written, so the test
    // also shows that p.tv6d.tmp is cleaned up.
    fs::create_directory(Dir / "p.cpt.tmp");  // the side file cannot be written aside
    EXPECT_THROW(p.SaveToFile(), EInOutError);
    EXPECT_EQ(ReadBytes(Dir / "p.tv6d"), oldProject);
    EXPECT_EQ(ReadBytes(Dir / "p.cpt"), oldSide);
    EXPECT_FALSE(fs::exists(Dir / "p.tv6d.tmp"));
    // The earlier save cleared the mark and the test set it again; a failed save has to leave it
    // set, or the changes would pass for saved.
    EXPECT_TRUE(Tables.IsModified());

    // With the obstacle gone the same object saves without further preparation, so the failure has
    // left the new title and rows in memory.
    fs::remove(Dir / "p.cpt.tmp");
    p.SaveToFile();
    EXPECT_EQ(Lines(ReadBytes(Dir / "p.tv6d"))[0], "changed");
    EXPECT_EQ(ReadBytes(Dir / "p.cpt"), " 1 2\r\n  2.00E+00  3.00E+00\r\n  4.00E+00  5.00E+00\r\n");
    EXPECT_FALSE(Tables.IsModified());
}

TEST_F(ProjectSafety, SaveIntoMissingDirectoryFailsCleanly) {
    TProgramData p(Tables);
    // The save does not create missing directories: it fails, and the directory is still absent
    // afterwards.
    p.FileName = (Dir / "nowhere" / "p.tv6d").string();
    EXPECT_THROW(p.SaveToFile(), EInOutError);
    EXPECT_FALSE(fs::exists(Dir / "nowhere"));
}

TEST_F(ProjectSafety, CountsBeyondTheEnginesRoomAreRefused) {
    // Each case goes one past a limit: 100 t-z depths, 100 cross-section rows, 1000 CPT rows, 40
    // soil layers. The first also turns on PrintTZCurves, because the number of depths is limited
    // only when they are printed.
    const struct {
        const char* what;
        std::function<void(TProgramData&)> grow;
    } cases[] = {
        {"t-z depths",
         [this](TProgramData& p) {
             p.PrintTZCurves = 1;
             Tables.TblTZDepth().SetRowCount(101);
         }},
        {"cross-section rows", [this](TProgramData&) { Tables.Sectionaldata().SetRowCount(101); }},
        {"CPT rows", [](TProgramData& p) { p.SetCPTRows(std::vector<TCPTRow>(1001)); }},
        {"soil layers", [this](TProgramData&) { Tables.D().SetRowCount(41); }},
    };
    for (const auto& c : cases) {
        // Constructing the project resets the shared tables, so the growth of one case does not
        // carry over into the next. The save that follows puts down the old files that the refused
        // save must not touch.
        TProgramData p(Tables);
        p.FileName = (Dir / "p.tv6d").string();
        p.SaveToFile();
        const std::string old = ReadBytes(Dir / "p.tv6d") + ReadBytes(Dir / "p.cpt");
        c.grow(p);
        try {
            p.SaveToFile();
            ADD_FAILURE() << c.what << " saved";
        } catch (const ESaveRefused& e) {
            EXPECT_NE(e.Message().find("at most"), std::string::npos) << e.Message();
        }
        EXPECT_EQ(ReadBytes(Dir / "p.tv6d") + ReadBytes(Dir / "p.cpt"), old) << c.what;
    }
    // The limits themselves save, and so do unprinted t-z depths.
    TProgramData p(Tables);
    p.FileName = (Dir / "p.tv6d").string();
    Tables.Sectionaldata().SetRowCount(100);
    p.SetCPTRows(std::vector<TCPTRow>(1000));
    p.PrintTZCurves = 1;
    Tables.TblTZDepth().SetRowCount(100);
    EXPECT_NO_THROW(p.SaveToFile());
    // With printing off, 150 depths are no obstacle. The 40 layers make 80 points, the highest
    // count the reader accepts, so this file can be opened again below.
    p.PrintTZCurves = 0;
    Tables.TblTZDepth().SetRowCount(150);
    Tables.D().SetRowCount(40);
    EXPECT_NO_THROW(p.SaveToFile());
    // What was saved at the limits opens again.
    auto back = TProgramData::CreateFromFile(Tables, p.FileName, true);
    EXPECT_EQ(Tables.D().RowCount(), 40);
    EXPECT_EQ(Tables.Sectionaldata().RowCount(), 100);
    EXPECT_EQ(back->CPTCount, 1000);
}

// A place the new file cannot be renamed into, found only after the other
// file had been put in place, would leave one new file and one old one; a
// project named like its own side file would be overwritten by it. Either
// way both old files stay as they were and nothing is left behind.
TEST_F(ProjectSafety, NothingIsReplacedWhenEitherFileCannotBe) {
    // The first two cases meet a directory where a file should go and fail with EInOutError, whose
    // message names that place. The third is refused with ESaveRefused, because c.cpt would be
    // both the project and its side file.
    const struct {
        const char* what;
        std::string project;
        std::string side;
        std::string blocked;  // made a directory before the save; empty for none
        bool refused;
    } cases[] = {
        {"side file place is a directory", "a.tv6d", "a.cpt", "a.cpt", false},
        {"project place is a directory", "b.tv6d", "b.cpt", "b.tv6d", false},
        {"project named as its side file", "c.cpt", "c.cpt", "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::map<std::string, std::string> old;  // the files there before, by name
        // In the third case both names are the same and the map keeps one entry. A blocked name
        // gets no old file, since a directory takes its place.
        for (const std::string& name : {c.project, c.side})
            if (name != c.blocked) old[name] = "old " + name + "\r\n";
        for (const auto& [name, bytes] : old) WriteBytes(Dir / name, bytes);
        if (!c.blocked.empty()) fs::create_directory(Dir / c.blocked);

        TProgramData p(Tables);
        FillFullProject(p);
        p.FileName = (Dir / c.project).string();
        Tables.SetModified(true);
        try {
            p.SaveToFile();
            ADD_FAILURE() << "saved";
        } catch (const ESaveRefused& e) {
            EXPECT_TRUE(c.refused) << e.Message();
        } catch (const EInOutError& e) {
            EXPECT_FALSE(c.refused) << e.Message();
            EXPECT_NE(e.Message().find((Dir / c.blocked).string()), std::string::npos)
                << e.Message();
        }
        for (const auto& [name, bytes] : old) EXPECT_EQ(ReadBytes(Dir / name), bytes) << name;
        if (!c.blocked.empty()) {
            EXPECT_TRUE(fs::is_directory(Dir / c.blocked));
        }
        EXPECT_FALSE(fs::exists(Dir / (c.project + ".tmp")));
        EXPECT_FALSE(fs::exists(Dir / (c.side + ".tmp")));
        EXPECT_TRUE(Tables.IsModified());
    }
}

TEST_F(ProjectSafety, CPTRowsSurviveOpenAndSave) {
    TProgramData p(Tables);
    p.SetCPTRows({{1, 25}, {2.5, 130}, {4, 0.75}});
    p.FileName = (Dir / "p.tv6d").string();
    p.SaveToFile();
    const std::string side = ReadBytes(Dir / "p.cpt");
    // The header gives the unit system and the row count, then each row its depth and Qc with two
    // decimals and an exponent, so 130 becomes 1.30E+02. The values here have no more than three
    // significant digits and come back unchanged.
    EXPECT_EQ(side,
              " 1 3\r\n  1.00E+00  2.50E+01\r\n  2.50E+00  1.30E+02\r\n  4.00E+00  7.50E-01\r\n");

    auto back = TProgramData::CreateFromFile(Tables, p.FileName, true);
    ASSERT_EQ(back->CPTRows.size(), 3u);
    EXPECT_EQ(back->CPTCount, 3);
    EXPECT_DOUBLE_EQ(back->CPTRows[1].Depth, 2.5);
    EXPECT_DOUBLE_EQ(back->CPTRows[1].Qc, 130);
    // Opening stored the path in FileName, so this save goes over the same pair of files.
    back->SaveToFile();
    EXPECT_EQ(ReadBytes(Dir / "p.cpt"), side);
}

TEST_F(ProjectSafety, UnfitSideFileIsIgnoredWithAMessage) {
    TProgramData p(Tables);
    p.FileName = (Dir / "p.tv6d").string();
    p.SaveToFile();
    std::string thousandAndOne = " 1 1001\r\n";
    // The 1001 rows are all present and well formed, so the count, one above the limit of 1000, is
    // the only thing wrong.
    for (int i = 0; i < 1001; ++i) thousandAndOne += "  1.00E+00  1.00E+00\r\n";
    const struct {
        std::string side;
        const char* reason;
    } cases[] = {
        {" 3 1\r\n  1.00E+00  2.00E+00\r\n", "unit system 3"},
        {thousandAndOne, "1001 rows"},
        {" 1 2\r\n  1.00E+00  2.00E+00\r\n", "incomplete"},
        {" 1 1\r\n  1.00E+00  x\r\n", "floating point"},
    };
    // An unfit side file does not stop the project from opening. No rows are kept, not even the
    // good one that comes before the end in the incomplete case, and the host gets exactly one
    // message with the reason.
    for (const auto& c : cases) {
        WriteBytes(Dir / "p.cpt", c.side);
        RecordingHost host;
        auto back = TProgramData::CreateFromFile(Tables, p.FileName, true, &host);
        EXPECT_TRUE(back->CPTRows.empty()) << c.reason;
        EXPECT_EQ(back->CPTCount, 0);
        ASSERT_EQ(host.Messages.size(), 1u) << c.reason;
        EXPECT_NE(host.Messages[0].find(c.reason), std::string::npos) << host.Messages[0];
    }
    // No side file at all is no news.
    fs::remove(Dir / "p.cpt");
    // A new host starts with no messages, so a single one here would have to come from the missing
    // side file.
    RecordingHost host;
    auto back = TProgramData::CreateFromFile(Tables, p.FileName, true, &host);
    EXPECT_TRUE(host.Messages.empty());
    EXPECT_EQ(back->CPTCount, 0);
}

TEST_F(ProjectSafety, PathsBecomeAbsolute) {
    const fs::path old = fs::current_path();
    // The working directory belongs to the whole process, so it is put back at the end for the
    // tests that follow.
    fs::current_path(Dir.Path);
    {
        TProgramData p(Tables);
        p.FileName = "rel.tv6d";
        p.SaveToFile();
        EXPECT_EQ(p.FileName, (Dir / "rel.tv6d").string());
        EXPECT_EQ(p.CPTFileName, (Dir / "rel.cpt").string());
        // The leading ./ has to disappear as well: the stored name equals the plain absolute path.
        auto back = TProgramData::CreateFromFile(Tables, "./rel.tv6d", true);
        EXPECT_EQ(back->FileName, (Dir / "rel.tv6d").string());
    }
    fs::current_path(old);
}

TEST_F(ProjectSafety, OpenReplacesTablesAndMarksUnmodified) {
    TProgramData current(Tables);
    // Seven layers and nine depths are more than the file holds, so rows left over from the old
    // project would show. The successful open tells the host to close once and clears the modified
    // mark.
    Tables.D().SetRowCount(7);
    Tables.TblTZDepth().SetRowCount(9);
    Tables.SetModified(true);
    RecordingHost host;
    auto p = TProgramData::CreateFromFile(Tables, DataPath("new_english.tv6d"), true, &host);
    EXPECT_EQ(host.Closed, 1);
    EXPECT_EQ(Tables.D().RowCount(), 1);
    EXPECT_EQ(Tables.TblTZDepth().RowCount(), 1);  // no depths in the file: back to its minimum
    EXPECT_FALSE(Tables.IsModified());
}

}  // namespace
