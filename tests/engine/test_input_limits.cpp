// Integers of the project and CPT files against what the engine can hold:
// counts at and past their rooms, the print increment near the top of a
// 32-bit integer and codes outside their values stop the run with status 1
// and a message that names the line and the item. Results that stop being
// finite numbers stop the run too.
#include "driver.h"
#include "test_driver_support.h"

#include <functional>
#include <string>
#include <vector>

namespace tarvo::engine::testing {
namespace {

using Lines = std::vector<std::string>;
const std::string T = "          ";

// The default project's lines (test_driver_support.h): 4 unit system, print
// increment, layer points, closed end; 7 ZFL, increment, pile type, taper,
// load transfer, unused word, reduced resistance; 8 the nine flags; 18 the
// extra t-z flag; 19 loading; 20 clay and plug conditions; 21 area rows and
// mode; 24 critical-depth option.
struct LimitCase {
    const char* name;
    std::function<void(Project&, Lines&)> change;
    const char* stop;  // the message's place and text; nullptr: the run completes
};

// Layer lines of n layers of sand, 2 ft each, from the ground line down.
Lines sandLayers(int n) {
    Lines out;
    for (int i = 0; i < n; ++i) {
        out.push_back(std::to_string(2 * i) + " 1 0.8 62 34 40 ");
        out.push_back("0 0 0.0 25 0.0 0.0 0 0 0 1 1 ");
        out.push_back(std::to_string(2 * i + 2) + " 1 0.8 62 34 40 ");
        out.push_back("0 0 0.0 25 0.0 0.0 0 0 0 1 1 ");
    }
    return out;
}

std::vector<LimitCase> limitCases() {
    return {
        // The print increment is entered from 1 to 500.
        {"PrintIncrement500", [](Project& p, Lines&) { p.line4 = "1 500 4 0 "; }, nullptr},
        {"PrintIncrement501", [](Project& p, Lines&) { p.line4 = "1 501 4 0 "; },
         "line 4, item 2: print increment 501 is outside its range 1 to 500"},
        {"PrintIncrementOneBelowTheTop", [](Project& p, Lines&) { p.line4 = "1 2147483646 4 0 "; },
         "line 4, item 2: print increment 2147483646 is outside its range 1 to 500"},
        {"PrintIncrementTop", [](Project& p, Lines&) { p.line4 = "1 2147483647 4 0 "; },
         "line 4, item 2: print increment 2147483647 is outside its range 1 to 500"},
        {"PrintIncrementNegative", [](Project& p, Lines&) { p.line4 = "1 -1 4 0 "; },
         "line 4, item 2: print increment -1 is outside its range 1 to 500"},
        // 40 layers, 80 points: the room; 82 points pass it.
        {"EightyLayerPoints",
         [](Project& p, Lines&) {
             p.line4 = "1 1 80 0 ";
             p.layers = sandLayers(40);
         },
         nullptr},
        {"EightyTwoLayerPoints",
         [](Project& p, Lines&) {
             p.line4 = "1 1 82 0 ";
             p.layers = sandLayers(41);
         },
         "line 4, item 3: number of layer points 82 is outside its range 2 to 80"},
        {"LayerPointsTop", [](Project& p, Lines&) { p.line4 = "1 1 2147483647 0 "; },
         "line 4, item 3: number of layer points 2147483647 is outside its range 2 to 80"},
        {"TZDepths100",
         [](Project& p, Lines&) {
             p.tz = {"1", "100"};
             for (int i = 0; i < 100; ++i) p.tz.push_back("30 ");
         },
         nullptr},
        {"TZDepths101",
         [](Project& p, Lines&) {
             p.tz = {"1", "101"};
             for (int i = 0; i < 101; ++i) p.tz.push_back("30 ");
         },
         "line 19, item 1: number of t-z print depths 101 is outside its range 0 to 100"},
        {"TZDepthsTop",
         [](Project& p, Lines&) {
             p.tz = {"1", "2147483647"};
         },
         "line 19, item 1: number of t-z print depths 2147483647 is outside its range 0 to 100"},
        {"AreaRows100",
         [](Project& p, Lines&) {
             p.area = {"100 2"};
             for (int i = 0; i < 100; ++i) p.area.push_back(std::to_string(i) + " 50");
         },
         nullptr},
        {"AreaRows101",
         [](Project& p, Lines&) {
             p.area = {"101 2"};
             for (int i = 0; i < 101; ++i) p.area.push_back(std::to_string(i) + " 50");
         },
         "line 21, item 1: number of cross-section rows 101 is outside its range 0 to 100"},
        {"AreaRowsNegative", [](Project& p, Lines&) { p.area = {"-1 2"}; },
         "line 21, item 1: number of cross-section rows -1 is outside its range 0 to 100"},
        {"CPTRows1000",
         [](Project&, Lines& cpt) {
             cpt = {" 1 1000"};
             for (int i = 0; i < 1000; ++i) cpt.push_back("  1.00E-01  5.00E+01");
         },
         nullptr},
        {"CPTRows1001",
         [](Project&, Lines& cpt) {
             cpt = {" 1 1001"};
             for (int i = 0; i < 1001; ++i) cpt.push_back("  1.00E-01  5.00E+01");
         },
         "line 1, item 2: number of CPT rows 1001 is outside its range 0 to 1000"},
        {"CPTRowsTop", [](Project&, Lines& cpt) { cpt = {" 1 2147483647"}; },
         "line 1, item 2: number of CPT rows 2147483647 is outside its range 0 to 1000"},
        // Codes.
        {"UnitSystem3", [](Project& p, Lines&) { p.line4 = "3 1 4 0 "; },
         "line 4, item 1: unit system 3 is outside its range 1 to 2"},
        {"PileType8", [](Project& p, Lines&) { p.line7 = "0 1 8 0 4 1 0"; },
         "line 7, item 3: pile type 8 is outside its range 1 to 7"},
        {"LoadTransfer0", [](Project& p, Lines&) { p.line7 = "0 1 1 0 0 1 0"; },
         "line 7, item 5: load-transfer method 0 is outside its range 1 to 9"},
        {"LoadTransfer10", [](Project& p, Lines&) { p.line7 = "0 1 1 0 10 1 0"; },
         "line 7, item 5: load-transfer method 10 is outside its range 1 to 9"},
        {"MethodFlag2", [](Project& p, Lines&) { p.line8 = "0 0 0 1 0 0 0 0 2 "; },
         "line 8, item 9: capacity method flag 2 is outside its range 0 to 1"},
        {"ExtraTZFlag2", [](Project& p, Lines&) { p.tz = {"2"}; },
         "line 18, item 1: extra t-z flag 2 is outside its range 0 to 1"},
        {"Loading2", [](Project& p, Lines&) { p.line12 = "2 1"; },
         "line 19, item 1: loading type 2 is outside its range 0 to 1"},
        {"Plug3", [](Project& p, Lines&) { p.line13 = "1 3"; },
         "line 20, item 2: plug condition 3 is outside its range 0 to 2"},
        {"AreaMode3",
         [](Project& p, Lines&) {
             p.area = {"2 3", "0 0", "0 0"};
         },
         "line 21, item 2: area mode 3 is outside its range 0 to 2"},
        {"CriticalDepthOption3", [](Project& p, Lines&) { p.line15 = "3 0"; },
         "line 24, item 1: critical-depth option 3 is outside its range 0 to 2"},
    };
}

class InputLimit : public EngineRun, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(InputLimit, StopsWithTheLineAndItemOrRuns) {
    const LimitCase& c = GetParam();
    Project p;
    Lines cpt = {" 1 0"};
    c.change(p, cpt);
    const int32_t status = run(p, cpt);
    const Lines r = report();
    if (!c.stop) {
        EXPECT_EQ(status, 0);
        EXPECT_LT(resultHeadingLine(r), r.size());
        return;
    }
    ASSERT_EQ(status, 1);
    ASSERT_EQ(r.size(), 30u);  // the head, the date block and the message
    EXPECT_EQ(r[28], T + "COMPUTATION DOES NOT PROCEED BECAUSE OF AN INPUT ERROR:");
    const std::string file = std::string(c.name).rfind("CPT", 0) == 0 ? "p.cpt" : "p.tv6d";
    EXPECT_EQ(r[29], T + "Error reading file " + dir_.string() + "/" + file + ": " + c.stop);
    EXPECT_EQ(plot(), "");
}

INSTANTIATE_TEST_SUITE_P(Cases, InputLimit, ::testing::ValuesIn(limitCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// Segments are counted from the deepest soil depth: 500 is the room.
TEST_F(EngineRun, SegmentsAtAndPastTheirRoom) {
    for (const auto& [depth, status] : {std::pair{"500", 0}, std::pair{"501", 1}}) {
        Project p;
        p.line9 = std::string(depth) + " 0";
        p.layers = twoLayers("35", depth);
        EXPECT_EQ(run(p), status) << depth;
    }
    EXPECT_EQ(report().back(), " SEGMENT OR CONSULT VELMAR, INC. FOR CHANGING THE DEFAULT VALUE");
}

// A unit weight of 1e308 kN/m3 or an outside diameter of 4.9e-324 in are
// finite, but the effective stress and the methods' formulas run past any
// number on them. The run must not report success with such a table.
TEST_F(EngineRun, NonFiniteResultStopsAndNamesMethodDepthAndQuantity) {
    const struct {
        const char* what;
        std::function<void(Project&)> change;
        const char* method;
        const char* label;
    } cases[] = {
        {"unit weight 1e308",
         [](Project& p) {
             p.line4 = "2 1 4 0 ";
             p.line5 = "0 0 600 560 200000000 60 0";
             p.line8 = "0 0 0 0 0 0 0 0 1 ";  // UWA
             p.layers[4] = "35 1 0.8 1e308 34 40 ";
             p.layers[6] = "75 1 0.8 1e308 36 40 ";
         },
         "UWA (University of Western Australia)", " M. "},
        {"outside diameter 4.9e-324",
         [](Project& p) {
             p.line8 = "0 0 0 0 0 0 1 0 0 ";  // ICP/MTD
             p.line5 = "0 0 4.9e-324 0 29000000 60 0";
         },
         "ICP/MTD (Imperial College of London)", " FT. "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Project p;
        c.change(p);
        EXPECT_EQ(run(p), 1);
        const Lines r = report();
        ASSERT_GE(r.size(), 3u);
        EXPECT_EQ(r[r.size() - 3],
                  T + "COMPUTATION DOES NOT PROCEED BECAUSE A RESULT IS NOT A FINITE NUMBER:");
        EXPECT_NE(r[r.size() - 2].find(" OF " + std::string(c.method)), std::string::npos)
            << r[r.size() - 2];
        EXPECT_EQ(r[r.size() - 1].rfind(T + "AT THE DEPTH ", 0), 0u) << r.back();
        EXPECT_NE(r.back().find(std::string(c.label) + "PLEASE CHECK THE INPUT DATA."),
                  std::string::npos)
            << r.back();
        // No table row carries the non-number.
        for (const std::string& line : r) EXPECT_EQ(line.find("NaN"), std::string::npos);
    }
}

}  // namespace
}  // namespace tarvo::engine::testing
