// Lookups into the computation segments and the penetration points, shared
// by the run driver and the method routines.
#pragma once

#include "arrays.h"
#include "state.h"

namespace tarvo::engine {

// Penetration points a method fills, the driver's count kept inside the
// tables' room.
int methodPointCount(const EngineState& s);
// Segment that begins at penetration point k (the deepest one below the
// last segment's top).
int segmentAtPoint(const EngineState& s, int k);
// Segment holding depth d: the first one whose bottom d does not pass by
// more than 1.0E-6 (a point on a bottom belongs to the segment above it);
// the last segment for anything deeper. The bottoms must not decrease
// down the table (the segment table builds them so); the search starts at
// the segment the increment points to.
int segmentHolding(const EngineState& s, double d);

// The depths reached by walking down the segments from the ground line,
// adding SegmentBottom - SegmentTop of one segment after the other. The
// sums are formed once, in the walk's order, so that every lookup on them
// finds the segment and the depths a walk from the top would find, to the
// last bit, without walking. Built for the first count segments (kept
// inside 0 .. MaxSegments); holds a reference to the state, whose segment
// table must not change while the walk is in use.
class SegmentWalk {
public:
    SegmentWalk(const EngineState& s, int count);

    int count() const { return count_; }
    // SegmentBottom(j) - SegmentTop(j).
    double length(int j) const { return s_.SegmentBottom(j) - s_.SegmentTop(j); }
    // Sum of the lengths of segments 1 .. j, added from the top; 0 for j = 0.
    double reached(int j) const { return reached_[static_cast<std::size_t>(j)]; }

    // First segment j of 1 .. count for which test(j) holds, count + 1 when
    // none: the segment where a walk from the top with that test would stop.
    // The test compares reached(j) with one depth, y, so that it is false
    // and then true down the table; y also tells where the search starts.
    template <class Test>
    int first(double y, Test test) const {
        if (!rising_) {
            // Lengths below zero (or not numbers): the walk itself.
            int j = 1;
            while (j <= count_ && !test(j)) ++j;
            return j;
        }
        // From any start: back while the segment above still passes the
        // test, then on while this one fails it.
        int j = startAt(y);
        while (j > 1 && test(j - 1)) --j;
        while (j <= count_ && !test(j)) ++j;
        return j;
    }

private:
    int startAt(double y) const;  // 1 .. count + 1

    const EngineState& s_;
    int count_ = 0;
    bool rising_ = true;  // the sums never decrease down the table
    std::array<double, MaxSegments + 1> reached_{};
};

}  // namespace tarvo::engine
