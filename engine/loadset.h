// Load-settlement analysis of the load-transfer method's results: t-z curves
// along the pile, the tip Q-w curve, the axial load and movement along the
// pile for nine assumed tip movements, and the t-z curves at the user's
// print depths.
//
// Working units: English runs compute in inches, pounds and psi, SI runs in
// metres, kN and kPa. Depths of the curve store and of the station table are
// measured from the pile head.
#pragma once

#include "loadsetblock.h"

namespace tarvo::engine {

struct EngineState;

// The whole load-settlement analysis: leaves the curves, the tip curve, the
// load distribution and the nine tip loads, top loads and top movements in
// st.LoadSet (with what could not be computed) for the report to write.
void LOADSET(EngineState& st);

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
