// Saving keeps what surrounds the project file: symbolic links stay links and
// are written through, permissions stay as they were, and the project file and
// its CPT side file stay a consistent pair even when a save stops between them.
#include "test_app_support.h"

#include <sys/stat.h>

#include <cmath>

namespace {

using namespace apptest;

mode_t ModeOf(const fs::path& p) {
    struct stat st {};
    EXPECT_EQ(::stat(p.c_str(), &st), 0) << p;
    return st.st_mode & 07777;
}

class ProjectSaving : public ::testing::Test {
protected:
    TProjectTables Tables;
    ScratchDir Dir;
};

TEST_F(ProjectSaving, SymbolicLinksAreWrittenThroughAndStayLinks) {
    fs::create_directory(Dir / "store");
    TProgramData p(Tables);
    p.FileName = (Dir / "store" / "real.tv6d").string();
    p.SaveToFile();
    // The project and its side file are reached through relative links.
    fs::create_symlink("store/real.tv6d", Dir / "p.tv6d");
    fs::create_symlink("store/real.cpt", Dir / "p.cpt");

    p.FileName = (Dir / "p.tv6d").string();
    p.Title = "through the link";
    p.SetCPTRows({{1, 2}});
    p.SaveToFile();

    EXPECT_TRUE(fs::is_symlink(Dir / "p.tv6d"));
    EXPECT_TRUE(fs::is_symlink(Dir / "p.cpt"));
    EXPECT_EQ(fs::read_symlink(Dir / "p.tv6d"), "store/real.tv6d");
    EXPECT_EQ(Lines(ReadBytes(Dir / "store" / "real.tv6d"))[0], "through the link");
    EXPECT_EQ(ReadBytes(Dir / "store" / "real.cpt"), " 1 1\r\n  1.00E+00  2.00E+00\r\n");
    EXPECT_FALSE(fs::exists(Dir / "store" / "real.tv6d.tmp"));
    EXPECT_FALSE(fs::exists(Dir / "p.tv6d.tmp"));
}

TEST_F(ProjectSaving, PermissionsOfBothFilesAreKept) {
    for (const mode_t mode : {0600, 0640, 0664}) {
        TProgramData p(Tables);
        p.FileName = (Dir / "p.tv6d").string();
        p.SaveToFile();
        ASSERT_EQ(::chmod((Dir / "p.tv6d").c_str(), mode), 0);
        ASSERT_EQ(::chmod((Dir / "p.cpt").c_str(), mode), 0);
        p.Title = "again";
        p.SaveToFile();
        EXPECT_EQ(ModeOf(Dir / "p.tv6d"), mode);
        EXPECT_EQ(ModeOf(Dir / "p.cpt"), mode);
        EXPECT_EQ(Lines(ReadBytes(Dir / "p.tv6d"))[0], "again");
    }
}

// Records which files are put in place and fails the second replacement, as
// a save stopped between its two files would.
std::vector<std::string> Replaced;
void FailSecondReplacement(const std::string& from, const std::string& to, std::error_code& ec) {
    Replaced.push_back(fs::path(to).filename().string());
    if (Replaced.size() == 2) {
        ec = std::make_error_code(std::errc::io_error);
        return;
    }
    fs::rename(from, to, ec);
}

// The side file goes in place first: a save that stops after it leaves the
// old project beside the new side file, whose rows are taken in the
// project's unit system when it is opened again.
TEST_F(ProjectSaving, SideFileFirstAndReadAcrossUnitSystems) {
    TProgramData p(Tables);
    p.FileName = (Dir / "p.tv6d").string();
    p.SetCPTRows({{10, 20}, {30, 50}});  // ft, kips/ft²
    p.SaveToFile();
    const std::string oldProject = ReadBytes(Dir / "p.tv6d");

    p.SetUnits(2);
    Replaced.clear();
    const TReplaceFile old = ReplaceFile;
    ReplaceFile = FailSecondReplacement;
    EXPECT_THROW(p.SaveToFile(), EInOutError);
    ReplaceFile = old;
    EXPECT_EQ(Replaced, (std::vector<std::string>{"p.cpt", "p.tv6d"}));
    EXPECT_EQ(ReadBytes(Dir / "p.tv6d"), oldProject);  // still English
    // 10 ft = 3.048 m; 20 kips/ft² = 957.6 kN/m²; 30 ft = 9.144 m; 50 kips/ft² = 2394 kN/m².
    EXPECT_EQ(ReadBytes(Dir / "p.cpt"), " 2 2\r\n  3.05E+00  9.58E+02\r\n  9.14E+00  2.39E+03\r\n");
    EXPECT_FALSE(fs::exists(Dir / "p.tv6d.tmp"));

    RecordingHost host;
    auto back = TProgramData::CreateFromFile(Tables, p.FileName, true, &host);
    EXPECT_TRUE(host.Messages.empty());
    EXPECT_EQ(back->Units, 1);
    ASSERT_EQ(back->CPTCount, 2);
    // Back to ft and kips/ft², within the three digits the side file keeps
    // (the program's force factor holds ten digits).
    EXPECT_NEAR(back->CPTRows[0].Depth, 3.05 / 0.3048, 1e-9);
    EXPECT_NEAR(back->CPTRows[0].Qc, 958 / 47.880259, 1e-5);
    EXPECT_NEAR(back->CPTRows[1].Depth, 9.14 / 0.3048, 1e-9);
    EXPECT_NEAR(back->CPTRows[1].Qc, 2390 / 47.880259, 1e-4);
}

}  // namespace
