// Load-settlement analysis of the load-transfer method's results: t-z curves
// along the pile, the tip Q-w curve, the axial load and movement along the
// pile for nine assumed tip movements, and the t-z curves at the user's
// print depths.
//
// Working units: English runs compute in inches, pounds and psi, SI runs in
// metres, kN and kPa. Depths of the curve store and of the station table are
// measured from the pile head.
#pragma once

#include "arrays.h"

namespace tarvo::engine {

struct EngineState;

// Room of the load-settlement block: three curves for each of the 40 layers
// a project may hold, plus three above the ground line; one stiffness
// station per cross-section row; ten points on every curve.
inline constexpr int MaxCurves = 3 * (MaxLayerPoints / 2) + 3;
inline constexpr int CurvePoints = 10;
inline constexpr int MaxStations = MaxAreaRows;
inline constexpr int TipMovementCount = 9;
// Passes of the movement iteration allowed per pile segment.
inline constexpr int MaxSegmentIterations = 1000;

// Shape of a t-z curve.
enum CurveShape : int { SandShape = 1, ClayShape = 2 };

// Why a part of the analysis could not be computed. The part is then
// written with zeros in place of its computed values, so that the plot data
// file still reads, and the report says why.
enum LoadSetFailure : int {
    LoadSetComputed = 0,
    FailDiameter,    // outside diameter not greater than zero
    FailModulus,     // pile modulus not greater than zero
    FailArea,        // axial stiffness not greater than zero at FailureDepth
    FailResistance,  // the load-transfer method's resistances are not finite
    FailNotFinite,   // the computation itself left a value that is not finite
};

struct LoadSetBlock {
    // --- curve store (load-settlement curves, then the verification curves)
    int CurveCount = 0;
    Arr1<double, MaxCurves> CurveDepth;        // below the pile head (in | m)
    Arr1<double, MaxCurves> CurveFriction;     // friction angle, degrees
    Arr1<double, MaxCurves> CurveMaxTransfer;  // tmax (psi | kPa)
    Arr1<int, MaxCurves> CurveType;            // CurveShape
    Arr1<int, MaxCurves> CurveNumber;
    Arr1<int, MaxCurves> CurvePointCount;
    Arr2<double, CurvePoints, MaxCurves> CurveMovement;  // z (in | m)
    Arr2<double, CurvePoints, MaxCurves> CurveTransfer;  // t (psi | kPa)
    // Layer pairs that qualified for curves but found the store full.
    int CurvesLeftOut = 0;

    // --- axial stiffness stations
    int StationCount = 0;
    Arr1<double, MaxStations> StationDistance;   // below the pile head (in | m)
    Arr1<double, MaxStations> StationStiffness;  // AE (lb | kN)

    // --- tip Q-w curve
    Arr1<double, CurvePoints> TipCurveMovement;  // w (in | m)
    Arr1<double, CurvePoints> TipCurveLoad;      // Q (lb | kN)

    // --- solution, one entry per assumed tip movement (smallest first)
    Arr1<double, TipMovementCount> AssumedTipMovement;
    Arr1<double, TipMovementCount> TipLoad, TopLoad, TopMovement;
    // Axial load and movement at the stations of the latest solution
    // (1 = tip .. SegmentCount + 1 = head).
    PointArray AxialLoad, Movement;
    // Load-distribution records, per pile segment from the tip up and per
    // assumed tip movement, in the plot file's units (ft | m, kips | kN,
    // in | m).
    int SolutionSegmentCount = 0;
    Arr2<double, MaxPoints, TipMovementCount> DistributionDepth;
    Arr2<double, MaxPoints, TipMovementCount> DistributionLoad;
    Arr2<double, MaxPoints, TipMovementCount> DistributionMovement;
    // Pile segments whose iteration stopped at MaxSegmentIterations.
    int UnsettledSegments = 0;

    // --- what could not be computed (LoadSetFailure); the first reason met
    int Failure = LoadSetComputed;
    double FailureDepth = 0.0;   // below the pile head, ft | m (FailArea)
    bool CurvesValid = false;    // load-settlement t-z curves and tip curve
    bool SolutionValid = false;  // load distribution and load-settlement curve

    // --- verification curves at the print depths (curve i = print depth i)
    Arr1<int, MaxTZDepths> DepthInside;  // 1 when the depth lies in the soil range
    int InsideDepthCount = 0;
    int VerificationFailure = LoadSetComputed;
};

// The whole load-settlement analysis; with print = 1 the t-z curves are
// listed in the report and written to the plot data file. Writes the tip
// curve and the load-distribution records too, and leaves the nine tip
// loads, top loads and top movements in st.LoadSet.
void LOADSET(EngineState& st, int print);

// --- the pieces, exposed for tests ---------------------------------------------
// Places the load-settlement curves: count, depths, friction angles and
// shapes (project diameters are not needed yet).
void placeCurves(EngineState& st);
// SI runs: the two diameters from millimetres to metres, in place; they stay
// in metres for the rest of the run.
void toWorkingDiameters(EngineState& st);
// tmax and the point tables of every placed curve.
void fillCurves(EngineState& st);
// Maximum unit load transfer at a depth below the ground line (in | m).
double TZSLOPE(const EngineState& st, double depth);
// Point tables of curve j from its tmax and friction angle.
void TZSAND(EngineState& st, int j);
void TZCLAY(EngineState& st, int j);
// Station table of the axial stiffness.
void buildStations(EngineState& st);
// AE at a distance x below the pile head.
double stiffnessAt(const EngineState& st, double x);
// Tip Q-w curve from the end bearing at the tip.
void buildTipCurve(EngineState& st);
// Tip load at a tip movement wt.
double tipLoadAt(const EngineState& st, double wt);
// Unit load transfer of curve j at movement w.
double curveTransferAt(const EngineState& st, int j, double w);
// Unit load transfer at x below the pile head and movement w, from the
// curves around x.
double transferAt(const EngineState& st, double x, double w);
// The nine solutions from the tip up.
void solveLoadSettlement(EngineState& st);
// The verification curves at the print depths, built over the curve store.
void buildVerificationCurves(EngineState& st);

// Pile length from head to tip in working units (in | m).
double workingPileLength(const EngineState& st);
// Whether the pile stands above the ground line; the three curves above it
// are then the first three of the store.
bool hasStickup(const EngineState& st);
// Stick-up in working units (0 without stick-up).
double workingStickup(const EngineState& st);

}  // namespace tarvo::engine
