// PlotForm: TPlotForm, the window in which a TGraphPlot draws its curves, with its legend list,
// its "&Plot" menu, zooming with the mouse, the read-out, printing and saving.
#pragma once

#include <QImage>
#include <QListWidget>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>

#include "PageSet.h"
#include "PlotInteraction.h"

class QAction;
class QDialog;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QMenuBar;
class QPainter;
class QPrinter;
class IMessages;
namespace tarvo {
class TFileDialogs;
class TPrinting;
}  // namespace tarvo

// The outside services of a plot window. Any left empty is the program-wide
// one (message boxes, Qt file dialogs, the printing service).
struct TPlotServices {
    IMessages* messages = nullptr;
    tarvo::TFileDialogs* fileDialogs = nullptr;
    tarvo::TPrinting* printing = nullptr;
    // The folder the window's file dialogs start in (the PDF file of a print
    // without a printer, the bitmap of a save), asked each time (the
    // program's data move between them); unset or empty: wherever the dialog
    // starts by itself.
    std::function<std::string()> projectFolder;
};

// Resolution, physical offsets and printable size of a printer's page.
TPrinterPage PrinterPageOf(QPrinter& printer);

// The window of one plot. It takes its ranges, legend rows and curve states
// from the plot when it is made, draws through PaintPlot, and frees itself
// when closed, telling its plot.
class TPlotForm : public QWidget, public IPlotWindow {
    Q_OBJECT
public:
    // A new window of the plot: inside the multi-document area when one is
    // given (maximised there, with two thirds of the area as its normal
    // size), else a window of its own.
    static TPlotForm* Create(TGraphPlot& owner, QMdiArea* area, TPlotServices services = {});
    ~TPlotForm() override;

    void ShowWindow() override;
    void Release() override;

    TGraphPlot* Owner() const { return owner_; }
    const TPlotRange& Range() const { return state_.Range; }
    const TPlotRange& FullRange() const { return fullRange_; }
    const TPlotDrawState& DrawState() const { return state_; }
    QListWidget* Legend() const { return legend_; }
    QMenu* PlotMenu() const { return plotMenu_; }
    QMenuBar* MenuBar() const { return menuBar_; }
    TPageSetupDialog& PageSetup() { return pageSetup_; }
    // The window's own area below its menu bar.
    TPlotRect ClientArea() const;
    // The size a plot window returns to from maximised or minimised, and
    // that Cascade gives it.
    QSize sizeHint() const override;

    // Lays the plot out again for the current size; with moveLegend the legend
    // list goes to the plot's lower right corner first. An undragged legend
    // stays at that corner whatever the size.
    void LayOut(bool moveLegend);

    // The commands of the "&Plot" menu.
    void PlotMenuPopup();
    void PlotLegendClick();
    void PlotSoilLayerClick();
    void ShowWallGeometryClick();
    void MarkerClick(int tag);
    void FontSizeClick(int tag);
    void LineWidthClick(int tag);
    void PlotCaptionClick();
    void mLineNameClick();
    void ActiveGraphsClick();
    void PlotPrintClick();
    // Paints the plot on a printer page laid out within the page setup margins.
    void PaintPage(QPainter& painter, const TPrinterPage& page);
    void PlotPageClick();
    void PlotSaveClick();
    void CurveItemClick(QAction* item);
    // Double click on a legend row: shows or hides its curve.
    void LegendDblClick();

    // How the modal dialogs run; tests answer them without an event loop.
    std::function<int(QDialog&)> RunModal;
    TPlotServices Services;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TPlotForm(TGraphPlot& owner, QWidget* parent);
    void BuildLegend();
    void BuildMenu();
    // Legend rows and curve items after names or active flags changed: the
    // k-th active curve gets row k and item 14 + k.
    void RebuildRowsAndItems();
    // Curve items from the legend rows as they stand.
    void SyncCurveItems();
    void SizeLegend();
    void KeepLegendInside();
    void ShowReadOut(const QPoint& at);
    QWidget* Frame();
    IMessages& Msgs();
    tarvo::TFileDialogs& Files();
    tarvo::TPrinting& Printer();
    // The folder of the services, empty when they name none.
    std::string ProjectFolder() const;
    TPlotDrawState PaperState(TPlotSurfaceKind kind, const TPlotRect& area, int P, int Q) const;

    TGraphPlot* owner_;
    QMdiSubWindow* sub_ = nullptr;
    QMenuBar* menuBar_ = nullptr;
    QMenu* plotMenu_ = nullptr;
    QMenu* markersMenu_ = nullptr;
    QListWidget* legend_ = nullptr;
    int legendRowHeight_ = 16;
    bool legendShownAtCreation_ = false;
    // The legend keeps to the plot's lower right corner until it is dragged.
    bool legendDocked_ = true;
    bool legendDragging_ = false;
    QPoint legendGrab_;
    bool bandOpen_ = false;
    TPixel bandStart_;
    TPixel bandLast_;
    TPlotRange fullRange_;
    TPlotDrawState state_;
    TPageSetupDialog pageSetup_;
    std::unique_ptr<tarvo::TFileDialogs> ownFiles_;
};

// Lets every plot show its window in the given multi-document area (or as a
// window of its own when the area is null), with the given services.
void InstallPlotWindows(QMdiArea* area, TPlotServices services = {});
