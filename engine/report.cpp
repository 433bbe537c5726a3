/*
 * Writes the text of a capacity run: the report head, the echo of the input, the stop messages,
 * and for each method a capacity table with matching plot records. Apart from UNITLB, which stores
 * the unit labels in EngineState, the functions here only read the state. The echo and the tables
 * print those labels, so UNITLB has to run before them. Lines are built as fixed-column Records,
 * and the widths in the headings and in the rows below them depend on each other. The capacity
 * tables read the per-point results of each method, so those have to be computed before
 * writeCapacityTable is called.
 */
#include "report.h"

#include "methods.h"
#include "plotfile.h"

#include <array>
#include <cmath>
#include <cstring>

namespace tarvo::engine {

using fio::Record;

// --- helpers ---------------------------------------------------------------------

namespace {

// n must not be negative: the cast would turn it into a huge length and the string constructor
// would throw.
std::string rep(char c, int n) { return std::string(static_cast<std::size_t>(n), c); }

void line(fio::OutputFile& out, const Record& r) { out.write(r); }
// The ten blanks are the left margin the echo's captions and table headings share, so texts passed
// in carry only their own extra indent.
void text10(fio::OutputFile& out, std::string_view t) { out.write(Record().x(10).a(t)); }
void empty(fio::OutputFile& out, int n = 1) { out.empty(n); }

// Units equal to 1 means English; every other value is handled as metric, here and in the labels.
bool english(const EngineState& s) { return s.Units == 1; }

constexpr std::array<const char*, 12> monthNames = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December",
};

// A section without a perimeter counts as circular throughout the engine.
bool hasPerimeter(const EngineState& s) { return s.Perimeter > 1.0E-10; }

// Type 6 is noncircular even without a perimeter, while type 3 is so only when a perimeter was
// given. sectionArea and echoPileProperties both branch on this test, so the area and the property
// list describe the same kind of section.
bool noncircularSection(const EngineState& s) {
    return s.PileType == 6 || (s.PileType == 3 && hasPerimeter(s));
}

// Soil name of a layer point's type; 0 when the type is not 1, 2 or 3.
const char* soilName(double type) {
    // The type is held as a double, so it is compared within a tolerance rather than exactly:
    // 2.0000001 is still CLAY, while 1.5 matches nothing.
    if (std::fabs(type - 1.0) < 1.0E-6) return "SAND";
    if (std::fabs(type - 2.0) < 1.0E-6) return "CLAY";
    if (std::fabs(type - 3.0) < 1.0E-6) return "SILT";
    // The null result is a signal to echoSoilTable to keep the name it already has, so callers
    // must test it before use.
    return nullptr;
}

}  // namespace

// --- labels, banner, file locations, date ---------------------------------------------

void UNITLB(EngineState& s) {
    if (english(s)) {
        s.LengthLabel = "FT.";
        s.DiameterLabel = "IN.";
        s.ForceLabel = "KIP";
        s.StressLabel = "KSF";
        s.UnitWeightLabel = "LB/CF";
        s.AreaLabel = "IN2";
    } else {
        // Each metric label is as wide as its English counterpart, with a trailing blank where
        // needed ("M. " for "FT.", "M2 " for "IN2"). The headings built from them therefore keep
        // their columns in both unit systems.
        s.LengthLabel = "M. ";
        s.DiameterLabel = "MM.";
        s.ForceLabel = "KN.";
        s.StressLabel = "KPA";
        s.UnitWeightLabel = "KN/CM";
        s.AreaLabel = "M2 ";
    }
}

// Returns the lines instead of writing them, so the banner text does not depend on where it is
// sent; writeReportHead passes them to the report one by one.
std::vector<std::string> bannerLines(const EngineState& s) {
    const std::string rule = std::string(5, ' ') + rep('=', 73);
    const std::string in20(20, ' ');
    return {
        rule,
        "",
        in20 + "  TARVO for Windows, Version " + fio::padTo(s.VersionLabel, 12),
        "",
        in20 + "   A Program for Analyzing the Axial Capacity ",
        in20 + "   and Short-term Settlement of Driven Piles ",
        in20 + "             under Axial Loading. ",
        in20 + "   Pile capacity engine TARVOCALC",
        in20 + "   Results are for review by a qualified engineer.",
        "",
        rule,
        "",
        "",
    };
}

