#include "segments.h"

#include <algorithm>
#include <cmath>

namespace tarvo::engine {

namespace {

// Where a search for depth y in segments of about `length` each starts:
// 1 .. count + 1 (anything not finite starts at the top).
int startingSegment(double y, double length, int count) {
    if (!(length > 0.0) || !std::isfinite(y) || !(y > 0.0)) return 1;
    const double guess = std::floor(y / length) + 1.0;
    if (!(guess < count + 1.0)) return count + 1;
    return static_cast<int>(guess);
}

}  // namespace

int methodPointCount(const EngineState& s) {
    return std::clamp(s.PenetrationPointCount, 0, MaxPenetrationPoints);
}

int segmentAtPoint(const EngineState& s, int k) {
    return std::clamp(k, 1, std::max(1, s.SegmentCount));
}

int segmentHolding(const EngineState& s, double d) {
    // The answer is the first m < SegmentCount with d - SegmentBottom(m) <=
    // 1.0E-6, else SegmentCount. With bottoms that never decrease that test
    // is false and then true down the table, so from any start one step
    // back or forth at a time reaches the same segment as a walk from the top.
    const int n = s.SegmentCount;
    if (n <= 1) return 1;
    auto holds = [&](int m) { return !(d - s.SegmentBottom(m) > 1.0E-6); };
    int m = std::min(startingSegment(d, s.Increment, n), n - 1);
    while (m > 1 && holds(m - 1)) --m;
    while (m < n && !holds(m)) ++m;
    return m;
}

SegmentWalk::SegmentWalk(const EngineState& s, int count)
    : s_(s), count_(std::clamp(count, 0, MaxSegments)) {
    double sum = 0.0;
    reached_[0] = 0.0;
    for (int j = 1; j <= count_; ++j) {
        const double next = sum + length(j);
        if (!(next >= sum)) rising_ = false;
        sum = next;
        reached_[static_cast<std::size_t>(j)] = sum;
    }
}

int SegmentWalk::startAt(double y) const {
    const double average = count_ > 0 ? reached(count_) / count_ : 0.0;
    return startingSegment(y, average, count_);
}

}  // namespace tarvo::engine
