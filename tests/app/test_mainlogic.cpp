// Tests of the main window's rules without windows: display names, caption, recent files, layouts,
// taper check.
#include <gtest/gtest.h>

#include "DataUnit.h"
#include "MainLogic.h"

using namespace mainlogic;

// The name shown loses its directory and, for .tv6d in either letter case, everything from the
// first dot on. The first letter is then raised unless only one character is left: pile becomes
// Pile, while a stays a.
TEST(DisplayFileName, CaseTable) {
    struct Case {
        const char* path;
        const char* shown;
    } cases[] = {
        {"/home/user/projects/pile.tv6d", "Pile"},
        {"/home/user/projects/pile.TV6D", "Pile"},
        {"/x/wharf.ext.tv6d", "Wharf"},  // everything from the first dot goes
        {"/x/old.tvd", "Old.tvd"},       // other extensions stay
        {"/x/notes.txt", "Notes.txt"},
        {"NewTARVO.tv6d", "NewTARVO"},
        {"/x/a.tv6d", "a"},  // one character stays as it is
        {"/x/pile", "Pile"},
    };
    for (const Case& c : cases) EXPECT_EQ(DisplayFileName(c.path), c.shown) << c.path;
}

TEST(MainCaption, PrefixAndName) {
    EXPECT_EQ(MainCaption("NewTARVO.tv6d"), "TARVO 2014.6.10 - Offshore - NewTARVO");
    EXPECT_EQ(MainCaption("/data/wharf.tv6d"), "TARVO 2014.6.10 - Offshore - Wharf");
}

// Of the extensions tried, .tvd alone picks the old layout, in either letter case. A path ending
// in .txt counts as current, so the rule tests for .tvd and not for .tv6d.
TEST(ProjectLayout, ChosenByExtension) {
    EXPECT_FALSE(IsCurrentFormatPath("/x/old.tvd"));
    EXPECT_FALSE(IsCurrentFormatPath("/x/old.TVD"));
    EXPECT_TRUE(IsCurrentFormatPath("/x/new.tv6d"));
    EXPECT_TRUE(IsCurrentFormatPath("/x/new.TV6D"));
    EXPECT_TRUE(IsCurrentFormatPath("/x/other.txt"));
}

TEST(CommandLine, ExtensionAppendedOnlyWithoutDot) {
    EXPECT_EQ(CommandLineProjectPath("pile"), "pile.tv6d");
    EXPECT_EQ(CommandLineProjectPath("pile.tvd"), "pile.tvd");
    // A dot in a directory name does not count as an extension.
    EXPECT_EQ(CommandLineProjectPath("./work.v2/pile"), "./work.v2/pile.tv6d");
}

namespace {
// Puts the highest number first, because a new name goes to the top of the list: Filled(3) puts
// f3, f2 and f1, which leaves f1 at index 0.
TRecentFiles Filled(int n) {
    TRecentFiles r;
    for (int i = n; i >= 1; --i) r.Put("/p/f" + std::to_string(i) + ".tv6d");
    return r;  // f1 first
}
}  // namespace

// f3 goes from index 2 to index 0, f1 and f2 move down by one to fill the gap, and f4 to f10 keep
// their places. The count stays at ten, since a name is held once.
TEST(RecentFiles, ReopenedEntryMovesToTopOthersKeepPlace) {
    TRecentFiles r = Filled(10);
    r.Put("/p/f3.tv6d");
    const char* expected[] = {"/p/f3.tv6d", "/p/f1.tv6d", "/p/f2.tv6d", "/p/f4.tv6d",
                              "/p/f5.tv6d", "/p/f6.tv6d", "/p/f7.tv6d", "/p/f8.tv6d",
                              "/p/f9.tv6d", "/p/f10.tv6d"};
    for (int i = 0; i < 10; ++i) EXPECT_EQ(r[i], expected[i]) << i;
    EXPECT_EQ(r.Count(), 10);
}

TEST(RecentFiles, EleventhDropsTheOldest) {
    TRecentFiles r = Filled(10);
    r.Put("/p/new.tv6d");
    EXPECT_EQ(r[0], "/p/new.tv6d");
    EXPECT_EQ(r[1], "/p/f1.tv6d");
    EXPECT_EQ(r[9], "/p/f9.tv6d");
    EXPECT_EQ(r.Count(), 10);
}

// Names are compared exactly, so F2 is new beside f2: it goes in at the top, f2 moves from index 1
// to 2 and the count grows to four.
TEST(RecentFiles, FirstAgainChangesNothingAndCaseMatters) {
    TRecentFiles r = Filled(3);
    r.Put("/p/f1.tv6d");
    EXPECT_EQ(r[0], "/p/f1.tv6d");
    EXPECT_EQ(r[1], "/p/f2.tv6d");
    EXPECT_EQ(r.Count(), 3);
    r.Put("/p/F2.tv6d");  // another file on a case-sensitive system
    EXPECT_EQ(r[0], "/p/F2.tv6d");
    EXPECT_EQ(r[2], "/p/f2.tv6d");
    EXPECT_EQ(r.Count(), 4);
}

