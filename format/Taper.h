// The taper rule: a tapered pile whose taper narrows it below nothing before
// the tip is refused. Both the program (before a run) and the engine (for a
// project written by hand) apply this one rule.
#pragma once

#include <cmath>
#include <optional>
#include <type_traits>

namespace tarvo::format {

// Pile types whose taper angle the capacity uses: 2 timber, 4 Raymond
// step-taper, 5 Raymond uniform taper, 7 tapered monotube.
constexpr bool IsTaperedPileType(int pileType) {
    return pileType == 2 || pileType == 4 || pileType == 5 || pileType == 7;
}

// What the rule reads of a project. Lengths in ft | m, diameters in in | mm.
template <class Real>
struct TaperInput {
    int units = 1;  // 1 English, 2 SI
    int pileType = 1;
    Real taperAngle = 0;  // degrees
    Real outerDiameter = 0;
    Real pileLength = 0;    // total length
    bool fhwaUsed = false;  // FHWA's table is selected or FHWA gives the load transfer
};

// Only FHWA reads the taper along the pile, and the load-settlement step
// takes FHWA's friction when it is the load-transfer method, so the rule
// holds when FHWA's table is selected (capacity flag 1) or FHWA is the
// load-transfer method (code 1).
constexpr bool UsesFHWA(int fhwaFlag, int loadTransferMethod) {
    return fhwaFlag == 1 || loadTransferMethod == 1;
}

// Nothing when the pile may be computed; otherwise the largest taper angle
// in degrees that keeps the tip diameter at 0 or more. The tip diameter is
// OD - 2 L' tan(angle x 0.01745), L' the pile length in the diameter's unit;
// 0.01745 radians a degree is meant, not pi / 180.
template <class Real>
std::optional<Real> TaperAngleLimit(const TaperInput<Real>& p) {
    static_assert(std::is_floating_point_v<Real>);
    // The constant written in the precision of Real, not rounded twice.
    constexpr Real radiansPerDegree = std::is_same_v<Real, long double> ? Real(0.01745L) : 0.01745;
    if (!p.fhwaUsed || !IsTaperedPileType(p.pileType) || !(p.taperAngle > 0)) return std::nullopt;
    const Real length = p.pileLength * (p.units == 1 ? Real(12) : Real(1000));
    const Real tip = p.outerDiameter - 2 * length * std::tan(p.taperAngle * radiansPerDegree);
    if (tip >= 0) return std::nullopt;
    return std::atan(p.outerDiameter / 2 / length) / radiansPerDegree;
}

}  // namespace tarvo::format
