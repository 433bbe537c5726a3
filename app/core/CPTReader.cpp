// CPTReader: reading the user's CPT text file (depth and cone resistance per line) and the three
// views of it in the CPT data plot: cone resistance, converted SPT blow counts, converted Su.
#include "CPTReader.h"

#include <cmath>

#include "WordRead.h"

namespace {

// The data line limit is MaxCPTDataLines from the header; these two bound the other counts. A
// header count below zero passes and skips nothing.
constexpr int MaxCPTColumns = 20;
constexpr int MaxCPTHeaderLines = 50;

// CPTPlotView compares a plot's caption with these same constants, so a reworded caption still
// leads back to its view.
constexpr const char* QcCaption = "CPT Profile";
constexpr const char* SPTCaption = "Converted SPT from CPT Data";
constexpr const char* SuCaption = "Converted Undrained Shear Strength Su from CPT Data";

}  // namespace

std::vector<TCPTRow> ReadCPTFile(const std::string& fileName, const TCPTReadSettings& settings) {
    const int n = settings.DataLines;
    const int c = settings.Columns;
    const int h = settings.HeaderLines;
    // The counts are checked before the file is opened. Two columns are the least because depth is
    // number 1 and qc number 2 of each row.
    if (n < 1 || n > MaxCPTDataLines || c < 2 || c > MaxCPTColumns || h > MaxCPTHeaderLines)
        throw ECPTReadError();
    std::vector<TCPTRow> rows;
    try {
        TWordReader reader(fileName);
        for (int i = 0; i < h; ++i) {
            // More header lines than the file has is a short file, not a crash.
            if (reader.Eof()) throw ECPTReadError();
            reader.ReadLine();
        }
        for (int i = 0; i < n; ++i) {
            TCPTRow row;
            for (int k = 1; k <= c; ++k) {
                const long double v = reader.ReadFloat();
                if (k == 1) row.Depth = v;
                // With Ua = 2, a 50 in the file is stored as 100; the depth is never scaled.
                if (k == 2) row.Qc = settings.Ua * v;
            }
            // Tested after scaling, so a product that overflows to infinity is refused too.
            // Dropped columns are not tested.
            if (!std::isfinite(row.Depth) || !std::isfinite(row.Qc)) throw ECPTReadError();
            rows.push_back(row);
            // Moves past the rest of the line so the next row starts on a fresh one; after a last
            // line without a line break there is nothing to skip.
            if (!reader.Eof()) reader.ReadLine();
        }
    } catch (const Exception&) {
        // ECPTReadError is an Exception too, so the throws above also land here and leave as the
        // same error.
        throw ECPTReadError();
    }
    return rows;
}

long double CPTViewValue(TCPTView view, long double qc, int units) {
    switch (view) {
        case TCPTView::SPT:
            // For qc = 56, English gives 56 x 47.875 / 280 = 9.575 and SI gives 0.2.
            return units == 1 ? qc * 47.875L / 280 : qc / 280;
        case TCPTView::Su:
            // A plain ratio, so Su keeps the unit of qc: 30 gives 2 in either system.
            return qc / 15;
        default:
            return qc;
    }
}

void FillCPTPlot(TGraphPlot& plot, const std::vector<TCPTRow>& rows, TCPTView view, int units) {
    const bool english = units == 1;
    plot.SetNumLines(1);
    switch (view) {
        case TCPTView::Qc:
            plot.Caption = QcCaption;
            plot.XCaption = english ? "Qc, ksf" : "Qc, kPa";
            plot.GetLine(0)->Name = "CPT Data";
            break;
        case TCPTView::SPT:
            plot.Caption = SPTCaption;
            plot.XCaption = "SPT, N";
            plot.GetLine(0)->Name = "Converted SPT";
            break;
        case TCPTView::Su:
            plot.Caption = SuCaption;
            plot.XCaption = english ? "Undrained Shear Strength Su, k/ft^2"
                                    : "Undrained Shear Strength Su, kPa";
            plot.GetLine(0)->Name = "Converted Su";
            break;
    }
    plot.YCaption = english ? "Depth, ft" : "Depth, m";
    // The captions carry their units in words.
    plot.XUnits.clear();
    plot.YUnits.clear();
    // The points are sized before the loop writes them by index; with no rows the curve has no
    // points.
    plot.SetNumPoints(static_cast<int>(rows.size()));
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        TFloatPoint& p = plot.GetPoint(0, i);
        // The rows keep the plain qc, so changing views never converts a value twice.
        p.X = CPTViewValue(view, rows[static_cast<size_t>(i)].Qc, units);
        p.Y = rows[static_cast<size_t>(i)].Depth;
    }
}

TCPTView CPTPlotView(const TGraphPlot& plot) {
    if (plot.Caption == SPTCaption) return TCPTView::SPT;
    if (plot.Caption == SuCaption) return TCPTView::Su;
    return TCPTView::Qc;
}