void writeReportHead(const EngineState& s, fio::OutputFile& out) {
    for (const std::string& l : bannerLines(s)) out.write(l);
    for (const std::string& t : s.BannerText) out.write(Record().x(5).a(fio::trimRight(t)));

    const fio::PathParts project = fio::splitPath(s.ProjectPath);
    const fio::PathParts report = fio::splitPath(s.ReportPath);
    const fio::PathParts plot = fio::splitPath(s.PlotPath);
    // Joins the two parts with nothing between them, so drive and directory, or name and
    // extension, read as one string. Each part is trimmed first because blanks at the end of the
    // first would open a gap before the second.
    auto location = [&](std::string_view caption, const std::string& a, const std::string& b) {
        out.write(Record().x(5).a(caption).a(fio::trimRight(a)).a(fio::trimRight(b)));
    };
    // Only the project's folder is printed. The report and plot files appear by name and
    // extension, without their own folders.
    location("Path to file locations      : ", project.drive, project.directory);
    location("Name of input data file     : ", project.name, project.extension);
    location("Name of output file         : ", report.name, report.extension);
    location("Name of plot output file    : ", plot.name, plot.extension);
    empty(out);
}

void DATSTAMP(fio::OutputFile& out) {
    const fio::DateTime t = fio::now();
    line(out, Record().x(5).a(rep('-', 73)));
    line(out, Record().x(26).a("Time and Date of Analysis"));
    line(out, Record().x(5).a(rep('-', 73)));
    empty(out);
    // The month is used as index month - 1 into monthNames, so a value outside 1 to 12 ends the
    // stamp here, with the heading written but no date line, rather than reading outside the
    // array.
    if (t.month < 1 || t.month > 12) return;
    line(out, Record()
                  .x(15)
                  .a("Date:  ")
                  .a(monthNames[static_cast<std::size_t>(t.month - 1)])
                  .x(1)
                  .i(t.day, 2, 2)
                  .a(", ")
                  .i(t.year, 4)
                  .x(5)
                  .a("Time:  ")
                  .i(t.hour, 2, 2)
                  .a(":")
                  .i(t.minute, 2, 2)
                  .a(":")
                  .i(t.second, 2, 2));
}

// --- input echo ---------------------------------------------------------------------------

