/*
 * Prints the closing sections of the capacity report and writes the matching plot data blocks.
 * LSREPT runs LOADSET and then reads the results it left in st.LoadSet; TZREPT and TZPRNT do the
 * same for the verification curves, which are built over the same curve store, so the first
 * listing must be written before they run. Validity flags decide whether the report gets a table
 * or a reason, while the plot blocks are written either way so that their layout holds. Values are
 * brought to print units on the way out, except the distribution records, which are stored in plot
 * units.
 */
#include "lsreport.h"

#include "loadset.h"
#include "plotfile.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace tarvo::engine {

using fio::Record;

namespace {

bool english(const EngineState& st) { return st.Units == 1; }

void line(fio::OutputFile& report, const Record& r) { report.write(r); }
void text(fio::OutputFile& report, int indent, std::string_view t) {
    report.write(Record().x(indent).a(t));
}
void empty(fio::OutputFile& report, int n = 1) { report.empty(n); }

// Unit labels of these sections.
std::string_view depthLabel(const EngineState& st) { return st.LengthLabel; }
// Movements are held in inches or metres, so English runs take the diameter's label while SI runs
// take the length label: SI diameters are entered in millimetres.
std::string_view movementLabel(const EngineState& st) {
    return english(st) ? st.DiameterLabel : st.LengthLabel;
}
std::string_view loadLabel(const EngineState& st) { return st.ForceLabel; }
// The curve store holds psi in English runs, hence the fixed label there instead of StressLabel.
std::string_view transferLabel(const EngineState& st) {
    return english(st) ? std::string_view("PSI") : std::string_view(st.StressLabel);
}

// Loads leave the engine in kips (English) or kN.
double reportedLoad(const EngineState& st, double load) {
    // 250000 lb prints as 250 kips; kN pass unchanged. DistributionLoad is already in kips and
    // must not go through here.
    return english(st) ? load / 1000.0 : load;
}

// Both texts must be 49 characters long, with their own star at each end, or the right border
// won't line up with the star rows.
void writeTitleBox(fio::OutputFile& report, std::string_view first, std::string_view second) {
    const std::string stars(49, '*');
    empty(report, 2);
    text(report, 16, stars);
    text(report, 16, first);
    text(report, 16, second);
    text(report, 16, stars);
    empty(report, 2);
}

// The two heading lines of a t-z listing.
void writeCurveHeading(const EngineState& st, fio::OutputFile& report) {
    line(report, Record()
                     .x(8)
                     .a("T-Z CURVE   NO. OF   DEPTH TO CURVE   LOAD ")
                     .a("TRANSFER   PILE MOVEMENT"));
    line(report, Record()
                     .x(11)
                     .a("NO.")
                     .x(6)
                     .a("POINTS")
                     .x(8)
                     .a(depthLabel(st), 3)
                     .x(14)
                     .a(transferLabel(st), 3)
                     .x(13)
                     .a(movementLabel(st), 3));
    empty(report);
}

// Curve j of the store, to the report or the plot data file.
template <class Out>
void writeCurve(const EngineState& st, Out& out, int number, double depth, int j) {
    // number is what gets printed, j is the index in the store; they differ when curves above
    // ground are skipped. Point records put transfer before movement.
    const LoadSetBlock& b = st.LoadSet;
    out.write(curveRecord(number, b.CurvePointCount(j), depth));
    for (int p = 1; p <= CurvePoints; ++p)
        out.write(curvePointRecord(b.CurveTransfer(p, j), b.CurveMovement(p, j)));
}

Record settlementRecord(const EngineState& st, int m) {
    const LoadSetBlock& b = st.LoadSet;
    // The qualifier is needed: inside this unnamed namespace the plain name finds only the
    // two-argument function being defined. Only the two loads are converted; movements are already
    // in print units.
    return engine::settlementRecord(reportedLoad(st, b.TopLoad(m)), b.TopMovement(m),
                                    reportedLoad(st, b.TipLoad(m)), b.AssumedTipMovement(m));
}

std::string failureReason(const EngineState& st, int failure, double depth) {
    switch (failure) {
        case FailDiameter:
            return "THE OUTSIDE DIAMETER OF THE PILE IS ZERO OR NEGATIVE.";
        case FailModulus:
            return "THE MODULUS OF ELASTICITY OF THE PILE IS ZERO OR NEGATIVE.";
        // The depth is used in this case alone and arrives in feet or metres, so it matches
        // LengthLabel without conversion.
        case FailArea:
            return "THE AXIAL STIFFNESS (AREA TIMES MODULUS) IS ZERO OR NEGATIVE AT" +
                   fio::formatF(depth, 9, 2) + " " + fio::trimRight(st.LengthLabel) +
                   " BELOW THE PILE HEAD.";
        case FailResistance:
            return "THE SIDE OR END RESISTANCE OF THE LOAD-TRANSFER METHOD IS NOT A NUMBER.";
        default:
            return "THE COMPUTATION GAVE VALUES THAT ARE NOT NUMBERS.";
    }
}

void writeFailure(const EngineState& st, fio::OutputFile& report, std::string_view what,
                  int failure, double depth) {
    empty(report, 2);
    text(report, 10, std::string(what) + " COULD NOT BE COMPUTED:");
    text(report, 10, failureReason(st, failure, depth));
    // This holds because callers write their plot blocks even after a failure.
    text(report, 10, "THE PLOT DATA FILE HOLDS ZEROS IN PLACE OF THE VALUES THAT ARE MISSING.");
}

}  // namespace

