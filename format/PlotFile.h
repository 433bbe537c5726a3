// The plot data file (.tv6p) the engine writes and the program reads into
// its result plots. The reader takes the file as a stream of blank-separated
// numbers, so the order and the count of the numbers bind both sides; the
// column layouts bind the writer. Field notation: nX blanks, Fw.d fixed,
// Ew.d exponent form with d significant digits, Iw integer.
#pragma once

#include <span>
#include <string_view>

namespace tarvo::format {

// One edit descriptor of a fixed-column record.
struct Edit {
    char kind;  // 'X' blanks, 'F' fixed, 'E' exponent, 'I' integer
    int width;
    int decimals = 0;
    std::string_view value = {};  // what the field holds ("" for blanks)
};

namespace detail {
inline constexpr Edit CapacityEdits[] = {
    {'X', 2}, {'F', 7, 2, "penetration depth"},
    {'X', 2}, {'F', 8, 1, "total skin friction"},
    {'X', 2}, {'F', 8, 1, "end bearing (self weight under tension)"},
    {'X', 2}, {'F', 9, 1, "ultimate capacity"},
    {'X', 2}, {'F', 9, 3, "unit side friction"},
};
inline constexpr Edit CurveEdits[] = {
    {'X', 8},
    {'I', 5, 0, "curve number"},
    {'I', 11, 0, "number of points"},
    {'E', 16, 4, "depth below the ground line"},
};
inline constexpr Edit CurvePointEdits[] = {
    {'X', 40},
    {'E', 17, 4, "unit load transfer t"},
    {'E', 16, 4, "movement z"},
};
inline constexpr Edit DistributionEdits[] = {
    {'X', 3}, {'E', 10, 3, "depth below the pile head"},
    {'X', 3}, {'E', 10, 3, "axial load"},
    {'X', 3}, {'E', 10, 3, "movement"},
};
inline constexpr Edit SettlementEdits[] = {
    {'E', 17, 4, "top load"},
    {'E', 16, 4, "top movement"},
    {'E', 16, 4, "tip load"},
    {'E', 16, 4, "tip movement"},
};
}  // namespace detail

// How many records a block holds.
enum class PlotCount : unsigned char {
    One,             // a single free-format record of integers
    PrintedRows,     // the header's rows per capacity block
    PerCurve,        // one curve record and its points per curve counted before
    PerTipMovement,  // one group (or record) per assumed tip movement
};

struct PlotBlock {
    std::string_view name;
    std::span<const Edit> record;  // empty: a free-format record of integers
    PlotCount count;
};

// The number of assumed tip movements of the load-settlement step: the load
// distribution has one group, the load-settlement curve one record each.
inline constexpr int TipMovementCount = 9;
// Points of every t-z curve record.
inline constexpr int CurvePointCount = 10;
// Integers of the header record: number of capacity blocks, rows per block,
// unit system (1 English, 2 SI), load-transfer method code (1..9).
inline constexpr int PlotHeaderValues = 4;

// The blocks in file order. Capacity blocks follow for each set capacity
// flag; t-z curves: a record with their count C, then per curve the curve
// record and CurvePointCount point records; verification t-z curves
// (written only when the project has t-z print depths) likewise.
inline constexpr PlotBlock PlotFileBlocks[] = {
    {"header", {}, PlotCount::One},
    {"capacity block", detail::CapacityEdits, PlotCount::PrintedRows},
    {"load-settlement t-z curves", detail::CurveEdits, PlotCount::PerCurve},
    {"t-z curve point", detail::CurvePointEdits, PlotCount::PerCurve},
    {"load distribution", detail::DistributionEdits, PlotCount::PerTipMovement},
    {"load-settlement curve", detail::SettlementEdits, PlotCount::PerTipMovement},
    {"verification t-z curves", detail::CurveEdits, PlotCount::PerCurve},
};

inline constexpr std::span<const Edit> CapacityRecord = detail::CapacityEdits;

}  // namespace tarvo::format