namespace {

void echoTitles(const EngineState& s, fio::OutputFile& out) {
    empty(out, 3);
    out.write("1");
    // The star count equals the length of the title line, 21 characters including its own stars,
    // so a changed title needs a changed count.
    text10(out, rep('*', 21));
    text10(out, "* INPUT INFORMATION *");
    text10(out, rep('*', 21));

    empty(out, 3);
    line(out, Record().x(10).a(fio::padTo(s.Title, 255), 70));
    empty(out);
    line(out, Record().x(10).a("DESIGNER   : ").a(fio::padTo(s.Designer, 255), 60));
    empty(out);
    line(out, Record().x(10).a("JOB NUMBER : ").a(fio::padTo(s.JobNumber, 255), 60));
}

void echoMethods(const EngineState& s, fio::OutputFile& out) {
    empty(out, 2);
    text10(out, "METHOD FOR UNIT LOAD TRANSFERS : ");
    empty(out);
    // LoadTransferMethod may match no method; the lookup then gives null and only the heading is
    // printed.
    if (const format::MethodFacts* m = format::methodOfEntry(s.LoadTransferMethod))
        text10(out, m->ReportName);
    if (s.ReducedResistance == 1)
        text10(out, "  Reduced Unit Side Friction and Unit Side Resistance are used.");
    else
        text10(out, "  Unfactored Unit Side Friction and Unit Side Resistance are used.");

    empty(out, 3);
    text10(out, "COMPUTATION METHOD(S) FOR PILE CAPACITY : ");
    empty(out);
    for (int e = 1; e <= MethodCount; ++e) {
        // Only a flag of exactly 1 selects a method; the echo follows entry order, not the order
        // in which the user chose them.
        if (s.MethodFlags(e) != 1) continue;
        // The result is used without a null test, unlike the load-transfer lookup above. This
        // relies on each entry from 1 to MethodCount having a row in the method facts.
        text10(out, format::methodOfEntry(e)->ReportName);
        if (e == EntryUSACE) {
            text10(out, "  # Critical Depth Method for Sand:");
            // An option other than 0, 1 or 2 leaves the critical-depth heading without a line
            // under it.
            if (s.CriticalDepthOption == 0)
                text10(out, "    10 to 20 Pile Diameter based on the Density");
            else if (s.CriticalDepthOption == 1)
                text10(out, "    At Effective Stress Reaching 3,500 psf (185 kPa)");
            else if (s.CriticalDepthOption == 2)
                line(out, Record()
                              .x(10)
                              .a("    At User-Specified Critical Depth =")
                              .f(s.UserCriticalDepth, 10, 2)
                              .x(1)
                              .a(s.LengthLabel));
        } else if (e == EntryICPMTD) {
            text10(out, s.ClayCondition == 1 ? "  # Use Drained Condition for Clay"
                                             : "  # Use Undrained Condition for Clay");
        }
    }
}

// A selected method takes the tension factor (its friction, or the user's unit
// values).
bool tensionFactorApplies(const EngineState& s) {
    for (int e = 1; e <= MethodCount; ++e)
        if (s.MethodFlags(e) == 1 && format::takesTensionFactor(e)) return true;
    return false;
}

void echoLoading(const EngineState& s, fio::OutputFile& out) {
    empty(out, 2);
    text10(out, "TYPE OF LOADING : ");
    // LoadingType 1 is tension and any other value prints as compression. writeTableHeader tests
    // the same value, so the echo and the table headings agree.
    if (s.LoadingType == 1) {
        text10(out, "- TENSION  ");
        // The factor is shown only when at least one selected method uses it; otherwise the report
        // would list a number that had no effect on its results.
        if (tensionFactorApplies(s))
            line(out, Record()
                          .x(10)
                          .a("  REDUCTION FACTOR FOR TENSION LOADING =")
                          .f(s.TensionFactor, 10, 2));
    } else {
        text10(out, "- COMPRESSION  ");
    }
}

void echoPileType(const EngineState& s, fio::OutputFile& out) {
    empty(out, 2);
    text10(out, "PILE TYPE : ");
    empty(out);
    switch (s.PileType) {
        case 1:
            text10(out, "Steel pipe pile or non-tapered portion of monotube pile");
            // The closed end is reported for type 1 only; the other types ignore the flag here.
            if (s.ClosedEnd == 1) text10(out, "- Close-Ended Pile");
            break;
        case 2:
            text10(out, "Timber pile");
            break;
        case 3:
            text10(out, hasPerimeter(s) ? "Precast concrete pile (Square/Rectangular/Orthogonal)"
                                        : "Precast concrete pile (Circular/Tubular)");
            break;
        case 4:
            text10(out, "Raymond step-taper pile");
            break;
        case 5:
            text10(out, "Raymond Uniform taper pile");
            break;
        case 6:
            text10(out, "H-Pile/Steel Pile");
            break;
        case 7:
            text10(out, "Tapered portion of Monotube pile");
            break;
        default:
            break;
    }
    // The taper angle is printed only when three things hold: the API method is selected, the pile
    // is one of the four tapered types, and the angle is above zero.
    const bool tapered = s.PileType == 2 || s.PileType == 4 || s.PileType == 5 || s.PileType == 7;
    if (s.MethodFlags(EntryAPI) == 1 && tapered && s.TaperAngle > 0.0)
        line(out, Record()
                      .x(10)
                      .a("Angle of taper for a tapered pile  (degrees) =")
                      .f(s.TaperAngle, 10, 2));
}

// Cross-section area of area mode 0, from the section as the project file
// holds it.
double sectionArea(const EngineState& s) {
    constexpr double pi = 3.1416;
    // A noncircular section has no diameter to compute from, so its tip area stands for the cross
    // section, in the unit it was entered in. It skips the metric conversion below for that
    // reason.
    if (noncircularSection(s)) return s.TipAreaAsRead;
    const double od = s.OuterDiameterAsRead;
    const double id = s.InnerDiameterAsRead;
    // Only type 1 subtracts the bore; other circular piles count as solid. With OD 24 and ID 23
    // inches, 0.7854 x (576 - 529) gives 36.91 IN2, whereas a solid pile of OD 24 gives 452.39.
    double area = s.PileType == 1 ? pi / 4.0 * (od * od - id * id) : pi / 4.0 * od * od;
    // Metric diameters are in millimetres but the area label is M2. A solid 610 mm pile gives
    // about 292247 mm2, which becomes 0.2922 and prints as 0.29.
    if (!english(s)) area = area / 1000.0 / 1000.0;  // mm2 to m2
    return area;
}

void echoStiffness(const EngineState& s, fio::OutputFile& out) {
    empty(out, 2);
    text10(out, "DATA FOR AXIAL STIFFNESS : ");
    empty(out);
    line(out, Record()
                  .x(10)
                  .a("- MODULUS OF ELASTICITY     =")
                  .e(s.Modulus, 10, 3)
                  .x(1)
                  .a(english(s) ? "PSI" : "KPA"));
    // Mode 0 derives the area from the section, mode 1 takes the constant the user gave, and mode
    // 2 lists an area for each depth. Any other mode prints the modulus alone.
    if (s.AreaMode == 0 || s.AreaMode == 1) {
        const double area = s.AreaMode == 1 ? s.ConstantArea : sectionArea(s);
        line(out,
             Record().x(10).a("- CROSS SECTION AREA        =").f(area, 10, 2).x(1).a(s.AreaLabel));
    } else if (s.AreaMode == 2) {
        text10(out, "- CROSS SECTION AREA ALONG DEPTH");
        line(out, Record().x(10).a(" DEPTH,").a(s.LengthLabel).x(10).a(" AREA,").a(s.AreaLabel));
        for (int r = 1; r <= s.AreaRowCount; ++r)
            line(out, Record().x(10).f(s.AreaDistance(r), 10, 2).x(10).f(s.AreaValue(r), 10, 2));
    }
}

void valueLine(fio::OutputFile& out, std::string_view caption, double v, const std::string& label) {
    line(out, Record().x(10).a(caption).f(v, 10, 2).x(1).a(label));
}

void echoPileProperties(const EngineState& s, fio::OutputFile& out) {
    const std::string& L = s.LengthLabel;
    empty(out, 2);
    if (noncircularSection(s)) {
        text10(out, "NONCIRCULAR PILE PROPERTIES : ");
        empty(out);
        valueLine(out, "- TOTAL PILE LENGTH, TL     =", s.PileLength, L);
        valueLine(out, "- PILE STICKUP LENGTH, PSL  =", s.StickupLength, L);
        valueLine(out, "- ZERO FRICTION LENGTH, ZFL =", s.ZeroFrictionLength, L);
        valueLine(out, "- PERIMETER OF PILE         =", s.Perimeter, s.DiameterLabel);
        // This is the same field sectionArea returns for these sections, so under area mode 0 the
        // cross section printed earlier and this tip area are equal.
        valueLine(out, "- TIP AREA OF PILE          =", s.TipAreaAsRead, s.AreaLabel);
    } else {
        text10(out, "CIRCULAR PILE PROPERTIES : ");
        empty(out);
        valueLine(out, "- OUTSIDE DIAMETER, OD      =", s.OuterDiameter, s.DiameterLabel);
        if (s.PileType == 1)
            valueLine(out, "- INTERNAL DIAMETER, ID     =", s.InnerDiameter, s.DiameterLabel);
        valueLine(out, "- TOTAL PILE LENGTH, TL     =", s.PileLength, L);
        valueLine(out, "- PILE STICKUP LENGTH, PSL  =", s.StickupLength, L);
        valueLine(out, "- ZERO FRICTION LENGTH, ZFL =", s.ZeroFrictionLength, L);
    }
    text10(out, "- INCREMENT OF PILE LENGTH");
    valueLine(out, "  USED IN COMPUTATION       =", s.Increment, L);

    // The enhanced end section and the plug condition concern pipe piles only, so the other types
    // finish here.
    if (s.PileType != 1) return;
    const double embedded = s.PileLength - s.StickupLength;
    // Exact comparison: without an enhanced end section the reading set the
    // length 1.0E-7 short of the total length, so the lines still print.
    if (s.EnhancedEndLength != embedded) {
        // Take a 100 ft pile with no stickup and no enhanced section: the stored length 99.9999999
        // differs from 100, so the lines print, and two decimals show it as 100.00. They are
        // skipped only when the stored length equals the embedded length exactly.
        text10(out, "- LENGTH OF ENHANCED ");
        valueLine(out, "  END SECTION               =", s.EnhancedEndLength, L);
        text10(out, "- INTERNAL DIAMETER OF ");
        valueLine(out, "  ENHANCED END SECTION      =", s.EnhancedEndID, s.DiameterLabel);
    }
    empty(out, 2);
    text10(out, "PLUGGED/UNPLUGGED CONDITIONS : ");
    // A plug condition outside 0 to 2 leaves the heading with no text below it.
    if (s.PlugCondition == 0)
        text10(out, "Internal Pile Plug Calculated by Program");
    else if (s.PlugCondition == 1)
        text10(out, "Plugged for open-ended pile");
    else if (s.PlugCondition == 2)
        text10(out, "Unplugged for open-ended pile");
}

void echoSoilTable(const EngineState& s, fio::OutputFile& out) {
    empty(out, 3);
    text10(out, "SOIL INFORMATIONS :");
    empty(out);
    text10(out, rep(' ', 53));
    empty(out);
    text10(out, "                  LATERAL    EFFECTIVE    FRICTION   BEARING");
    text10(out, "          SOIL    EARTH      UNIT         ANGLE      CAPACITY");
    text10(out, " DEPTH    TYPE    PRESSURE   WEIGHT       DEGREES    FACTOR");
    line(out, Record().x(12).a(s.LengthLabel).x(24).a(s.UnitWeightLabel));
    std::string name = "    ";  // a first row of unknown type has no name above it
    for (int i = 1; i <= s.LayerPointCount; ++i) {
        const LayerPoint& p = s.Points(i);
        // name is kept from row to row, so a point of unknown type repeats the name above it:
        // types 1, 0, 2 print SAND, SAND, CLAY.
        if (const char* n = soilName(p.SoilType)) name = n;
        line(out, Record()
                      .x(10)
                      .f(p.PointDepth, 7, 2)
                      .x(3)
                      .a(name, 4)
                      .f(p.EarthPressureCoefficient, 10, 2)
                      .f(p.UnitWeight, 13, 2)
                      .f(p.FrictionAngle, 13, 2)
                      .f(p.BearingFactor, 10, 2));
    }
}

void echoStrengthTable(const EngineState& s, fio::OutputFile& out) {
    const std::string& S = s.StressLabel;
    empty(out, 3);
    text10(out, "MAXIMUM   MAXIMUM   UNDISTURB  REMOLDED ");
    text10(out, "UNIT      UNIT      SHEAR      SHEAR     BLOW   UNIT SKIN  UNIT END");
    text10(out, "FRICTION  BEARING   STRENGTH   STRENGTH  COUNT  FRICTION   BEARING");
    line(out, Record().x(12).a(S).x(7).a(S).x(8).a(S).x(7).a(S).x(15).a(S).x(7).a(S));
    // The user's unit friction and unit bearing are divided by 1000 in English projects to fit the
    // KSF heading, so a stored 1500 prints as 1.50. The limits and strengths in the same row are
    // printed as held and must not be scaled with them.
    const double userScale = english(s) ? 1000.0 : 1.0;
    bool anyMark = false;
    for (int i = 1; i <= s.LayerPointCount; ++i) {
        const LayerPoint& p = s.Points(i);
        // Remembers whether any row so far carries a star, so that the footnote is printed only
        // when there is one to explain. Rows without a star print a blank in its place, which
        // keeps the columns aligned.
        anyMark = anyMark || p.NoFrictionLimit == 1 || p.NoBearingLimit == 1;
        line(out, Record()
                      .x(10)
                      .e(p.MaxSideFriction, 8, 2)
                      .a(p.NoFrictionLimit == 1 ? "*" : " ")
                      .e(p.MaxEndBearing, 9, 2)
                      .a(p.NoBearingLimit == 1 ? "*" : " ")
                      .f(p.ShearStrength, 11, 2)
                      .f(p.RemoldedStrength, 10, 2)
                      .f(p.BlowCount, 7, 2)
                      .f(p.UserSideFriction / userScale, 11, 2)
                      .f(p.UserEndBearing / userScale, 10, 2));
    }
    if (anyMark) {
        empty(out);
        text10(out, "* MAXIMUM UNIT FRICTION AND/OR MAXIMUM UNIT BEARING ");
        // The value is fixed text, not read from the layers: 0.10E+08 is 1.0E7. If the limit given
        // to unlimited layers changes, this sentence has to change with it.
        text10(out, "  WERE SET TO BE 0.10E+08 BECAUSE THE USER DOES NOT ");
        text10(out, "  PLAN TO LIMIT THE COMPUTED DATA.");
    }
}

void echoReductionTable(const EngineState& s, fio::OutputFile& out) {
    // This table does not depend on ReducedResistance. It is also printed when echoMethods has
    // reported unfactored values, so factors listed here are not a sign that they were applied.
    empty(out, 3);
    text10(out, "         LRFD FACTOR  LRFD FACTOR    ");
    text10(out, "          ON UNIT      ON UNIT       ");
    text10(out, " DEPTH    FRICTION     BEARING   ");
    line(out, Record().x(12).a(s.LengthLabel));
    for (int i = 1; i <= s.LayerPointCount; ++i) {
        const LayerPoint& p = s.Points(i);
        line(out, Record()
                      .x(10)
                      .f(p.PointDepth, 7, 2)
                      .x(1)
                      .f(p.SideReduction, 8, 3)
                      .x(4)
                      .f(p.EndReduction, 8, 3));
    }
}

void echoConeTable(const EngineState& s, fio::OutputFile& out) {
    empty(out, 2);
    text10(out, rep(' ', 53));
    empty(out);
    text10(out, "        PLASTIC    YIELD      Qc                             ");
    text10(out, "         INDEX    STRESS     FROM                            ");
    text10(out, " DEPTH     PI      RATIO     CPT                             ");
    line(out, Record().x(12).a(s.LengthLabel).x(6).a("%").x(17).a(s.StressLabel));
    // Cone resistance is held in lb/ft2 in English projects and shown in KSF, so 40000 prints as
    // 0.400E+02. Metric values are already in the unit of the label.
    const double qcScale = english(s) ? 1000.0 : 1.0;
    for (int i = 1; i <= s.LayerPointCount; ++i) {
        const LayerPoint& p = s.Points(i);
        line(out, Record()
                      .x(10)
                      .f(p.PointDepth, 7, 2)
                      .x(1)
                      .f(p.PlasticityIndexAsRead, 6, 2)
                      .x(3)
                      .f(p.BlowCount, 6, 2)
                      .x(3)
                      .e(p.ConeResistanceAsRead / qcScale, 10, 3));
    }
}

}  // namespace