// --- pieces of LOADSET ------------------------------------------------------------

void writeCurveListing(const EngineState& st, fio::OutputFile& report, fio::OutputFile& plot) {
    const LoadSetBlock& b = st.LoadSet;
    // The curves above the ground line carry nothing and are not listed.
    const int first = hasStickup(st) ? 4 : 1;
    // With stick-up, 12 stored curves give 9 listed ones, store index 4 being printed as number 1.
    // An empty store would give -3, so the count is held at zero.
    const int count = std::max(0, b.CurveCount - first + 1);
    const double stick = workingStickup(st);
    auto depthBelowGround = [&](int j) {
        // Store depths start at the pile head, so the stick-up comes off before inches become
        // feet: 180 in with 60 in of stick-up is 120 in, printed as 10 ft.
        const double d = b.CurveDepth(j) - stick;
        return english(st) ? d / 12.0 : d;
    };

    if (b.CurvesValid) {
        writeCurveHeading(st, report);
        for (int j = first; j <= b.CurveCount; ++j)
            writeCurve(st, report, j - first + 1, depthBelowGround(j), j);
    }
    if (b.CurvesLeftOut > 0) {
        empty(report);
        text(report, 10,
             "NOTE: " + fio::integerText(b.CurvesLeftOut) +
                 " LAYER(S) GOT NO T-Z CURVES: AT MOST " + fio::integerText(MaxCurves) +
                 " CURVES ARE HELD.");
    }
    // Written outside the validity check, with the count first, so the plot block is present even
    // when the report lists no curves.
    writePlotCurveCount(plot, count);
    for (int j = first; j <= b.CurveCount; ++j)
        writeCurve(st, plot, j - first + 1, depthBelowGround(j), j);
}

void writeTipCurve(const EngineState& st, fio::OutputFile& report) {
    const LoadSetBlock& b = st.LoadSet;
    // CurvesValid covers the tip curve too; LSREPT has by then printed the reason.
    if (!b.CurvesValid) return;
    empty(report, 3);
    line(report, Record().x(8).a("TIP   LOAD").x(8).a("TIP MOVEMENT"));
    line(report, Record().x(12).a(loadLabel(st), 3).x(15).a(movementLabel(st), 3));
    empty(report);
    for (int p = 1; p <= CurvePoints; ++p)
        line(
            report,
            Record().e(reportedLoad(st, b.TipCurveLoad(p)), 18, 4).e(b.TipCurveMovement(p), 19, 4));
}

void writeLoadDistribution(const EngineState& st, fio::OutputFile& report, fio::OutputFile& plot) {
    const LoadSetBlock& b = st.LoadSet;
    // All segments of the smallest tip movement come first, from the tip up, then those of the
    // next movement.
    for (int m = 1; m <= TipMovementCount; ++m)
        for (int s = 1; s <= b.SolutionSegmentCount; ++s)
            plot.write(distributionRecord(b.DistributionDepth(s, m), b.DistributionLoad(s, m),
                                          b.DistributionMovement(s, m)));
    if (b.UnsettledSegments > 0) {
        empty(report, 2);
        text(report, 10,
             "NOTE: IN " + fio::integerText(b.UnsettledSegments) +
                 " PILE SEGMENT(S) THE MOVEMENT DID NOT SETTLE WITHIN " +
                 fio::integerText(MaxSegmentIterations) + " ITERATIONS; THE LAST VALUES ARE USED.");
    }
    // Invalid curves were already reported by LSREPT, so the reason is given here only when the
    // solution alone failed; otherwise it would appear twice.
    if (b.CurvesValid && !b.SolutionValid) writeLoadSetFailure(st, report);
}

