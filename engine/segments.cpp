#include "segments.h"

#include <algorithm>

namespace tarvo::engine {

int methodPointCount(const EngineState& s) {
    return std::clamp(s.PenetrationPointCount, 0, MaxPenetrationPoints);
}

int segmentAtPoint(const EngineState& s, int k) {
    return std::clamp(k, 1, std::max(1, s.SegmentCount));
}

int segmentHolding(const EngineState& s, double d) {
    int m = 1;
    while (m < s.SegmentCount && d - s.SegmentBottom(m) > 1.0E-6) ++m;
    return m;
}

}  // namespace tarvo::engine