// Each echo function opens with its own blank lines and leaves the state unchanged, so the order
// of these calls alone sets the layout and a section can be moved without touching the others.
void writeInputEcho(const EngineState& s, fio::OutputFile& out) {
    echoTitles(s, out);
    echoMethods(s, out);
    echoLoading(s, out);
    echoPileType(s, out);
    echoStiffness(s, out);
    echoPileProperties(s, out);
    echoSoilTable(s, out);
    echoStrengthTable(s, out);
    echoReductionTable(s, out);
    echoConeTable(s, out);
}

void writeResultHeading(fio::OutputFile& out) {
    empty(out, 3);
    out.write("1");
    text10(out, rep('*', 22));
    text10(out, "* COMPUTATION RESULT *");
    text10(out, rep('*', 22));
}

// --- stop messages ----------------------------------------------------------------------------

void writeSoilTooShallow(const EngineState& s, fio::OutputFile& out, double requiredDepth) {
    // The values are passed as ready text, each with its length label: first the depth the soil
    // data reach, then the depth needed. The order has to match the gaps in the SoilTooShallow
    // message.
    writeStop(out, stopLines(format::Stop::SoilTooShallow,
                             {{fio::formatF(s.DeepestSoilDepth, 7, 2), s.LengthLabel},
                              {fio::formatF(requiredDepth, 10, 2), s.LengthLabel}}));
}

