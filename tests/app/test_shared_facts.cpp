// The facts the program shares with the engine: the tables' room agrees with
// the engine's, the taper rule refuses what the engine would stop, and the
// program reads every stop record the engine writes to its report.
#include "test_app_support.h"

#include "RunMessages.h"
#include "StopRecords.h"
#include "Taper.h"

namespace {

using namespace apptest;
namespace fmt = tarvo::format;

TEST(SharedFacts, TablesHoldWhatTheEngineHolds) {
    TProjectTables t;
    EXPECT_EQ(t.D().MaxRows, 40);
    EXPECT_EQ(fmt::MaxSoilLayers, 40);
    EXPECT_EQ(t.Sectionaldata().MaxRows, 100);
    EXPECT_EQ(fmt::MaxAreaRows, 100);
}

TEST(SharedFacts, TaperRuleCases) {
    // OD 12 in, 50 ft: tan(1 x 0.01745) x 1200 = 20.9 in > 12 in, so 1 degree
    // is too much; the limit atan(6 / 600) / 0.01745 = 0.57305 degrees.
    const struct {
        int fhwaFlag, loadTransfer, pileType, units;
        long double od, length, angle;
        bool refused;
    } cases[] = {
        {1, 4, 7, 1, 12, 50, 1, true},      // FHWA's table selected
        {0, 1, 7, 1, 12, 50, 1, true},      // FHWA gives the load transfer
        {0, 4, 7, 1, 12, 50, 1, false},     // FHWA not used at all
        {1, 1, 1, 1, 12, 50, 1, false},     // a steel pipe is not tapered
        {1, 1, 2, 1, 12, 50, 0.5L, false},  // 10.5 in of 12 in
        {1, 1, 5, 2, 300, 15, 1, true},     // SI: 300 mm over 15 m
        {1, 1, 4, 1, 12, 50, 0, false},     // no taper
    };
    for (const auto& c : cases) {
        fmt::TaperInput<long double> pile;
        pile.units = c.units;
        pile.pileType = c.pileType;
        pile.taperAngle = c.angle;
        pile.outerDiameter = c.od;
        pile.pileLength = c.length;
        pile.fhwaUsed = fmt::UsesFHWA(c.fhwaFlag, c.loadTransfer);
        const auto limit = fmt::TaperAngleLimit(pile);
        ASSERT_EQ(limit.has_value(), c.refused) << c.pileType << " " << c.fhwaFlag;
        if (limit) {
            EXPECT_NEAR(static_cast<double>(*limit), 0.57305, 1e-5);
        }
    }
}

// Each stop record that goes to the report, written as its description says
// with any values, is recognised at the report's end, all its lines (each
// without the blanks in front); one that goes to the console only is not.
TEST(SharedFacts, EveryStopRecordOfTheReportIsRead) {
    for (const fmt::StopRecord& r : fmt::StopRecords) {
        SCOPED_TRACE(std::string(r.Lines[0]));
        for (int count = r.LineCount(); count <= r.MaxLines(); ++count) {
            std::string text = "HEAD\n" + std::string(static_cast<std::size_t>(r.EmptyLines), '\n');
            std::vector<std::string> lines;
            for (int i = 0; i < count; ++i) {
                // A value of its own in each place.
                std::string line(r.Line(i));
                for (auto at = line.find("{}"); at != std::string::npos; at = line.find("{}"))
                    line.replace(at, 2, "value " + std::to_string(at));
                lines.push_back(line);
                text += std::string(static_cast<std::size_t>(r.Indent), ' ') + line + "\n";
            }
            EXPECT_EQ(mainlogic::ReportStopLines(text),
                      r.InReport() ? lines : std::vector<std::string>{})
                << count << " lines";
        }
    }
}

}  // namespace
