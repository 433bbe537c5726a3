// PlotReader: the main window's fifteen result plots and the reading of the engine's plot data file
// into them.
#include "PlotReader.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "Methods.h"
#include "ProjectTables.h"
#include "WordRead.h"

namespace {

// The capacity methods (code and legend name) in the order their blocks
// stand in the file.
using tarvo::format::MethodFacts;
using tarvo::format::Methods;

// Sizes the engine can write: penetration points fit the project's result
// arrays; the load-settlement solution has nine assumed tip movements and
// ten points per t-z curve.
constexpr int TipMovementCount = 9;
constexpr int CurvePointCount = 10;
constexpr int MaxCurveCount = 1000;

void SetCaptions(TGraphPlot& plot, const char* caption, const char* xCaption, const char* xUnits,
                 const char* yCaption, const char* yUnits) {
    plot.Caption = caption;
    plot.XCaption = xCaption;
    plot.XUnits = xUnits;
    plot.YCaption = yCaption;
    plot.YUnits = yUnits;
}

struct TCurveRecord {
    long double Depth = 0;
    std::array<long double, CurvePointCount> T{};  // unit load transfer
    std::array<long double, CurvePointCount> Z{};  // movement
};

struct TCapacityRow {
    long double Depth, Skin, Tip, Total, UnitSkin;
};

// The whole file, read and checked before any plot is touched.
struct TPlotFileContent {
    int CurveCount = 0;
    int RowCount = 0;
    int Units = 1;
    int TransferMethod = 0;
    std::vector<TCapacityRow> Rows;  // curve by curve, RowCount rows each
    std::vector<TCurveRecord> TZ;
    std::vector<std::array<long double, 2>> Load;  // (depth, axial load), group by group
    std::array<std::array<long double, 4>, TipMovementCount> Settlement{};
    std::vector<TCurveRecord> ExtraTZ;
};

[[noreturn]] void Fail(const std::string& why) { throw EInOutError(why); }

// Words still to come, to check a count against what the file holds before
// room is made for it.
long long RemainingWords(const TWordReader& reader) {
    long long n = 0;
    for (int i = reader.LineIndex(); i < reader.LineCount(); ++i)
        n += static_cast<long long>(reader.Lines(i).size());
    if (reader.LineIndex() < reader.LineCount()) n -= reader.ItemIndex();
    return n;
}

int ReadCount(TWordReader& reader, int lo, int hi, const char* what) {
    const int n = reader.ReadInteger();
    if (n < lo || n > hi)
        Fail(std::string("The plot data file holds ") + std::to_string(n) + " " + what + ".");
    return n;
}

long double ReadNumber(TWordReader& reader) {
    const long double v = reader.ReadFloat();
    if (!std::isfinite(v)) Fail("The plot data file holds a number out of range.");
    return v;
}

std::vector<TCurveRecord> ReadCurves(TWordReader& reader, int maxCount) {
    const int count = ReadCount(reader, 0, maxCount, "t-z curves");
    if (RemainingWords(reader) < static_cast<long long>(count) * (3 + 2 * CurvePointCount))
        Fail("The plot data file ends inside its t-z curves.");
    std::vector<TCurveRecord> curves(static_cast<size_t>(count));
    for (TCurveRecord& c : curves) {
        reader.ReadInteger();  // curve number
        ReadCount(reader, CurvePointCount, CurvePointCount, "points in a t-z curve");
        c.Depth = ReadNumber(reader);
        for (int k = 0; k < CurvePointCount; ++k) {
            c.T[static_cast<size_t>(k)] = ReadNumber(reader);
            c.Z[static_cast<size_t>(k)] = ReadNumber(reader);
        }
    }
    return curves;
}

int SetFlagCount(const TProgramData& data) {
    int n = 0;
    for (const MethodFacts& m : Methods)
        if (data.MethodFlags[static_cast<size_t>(m.Entry)] == 1) ++n;
    return n;
}

TPlotFileContent ReadContent(const std::string& fileName, const TProgramData& data) {
    TWordReader reader(fileName);
    TPlotFileContent c;
    c.CurveCount = ReadCount(reader, 0, tarvo::format::MethodCount, "capacity curves");
    if (c.CurveCount != SetFlagCount(data))
        Fail("The plot data file belongs to other computation methods.");
    c.RowCount = ReadCount(reader, 1, static_cast<int>(data.ResultDepth.size()), "rows per curve");
    c.Units = ReadCount(reader, 1, 2, "as unit system");
    if (c.Units != data.Units) Fail("The plot data file belongs to the other unit system.");
    c.TransferMethod = ReadCount(reader, 1, tarvo::format::MethodCount, "as load transfer method");

    c.Rows.reserve(static_cast<size_t>(c.CurveCount) * static_cast<size_t>(c.RowCount));
    for (int i = 0; i < c.CurveCount * c.RowCount; ++i) {
        TCapacityRow r{};
        r.Depth = ReadNumber(reader);
        r.Skin = ReadNumber(reader);
        r.Tip = ReadNumber(reader);
        r.Total = ReadNumber(reader);
        r.UnitSkin = ReadNumber(reader);
        c.Rows.push_back(r);
    }

    c.TZ = ReadCurves(reader, MaxCurveCount);

    c.Load.reserve(static_cast<size_t>(TipMovementCount) * static_cast<size_t>(c.RowCount));
    for (int i = 0; i < TipMovementCount * c.RowCount; ++i) {
        const long double depth = ReadNumber(reader);
        const long double load = ReadNumber(reader);
        ReadNumber(reader);  // movement
        c.Load.push_back({depth, load});
    }

    for (auto& row : c.Settlement)
        for (long double& v : row) v = ReadNumber(reader);

    if (data.PrintTZCurves == 1) {
        // The engine writes no block for an empty list of print depths.
        const int depths = data.Tables().TblTZDepth().RowCount();
        if (depths > 0 || RemainingWords(reader) > 0)
            c.ExtraTZ = ReadCurves(reader, std::min(depths, MaxTZDepthRows));
    }
    return c;
}

void ClearPlot(TGraphPlot& plot) {
    plot.SetNumLines(0);
    plot.SetNumLayers(0);
}

void FillCurves(TGraphPlot& plot, const std::vector<TCurveRecord>& curves, int units) {
    plot.SetNumLines(static_cast<int>(curves.size()));
    plot.SetNumPoints(CurvePointCount);
    for (int i = 0; i < static_cast<int>(curves.size()); ++i) {
        const TCurveRecord& c = curves[static_cast<size_t>(i)];
        plot.GetLine(i)->Name = FormatGeneral(c.Depth, 15) + (units == 1 ? " ft" : " m");
        for (int k = 0; k < CurvePointCount; ++k) {
            TFloatPoint& p = plot.GetPoint(i, k);
            p.Y = c.T[static_cast<size_t>(k)];
            p.X = c.Z[static_cast<size_t>(k)];
        }
    }
}

void Apply(TResultPlots& plots, TProgramData& data, const TPlotFileContent& c) {
    const int N = c.CurveCount, P = c.RowCount, U = c.Units;
    const bool compression = data.LoadingType == 0;

    plots.pltSkin.SetNumLines(N);
    plots.pltUSkin.SetNumLines(N);
    plots.pltTip.SetNumLines(N);
    plots.pltTotal.SetNumLines(N);
    plots.pltAxial.SetNumLines(1);
    plots.pltLoad.SetNumLines(TipMovementCount);
    plots.PltQw.SetNumLines(1);
    plots.pltCombine.SetNumLines(3);

    plots.pltAxial.XOnTop = compression;
    plots.PltQw.XOnTop = compression;

    for (TGraphPlot* p : {&plots.pltSkin, &plots.pltUSkin, &plots.pltTip, &plots.pltTotal,
                          &plots.pltLoad, &plots.pltCombine})
        p->SetNumPoints(P);
    plots.pltAxial.SetNumPoints(TipMovementCount + 1);
    plots.PltQw.SetNumPoints(TipMovementCount + 1);

    for (TGraphPlot* p :
         {&plots.pltSkin, &plots.pltUSkin, &plots.pltTip, &plots.pltTotal, &plots.pltAxial,
          &plots.PltQw, &plots.pltLoad, &plots.pltCombine, &plots.pltTZcurves})
        p->SetUnits(U);

    if (compression) {
        plots.pltAxial.YCaption = U == 1 ? "Settlement, in." : "Settlement, m";
    } else {
        plots.pltAxial.YCaption = U == 1 ? "Uplift, in." : "Uplift, m";
    }
    plots.PltQw.YCaption = U == 1 ? "Settlement, in." : "Settlement, m";
    // The caption names the movement's unit (in or m); the tip movement's own
    // code would add "(mm)" to metres in SI.
    plots.PltQw.YUnits.clear();

    // Lines are named in file order from the methods that are set; M is the
    // line of the load-transfer method, if that method ran at all.
    int line = 0, M = -1;
    for (const MethodFacts& m : Methods) {
        if (data.MethodFlags[static_cast<size_t>(m.Entry)] != 1) continue;
        if (m.Entry == c.TransferMethod) M = line;
        plots.pltSkin.GetLine(line)->Name = m.Legend;
        ++line;
    }
    plots.pltAxial.GetLine(0)->Name = MethodLineName(c.TransferMethod);
    for (int i = 0; i < N; ++i) {
        const std::string name = plots.pltSkin.GetLine(i)->Name;
        plots.pltUSkin.GetLine(i)->Name = name;
        plots.pltTip.GetLine(i)->Name = name;
        plots.pltTotal.GetLine(i)->Name = name;
    }
    plots.pltCombine.GetLine(0)->Name = "Skin Friction";
    plots.pltCombine.GetLine(1)->Name = compression ? "Tip Resistance" : "Self Weight";
    plots.pltCombine.GetLine(2)->Name = "Total Capacity";

    if (data.Perimeter < 1e-6L) data.Perimeter = data.OuterDiameter * 3.1416L;

    // Without a line of its own the load-transfer method has no results to
    // hand on (a file of other settings must not stand in for them).
    data.ResultCount = M >= 0 ? P : 0;
    for (int i = 0; i < N; ++i)
        for (int j = 0; j < P; ++j) {
            const TCapacityRow& r =
                c.Rows[static_cast<size_t>(i) * static_cast<size_t>(P) + static_cast<size_t>(j)];
            plots.pltSkin.GetPoint(i, j).X = r.Skin;
            plots.pltSkin.GetPoint(i, j).Y = r.Depth;
            plots.pltTip.GetPoint(i, j).X = r.Tip;
            plots.pltTip.GetPoint(i, j).Y = r.Depth;
            plots.pltTotal.GetPoint(i, j).X = r.Total;
            plots.pltTotal.GetPoint(i, j).Y = r.Depth;
            plots.pltUSkin.GetPoint(i, j).X = r.UnitSkin;
            plots.pltUSkin.GetPoint(i, j).Y = r.Depth;
            if (i == M) {
                data.ResultDepth[static_cast<size_t>(j)] = r.Depth;
                data.ResultSkinFriction[static_cast<size_t>(j)] = r.UnitSkin;
                data.ResultTip[static_cast<size_t>(j)] = r.Tip;
            }
        }

    if (M >= 0) {
        for (int j = 0; j < P; ++j) {
            const TFloatPoint& skin = plots.pltSkin.GetPoint(M, j);
            const TFloatPoint& tip = plots.pltTip.GetPoint(M, j);
            const TFloatPoint& total = plots.pltTotal.GetPoint(M, j);
            plots.pltCombine.GetPoint(0, j).X = skin.X;
            plots.pltCombine.GetPoint(0, j).Y = skin.Y;
            plots.pltCombine.GetPoint(1, j).X = tip.X;
            plots.pltCombine.GetPoint(1, j).Y = tip.Y;
            plots.pltCombine.GetPoint(2, j).X = total.X;
            plots.pltCombine.GetPoint(2, j).Y = total.Y;
        }
    } else {
        plots.pltCombine.SetNumPoints(0);
    }

    FillCurves(plots.pltTZcurves, c.TZ, U);

    for (int g = 0; g < TipMovementCount; ++g)
        for (int j = 0; j < P; ++j) {
            const auto& r =
                c.Load[static_cast<size_t>(g) * static_cast<size_t>(P) + static_cast<size_t>(j)];
            TFloatPoint& p = plots.pltLoad.GetPoint(g, j);
            p.Y = r[0];
            p.X = r[1];
        }

    plots.pltAxial.GetPoint(0, 0) = TFloatPoint();
    plots.PltQw.GetPoint(0, 0) = TFloatPoint();
    for (int k = 1; k <= TipMovementCount; ++k) {
        const auto& r = c.Settlement[static_cast<size_t>(k - 1)];
        plots.pltAxial.GetPoint(0, k).X = r[0];
        plots.pltAxial.GetPoint(0, k).Y = r[1];
        plots.PltQw.GetPoint(0, k).X = r[2];
        plots.PltQw.GetPoint(0, k).Y = r[3];
    }

    if (data.PrintTZCurves == 1) FillCurves(plots.PltExtraTZ, c.ExtraTZ, U);

    for (TGraphPlot* p : {&plots.pltUSkin, &plots.pltSkin, &plots.pltTip, &plots.pltTotal,
                          &plots.pltLoad, &plots.pltCombine})
        AddLayersGraphPlot(*p, data);

    for (TGraphPlot* p : plots.All()) p->SetUnits(U);
}

}  // namespace