// The console counterpart of writeSoilTooShallow: it needs no report file and names only the
// required depth. That depth comes from the caller; the rule of pile length plus two diameters is
// only quoted in the text, not computed here.
void consoleSoilDataTooShort(const EngineState& s, double requiredDepth) {
    for (int n = 0; n < 3; ++n) consoleWrite("");
    const std::string in10(10, ' ');
    consoleWrite(in10 + "COMPUTATION DOES NOT PROCEED BECAUSE NO SOIL" + " INFORMATION");
    consoleWrite(Record()
                     .x(10)
                     .a("WAS PROVIDED AT THE DEPTH ")
                     .f(requiredDepth, 10, 2)
                     .x(1)
                     .a(s.LengthLabel)
                     .str());
    consoleWrite(in10 + "PLEASE NOTE THAT SOIL SHOULD EXTEND AT LEAST THE ");
    consoleWrite(in10 + " PILE LENGTH PLUS TWO PILE DIAMETERS");
}

void writeSegmentLimit(const EngineState& s, fio::OutputFile& out) {
    writeStop(out, stopLines(format::Stop::SegmentLimit, {{fio::formatI(s.SegmentCount, 4)}}));
}

// --- capacity tables -----------------------------------------------------------------------------

namespace {

void writeTableHeader(const EngineState& s, fio::OutputFile& out, int entry) {
    // Used without a null test, so the entry must be a known method; writeCapacityTable turns away
    // entries without a method row before it calls this.
    const format::TableTitle& t = format::methodOfEntry(entry)->Table;
    empty(out, 3);
    line(out, Record().x(t.Indent).a(rep('*', t.Stars)));
    line(out, Record().x(t.Indent).a(t.Title));
    line(out, Record().x(t.Indent).a(rep('*', t.Stars)));
    empty(out);
    // Under tension the same EndBearing column holds the pile's self weight, so only the heading
    // changes and writeRow needs no special case. The General method keeps the END BEARING heading
    // in both directions.
    if (s.LoadingType == 1 && entry != EntryGeneral) {
        text10(out, "   PILE       TOTAL SKIN       SELF      ULTIMATE");
        text10(out, "PENETRATION   FRICTION        WEIGHT     CAPACITY");
    } else {
        text10(out, "   PILE       TOTAL SKIN       END       ULTIMATE");
        text10(out, "PENETRATION   FRICTION       BEARING     CAPACITY");
    }
    line(out, Record()
                  .x(10)
                  .x(4)
                  .a(s.LengthLabel)
                  .x(10)
                  .a(s.ForceLabel)
                  .x(11)
                  .a(s.ForceLabel)
                  .x(10)
                  .a(s.ForceLabel));
}

double pointDepth(const EngineState& s, int k) { return (k - 1) * s.Increment; }

void writeRow(const EngineState& s, fio::OutputFile& out, int entry, int k) {
    // Entry numbers and table indices are separate numberings: Method and PlugState take the
    // index, while comparisons such as the one with EntryGeneral take the entry. Mixing them would
    // print another method's results.
    const int index = methodIndexOfEntry(entry);
    const MethodTables& m = s.Method(index);
    // A plug state of 2 marks the point as unplugged and puts a star after its end bearing. The
    // General method never gets the star, whatever its plug state holds.
    const bool unplugged = entry != EntryGeneral && s.PlugState(k, index) == 2;
    Record r;
    r.x(11)
        .f(pointDepth(s, k), 7, 2)
        .x(6)
        .f(m.TotalSkinFriction(k), 8, 1)
        .x(6)
        .f(m.EndBearing(k), 8, 1);
    // The star with three blanks and the four blanks of the other branch are equally wide, so the
    // capacity column stays in place.
    if (unplugged)
        r.a("*").x(3);
    else
        r.x(4);
    r.f(m.TotalCapacity(k), 9, 1);
    out.write(r);
}

void writePlotRecord(const EngineState& s, fio::OutputFile& plot, int entry, int k) {
    const MethodTables& m = s.Method(methodIndexOfEntry(entry));
    // The plot record carries the unit friction as a fifth value, which the report's table does
    // not show.
    plot.write(capacityRecord(pointDepth(s, k), m.TotalSkinFriction(k), m.EndBearing(k),
                              m.TotalCapacity(k), m.UnitFriction(k)));
}

// The last point of the Revised Lambda table: FHWA, USACE and Revised Lambda
// side by side on one line.
void writeLambdaFinalLine(const EngineState& s, fio::OutputFile& out, int k) {
    // The plug state of Revised Lambda alone decides the star for all three methods on this line.
    // The FHWA and USACE tables are read at the same point, so they must hold results for k as
    // well.
    const bool unplugged = s.PlugState(k, MethodLambda) == 2;
    Record r;
    r.x(5).f(pointDepth(s, k), 6, 1);
    for (int index : {MethodFHWA, MethodUSACE, MethodLambda}) {
        const MethodTables& m = s.Method(index);
        r.f(m.TotalSkinFriction(k), 7, 1);
        // Seven columns plus the star match the eight columns of the plain form, so the total
        // capacities line up either way.
        if (unplugged)
            r.f(m.EndBearing(k), 7, 1).a("*");
        else
            r.f(m.EndBearing(k), 8, 1);
        r.f(m.TotalCapacity(k), 8, 1);
    }
    out.write(r);
}

}  // namespace

