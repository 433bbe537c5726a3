// The file-name list of a run: exact bytes, companion paths, and refusal of
// entries that would break the one-item-per-line layout.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <ostream>
#include <string>

#include "NamesFile.h"
#include "RunDirectory.h"

namespace fs = std::filesystem;

namespace {

// Binary mode returns the bytes untranslated. A file that cannot be opened gives an empty string,
// which then fails the comparison with kExpected.
std::string readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The entries hold a comma, a colon, full stops and spaces, so the tests show that banner text is
// written as it stands, without quoting.
const tarvo::BannerLines kBanner = {"Quay wall, row C", "Designer: A. N. Other", "Job 7"};

const char* const kExpected =
    "2014.6.10\r\n"
    "Quay wall, row C\r\n"
    "Designer: A. N. Other\r\n"
    "Job 7\r\n"
    "/home/eng/Pier 7/pile.v2.tv6d\r\n"
    "/home/eng/Pier 7/pile.v2.tv6o\r\n"
    "/home/eng/Pier 7/pile.v2.tv6p\r\n"
    "/home/eng/Pier 7/pile.v2.cpt\r\n";

TEST(NamesFile, TextIsEightCrLfLines) {
    EXPECT_EQ(tarvo::NamesFileText("/home/eng/Pier 7/pile.v2.tv6d", kBanner), kExpected);
}

TEST(NamesFile, WritesExactBytesOverAnEarlierLongerFile) {
    tarvo::ScopedRunDirectory dir;
    // The 2000 bytes are far longer than the list, so a writer that did not truncate would leave a
    // tail of x. The temporary stream closes at the end of the statement, so the old content is in
    // place before WriteNamesFile runs.
    std::ofstream(tarvo::kNamesFileName) << std::string(2000, 'x');
    tarvo::WriteNamesFile(tarvo::kNamesFileName, "/home/eng/Pier 7/pile.v2.tv6d", kBanner);
    EXPECT_EQ(readBytes(tarvo::kNamesFileName), kExpected);
}

// The expected text is built from DefaultBannerLines itself, so the test holds the layout and the
// default argument, and a new banner wording does not break it.
TEST(NamesFile, DefaultBannerGivesThreeSingleLines) {
    const std::string text = tarvo::NamesFileText("/p/a.tv6d");
    const tarvo::BannerLines banner = tarvo::DefaultBannerLines();
    EXPECT_EQ(text, "2014.6.10\r\n" + banner[0] + "\r\n" + banner[1] + "\r\n" + banner[2] +
                        "\r\n/p/a.tv6d\r\n/p/a.tv6o\r\n/p/a.tv6p\r\n/p/a.cpt\r\n");
}

// The name becomes part of the generated test's name, so it must be unique and use only characters
// gtest accepts there.
struct ExtCase {
    const char* name;
    const char* path;
    const char* ext;
    const char* expected;
};

// Test listings show the case's name, not its bytes.
void PrintTo(const ExtCase& c, std::ostream* os) { *os << c.name; }

class ChangeFileExtTest : public ::testing::TestWithParam<ExtCase> {};

TEST_P(ChangeFileExtTest, ReplacesOnlyTheLastComponentsExtension) {
    const ExtCase& c = GetParam();
    EXPECT_EQ(tarvo::ChangeFileExt(c.path, c.ext), c.expected);
}

// A dot counts only inside the last path component and only after its first character: b.dir is
// left alone, and /a/.tv6d has no extension, so the new one is appended. A lone trailing dot
// counts as an extension and is replaced.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChangeFileExtTest,
    ::testing::Values(ExtCase{"Plain", "/a/b/p.tv6d", ".tv6o", "/a/b/p.tv6o"},
                      ExtCase{"LastDotOnly", "/a/p.v2.tv6d", ".tv6p", "/a/p.v2.tv6p"},
                      ExtCase{"DotInDirectory", "/a/b.dir/p", ".cpt", "/a/b.dir/p.cpt"},
                      ExtCase{"TrailingDot", "/a/p.", ".cpt", "/a/p.cpt"},
                      ExtCase{"HiddenName", "/a/.tv6d", ".tv6o", "/a/.tv6d.tv6o"},
                      ExtCase{"RelativeUpperCase", "p.TV6D", ".tv6o", "p.tv6o"}),
    [](const ::testing::TestParamInfo<ExtCase>& info) { return std::string(info.param.name); });

TEST(NamesFile, CompanionPathsComeFromTheProjectPath) {
    const tarvo::RunFiles files = tarvo::RunFilesFor("/x/y/Job 12.tv6d");
    EXPECT_EQ(files.project, "/x/y/Job 12.tv6d");
    EXPECT_EQ(files.report, "/x/y/Job 12.tv6o");
    EXPECT_EQ(files.plotData, "/x/y/Job 12.tv6p");
    EXPECT_EQ(files.cptSide, "/x/y/Job 12.cpt");
}

// A line break inside an entry would shift every later line of the list, so
// the engine would take a banner text or a fragment for a path.
TEST(NamesFile, RefusesLineBreaksInsideEntriesAndWritesNothing) {
    tarvo::ScopedRunDirectory dir;
    EXPECT_THROW(tarvo::WriteNamesFile("names.dat", "/a/odd\nname.tv6d", kBanner),
                 std::runtime_error);
    EXPECT_THROW(tarvo::WriteNamesFile("names.dat", "/a/odd\rname.tv6d", kBanner),
                 std::runtime_error);
    // Here the break sits in the second banner entry while the path is fine, so banner lines need
    // the same check as the path.
    EXPECT_THROW(tarvo::WriteNamesFile("names.dat", "/a/p.tv6d", {"one", "two\r\nthree", "four"}),
                 std::runtime_error);
    // The run directory started empty, so this covers all three calls: the refusal has to come
    // before the file is created.
    EXPECT_FALSE(fs::exists("names.dat"));
}

TEST(NamesFile, UnwritableTargetRaisesAnErrorNamingTheFile) {
    tarvo::ScopedRunDirectory dir;
    // The parent directory does not exist, so opening fails whatever rights the test runs with.
    const fs::path target = dir.path() / "missing-dir" / "names.dat";
    try {
        tarvo::WriteNamesFile(target, "/a/p.tv6d");
        FAIL() << "expected an error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(target.string()), std::string::npos) << e.what();
    }
}

}  // namespace
