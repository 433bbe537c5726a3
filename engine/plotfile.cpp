/*
 * Turns engine results into the records of the plot data file, with the layouts in the format
 * namespace deciding which value stands in which column. Each public function pairs one layout
 * with a small lambda that maps a value name to a number, and a template walks the layout and asks
 * the lambda for each field in turn. The header and the curve count go straight to the output file
 * in free format. The fixed-column records are returned instead, so the caller decides where they
 * are written and in what order.
 */
#include "plotfile.h"

#include "PlotFile.h"

#include <cstddef>
#include <cstdint>
#include <utility>

namespace tarvo::engine {

using format::PlotField;
using format::PlotKind;

static_assert(TipMovementCount == format::TipMovementCount &&
                  CurvePoints == format::CurvePointCount,
              "the load-settlement step writes the groups and points the plot file holds");

namespace {

// A fixed-column record from its layout; value(v) gives each value. The
// fields are unrolled at compile time, so each record is built as directly
// as if its edit descriptors were written out.
template <const auto& Layout, class Get>
fio::Record buildRecord(Get value) {
    fio::Record r;
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        (
            [&] {
                // The field has to be a constant expression here, because its kind selects a
                // branch at compile time.
                constexpr auto f = Layout[I];
                static_assert(f.kind != PlotKind::List, "a free-format record has no columns");
                if constexpr (f.blanks > 0) r.x(f.blanks);
                if constexpr (f.kind == PlotKind::F)
                    r.f(value(f.value), f.width, f.decimals);
                else if constexpr (f.kind == PlotKind::E)
                    r.e(value(f.value), f.width, f.decimals);
                else
                    r.i(static_cast<int64_t>(value(f.value)), f.width);
            }(),
            ...);
    }
    (std::make_index_sequence<std::size(Layout)>{});
    return r;
}

// A free-format record of integers from its layout.
template <const auto& Layout, class Get>
void writeIntegerRecord(fio::OutputFile& out, Get value) {
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        // A field with a width or decimals would lose them in the list, so one such field in the
        // layout stops the build.
        static_assert(((Layout[I].kind == PlotKind::List) && ...),
                      "only free-format records are written as a list of integers");
        // A braced list is evaluated left to right, so the integers keep the layout's order, and
        // one call writes them all.
        out.writeIntegers({static_cast<int64_t>(value(Layout[I].value))...});
    }
    (std::make_index_sequence<std::size(Layout)>{});
}

}  // namespace

// Each switch below names every value of its record; the engine is built
// with missing switch cases as errors, so a value added to a record does
// not build until it is written.

void writePlotHeader(const EngineState& s, fio::OutputFile& plot) {
    using V = format::HeaderValue;
    // The return type is deduced, so every return must have the same type as the closing 0, an
    // int.
    writeIntegerRecord<format::HeaderRecord>(plot, [&](V v) {
        switch (v) {
            case V::CurveCount:
                return s.CurveCount;
            case V::PrintedRowCount:
                return s.PrintedRowCount;
            case V::Units:
                return s.Units;
            case V::LoadTransferMethod:
                return s.LoadTransferMethod;
        }
        // Reached only by a value outside the named ones.
        return 0;
    });
}

void writePlotCurveCount(fio::OutputFile& plot, int count) {
    using V = format::CountValue;
    writeIntegerRecord<format::CountRecord>(plot, [&](V v) {
        switch (v) {
            case V::Count:
                return count;
        }
        return 0;
    });
}

fio::Record capacityRecord(double depth, double skinFriction, double endBearing, double capacity,
                           double unitFriction) {
    using V = format::CapacityValue;
    return buildRecord<format::CapacityRecord>([&](V v) {
        switch (v) {
            case V::Depth:
                return depth;
            case V::SkinFriction:
                return skinFriction;
            case V::EndBearing:
                return endBearing;
            case V::Capacity:
                return capacity;
            case V::UnitFriction:
                return unitFriction;
        }
        return 0.0;
    });
}

fio::Record curveRecord(int number, int points, double depth) {
    using V = format::CurveValue;
    return buildRecord<format::CurveRecord>([&](V v) {
        switch (v) {
            case V::Number:
                // Cast because the lambda's returns must agree with the double depth; an int
                // return would not compile.
                return static_cast<double>(number);
            case V::PointCount:
                return static_cast<double>(points);
            case V::Depth:
                return depth;
        }
        return 0.0;
    });
}

fio::Record curvePointRecord(double transfer, double movement) {
    using V = format::CurvePointValue;
    return buildRecord<format::CurvePointRecord>([&](V v) {
        switch (v) {
            case V::Transfer:
                return transfer;
            case V::Movement:
                return movement;
        }
        return 0.0;
    });
}

fio::Record distributionRecord(double depth, double load, double movement) {
    using V = format::DistributionValue;
    return buildRecord<format::DistributionRecord>([&](V v) {
        switch (v) {
            case V::Depth:
                return depth;
            case V::Load:
                return load;
            case V::Movement:
                return movement;
        }
        return 0.0;
    });
}

fio::Record settlementRecord(double topLoad, double topMovement, double tipLoad,
                             double tipMovement) {
    using V = format::SettlementValue;
    // The layout sets the column order, not the order of cases or parameters. All four parameters
    // are doubles, so swapped arguments compile and put loads under movements.
    return buildRecord<format::SettlementRecord>([&](V v) {
        switch (v) {
            case V::TopLoad:
                return topLoad;
            case V::TopMovement:
                return topMovement;
            case V::TipLoad:
                return tipLoad;
            case V::TipMovement:
                return tipMovement;
        }
        return 0.0;
    });
}

}  // namespace tarvo::engine
