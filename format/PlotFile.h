// The plot data file (.tv6p) the engine writes and the program reads into
// its result plots: its records, what each holds and how each value is
// written, and the blocks in file order. The engine builds every plot record
// from these layouts and the program reads the file by walking them, so a
// value added here reaches both sides: each maps a record's values to its
// own storage in one switch, which the compiler checks for missing values.
//
// The reader takes the file as a stream of blank-separated numbers, so the
// order and the count of the numbers bind both sides; the column layouts
// bind the writer. A value too wide for its field is written as asterisks,
// which the reader cannot take as a number.
#pragma once

#include <cstddef>

namespace tarvo::format {

// How a value is written.
enum class PlotKind : unsigned char {
    List,  // free-format integer: right-aligned in 12 columns, one blank in front of a wider one
    I,     // Iw: right-aligned integer
    F,     // Fw.d: fixed, d decimals
    E,     // Ew.d: exponent form, d significant digits
};

// One value of a record and the blanks in front of it (nX). List values
// have neither blanks nor width of their own.
template <class Value>
struct PlotField {
    int blanks;
    PlotKind kind;
    int width;
    int decimals;
    Value value;

    constexpr bool integer() const { return kind == PlotKind::List || kind == PlotKind::I; }
};

// --- the records ----------------------------------------------------------------
// Each record lists the values of its enumeration in their order, each once
// (checked below): add a value to both at the same place.

// Header, one free-format record.
enum class HeaderValue : unsigned char {
    CurveCount,          // capacity blocks: the number of method flags set
    PrintedRowCount,     // records per capacity block
    Units,               // 1 English, 2 SI
    LoadTransferMethod,  // method code 1..9
};
inline constexpr PlotField<HeaderValue> HeaderRecord[] = {
    {0, PlotKind::List, 0, 0, HeaderValue::CurveCount},
    {0, PlotKind::List, 0, 0, HeaderValue::PrintedRowCount},
    {0, PlotKind::List, 0, 0, HeaderValue::Units},
    {0, PlotKind::List, 0, 0, HeaderValue::LoadTransferMethod},
};

// The number of t-z curves that follow, one free-format record.
enum class CountValue : unsigned char { Count };
inline constexpr PlotField<CountValue> CountRecord[] = {
    {0, PlotKind::List, 0, 0, CountValue::Count},
};

// One printed penetration point of a capacity block (ft | m, kips | kN,
// kip/ft2 | kPa).
enum class CapacityValue : unsigned char {
    Depth,         // penetration depth
    SkinFriction,  // total skin friction
    EndBearing,    // end bearing (self weight under tension)
    Capacity,      // ultimate capacity
    UnitFriction,  // unit side friction
};
inline constexpr PlotField<CapacityValue> CapacityRecord[] = {
    {2, PlotKind::F, 7, 2, CapacityValue::Depth},
    {2, PlotKind::F, 8, 1, CapacityValue::SkinFriction},
    {2, PlotKind::F, 8, 1, CapacityValue::EndBearing},
    {2, PlotKind::F, 9, 1, CapacityValue::Capacity},
    {2, PlotKind::F, 9, 3, CapacityValue::UnitFriction},
};

// The record in front of a t-z curve's points.
enum class CurveValue : unsigned char {
    Number,      // 1, 2, ... (a print depth's place in its list)
    PointCount,  // CurvePointCount
    Depth,       // below the ground line
};
inline constexpr PlotField<CurveValue> CurveRecord[] = {
    {8, PlotKind::I, 5, 0, CurveValue::Number},
    {0, PlotKind::I, 11, 0, CurveValue::PointCount},
    {0, PlotKind::E, 16, 4, CurveValue::Depth},
};

// One point of a t-z curve.
enum class CurvePointValue : unsigned char {
    Transfer,  // unit load transfer t
    Movement,  // movement z
};
inline constexpr PlotField<CurvePointValue> CurvePointRecord[] = {
    {40, PlotKind::E, 17, 4, CurvePointValue::Transfer},
    {0, PlotKind::E, 16, 4, CurvePointValue::Movement},
};

// One pile point of a load distribution.
enum class DistributionValue : unsigned char {
    Depth,     // below the pile head
    Load,      // axial load
    Movement,  // pile movement
};
inline constexpr PlotField<DistributionValue> DistributionRecord[] = {
    {3, PlotKind::E, 10, 3, DistributionValue::Depth},
    {3, PlotKind::E, 10, 3, DistributionValue::Load},
    {3, PlotKind::E, 10, 3, DistributionValue::Movement},
};

// One point of the load-settlement curve.
enum class SettlementValue : unsigned char {
    TopLoad,
    TopMovement,
    TipLoad,
    TipMovement,
};
inline constexpr PlotField<SettlementValue> SettlementRecord[] = {
    {0, PlotKind::E, 17, 4, SettlementValue::TopLoad},
    {0, PlotKind::E, 16, 4, SettlementValue::TopMovement},
    {0, PlotKind::E, 16, 4, SettlementValue::TipLoad},
    {0, PlotKind::E, 16, 4, SettlementValue::TipMovement},
};

namespace detail {
// Field i holds value i: every value once, in the enumeration's order.
template <class Value, std::size_t N>
constexpr bool valuesInOrder(const PlotField<Value> (&record)[N]) {
    for (std::size_t i = 0; i < N; ++i) {
        if (static_cast<std::size_t>(record[i].value) != i) return false;
        const bool list = record[i].kind == PlotKind::List;
        if (list != (record[0].kind == PlotKind::List)) return false;
        if (!list && record[i].width <= 0) return false;
    }
    return true;
}
}  // namespace detail

static_assert(detail::valuesInOrder(HeaderRecord) && detail::valuesInOrder(CountRecord) &&
                  detail::valuesInOrder(CapacityRecord) && detail::valuesInOrder(CurveRecord) &&
                  detail::valuesInOrder(CurvePointRecord) &&
                  detail::valuesInOrder(DistributionRecord) &&
                  detail::valuesInOrder(SettlementRecord),
              "a plot record lists each value of its enumeration once, in order, and is either "
              "free-format or fixed-column throughout");

// Columns of a fixed-column record.
template <class Value, std::size_t N>
constexpr int RecordColumns(const PlotField<Value> (&record)[N]) {
    int n = 0;
    for (const PlotField<Value>& f : record) n += f.blanks + f.width;
    return n;
}

// --- the blocks -----------------------------------------------------------------

// The number of assumed tip movements of the load-settlement step: the load
// distribution has one group, the load-settlement curve one record each.
inline constexpr int TipMovementCount = 9;
// Points of every t-z curve.
inline constexpr int CurvePointCount = 10;

// The blocks, in file order.
enum class PlotBlock : unsigned char {
    Header,
    Capacity,            // one block of PrintedRowCount records per method flag set
    TZCurves,            // the load-settlement t-z curves below the ground line
    LoadDistribution,    // TipMovementCount groups of PrintedRowCount records
    LoadSettlement,      // TipMovementCount records
    VerificationCurves,  // the t-z curves at the print depths inside the soil
};

// Walks the plot data file in order. The visitor gives the counts as the
// records before them make them known, and takes each record:
//   int CapacityCurveCount(); int PrintedRowCount();  // from the header
//   int CurveCount(PlotBlock);           // from the t-z block's count record
//   bool VerificationCurves();           // whether the file holds the last block
//   template <class V, std::size_t N>
//   void Record(PlotBlock, const PlotField<V> (&record)[N]);
// The engine writes the t-z blocks as a count record, then per curve its
// curve record and CurvePointCount point records; the verification curves
// only when the project has t-z print depths.
template <class Visitor>
void WalkPlotFile(Visitor& v) {
    auto curves = [&v](PlotBlock block) {
        v.Record(block, CountRecord);
        for (int c = 0, n = v.CurveCount(block); c < n; ++c) {
            v.Record(block, CurveRecord);
            for (int p = 0; p < CurvePointCount; ++p) v.Record(block, CurvePointRecord);
        }
    };
    v.Record(PlotBlock::Header, HeaderRecord);
    for (int curve = 0, n = v.CapacityCurveCount(); curve < n; ++curve)
        for (int row = 0, rows = v.PrintedRowCount(); row < rows; ++row)
            v.Record(PlotBlock::Capacity, CapacityRecord);
    curves(PlotBlock::TZCurves);
    for (int group = 0; group < TipMovementCount; ++group)
        for (int row = 0, rows = v.PrintedRowCount(); row < rows; ++row)
            v.Record(PlotBlock::LoadDistribution, DistributionRecord);
    for (int m = 0; m < TipMovementCount; ++m)
        v.Record(PlotBlock::LoadSettlement, SettlementRecord);
    if (v.VerificationCurves()) curves(PlotBlock::VerificationCurves);
}

}  // namespace tarvo::format