TResultPlots::TResultPlots() {
    SetCaptions(pltSkin, "Accumulated Skin Friction vs Depth", "Accumulated Skin Friction ", "F1",
                "Depth ", "L2");
    SetCaptions(pltUSkin, "Unit Skin Friction vs Depth", "Unit Skin Friction", "F1/L2^2", "Depth",
                "L2");
    SetCaptions(pltTip, "Tip Resistance vs Depth", "Tip Resistance ", "F1", "Depth ", "L2");
    SetCaptions(pltTotal, "Total Capacity vs Depth", "Total Capacity ", "F1", "Depth ", "L2");
    SetCaptions(pltCombine, "Combine Plot", "Axial Capacity", "F1", "Depth", "L2");
    SetCaptions(pltLoad, "Load Distribution", "Total Capacity ", "F1", "Depth ", "L2");
    SetCaptions(pltAxial, "Axial Load vs Settlement", "Axial Load ", "F1", "", "");
    SetCaptions(PltQw, "Internally-Generated Q-w Curve", "Tip Resistance, Q", "F1",
                "Tip Movement,w", "L1");
    SetCaptions(pltTZcurves, "Internally-Generated t-z Curves", "Displacement, z", "L",
                "Unit Load Transfer, t", "F/L^2");
    SetCaptions(PltExtraTZ, "Extra t-z curves at User Specified Depths", "Displacement, z", "L",
                "Unit Load Transfer, t", "F/L^2");
    SetCaptions(MotionInput, "CPT Data", "Qu", "", "Depth", "");
    // t-z curves are not depth plots: load transfer grows upward.
    pltTZcurves.XOnTop = false;
    PltExtraTZ.XOnTop = false;
    // The depth plots open with their soil strip beside them.
    for (TGraphPlot* p : {&pltSkin, &pltUSkin, &pltTip, &pltTotal, &pltCombine, &pltLoad})
        p->ShowLayers = true;
}

