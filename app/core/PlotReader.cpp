// PlotReader: the main window's fifteen result plots and the reading of the engine's plot data file
// into them.
#include "PlotReader.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <utility>

#include "Methods.h"
#include "PlotFile.h"
#include "ProjectTables.h"
#include "WordRead.h"

namespace {

// The capacity methods (code and legend name) in the order their blocks
// stand in the file.
using tarvo::format::MethodFacts;
using tarvo::format::Methods;

namespace fmt = tarvo::format;
using fmt::CurvePointCount;
using fmt::PlotBlock;
using fmt::PlotField;
using fmt::TipMovementCount;

// A bound on the number of t-z curves, well above what the engine writes.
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

// A file that reads whole but was written for other settings than the
// project's.
class EOtherSettings : public EInOutError {
public:
    using EInOutError::EInOutError;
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

int CheckCount(long double value, int lo, int hi, const char* what) {
    const int n = static_cast<int>(value);
    if (n < lo || n > hi)
        Fail(std::string("The plot data file holds ") + std::to_string(n) + " " + what + ".");
    return n;
}

int SetFlagCount(const TProgramData& data) {
    int n = 0;
    for (const MethodFacts& m : Methods)
        if (data.MethodFlags[static_cast<size_t>(m.Entry)] == 1) ++n;
    return n;
}

// Reads the file by walking its layout (format/PlotFile.h): each record's
// values are read as integers or reals as the layout writes them and stored
// by the switch of their record, which names every value.
#pragma GCC diagnostic push
#pragma GCC diagnostic error "-Wswitch"
class TContentReader {
public:
    TContentReader(const std::string& fileName, const TProgramData& data)
        : Reader(fileName), Data(data) {}

    // A file that does not fit the project is read to its end all the
    // same (by its own counts): only a whole file counts as one of other
    // settings, a broken one stays a broken one.
    TPlotFileContent Read() {
        fmt::WalkPlotFile(*this);
        if (!Mismatch.empty()) throw EOtherSettings(Mismatch);
        return std::move(C);
    }

    // The walk's questions.
    int CapacityCurveCount() const { return C.CurveCount; }
    int PrintedRowCount() const { return C.RowCount; }
    int CurveCount(PlotBlock block) const {
        return block == PlotBlock::VerificationCurves ? ExtraTZCount : TZCount;
    }
    bool VerificationCurves() {
        if (Data.PrintTZCurves != 1) return false;
        // The engine writes no block for an empty list of print depths; a
        // project that has print depths now wants a block the run before
        // them did not write.
        if (RemainingWords(Reader) > 0) return true;
        if (Data.Tables().TblTZDepth().RowCount() > 0)
            OtherSettings("The plot data file holds no t-z curves at the print depths.");
        return false;
    }

    template <class V, std::size_t N>
    void Record(PlotBlock block, const PlotField<V> (&record)[N]) {
        Begin(block, V{});
        for (const PlotField<V>& f : record) Store(block, f.value, ReadValue(f.integer()));
    }

private:
    long double ReadValue(bool integer) {
        if (integer) return Reader.ReadInteger();
        const long double v = Reader.ReadFloat();
        if (!std::isfinite(v)) Fail("The plot data file holds a number out of range.");
        return v;
    }

    void OtherSettings(const char* why) {
        if (Mismatch.empty()) Mismatch = why;
    }

    std::vector<TCurveRecord>& Curves(PlotBlock block) {
        return block == PlotBlock::VerificationCurves ? C.ExtraTZ : C.TZ;
    }

    // Room for the record about to be read.
    void Begin(PlotBlock, fmt::HeaderValue) {}
    void Begin(PlotBlock, fmt::CountValue) {}
    void Begin(PlotBlock, fmt::CapacityValue) { C.Rows.emplace_back(); }
    void Begin(PlotBlock block, fmt::CurveValue) {
        Curves(block).emplace_back();
        Point = -1;
    }
    void Begin(PlotBlock, fmt::CurvePointValue) { ++Point; }
    void Begin(PlotBlock, fmt::DistributionValue) { C.Load.emplace_back(); }
    void Begin(PlotBlock, fmt::SettlementValue) { ++SettlementRow; }

    void Store(PlotBlock, fmt::HeaderValue v, long double x) {
        using V = fmt::HeaderValue;
        switch (v) {
            case V::CurveCount:
                C.CurveCount = CheckCount(x, 0, fmt::MethodCount, "capacity curves");
                if (C.CurveCount != SetFlagCount(Data))
                    OtherSettings("The plot data file belongs to other computation methods.");
                break;
            case V::PrintedRowCount:
                C.RowCount =
                    CheckCount(x, 1, static_cast<int>(Data.ResultDepth.size()), "rows per curve");
                C.Rows.reserve(static_cast<size_t>(C.CurveCount) * static_cast<size_t>(C.RowCount));
                C.Load.reserve(static_cast<size_t>(TipMovementCount) *
                               static_cast<size_t>(C.RowCount));
                break;
            case V::Units:
                C.Units = CheckCount(x, 1, 2, "as unit system");
                if (C.Units != Data.Units)
                    OtherSettings("The plot data file belongs to the other unit system.");
                break;
            case V::LoadTransferMethod:
                C.TransferMethod = CheckCount(x, 1, fmt::MethodCount, "as load transfer method");
                // The load-transfer curves and the load settlement are that
                // method's.
                if (C.TransferMethod != Data.LoadTransferMethod)
                    OtherSettings("The plot data file belongs to another load transfer method.");
                break;
        }
    }

