// The load-settlement block of the run state: the t-z curve store, the
// axial stiffness stations, the tip Q-w curve and the solution for the nine
// assumed tip movements, with its room and codes.
//
// Working units: English runs compute in inches, pounds and psi, SI runs in
// metres, kN and kPa. Depths of the curve store and of the station table are
// measured from the pile head.
#pragma once

#include "arrays.h"

namespace tarvo::engine {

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

}  // namespace tarvo::engine
