// Tests of the segment lookups: the segment holding a depth, the running
// sums of the segment lengths, and a pair array read at a depth. The fast
// lookups must find exactly what a walk down from the ground line finds,
// so besides hand-worked cases each is checked against such a walk, written
// out here the plain way, on tables whose lengths are not exact in binary.
#include "profile.h"
#include "segments.h"
#include "state.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace tarvo::engine {
namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();

// The segment table as the run builds it: each top is the bottom above it,
// each bottom its top plus the increment.
std::unique_ptr<EngineState> uniformTable(int count, double increment) {
    auto st = std::make_unique<EngineState>();
    st->Increment = increment;
    st->SegmentCount = count;
    for (int i = 1; i <= count; ++i) {
        st->SegmentTop(i) = i == 1 ? 0.0 : st->SegmentBottom(i - 1);
        st->SegmentBottom(i) = st->SegmentTop(i) + increment;
    }
    return st;
}

// Depths around every segment bottom (on it, within and beyond the
// 1.0E-6 allowance, half-way) and outside the profile.
std::vector<double> probeDepths(const EngineState& s) {
    std::vector<double> d = {-1.0, 0.0, 1.0E-7, 1.0E6, kNaN};
    for (int i = 1; i <= s.SegmentCount; ++i) {
        const double b = s.SegmentBottom(i);
        for (double off : {0.0, 0.9E-6, 1.0E-6, 1.1E-6, -1.0E-6, -1.1E-6, 1.0E-9, -1.0E-9})
            d.push_back(b + off);
        d.push_back(s.SegmentTop(i) + s.Increment / 2.0);
        d.push_back(std::nextafter(b + 1.0E-6, 1.0E300));
        d.push_back(std::nextafter(b + 1.0E-6, -1.0E300));
    }
    return d;
}

// The walk from the top that the segment table's users describe.
int walkedSegmentHolding(const EngineState& s, double d) {
    int m = 1;
    while (m < s.SegmentCount && d - s.SegmentBottom(m) > 1.0E-6) ++m;
    return m;
}

