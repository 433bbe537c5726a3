// The capacity profile that follows every capacity method: unit end
// bearing per segment, the end-bearing force, the friction of the soil plug
// inside an open pile, the unplugged tip capacity, its resampling at the
// penetration points and the plugged tip capacity with the plug decision
// (the pile's self weight under tension).
//
// Layouts: segment pairs hold two values a segment, top then bottom
// (1, 2 segment 1; 3, 4 segment 2; ...); per-point arrays are indexed by
// penetration point k = 1 .. n + 1 at depth (k - 1) x Increment, with
// n = INT(PileLength / Increment + 1.0E-6).
#pragma once

#include "arrays.h"

namespace tarvo::engine {

struct EngineState;
class SegmentWalk;

// The six steps, run in this order for the method whose index is in
// EngineState::CurrentMethod.
void UNITEB(EngineState& st);
void EBFORC(EngineState& st);
void PLUGFR(EngineState& st);
void ULTSUM(EngineState& st);
void PENTAB(EngineState& st);
void TIPCAP(EngineState& st);

// The group the driver runs for a method: sets CurrentMethod, runs the six
// steps, and copies the method's tip capacity into Method(m).TipForce at
// points 1 .. n + 1 (FHWATip for FHWA, USACETip for USACE, GeneralEndForce
// for the General method, TipCapacity for the others).
void capacityProfile(EngineState& st, int methodIndex);

// A pair array (top and bottom value of each segment) at depth z: linear
// between the pair values of the segment that holds z (segment lengths added
// from the top until z lies at most 1.0E-6 below their sum); the deepest
// segment's bottom value below the profile, its top value for a segment of
// no length; 0 without segments.
double pairValueAt(const EngineState& st, const NodeArray& a, double z);
// The same on a walk formed once for many look-ups (a whole table of
// points): the same value to the last bit, without walking each time.
double pairValueAt(const SegmentWalk& walk, const NodeArray& a, double z);

// Number of points of the tip tables, n + 1 (at most MaxPoints - 1).
int profilePointCount(const EngineState& st);

// Cone resistance qc of segment i in kips/ft2 | kPa: the layer's value
// (lb/ft2 in English projects, divided by 1000 here); where that is below
// 1.0E-5, the CPT table at the segment's top depth (used as held); with no
// CPT table either, the estimate pa x BlowCount x 2.8. The first form takes
// the profile steps' pa, 2.1168 ksf | 100 kPa; the second a caller's pa.
double segmentConeResistance(const EngineState& st, int i);
double segmentConeResistance(const EngineState& st, int i, double pa);

}  // namespace tarvo::engine
