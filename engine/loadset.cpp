/*
 * Builds the load-transfer curves along the pile and at its tip, then turns them into a
 * load-settlement solution by assuming tip movements and summing load and shortening upward to the
 * pile head. LOADSET runs the steps in order: curves are placed, diameters converted, curves
 * filled, stations built, stiffness checked and the pile solved. All steps share the LoadSet block
 * of the engine state and work in inches and pounds or in metres and kilonewtons. The verification
 * curves reuse the same curve store for depths chosen in the input, so they have to be built after
 * the solution.
 */
#include "loadset.h"

#include "state.h"

#include <algorithm>
#include <cmath>

namespace tarvo::engine {

namespace {

// The constants of the load-transfer curves are single-precision values
// carried into double arithmetic: 0.11 compares as 0.1099999994...
constexpr double MinLayerThickness = 0.11f;
// In feet or metres, as the stickup is read; a stickup up to this length counts as none.
constexpr double NoStickup = 1.0E-6f;
constexpr double Pi = 3.1416f;
constexpr double InchesPerMetre = 39.37f;
constexpr double KpaToPsf = 20.89f;
constexpr double PsiToPsf = 144.0f;
// Rise of the modulus per degree of friction angle: over the 3 degrees from 28 to 31 it adds
// 3999.9, which takes 6000 to the 10000 of the next band.
constexpr double ModulusStep = 1333.3f;
// Compared with movements in working length units, so it stands for 0.0001 inch or 0.0001 metre.
constexpr double SettleTolerance = 0.0001f;
constexpr double Tiny = 1.0E-5f;
constexpr double NoDiameter = 1.0E-10;

// Normalized sand curve: movement in inches and t / tmax.
constexpr float sandMovement[CurvePoints] = {0.0f,  0.01f, 0.02f, 0.04f, 0.06f,
                                             0.08f, 0.09f, 0.1f,  0.5f,  2.0f};
// The ratio is ten times the movement in inches up to 0.1 inch, where the full transfer is reached
// and then held.
constexpr float sandRatio[CurvePoints] = {0.0f, 0.1f, 0.2f, 0.4f, 0.6f,
                                          0.8f, 0.9f, 1.0f, 1.0f, 1.0f};
// USACE curves (sand and clay): movement in inches.
constexpr float usaceMovement[CurvePoints] = {0.0f,  0.01f, 0.02f, 0.04f, 0.06f,
                                              0.08f, 0.12f, 0.16f, 0.5f,  10.0f};
// The transfer peaks at 0.08 inch and drops to 93 percent, which is held from 0.16 inch on.
constexpr float usaceClayRatio[CurvePoints] = {0.0f, 0.18f, 0.38f, 0.79f, 0.97f,
                                               1.0f, 0.97f, 0.93f, 0.93f, 0.93f};
// Normalized clay curve: movement / OD and t / tmax.
constexpr float clayMovement[CurvePoints] = {0.0f,  0.0016f, 0.0031f, 0.0057f, 0.008f,
                                             0.01f, 0.02f,   0.03f,   0.05f,   0.2f};
// The peak lies at a movement of 1 percent of the diameter, 0.24 inch for a 24 inch pile; past it
// 90 percent of the transfer remains.
constexpr float clayRatio[CurvePoints] = {0.0f, 0.3f, 0.5f, 0.75f, 0.9f,
                                          1.0f, 0.9f, 0.9f, 0.9f,  0.9f};
// Tip curves: normalized w / OD and Q / Qtip; USACE w in inches.
constexpr float tipMovementRatio[CurvePoints] = {0.0f,   0.0005f, 0.001f, 0.002f, 0.013f,
                                                 0.042f, 0.073f,  0.1f,   0.15f,  0.2f};
// The full tip load is reached at a movement of 10 percent of the diameter and held beyond it.
constexpr float tipLoadRatio[CurvePoints] = {0.0f,  0.0625f, 0.125f, 0.25f, 0.5f,
                                             0.75f, 0.9f,    1.0f,   1.0f,  1.0f};
constexpr float usaceTipMovement[CurvePoints] = {0.0f, 0.0001f, 0.005f, 0.01f, 0.05f,
                                                 0.1f, 0.2f,    0.5f,   1.0f,  2.0f};
// Assumed tip movements, inches.
constexpr float assumedTipMovement[TipMovementCount] = {0.0001f, 0.001f, 0.005f, 0.01f, 0.05f,
                                                        0.1f,    0.5f,   1.0f,   2.0f};

bool english(const EngineState& st) { return st.Units == 1; }
// Any other method number takes the normalized curves.
bool usaceFamily(const EngineState& st) { return st.LoadTransferMethod == 2; }

// An inch constant in working length units.
double fromInches(const EngineState& st, double inches) {
    // For example, 0.5 inch becomes 0.5 / 39.37 = 0.0127 m.
    return english(st) ? inches : inches / InchesPerMetre;
}

// Initial modulus of the USACE sand curve (psf per inch) by friction angle.
double usaceSandModulus(double phi) {
    // Flat steps joined by sloped bands; the first matching test decides, so their order matters.
    // An angle of 30 degrees gives 6000 + 1333.3 x 2 = 8666.6.
    if (phi <= 28.0) return 6000.0;
    if (phi <= 31.0) return 6000.0 + ModulusStep * (phi - 28.0);
    if (phi <= 32.0) return 10000.0;
    if (phi <= 34.0) return 10000.0 + ModulusStep * (phi - 32.0);
    if (phi <= 35.0) return 14000.0;
    if (phi <= 38.0) return 14000.0 + ModulusStep * (phi - 35.0);
    return 18000.0;
}

// SoilType is held as a floating-point number and has to equal 1.0 exactly.
bool isSandPoint(const LayerPoint& p) { return p.SoilType == 1.0; }

void setCurvePoint(LoadSetBlock& b, int p, int j, double z, double t) {
    b.CurveMovement(p, j) = z;
    b.CurveTransfer(p, j) = t;
}

void clearCurvePoints(LoadSetBlock& b, int j) {
    for (int p = 1; p <= CurvePoints; ++p) setCurvePoint(b, p, j, 0.0, 0.0);
}

// Adds one curve to the store; the caller has checked the room.
int addCurve(LoadSetBlock& b, double depth, double phi, int shape) {
    // Curves are numbered from 1 in the order they are added. The maximum transfer and the points
    // stay zero until fillCurves.
    const int j = ++b.CurveCount;
    b.CurveDepth(j) = depth;
    b.CurveFriction(j) = phi;
    b.CurveMaxTransfer(j) = 0.0;
    b.CurveType(j) = shape;
    b.CurveNumber(j) = j;
    b.CurvePointCount(j) = CurvePoints;
    clearCurvePoints(b, j);
    return j;
}

// CurveType, CurveFriction and CurveMaxTransfer of curve j have to be set before this call, since
// the builders read them from the store.
void buildCurve(EngineState& st, int j) {
    if (st.LoadSet.CurveType(j) == SandShape)
        TZSAND(st, j);
    else
        TZCLAY(st, j);
}

bool curvesFinite(const LoadSetBlock& b, int count) {
    for (int j = 1; j <= count; ++j) {
        if (!std::isfinite(b.CurveMaxTransfer(j))) return false;
        for (int p = 1; p <= CurvePoints; ++p)
            if (!std::isfinite(b.CurveMovement(p, j)) || !std::isfinite(b.CurveTransfer(p, j)))
                return false;
    }
    return true;
}

// Checked before any curve is filled, because the transfer is a difference of these values and one
// infinite or undefined entry would spread into the curves.
bool resistancesFinite(const EngineState& st) {
    for (int k = 1; k <= st.PenetrationPointCount; ++k)
        if (!std::isfinite(st.LoadTransferSkin(k)) || !std::isfinite(st.LoadTransferBearing(k)))
            return false;
    return true;
}

// Number of pile segments of the solution: one per printed capacity row.
int solutionSegments(const EngineState& st) {
    // The upper limit leaves room for the n + 1 loads and movements at the segment ends in arrays
    // of MaxPoints.
    return std::clamp(st.PrintedRowCount, 0, MaxPoints - 1);
}

// Segments count upward from the tip while the depth is measured down from the pile head. With a
// length of 600 and 10 segments, segment 1 gives 570 and segment 10 gives 30. The count must not
// be zero; the callers only call it from loops over the segments.
double segmentMidDepth(double length, int segments, int s) {
    const double h = length / segments;
    return length - (s - 1) * h - h / 2.0;
}

// Whether the pile can carry load along its length: a positive AE at every
// segment's middle.
int checkStiffness(EngineState& st) {
    LoadSetBlock& b = st.LoadSet;
    // Written as a negated comparison so that an undefined modulus fails too.
    if (!(st.Modulus > 0.0)) return FailModulus;
    const int n = solutionSegments(st);
    const double length = workingPileLength(st);
    for (int s = 1; s <= n; ++s) {
        const double x = segmentMidDepth(length, n, s);
        const double ae = stiffnessAt(st, x);
        if (!(ae > 0.0) || !std::isfinite(ae)) {
            // Kept in feet or metres rather than in working units.
            b.FailureDepth = english(st) ? x / 12.0 : x;
            return FailArea;
        }
    }
    return LoadSetComputed;
}

// Reads only the SolutionSegmentCount rows that solveLoadSettlement filled.
bool solutionFinite(const LoadSetBlock& b) {
    for (int m = 1; m <= TipMovementCount; ++m) {
        if (!std::isfinite(b.TipLoad(m)) || !std::isfinite(b.TopLoad(m)) ||
            !std::isfinite(b.TopMovement(m)))
            return false;
        for (int s = 1; s <= b.SolutionSegmentCount; ++s)
            if (!std::isfinite(b.DistributionDepth(s, m)) ||
                !std::isfinite(b.DistributionLoad(s, m)) ||
                !std::isfinite(b.DistributionMovement(s, m)))
                return false;
    }
    return true;
}

// Zero in place of every computed value of the solution; the depths of the
// records and the assumed tip movements stay.
void clearSolution(EngineState& st) {
    LoadSetBlock& b = st.LoadSet;
    const int n = solutionSegments(st);
    const double length = workingPileLength(st);
    // Set here as well, because the solution may have been skipped and the records still need
    // their depths.
    b.SolutionSegmentCount = n;
    for (int m = 1; m <= TipMovementCount; ++m) {
        b.TipLoad(m) = 0.0;
        b.TopLoad(m) = 0.0;
        b.TopMovement(m) = 0.0;
        for (int s = 1; s <= n; ++s) {
            const double x = segmentMidDepth(length, n, s);
            const double depth = english(st) ? x / 12.0 : x;
            b.DistributionDepth(s, m) = std::isfinite(depth) ? depth : 0.0;
            b.DistributionLoad(s, m) = 0.0;
            b.DistributionMovement(s, m) = 0.0;
        }
    }
    b.AxialLoad = {};
    b.Movement = {};
    b.UnsettledSegments = 0;
}

// Depths, friction angles, shapes and the curve count stay, so the records can still be listed
// with zero values. The tip curve is cleared along with the others.
void clearCurves(LoadSetBlock& b) {
    for (int j = 1; j <= b.CurveCount; ++j) {
        b.CurveMaxTransfer(j) = 0.0;
        clearCurvePoints(b, j);
    }
    b.TipCurveMovement = {};
    b.TipCurveLoad = {};
}

}  // namespace

bool hasStickup(const EngineState& st) { return st.StickupLength > NoStickup; }

// Returns exactly zero for a stickup below the threshold, so curve depths are not shifted by a
// negligible length.
double workingStickup(const EngineState& st) {
    if (!hasStickup(st)) return 0.0;
    return english(st) ? 12.0 * st.StickupLength : st.StickupLength;
}

// Embedded length plus stickup, measured from the pile head: 50 ft and 2 ft give 624 inches.
double workingPileLength(const EngineState& st) {
    const double length = st.PileLength + st.StickupLength;
    return english(st) ? 12.0 * length : length;
}

// --- curves ---------------------------------------------------------------------

void placeCurves(EngineState& st) {
    // Depths are stored in working units from the pile head. Diameters are not needed yet, so this
    // can run before they are converted.
    LoadSetBlock& b = st.LoadSet;
    b.CurveCount = 0;
    b.CurvesLeftOut = 0;
    const bool eng = english(st);

    if (hasStickup(st)) {
        // Above the ground line the pile transfers nothing.
        const double ls = st.StickupLength;
        // Head, middle and a point just above the ground line: a stickup of 2 ft gives 0, 12 and
        // 23.9 inches. fillCurves counts on exactly three curves here when it starts the soil
        // curves at number 4.
        const double depths[3] = {0.0, eng ? 6.0 * ls : ls / 2.0,
                                  eng ? 12.0 * ls - 0.1f : ls - 0.1f};
        for (double d : depths) addCurve(b, d, 0.0, ClayShape);
    }

    const double stick = workingStickup(st);
    for (int i = 1; i < st.LayerPointCount; ++i) {
        const LayerPoint& top = st.Points(i);
        const LayerPoint& bottom = st.Points(i + 1);
        // Two points at one depth, as at a sudden change of soil, form no layer. The limit also
        // keeps the bottom curve, set 0.5 inch or 0.1 m above the layer's end, below the top
        // curve.
        if (bottom.PointDepth - top.PointDepth < MinLayerThickness) continue;
        // A layer gets all three curves or none, and CurvesLeftOut counts layers, not curves. Once
        // the room is gone, every later layer that is thick enough is left out too.
        if (b.CurveCount + 3 > MaxCurves) {
            ++b.CurvesLeftOut;
            continue;
        }
        // A layer is sand only when both of its ends are; a mixed one takes the clay shape.
        const int shape = isSandPoint(top) && isSandPoint(bottom) ? SandShape : ClayShape;
        double a1, a3, a2;
        // A layer from 10 to 20 ft gives 120, 180.3 and 239.5 inches; one from 10 to 20 m gives
        // 10, 15 and 19.9 m. Stopping short of the bottom keeps the last curve apart from the
        // first curve of the next layer.
        if (eng) {
            a1 = 12.0 * top.PointDepth;
            a3 = 12.0 * bottom.PointDepth - 0.5f;
            a2 = (a1 + a3 + 1.1f) / 2.0;
        } else {
            a1 = top.PointDepth;
            a3 = bottom.PointDepth - 0.1f;
            a2 = (a1 + a3 + 0.1f) / 2.0;
        }
        // Layer depths start at the ground line, so the stickup is added to measure from the pile
        // head.
        addCurve(b, a1 + stick, top.FrictionAngle, shape);
        addCurve(b, a2 + stick, (top.FrictionAngle + bottom.FrictionAngle) / 2.0, shape);
        addCurve(b, a3 + stick, bottom.FrictionAngle, shape);
    }
}

void toWorkingDiameters(EngineState& st) {
    // Changes the diameters in place from millimetres to metres, so it may run only once for each
    // reading of the input; a second call would divide by 1000 again. English diameters are in
    // inches already.
    if (english(st)) return;
    st.OuterDiameter /= 1000.0;
    st.InnerDiameter /= 1000.0;
}

void fillCurves(EngineState& st) {
    LoadSetBlock& b = st.LoadSet;
    const int first = hasStickup(st) ? 4 : 1;
    const double stick = workingStickup(st);
    for (int j = 1; j <= b.CurveCount; ++j) {
        // TZSLOPE wants the depth below the ground line, hence the stickup is taken off again. The
        // curves above the ground get no transfer.
        b.CurveMaxTransfer(j) = j >= first ? TZSLOPE(st, b.CurveDepth(j) - stick) : 0.0;
        b.CurveNumber(j) = j;
        b.CurvePointCount(j) = CurvePoints;
        buildCurve(st, j);
    }
}

double TZSLOPE(const EngineState& st, double depth) {
    const int n = st.PenetrationPointCount;
    const double od = st.OuterDiameter;
    // A slope needs two points, and the diameter is a divisor below.
    if (n < 2 || !(od > NoDiameter)) return 0.0;
    const double z = english(st) ? depth / 12.0 : depth;
    auto dep = [&](int k) { return (k - 1) * st.Increment; };
    const PointArray& s = st.LoadTransferSkin;

    // Takes the first penetration point deeper than z, or the last point when there is none. With
    // an increment of 1, z = 4.5 picks point 6 at depth 5. The index is at least 2, so i - 1
    // exists.
    int i = n;
    for (int k = 2; k <= n; ++k) {
        if (z < dep(k)) {
            i = k;
            break;
        }
    }
    const double dd = dep(i) - dep(i - 1);
    if (!(dd > 0.0)) return 0.0;
    // The skin resistance is cumulative, so its slope is the resistance per length. The last point
    // has no neighbour below and looks back. Elsewhere the slope spans both neighbours, unless
    // friction has not yet started at the point above; then only the step below counts, so the
    // frictionless length does not dilute it.
    double slope;
    if (i == n)
        slope = (s(i) - s(i - 1)) / dd;
    else if (s(i - 1) > Tiny)
        slope = (s(i + 1) - s(i - 1)) / (2.0 * dd);
    else
        slope = (s(i + 1) - s(i)) / dd;

    // Force per length of pile spread over the shaft's surface.
    if (english(st)) return slope * 1000.0 / od / 12.0 / Pi;
    return slope / od / Pi;
}

void TZSAND(EngineState& st, int j) {
    LoadSetBlock& b = st.LoadSet;
    const double tmax = b.CurveMaxTransfer(j);
    setCurvePoint(b, 1, j, 0.0, 0.0);
    if (!usaceFamily(st)) {
        for (int p = 2; p <= CurvePoints; ++p)
            setCurvePoint(b, p, j, fromInches(st, sandMovement[p - 1]),
                          tmax * static_cast<double>(sandRatio[p - 1]));
        return;
    }
    // Hyperbolic curve in psf and inches.
    const double toPsf = english(st) ? PsiToPsf : KpaToPsf;
    // The hyperbola starts with slope k and approaches tm without reaching it. With tm = 1000 psf
    // and k = 10000, a movement of 0.08 inch gives 0.08 / (0.00008 + 0.0001) = 444 psf.
    const double tm = tmax * toPsf;
    const double k = usaceSandModulus(b.CurveFriction(j));
    for (int p = 2; p <= CurvePoints; ++p) {
        const double z = usaceMovement[p - 1];
        // The movement stays in inches here because k is per inch; both values are converted only
        // when stored. The test keeps a zero maximum from being a divisor.
        const double t = tm > 1.0E-9f ? z / (z / tm + 1.0 / k) : 0.0;
        setCurvePoint(b, p, j, fromInches(st, z), t / toPsf);
    }
}

void TZCLAY(EngineState& st, int j) {
    LoadSetBlock& b = st.LoadSet;
    const double tmax = b.CurveMaxTransfer(j);
    setCurvePoint(b, 1, j, 0.0, 0.0);
    for (int p = 2; p <= CurvePoints; ++p) {
        // The USACE movements are fixed lengths, while the normalized ones scale with the
        // diameter, which must already be in working units.
        if (usaceFamily(st))
            setCurvePoint(b, p, j, fromInches(st, usaceMovement[p - 1]),
                          tmax * static_cast<double>(usaceClayRatio[p - 1]));
        else
            setCurvePoint(b, p, j, st.OuterDiameter * static_cast<double>(clayMovement[p - 1]),
                          tmax * static_cast<double>(clayRatio[p - 1]));
    }
}

// --- axial stiffness ---------------------------------------------------------------

void buildStations(EngineState& st) {
    LoadSetBlock& b = st.LoadSet;
    const bool eng = english(st);
    b.StationCount = 0;
    // The area table gives distances from the pile head, in feet or metres. Its areas are
    // multiplied by the modulus without conversion, so they have to be in working square units.
    if (st.AreaMode >= 2) {
        const int rows = std::clamp(st.AreaRowCount, 0, MaxStations);
        for (int r = 1; r <= rows; ++r) {
            b.StationDistance(r) = eng ? 12.0 * st.AreaDistance(r) : st.AreaDistance(r);
            b.StationStiffness(r) = st.AreaValue(r) * st.Modulus;
        }
        b.StationCount = rows;
        return;
    }
    const double od = st.OuterDiameter;
    const double id = st.InnerDiameter;
    // The later choices win: the ring area is replaced by a given tip area, and either by a given
    // constant area. Only the tip area is converted, from square feet to square inches.
    double area = Pi / 4.0 * (od * od - id * id);
    if (st.TipArea > Tiny) area = eng ? st.TipArea * 144.0 : st.TipArea;
    if (st.ConstantArea > Tiny) area = st.ConstantArea;
    // Two equal stations, at the head and at the tip, make the interpolation return one constant
    // value.
    b.StationCount = 2;
    b.StationDistance(1) = 0.0;
    b.StationDistance(2) = workingPileLength(st);
    b.StationStiffness(1) = area * st.Modulus;
    b.StationStiffness(2) = area * st.Modulus;
}

double stiffnessAt(const EngineState& st, double x) {
    const LoadSetBlock& b = st.LoadSet;
    const int n = b.StationCount;
    if (n < 1) return 0.0;
    if (n == 1) return b.StationStiffness(1);
    // Interpolates toward the first station at or past x. The search starts at station 2, so an x
    // before the first station follows the line through the first two; past the last station its
    // value holds.
    for (int i = 2; i <= n; ++i) {
        if (b.StationDistance(i) < x) continue;
        const double dx = b.StationDistance(i) - b.StationDistance(i - 1);
        // Two rows at one distance: the step takes the deeper row's value.
        if (dx == 0.0) return b.StationStiffness(i);
        return b.StationStiffness(i - 1) + (b.StationStiffness(i) - b.StationStiffness(i - 1)) *
                                               (x - b.StationDistance(i - 1)) / dx;
    }
    return b.StationStiffness(n);
}

// --- tip curve ---------------------------------------------------------------------

void buildTipCurve(EngineState& st) {
    LoadSetBlock& b = st.LoadSet;
    const double od = st.OuterDiameter;
    const int n = st.PenetrationPointCount;
    // The bearing at the deepest penetration point is taken as the full tip load, turned into
    // pounds in English units.
    const double bearing = n >= 1 ? st.LoadTransferBearing(n) : 0.0;
    const double qtip = english(st) ? bearing * 1000.0 : bearing;

    b.TipCurveMovement(1) = 0.0;
    b.TipCurveLoad(1) = 0.0;
    if (!usaceFamily(st)) {
        for (int p = 2; p <= CurvePoints; ++p) {
            b.TipCurveMovement(p) = od * static_cast<double>(tipMovementRatio[p - 1]);
            b.TipCurveLoad(p) = qtip * static_cast<double>(tipLoadRatio[p - 1]);
        }
        return;
    }

    // Soil at the tip: the first layer point at or below the tip.
    double soil = st.LayerPointCount >= 1 ? st.Points(st.LayerPointCount).SoilType : 0.0;
    for (int i = 1; i <= st.LayerPointCount; ++i) {
        if (st.Points(i).PointDepth >= st.PileLength) {
            soil = st.Points(i).SoilType;
            break;
        }
    }
    const int type = static_cast<int>(soil);
    // The friction angle comes from the last curve placed, so placeCurves has to run first.
    const double phi = b.CurveCount >= 1 ? b.CurveFriction(b.CurveCount) : 0.0;
    const double exponent = phi <= 31.0 ? 0.5 : phi <= 38.0 ? static_cast<double>(0.333f) : 0.25;
    // The critical movement, 5 percent of the diameter, at which the curve for sand and silt
    // passes through Qtip. For a 24 inch pile it is 1.2 inches, and with exponent 0.5 a movement
    // of 0.5 inch gives 0.65 Qtip.
    const double wc = 0.05f * od;
    for (int p = 2; p <= CurvePoints; ++p) {
        const double w = fromInches(st, usaceTipMovement[p - 1]);
        double q;
        if (type == 2) {
            // Reaches Qtip at a movement of 4 percent of the diameter, 0.96 inch for a 24 inch
            // pile, and is capped there.
            q = 0.5 * qtip * std::sqrt(w / (2.0 * 0.005f * od));
            if (q > qtip) q = qtip;
        } else {
            // Sand and silt; the load keeps rising past Qtip.
            q = qtip * std::pow(w / wc, exponent);
        }
        b.TipCurveMovement(p) = w;
        b.TipCurveLoad(p) = q;
    }
}

double tipLoadAt(const EngineState& st, double wt) {
    const LoadSetBlock& b = st.LoadSet;
    // Linear between the points; movements past the last point keep its load.
    for (int i = 1; i <= CurvePoints; ++i) {
        if (b.TipCurveMovement(i) < wt) continue;
        if (i == 1) return b.TipCurveLoad(1);
        const double dw = b.TipCurveMovement(i) - b.TipCurveMovement(i - 1);
        if (dw == 0.0) return b.TipCurveLoad(i);
        return b.TipCurveLoad(i - 1) +
               (b.TipCurveLoad(i) - b.TipCurveLoad(i - 1)) * (wt - b.TipCurveMovement(i - 1)) / dw;
    }
    return b.TipCurveLoad(CurvePoints);
}

// --- transfer along the pile ---------------------------------------------------------

double curveTransferAt(const EngineState& st, int j, double w) {
    const LoadSetBlock& b = st.LoadSet;
    // Linear between points, so the drop after the peak of a clay curve is followed too. Past the
    // last point its transfer holds.
    for (int p = 1; p <= CurvePoints; ++p) {
        const double z = b.CurveMovement(p, j);
        if (z < w) continue;
        // At or before the first point (a pile moving up past zero): the
        // first point's transfer.
        if (z == w || p == 1) return b.CurveTransfer(p, j);
        const double z0 = b.CurveMovement(p - 1, j);
        const double t0 = b.CurveTransfer(p - 1, j);
        if (z == z0) return b.CurveTransfer(p, j);
        return t0 + (b.CurveTransfer(p, j) - t0) * (w - z0) / (z - z0);
    }
    return b.CurveTransfer(CurvePoints, j);
}

namespace {

// The first curve at or below depth x, 0 below the deepest one. It does
// not depend on the movement, so the solution finds it once a segment.
int curveAtOrBelow(const LoadSetBlock& b, double x) {
    for (int c = 1; c <= b.CurveCount; ++c)
        if (b.CurveDepth(c) >= x) return c;
    return 0;
}

// The transfer at depth x and movement w, j being curveAtOrBelow(x).
double transferWithCurve(const EngineState& st, int j, double x, double w) {
    const LoadSetBlock& b = st.LoadSet;
    const int nc = b.CurveCount;
    if (nc < 1) return 0.0;
    if (j == 0) return curveTransferAt(st, nc, w);  // below the deepest curve
    if (b.CurveDepth(j) == x) return curveTransferAt(st, j, w);
    if (j == 1) {
        // Between the pile head and the first curve: from zero at the head.
        const double a = b.CurveDepth(1);
        // The first curve lies below the head when the profile's leading layers were too thin for
        // curves; the transfer is then scaled by x / a.
        return a > 0.0 ? curveTransferAt(st, 1, w) * x / a : curveTransferAt(st, 1, w);
    }
    // Both curves are read at the same movement and blended by depth. Since j is the first curve
    // at or below x and not at x itself, x lies strictly between the two depths and the divisor is
    // above zero.
    const double a0 = b.CurveDepth(j - 1);
    const double a1 = b.CurveDepth(j);
    const double t0 = curveTransferAt(st, j - 1, w);
    const double t1 = curveTransferAt(st, j, w);
    return t0 + (t1 - t0) * (x - a0) / (a1 - a0);
}

}  // namespace

double transferAt(const EngineState& st, double x, double w) {
    return transferWithCurve(st, curveAtOrBelow(st.LoadSet, x), x, w);
}

// --- solution ---------------------------------------------------------------------------

void solveLoadSettlement(EngineState& st) {
    // Needs filled curves, stations and assumed tip movements, and a positive stiffness at each
    // segment's middle, which checkStiffness establishes.
    LoadSetBlock& b = st.LoadSet;
    const bool eng = english(st);
    const int n = solutionSegments(st);
    const double length = workingPileLength(st);
    const double h = n > 0 ? length / n : 0.0;
    const double od = st.OuterDiameter;
    PointArray& load = b.AxialLoad;
    PointArray& move = b.Movement;

    b.SolutionSegmentCount = n;
    b.UnsettledSegments = 0;
    // A segment's depth, stiffness and curve are the same for every tip
    // movement: looked up once.
    PointArray depth, stiffness;
    Arr1<int, MaxPoints> curveOf;
    for (int s = 1; s <= n; ++s) {
        depth(s) = segmentMidDepth(length, n, s);
        stiffness(s) = stiffnessAt(st, depth(s));
        curveOf(s) = curveAtOrBelow(b, depth(s));
    }
    for (int m = 1; m <= TipMovementCount; ++m) {
        const double wt = b.AssumedTipMovement(m);
        const double qt = tipLoadAt(st, wt);
        // Index 1 is the tip and index n + 1 the pile head; segment s lies between s and s + 1.
        load(1) = qt;
        move(1) = wt;
        for (int s = 1; s <= n; ++s) {
            const double x = depth(s);
            const double ae = stiffness(s);
            const int curve = curveOf(s);
            // The transfer depends on the movement at the segment's middle, which in turn depends
            // on the transfer. The movement at the lower end is the first guess, and passes repeat
            // until the middle settles.
            double w = move(s);
            double pmid = 0.0;
            double wmid = 0.0;
            for (int pass = 1;; ++pass) {
                // Unit transfer times the shaft surface of the segment.
                const double dq = transferWithCurve(st, curve, x, w) * Pi * od * h;
                load(s + 1) = load(s) + dq;
                pmid = load(s) + dq / 2.0;
                // Adds the segment's elastic shortening under its average load.
                move(s + 1) = move(s) + h * pmid / ae;
                // Only the lower half shortens below the middle, so its own average load counts.
                // With 1000 at the lower end and 1200 at the upper, the middle carries 1100 and
                // the lower half averages 1050.
                wmid = move(s) + (h / 2.0) * ((load(s + 1) + load(s)) / 2.0 + load(s)) / 2.0 / ae;
                // The negated test also leaves the loop when the movement is undefined;
                // solutionFinite then rejects the result.
                if (!(std::fabs(wmid - w) > SettleTolerance)) break;
                w = wmid;
                if (pass == MaxSegmentIterations) {
                    // The last values stand; the report says so.
                    ++b.UnsettledSegments;
                    break;
                }
            }
            b.DistributionDepth(s, m) = eng ? x / 12.0 : x;
            // The distribution is stored in thousands of pounds in English units, while TipLoad
            // and TopLoad below stay in pounds.
            b.DistributionLoad(s, m) = eng ? pmid / 1000.0 : pmid;
            b.DistributionMovement(s, m) = wmid;
        }
        b.TipLoad(m) = qt;
        b.TopLoad(m) = load(n + 1);
        b.TopMovement(m) = move(n + 1);
    }
}

// --- verification curves ---------------------------------------------------------------------

void buildVerificationCurves(EngineState& st) {
    // Overwrites the curves and the curve count that LOADSET placed. It does not convert the
    // diameters, so they have to be in working units already.
    LoadSetBlock& b = st.LoadSet;
    const int npt = st.LayerPointCount;
    const int count = std::clamp(st.TZDepthCount, 0, std::min(MaxTZDepths, MaxCurves));
    const double deepest = npt >= 1 ? st.Points(npt).PointDepth : 0.0;

    b.InsideDepthCount = 0;
    b.VerificationFailure = LoadSetComputed;
    if (!(st.OuterDiameter > NoDiameter))
        b.VerificationFailure = FailDiameter;
    else if (!resistancesFinite(st))
        b.VerificationFailure = FailResistance;

    b.CurveCount = count;
    for (int i = 1; i <= count; ++i) {
        const double d = st.TZDepth(i);
        // Both ends of the profile count as inside; an undefined depth does not.
        const bool inside = d >= 0.0 && d <= deepest;
        b.DepthInside(i) = inside ? 1 : 0;
        // Measured from the ground line in feet or metres, unlike the depths of placeCurves.
        b.CurveDepth(i) = d;
        b.CurveFriction(i) = 0.0;
        b.CurveMaxTransfer(i) = 0.0;
        b.CurveType(i) = ClayShape;
        b.CurveNumber(i) = i;
        b.CurvePointCount(i) = CurvePoints;
        clearCurvePoints(b, i);
        if (!inside) continue;  // neither printed nor written
        ++b.InsideDepthCount;

        // The layer: the first pair thick enough for curves that reaches
        // down to the depth; a depth that only thin pairs reach takes the
        // thin pair that holds it.
        int k = 0;
        // With points at 0, 10, 10.05 and 20, a depth of 10.02 skips the thin second pair and
        // takes the third. A depth on a boundary belongs to the layer above it.
        for (int c = 1; c < npt && k == 0; ++c) {
            const double t = st.Points(c + 1).PointDepth - st.Points(c).PointDepth;
            if (t >= MinLayerThickness && d <= st.Points(c + 1).PointDepth) k = c;
        }
        for (int c = 1; c < npt && k == 0; ++c)
            if (d <= st.Points(c + 1).PointDepth) k = c;

        if (k > 0) {
            const LayerPoint& top = st.Points(k);
            const LayerPoint& bottom = st.Points(k + 1);
            const double thick = bottom.PointDepth - top.PointDepth;
            b.CurveType(i) = isSandPoint(top) && isSandPoint(bottom) ? SandShape : ClayShape;
            // Angles of 30 and 36 degrees at depths 10 and 20 give 33 at depth 15.
            b.CurveFriction(i) =
                thick != 0.0 ? top.FrictionAngle + (bottom.FrictionAngle - top.FrictionAngle) *
                                                       (d - top.PointDepth) / thick
                             : top.FrictionAngle;
        } else if (npt >= 1) {
            // A profile of one point: its own values.
            b.CurveType(i) = isSandPoint(st.Points(1)) ? SandShape : ClayShape;
            b.CurveFriction(i) = st.Points(1).FrictionAngle;
        }
        // Shape and friction angle are already set at this point, so a failed run still describes
        // each depth, with zero transfer.
        if (b.VerificationFailure != LoadSetComputed) continue;

        const double workingDepth = english(st) ? 12.0 * d : d;
        b.CurveMaxTransfer(i) = TZSLOPE(st, workingDepth);
        buildCurve(st, i);
    }

    if (b.VerificationFailure == LoadSetComputed && !curvesFinite(b, count))
        b.VerificationFailure = FailNotFinite;
    // One failing curve clears the values of all of them.
    if (b.VerificationFailure != LoadSetComputed) clearCurves(b);
}

// --- the analysis ---------------------------------------------------------------------------

void LOADSET(EngineState& st) {
    LoadSetBlock& b = st.LoadSet;
    b.Failure = LoadSetComputed;
    b.FailureDepth = 0.0;

    // Placed before any check, so the curve depths are known even when the run fails.
    placeCurves(st);
    toWorkingDiameters(st);

    // The curves divide by the diameter, so this is tested before they are filled.
    if (!(st.OuterDiameter > NoDiameter))
        b.Failure = FailDiameter;
    else if (!resistancesFinite(st))
        b.Failure = FailResistance;

    if (b.Failure == LoadSetComputed) {
        fillCurves(st);
        buildTipCurve(st);
        bool finite = curvesFinite(b, b.CurveCount);
        for (int p = 1; p <= CurvePoints; ++p)
            finite =
                finite && std::isfinite(b.TipCurveMovement(p)) && std::isfinite(b.TipCurveLoad(p));
        if (!finite) b.Failure = FailNotFinite;
    }
    // Kept apart from SolutionValid: sound curves stay usable when the stiffness check or the
    // solution fails afterwards.
    b.CurvesValid = b.Failure == LoadSetComputed;
    if (!b.CurvesValid) clearCurves(b);

    // Done even after a failure, because the stations and assumed movements do not depend on the
    // curves and clearSolution leaves those movements in place.
    buildStations(st);
    for (int m = 1; m <= TipMovementCount; ++m)
        b.AssumedTipMovement(m) = fromInches(st, assumedTipMovement[m - 1]);

    // Runs only with valid curves, so an earlier failure code is not overwritten.
    if (b.CurvesValid) b.Failure = checkStiffness(st);
    if (b.Failure == LoadSetComputed) {
        solveLoadSettlement(st);
        if (!solutionFinite(b)) b.Failure = FailNotFinite;
    }
    b.SolutionValid = b.Failure == LoadSetComputed;
    if (!b.SolutionValid) clearSolution(st);
}

}  // namespace tarvo::engine