TEST(SegmentHolding, HandWorkedCases) {
    auto st = uniformTable(5, 1.0);
    struct Case {
        double depth;
        int segment;
    };
    const Case cases[] = {
        {0.0, 1},       {0.5, 1},      {1.0, 1},  // a point on a bottom belongs above
        {1.0000005, 1}, {1.000002, 2}, {2.5, 3},
        {4.999999, 5},  {100.0, 5},  // below the profile: the last segment
        {-3.0, 1},      {kNaN, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(segmentHolding(*st, c.depth), c.segment) << "depth " << c.depth;
    auto one = uniformTable(1, 1.0);
    EXPECT_EQ(segmentHolding(*one, 7.0), 1);
}

TEST(SegmentHolding, FindsWhatTheWalkFinds) {
    for (double increment : {0.1, 0.3, 0.7, 1.0 / 3.0, 2.0}) {
        for (int count : {2, 7, 500}) {
            auto st = uniformTable(count, increment);
            for (double d : probeDepths(*st))
                ASSERT_EQ(segmentHolding(*st, d), walkedSegmentHolding(*st, d))
                    << "increment " << increment << ", " << count << " segments, depth " << d;
        }
    }
    // An increment that does not match the table only makes the search
    // start elsewhere.
    auto st = uniformTable(50, 0.3);
    st->Increment = 0.0;
    for (double d : probeDepths(*st))
        ASSERT_EQ(segmentHolding(*st, d), walkedSegmentHolding(*st, d));
    st->Increment = 7.0;
    for (double d : probeDepths(*st))
        ASSERT_EQ(segmentHolding(*st, d), walkedSegmentHolding(*st, d));
}

TEST(SegmentWalk, SumsAreTheWalksSums) {
    auto st = uniformTable(500, 0.1);
    const SegmentWalk walk(*st, st->SegmentCount);
    ASSERT_EQ(walk.count(), 500);
    double sum = 0.0;
    EXPECT_EQ(walk.reached(0), 0.0);
    for (int j = 1; j <= 500; ++j) {
        sum += st->SegmentBottom(j) - st->SegmentTop(j);
        ASSERT_EQ(walk.reached(j), sum) << j;  // bit for bit
    }
    // 500 segments of 0.1 reach about 50 (not exactly: 0.1 has no exact
    // binary form).
    EXPECT_NEAR(walk.reached(500), 50.0, 1.0E-9);
    EXPECT_EQ(SegmentWalk(*st, 900).count(), MaxSegments);
    EXPECT_EQ(SegmentWalk(*st, -4).count(), 0);
}

// The first segment j of the walk with test(j), walked from the top.
template <class Test>
int walkedFirst(int count, Test test) {
    int j = 1;
    while (j <= count && !test(j)) ++j;
    return j;
}

TEST(SegmentWalk, FirstIsWhereTheWalkStops) {
    for (double increment : {0.1, 0.3, 1.0 / 3.0, 2.5}) {
        auto st = uniformTable(300, increment);
        const SegmentWalk walk(*st, st->SegmentCount);
        for (double y : probeDepths(*st)) {
            // The three stopping rules the profile steps use.
            auto reaching = [&](int j) { return walk.reached(j) >= y - 1.0E-6; };
            auto within = [&](int j) { return y - walk.reached(j) <= 1.0E-6; };
            auto notBeyond = [&](int j) { return !(y - walk.reached(j) > 1.0E-6); };
            ASSERT_EQ(walk.first(y, reaching), walkedFirst(walk.count(), reaching)) << y;
            ASSERT_EQ(walk.first(y, within), walkedFirst(walk.count(), within)) << y;
            ASSERT_EQ(walk.first(y, notBeyond), walkedFirst(walk.count(), notBeyond)) << y;
        }
    }
}

TEST(SegmentWalk, TablesThatDoNotRiseAreWalked) {
    // A segment of negative length makes the sums fall: no search can
    // trust them, the walk itself answers.
    auto st = uniformTable(6, 1.0);
    st->SegmentBottom(3) = st->SegmentTop(3) - 2.0;  // sums 1 2 0 1 2 3
    const SegmentWalk walk(*st, st->SegmentCount);
    auto within = [&](double y) {
        return walk.first(y, [&](int j) { return y - walk.reached(j) <= 1.0E-6; });
    };
    EXPECT_EQ(within(0.5), 1);
    EXPECT_EQ(within(1.5), 2);
    EXPECT_EQ(within(2.5), 6);
    EXPECT_EQ(within(5.0), 7);  // none
}

TEST(PairValueAt, InterpolatesInTheHoldingSegment) {
    // Segments of 2 ft; values 0 -> 10 in the first, 20 -> 30 in the second.
    auto st = uniformTable(2, 2.0);
    NodeArray a{};
    a(1) = 0.0;
    a(2) = 10.0;
    a(3) = 20.0;
    a(4) = 30.0;
    const SegmentWalk walk(*st, st->SegmentCount);
    struct Case {
        double z, value;
    };
    const Case cases[] = {
        {0.0, 0.0},  {1.0, 5.0},   // 0 + 1/2 x 10
        {2.0, 10.0},               // a bottom belongs to the segment above
        {3.0, 25.0},               // 20 + 1/2 x 10
        {4.0, 30.0}, {9.0, 30.0},  // below the profile: held at the bottom value
        {-1.0, 0.0},               // above the ground line: the top value
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(pairValueAt(walk, a, c.z), c.value) << c.z;
        EXPECT_DOUBLE_EQ(pairValueAt(*st, a, c.z), c.value) << c.z;
    }
    auto none = uniformTable(0, 1.0);
    EXPECT_EQ(pairValueAt(*none, a, 1.0), 0.0);
}

}  // namespace
}  // namespace tarvo::engine
