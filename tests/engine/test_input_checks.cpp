// The checks on impossible input that follow the soil depth check: a
// circular section that cannot exist and layer points whose depth
// decreases. Each stops the run before the input echo, in the report only,
// with status 1 and an empty plot data file; the sound limits still run.
#include "test_driver_support.h"

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace tarvo::engine::testing {
namespace {

using Lines = std::vector<std::string>;
const std::string T = "          ";

const std::string DateLine = "               Date:  March 05, 2014     Time:  09:07:03";

const std::string SectionHead =
    T + "COMPUTATION DOES NOT PROCEED BECAUSE THE PILE SECTION IS NOT POSSIBLE:";
const std::string SectionTail =
    T + "THE OUTSIDE DIAMETER MUST BE GREATER THAN ZERO AND THAN EACH INSIDE DIAMETER.";
const std::string LayerHead =
    T + "COMPUTATION DOES NOT PROCEED BECAUSE THE SOIL LAYERS ARE NOT IN ORDER OF DEPTH:";
const std::string LayerTail = T + "EACH LAYER MUST END AT OR BELOW ITS TOP AND THE LAYER ABOVE IT.";

bool echoed(const Lines& report) {
    return std::find(report.begin(), report.end(), "          * INPUT INFORMATION *") !=
           report.end();
}

// What a run left: status, and the report's lines from the date line on.
struct Outcome {
    int status;
    Lines afterDate;
};

// A stop leaves the date line, two empty lines and the stop's three lines,
// and nothing after them.
Lines stopLines(const std::string& middle, bool section) {
    return {DateLine, "",
            "",       section ? SectionHead : LayerHead,
            middle,   section ? SectionTail : LayerTail};
}

class InputCheck : public EngineRun {
protected:
    Outcome runAndRead(const Project& p) {
        Outcome o;
        o.status = run(p);
        const Lines r = report();
        const auto date = std::find(r.begin(), r.end(), DateLine);
        o.afterDate.assign(date, r.end());
        return o;
    }

    void expectStop(const Project& p, const std::string& middle, bool section,
                    const std::string& note) {
        const Outcome o = runAndRead(p);
        EXPECT_EQ(o.status, 1) << note;
        EXPECT_EQ(o.afterDate, stopLines(middle, section)) << note;
        EXPECT_TRUE(fs::exists(dir_ / "p.tv6p")) << note;
        EXPECT_EQ(plot(), "") << note;  // created, and left empty
    }

    void expectRun(const Project& p, const std::string& note) {
        EXPECT_EQ(run(p), 0) << note;
        const Lines r = report();
        EXPECT_TRUE(echoed(r)) << note;
        EXPECT_NE(plot(), "") << note;
    }
};

// --- the pile section ----------------------------------------------------------

struct SectionCase {
    const char* name;
    const char* line4;
    const char* line5;   // perimeter, tip area, OD, ID, E, length, stick-up
    const char* line6;   // end section length, end section ID
    const char* values;  // the section line of the stop; nullptr: the run goes on
};

void PrintTo(const SectionCase& c, std::ostream* os) { *os << c.name; }

class SectionCheck : public InputCheck, public ::testing::WithParamInterface<SectionCase> {};

TEST_P(SectionCheck, StopsOnASectionThatCannotExist) {
    const SectionCase c = GetParam();
    Project p;
    p.line4 = c.line4;
    p.line5 = c.line5;
    p.line6 = c.line6;
    if (c.values)
        expectStop(p, T + c.values, true, c.name);
    else
        expectRun(p, c.name);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SectionCheck,
    ::testing::Values(
        // Stops. The values are those of the file; EID is 0 without an end
        // section.
        SectionCase{"OutsideDiameterZero", "1 1 4 0 ", "0 0 0 22.5 29000000 60 0", "0 0",
                    "OD =      0.00 ID =     22.50 EID =      0.00 IN."},
        SectionCase{"OutsideDiameterBelowZero", "1 1 4 0 ", "0 0 -24 0 29000000 60 0", "0 0",
                    "OD =    -24.00 ID =      0.00 EID =      0.00 IN."},
        SectionCase{"InsideDiameterBelowZero", "1 1 4 0 ", "0 0 24 -0.5 29000000 60 0", "0 0",
                    "OD =     24.00 ID =     -0.50 EID =      0.00 IN."},
        SectionCase{"InsideDiameterEqualsOutside", "1 1 4 0 ", "0 0 24 24 29000000 60 0", "0 0",
                    "OD =     24.00 ID =     24.00 EID =      0.00 IN."},
        SectionCase{"EndSectionDiameterEqualsOutside", "1 1 4 0 ", "0 0 24 22.5 29000000 60 0",
                    "5 24", "OD =     24.00 ID =     22.50 EID =     24.00 IN."},
        SectionCase{"EndSectionDiameterAboveOutside", "1 1 4 0 ", "0 0 24 22.5 29000000 60 0",
                    "5 30", "OD =     24.00 ID =     22.50 EID =     30.00 IN."},
        SectionCase{"EndSectionDiameterBelowZero", "1 1 4 0 ", "0 0 24 22.5 29000000 60 0", "5 -1",
                    "OD =     24.00 ID =     22.50 EID =     -1.00 IN."},
        SectionCase{"MillimetresInSI", "2 1 4 0 ", "0 0 610 610 200000000 60 0", "0 0",
                    "OD =    610.00 ID =    610.00 EID =      0.00 MM."},
        // The sound limits run.
        SectionCase{"SolidSection", "1 1 4 0 ", "0 0 24 0 29000000 60 0", "0 0", nullptr},
        SectionCase{"InsideJustBelowOutside", "1 1 4 0 ", "0 0 24 23.99 29000000 60 0", "0 0",
                    nullptr},
        SectionCase{"ClosedEndSection", "1 1 4 0 ", "0 0 24 22.5 29000000 60 0", "5 0", nullptr},
        SectionCase{"EndSectionJustBelowOutside", "1 1 4 0 ", "0 0 24 22.5 29000000 60 0",
                    "5 23.99", nullptr},
        // Without an end section its diameter is not used.
        SectionCase{"EndDiameterWithoutEndSection", "1 1 4 0 ", "0 0 24 22.5 29000000 60 0", "0 30",
                    nullptr},
        // A non-circular section takes its diameter from the perimeter.
        SectionCase{"PerimeterGiven", "1 1 4 0 ", "75.4 0 0 22.5 29000000 60 0", "0 0", nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// --- the order of the layer points ----------------------------------------------

struct LayerCase {
    const char* name;
    const char* line4;
    const char* depths[4];  // the four layer points, top and bottom of two layers
    const char* where;      // the point line of the stop; nullptr: the run goes on
};

void PrintTo(const LayerCase& c, std::ostream* os) { *os << c.name; }

class LayerOrderCheck : public InputCheck, public ::testing::WithParamInterface<LayerCase> {};

// The default project's four layer points (clay over sand), each at the
// depth given instead of its own.
Lines fourPoints(const char* const depths[4]) {
    Lines out = Project().layers;
    for (std::size_t i = 0; i < 4; ++i) {
        std::string& point = out[2 * i];
        point.replace(0, point.find(' '), depths[i]);
    }
    return out;
}

TEST_P(LayerOrderCheck, StopsAtTheFirstPointAboveTheOneBefore) {
    const LayerCase c = GetParam();
    Project p;
    p.line4 = c.line4;
    p.layers = fourPoints(c.depths);
    if (c.where)
        expectStop(p, T + c.where, false, c.name);
    else
        expectRun(p, c.name);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LayerOrderCheck,
    ::testing::Values(LayerCase{"LayerEndsAboveItsTop",
                                "1 1 4 0 ",
                                {"0", "35", "35", "30"},
                                "POINT   4 AT     30.00 FT. LIES ABOVE POINT   3 AT     35.00 FT."},
                      LayerCase{"LayerStartsAboveTheOneBefore",
                                "1 1 4 0 ",
                                {"0", "25", "20", "75"},
                                "POINT   3 AT     20.00 FT. LIES ABOVE POINT   2 AT     25.00 FT."},
                      LayerCase{"FirstLayer",
                                "1 1 4 0 ",
                                {"5", "0", "35", "75"},
                                "POINT   2 AT      0.00 FT. LIES ABOVE POINT   1 AT      5.00 FT."},
                      // Compared as read: snapping would have closed this gap.
                      LayerCase{"SmallestStepUp",
                                "1 1 4 0 ",
                                {"0", "35", "34.99", "75"},
                                "POINT   3 AT     34.99 FT. LIES ABOVE POINT   2 AT     35.00 FT."},
                      // Only the first fault is named.
                      LayerCase{"FirstOfTwo",
                                "1 1 4 0 ",
                                {"0", "35", "25", "20"},
                                "POINT   3 AT     25.00 FT. LIES ABOVE POINT   2 AT     35.00 FT."},
                      LayerCase{"MetresInSI",
                                "2 1 4 0 ",
                                {"0", "35", "25", "75"},
                                "POINT   3 AT     25.00 M.  LIES ABOVE POINT   2 AT     35.00 M. "},
                      // Equal depths pass: a layer boundary, and a layer of no thickness.
                      LayerCase{
                          "EqualDepthsAtABoundary", "1 1 4 0 ", {"0", "35", "35", "75"}, nullptr},
                      LayerCase{"LayerOfNoThickness", "1 1 4 0 ", {"0", "0", "0", "75"}, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// --- their place among the checks -------------------------------------------------

// The soil depth check comes first, then the section, then the layer order.
TEST_F(InputCheck, SoilDepthThenSectionThenLayerOrder) {
    const char* const badOrder[4] = {"0", "35", "25", "75"};
    Project p;
    p.line5 = "0 0 0 22.5 29000000 60 0";
    p.layers = fourPoints(badOrder);

    p.line9 = "59 0";  // below the required 60 ft
    Outcome o = runAndRead(p);
    EXPECT_EQ(o.status, 1);
    ASSERT_EQ(o.afterDate.size(), 5u);
    EXPECT_EQ(o.afterDate[3].rfind(T + "COMPUTATION DOES NOT PROCEED BECAUSE THE DEEPEST SOIL", 0),
              0u)
        << o.afterDate[3];

    p.line9 = "75 0";
    o = runAndRead(p);
    EXPECT_EQ(o.status, 1);
    ASSERT_EQ(o.afterDate.size(), 6u);
    EXPECT_EQ(o.afterDate[3], SectionHead);
}

}  // namespace
}  // namespace tarvo::engine::testing
