// PltData: TGraphPlot, the data of one x-y plot (curves, soil-layer strip, captions, display
// settings), with its TLine curves and TFloatPoint points.
#include "PltData.h"

#include <algorithm>
#include <utility>

namespace {

// Sizes a plot's curve and layer lists, resolves curve names and links the plot to its window.
// Show takes the window from a factory held in one function-local static, so SetPlotWindowFactory
// has to run before a plot first needs a window. A window that closes itself reports through
// WindowClosed; a plot destroyed first calls Release on the window instead.
TPlotWindowFactory& WindowFactory() {
    static TPlotWindowFactory factory;
    return factory;
}

}  // namespace

void SetPlotWindowFactory(TPlotWindowFactory factory) { WindowFactory() = std::move(factory); }

// ---------------------------------------------------------------------------
// TLine
// ---------------------------------------------------------------------------

TLine::TLine(TGraphPlot* owner) : Owner(owner) {
    if (owner) {
        SetNumPoints(owner->GetNumPoints());
        // Counted before the new line joins a list: with three curves present, the next one gets
        // 4.
        Number = owner->GetNumLines() + 1;
    }
}

void TLine::SetNumPoints(int n) {
    n = std::max(n, 0);
    while (Points.Count() > n) Points.Delete(Points.Count() - 1);
    while (Points.Count() < n) Points.Add(new TFloatPoint);
}

std::string TLine::GetName() const {
    if (!Name.empty()) return Name;
    if (Owner) {
        const int k = Owner->Curves.IndexOf(this);
        // A line that is not in Curves, such as a layer line, fails this test and falls back to
        // prefix and Number.
        if (k >= 0 && k < static_cast<int>(Owner->DefaultNames.size()))
            return Owner->DefaultNames[static_cast<size_t>(k)];
        return Owner->CurveName + FormatGeneral(Number, 15);
    }
    return FormatGeneral(Number, 15);
}

// ---------------------------------------------------------------------------
// TGraphPlot
// ---------------------------------------------------------------------------

TGraphPlot::TGraphPlot() = default;

TGraphPlot::~TGraphPlot() {
    if (WindowExists && PlotWindow) {
        // The members are cleared before Release, so the plot already counts as windowless while
        // the window goes away.
        IPlotWindow* window = PlotWindow;
        PlotWindow = nullptr;
        WindowExists = false;
        window->Release();
    }
}

void TGraphPlot::SetUnits(int value) { FUnits = std::clamp(value, 1, 3); }

int TGraphPlot::PointsOf(const TObjectList<TLine>& list) {
    return list.Count() == 0 ? 0 : list.Items(0)->GetNumPoints();
}

void TGraphPlot::SetPointsOf(TObjectList<TLine>& list, int n) {
    for (TLine* line : list) line->SetNumPoints(std::max(n, 0));
}

void TGraphPlot::SetLinesOf(TObjectList<TLine>& list, int n) {
    n = std::max(n, 0);
    while (list.Count() > n) list.Delete(list.Count() - 1);
    while (list.Count() < n) list.Add(new TLine(this));
}

void TGraphPlot::Show() {
    if (!WindowExists) {
        const TPlotWindowFactory& factory = WindowFactory();
        if (!factory) throw EPlotWindowError("No plot window can be shown.");
        IPlotWindow* window = factory(*this);
        if (!window) throw EPlotWindowError("No plot window can be shown.");
        // Stored only after the null check, so a failed attempt leaves the plot windowless and a
        // later Show tries again.
        PlotWindow = window;
        WindowExists = true;
    }
    PlotWindow->ShowWindow();
}

void TGraphPlot::WindowClosed() {
    WindowExists = false;
    PlotWindow = nullptr;
}