    void Store(PlotBlock block, fmt::CountValue v, long double x) {
        switch (v) {
            case fmt::CountValue::Count: {
                const bool verification = block == PlotBlock::VerificationCurves;
                const int count =
                    CheckCount(x, 0, verification ? MaxTZDepthRows : MaxCurveCount, "t-z curves");
                // Only the print depths inside the soil get a curve.
                if (verification && count > Data.Tables().TblTZDepth().RowCount())
                    OtherSettings("The plot data file holds more t-z curves than print depths.");
                if (RemainingWords(Reader) < static_cast<long long>(count) * CurveWords)
                    Fail("The plot data file ends inside its t-z curves.");
                Curves(block).reserve(static_cast<size_t>(count));
                (verification ? ExtraTZCount : TZCount) = count;
                break;
            }
        }
    }

    void Store(PlotBlock block, fmt::CurveValue v, long double x) {
        using V = fmt::CurveValue;
        TCurveRecord& c = Curves(block).back();
        switch (v) {
            case V::Number:  // dropped
                break;
            case V::PointCount:
                CheckCount(x, CurvePointCount, CurvePointCount, "points in a t-z curve");
                break;
            case V::Depth:
                c.Depth = x;
                break;
        }
    }

    void Store(PlotBlock block, fmt::CurvePointValue v, long double x) {
        using V = fmt::CurvePointValue;
        TCurveRecord& c = Curves(block).back();
        switch (v) {
            case V::Transfer:
                c.T[static_cast<size_t>(Point)] = x;
                break;
            case V::Movement:
                c.Z[static_cast<size_t>(Point)] = x;
                break;
        }
    }

    void Store(PlotBlock, fmt::CapacityValue v, long double x) {
        using V = fmt::CapacityValue;
        TCapacityRow& r = C.Rows.back();
        switch (v) {
            case V::Depth:
                r.Depth = x;
                break;
            case V::SkinFriction:
                r.Skin = x;
                break;
            case V::EndBearing:
                r.Tip = x;
                break;
            case V::Capacity:
                r.Total = x;
                break;
            case V::UnitFriction:
                r.UnitSkin = x;
                break;
        }
    }

    void Store(PlotBlock, fmt::DistributionValue v, long double x) {
        using V = fmt::DistributionValue;
        std::array<long double, 2>& r = C.Load.back();
        switch (v) {
            case V::Depth:
                r[0] = x;
                break;
            case V::Load:
                r[1] = x;
                break;
            case V::Movement:  // dropped
                break;
        }
    }

    void Store(PlotBlock, fmt::SettlementValue v, long double x) {
        using V = fmt::SettlementValue;
        std::array<long double, 4>& r = C.Settlement[static_cast<size_t>(SettlementRow)];
        switch (v) {
            case V::TopLoad:
                r[0] = x;
                break;
            case V::TopMovement:
                r[1] = x;
                break;
            case V::TipLoad:
                r[2] = x;
                break;
            case V::TipMovement:
                r[3] = x;
                break;
        }
    }

    // Words of one t-z curve: its record and its points.
    static constexpr long long CurveWords =
        static_cast<long long>(std::size(fmt::CurveRecord)) +
        CurvePointCount * static_cast<long long>(std::size(fmt::CurvePointRecord));

    TWordReader Reader;
    const TProgramData& Data;
    TPlotFileContent C;
    std::string Mismatch;  // the first way the file does not fit the project
    int TZCount = 0;
    int ExtraTZCount = 0;
    int Point = -1;          // of the curve being read
    int SettlementRow = -1;  // being read
};
#pragma GCC diagnostic pop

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
    const char* failure = nullptr;
    try {
        content = TContentReader(fileName, data).Read();
    } catch (const EOtherSettings&) {
        // Right after a run the file was written for these very settings, so
        // a mismatch is a failed run; otherwise the results are only stale.
        failure = showErrors ? PlotReadErrorText : PlotOtherSettingsText;
    } catch (const EInOutError&) {
        failure = showErrors ? PlotReadErrorText : "";
    }
    for (TGraphPlot* p : plots.FromPlotFile()) ClearPlot(*p);
    if (failure == nullptr) {
        Apply(plots, data, content);
        return true;
    }
    data.ResultCount = 0;
    if (*failure != '\0' && showMessage) showMessage(failure);
    return false;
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
