// Tests of the design-chart lookups. The chart tables are typed again below,
// in the layout of the printed charts (by row of x where the chart is printed
// that way), so a digit slip in either copy shows up. Values between points
// are worked out by hand in the comments.
#include "charts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace tarvo::engine {
namespace {

// Checks chart functions that turn their arguments into a factor or an angle by linear
// interpolation between fixed points. Several groups compare a function with a table held here at
// its own points; hand-worked cases then probe between points, past the ends and at the arguments
// where a rule changes. DEPINT is given its table by the caller, so its tests pass small ones in.
// The last test asks only for finite, bounded values over a coarse grid. The tests share nothing
// but constant data, so they can run in any order.
constexpr double kTol = 1e-9;

// One lookup with a single free argument: x is an angle in the NQTAB cases and a depth in the
// DEPINT cases. The note is printed on failure and holds the hand calculation, so change it
// together with the expected value.
struct Case {
    double x;
    double expected;
    const char* note;
};

// -------------------------------------------------------------- NQTAB1-3

struct NqTable {
    const char* name;
    double (*fn)(double);
    std::vector<std::pair<double, double>> points;  // (angle, factor)
};

// The table is a function-local static, built on the first call and handed out by const reference,
// so it does not depend on the order in which globals are initialised.
const std::vector<NqTable>& nqTables() {
    static const std::vector<NqTable> tables{
        {"NQTAB1",
         NQTAB1,
         {{0, 1},
          {5, 1.6},
          {10, 2.7},
          {15, 4.4},
          {20, 7.4},
          {30, 23},
          {32, 30},
          {36, 56},
          {38, 68},
          {39, 79},
          {40, 88},
          {45, 200},
          {50, 415.1}}},
        {"NQTAB2",
         NQTAB2,
         {{15, 4.8},
          {17.5, 6.2},
          {20, 8.2},
          {22.5, 12},
          {25, 15},
          {27.5, 21},
          {30, 30},
          {32.5, 43},
          {35, 64},
          {37.5, 98},
          {40, 160},
          {42.5, 265},
          {45, 475}}},
        {"NQTAB3",
         NQTAB3,
         {{30, 6.66},
          {31.25, 11.25},
          {32.5, 20},
          {33.75, 32.5},
          {35, 53.8},
          {36.25, 81.3},
          {37.5, 117.5},
          {38.75, 159.5},
          {40, 208.8},
          {41.25, 262.5},
          {42.5, 318.8},
          {43.75, 368.8}}},
    };
    return tables;
}

TEST(ChartsNq, TablePoints) {
    // Reads only the exact points, where interpolation must return the stored factor whichever
    // neighbouring interval is picked. A wrong slope between points would pass here; the next test
    // catches that.
    for (const auto& t : nqTables()) {
        for (const auto& [angle, factor] : t.points) {
            EXPECT_NEAR(t.fn(angle), factor, kTol) << t.name << " at " << angle;
        }
    }
}

TEST(ChartsNq, BetweenPointsAndClamped) {
    struct NqCase {
        double (*fn)(double);
        Case c;
    };
    // The points are unevenly spaced, so the weight comes from the interval around the angle. For
    // 35 in NQTAB1 that is 32 to 36: (35 - 32)/4 = 3/4, and 30 + 3/4 x 26 = 49.5. Outside the
    // table the end factor is held, not extrapolated: 60 gives 415.1, the value at 50.
    const NqCase cases[] = {
        {NQTAB1, {35, 49.5, "30 + 3/4 x (56 - 30)"}},
        {NQTAB1, {25, 15.2, "7.4 + 5/10 x (23 - 7.4)"}},
        {NQTAB1, {-5, 1, "below first"}},
        {NQTAB1, {60, 415.1, "above last"}},
        {NQTAB2, {14, 4.8, "below first"}},
        {NQTAB2, {50, 475, "above last"}},
        {NQTAB2, {31.25, 36.5, "mean of 30 and 43"}},
        {NQTAB2, {16.25, 5.5, "mean of 4.8 and 6.2"}},
        {NQTAB3, {29, 6.66, "below first"}},
        {NQTAB3, {45, 368.8, "above last"}},
        {NQTAB3, {30.625, 8.955, "mean of 6.66 and 11.25"}},
        {NQTAB3, {40.625, 235.65, "mean of 208.8 and 262.5"}},
    };
    for (const auto& [fn, c] : cases) {
        EXPECT_NEAR(fn(c.x), c.expected, kTol) << c.note << " at " << c.x;
    }
}

// ---------------------------------------------------- three-curve charts

struct ThreeCurveTable {
    const char* name;
    double (*fn)(double, double);
    // The values of the second argument at which the chart returns curve 1, 2 or 3 unblended. They
    // must ascend, because the clamping test takes p[0] and p[2] as the ends.
    double p[3];
    // Rows: x, then the value on curves 1, 2, 3.
    std::vector<std::array<double, 4>> rows;
};

const std::vector<ThreeCurveTable>& threeCurveTables() {
    // Rows must ascend in x, because the clamping test takes the first and last rows as the ends
    // of the chart. In these tables the three curves meet before the last row, so there p no
    // longer changes the result.
    static const std::vector<ThreeCurveTable> tables{
        {"EBCHRT",
         EBCHRT,
         {20, 30, 45},
         {{20, 0.365, 0.256, 0.177},
          {20.5, 0.375, 0.267, 0.19},
          {22.5, 0.416, 0.319, 0.242},
          {25, 0.47, 0.389, 0.318},
          {27.5, 0.525, 0.4, 0.4},
          {30, 0.58, 0.52, 0.49},
          {32.5, 0.637, 0.605, 0.578},
          {35, 0.68, 0.67, 0.66},
          {36.5, 0.7, 0.7, 0.7},
          {37.5, 0.715, 0.715, 0.715},
          {40, 0.75, 0.75, 0.75},
          {42.5, 0.78, 0.78, 0.78},
          {45, 0.8, 0.8, 0.8}}},
        {"KD25",
         KD25,
         {0.1, 1, 10},
         {{0, 0.7, 0.85, 1},
          {0.1, 0.739, 0.902, 1.05},
          {0.2, 0.817, 0.992, 1.136},
          {0.3, 0.922, 1.085, 1.237},
          {0.4, 1.042, 1.206, 1.349},
          {0.5, 1.194, 1.353, 1.478},
          {0.6, 1.4, 1.536, 1.646},
          {0.8, 1.808, 1.886, 1.944},
          {1.0, 2.322, 2.337, 2.316},
          {1.2, 2.917, 2.917, 2.917},
          {1.4, 3.383, 3.383, 3.383},
          {1.6, 3.733, 3.733, 3.733},
          {1.8, 3.986, 3.986, 3.986},
          {1.9, 4.072, 4.072, 4.072}}},
        {"KD30",
         KD30,
         {0.1, 1, 10},
         {{0, 0.85, 1.15, 1.45},
          {0.1, 1.043, 1.408, 1.745},
          {0.2, 1.26, 1.629, 1.978},
          {0.3, 1.551, 1.958, 2.339},
          {0.4, 2.017, 2.435, 2.746},
          {0.5, 2.56, 2.928, 3.18},
          {0.6, 3.18, 3.444, 3.638},
          {0.8, 4.332, 4.421, 4.499},
          {1.0, 5.36, 5.36, 5.36},
          {1.2, 5.934, 5.934, 5.934},
          {1.4, 6.244, 6.244, 6.244},
          {1.6, 6.399, 6.399, 6.399},
          {1.8, 6.487, 6.487, 6.487},
          {1.9, 6.494, 6.494, 6.494}}},
        {"KD35",
         KD35,
         {0.1, 1, 10},
         {{0, 1.15, 1.75, 2.35},
          {0.1, 1.47, 2.01, 2.76},
          {0.2, 2, 2.59, 3.37},
          {0.25, 2.32, 2.98, 3.72},
          {0.3, 2.9, 3.56, 4.26},
          {0.4, 4.18, 4.66, 5.19},
          {0.5, 5.42, 5.65, 6.08},
          {0.6, 6.81, 6.85, 7.12},
          {0.75, 8.55, 8.55, 8.55},
          {0.88, 9.75, 9.75, 9.75},
          {1.0, 10.18, 10.18, 10.18},
          {1.11, 10.34, 10.34, 10.34},
          {2, 10.34, 10.34, 10.34}}},
        {"KD40",
         KD40,
         {0.1, 1, 10},
         {{0, 1.7, 3, 4.3},
          {0.1, 5.12, 6.352, 7.04},
          {0.15, 7.36, 8, 8.48},
          {0.22, 10.56, 10.56, 10.56},
          {0.3, 13.6, 13.6, 13.6},
          {0.4, 15.84, 15.84, 15.84},
          {0.43, 16.64, 16.64, 16.64},
          {0.5, 17.28, 17.28, 17.28},
          {0.56, 17.54, 17.54, 17.54},
          {2, 17.54, 17.54, 17.54}}},
    };
    return tables;
}

// At p = P1, P2, P3 exactly each chart gives its own curve.
TEST(ChartsThreeCurve, TablePointsOnEachCurve) {
    for (const auto& t : threeCurveTables()) {
        for (const auto& row : t.rows) {
            for (int k = 0; k < 3; ++k) {
                // Column 0 of a row is x, so curve k sits in column k + 1. With p exactly on a
                // curve the blend must give that curve full weight and its neighbour none.
                EXPECT_NEAR(t.fn(row[0], t.p[k]), row[k + 1], kTol)
                    << t.name << " x=" << row[0] << " p=" << t.p[k];
            }
        }
    }
}

// Below P1 curve 1 alone, above P3 curve 3 alone; x clamps at both ends.
TEST(ChartsThreeCurve, ClampedInXAndP) {
    for (const auto& t : threeCurveTables()) {
        const auto& first = t.rows.front();
        const auto& last = t.rows.back();
        // One unit past either end lies outside these tables: EBCHRT is read at 19 and 46, KD25 at
        // -1 and 2.9.
        const double below = first[0] - 1.0;
        const double above = last[0] + 1.0;
        // Half of P1 and twice P3 fall outside the curves: 10 and 90 for EBCHRT, 0.05 and 20 for
        // the KD charts. All of these are positive, which is why a negative p is tried separately
        // below.
        const double pLow = t.p[0] / 2;
        const double pHigh = t.p[2] * 2;
        EXPECT_NEAR(t.fn(below, pLow), first[1], kTol) << t.name;
        EXPECT_NEAR(t.fn(below, pHigh), first[3], kTol) << t.name;
        // The last row holds the same value on all three curves, so these two checks prove the
        // clamp in x. The choice of curve is proved by the two checks at the low end, where the
        // first row differs from curve to curve.
        EXPECT_NEAR(t.fn(above, pLow), last[1], kTol) << t.name;
        EXPECT_NEAR(t.fn(above, pHigh), last[3], kTol) << t.name;
        EXPECT_NEAR(t.fn(first[0], -100.0), first[1], kTol) << t.name << " negative p";
    }
}

TEST(ChartsThreeCurve, InterpolatedAndBlended) {
    struct BlendCase {
        double (*fn)(double, double);
        double x;
        double p;
        double expected;
        const char* note;
    };
    // The value is linear in x along a curve and linear in p between neighbouring curves. For KD35
    // at x 0.05 and p 3.25, curve 2 gives (1.75 + 2.01)/2 = 1.88 and curve 3 gives (2.35 + 2.76)/2
    // = 2.555. The weight is (3.25 - 1)/(10 - 1) = 0.25, so the result is 2.04875. The weight is
    // taken on p itself, not on its logarithm, although the curves stand at 0.1, 1 and 10.
    const BlendCase cases[] = {
        {EBCHRT, 30, 25, 0.55, "halfway between curves 1 and 2: (0.58 + 0.52) / 2"},
        {EBCHRT, 30, 10, 0.58, "p below 20: curve 1"},
        {EBCHRT, 30, 37.5, 0.505, "0.49 + (45 - 37.5)(0.52 - 0.49)/15"},
        {EBCHRT, 30, 60, 0.49, "p above 45: curve 3"},
        {EBCHRT, 21.5, 20, 0.3955, "curve 1, mean of 0.375 and 0.416"},
        {EBCHRT, 26.25, 25, 0.446, "curves 1, 2 at 26.25: 0.4975, 0.3945; mean"},
        {EBCHRT, 10, 45, 0.177, "below first angle, curve 3"},
        {EBCHRT, 50, 20, 0.8, "above last angle"},
        {KD25, 1.9, 0.5, 4.072, "last point, any p"},
        {KD25, 1.5, 0.1, 3.558, "mean of 3.383 and 3.733"},
        {KD25, 1.5, 5, 3.558, "curves equal there, any p"},
        {KD25, 0.5, 0.55, 1.2735, "halfway between curves 1 and 2: (1.194 + 1.353)/2"},
        {KD30, 0.3, 5.5, 2.1485, "halfway between curves 2 and 3: (1.958 + 2.339)/2"},
        {KD30, 0.9, 100, 4.9295, "curve 3, mean of 4.499 and 5.36"},
        {KD35, 0.35, 0.1, 3.54, "curve 1, mean of 2.9 and 4.18"},
        {KD35, 0.35, 0.01, 3.54, "p below 0.1: curve 1"},
        {KD35, 0.05, 3.25, 1.88 + 0.25 * (2.555 - 1.88),
         "curves 2, 3 at x 0.05: 1.88, 2.555; p 3.25 is 1/4 of the way from 1 to 10"},
        {KD40, 3, 0.05, 17.54, "beyond the last x, curve 1"},
        {KD40, 3, 1, 17.54, "beyond the last x, curve 2"},
        {KD40, 3, 20, 17.54, "beyond the last x, curve 3"},
        {KD40, 0.125, 10, 7.76, "curve 3, mean of 7.04 and 8.48"},
        {KD40, -1, 1, 3, "below the first x, curve 2"},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(c.fn(c.x, c.p), c.expected, kTol) << c.note;
    }
}

// ------------------------------------------------------------------ DPHITYP

TEST(ChartsDphityp, SpotValuesAtAndBetweenTheChartPoints) {
    struct DCase {
        double x;
        int type;
        double expected;
        const char* note;
    };
    // The type picks one of seven curves and is not blended, unlike p in the three-curve charts.
    // Between points the weight again follows the interval: 0.9 on type 3 lies halfway from 0.8 to
    // 1.0, giving 0.7375. The flat stretches of types 2 and 6 check that equal neighbours return
    // their common value.
    const DCase cases[] = {
        // At chart points, read off the seven curves.
        {0.08, 1, 0.342, "type 1, first point"},
        {1.9, 1, 0.798, "type 1, last point"},
        {0.52, 2, 0.527, "type 2 at 0.52"},
        {0.6, 3, 0.63, "type 3 at 0.6"},
        {1.0, 4, 0.873, "type 4 at 1.0"},
        {1.2, 5, 1.11, "type 5 at 1.2"},
        {0.3, 6, 0.8875, "type 6 at 0.3"},
        {0.6, 6, 0.98, "type 6 at 0.6, start of its flat end"},
        {0.8, 7, 0.86, "type 7 at 0.8"},
        // Clamped outside 0.08 .. 1.9.
        {0.0, 1, 0.342, "type 1 below the first point"},
        {2.5, 1, 0.798, "type 1 above the last point"},
        {0.0, 7, 0.643, "type 7 below the first point"},
        {3.0, 7, 1.062, "type 7 above the last point"},
        {5.0, 6, 0.98, "type 6 above the last point"},
        // Between points, linear.
        {0.15, 2, 0.404, "type 2 flat between 0.1 and 0.2"},
        {0.9, 3, 0.7375, "0.708 + 0.5 x (0.767 - 0.708)"},
        {0.56, 4, 0.7175, "0.699 + 0.5 x (0.736 - 0.699)"},
        {0.09, 6, 0.737, "mean of 0.727 and 0.747"},
        {1.3, 5, 1.1345, "mean of 1.11 and 1.159"},
        {0.35, 7, 0.6695, "mean of 0.643 and 0.696"},
        {1.5, 1, 0.748, "mean of 0.733 and 0.763"},
        {1.0, 6, 0.98, "type 6 flat from 0.6 on"},
    };
    for (const auto& c : cases) EXPECT_NEAR(DPHITYP(c.x, c.type), c.expected, kTol) << c.note;
}

TEST(ChartsDphityp, BetweenPointsAndOutOfRangeTypes) {
    struct DCase {
        double x;
        int type;
        double expected;
        const char* note;
    };
    // A type outside 1 to 7 is moved to the nearer end and the lookup in x goes on as usual. The
    // case 1.75 with type 9 needs both steps: the type becomes 7, then the mean of 1.024 and 1.062
    // gives 1.043.
    const DCase cases[] = {
        {0.25, 6, 0.85725, "mean of 0.827 and 0.8875"},
        {0.46, 1, 0.443, "0.41 + (0.06/0.12)(0.476 - 0.41)"},
        {1.75, 5, 1.2385, "mean of 1.207 and 1.27"},
        {0.4, 0, 0.41, "type 0 takes type 1"},
        {0.4, -3, 0.41, "negative type takes type 1"},
        {0.4, 8, 0.696, "type 8 takes type 7"},
        {0.4, 1000, 0.696, "large type takes type 7"},
        {1.75, 9, 1.043, "type 7, mean of 1.024 and 1.062"},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(DPHITYP(c.x, c.type), c.expected, kTol) << c.note;
    }
}

// ------------------------------------------------------------------- CFCHRT

const double kCfP[7] = {0.2, 0.4, 0.6, 0.8, 1.0, 1.2, 1.4};
const double kCfAngle[9] = {14, 18, 22, 26, 30, 34, 38, 42, 45};
// Row k belongs to kCfP[k] and column i to kCfAngle[i], so the three arrays must change together.
// The row for p = 1.0 is 1 throughout; rows below it fall as the angle grows and rows above it
// never fall, which helps to spot a value typed into the wrong row.
const double kCf[7][9] = {
    {0.83, 0.77, 0.71, 0.64, 0.58, 0.5, 0.42, 0.32, 0.24},
    {0.9, 0.85, 0.8, 0.74, 0.69, 0.63, 0.56, 0.49, 0.43},
    {0.95, 0.92, 0.89, 0.85, 0.82, 0.77, 0.72, 0.66, 0.62},
    {0.99, 0.98, 0.97, 0.95, 0.94, 0.92, 0.9, 0.87, 0.84},
    {1, 1, 1, 1, 1, 1, 1, 1, 1},
    {1.01, 1.02, 1.02, 1.02, 1.03, 1.05, 1.07, 1.09, 1.12},
    {1.02, 1.03, 1.03, 1.04, 1.06, 1.08, 1.1, 1.13, 1.16},
};

TEST(ChartsCfchrt, EachCurveAtItsPoints) {
    for (int k = 0; k < 7; ++k) {
        for (int i = 0; i < 9; ++i) {
            EXPECT_NEAR(CFCHRT(kCfP[k], kCfAngle[i]), kCf[k][i], kTol)
                << "p " << kCfP[k] << " angle " << kCfAngle[i];
        }
    }
}

TEST(ChartsCfchrt, BlendedInPAndClamped) {
    struct CfCase {
        double p;
        double angle;
        double expected;
        const char* note;
    };
    // Blending needs both neighbouring p curves read at the same angle first. For p 0.9 and angle
    // 40, the 0.8 curve gives (0.9 + 0.87)/2 = 0.885 and the 1.0 curve gives 1, so the result is
    // 0.9425. Beyond 0.2 or 1.4 in p, and beyond 14 or 45 in angle, the end value is held.
    const CfCase cases[] = {
        {1.3, 30, 1.045, "mean of the 1.2 and 1.4 curves: (1.03 + 1.06)/2"},
        {1.3, 45, 1.14, "(1.12 + 1.16)/2"},
        {0.5, 34, 0.70, "(0.63 + 0.77)/2"},
        {0.25, 14, 0.8475, "0.83 + (0.05/0.2)(0.9 - 0.83)"},
        {0.9, 40, 0.9425, "0.8 curve at 40: 0.885, 1.0 curve: 1; mean"},
        {0.2, 30, 0.58, "p = 0.2 exactly: the 0.2 curve"},
        {0.1, 30, 0.58, "p below 0.2: the 0.2 curve"},
        {-1, 45, 0.24, "negative p: the 0.2 curve"},
        {1.4, 30, 1.06, "p = 1.4: the 1.4 curve"},
        {2.0, 30, 1.06, "p above 1.4: the 1.4 curve"},
        {0.6, 10, 0.95, "below the first angle"},
        {0.6, 50, 0.62, "above the last angle"},
        {1.5, 50, 1.16, "both clamped"},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(CFCHRT(c.p, c.angle), c.expected, kTol) << c.note;
    }
}

// ------------------------------------------------------------ ADHC1-ADHC3

// Rows: strength (ksf), ADHC1 A, B, C, ADHC2 A, B, ADHC3 A, B.
const double kAdh[10][8] = {
    {0, 1, 1, 1, 0.7, 0.97, 1, 1},
    {0.5, 1, 1, 1, 0.519, 0.84, 0.984, 1},
    {1.0, 1, 1, 0.9, 0.398, 0.746, 0.923, 1},
    {1.5, 1, 1, 0.815, 0.334, 0.694, 0.829, 1},
    {2.0, 1, 0.95, 0.68, 0.298, 0.675, 0.688, 0.9},
    {2.5, 1, 0.875, 0.5, 0.272, 0.656, 0.443, 0.701},
    {3.0, 1, 0.75, 0.44, 0.246, 0.626, 0.303, 0.502},
    {3.5, 1, 0.75, 0.4, 0.226, 0.599, 0.245, 0.388},
    {4.0, 1, 0.75, 0.4, 0.206, 0.568, 0.238, 0.315},
    {4.5, 1, 0.75, 0.4, 0.186, 0.54, 0.238, 0.299},
};

// Each curve alone: the ratio where the chart gives only that curve (ADHC1's
// B is read at r = 20, where the blend with C gives B).
TEST(ChartsAdhesion, EachCurveAtItsPoints) {
    for (const auto& row : kAdh) {
        const double su = row[0];
        // A ratio of 5 lies below 10, where the first blend starts, so curve A comes back alone.
        // Units code 1 passes the strength in ksf, the unit of column 0, so no conversion rounds
        // the point.
        EXPECT_NEAR(ADHC1(su, 5, 1), row[1], kTol) << "ADHC1 A su " << su;
        EXPECT_NEAR(ADHC1(su, 20, 1), row[2], kTol) << "ADHC1 B su " << su;
        EXPECT_NEAR(ADHC1(su, 40, 1), row[3], kTol) << "ADHC1 C su " << su;
        EXPECT_NEAR(ADHC2(su, 0, 1), row[4], kTol) << "ADHC2 A su " << su;
        EXPECT_NEAR(ADHC2(su, 20, 1), row[5], kTol) << "ADHC2 B su " << su;
        // 9.99 sits just under the ratio of 10 where ADHC3 starts to move from A to B, so a blend
        // that started too early would show here.
        EXPECT_NEAR(ADHC3(su, 9.99, 1), row[6], kTol) << "ADHC3 A su " << su;
        EXPECT_NEAR(ADHC3(su, 40, 1), row[7], kTol) << "ADHC3 B su " << su;
    }
}

TEST(ChartsAdhesion, RatioBlendsStrengthInterpolationAndUnits) {
    using Fn = double (*)(double, double, int);
    struct ACase {
        Fn fn;
        double su;
        double r;
        // Code 1 means the strength is in ksf; other codes take it as kPa. The lookup itself works
        // in ksf, with 47.88 kPa to 1 ksf.
        int units;
        double expected;
        const char* note;
    };
    // The three charts blend over different ratios. ADHC1 goes from A to B between 10 and 20, then
    // from B to C between 20 and 40. ADHC2 goes from A to B between 10 and 20 and stays on B.
    // ADHC3 takes the whole span from 10 to 40 to go from A to B. The SI cases use 95.76 / 47.88 =
    // 2.0 and 23.94 / 47.88 = 0.5 so that they land on table rows.
    const ACase cases[] = {
        {ADHC2, 1.0, 15, 1, 0.572, "0.398 + (5/10)(0.746 - 0.398)"},
        {ADHC2, 1.0, 10, 1, 0.398, "r = 10 starts the blend at A"},
        {ADHC2, 1.0, 35, 1, 0.746, "r 20 to 40: B"},
        {ADHC2, 1.0, 80, 1, 0.746, "r above 40: B"},
        {ADHC2, 0.25, 0, 1, 0.6095, "A, mean of 0.7 and 0.519"},
        {ADHC1, 2.0, 15, 1, 0.975, "0.95 + (20 - 15)(1 - 0.95)/10"},
        {ADHC1, 2.0, 10, 1, 1.0, "r = 10: A"},
        {ADHC1, 2.0, 30, 1, 0.815, "0.68 + (40 - 30)(0.95 - 0.68)/20"},
        {ADHC1, 2.0, 40, 1, 0.68, "r = 40: C"},
        {ADHC1, 1.25, 50, 1, 0.8575, "C, mean of 0.9 and 0.815"},
        {ADHC1, 2.25, 25, 1, 0.59 + 15 * (0.9125 - 0.59) / 20,
         "B at 2.25: 0.9125, C: 0.59; C + (40 - 25)(B - C)/20"},
        {ADHC3, 2.0, 25, 1, 0.794, "0.688 + (25 - 10)(0.9 - 0.688)/30"},
        {ADHC3, 2.0, 39.999, 1, 0.688 + 29.999 * 0.212 / 30, "the blend runs up to 40"},
        {ADHC3, 2.0, 70, 1, 0.9, "r above 40: B"},
        {ADHC3, 95.76, 0, 2, 0.688, "SI 95.76 kPa is 2.0 ksf: A"},
        {ADHC3, 95.76, 40, 2, 0.9, "SI 95.76 kPa is 2.0 ksf: B"},
        {ADHC3, 95.76, 25, 0, 0.794, "any units code but 1 is SI"},
        {ADHC2, 23.94, 0, 2, 0.519, "SI 23.94 kPa is 0.5 ksf"},
        {ADHC2, 10, 0, 1, 0.186, "beyond 4.5 ksf: last value"},
        {ADHC2, 10, 30, 1, 0.54, "beyond 4.5 ksf: last value of B"},
        {ADHC2, 500, 0, 2, 0.186, "SI beyond 4.5 ksf"},
        {ADHC2, -1, 0, 1, 0.7, "negative strength: first value"},
        {ADHC1, -1, 40, 1, 1.0, "negative strength: first value of C"},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(c.fn(c.su, c.r, c.units), c.expected, kTol) << c.note;
    }
}

// ------------------------------------------------------------------- PHISPT

TEST(ChartsPhispt, CurvesAndStressBands) {
    struct PCase {
        double n;
        double s;
        double expected;
        const char* note;
    };
    // The stress picks one of three rules, with limits at 20 and 40 lb/in2. Below 20 the angle
    // lies between the 0-psi and 20-psi curves until N = 55; from there the line through the
    // 20-psi and 40-psi curves is carried on to lower stress. At N = 55 and s = 10 that gives 39 +
    // 6 x 30/20 = 48. At 40 and above only the 40-psi curve counts, so a stress of 100 changes
    // nothing. N of 90 or more gives 50 below 40 lb/in2.
    const PCase cases[] = {
        // s <= 20
        {2, 0, 32, "0-psi curve at N = 2"},
        {4, 10, 32, "34 - (10/20)(34 - 30)"},
        {1, 0, 16, "0-psi curve between 0 and 32"},
        {5, 20, 30, "35 - (20/20)(35 - 30)"},
        {6, 0, 36, "0-psi curve at N = 6"},
        {12.5, 10, 36.5, "phi0 40, phi20 33: 40 - 0.5 x 7"},
        {8, 20, 31, "phi0 37, phi20 31: 37 - 1 x 6"},
        {20, 20, 36, "20-psi curve at N = 20"},
        {30, 10, 42, "39 + (45 - 39)(20 - 10)/20"},
        {52.5, 0, 45, "phi20 44.5: 44.5 + 0.5 x 20/20"},
        {55, 20, 45, "N = 55: 45 - 0"},
        {55, 10, 48, "N = 55: 45 - (10 - 20)(45 - 39)/20"},
        {62.5, 20, 45, "phi40 40.5: 40.5 + 4.5 x 20/20"},
        {62.5, 10, 47.25, "40.5 + 4.5 x 30/20"},
        {95, 10, 50, "N beyond 90"},
        {90, 0, 50, "N = 90"},
        // 20 < s < 40
        {10, 30, 31.5, "32 - (30 - 20)(32 - 31)/20"},
        {6, 30, 30, "N <= 6"},
        {3, 39.9, 30, "N <= 6"},
        {8, 25, 31, "30 + 0.5 x 2"},
        {55, 30, 42, "45 - 10 x (45 - 39)/20"},
        {27.5, 35, 36.125, "phi20 38, phi40 35.5: 38 - 15 x 2.5/20"},
        {57.5, 25, 43.625, "phi40 39.5: 39.5 + 5.5 x 15/20"},
        {70, 30, 43.5, "42 + 3 x 10/20"},
        {90, 30, 50, "N = 90"},
        // s >= 40
        {12.5, 40, 31.5, "40-psi curve, mean of 31 and 32"},
        {67.5, 100, 41.5, "40-psi curve, mean of 41 and 42"},
        {87.5, 60, 44, "40-psi curve, mean of 44 and 44"},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(PHISPT(c.n, c.s), c.expected, kTol)
            << c.note << " (N " << c.n << ", s " << c.s << ")";
    }
}

// At 40 lb/in2 and more the chart ends at N = 10 and N = 90; the curve is
// held at its end values there.
TEST(ChartsPhispt, HighStressOutsideTheCurveTakesItsEnds) {
    // 9.99 and 10 stand on either side of the curve's start and must agree. The two stresses show
    // that the held value does not depend on how far s lies above 40.
    for (double n : {0.5, 5.0, 9.99, 10.0}) {
        EXPECT_NEAR(PHISPT(n, 40), 31, kTol) << "N " << n;
        EXPECT_NEAR(PHISPT(n, 250), 31, kTol) << "N " << n;
    }
    for (double n : {90.0, 90.01, 150.0}) {
        EXPECT_NEAR(PHISPT(n, 40), 44, kTol) << "N " << n;
        EXPECT_NEAR(PHISPT(n, 80), 44, kTol) << "N " << n;
    }
    // Just below 40 lb/in2 the 20-40 band still applies.
    EXPECT_NEAR(PHISPT(5, 39.9), 30, kTol);
    // The result steps at 40 lb/in2 instead of running smoothly: N = 95 gives 50 at 39.9 but 44 at
    // 40, and N = 5 gives 30 but then 31. Smoothing the limit would break these checks.
    EXPECT_NEAR(PHISPT(95, 39.9), 50, kTol);
}

// ------------------------------------------------------------------- DEPINT

TEST(ChartsDepint, InterpolatesAndClampsInTheTable) {
    const std::vector<double> depth{1, 2, 4, 8};
    const std::vector<double> qc{10, 20, 30, 50};
    // The rows are unevenly spaced, so depths 3 and 6 check that the weight comes from the
    // interval and not from the row number: 3 is halfway from 2 to 4 and gives 25, 6 is halfway
    // from 4 to 8 and gives 40.
    const Case cases[] = {
        {0, 10, "above the first row"},
        {-3, 10, "negative depth"},
        {1, 10, "first row"},
        {1.5, 15, "mean of 10 and 20"},
        {3, 25, "mean of 20 and 30"},
        {6, 40, "mean of 30 and 50"},
        {8, 50, "last row"},
        {20, 50, "below the last row"},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(DEPINT(c.x, 4, depth, qc), c.expected, kTol) << c.note;
    }
}

TEST(ChartsDepint, UsesOnlyTheRowsItHas) {
    const std::vector<double> depth{1, 2, 4, 8};
    const std::vector<double> qc{10, 20, 30, 50};
    // The count limits the table even when the vectors hold more. With all four rows depth 6 would
    // give 40; with two, the search must stop at depth 2 and hold 20.
    EXPECT_NEAR(DEPINT(6, 2, depth, qc), 20, kTol) << "row count 2: the second row is the last";
    EXPECT_NEAR(DEPINT(6, 1, depth, qc), 10, kTol) << "a single row gives its value everywhere";
    EXPECT_NEAR(DEPINT(0, 1, depth, qc), 10, kTol);
    // The rows used are the smallest of the count and the two vector lengths. A count of 1000 is
    // cut to 4, and in the last check below the shorter qc leaves 3 rows, so 30 is held.
    EXPECT_NEAR(DEPINT(20, 1000, depth, qc), 50, kTol) << "count beyond the rows given";
    const std::vector<double> shortQc{10, 20, 30};
    EXPECT_NEAR(DEPINT(20, 4, depth, shortQc), 30, kTol) << "spans of unequal length";
}

TEST(ChartsDepint, EmptyTableGivesZero) {
    const std::vector<double> depth{1, 2};
    const std::vector<double> qc{10, 20};
    const std::vector<double> none;
    // A zero count, a negative count and empty vectors with a positive count all leave no row to
    // read. Zero is then returned outright, not computed, hence the exact comparison.
    EXPECT_EQ(DEPINT(1.5, 0, depth, qc), 0.0);
    EXPECT_EQ(DEPINT(1.5, -5, depth, qc), 0.0);
    EXPECT_EQ(DEPINT(1.5, 3, none, none), 0.0);
    // An earlier call on a filled table leaves nothing behind.
    EXPECT_NEAR(DEPINT(1.5, 2, depth, qc), 15, kTol);
    EXPECT_EQ(DEPINT(1.5, 0, depth, qc), 0.0);
}

// Two rows at the same depth (a step in the profile) and rows out of order
// must not divide by zero.
TEST(ChartsDepint, RepeatedAndUnorderedDepthsStayFinite) {
    // At the repeated depth the value jumps from 20 to 60. Depth 2 itself closes the interval from
    // 1 to 2 and gives 20, while anything deeper starts from the second of the two rows, so depth
    // 3 uses 60 and 80.
    const std::vector<double> depth{1, 2, 2, 4};
    const std::vector<double> qc{10, 20, 60, 80};
    EXPECT_NEAR(DEPINT(2, 4, depth, qc), 20, kTol)
        << "the first row at that depth closes the interval";
    EXPECT_NEAR(DEPINT(3, 4, depth, qc), 70, kTol) << "60 + (1/2)(80 - 60)";
    EXPECT_NEAR(DEPINT(1.5, 4, depth, qc), 15, kTol);

    const std::vector<double> unordered{1, 3, 2, 2, 5};
    const std::vector<double> qc2{10, 30, 20, 25, 50};
    // The step of 0.25 is exact in binary, so the loop meets the row depths exactly, including the
    // repeated 2, and ends on 6. For unordered rows no particular value is promised, only that it
    // stays between 10 and 50, the smallest and largest entries of qc2.
    for (double z = -1; z <= 6; z += 0.25) {
        const double v = DEPINT(z, 5, unordered, qc2);
        EXPECT_TRUE(std::isfinite(v)) << "depth " << z;
        EXPECT_GE(v, 10) << "depth " << z;
        EXPECT_LE(v, 50) << "depth " << z;
    }
}

// ------------------------------------------------------- whole-range sweep

// Over a wide grid of arguments, in and far outside the charts, every chart
// stays finite and inside the range of its own table values (blends and
// interpolations never leave it; clamping holds the ends).
TEST(ChartsSweep, FiniteAndWithinTheTableRange) {
    struct Ranged {
        std::string name;
        // A common shape for charts with one, two or three arguments, so that a single loop can
        // drive them.
        std::function<double(double, double)> fn;
        double lo;
        double hi;
    };
    // The lambdas fit the charts to (x, p). The NQTAB ones ignore p, CFCHRT gets its arguments
    // swapped because it takes p first, and DPHITYP cuts p to an integer type. ADHC2 runs with
    // units code 2, so its x is in kPa while ADHC1 and ADHC3 read ksf. The limits are the smallest
    // and largest table values, so a changed table entry may need a new limit here.
    const std::vector<Ranged> charts{
        {"NQTAB1", [](double x, double) { return NQTAB1(x); }, 1, 415.1},
        {"NQTAB2", [](double x, double) { return NQTAB2(x); }, 4.8, 475},
        {"NQTAB3", [](double x, double) { return NQTAB3(x); }, 6.66, 368.8},
        {"EBCHRT", EBCHRT, 0.177, 0.8},
        {"KD25", KD25, 0.7, 4.072},
        {"KD30", KD30, 0.85, 6.494},
        {"KD35", KD35, 1.15, 10.34},
        {"KD40", KD40, 1.7, 17.54},
        {"DPHITYP", [](double x, double p) { return DPHITYP(x, static_cast<int>(p)); }, 0.342,
         1.27},
        {"CFCHRT", [](double x, double p) { return CFCHRT(p, x); }, 0.24, 1.16},
        {"ADHC1", [](double x, double p) { return ADHC1(x, p, 1); }, 0.4, 1},
        {"ADHC2", [](double x, double p) { return ADHC2(x, p, 2); }, 0.186, 0.97},
        {"ADHC3", [](double x, double p) { return ADHC3(x, p, 1); }, 0.238, 1},
    };
    // One grid serves charts with very different scales: fractions for the KD charts, tens for the
    // angles, and plus or minus a million for far outside. The large p values must still fit in an
    // int, because DPHITYP's lambda casts them.
    const double xs[] = {-1e6, -50, -1, 0, 0.05, 0.37, 1.33, 2.7, 14.2, 21, 33.3, 41, 47, 99, 1e6};
    const double ps[] = {-1e6, -1, 0, 0.1, 0.3, 0.7, 1.1, 3, 8, 9, 15, 22, 29, 31, 44, 60, 1e6};
    for (const auto& c : charts) {
        for (double x : xs) {
            for (double p : ps) {
                const double v = c.fn(x, p);
                // A non-finite value ends the whole test at once, while a value out of range is
                // reported and the sweep goes on.
                ASSERT_TRUE(std::isfinite(v)) << c.name << " x " << x << " p " << p;
                // The tolerance is needed because a blend between two equal end values can round
                // slightly past them.
                EXPECT_GE(v, c.lo - kTol) << c.name << " x " << x << " p " << p;
                EXPECT_LE(v, c.hi + kTol) << c.name << " x " << x << " p " << p;
            }
        }
    }
    // Below 20 lb/in2 the blow-count chart reads beyond its curves from N = 55
    // on, up to 51 degrees at 0 lb/in2 (90 - 39); it never goes further.
    for (double n :
         {0.01, 1.0, 5.99, 6.0, 9.0, 10.0, 19.9, 20.0, 54.9, 55.0, 55.1, 89.9, 90.0, 400.0}) {
        // The stresses step just below, onto and just above 20 and 40, and the blow counts do much
        // the same around 6, 20, 55 and 90, since those are the places where PHISPT changes its
        // rule.
        for (double s : {0.0, 5.0, 19.99, 20.0, 20.01, 30.0, 39.99, 40.0, 40.01, 500.0}) {
            const double v = PHISPT(n, s);
            ASSERT_TRUE(std::isfinite(v)) << "N " << n << " s " << s;
            EXPECT_GE(v, 0.0) << "N " << n << " s " << s;
            // The top is reached at N = 55 with no stress, where the 20-psi curve reads 45 and the
            // 40-psi curve 39: 39 + 6 x 40/20 = 51.
            EXPECT_LE(v, 51.0 + kTol) << "N " << n << " s " << s;
        }
    }
}

}  // namespace
}  // namespace tarvo::engine
