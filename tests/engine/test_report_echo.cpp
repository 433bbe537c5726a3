// The input echo of the report, run through the entry point and compared
// line by line with text written from the report layout.
#include "test_driver_support.h"

#include <ostream>
#include <string>
#include <vector>

namespace tarvo::engine::testing {
namespace {

using Lines = std::vector<std::string>;

// Report lines are compared whole, so this prefix has to match the layout blank for blank. Unit
// lines such as "            FT." are written out without it because they start at their own
// column.
const std::string T = "          ";  // the echo's 10 blanks

// An SI project: 20 m pile in 10 m of clay over sand down to 30 m.
Project siProject() {
    Project p;
    // The leading 2 selects SI units; the closed pipe case has 1 there and gets inches, feet and
    // PSI.
    p.line4 = "2 1 4 0 ";
    // Order of the numbers, as the echoes show it: perimeter, tip area, outside diameter, internal
    // diameter, modulus, total length, stickup. Section sizes are in mm (tip area in m2) and
    // lengths in m, so this is a 500 mm pile 20 m long with no stickup.
    p.line5 = "0 0 500 0 30000000 20 0";
    // The first five numbers are zero friction length, length increment, pile type, taper angle
    // and load transfer method. Type 3 is the precast pile, and method 4 is API.
    p.line7 = "0 1 3 0 4 1 0";
    p.line9 = "30 0";
    // Two strings make one soil point. The first holds depth, soil type (2 clay, 1 sand), lateral
    // pressure, unit weight, friction angle and bearing factor; the second holds limits, strengths
    // and factors. The depth of 10 appears twice, once as the bottom of the clay and once as the
    // top of the sand, which is how a layer boundary is given.
    p.layers = {
        "0.0 2 0.0 18 0.0 0.0 ", "50 0 30 15 3 25 1500 0 0 1 1 ",
        "10 2 0.0 18 0.0 0.0 ",  "60 0 40 20 2.5 20 1800 0 0 1 1 ",
        "10 1 0.8 10 34 40 ",    "0 0 0.0 25 0.0 0.0 0 0 0 0.9 0.8 ",
        "30 1 0.8 10 36 40 ",    "0 0 0.0 30 0.0 0.0 0 0 0 0.9 0.8 ",
    };
    return p;
}

// --- pile type, axial stiffness, pile properties ----------------------------------

struct PileCase {
    // Becomes the suffix of the test name, so it must be unique and made of letters, digits and
    // underscores, as GoogleTest requires.
    const char* name;
    Project project;
    // The length of this list decides how many report lines are fetched. Ending it with the SOIL
    // INFORMATIONS heading makes an extra or lost line anywhere above show up as a mismatch; a
    // list cut short would still pass on its remaining lines.
    Lines expected;  // from "PILE TYPE : " down to the line before the soil table's blanks
};

// Builds one case per pile type or section variant. Each block starts from a fresh Project, so a
// change made for one case does not leak into the next.
std::vector<PileCase> pileCases() {
    std::vector<PileCase> cases;

    {  // Closed steel pipe, no enhanced end section, area from the section.
        Project p;
        p.line4 = "1 1 4 1 ";
        cases.push_back({"SteelPipeClosedAreaFromSection",
                         p,
                         {T + "PILE TYPE : ",
                          "",
                          T + "Steel pipe pile or non-tapered portion of monotube pile",
                          T + "- Close-Ended Pile",
                          "",
                          "",
                          T + "DATA FOR AXIAL STIFFNESS : ",
                          "",
                          T + "- MODULUS OF ELASTICITY     = 0.290E+08 PSI",
                          T + "- CROSS SECTION AREA        =     54.78 IN2",
                          "",
                          "",
                          T + "CIRCULAR PILE PROPERTIES : ",
                          "",
                          T + "- OUTSIDE DIAMETER, OD      =     24.00 IN.",
                          T + "- INTERNAL DIAMETER, ID     =     22.50 IN.",
                          T + "- TOTAL PILE LENGTH, TL     =     60.00 FT.",
                          T + "- PILE STICKUP LENGTH, PSL  =      0.00 FT.",
                          T + "- ZERO FRICTION LENGTH, ZFL =      0.00 FT.",
                          T + "- INCREMENT OF PILE LENGTH",
                          T + "  USED IN COMPUTATION       =      1.00 FT.",
                          T + "- LENGTH OF ENHANCED ",
                          T + "  END SECTION               =     60.00 FT.",
                          T + "- INTERNAL DIAMETER OF ",
                          T + "  ENHANCED END SECTION      =     22.50 IN.",
                          "",
                          "",
                          T + "PLUGGED/UNPLUGGED CONDITIONS : ",
                          T + "Internal Pile Plug Calculated by Program",
                          "",
                          "",
                          "",
                          T + "SOIL INFORMATIONS :"}});
    }
    {  // Open pipe whose end section is as long as the embedded pile: no
       // end-section lines; constant area; forced unplugged.
        Project p;
        p.line5 = "0 0 24 22.5 29000000 60 5";
        p.line6 = "55 20";
        // The 40 comes back as the cross section area of 40.00 IN2. The section itself, 24 in by
        // 22.5 in, would give 54.78, so the expected value shows that the entered area wins.
        p.line9 = "75 40";
        // The second number, 2, gives the "Unplugged for open-ended pile" text in place of the
        // plug calculated by the program.
        p.line13 = "1 2";
        p.area = {"1 1"};
        cases.push_back({"SteelPipeEndSectionAsLongAsPile",
                         p,
                         {T + "PILE TYPE : ",
                          "",
                          T + "Steel pipe pile or non-tapered portion of monotube pile",
                          "",
                          "",
                          T + "DATA FOR AXIAL STIFFNESS : ",
                          "",
                          T + "- MODULUS OF ELASTICITY     = 0.290E+08 PSI",
                          T + "- CROSS SECTION AREA        =     40.00 IN2",
                          "",
                          "",
                          T + "CIRCULAR PILE PROPERTIES : ",
                          "",
                          T + "- OUTSIDE DIAMETER, OD      =     24.00 IN.",
                          T + "- INTERNAL DIAMETER, ID     =     22.50 IN.",
                          T + "- TOTAL PILE LENGTH, TL     =     60.00 FT.",
                          T + "- PILE STICKUP LENGTH, PSL  =      5.00 FT.",
                          T + "- ZERO FRICTION LENGTH, ZFL =      0.00 FT.",
                          T + "- INCREMENT OF PILE LENGTH",
                          T + "  USED IN COMPUTATION       =      1.00 FT.",
                          "",
                          "",
                          T + "PLUGGED/UNPLUGGED CONDITIONS : ",
                          T + "Unplugged for open-ended pile",
                          "",
                          "",
                          "",
                          T + "SOIL INFORMATIONS :"}});
    }
    {  // H-pile: the tip area as read (in2), noncircular properties.
        Project p;
        // A noncircular pile gives perimeter 48 and tip area 144 and leaves both diameters 0. The
        // echo then prints perimeter and tip area where a circular pile has its diameters.
        p.line5 = "48 144 0 0 29000000 60 0";
        // The leading 2 is the zero friction length, expected below as 2.00 FT., and the third
        // number, 6, is the H-pile type.
        p.line7 = "2 1 6 0 4 1 0";
        p.line13 = "1 1";
        cases.push_back({"HPile",
                         p,
                         {T + "PILE TYPE : ",
                          "",
                          T + "H-Pile/Steel Pile",
                          "",
                          "",
                          T + "DATA FOR AXIAL STIFFNESS : ",
                          "",
                          T + "- MODULUS OF ELASTICITY     = 0.290E+08 PSI",
                          T + "- CROSS SECTION AREA        =    144.00 IN2",
                          "",
                          "",
                          T + "NONCIRCULAR PILE PROPERTIES : ",
                          "",
                          T + "- TOTAL PILE LENGTH, TL     =     60.00 FT.",
                          T + "- PILE STICKUP LENGTH, PSL  =      0.00 FT.",
                          T + "- ZERO FRICTION LENGTH, ZFL =      2.00 FT.",
                          T + "- PERIMETER OF PILE         =     48.00 IN.",
                          T + "- TIP AREA OF PILE          =    144.00 IN2",
                          T + "- INCREMENT OF PILE LENGTH",
                          T + "  USED IN COMPUTATION       =      1.00 FT.",
                          "",
                          "",
                          "",
                          T + "SOIL INFORMATIONS :"}});
    }
    {  // SI square precast pile, areas along the depth.
        Project p = siProject();
        // The pile type stays 3, as in siProject(). Perimeter 1600 mm and tip area 0.16 m2 with no
        // outside diameter turn the echo from "Circular/Tubular" to
        // "Square/Rectangular/Orthogonal". The numbers agree with a 400 mm square: 4 * 400 = 1600
        // and 0.4 * 0.4 = 0.16.
        p.line5 = "1600 0.16 0 0 30000000 20 0";
        // The first number, 3, is the count of depth and area pairs that follow; it has to change
        // with the list. The echo prints a row for each pair instead of the single area line.
        p.area = {"3 2", "0 0.16", "10 0.15", "20 0.14"};
        cases.push_back({"PrecastSquareSIAreaAlongDepth",
                         p,
                         {T + "PILE TYPE : ",
                          "",
                          T + "Precast concrete pile (Square/Rectangular/Orthogonal)",
                          "",
                          "",
                          T + "DATA FOR AXIAL STIFFNESS : ",
                          "",
                          T + "- MODULUS OF ELASTICITY     = 0.300E+08 KPA",
                          T + "- CROSS SECTION AREA ALONG DEPTH",
                          T + " DEPTH,M. " + T + " AREA,M2 ",
                          T + "      0.00" + T + "      0.16",
                          T + "     10.00" + T + "      0.15",
                          T + "     20.00" + T + "      0.14",
                          "",
                          "",
                          T + "NONCIRCULAR PILE PROPERTIES : ",
                          "",
                          T + "- TOTAL PILE LENGTH, TL     =     20.00 M. ",
                          T + "- PILE STICKUP LENGTH, PSL  =      0.00 M. ",
                          T + "- ZERO FRICTION LENGTH, ZFL =      0.00 M. ",
                          T + "- PERIMETER OF PILE         =   1600.00 MM.",
                          T + "- TIP AREA OF PILE          =      0.16 M2 ",
                          T + "- INCREMENT OF PILE LENGTH",
                          T + "  USED IN COMPUTATION       =      1.00 M. ",
                          "",
                          "",
                          "",
                          T + "SOIL INFORMATIONS :"}});
    }
    {  // SI circular precast pile: pi/4 OD2 in m2.
        // The diameter is read in mm but the area is printed in m2: pi/4 * 0.5^2 = 0.196, shown as
        // 0.20. No internal diameter line is expected for this type.
        Project p = siProject();
        cases.push_back({"PrecastCircularSI",
                         p,
                         {T + "PILE TYPE : ",
                          "",
                          T + "Precast concrete pile (Circular/Tubular)",
                          "",
                          "",
                          T + "DATA FOR AXIAL STIFFNESS : ",
                          "",
                          T + "- MODULUS OF ELASTICITY     = 0.300E+08 KPA",
                          T + "- CROSS SECTION AREA        =      0.20 M2 ",
                          "",
                          "",
                          T + "CIRCULAR PILE PROPERTIES : ",
                          "",
                          T + "- OUTSIDE DIAMETER, OD      =    500.00 MM.",
                          T + "- TOTAL PILE LENGTH, TL     =     20.00 M. ",
                          T + "- PILE STICKUP LENGTH, PSL  =      0.00 M. ",
                          T + "- ZERO FRICTION LENGTH, ZFL =      0.00 M. ",
                          T + "- INCREMENT OF PILE LENGTH",
                          T + "  USED IN COMPUTATION       =      1.00 M. ",
                          "",
                          "",
                          "",
                          T + "SOIL INFORMATIONS :"}});
    }
    {  // Timber pile with a taper angle and API RP-2A selected.
        Project p;
        p.line5 = "0 0 12 0 1500000 60 0";
        p.line7 = "0 1 2 0.5 4 1 0";
        cases.push_back({"TimberTapered",
                         p,
                         {T + "PILE TYPE : ",
                          "",
                          T + "Timber pile",
                          T + "Angle of taper for a tapered pile  (degrees) =      0.50",
                          "",
                          "",
                          T + "DATA FOR AXIAL STIFFNESS : ",
                          "",
                          T + "- MODULUS OF ELASTICITY     = 0.150E+07 PSI",
                          T + "- CROSS SECTION AREA        =    113.10 IN2",
                          "",
                          "",
                          T + "CIRCULAR PILE PROPERTIES : ",
                          "",
                          T + "- OUTSIDE DIAMETER, OD      =     12.00 IN.",
                          T + "- TOTAL PILE LENGTH, TL     =     60.00 FT.",
                          T + "- PILE STICKUP LENGTH, PSL  =      0.00 FT.",
                          T + "- ZERO FRICTION LENGTH, ZFL =      0.00 FT.",
                          T + "- INCREMENT OF PILE LENGTH",
                          T + "  USED IN COMPUTATION       =      1.00 FT.",
                          "",
                          "",
                          "",
                          T + "SOIL INFORMATIONS :"}});
    }
    return cases;
}

// GoogleTest finds this by argument-dependent lookup and uses it to show the parameter by name.
// Without it a failing case would be listed as a dump of the object's bytes.
void PrintTo(const PileCase& c, std::ostream* os) { *os << c.name; }

// The leading :: is needed: the enclosing namespace is also called testing, so a plain
// testing::WithParamInterface would be looked up there and not in GoogleTest.
class PileEcho : public EngineRun, public ::testing::WithParamInterface<PileCase> {};

TEST_P(PileEcho, PrintsTypeStiffnessAndProperties) {
    const PileCase& c = GetParam();
    // Stops the case on a failed run, since comparing a report that was not completed would only
    // add noise; the console text is attached to show why it failed.
    ASSERT_EQ(run(c.project), 0) << console();
    EXPECT_EQ(block(report(), T + "PILE TYPE : ", c.expected.size()), c.expected);
}

// The generator takes the case name as the test suffix, so a failure reads as Cases/PileEcho with
// the pile it concerns and not with an index.
INSTANTIATE_TEST_SUITE_P(Cases, PileEcho, ::testing::ValuesIn(pileCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EngineRun, TaperedTypeLinesAndTaperOnlyWithApi) {
    struct Case {
        int type;
        const char* angle;
        const char* flags;
        Lines lines;
    };
    // The angles are chosen so that the runs finish. With FHWA off, 1.25 degrees is accepted
    // although the tip would come out negative; the last row turns FHWA on, so it uses 0.2
    // degrees, which leaves a tip of about 7 in. Its blank second line is the place where the
    // angle line would have been.
    const Case cases[] = {
        {4,
         "1.25",
         "0 0 0 1 0 0 0 0 0 ",
         {T + "Raymond step-taper pile",
          T + "Angle of taper for a tapered pile  (degrees) =      1.25"}},
        {5,
         "1.25",
         "0 0 0 1 0 0 0 0 0 ",
         {T + "Raymond Uniform taper pile",
          T + "Angle of taper for a tapered pile  (degrees) =      1.25"}},
        {7, "0.2", "1 0 0 0 0 0 0 0 0 ", {T + "Tapered portion of Monotube pile", ""}},
    };
    for (const Case& c : cases) {
        Project p;
        p.line5 = "0 0 12 0 29000000 60 0";
        p.line7 = "0 1 " + std::to_string(c.type) + " " + c.angle + " 4 1 0";
        p.line8 = c.flags;
        ASSERT_EQ(run(p), 0);
        // Four lines are the heading, a blank, the type line and the one after it; the first two
        // are skipped in the comparison below.
        const Lines b = block(report(), T + "PILE TYPE : ", 4);
        EXPECT_EQ(Lines(b.begin() + 2, b.end()), c.lines) << c.type;
    }
}

// The stop needs three things together: a tapered pile type, FHWA in use as a method or as the
// load transfer, and an angle that brings the tip diameter below zero. The rows with status 0 each
// break one of them.
TEST_F(EngineRun, TaperNarrowingThePileBelowNothingStopsWhenFhwaIsUsed) {
    // A 12 in pile 60 ft long reaches a tip diameter of 0 at
    // atan(12 / 2 / 720) / 0.01745 = 0.4776 degrees.
    struct Case {
        int type;
        const char* angle;
        const char* flags;
        int transfer;
        // Expected return value of the run: 1 when it stops on the taper check, 0 when it goes
        // through.
        int status;
    };
    // Tip diameters for the two angles: at 1.25 degrees 12 - 2 * 720 * tan(1.25 deg) is about
    // -19.4 in, at 0.47 degrees it is about 0.19 in. The second row has the FHWA flag off and is
    // stopped by transfer 1 alone.
    const Case cases[] = {
        {7, "1.25", "1 0 0 0 0 0 0 0 0 ", 4, 1},  // FHWA table wanted
        {2, "1.25", "0 0 0 1 0 0 0 0 0 ", 1, 1},  // FHWA load transfer
        {5, "0.47", "1 0 0 0 0 0 0 0 0 ", 4, 0},  // tip still wider than 0
        {4, "1.25", "0 0 0 1 0 0 0 0 0 ", 4, 0},  // FHWA not used
        {1, "1.25", "1 0 0 0 0 0 0 0 0 ", 4, 0},  // not a tapered pile type
    };
    for (const Case& c : cases) {
        Project p;
        p.line5 = "0 0 12 0 29000000 60 0";
        p.line7 = "0 1 " + std::to_string(c.type) + " " + c.angle + " " +
                  std::to_string(c.transfer) + " 1 0";
        p.line8 = c.flags;
        ASSERT_EQ(run(p), c.status) << c.type << " " << c.angle;
        // The message is checked for stopped runs; for the others the status is the whole test.
        if (c.status == 0) continue;
        const Lines r = report();
        // Guards the iterator arithmetic below, as r.end() - 3 is undefined for a shorter list.
        ASSERT_GE(r.size(), 3u);
        // Compares the end of the report, so the message must also be the last thing written. The
        // limit is printed with three decimals, hence 0.478.
        EXPECT_EQ(
            Lines(r.end() - 3, r.end()),
            (Lines{T + "COMPUTATION DOES NOT PROCEED BECAUSE THE TAPER ANGLE GIVES A NEGATIVE",
                   T + "DIAMETER AT THE TIP OF THE PILE. THE TAPER ANGLE SHOULD BE SMALLER THAN",
                   T + "     0.478 DEGREES."}));
        // An index equal to the size stands for "no heading found", the same convention as an end
        // iterator.
        EXPECT_EQ(resultHeadingLine(r), r.size()) << "no results after the stop";
        EXPECT_EQ(plot(), "");
    }
}

// --- titles, methods, loading ----------------------------------------------------------

TEST_F(EngineRun, TitleLinesArePaddedToTheirFields) {
    Project p;
    // The text before the digits is 58 characters long, so a cut at 70 keeps 12 of the 20 that
    // follow: 0123456789AB.
    p.title =
        "A TITLE LONGER THAN SEVENTY CHARACTERS IS CUT AT SEVENTY: "
        "0123456789ABCDEFGHIJ";
    ASSERT_EQ(run(p), 0);
    const Lines b = block(report(), T + "* INPUT INFORMATION *", 9);
    // The other title fields are padded instead of cut, here to 60 characters: ENGINEER has 8,
    // followed by 52 blanks. The trailing blanks count in the comparison.
    EXPECT_EQ(
        b, (Lines{T + "* INPUT INFORMATION *", T + std::string(21, '*'), "", "", "",
                  T + "A TITLE LONGER THAN SEVENTY CHARACTERS IS CUT AT SEVENTY: 0123456789AB", "",
                  T + "DESIGNER   : ENGINEER" + std::string(52, ' '), ""}));
    // The job number field is also 60 wide, 3 characters of J-1 and 57 blanks. Asking for a block
    // of one line that starts with this exact text tests that the line is present.
    EXPECT_EQ(block(report(), T + "JOB NUMBER : J-1" + std::string(57, ' '), 1).size(), 1u);
    // No carriage return is kept from the CR LF lines.
    for (const std::string& l : report()) EXPECT_EQ(l.find('\r'), std::string::npos);
}

struct MethodCase {
    const char* name;
    Project project;
    // As with the pile cases, its length sets how many lines are compared. The lists end with the
    // two blanks after the loading lines, so an unexpected extra loading line would be caught.
    Lines expected;  // from "METHOD FOR UNIT LOAD TRANSFERS : " to the loading lines
};

std::vector<MethodCase> methodCases() {
    std::vector<MethodCase> cases;
    {
        Project p;
        p.line7 = "0 1 1 0 3 1 1";
        p.line8 = "1 1 1 1 1 1 1 1 1 ";
        p.line12 = "1 0.8";
        p.line13 = "0 0";
        // Option 2 is the critical depth given by the user, and 12.5 is that depth in feet.
        p.line15 = "2 12.5";
        cases.push_back({"AllMethodsUserDepthUndrainedTension",
                         p,
                         {T + "METHOD FOR UNIT LOAD TRANSFERS : ",
                          "",
                          T + "- Revised Lambda",
                          T + "  Reduced Unit Side Friction and Unit Side Resistance are used.",
                          "",
                          "",
                          "",
                          T + "COMPUTATION METHOD(S) FOR PILE CAPACITY : ",
                          "",
                          T + "- FHWA (Federal Highway Administration)",
                          T + "- USACE (U.S. Army Corps of Engineers)",
                          T + "  # Critical Depth Method for Sand:",
                          T + "    At User-Specified Critical Depth =     12.50 FT.",
                          T + "- Revised Lambda",
                          T + "- API RP 2A (American Petroleum Institute)",
                          T + "- Load-transfer Units specified by User",
                          T + "- NGI (Norwegian Geotechnical Institute)",
                          T + "- ICP/MTD (Imperial College of London)",
                          T + "  # Use Undrained Condition for Clay",
                          T + "- FUGRO (Offshore Driven Piles in Sand)",
                          T + "- UWA (University of Western Australia)",
                          "",
                          "",
                          T + "TYPE OF LOADING : ",
                          T + "- TENSION  ",
                          T + "  REDUCTION FACTOR FOR TENSION LOADING =      0.80",
                          "",
                          ""}});
    }
    {
        Project p;
        p.line7 = "0 1 1 0 2 1 0";
        p.line8 = "0 1 0 0 0 0 1 0 0 ";
        p.line12 = "1 0.8";
        // Option 1 takes the depth where the effective stress reaches its limit; no depth is
        // entered, so the second number is 0.
        p.line15 = "1 0";
        cases.push_back({"StressLimitDrainedTensionWithoutApi",
                         p,
                         {T + "METHOD FOR UNIT LOAD TRANSFERS : ",
                          "",
                          T + "- USACE (U.S. Army Corps of Engineers)",
                          T + "  Unfactored Unit Side Friction and Unit Side Resistance are used.",
                          "",
                          "",
                          "",
                          T + "COMPUTATION METHOD(S) FOR PILE CAPACITY : ",
                          "",
                          T + "- USACE (U.S. Army Corps of Engineers)",
                          T + "  # Critical Depth Method for Sand:",
                          T + "    At Effective Stress Reaching 3,500 psf (185 kPa)",
                          T + "- ICP/MTD (Imperial College of London)",
                          T + "  # Use Drained Condition for Clay",
                          "",
                          "",
                          T + "TYPE OF LOADING : ",
                          T + "- TENSION  ",
                          T + "  REDUCTION FACTOR FOR TENSION LOADING =      0.80",
                          "",
                          ""}});
    }
    {
        Project p;
        p.line7 = "0 1 1 0 9 1 0";
        p.line8 = "0 1 0 0 0 0 0 0 1 ";
        cases.push_back({"DensityCompression",
                         p,
                         {T + "METHOD FOR UNIT LOAD TRANSFERS : ", "",
                          T + "- UWA (University of Western Australia)",
                          T + "  Unfactored Unit Side Friction and Unit Side Resistance are used.",
                          "", "", "", T + "COMPUTATION METHOD(S) FOR PILE CAPACITY : ", "",
                          T + "- USACE (U.S. Army Corps of Engineers)",
                          T + "  # Critical Depth Method for Sand:",
                          T + "    10 to 20 Pile Diameter based on the Density",
                          T + "- UWA (University of Western Australia)", "", "",
                          T + "TYPE OF LOADING : ", T + "- COMPRESSION  ", "", ""}});
    }
    return cases;
}

void PrintTo(const MethodCase& c, std::ostream* os) { *os << c.name; }

// A fixture of its own, since a parameterized fixture is tied to one parameter type and PileEcho
// already uses PileCase.
class MethodEcho : public EngineRun, public ::testing::WithParamInterface<MethodCase> {};

TEST_P(MethodEcho, PrintsMethodsAndLoading) {
    const MethodCase& c = GetParam();
    ASSERT_EQ(run(c.project), 0) << console();
    EXPECT_EQ(block(report(), T + "METHOD FOR UNIT LOAD TRANSFERS : ", c.expected.size()),
              c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, MethodEcho, ::testing::ValuesIn(methodCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// FHWA, USACE, Revised Lambda and API RP-2A multiply their friction by the
// tension factor, and the General method its user's unit values, so the echo
// names it whenever one of them is selected; the CPT-based methods do not
// take it.
TEST_F(EngineRun, TensionFactorIsNamedWithEveryMethodThatTakesIt) {
    const std::string factor = T + "  REDUCTION FACTOR FOR TENSION LOADING =      0.50";
    // The flags, the transfer number and the loading go together: each transfer is a method that
    // is also switched on in the flags, as in "0 0 1 ..." with 3. The mixed rows show that one
    // method taking the factor is enough to have it named.
    const struct {
        const char* name;
        const char* flags;  // line 8
        int transfer;
        const char* loading;  // line 12
        // Whether the factor line must appear in the echo. It is false for the four CPT methods
        // and under compression.
        bool named;
    } cases[] = {
        {"FHWA alone", "1 0 0 0 0 0 0 0 0 ", 1, "1 0.5", true},
        {"USACE alone", "0 1 0 0 0 0 0 0 0 ", 2, "1 0.5", true},
        {"Revised Lambda alone", "0 0 1 0 0 0 0 0 0 ", 3, "1 0.5", true},
        {"API alone", "0 0 0 1 0 0 0 0 0 ", 4, "1 0.5", true},
        {"FHWA among CPT methods", "1 0 0 0 0 1 1 1 1 ", 6, "1 0.5", true},
        {"the four CPT methods", "0 0 0 0 0 1 1 1 1 ", 6, "1 0.5", false},
        {"General alone", "0 0 0 0 1 0 0 0 0 ", 5, "1 0.5", true},
        {"General among CPT methods", "0 0 0 0 1 0 1 0 1 ", 5, "1 0.5", true},
        {"General under compression", "0 0 0 0 1 0 0 0 0 ", 5, "0 1", false},
        {"FHWA under compression", "1 0 0 0 0 0 0 0 0 ", 1, "0 1", false},
    };
    for (const auto& c : cases) {
        // Names the row in the failure output, as the rows share one test. These names contain
        // blanks and could not serve as GoogleTest parameter names.
        SCOPED_TRACE(c.name);
        Project p;
        p.line7 = "0 1 1 0 " + std::to_string(c.transfer) + " 1 0";
        p.line8 = c.flags;
        p.line12 = c.loading;
        ASSERT_EQ(run(p), 0) << console();
        const std::string loading = p.line12[0] == '1' ? T + "- TENSION  " : T + "- COMPRESSION  ";
        // Five lines are compared either way. With the factor they end in the two blanks; without
        // it they reach the PILE TYPE heading, which proves that nothing was printed between the
        // loading line and the next section.
        const Lines expected =
            c.named ? Lines{T + "TYPE OF LOADING : ", loading, factor, "", ""}
                    : Lines{T + "TYPE OF LOADING : ", loading, "", "", T + "PILE TYPE : "};
        EXPECT_EQ(block(report(), T + "TYPE OF LOADING : ", 5), expected);
    }
}

// --- soil, strength, reduction and cone tables --------------------------------------------

TEST_F(EngineRun, EnglishSoilTablesWithNoLimitMarksAndNote) {
    Project p;
    p.line7 = "0 1 1 0 5 1 0";
    // The fourth number of a second string depends on the soil type. In clay it is the remolded
    // strength (700 gives 0.70) and the fifth is the value in the blow count column; in sand the
    // fourth is the blow count (25 gives 25.00) and the remolded strength prints as 0.00.
    p.layers = {
        // A first point of unknown type has no name above it.
        "0.0 4 0.0 115 0.0 0.0 ", "0 2000 600 300 3 25 20000 500 4000 1 1 ",
        "35 2 0.0 115 0.0 0.0 ",  "1500 0 1400 700 1.5 20 36000 600 4500 1 0.75 ",
        "35 1 0.8 62 34 40 ",     "0 0 0.0 25 0.0 0.0 250000 0 0 0.9 0.8 ",
        "75 1 0.8 62 36 40 ",     "100 200 0.0 30 0.0 0.0 350000 0 0 0.9 0.8 ",
    };
    ASSERT_EQ(run(p), 0);
    const Lines r = report();
    EXPECT_EQ(block(r, T + "SOIL INFORMATIONS :", 12),
              (Lines{T + "SOIL INFORMATIONS :", "", T + std::string(53, ' '), "",
                     T + "                  LATERAL    EFFECTIVE    FRICTION   BEARING",
                     T + "          SOIL    EARTH      UNIT         ANGLE      CAPACITY",
                     T + " DEPTH    TYPE    PRESSURE   WEIGHT       DEGREES    FACTOR",
                     "            FT.                        LB/CF",
                     T + "   0.00             0.00       115.00         0.00      0.00",
                     T + "  35.00   CLAY      0.00       115.00         0.00      0.00",
                     T + "  35.00   SAND      0.80        62.00        34.00     40.00",
                     T + "  75.00   SAND      0.80        62.00        36.00     40.00"}));
    // A limit entered as 0 means no limit: it is replaced by 0.10E+08 and marked with an asterisk,
    // and the note below the table explains the mark. The last row has limits of 100 and 200 psf,
    // printed unmarked as 0.10 and 0.20 ksf.
    EXPECT_EQ(block(r, T + "MAXIMUM   MAXIMUM   UNDISTURB  REMOLDED ", 13),
              (Lines{
                  T + "MAXIMUM   MAXIMUM   UNDISTURB  REMOLDED ",
                  T + "UNIT      UNIT      SHEAR      SHEAR     BLOW   UNIT SKIN  UNIT END",
                  T + "FRICTION  BEARING   STRENGTH   STRENGTH  COUNT  FRICTION   BEARING",
                  "            KSF       KSF        KSF       KSF               KSF       KSF",
                  T + "0.10E+08* 0.20E+01        0.60      0.30   3.00       0.50      4.00",
                  T + "0.15E+01  0.10E+08*       1.40      0.70   1.50       0.60      4.50",
                  T + "0.10E+08* 0.10E+08*       0.00      0.00  25.00       0.00      0.00",
                  T + "0.10E+00  0.20E+00        0.00      0.00  30.00       0.00      0.00",
                  "",
                  T + "* MAXIMUM UNIT FRICTION AND/OR MAXIMUM UNIT BEARING ",
                  T + "  WERE SET TO BE 0.10E+08 BECAUSE THE USER DOES NOT ",
                  T + "  PLAN TO LIMIT THE COMPUTED DATA.",
                  "",
              }));
    // The factors are the last two numbers of each second string, so the clay point with "1 0.75"
    // prints 1.000 and 0.750.
    EXPECT_EQ(block(r, T + "         LRFD FACTOR  LRFD FACTOR    ", 8),
              (Lines{T + "         LRFD FACTOR  LRFD FACTOR    ",
                     T + "          ON UNIT      ON UNIT       ",
                     T + " DEPTH    FRICTION     BEARING   ", "            FT.",
                     T + "   0.00    1.000       1.000", T + "  35.00    1.000       0.750",
                     T + "  35.00    0.900       0.800", T + "  75.00    0.900       0.800"}));
    // The yield stress ratio column shows the same value as the blow count column of the strength
    // table, 25.00 and 30.00 for the sand points as well.
    EXPECT_EQ(block(r, T + "        PLASTIC    YIELD      Qc                             ", 8),
              (Lines{T + "        PLASTIC    YIELD      Qc                             ",
                     T + "         INDEX    STRESS     FROM                            ",
                     T + " DEPTH     PI      RATIO     CPT                             ",
                     "            FT.      %                 KSF",
                     T + "   0.00  25.00     3.00    0.200E+02",
                     T + "  35.00  20.00     1.50    0.360E+02",
                     T + "  35.00   0.00    25.00    0.250E+03",
                     T + "  75.00   0.00    30.00    0.350E+03"}));
}

TEST_F(EngineRun, StrengthTableWithoutMarksHasNoNote) {
    Project p;
    p.layers = twoLayers("35", "75");
    // Visits the second string of each soil point and replaces its two limits with 1 psf, so that
    // none is 0. This relies on the limits taking up exactly the first four characters, a digit
    // and a blank each; wider values would shift the numbers after them.
    for (std::size_t i = 1; i < p.layers.size(); i += 2) p.layers[i].replace(0, 4, "1 1 ");
    ASSERT_EQ(run(p), 0);
    const Lines b = block(report(), T + "MAXIMUM   MAXIMUM   UNDISTURB  REMOLDED ", 12);
    // Index 4 is the first data row, after four heading lines. A limit of 1 psf is 0.001 ksf and
    // prints as 0.10E-02 with blanks where the asterisk would be.
    EXPECT_EQ(b[4], T + "0.10E-02  0.10E-02        0.60      0.30   3.00       0.00      0.00");
    // The four rows fill indexes 4 to 7. Blanks follow at once where the note would begin, and the
    // next table's heading comes at index 11.
    EXPECT_EQ(b[8], "");
    EXPECT_EQ(b[9], "");
    EXPECT_EQ(b[11], T + "         LRFD FACTOR  LRFD FACTOR    ");
}

TEST_F(EngineRun, SILabelsAndUnconvertedValues) {
    Project p = siProject();
    p.line7 = "0 1 3 0 5 1 0";
    // Gives the first clay point a unit friction of 12 and a unit bearing of 300, which are 0 in
    // siProject(), so the last two columns carry values that can be recognized.
    p.layers[1] = "50 0 30 15 3 25 1500 12 300 1 1 ";
    ASSERT_EQ(run(p), 0);
    const Lines r = report();
    EXPECT_EQ(block(r, T + " DEPTH    TYPE    PRESSURE   WEIGHT       DEGREES    FACTOR", 3),
              (Lines{T + " DEPTH    TYPE    PRESSURE   WEIGHT       DEGREES    FACTOR",
                     "            M.                         KN/CM",
                     T + "   0.00   CLAY      0.00        18.00         0.00      0.00"}));
    // In SI the numbers go through as entered, with no division by 1000: a limit of 50 prints as
    // 0.50E+02 and a strength of 30 as 30.00. The limit of 0 still becomes 0.10E+08 with its mark.
    EXPECT_EQ(block(r, T + "FRICTION  BEARING   STRENGTH   STRENGTH  COUNT  FRICTION   BEARING", 3),
              (Lines{T + "FRICTION  BEARING   STRENGTH   STRENGTH  COUNT  FRICTION   BEARING",
                     "            KPA       KPA        KPA       KPA               KPA       KPA",
                     T + "0.50E+02  0.10E+08*      30.00     15.00   3.00      12.00    300.00"}));
    EXPECT_EQ(block(r, T + " DEPTH     PI      RATIO     CPT                             ", 3),
              (Lines{T + " DEPTH     PI      RATIO     CPT                             ",
                     "            M.       %                 KPA",
                     T + "   0.00  25.00     3.00    0.150E+04"}));
    // Just the unit line after the heading matters here. It ends in a blank, which the comparison
    // includes.
    EXPECT_EQ(block(r, T + " DEPTH    FRICTION     BEARING   ", 2)[1], "            M. ");
}

}  // namespace
}  // namespace tarvo::engine::testing
