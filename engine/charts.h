// The engine's design charts: bearing-capacity factors, the end-bearing
// coefficient, the K-delta charts, the delta/phi ratio by pile type, the
// correction factor, the clay adhesion charts, the friction angle from the
// SPT blow count and the depth lookup in the CPT table. All are pure lookups
// in fixed tables of points (held in English units) and keep no state.
#pragma once

#include <span>

namespace tarvo::engine {

// Bearing-capacity factors against the friction angle (degrees). Clamped to
// the first and last table value outside the table.
double NQTAB1(double angle);
double NQTAB2(double angle);
double NQTAB3(double angle);

// End-bearing coefficient against the friction angle; the curve parameter p
// (D/b) picks and blends the curves for 20, 30 and 45.
double EBCHRT(double angle, double p);

// K-delta charts for friction angles of 25, 30, 35 and 40 degrees: x first,
// then the curve parameter p, which picks and blends the curves for 0.1, 1
// and 10.
double KD25(double x, double p);
double KD30(double x, double p);
double KD35(double x, double p);
double KD40(double x, double p);

// Delta/phi ratio against x, one curve per pile type 1..7. A code outside
// 1..7 takes the nearest valid type (below 1 type 1, above 7 type 7).
double DPHITYP(double x, int pileType);

// Correction factor: curve parameter p (the delta/phi ratio) first, then the
// friction angle; p blends the curves for 0.2, 0.4, ..., 1.4.
double CFCHRT(double p, double angle);

// Clay adhesion factors against the undrained shear strength (ksf when
// units == 1, else kPa) and the penetration ratio r, which picks and blends
// the chart's curves.
double ADHC1(double strength, double ratio, int units);
double ADHC2(double strength, double ratio, int units);
double ADHC3(double strength, double ratio, int units);

// Cone resistance at a depth, interpolated in the CPT table: rowCount rows,
// row r (1-based) at cptDepth[r - 1], cptResistance[r - 1], depths
// increasing, in the table's own units. Above the first row the first
// resistance, below the last row the last one. Only rows present in both
// spans are used. An empty table gives 0: the table is read once per run, so
// a run with an empty table never has an earlier value to repeat.
double DEPINT(double depth, int rowCount, std::span<const double> cptDepth,
              std::span<const double> cptResistance);

// Friction angle (degrees) from an SPT blow count N and the effective
// vertical stress in lb/in2, read from the curves for 0, 20 and 40 lb/in2.
// Always gives a value: at 40 lb/in2 and more, N <= 10 reads the 40-psi
// curve at N = 10 and N >= 90 reads it at N = 90.
double PHISPT(double blowCount, double stressPsi);

}  // namespace tarvo::engine
