#include "plotfile.h"

namespace tarvo::engine {

void writePlotHeader(const EngineState& s, fio::OutputFile& plot) {
    plot.writeIntegers({s.CurveCount, s.PrintedRowCount, s.Units, s.LoadTransferMethod});
}

fio::Record capacityRecord(double depth, double skinFriction, double endBearing, double capacity,
                           double unitFriction) {
    fio::Record r;
    r.x(2)
        .f(depth, 7, 2)
        .x(2)
        .f(skinFriction, 8, 1)
        .x(2)
        .f(endBearing, 8, 1)
        .x(2)
        .f(capacity, 9, 1)
        .x(2)
        .f(unitFriction, 9, 3);
    return r;
}

}  // namespace tarvo::engine
