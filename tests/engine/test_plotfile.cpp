// The plot data file against its one description (format/PlotFile.h): the
// records the engine builds, column by column, and whole files of engine
// runs walked record by record as the program reads them.
#include "plotfile.h"
#include "test_driver_support.h"

#include <PlotFile.h>

#include <cctype>
#include <cstddef>
#include <cstdlib>

namespace tarvo::engine::testing {
namespace {

namespace format = tarvo::format;

TEST(PlotRecords, ColumnsOfEachRecord) {
    const struct {
        const char* name;
        std::string text;
        const char* expected;
    } cases[] = {
        {"t-z curve", curveRecord(3, 10, 12.5).str(), "            3         10      0.1250E+02"},
        {"t-z point", curvePointRecord(3.537, 0.01).str(),
         "                                               0.3537E+01      0.1000E-01"},
        {"load distribution", distributionRecord(2.5, -1234.5, 0.0004).str(),
         "    0.250E+01   -0.123E+04    0.400E-03"},
        {"load settlement", settlementRecord(79.99, 2.004, 50.0, 2.0).str(),
         "       0.7999E+02      0.2004E+01      0.5000E+02      0.2000E+01"},
        // A curve number too wide for its I5 field fills it with asterisks.
        {"t-z curve number out of its field", curveRecord(123456, 10, 0.0).str(),
         "        *****         10      0.0000E+00"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.text, c.expected) << c.name;
}

TEST(PlotRecords, FixedRecordsAreAsWideAsTheirLayout) {
    EXPECT_EQ(capacityRecord(1, 2, 3, 4, 5).str().size(),
              static_cast<std::size_t>(format::RecordColumns(format::CapacityRecord)));
    EXPECT_EQ(curveRecord(1, 10, 1).str().size(),
              static_cast<std::size_t>(format::RecordColumns(format::CurveRecord)));
    EXPECT_EQ(curvePointRecord(1, 2).str().size(),
              static_cast<std::size_t>(format::RecordColumns(format::CurvePointRecord)));
    EXPECT_EQ(distributionRecord(1, 2, 3).str().size(),
              static_cast<std::size_t>(format::RecordColumns(format::DistributionRecord)));
    EXPECT_EQ(settlementRecord(1, 2, 3, 4).str().size(),
              static_cast<std::size_t>(format::RecordColumns(format::SettlementRecord)));
}

// Walks a plot data file by the description and checks each line against the
// record the walk expects: a free-format record holds its integers and
// nothing else; a fixed-column record is as wide as its layout, blank where
// the layout puts blanks, and each field holds a number of its kind. The
// counts the walk asks for come from the records read.
class LayoutChecker {
public:
    LayoutChecker(std::vector<std::string> lines, bool verification)
        : lines_(std::move(lines)), verification_(verification) {}

    int CapacityCurveCount() const { return header_[0]; }
    int PrintedRowCount() const { return header_[1]; }
    int CurveCount(format::PlotBlock) const { return count_; }
    bool VerificationCurves() const { return verification_; }

    template <class V, std::size_t N>
    void Record(format::PlotBlock block, const format::PlotField<V> (&record)[N]) {
        const std::string where = "line " + std::to_string(at_ + 1) + " (block " +
                                  std::to_string(static_cast<int>(block)) + ")";
        ASSERT_LT(at_, lines_.size()) << "the file ends before " << where;
        const std::string& line = lines_[at_++];
        if (record[0].kind == format::PlotKind::List) {
            std::istringstream in(line);
            std::vector<int> values;
            for (std::string w; in >> w;) {
                char* end = nullptr;
                values.push_back(static_cast<int>(std::strtol(w.c_str(), &end, 10)));
                ASSERT_EQ(*end, '\0') << where << ": " << line;
            }
            ASSERT_EQ(values.size(), N) << where << ": " << line;
            if (N == std::size(format::HeaderRecord))
                for (std::size_t i = 0; i < N; ++i) header_[i] = values[i];
            else
                count_ = values[0];
            return;
        }
        ASSERT_EQ(static_cast<int>(line.size()), format::RecordColumns(record))
            << where << ": " << line;
        std::size_t col = 0;
        for (const format::PlotField<V>& f : record) {
            EXPECT_EQ(line.substr(col, static_cast<std::size_t>(f.blanks)),
                      std::string(static_cast<std::size_t>(f.blanks), ' '))
                << where << ": " << line;
            col += static_cast<std::size_t>(f.blanks);
            const std::string field = line.substr(col, static_cast<std::size_t>(f.width));
            col += static_cast<std::size_t>(f.width);
            EXPECT_TRUE(Holds(f, field)) << where << ": \"" << field << "\" in " << line;
        }
    }

    std::size_t LinesRead() const { return at_; }

private:
    // Right-aligned, and the number's form follows the field's kind.
    template <class V>
    static bool Holds(const format::PlotField<V>& f, const std::string& field) {
        if (field.front() != ' ' && f.kind != format::PlotKind::E) return false;
        const std::size_t first = field.find_first_not_of(' ');
        if (first == std::string::npos) return false;
        const std::string text = field.substr(first);
        char* end = nullptr;
        std::strtod(text.c_str(), &end);
        if (*end != '\0') return false;
        const std::size_t point = text.find('.');
        switch (f.kind) {
            case format::PlotKind::I:
                return point == std::string::npos;
            case format::PlotKind::F:
                return point != std::string::npos &&
                       text.size() - point - 1 == static_cast<std::size_t>(f.decimals);
            case format::PlotKind::E: {
                const std::size_t e = text.find('E');
                return point != std::string::npos && e == point + 1 + f.decimals &&
                       text.size() == e + 4;
            }
            case format::PlotKind::List:
                break;
        }
        return false;
    }

    std::vector<std::string> lines_;
    bool verification_;
    std::size_t at_ = 0;
    std::array<int, std::size(format::HeaderRecord)> header_{};
    int count_ = 0;
};

struct RunCase {
    const char* name;
    std::string line5;  // pile, with the stick-up last
    std::string line8;  // method flags
    std::vector<std::string> tz;
    std::string line12;  // loading
    bool verification;
};

class PlotFileLayout : public EngineRun, public ::testing::WithParamInterface<RunCase> {};

TEST_P(PlotFileLayout, EveryRecordFollowsItsLayoutToTheEnd) {
    const RunCase& c = GetParam();
    Project p;
    p.line5 = c.line5;
    p.line8 = c.line8;
    p.tz = c.tz;
    p.line12 = c.line12;
    ASSERT_EQ(run(p), 0) << c.name;
    LayoutChecker check(plotLines(), c.verification);
    format::WalkPlotFile(check);
    EXPECT_EQ(check.LinesRead(), plotLines().size()) << c.name;
    EXPECT_GT(check.LinesRead(), 70u) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Runs, PlotFileLayout,
    ::testing::Values(
        RunCase{"api", "0 0 24 22.5 29000000 60 0", "0 0 0 1 0 0 0 0 0 ", {"0"}, "0 1", false},
        // Three of the nine print depths' places, one below the soil; a
        // stick-up leaves curves out.
        RunCase{"stickup_print_depths",
                "0 0 24 22.5 29000000 63 3",
                "0 0 0 1 0 0 0 0 0 ",
                {"1", "3", "10", "90", "0"},
                "0 1",
                true},
        // Three capacity blocks in the file's method order, under tension.
        RunCase{"three_methods_tension",
                "0 0 24 22.5 29000000 60 0",
                "1 0 1 1 0 0 0 0 0 ",
                {"1", "1", "20"},
                "1 0.8",
                true}),
    [](const ::testing::TestParamInfo<RunCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tarvo::engine::testing