bool isPrintedPoint(const EngineState& s, int k) {
    // With a print increment of 5 the printed points are 1, 6, 11 and so on. The increment is
    // tested first because a zero would otherwise be a division by zero in the remainder.
    return s.PrintIncrement >= 1 && k >= 1 && (k - 1) % s.PrintIncrement == 0;
}

// Writes one method's table to the report and the same points to the plot file. An entry without a
// method row produces no output in either file, not even a heading.
void writeCapacityTable(const EngineState& s, fio::OutputFile& out, fio::OutputFile& plot,
                        int entry) {
    const MethodRow* method = methodRowOfEntry(entry);
    if (method == nullptr) return;
    writeTableHeader(s, out, entry);
    const int n = s.PenetrationPointCount;
    // PrintIncrement must be at least 1 here, or k would never pass n. With n = 23 and an
    // increment of 5 the loop writes points 1, 6, 11, 16 and 21, and point 23 is left for the code
    // after it.
    for (int k = 1; k <= n; k += s.PrintIncrement) {
        writeRow(s, out, entry, k);
        writePlotRecord(s, plot, entry, k);
    }
    // Stops when there are no points, which leaves a heading without rows, or when the loop has
    // already written point n. With an increment of 5, n = 21 ends here, since 20 divides evenly,
    // but n = 23 goes on.
    if (n < 1 || isPrintedPoint(s, n)) return;
    // The last point is not a printed one: the plot block always holds it;
    // the report's final row depends on the method.
    switch (method->Final) {
        // The report then ends at the last regular step, so its deepest row can be shallower than
        // the last plot record.
        case FinalRow::None:
            break;
        case FinalRow::ThreeMethods:
            writeLambdaFinalLine(s, out, n);
            break;
        case FinalRow::Regular:
            writeRow(s, out, entry, n);
            break;
    }
    writePlotRecord(s, plot, entry, n);
}

}  // namespace tarvo::engine
