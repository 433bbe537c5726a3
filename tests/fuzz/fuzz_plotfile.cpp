// Fuzz target of the plot data file reader. The first four bytes set up the
// project the file is read for, the rest is the file:
//   byte 0: bit 0 SI units, bit 1 extra t-z curves printed, bit 2 tension
//           loading, bits 3-4 the number of soil layers (0-3);
//   bytes 1-2: the nine capacity method flags (bit 0 of byte 1 is method 1,
//           bit 0 of byte 2 method 9);
//   byte 3: the number of t-z print depths (0-101, past the room of 100).
// The reader either fills the plots from the whole file or leaves the ten
// plots empty with no results.
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "PlotReader.h"
#include "ProjectTables.h"
#include "fuzz_support.h"

namespace {

using namespace tarvofuzz;

void CheckFinite(TGraphPlot& plot) {
    for (int i = 0; i < plot.GetNumLines(); ++i)
        for (int j = 0; j < plot.GetLine(i)->GetNumPoints(); ++j) {
            const TFloatPoint& p = plot.GetPoint(i, j);
            FUZZ_CHECK(std::isfinite(p.X) && std::isfinite(p.Y));
        }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size < 4) return 0;
    const fs::path file = ScratchDir() / "input.tv6p";
    WriteFile(file, data + 4, size - 4);

    TProjectTables tables;
    TProgramData project(tables);
    project.SetUnits((data[0] & 1) ? 2 : 1);
    project.PrintTZCurves = (data[0] & 2) ? 1 : 0;
    project.LoadingType = (data[0] & 4) ? 1 : 0;
    tables.D().SetRowCount((data[0] >> 3) & 3);
    const unsigned flags = data[1] | (static_cast<unsigned>(data[2]) << 8);
    int methodsSet = 0;
    for (int m = 1; m <= 9; ++m) {
        project.MethodFlags[static_cast<std::size_t>(m)] = (flags >> (m - 1)) & 1;
        methodsSet += project.MethodFlags[static_cast<std::size_t>(m)];
    }
    tables.TblTZDepth().SetRowCount(data[3] % (MaxTZDepthRows + 2));

    TResultPlots plots;
    const bool read = ReadPlotFile(plots, project, file.string(), false, {});
    FUZZ_CHECK(project.ResultCount >= 0 &&
               project.ResultCount <= static_cast<int>(project.ResultDepth.size()));
    if (!read) {
        FUZZ_CHECK(project.ResultCount == 0);
        for (TGraphPlot* p : plots.FromPlotFile()) FUZZ_CHECK(p->GetNumLines() == 0);
        return 0;
    }
    FUZZ_CHECK(plots.pltSkin.GetNumLines() == methodsSet);
    for (TGraphPlot* p : plots.FromPlotFile()) CheckFinite(*p);
    return 0;
}
