// The capacity-profile block of the run state: the working and result
// tables of the six steps that follow every capacity method.
//
// Layouts: segment pairs hold two values a segment, top then bottom
// (1, 2 segment 1; 3, 4 segment 2; ...); per-point arrays are indexed by
// penetration point k = 1 .. n + 1 at depth (k - 1) x Increment, with
// n = INT(PileLength / Increment + 1.0E-6).
#pragma once

#include "arrays.h"

namespace tarvo::engine {

struct ProfileBlock {
    // --- segment pairs ----------------------------------------------------
    NodeArray UnitEndBearing;    // unit end bearing of the current method
    NodeArray EndBearingForce;   // unit end bearing x steel section (or tip area)
    NodeArray UnitPlugFriction;  // plug against the inner wall
    NodeArray PlugFriction;      // cumulative plug friction force from the ground line
    NodeArray UnpluggedTip;      // EndBearingForce + PlugFriction
    NodeArray PluggedTipForce;   // tip area x unit end bearing
    // Inner (plug) friction pairs written by the method routines, by method
    // index (FHWA 1, USACE 2, API RP-2A 4, NGI 5, ICP/MTD 6, Fugro 7, UWA 8;
    // 3 and 9 have none).
    Arr1<NodeArray, MethodCount> InnerFrictionStore;

    // --- per segment --------------------------------------------------------
    SegmentArray SegmentLength;
    SegmentArray PluggedTipIntegral;  // integral of PluggedTipForce over the segment
    SegmentArray LimitForce;          // tip area x MaxEndBearing
    SegmentArray LimitForceIntegral;

    // --- per penetration point -------------------------------------------
    PointArray TipTableDepth;
    PointArray UnpluggedAtPoint;
    PointArray PlugAboveEndSection;
    PointArray UnpluggedCapacity;
    PointArray LowerTipIntegral, UpperTipIntegral;  // running integrals at z -/+ 1.5 OD
    PointArray LowerLimitIntegral, UpperLimitIntegral;
    PointArray AveragedPluggedTip;
    PointArray AveragedLimitForce;
    // Tip capacities kept for FHWA, USACE and the General method through
    // the groups of the other methods. GeneralEndForce is also the General
    // method's end-force table (point k = 1 .. n + 1).
    PointArray FHWATip, USACETip, GeneralEndForce;
    // FHWA's plug state at each point as the pile was driven: TIPCAP's
    // decision before tension marks every point plugged. FHWA's displaced
    // volume reads it, since the volume does not change with the direction
    // of loading.
    Arr1<int, MaxPoints> FHWADrivenPlugState;

    // USACE limiting stresses for friction angles above 33 and above 36
    // degrees: set once, kept for the rest of the run.
    double S15 = 0.0;
    double S20 = 0.0;
};

}  // namespace tarvo::engine