void writeLoadSetFailure(const EngineState& st, fio::OutputFile& report) {
    writeFailure(st, report, "THE LOAD-SETTLEMENT ANALYSIS", st.LoadSet.Failure,
                 st.LoadSet.FailureDepth);
}

// --- the sections -------------------------------------------------------------------

void LSREPT(EngineState& st) {
    fio::OutputFile& report = st.Report;
    fio::OutputFile& plot = st.Plot;
    empty(report, 2);
    text(report, 12, "NOTES:");
    text(report, 12, "- AN ASTERISK IS PLACED IN THE END-BEARING COLUMN");
    text(report, 12, "  IF THE TIP RESISTANCE IS CONTROLLED BY THE FRICTION");
    text(report, 12, "  OF SOIL PLUG INSIDE AN OPEN-ENDED PIPE PILE.");
    empty(report);
    if (st.LoadingType == 1) {
        empty(report);
        text(report, 12, "- A NEGATIVE SELF-WEIGHT VALUE IS DUE TO THE");
        text(report, 12, "  BOUYANCY EFFECT.");
        empty(report);
    }
    writeTitleBox(report, "* COMPUTE LOAD-DISTRIBUTION AND LOAD-SETTLEMENT *",
                  "* CURVES FOR AXIAL LOADING                      *");

    // Must come before every writer below, since they only read what it leaves in st.LoadSet.
    LOADSET(st);

    const LoadSetBlock& b = st.LoadSet;
    if (!b.CurvesValid) writeLoadSetFailure(st, report);
    writeCurveListing(st, report, plot);
    writeTipCurve(st, report);
    writeLoadDistribution(st, report, plot);
    if (b.SolutionValid) {
        empty(report, 3);
        text(report, 22, "LOAD VERSUS SETTLEMENT CURVE");
        text(report, 22, "****************************");
        empty(report, 3);
        line(report,
             Record().x(8).a("TOP  LOAD     TOP MOVEMENT       TIP  LOAD ").x(5).a("TIP MOVEMENT"));
        line(report, Record()
                         .x(11)
                         .a(loadLabel(st), 3)
                         .x(13)
                         .a(movementLabel(st), 3)
                         .x(14)
                         .a(loadLabel(st), 3)
                         .x(12)
                         .a(movementLabel(st), 3));
        for (int m = 1; m <= TipMovementCount; ++m) line(report, settlementRecord(st, m));
    }
    // All nine records go to the plot file even when the table above is skipped.
    for (int m = 1; m <= TipMovementCount; ++m) plot.write(settlementRecord(st, m));
}

void TZREPT(EngineState& st) {
    fio::OutputFile& report = st.Report;
    writeTitleBox(report, "* COMPUTE INTERNALLY-GENERATED LOAD-TRANSFER    *",
                  "* (t-z) CURVES FOR VERIFICATION                 *");
    TZPRNT(st, 1);
}

void TZPRNT(EngineState& st, int print) {
    fio::OutputFile& report = st.Report;
    fio::OutputFile& plot = st.Plot;
    // Replaces the load-settlement curves in the store, and happens even when nothing is to be
    // printed.
    buildVerificationCurves(st);
    if (print != 1) return;

    const LoadSetBlock& b = st.LoadSet;
    const int count = b.CurveCount;
    if (b.VerificationFailure == LoadSetComputed) {
        writeCurveHeading(st, report);
        for (int i = 1; i <= count; ++i) {
            if (b.DepthInside(i) == 1) {
                writeCurve(st, report, i, st.TZDepth(i), i);
            } else {
                // A depth outside the soil range keeps its number and heading record, but no
                // points follow.
                line(report, curveRecord(i, b.CurvePointCount(i), st.TZDepth(i)));
                text(report, 15, "CURVE NOT PRINTED SINCE DEPTH OUTSIDE SOIL RANGE");
            }
        }
    } else {
        writeFailure(st, report, "THE T-Z CURVES FOR VERIFICATION", b.VerificationFailure, 0.0);
    }

    // The count covers inside depths only, while curves keep their print-depth numbers: with the
    // second of three depths outside, the count is 2 and the curves are numbered 1 and 3.
    writePlotCurveCount(plot, b.InsideDepthCount);
    for (int i = 1; i <= count; ++i)
        if (b.DepthInside(i) == 1) writeCurve(st, plot, i, st.TZDepth(i), i);
}

}  // namespace tarvo::engine
