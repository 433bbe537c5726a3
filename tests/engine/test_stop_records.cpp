// Every stop the engine writes, produced by a run where a run can reach it,
// comes out as its shared description says: in the report (and on the
// console) its empty lines, then its lines after the record's indent, with
// the record's fixed texts around the values. The program recognises a stop
// by the same description, so the two cannot drift apart.
#include "driver.h"
#include "stops.h"
#include "test_driver_support.h"

#include "StopRecords.h"

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace tarvo::engine::testing {
namespace {

using format::Stop;
using Lines = std::vector<std::string>;

std::vector<std::string_view> views(const Lines& lines) {
    return std::vector<std::string_view>(lines.begin(), lines.end());
}

// Whether the text (console or report) ends with a record of `kind` of
// `count` lines, its empty lines in front.
bool endsWithRecord(const std::string& text, Stop kind, std::size_t count) {
    Lines lines = splitLines(text);
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    if (lines.size() < count) return false;
    return format::IsStopRecord(format::stopRecord(kind), views(lines), lines.size() - count,
                                count);
}

class StopRun : public EngineRun {
public:
    using EngineRun::names;
    using EngineRun::run;
    using EngineRun::setConsoleInput;
    using EngineRun::write;
    const fs::path& dir() const { return dir_; }
    std::string consoleText() { return console(); }
    std::string reportText() const { return readFile(dir_ / "p.tv6o"); }

    // A run of the project with one change.
    int32_t runWith(const std::function<void(Project&)>& change) {
        Project p;
        change(p);
        return run(p);
    }

    // A run whose file-name list is `list`.
    int32_t runList(const Lines& list) {
        write("names.dat", list);
        write("p.tv6d", Project().lines());
        write("p.cpt", {" 1 0"});
        return ITARVO(10);
    }

    // A stop written by writeStop outside a run, into the report.
    int32_t writeAlone(const StopLines& stop) {
        fio::OutputFile report;
        report.open((dir_ / "p.tv6o").string());
        report.write("HEAD");
        writeStop(report, stop);
        report.close();
        return 1;
    }
};

struct StopCase {
    const char* name;
    Stop kind;
    std::size_t lines;  // the record's lines as written
    // Makes the stop and gives the run's status; the fixture's files are
    // names.dat, p.tv6d, p.tv6o, p.tv6p and p.cpt.
    std::function<int32_t(StopRun&)> make;
};

std::vector<StopCase> stopCases() {
    const std::string tooLong(260, 'x');
    return {
        {"NamesListEnded", Stop::NamesListEnded, 2,
         [](StopRun& r) {
             Lines list = r.names();
             list.resize(5);
             r.write("names.dat", list);
             r.setConsoleInput("");
             return ITARVO(10);
         }},
        {"PathTooLong", Stop::PathTooLong, 1,
         [tooLong](StopRun& r) {
             Lines list = r.names();
             list[4] = r.dir().string() + "/" + tooLong + ".tv6d";
             return r.runList(list);
         }},
        // Every file of the run but the report.
        {"PathsTooLong", Stop::PathTooLong, 3,
         [tooLong](StopRun& r) {
             Lines list = r.names();
             for (std::size_t i : {4u, 6u, 7u}) list[i] = r.dir().string() + "/" + tooLong;
             return r.runList(list);
         }},
        {"NoPath", Stop::NoPath, 1,
         [](StopRun& r) {
             Lines list = r.names();
             list.resize(5);
             r.write("names.dat", list);
             r.write("p.tv6d", Project().lines());
             r.setConsoleInput("p.tv6d\np.tv6o\np.tv6p\n");
             return ITARVO(10);
         }},
        {"InputError", Stop::InputError, 2,
         [](StopRun& r) {
             return r.runWith([](Project& p) { p.line5 = "0 0 24 abc 29000000 60 0"; });
         }},
        {"OutputFileError", Stop::OutputFileError, 2,
         [](StopRun& r) {
             Lines list = r.names();
             list[6] = r.dir().string();  // a directory where the plot data file goes
             return r.runList(list);
         }},
        {"SoilTooShallow", Stop::SoilTooShallow, 2,
         [](StopRun& r) { return r.runWith([](Project& p) { p.line9 = "59 0"; }); }},
        {"PileSection", Stop::PileSection, 3,
         [](StopRun& r) {
             return r.runWith([](Project& p) { p.line5 = "0 0 0 22.5 29000000 60 0"; });
         }},
        {"LayerOrder", Stop::LayerOrder, 3,
         [](StopRun& r) {
             return r.runWith([](Project& p) { p.layers = twoLayers("35", "30"); });
         }},
        {"TaperAngle", Stop::TaperAngle, 3,
         [](StopRun& r) {
             return r.runWith([](Project& p) {
                 p.line5 = "0 0 12 0 29000000 50 0";
                 p.line7 = "0 1 7 1 1 1 0";
                 p.line8 = "1 0 0 0 0 0 0 0 0 ";
             });
         }},
        {"SegmentLimit", Stop::SegmentLimit, 3,
         [](StopRun& r) {
             return r.runWith([](Project& p) {
                 p.line9 = "501 0";
                 p.layers = twoLayers("35", "501");
             });
         }},
        // No sound run gets here (the segment limit and the soil depth keep
        // the points within their room): the step's own stop, written alone.
        {"PenetrationPoints", Stop::PenetrationPoints, 2,
         [](StopRun& r) {
             auto state = std::make_unique<EngineState>();
             state->PileLength = 501.0;
             state->Increment = 1.0;
             state->PrintIncrement = 1;
             try {
                 countPenetrationPoints(*state);
             } catch (const RunStop& e) {
                 return r.writeAlone(e.stop());
             }
             return 0;
         }},
        {"NotFinite", Stop::NotFinite, 3,
         [](StopRun& r) {
             return r.runWith([](Project& p) {
                 p.line8 = "0 0 0 0 0 0 1 0 0 ";  // ICP/MTD
                 p.line5 = "0 0 4.9e-324 0 29000000 60 0";
             });
         }},
        // A full device takes the few records of the report's head into its
        // buffer and fails when the run closes it.
        {"ResultsIncomplete", Stop::ResultsIncomplete, 2,
         [](StopRun& r) {
             auto state = std::make_unique<EngineState>();
             state->PlotPath = "/dev/full";
             state->ReportPath = (r.dir() / "p.tv6o").string();
             state->Plot.open(state->PlotPath);
             state->Report.open(state->ReportPath);
             state->Plot.write("  PLOT RECORD");
             state->Report.write(" REPORT LINE");
             int32_t status = 0;
             closeRunFiles(*state, status);
             return status;
         }},
        // What escapes the run reaches the entry point, which can only tell
        // the console.
        {"Unexpected", Stop::Unexpected, 1,
         [](StopRun&) {
             writeConsoleStop(stopLines(Stop::Unexpected, {{"std::bad_alloc"}}));
             return 1;
         }},
    };
}

void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }

class StopRecordRun : public StopRun, public ::testing::WithParamInterface<StopCase> {};

TEST_P(StopRecordRun, WrittenAsItsRecordSays) {
    const StopCase& c = GetParam();
    if (c.kind == Stop::ResultsIncomplete && !fs::exists("/dev/full")) GTEST_SKIP();
    const format::StopRecord& record = format::stopRecord(c.kind);
    ASSERT_EQ(c.make(*this), 1);

    const bool toReport = record.InReport();
    const bool toConsole = record.Place != format::StopPlace::Report;
    if (toReport) {
        const Lines report = splitLines(reportText());
        const format::StopFound found = format::FindReportStop(views(report));
        ASSERT_NE(found.Record, nullptr) << reportText();
        EXPECT_EQ(found.Record->Kind, c.kind);
        EXPECT_EQ(found.Count, c.lines);
        EXPECT_EQ(found.First + found.Count, report.size()) << "the stop ends the report";
    } else {
        EXPECT_FALSE(fs::exists(dir() / "p.tv6o") && !reportText().empty() &&
                     format::FindReportStop(views(splitLines(reportText()))).Record)
            << "a console stop in the report";
    }
    if (toConsole) {
        EXPECT_TRUE(endsWithRecord(consoleText(), c.kind, c.lines)) << consoleText();
    }
}

INSTANTIATE_TEST_SUITE_P(Every, StopRecordRun, ::testing::ValuesIn(stopCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// The table above holds every stop of the description.
TEST(StopRecords, EveryStopIsProducedAbove) {
    std::set<Stop> produced;
    for (const StopCase& c : stopCases()) produced.insert(c.kind);
    for (const format::StopRecord& r : format::StopRecords)
        EXPECT_TRUE(produced.count(r.Kind)) << r.Lines[0];
}

// The lines of a stop are the record's lines with the values in their
// places; a count of values that does not fit the places is refused.
TEST(StopRecords, LinesTakeTheirValuesInOrder) {
    const StopLines section = stopLines(Stop::PileSection, {{}, {"  1", "  2", "  3", "IN."}});
    EXPECT_EQ(section.Lines,
              (Lines{"COMPUTATION DOES NOT PROCEED BECAUSE THE PILE SECTION IS NOT POSSIBLE:",
                     "OD =  1 ID =  2 EID =  3 IN.",
                     "THE OUTSIDE DIAMETER MUST BE GREATER THAN ZERO AND THAN EACH INSIDE "
                     "DIAMETER."}));
    // A value that holds "{}" is taken as it stands.
    EXPECT_EQ(stopLines(Stop::InputError, {{}, {"{} x"}}).Lines[1], "{} x");
    EXPECT_THROW(stopLines(Stop::SegmentLimit), std::logic_error);
    EXPECT_THROW(stopLines(Stop::NoPath, {{"A", "B"}}), std::logic_error);
}

}  // namespace
}  // namespace tarvo::engine::testing
