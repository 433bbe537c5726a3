// Fixed 1-based arrays and the room of the engine's fixed blocks. Every
// block struct of the run state builds on these.
#pragma once

#include "Limits.h"

#include <array>
#include <cassert>
#include <cstddef>

namespace tarvo::engine {

// A fixed array indexed from 1, as the engine's formulas count. Index slips
// are caught by assert in debug builds.
template <class T, int N>
struct Arr1 {
    static constexpr int size = N;
    std::array<T, N> v{};

    T& operator()(int i) {
        assert(i >= 1 && i <= N);
        return v[static_cast<std::size_t>(i - 1)];
    }
    const T& operator()(int i) const {
        assert(i >= 1 && i <= N);
        return v[static_cast<std::size_t>(i - 1)];
    }
    T* data() { return v.data(); }
    const T* data() const { return v.data(); }
};

// A fixed R x C table indexed from 1 in both directions.
template <class T, int R, int C>
struct Arr2 {
    std::array<T, static_cast<std::size_t>(R) * C> v{};

    T& operator()(int r, int c) {
        assert(r >= 1 && r <= R && c >= 1 && c <= C);
        return v[static_cast<std::size_t>(r - 1) * C + static_cast<std::size_t>(c - 1)];
    }
    const T& operator()(int r, int c) const {
        assert(r >= 1 && r <= R && c >= 1 && c <= C);
        return v[static_cast<std::size_t>(r - 1) * C + static_cast<std::size_t>(c - 1)];
    }
};

// Room of the fixed blocks; the rows a project file may carry are shared
// with the program.
inline constexpr int MaxSegments = format::MaxSegments;
inline constexpr int MaxNodes = 2 * MaxSegments;  // two values a segment
// A legal project reaches 501 penetration points; the driver writes depths
// up to point n + 1 and the tip step up to n + 2.
inline constexpr int MaxPoints = MaxSegments + 3;
inline constexpr int MaxPenetrationPoints = MaxPoints - 2;
inline constexpr int MaxLayerPoints = format::MaxLayerPoints;
inline constexpr int MaxAreaRows = format::MaxAreaRows;
inline constexpr int MaxTZDepths = format::MaxTZDepths;
inline constexpr int MaxCPTRows = format::MaxCPTRows;
inline constexpr int MethodCount = 9;
inline constexpr int MaxPathLength = format::MaxPathLength;

// Value that stands for "no limit" on a layer's maximum unit side friction
// or end bearing; the report prints it as 0.10E+08.
inline constexpr double NoLimitValue = 9999999.0;
// Water depth before any layer point is found below the water table.
inline constexpr double NoWaterDepth = 99999.0;

using SegmentArray = Arr1<double, MaxSegments>;
using NodeArray = Arr1<double, MaxNodes>;
using PointArray = Arr1<double, MaxPoints>;

}  // namespace tarvo::engine
