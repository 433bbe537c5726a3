// PlotForm: TPlotForm, the window in which a TGraphPlot draws its curves, with its legend list.
#pragma once

#include <QListWidget>
#include <QWidget>

#include "PlotGeometry.h"

class QMdiArea;
class QMdiSubWindow;

// The window of one plot. It takes its ranges, legend rows and curve states
// from the plot when it is made, draws through PaintPlot, and frees itself
// when closed, telling its plot.
class TPlotForm : public QWidget, public IPlotWindow {
    Q_OBJECT
public:
    // A new window of the plot: inside the multi-document area when one is
    // given (maximised there), else a window of its own.
    static TPlotForm* Create(TGraphPlot& owner, QMdiArea* area);
    ~TPlotForm() override;

    void ShowWindow() override;
    void Release() override;

    TGraphPlot* Owner() const { return owner_; }
    const TPlotRange& Range() const { return state_.Range; }
    const TPlotRange& FullRange() const { return fullRange_; }
    const TPlotDrawState& DrawState() const { return state_; }
    QListWidget* Legend() const { return legend_; }

    // Lays the plot out again for the current size; with moveLegend the legend
    // list goes to the plot's lower right corner first.
    void LayOut(bool moveLegend);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    TPlotForm(TGraphPlot& owner, QWidget* parent);
    void BuildLegend();
    void KeepLegendInside();
    QWidget* Frame();

    TGraphPlot* owner_;
    QMdiSubWindow* sub_ = nullptr;
    QListWidget* legend_ = nullptr;
    bool legendPending_ = true;
    TPlotRange fullRange_;
    TPlotDrawState state_;
};

// Lets every plot show its window in the given multi-document area (or as a
// window of its own when the area is null).
void InstallPlotWindows(QMdiArea* area);
