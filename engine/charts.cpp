// The engine's design-chart tables and their lookup schemes.
#include "charts.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace tarvo::engine {

namespace {

// One curve: points (x[0], y[0]) .. (x[n-1], y[n-1]) with x increasing.
// x at or before the first point gives the first y; otherwise the first
// point i with x <= x[i] closes the interval (i - 1, i); beyond the last
// point the last y. Because point i - 1 was not taken, x[i - 1] < x <= x[i]
// whenever we interpolate, so the step x[i] - x[i - 1] is never zero, even
// where a table repeats an x (a step in a CPT profile) or is out of order.
double lookup(std::span<const double> xs, std::span<const double> ys, double x) {
    const std::size_t n = std::min(xs.size(), ys.size());
    if (n == 0) return 0.0;
    if (x <= xs[0]) return ys[0];
    for (std::size_t i = 1; i < n; ++i) {
        if (x <= xs[i]) {
            return ys[i - 1] + (x - xs[i - 1]) * (ys[i] - ys[i - 1]) / (xs[i] - xs[i - 1]);
        }
    }
    return ys[n - 1];
}

// ---------------------------------------------------------------- NQTAB1-3

constexpr std::array<double, 13> kNq1Angle{0, 5, 10, 15, 20, 30, 32, 36, 38, 39, 40, 45, 50};
constexpr std::array<double, 13> kNq1Factor{1,  1.6, 2.7, 4.4, 7.4, 23,   30,
                                            56, 68,  79,  88,  200, 415.1};

constexpr std::array<double, 13> kNq2Angle{15,   17.5, 20,   22.5, 25,   27.5, 30,
                                           32.5, 35,   37.5, 40,   42.5, 45};
constexpr std::array<double, 13> kNq2Factor{4.8, 6.2, 8.2, 12,  15,  21, 30,
                                            43,  64,  98,  160, 265, 475};

constexpr std::array<double, 12> kNq3Angle{30,   31.25, 32.5, 33.75, 35,   36.25,
                                           37.5, 38.75, 40,   41.25, 42.5, 43.75};
constexpr std::array<double, 12> kNq3Factor{6.66,  11.25, 20,    32.5,  53.8,  81.3,
                                            117.5, 159.5, 208.8, 262.5, 318.8, 368.8};

// ------------------------------------------------------ three-curve charts

template <std::size_t N>
struct ThreeCurveChart {
    std::array<double, 3> p;  // curve parameter of curves 1, 2, 3 (increasing)
    std::array<double, N> x;
    std::array<std::array<double, N>, 3> y;
};

// Curve 1 below P2, curve 2 from P2 to below P3, curve 3 from P3 on; curves 1
// and 2 are blended linearly in p with the next curve once p is above P1.
template <std::size_t N>
double readThreeCurve(const ThreeCurveChart<N>& chart, double x, double p) {
    std::size_t chosen = 0;
    if (p >= chart.p[2]) {
        chosen = 2;
    } else if (p >= chart.p[1]) {
        chosen = 1;
    }
    const double yChosen = lookup(chart.x, chart.y[chosen], x);
    if (chosen == 2 || !(p > chart.p[0])) return yChosen;
    const std::size_t next = chosen + 1;
    const double yNext = lookup(chart.x, chart.y[next], x);
    return yNext + (chart.p[next] - p) * (yChosen - yNext) / (chart.p[next] - chart.p[chosen]);
}

constexpr ThreeCurveChart<13> kEndBearingChart{
    {20, 30, 45},
    {20, 20.5, 22.5, 25, 27.5, 30, 32.5, 35, 36.5, 37.5, 40, 42.5, 45},
    {{{0.365, 0.375, 0.416, 0.47, 0.525, 0.58, 0.637, 0.68, 0.7, 0.715, 0.75, 0.78, 0.8},
      {0.256, 0.267, 0.319, 0.389, 0.4, 0.52, 0.605, 0.67, 0.7, 0.715, 0.75, 0.78, 0.8},
      {0.177, 0.19, 0.242, 0.318, 0.4, 0.49, 0.578, 0.66, 0.7, 0.715, 0.75, 0.78, 0.8}}}};

constexpr ThreeCurveChart<14> kKd25Chart{
    {0.1, 1, 10},
    {0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.8, 1.0, 1.2, 1.4, 1.6, 1.8, 1.9},
    {{{0.7, 0.739, 0.817, 0.922, 1.042, 1.194, 1.4, 1.808, 2.322, 2.917, 3.383, 3.733, 3.986,
       4.072},
      {0.85, 0.902, 0.992, 1.085, 1.206, 1.353, 1.536, 1.886, 2.337, 2.917, 3.383, 3.733, 3.986,
       4.072},
      {1, 1.05, 1.136, 1.237, 1.349, 1.478, 1.646, 1.944, 2.316, 2.917, 3.383, 3.733, 3.986,
       4.072}}}};

constexpr ThreeCurveChart<14> kKd30Chart{
    {0.1, 1, 10},
    {0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.8, 1.0, 1.2, 1.4, 1.6, 1.8, 1.9},
    {{{0.85, 1.043, 1.26, 1.551, 2.017, 2.56, 3.18, 4.332, 5.36, 5.934, 6.244, 6.399, 6.487, 6.494},
      {1.15, 1.408, 1.629, 1.958, 2.435, 2.928, 3.444, 4.421, 5.36, 5.934, 6.244, 6.399, 6.487,
       6.494},
      {1.45, 1.745, 1.978, 2.339, 2.746, 3.18, 3.638, 4.499, 5.36, 5.934, 6.244, 6.399, 6.487,
       6.494}}}};

constexpr ThreeCurveChart<13> kKd35Chart{
    {0.1, 1, 10},
    {0, 0.1, 0.2, 0.25, 0.3, 0.4, 0.5, 0.6, 0.75, 0.88, 1.0, 1.11, 2},
    {{{1.15, 1.47, 2, 2.32, 2.9, 4.18, 5.42, 6.81, 8.55, 9.75, 10.18, 10.34, 10.34},
      {1.75, 2.01, 2.59, 2.98, 3.56, 4.66, 5.65, 6.85, 8.55, 9.75, 10.18, 10.34, 10.34},
      {2.35, 2.76, 3.37, 3.72, 4.26, 5.19, 6.08, 7.12, 8.55, 9.75, 10.18, 10.34, 10.34}}}};

constexpr ThreeCurveChart<10> kKd40Chart{
    {0.1, 1, 10},
    {0, 0.1, 0.15, 0.22, 0.3, 0.4, 0.43, 0.5, 0.56, 2},
    {{{1.7, 5.12, 7.36, 10.56, 13.6, 15.84, 16.64, 17.28, 17.54, 17.54},
      {3, 6.352, 8, 10.56, 13.6, 15.84, 16.64, 17.28, 17.54, 17.54},
      {4.3, 7.04, 8.48, 10.56, 13.6, 15.84, 16.64, 17.28, 17.54, 17.54}}}};

// ------------------------------------------------------------------ DPHITYP

constexpr std::array<double, 13> kDphiX{0.08, 0.1, 0.2, 0.3, 0.4, 0.52, 0.6,
                                        0.8,  1.0, 1.2, 1.4, 1.6, 1.9};
constexpr std::array<std::array<double, 13>, 7> kDphiRatio{{
    {0.342, 0.342, 0.342, 0.342, 0.41, 0.476, 0.516, 0.593, 0.652, 0.697, 0.733, 0.763, 0.798},
    {0.404, 0.404, 0.404, 0.404, 0.466, 0.527, 0.562, 0.637, 0.693, 0.734, 0.766, 0.793, 0.825},
    {0.466, 0.466, 0.466, 0.466, 0.525, 0.59, 0.63, 0.708, 0.767, 0.813, 0.848, 0.877, 0.914},
    {0.571, 0.571, 0.571, 0.571, 0.637, 0.699, 0.736, 0.814, 0.873, 0.917, 0.953, 0.985, 1.024},
    {0.801, 0.801, 0.801, 0.801, 0.845, 0.895, 0.925, 0.994, 1.053, 1.11, 1.159, 1.207, 1.27},
    {0.727, 0.747, 0.827, 0.8875, 0.933, 0.972, 0.98, 0.98, 0.98, 0.98, 0.98, 0.98, 0.98},
    {0.643, 0.643, 0.643, 0.643, 0.696, 0.757, 0.792, 0.86, 0.916, 0.958, 0.994, 1.024, 1.062},
}};

// ------------------------------------------------------------------- CFCHRT

constexpr std::array<double, 7> kCfP{0.2, 0.4, 0.6, 0.8, 1.0, 1.2, 1.4};
constexpr std::array<double, 9> kCfAngle{14, 18, 22, 26, 30, 34, 38, 42, 45};
constexpr std::array<std::array<double, 9>, 7> kCfFactor{{
    {0.83, 0.77, 0.71, 0.64, 0.58, 0.5, 0.42, 0.32, 0.24},
    {0.9, 0.85, 0.8, 0.74, 0.69, 0.63, 0.56, 0.49, 0.43},
    {0.95, 0.92, 0.89, 0.85, 0.82, 0.77, 0.72, 0.66, 0.62},
    {0.99, 0.98, 0.97, 0.95, 0.94, 0.92, 0.9, 0.87, 0.84},
    {1, 1, 1, 1, 1, 1, 1, 1, 1},
    {1.01, 1.02, 1.02, 1.02, 1.03, 1.05, 1.07, 1.09, 1.12},
    {1.02, 1.03, 1.03, 1.04, 1.06, 1.08, 1.1, 1.13, 1.16},
}};

// ------------------------------------------------------------ ADHC1-ADHC3

// Strength points in ksf.
constexpr std::array<double, 10> kAdhStrength{0, 0.5, 1.0, 1.5, 2.0, 2.5, 3.0, 3.5, 4.0, 4.5};
using AdhesionCurve = std::array<double, 10>;
constexpr AdhesionCurve kAdh1A{1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
constexpr AdhesionCurve kAdh1B{1, 1, 1, 1, 0.95, 0.875, 0.75, 0.75, 0.75, 0.75};
constexpr AdhesionCurve kAdh1C{1, 1, 0.9, 0.815, 0.68, 0.5, 0.44, 0.4, 0.4, 0.4};
constexpr AdhesionCurve kAdh2A{0.7, 0.519, 0.398, 0.334, 0.298, 0.272, 0.246, 0.226, 0.206, 0.186};
constexpr AdhesionCurve kAdh2B{0.97, 0.84, 0.746, 0.694, 0.675, 0.656, 0.626, 0.599, 0.568, 0.54};
constexpr AdhesionCurve kAdh3A{1, 0.984, 0.923, 0.829, 0.688, 0.443, 0.303, 0.245, 0.238, 0.238};
constexpr AdhesionCurve kAdh3B{1, 1, 1, 1, 0.9, 0.701, 0.502, 0.388, 0.315, 0.299};

// kPa to ksf in SI.
double strengthKsf(double strength, int units) { return units == 1 ? strength : strength / 47.88; }

// Strength at or beyond the last point gives the last value; otherwise the
// first point greater than the strength closes the interval. A strength
// below the first point (negative) gives the first value.
double readAdhesion(const AdhesionCurve& curve, double su) {
    const std::size_t n = kAdhStrength.size();
    if (su >= kAdhStrength[n - 1]) return curve[n - 1];
    if (!(su >= kAdhStrength[0])) return curve[0];
    for (std::size_t i = 1; i < n; ++i) {
        if (kAdhStrength[i] > su) {
            return curve[i - 1] + (su - kAdhStrength[i - 1]) * (curve[i] - curve[i - 1]) /
                                      (kAdhStrength[i] - kAdhStrength[i - 1]);
        }
    }
    return curve[n - 1];
}

// ------------------------------------------------------------------- PHISPT

// The three curves on the breakpoints where each has a value.
constexpr std::array<double, 7> kPhi0N{0, 2, 4, 6, 10, 15, 20};
constexpr std::array<double, 7> kPhi0{0, 32, 34, 36, 38, 42, 45};
constexpr std::array<double, 11> kPhi20N{6, 10, 15, 20, 25, 30, 35, 40, 45, 50, 55};
constexpr std::array<double, 11> kPhi20{30, 32, 34, 36, 37, 39, 40, 41, 42, 44, 45};
constexpr std::array<double, 17> kPhi40N{10, 15, 20, 25, 30, 35, 40, 45, 50,
                                         55, 60, 65, 70, 75, 80, 85, 90};
constexpr std::array<double, 17> kPhi40{31, 32, 34, 35, 36, 36, 37, 38, 39,
                                        39, 40, 41, 42, 42, 43, 44, 44};

double phi0(double n) { return lookup(kPhi0N, kPhi0, n); }
double phi20(double n) { return lookup(kPhi20N, kPhi20, n); }
double phi40(double n) { return lookup(kPhi40N, kPhi40, n); }

}  // namespace

double NQTAB1(double angle) { return lookup(kNq1Angle, kNq1Factor, angle); }
double NQTAB2(double angle) { return lookup(kNq2Angle, kNq2Factor, angle); }
double NQTAB3(double angle) { return lookup(kNq3Angle, kNq3Factor, angle); }

double EBCHRT(double angle, double p) { return readThreeCurve(kEndBearingChart, angle, p); }

double KD25(double x, double p) { return readThreeCurve(kKd25Chart, x, p); }
double KD30(double x, double p) { return readThreeCurve(kKd30Chart, x, p); }
double KD35(double x, double p) { return readThreeCurve(kKd35Chart, x, p); }
double KD40(double x, double p) { return readThreeCurve(kKd40Chart, x, p); }

double DPHITYP(double x, int pileType) {
    const int type = std::clamp(pileType, 1, 7);
    return lookup(kDphiX, kDphiRatio[static_cast<std::size_t>(type - 1)], x);
}

double CFCHRT(double p, double angle) {
    const std::size_t last = kCfP.size() - 1;
    if (!(p > kCfP[0])) return lookup(kCfAngle, kCfFactor[0], angle);
    if (p >= kCfP[last]) return lookup(kCfAngle, kCfFactor[last], angle);
    std::size_t k = 0;  // kCfP[k] <= p < kCfP[k + 1]
    while (k + 1 < last && p >= kCfP[k + 1]) ++k;
    const double yk = lookup(kCfAngle, kCfFactor[k], angle);
    const double yNext = lookup(kCfAngle, kCfFactor[k + 1], angle);
    return yk + (p - kCfP[k]) * (yNext - yk) / (kCfP[k + 1] - kCfP[k]);
}

double ADHC1(double strength, double ratio, int units) {
    const double su = strengthKsf(strength, units);
    const double a = readAdhesion(kAdh1A, su);
    const double b = readAdhesion(kAdh1B, su);
    const double c = readAdhesion(kAdh1C, su);
    if (ratio < 10) return a;
    if (ratio < 20) return b + (20 - ratio) * (a - b) / 10;
    if (ratio < 40) return c + (40 - ratio) * (b - c) / 20;
    return c;
}

double ADHC2(double strength, double ratio, int units) {
    const double su = strengthKsf(strength, units);
    const double a = readAdhesion(kAdh2A, su);
    const double b = readAdhesion(kAdh2B, su);
    if (ratio < 10) return a;
    if (ratio < 20) return a + (ratio - 10) * (b - a) / 10;
    return b;
}

double ADHC3(double strength, double ratio, int units) {
    const double su = strengthKsf(strength, units);
    const double a = readAdhesion(kAdh3A, su);
    const double b = readAdhesion(kAdh3B, su);
    if (ratio < 10) return a;
    if (ratio < 40) return a + (ratio - 10) * (b - a) / 30;
    return b;
}

double DEPINT(double depth, int rowCount, std::span<const double> cptDepth,
              std::span<const double> cptResistance) {
    if (rowCount <= 0) return 0.0;
    const std::size_t rows =
        std::min({static_cast<std::size_t>(rowCount), cptDepth.size(), cptResistance.size()});
    return lookup(cptDepth.first(rows), cptResistance.first(rows), depth);
}

double PHISPT(double blowCount, double stressPsi) {
    const double n = blowCount;
    const double s = stressPsi;

    // At 40 lb/in2 and more only the 40-psi curve applies; outside its range
    // (N 10 to 90) it is held at its end values.
    if (s >= 40) {
        if (n <= 10) return kPhi40.front();
        if (n >= 90) return kPhi40.back();
        return phi40(n);
    }

    if (s <= 20) {
        if (n < 6) return phi0(n) - (s / 20) * (phi0(n) - 30);
        if (n < 20) return phi0(n) - (s / 20) * (phi0(n) - phi20(n));
        if (n < 55) return phi20(n) + (45 - phi20(n)) * (20 - s) / 20;
        // From N = 55 on the chart reads between 20 and 40 lb/in2 even for
        // smaller stresses, so these two lines go above 45 degrees as s
        // falls below 20 (51 at N = 55, s = 0). That is the chart as used.
        if (n == 55) return 45 - (s - 20) * (45 - 39) / 20;
        if (n < 90) return phi40(n) + (45 - phi40(n)) * (40 - s) / 20;
        return 50;
    }

    // 20 < s < 40.
    if (n >= 90) return 50;
    if (n > 55) return phi40(n) + (45 - phi40(n)) * (40 - s) / 20;
    if (n <= 6) return 30;
    if (n < 10) return 30 + 0.5 * (n - 6);
    return phi20(n) - (s - 20) * (phi20(n) - phi40(n)) / 20;
}

}  // namespace tarvo::engine