std::vector<TGraphPlot*> TResultPlots::All() {
    return {&pltSkin,     &pltUSkin, &pltTip,   &pltTotal,    &pltCombine,
            &pltLoad,     &pltAxial, &PltQw,    &pltTZcurves, &PltExtraTZ,
            &MotionInput, &THAcc,    &THStress, &THStrain,    &QcvsSPT};
}

std::vector<TGraphPlot*> TResultPlots::FromPlotFile() {
    return {&pltSkin, &pltUSkin, &pltTip, &pltTotal,    &pltCombine,
            &pltLoad, &pltAxial, &PltQw,  &pltTZcurves, &PltExtraTZ};
}

std::string MethodLineName(int methodCode) {
    for (const MethodFacts& m : Methods)
        if (m.Entry == methodCode) return m.Legend;
    return "";
}

bool ReadPlotFile(TResultPlots& plots, TProgramData& data, const std::string& fileName,
                  bool showErrors, const std::function<void(const std::string&)>& showMessage) {
    TPlotFileContent content;
    try {
        content = ReadContent(fileName, data);
    } catch (const EInOutError&) {
        for (TGraphPlot* p : plots.FromPlotFile()) ClearPlot(*p);
        data.ResultCount = 0;
        if (showErrors && showMessage) showMessage(PlotReadErrorText);
        return false;
    }
    for (TGraphPlot* p : plots.FromPlotFile()) ClearPlot(*p);
    Apply(plots, data, content);
    return true;
}

void AddLayersGraphPlot(TGraphPlot& plot, const TProgramData& data) {
    bool hasPoints = false;
    for (int i = 0; i < plot.GetNumLines(); ++i)
        if (plot.GetLine(i)->GetNumPoints() > 0) hasPoints = true;
    if (!hasPoints) return;
    const TGridTable& d = data.Tables().D();
    plot.SetNumLayers(d.RowCount());
    plot.SetNumLayerPoints(1);
    for (int i = 0; i < d.RowCount(); ++i) {
        TLine* layer = plot.GetLayer(i);
        TFloatPoint& p = layer->GetPoint(0);
        const int type = d.GetInteger(SoilColumn::Type, i);
        if (type == SoilSand) {
            layer->Name = " SAND ";
            p.X = 7;
        } else if (type == SoilClay) {
            layer->Name = " CLAY ";
            p.X = 1;
        } else {
            layer->Name = "LAYER " + std::to_string(i + 1);
            p.X = 0;
        }
        p.Y = d.GetColumn(SoilColumn::Bottom)->GetFloat(i);
    }
}
