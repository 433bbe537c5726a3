// Reading the project and CPT files: values as stored after the reading
// conversions, the line grouping, the segment table built from the layer
// points, and the stops on input the engine cannot hold or read.
#include "driver.h"
#include "test_driver_support.h"

#include <memory>
#include <string>
#include <vector>

namespace tarvo::engine::testing {
namespace {

using Lines = std::vector<std::string>;
// Ten blanks, the margin in front of report messages. InputStop cuts the same ten characters with
// substr(10) to find the message on the console, so the two lengths must change together.
const std::string T = "          ";

// --- conversions while reading ---------------------------------------------------

TEST_F(EngineRun, SectionConversions) {
    // Three raw input lines and the five section values expected after reading. The areas are in
    // ft2 and the diameters in inches, since these cases are in English units.
    struct Case {
        const char* line5;
        const char* line6;
        const char* line7;
        double tipArea, od, id, endLength, endID;
    };
    // Traced: an area of 144 in2 gives 144 / 144 = 1.0 ft2, and a perimeter of 31.416 in gives
    // 31.416 / 3.1416 = 10 in. In the second case the line also gives diameters 12 and 11, but the
    // perimeter wins: 12 is replaced and 11 becomes 0. An end length of 0 is replaced by the pile
    // length less 1.0E-7.
    const Case cases[] = {
        // H-pile: in2 to ft2; the perimeter gives an equivalent diameter.
        {"48 144 0 0 29000000 60 0", "0 0", "0 1 6 0 4 1 0", 1.0, 48 / 3.1416, 0.0, 60 - 1.0E-7,
         0.0},
        // Perimeter 31.416 in: OD 10 in, no inside diameter.
        {"31.416 100 12 11 29000000 60 0", "0 0", "0 1 3 0 4 1 0", 100 / 144.0, 10.0, 0.0,
         60 - 1.0E-7, 0.0},
        // Open pipe without end section: its inside diameter, just short of
        // the total length.
        {"0 0 24 22.5 29000000 60 0", "0 0", "0 1 1 0 4 1 0", 0.0, 24.0, 22.5, 60 - 1.0E-7, 22.5},
        // An end section of its own is kept.
        {"0 0 24 22.5 29000000 60 0", "3 20", "0 1 1 0 4 1 0", 0.0, 24.0, 22.5, 3.0, 20.0},
    };
    for (const Case& c : cases) {
        Project p;
        p.line5 = c.line5;
        p.line6 = c.line6;
        p.line7 = c.line7;
        ASSERT_EQ(run(p), 0) << c.line5;
        const EngineState& s = engineState();
        EXPECT_DOUBLE_EQ(s.TipArea, c.tipArea) << c.line5;
        // The diameter may come from a division by 3.1416, so rounding is allowed for.
        EXPECT_NEAR(s.OuterDiameter, c.od, 1.0E-12) << c.line5;
        EXPECT_DOUBLE_EQ(s.InnerDiameter, c.id) << c.line5;
        // This comparison is tight enough to tell 60 - 1.0E-7 from a plain 60, so the small
        // shortening is itself under test.
        EXPECT_DOUBLE_EQ(s.EnhancedEndLength, c.endLength) << c.line5;
        EXPECT_DOUBLE_EQ(s.EnhancedEndID, c.endID) << c.line5;
    }
}

TEST_F(EngineRun, LayerPointConversionsEnglish) {
    Project p;
    p.line7 = "0 1 1 0 5 1 0";
    // A layer point takes two strings: the first starts with depth, soil type, earth pressure
    // coefficient and unit weight, the second with the side and end limits. The fourth item of the
    // second string depends on the soil: 400 for clay is a remolded strength and becomes 0.4,
    // while 25 for sand and 18 for silt are blow counts and stay undivided.
    p.layers = {
        "0.0 2 0.0 120 0.0 0.0 ", "0 2500 1500 400 2 20 30000 700 9000 1 1 ",
        "20 1 0.8 120 34 40 ",    "800 0 0.0 25 0.0 0.0 0 0 0 1 1 ",
        "20 3 0.8 60 30 0.0 ",    "0 0 700 18 0.0 0.0 0.0 0.0 0.0 1 1 ",
        "75 3 0.8 60 30 0.0 ",    "0 0 700 18 0.0 0.0 0.0 0.0 0.0 1 1 ",
    };
    ASSERT_EQ(run(p), 0);
    const EngineState& s = engineState();
    // Points counts from 1, so this is the first pair of strings.
    const LayerPoint& clay = s.Points(1);
    EXPECT_DOUBLE_EQ(clay.ShearStrength, 1.5);
    EXPECT_DOUBLE_EQ(clay.RemoldedStrength, 0.4);
    EXPECT_DOUBLE_EQ(clay.BlowCount, 2.0);  // yield stress ratio stays
    EXPECT_DOUBLE_EQ(clay.PlasticityIndex, 20.0);
    EXPECT_DOUBLE_EQ(clay.ConeResistance, 30000.0);  // converted where it is used
    EXPECT_DOUBLE_EQ(clay.UserSideFriction, 700.0);  // converted per segment
    EXPECT_DOUBLE_EQ(clay.MaxEndBearing, 2.5);
    // A limit entered as 0 means no limit: the flag becomes 1 and a very large value is stored, so
    // taking a minimum against it has no effect. The end limit of 2500 is a real one, which leaves
    // its flag at 0 and is stored as 2.5.
    EXPECT_EQ(clay.NoFrictionLimit, 1);
    EXPECT_DOUBLE_EQ(clay.MaxSideFriction, 9999999.0);
    EXPECT_EQ(clay.NoBearingLimit, 0);

    const LayerPoint& sand = s.Points(2);
    EXPECT_DOUBLE_EQ(sand.BlowCount, 25.0);
    // Stays 0 because the 25 went to the blow count; a value here would mean the item was also
    // read as a clay strength.
    EXPECT_DOUBLE_EQ(sand.RemoldedStrength, 0.0);
    EXPECT_DOUBLE_EQ(sand.MaxSideFriction, 0.8);
    EXPECT_EQ(sand.NoBearingLimit, 1);

    // Silt carries its blow count in the same place as sand.
    const LayerPoint& silt = s.Points(3);
    EXPECT_DOUBLE_EQ(silt.BlowCount, 18.0);
    EXPECT_DOUBLE_EQ(silt.RemoldedStrength, 0.0);
    EXPECT_DOUBLE_EQ(silt.ShearStrength, 0.7);

    // Water table at the first point lighter than 75 lb/ft3.
    EXPECT_DOUBLE_EQ(s.WaterDepth, 20.0);
}

TEST_F(EngineRun, WaterDepthInBothUnitSystems) {
    struct Case {
        const char* units;
        const char* weights[4];
        double water;
    };
    // The comparison is strict and its limit follows the units: 75 in English, 12 in SI. Weights
    // of exactly 75 or 12 therefore find no water and give 99999. The 60 in the last case would
    // pass the English limit but is heavy in SI, so it shows that the limit really switches.
    const Case cases[] = {
        {"1", {"120", "120", "60", "60"}, 35.0},
        {"1", {"120", "120", "80", "75"}, 99999.0},
        {"2", {"18", "18", "11.9", "10"}, 35.0},
        {"2", {"18", "18", "12", "60"}, 99999.0},
    };
    for (const Case& c : cases) {
        Project p;
        p.line4 = std::string(c.units) + " 1 4 0 ";
        // Diameter and modulus have to suit the unit system as well, or the run would work on an
        // absurd section: 24 in against 500 mm.
        p.line5 = std::string(c.units) == "1" ? "0 0 24 0 4000000 60 0" : "0 0 500 0 30000000 60 0";
        p.line7 = "0 1 3 0 4 1 0";
        // Copied to std::string because a literal and a const char* cannot be joined with +.
        const std::string w[4] = {c.weights[0], c.weights[1], c.weights[2], c.weights[3]};
        // The second and third points share depth 35, where the soil changes from clay to sand.
        // The third is the first light one in the cases that find water, hence the expected 35.
        p.layers = {
            "0.0 2 0.0 " + w[0] + " 0.0 0.0 ", "0 0 600 300 3 25 20000 0 0 1 1 ",
            "35 2 0.0 " + w[1] + " 0.0 0.0 ",  "0 0 1400 700 1.5 20 36000 0 0 1 1 ",
            "35 1 0.8 " + w[2] + " 34 40 ",    "0 0 0.0 25 0.0 0.0 0 0 0 1 1 ",
            "75 1 0.8 " + w[3] + " 36 40 ",    "0 0 0.0 30 0.0 0.0 0 0 0 1 1 ",
        };
        ASSERT_EQ(run(p), 0) << p.layers[0];
        EXPECT_DOUBLE_EQ(engineState().WaterDepth, c.water) << c.weights[2];
    }
}

TEST_F(EngineRun, SIValuesAreNotDivided) {
    Project p;
    p.line4 = "2 1 4 0 ";
    // The second item is the tip area. In English units 0.5 would be divided by 144; here it has
    // to come back unchanged.
    p.line5 = "0 0.5 500 0 30000000 20 0";
    p.line7 = "0 1 3 0 4 1 0";
    p.line9 = "30 0";
    p.layers = twoLayers("10", "30");
    ASSERT_EQ(run(p), 0);
    const EngineState& s = engineState();
    EXPECT_DOUBLE_EQ(s.TipArea, 0.5);
    // The English conversion would have made this 0.6, so 600 proves that the division by 1000 is
    // skipped.
    EXPECT_DOUBLE_EQ(s.Points(1).ShearStrength, 600.0);
    EXPECT_DOUBLE_EQ(s.Points(1).RemoldedStrength, 300.0);
    EXPECT_EQ(s.Units, 2);
}

// --- line grouping of lines 11 to 15 and the CPT file ---------------------------------

TEST_F(EngineRun, OptionalLineGroups) {
    // The first string of tz is a flag; after a flag of 1 come a count and that many depth lines.
    // The first item of area is its row count. The last two fields are the counts the engine
    // should hold.
    struct Case {
        const char* name;
        Lines tz;
        Lines area;
        int tzCount;
        int areaRows;
    };
    const Case cases[] = {
        {"NoTzRowsWithModeZero", {"0"}, {"2 0", "5 6", "7 8"}, 0, 2},
        {"TzFlagWithCountZero", {"1", "0"}, {"2 2", "0 50", "60 40"}, 0, 2},
        {"TzDepths", {"1", "3", "10 ", "35.5 ", "90 "}, {"1 2"}, 3, 1},
        {"NoRows", {"0"}, {"0 1"}, 0, 0},
    };
    for (const Case& c : cases) {
        Project p;
        p.tz = c.tz;
        p.area = c.area;
        p.line12 = "1 0.75";
        p.line13 = "0 2";
        p.line15 = "2 12.5";
        ASSERT_EQ(run(p), 0) << c.name << console();
        const EngineState& s = engineState();
        EXPECT_EQ(s.TZDepthCount, c.tzCount) << c.name;
        EXPECT_EQ(s.AreaRowCount, c.areaRows) << c.name;
        EXPECT_EQ(s.LoadingType, 1) << c.name;
        EXPECT_DOUBLE_EQ(s.TensionFactor, 0.75) << c.name;
        EXPECT_EQ(s.ClayCondition, 0) << c.name;
        EXPECT_EQ(s.PlugCondition, 2) << c.name;
        // Line 15 is read from its own line, never from a row line.
        EXPECT_EQ(s.CriticalDepthOption, 2) << c.name;
        EXPECT_DOUBLE_EQ(s.UserCriticalDepth, 12.5) << c.name;
        // With option 2 the depth given by the user becomes the critical depth in force.
        EXPECT_DOUBLE_EQ(s.CriticalDepth, 12.5) << c.name;
    }
    // The last case read the rows of the first: check their values once.
    Project p;
    p.area = {"2 0", "5 6", "7 8"};
    ASSERT_EQ(run(p), 0);
    // Rows count from 1: row 2 is the line "7 8", split into distance and value.
    EXPECT_DOUBLE_EQ(engineState().AreaDistance(2), 7.0);
    EXPECT_DOUBLE_EQ(engineState().AreaValue(2), 8.0);
    p.tz = {"1", "3", "10 ", "35.5 ", "90 "};
    ASSERT_EQ(run(p), 0);
    EXPECT_DOUBLE_EQ(engineState().TZDepth(2), 35.5);
}

TEST_F(EngineRun, CptTableIsRead) {
    // The header holds the units flag and the row count; the rows after it hold depth and
    // resistance in exponent form.
    ASSERT_EQ(run(Project(),
                  {" 1 3", "  0.00E+00  8.00E+02", "  3.00E+00  1.00E+03", "  6.50E+00  8.00E+03"}),
              0);
    const EngineState& s = engineState();
    EXPECT_EQ(s.CPTUnitsFlag, 1);
    // Asserted before the rows are looked at, since row 3 means nothing if fewer were read.
    ASSERT_EQ(s.CPTRowCount, 3);
    EXPECT_DOUBLE_EQ(s.CPTDepth(3), 6.5);
    EXPECT_DOUBLE_EQ(s.CPTResistance(2), 1000.0);
}

// --- segment table ------------------------------------------------------------------------

TEST(SegmentTable, InterpolatesExtrapolatesAndHoldsBelowTheLastPoint) {
    // The state is filled by hand without a run, so the table depends on just the fields set
    // below. They must all be in place before buildSegmentTable is called.
    auto state = std::make_unique<EngineState>();
    EngineState& s = *state;
    s.Units = 1;
    s.Increment = 1.0;
    s.LoadingType = 1;
    s.TensionFactor = 0.5;
    s.LayerPointCount = 4;
    struct P {
        double depth, type, weight, user;
    };
    // Two points at 2.3 mark a layer boundary: the first closes the clay at 110, the second opens
    // the sand at 60. Interpolating across the pair would divide by a zero depth difference.
    const P points[] = {{0.0, 2, 100, 1000}, {2.3, 2, 110, 2000}, {2.3, 1, 60, 0}, {4.0, 1, 66, 0}};
    for (int i = 1; i <= 4; ++i) {
        s.Points(i).PointDepth = points[i - 1].depth;
        s.Points(i).SoilType = points[i - 1].type;
        s.Points(i).UnitWeight = points[i - 1].weight;
        s.Points(i).UserSideFriction = points[i - 1].user;
    }
    s.SegmentCount = 6;
    buildSegmentTable(s);

    struct Seg {
        double top, type, weight;
    };
    // Values are taken at mid-depth, while the layer is chosen by the segment top. Segment 1 has
    // its middle at 0.5, giving 100 + 0.5 x 10 / 2.3 = 102.17. Segment 3 has its top at 2 in the
    // clay but its middle at 2.5, so the clay line runs on to 110.87 instead of dropping to the
    // sand's 60.
    const Seg expected[] = {
        {0, 2, 100 + 0.5 * 10 / 2.3},
        {1, 2, 100 + 1.5 * 10 / 2.3},
        {2, 2, 100 + 2.5 * 10 / 2.3},  // straddles the boundary: its top's layer, extrapolated
        {3, 1, 60 + 1.2 * 6 / 1.7},
        {4, 1, 66},  // at the last point: that point's values
        {5, 1, 66},
    };
    for (int i = 1; i <= 6; ++i) {
        const Seg& e = expected[i - 1];
        EXPECT_DOUBLE_EQ(s.SegmentTop(i), e.top) << i;
        EXPECT_DOUBLE_EQ(s.SegmentBottom(i), e.top + 1.0) << i;
        EXPECT_DOUBLE_EQ(s.SoilType(i), e.type) << i;
        EXPECT_NEAR(s.UnitWeight(i), e.weight, 1.0E-12) << i;
    }
    // English user values under tension: tension factor and lb/ft2 to kip/ft2.
    EXPECT_NEAR(s.UserSideFriction(1), (1000 + 0.5 * 1000 / 2.3) * 0.5 / 1000, 1.0E-12);
}

TEST(SegmentTable, FirstLayerWithoutThicknessBelowTheGroundLineStaysFinite) {
    // The first two points share a depth below the ground line: the first
    // segment finds no slope between them and takes the first point's values.
    auto state = std::make_unique<EngineState>();
    EngineState& s = *state;
    s.Units = 2;
    s.Increment = 1.0;
    s.LayerPointCount = 4;
    // Segments 1 and 2, with tops at 0 and 1, lie above the first point. Segment 3 has its top
    // exactly on the shared depth 2 and belongs to the lower layer, so it uses the points at 2 and
    // 6.
    const double depth[] = {2.0, 2.0, 2.0, 6.0};
    const double weight[] = {18.0, 17.0, 10.0, 12.0};
    for (int i = 1; i <= 4; ++i) {
        s.Points(i).PointDepth = depth[i - 1];
        s.Points(i).SoilType = i <= 2 ? 2.0 : 1.0;
        s.Points(i).UnitWeight = weight[i - 1];
    }
    s.SegmentCount = 4;
    buildSegmentTable(s);
    // At mid-depth 2.5 the sand gives 10 + 0.5 x 2 / 4 = 10.25, and at 3.5 it gives 10.75.
    const double expected[] = {18.0, 18.0, 10.0 + 0.5 * 2.0 / 4.0, 10.0 + 1.5 * 2.0 / 4.0};
    const double type[] = {2.0, 2.0, 1.0, 1.0};
    for (int i = 1; i <= 4; ++i) {
        EXPECT_DOUBLE_EQ(s.UnitWeight(i), expected[i - 1]) << i;
        EXPECT_DOUBLE_EQ(s.SoilType(i), type[i - 1]) << i;
    }
}

// --- stops on input the engine cannot hold or read --------------------------------------------

struct StopCase {
    const char* name;
    Project project;
    Lines cpt;
    const char* file;   // the file the message names
    const char* where;  // ", line L, item I" or similar
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// StopCase. Without it a failure would print the parameter as raw bytes.
void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }

std::vector<StopCase> stopCases() {
    std::vector<StopCase> cases;
    const Lines noCpt = {" 1 0"};
    // Returns a default project with one change applied, so a case differs from a valid input in a
    // single place and the stop can be traced to it.
    auto with = [](auto change) {
        Project p;
        change(p);
        return p;
    };
    cases.push_back({"TooManyLayerPoints", with([](Project& p) { p.line4 = "1 1 82 0 "; }), noCpt,
                     "p.tv6d", "line 4, item 3"});
    // A single point leaves no interval to interpolate in.
    cases.push_back({"OneLayerPoint", with([](Project& p) { p.line4 = "1 1 1 0 "; }), noCpt,
                     "p.tv6d", "line 4, item 3"});
    cases.push_back({"PrintIncrementZero", with([](Project& p) { p.line4 = "1 0 4 0 "; }), noCpt,
                     "p.tv6d", "line 4, item 2"});
    cases.push_back({"IncrementZero", with([](Project& p) { p.line7 = "0 0 1 0 4 1 0"; }), noCpt,
                     "p.tv6d", "line 7, item 2"});
    cases.push_back({"IncrementNegative", with([](Project& p) { p.line7 = "0 -1 1 0 4 1 0"; }),
                     noCpt, "p.tv6d", "line 7, item 2"});
    cases.push_back({"TooManyTzDepths", with([](Project& p) {
                         p.tz = {"1", "101"};
                     }),
                     noCpt, "p.tv6d", "line 19, item 1"});
    cases.push_back({"TooManyAreaRows", with([](Project& p) { p.area = {"101 2"}; }), noCpt,
                     "p.tv6d", "line 21, item 1"});
    cases.push_back({"TooManyCptRows", Project(), {" 1 1001"}, "p.cpt", "line 1, item 2"});
    cases.push_back({"NotANumber", with([](Project& p) { p.line5 = "0 0 24 abc 29000000 60 0"; }),
                     noCpt, "p.tv6d", "line 5, item 4"});
    // Emptying the string is not enough, as a blank line would remain; the test body recognises
    // this case by name and drops the last line too.
    cases.push_back({"PrematureEnd", with([](Project& p) { p.line15 = ""; }), noCpt, "p.tv6d",
                     "unexpected end of file"});
    cases.push_back(
        {"CptPrematureEnd", Project(), {" 1 3", "  0.00E+00  8.00E+02"}, "p.cpt", "line 3"});
    return cases;
}

class InputStop : public EngineRun, public ::testing::WithParamInterface<StopCase> {};

TEST_P(InputStop, ReportsTheFileLineAndItemAndReturnsOne) {
    const StopCase& c = GetParam();
    Project p = c.project;
    // Renaming the case without changing this string would send it down the ordinary path. The
    // files are written by hand because the shortened list of lines is no longer a Project that
    // run can take.
    if (std::string(c.name) == "PrematureEnd") {
        Lines lines = p.lines();
        lines.pop_back();
        write("names.dat", names());
        write("p.tv6d", lines);
        write("p.cpt", c.cpt);
        ASSERT_EQ(ITARVO(10), 1);
    } else {
        ASSERT_EQ(run(p, c.cpt), 1);
    }
    const Lines r = report();
    // Asserted because the fixed indexes up to 29 below would otherwise reach past the end.
    ASSERT_EQ(r.size(), 30u);  // the head, the date block and the message
    EXPECT_EQ(r[25], "               Date:  March 05, 2014     Time:  09:07:03");
    EXPECT_EQ(r[26], "");
    EXPECT_EQ(r[27], "");
    EXPECT_EQ(r[28], T + "COMPUTATION DOES NOT PROCEED BECAUSE OF AN INPUT ERROR:");
    const std::string& message = r[29];
    // Searching backwards from position 0 can match just at the start, so this checks that the
    // message begins with the margin.
    EXPECT_EQ(message.rfind(T, 0), 0u);
    EXPECT_NE(message.find(dir_.string() + "/" + c.file), std::string::npos) << message;
    EXPECT_NE(message.find(c.where), std::string::npos) << message;
    EXPECT_NE(console().find(message.substr(10)), std::string::npos);
    // The stop comes before any plot data is written.
    EXPECT_EQ(plot(), "");
}

// The case names become part of the test names, so they must be unique and hold no blanks or
// punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, InputStop, ::testing::ValuesIn(stopCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EngineRun, MissingProjectOrCptFileStops) {
    for (const char* missing : {"p.tv6d", "p.cpt"}) {
        // All files are written anew for both passes, since the pass before has removed one of
        // them.
        write("names.dat", names());
        write("p.tv6d", Project().lines());
        write("p.cpt", {" 1 0"});
        fs::remove(dir_ / missing);
        ASSERT_EQ(ITARVO(10), 1) << missing;
        const Lines r = report();
        // The report exists and carries the message even when the project file is missing, so it
        // is opened before the input files are.
        ASSERT_EQ(r.size(), 30u) << missing;
        EXPECT_NE(r[29].find(dir_.string() + "/" + missing), std::string::npos) << r[29];
    }
}

// --- names.dat ------------------------------------------------------------------------------

TEST_F(EngineRun, MissingOrShortNamesListStopsOnTheConsole) {
    // The empty list stands for no file at all. Three entries are too few even for the console
    // questions, unlike the five entries of the next test.
    for (const Lines& list : {Lines{}, Lines{"2014.6.10", "B1", "B2"}}) {
        fs::remove(dir_ / "names.dat");
        if (!list.empty()) write("names.dat", list);
        EXPECT_EQ(ITARVO(10), 1);
        EXPECT_NE(console().find("names.dat"), std::string::npos) << console();
        EXPECT_FALSE(fs::exists(dir_ / "p.tv6o"));
    }
}

TEST_F(EngineRun, IncompleteNamesListAsksOnTheConsole) {
    Lines list = names();
    // Index 4 is the project path and index 5 the report path, so the cut leaves the list without
    // a report path or anything after it. The engine still asks for the project name again.
    list.resize(5);
    write("names.dat", list);
    write("p.tv6d", Project().lines());
    // The first answer ends in CR LF and the others in LF alone. A carriage return left on the
    // name would make the ProjectPath check fail.
    setConsoleInput("p.tv6d\r\nq.tv6o\nq.tv6p\n");
    // The CPT path keeps what the list held (nothing here), so the run ends
    // at opening the CPT file, with the report already written by the names
    // given on the console.
    EXPECT_EQ(ITARVO(10), 1);
    const std::string prompts =
        "\n\n       ENTER A FILE NAME FOR YOUR INPUT FILE.\n ENTER >\n"
        "\n\n       ENTER A FILE NAME FOR YOUR OUTPUT FILE.\n ENTER >\n"
        "\n\n       ENTER A FILE NAME FOR YOUR GRAPHIC DATA FILE.\n ENTER >\n";
    EXPECT_EQ(console().rfind(prompts, 0), 0u) << console();
    EXPECT_EQ(engineState().ProjectPath, "p.tv6d");
    EXPECT_EQ(engineState().ReportPath, "q.tv6o");
    EXPECT_EQ(engineState().PlotPath, "q.tv6p");
    // The name was given without a directory, so finding the report here relies on the run working
    // inside dir_.
    const Lines r = splitLines(readFile(dir_ / "q.tv6o"));
    // One line shorter than after an input error, because this stop writes a single message line
    // without the heading above it.
    ASSERT_EQ(r.size(), 29u);
    EXPECT_EQ(r[19], "     Name of plot output file    : q.tv6p");
    EXPECT_EQ(r[28], T + "THE FILE NAME LIST GIVES NO PATH FOR THE CPT FILE.");
}

TEST_F(EngineRun, EndOfConsoleInputStopsInsteadOfWaiting) {
    Lines list = names();
    list.resize(6);
    write("names.dat", list);
    // One answer for three questions: the second prompt is still printed, then the input ends and
    // the third must not appear.
    setConsoleInput("only-one-name.tv6d\n");
    EXPECT_EQ(ITARVO(10), 1);
    const std::string c = console();
    EXPECT_NE(c.find("ENTER A FILE NAME FOR YOUR OUTPUT FILE."), std::string::npos);
    EXPECT_EQ(c.find("ENTER A FILE NAME FOR YOUR GRAPHIC DATA FILE."), std::string::npos);
    EXPECT_NE(c.find("(END OF INPUT)"), std::string::npos) << c;
    EXPECT_FALSE(fs::exists(dir_ / "p.tv6o"));
}

TEST_F(EngineRun, OverlongPathStopsWithAReportMessage) {
    Lines list = names();
    // The 260 letters alone exceed 255, so the path is too long whatever the length of dir_.
    list[4] = dir_.string() + "/" + std::string(260, 'x') + ".tv6d";
    write("names.dat", list);
    EXPECT_EQ(ITARVO(10), 1);
    const Lines r = report();
    ASSERT_EQ(r.size(), 29u);
    // The length is computed, as it varies with the directory of the test.
    EXPECT_EQ(r[28], T + "THE PATH OF THE PROJECT FILE HAS " + std::to_string(list[4].size()) +
                         " CHARACTERS; AT MOST 255 ARE ALLOWED.");
    EXPECT_FALSE(fs::exists(dir_ / "p.tv6p"));

    // With the report path itself too long, the console alone tells.
    list = names();
    // The list was reset first, so the report path is the one at fault. With no report to open,
    // the message can go to the console alone.
    list[5] = dir_.string() + "/" + std::string(260, 'y') + ".tv6o";
    write("names.dat", list);
    EXPECT_EQ(ITARVO(10), 1);
    EXPECT_NE(console().find("THE PATH OF THE REPORT FILE HAS"), std::string::npos);
}

TEST_F(EngineRun, CallAfterAFailedCallStartsClean) {
    Project bad;
    bad.line5 = "0 0 24 abc 29000000 60 0";
    ASSERT_EQ(run(bad), 1);
    // Both runs share one process, so anything the failed call left in the engine would carry over
    // into this one.
    ASSERT_EQ(run(Project()), 0);
    const Lines r = report();
    // The clean call runs to its results, with no trace of the failed one.
    EXPECT_LT(resultHeadingLine(r), r.size());
    // Also shows that the second run replaces the report file instead of appending to it.
    for (const std::string& line : r)
        EXPECT_EQ(line.find("INPUT ERROR"), std::string::npos) << line;
}

}  // namespace
}  // namespace tarvo::engine::testing
