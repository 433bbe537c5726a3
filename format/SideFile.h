// The CPT side file (.cpt): the cone penetration profile the program writes
// beside the project file, under the project's name with this extension.
//   line 1:     " 1 " (English) or " 2 " (SI), then the row count n
//   lines 2..:  two blanks, depth (ft | m), two blanks, cone tip resistance
//               qc (kips/ft2 | kN/m2), both in exponent form (1.25E+01)
#pragma once

#include "ProjectFile.h"

namespace tarvo::format {

inline constexpr std::string_view SideFileExtension = ".cpt";

namespace detail {
inline constexpr Field SideHeaderFields[] = {
    IntField(Item::CPTUnits, Kind::Int, 1, 2, "unit system of the CPT rows"),
    IntField(Item::CPTRowCount, Kind::Int, 0, MaxCPTRows, "number of CPT rows"),
};
inline constexpr Field SideRowFields[] = {
    RealField(Item::CPTDepth, Kind::E3_2),
    RealField(Item::CPTResistance, Kind::E3_2),
};
}  // namespace detail

inline constexpr Line SideHeaderLine{detail::SideHeaderFields, false, " "};
inline constexpr Line SideRowLine{detail::SideRowFields, false, "  ", "  "};

// Walks the side file: the header, then one row line per CPT row. The
// visitor: int CPTRowCount(); void Line(const Line& line, int row).
template <class Visitor>
void WalkSideFile(Visitor& v) {
    v.Line(SideHeaderLine, 0);
    for (int r = 0, n = v.CPTRowCount(); r < n; ++r) v.Line(SideRowLine, r);
}

}  // namespace tarvo::format