// The number shown is the index plus one. The directory is dropped when it equals the current one
// as a whole; /work/pp only begins with the letters of /work/p and keeps its full path.
TEST(RecentFiles, MenuCaptionLeavesOutCurrentDirectory) {
    EXPECT_EQ(RecentMenuCaption(0, "/work/p/a.tv6d", "/work/p"), "1 a.tv6d");
    EXPECT_EQ(RecentMenuCaption(2, "/work/q/a.tv6d", "/work/p"), "3 /work/q/a.tv6d");
    EXPECT_EQ(RecentMenuCaption(9, "/work/pp/a.tv6d", "/work/p"), "10 /work/pp/a.tv6d");
}

namespace {
struct TaperCase {
    int fhwa;
    int pileType;
    int units;
    long double od, length, taper;
    bool passes;
    const char* limitText;  // when it fails
};
}  // namespace

// The tip diameter is the head diameter less twice the length times the tangent of the taper. For
// 12 in over 50 ft = 600 in, 1 degree gives 12 - 1200 x 0.01746 = -8.9 in, and 0.5 degree leaves
// 1.5 in. The limit is the angle that brings the tip to zero, atan(12 / 1200) = 0.573 degrees. The
// SI row has the same ratio, 300 / 30000.
TEST(TaperCheck, CaseTable) {
    const TaperCase cases[] = {
        {1, 7, 1, 12, 50, 1.0L, false, "0.573"},   // tapered monotube, tip diameter negative
        {0, 7, 1, 12, 50, 1.0L, true, ""},         // FHWA not selected: no check
        {1, 1, 1, 12, 50, 1.0L, true, ""},         // steel pipe is not a tapered type
        {1, 3, 1, 12, 50, 1.0L, true, ""},         // nor precast concrete
        {1, 2, 1, 12, 50, 0.0L, true, ""},         // no taper
        {1, 4, 1, 12, 50, 0.5L, true, ""},         // tip diameter still positive
        {1, 5, 2, 300, 15, 1.0L, false, "0.573"},  // SI: 300 mm over 15 m
    };
    for (const TaperCase& c : cases) {
        TProjectTables tables;
        TProgramData data(tables);
        data.MethodFlags[1] = c.fhwa;
        data.PileType = c.pileType;
        data.Units = c.units;
        data.OuterDiameter = c.od;
        data.PileLength = c.length;
        data.TaperAngle = c.taper;
        const auto limit = TaperAngleLimit(data);
        ASSERT_EQ(!limit.has_value(), c.passes)
            << c.pileType << " " << static_cast<double>(c.taper);
        // The limit is printed with three decimals, and bare carriage returns part the lines of
        // the message.
        if (limit) {
            EXPECT_EQ(
                TaperWarningText(*limit),
                std::string(
                    "Taper angle is large since it generates a negative diameter at tip of pile.\r"
                    "Taper angle should be smaller than ") +
                    c.limitText + " degrees.\rPlease check input data ");
        }
    }
}

TEST(UpdatePage, QueryText) {
    EXPECT_EQ(
        UpdatePageAddress("12/12/26"),
        std::string(kWebSite) + "checkupdates/check/check.php?TARVOO;2014.6.10;04/28/15;12/12/26");
}

TEST(ProjectReadErrorText, NamesTheFileOnce) {
    const std::string file = "/data/piles/wharf.tv6d";
    EXPECT_EQ(ProjectReadErrorText("Error reading data in line 4", file),
              "Error reading data in line 4\nProject file: /data/piles/wharf.tv6d");
    // A message that names the file already is kept as it is.
    EXPECT_EQ(ProjectReadErrorText("The file /data/piles/wharf.tv6d is incomplete", file),
              "The file /data/piles/wharf.tv6d is incomplete");
    // A relative name is shown from the root.
    const std::string shown = ProjectReadErrorText("Bad", "wharf.tv6d");
    // The result is 3, the length of Bad, when the added line follows the message at once and its
    // path begins with a slash. The directory depends on where the test runs, so only the end of
    // the path is checked.
    EXPECT_EQ(shown.find("\nProject file: /"), std::string("Bad").size());
    EXPECT_NE(shown.find("/wharf.tv6d"), std::string::npos);
}

TEST(EngineBindFailedText, GivesThePathAndTheReason) {
    EXPECT_EQ(EngineBindFailedText("/opt/tarvo/libtarvocalc.so", "file too short"),
              "Attempt to initialize DLL failed\n"
              "Engine library tried: /opt/tarvo/libtarvocalc.so\n"
              "Reason: file too short");
}
