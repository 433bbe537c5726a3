// PlotForm: TPlotForm, the window in which a TGraphPlot draws its curves, with its legend list,
// its "&Plot" menu, zooming with the mouse, the read-out, printing and saving.
#include "PlotForm.h"

#include <QActionGroup>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPageLayout>
#include <QPainter>
#include <QPointer>
#include <QPrinter>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "FileDialogs.h"
#include "Messages.h"
#include "PlotDialogs.h"
#include "PlotPaint.h"
#include "Printing.h"

namespace {

// A plot window draws a TGraphPlot and changes the flags, names and visibility stored in it, so
// the plot is the state shared by menu, legend, dialogs and painter. Commands that affect
// placement go through LayOut(), which rebuilds state_ for PaintPlot(); the others only ask for a
// repaint. Legend rows and the menu's curve items are kept in the same order, and each carries its
// curve's index as data. Printing and saving build a draw state of their own through PaperState(),
// with the window's zoomed range and legend. Plot and window end their link either by Release() or
// by the destructor's WindowClosed().
constexpr const char* NoMemoryText = "There is not enough memory to complete this task.";
constexpr const char* BitmapFilter = "Bitmap (*.bmp)|*.bmp";
// Position of the first curve item in the "&Plot" menu.
constexpr int FirstCurveItem = 14;

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Legend rows: white, the curve's colour by row, " *" after a visible curve.
class TLegendDelegate : public QStyledItemDelegate {
public:
    // The row height is passed by address, so a later change of legendRowHeight_ in the form
    // reaches the delegate without replacing it.
    TLegendDelegate(TGraphPlot* plot, const int* rowHeight, QObject* parent)
        : QStyledItemDelegate(parent), plot_(plot), rowHeight_(rowHeight) {}

    // Reads the curve's visibility at paint time, so a toggle needs only a repaint of the list.
    // The star is drawn here and never stored in the item's text.
    void paint(QPainter* p, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        p->save();
        p->fillRect(option.rect, Qt::white);
        // Row and curve index differ once a curve is inactive. With curves 0 and 2 active, curve 2
        // stands in row 1: it takes the colour of row 1 but the visibility of curve 2.
        const int row = index.row();
        const int curve = index.data(Qt::UserRole).toInt();
        QString text = index.data(Qt::DisplayRole).toString();
        if (curve >= 0 && curve < plot_->GetNumLines() && plot_->GetLine(curve)->Visible)
            text += " *";
        p->setPen(ToQColor(CurveColor(row)));
        p->setFont(option.font);
        p->drawText(option.rect.adjusted(4, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, text);
        // The view paints its rows with one painter, so pen and font are put back for the next
        // row.
        p->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize s = QStyledItemDelegate::sizeHint(option, index);
        // The base class supplies the width; the height comes from the form, which sizes the whole
        // list by the same number.
        s.setHeight(*rowHeight_);
        return s;
    }

private:
    TGraphPlot* plot_;
    const int* rowHeight_;
};

// Two thirds of the area's visible part, never below a readable size and
// never beyond the area.
QSize NormalSizeIn(const QMdiArea* area) {
    QSize room = area->viewport()->size();
    // An area that is not laid out yet can report a tiny viewport; the area's own size is then the
    // better measure.
    if (room.width() < 200 || room.height() < 150) room = area->size();
    // A room of 1200 by 900 gives 800 by 600. A room of 600 by 300 gives 400 by 200, is raised to
    // 480 by 360 and then cut to 480 by 300, so the room wins over the wanted minimum.
    const QSize wanted = (room * 2 / 3).expandedTo(QSize(480, 360));
    return wanted.boundedTo(room.expandedTo(QSize(240, 180)));
}

}  // namespace

// Collects the page measures PaintPage() needs, in device pixels. The offsets are the distance
// from the paper's edge to the paint rectangle: a margin of a quarter inch at 300 dots per inch
// gives 75.
TPrinterPage PrinterPageOf(QPrinter& printer) {
    const int resolution = printer.resolution();
    const QRect full = printer.pageLayout().fullRectPixels(resolution);
    const QRect paint = printer.pageLayout().paintRectPixels(resolution);
    TPrinterPage page;
    page.P = printer.logicalDpiX();
    page.Q = printer.logicalDpiY();
    page.OffsetX = paint.left() - full.left();
    page.OffsetY = paint.top() - full.top();
    page.PrintableWidth = printer.width();
    page.PrintableHeight = printer.height();
    return page;
}

// Builds the parts in a fixed order: active curves, then the legend that lists them, then the menu
// that copies the legend's rows. It does not lay out the window; Create() does that once the frame
// and services are set.
TPlotForm::TPlotForm(TGraphPlot& owner, QWidget* parent)
    : QWidget(parent), owner_(&owner), pageSetup_(this) {
    setObjectName("PlotForm");
    // The plot's caption from the start, so the Window menu tells the plots apart.
    setWindowTitle(owner.Caption.empty() ? QString("PlotForm") : Q(owner.Caption));
    setAutoFillBackground(false);
    // Qt does not clear the background of such a widget before painting, so paintEvent() must
    // cover the whole area.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without tracking, Qt sends moves only while a button is held, and the read-out would stand
    // still.
    setMouseTracking(true);
    QFont f(PlotFontFamily);
    f.setPixelSize(SurfaceFontHeight(logicalDpiY()));
    setFont(f);
    setMinimumSize(120, 90);
    // A replaceable function through which the caption, legend, active curves and bitmap dialogs
    // are run.
    RunModal = [](QDialog& d) { return d.exec(); };

    // Page margins of an inch each side, in thousandths of an inch.
    pageSetup_.SetMarginLeft(1000);
    pageSetup_.SetMarginTop(1000);
    pageSetup_.SetMarginRight(1000);
    pageSetup_.SetMarginBottom(1000);
    // A page can always be set up: with no printer installed the job goes to a PDF file.
    pageSetup_.HasPrinter = [] { return true; };

    // The data are read once: the full range, the active curves, the legend.
    fullRange_ = ComputeDataRange(owner);
    // The legend lists active curves only, so they have to be determined before BuildLegend().
    ActivateCurves(owner);
    // Comes before BuildMenu(), which reads legendShownAtCreation_ and makes one menu item for
    // each legend row.
    BuildLegend();
    BuildMenu();
    // The window starts unzoomed. fullRange_ itself stays unchanged as the reference for zooming
    // in and out.
    state_.Range = fullRange_;
}

// Makes the window and sets who deletes it. Inside an area the subwindow owns the form and is
// deleted on close; otherwise the form is a top-level window that deletes itself. The caller gets
// a plain pointer that is valid until the window closes or Release() is called.
TPlotForm* TPlotForm::Create(TGraphPlot& owner, QMdiArea* area, TPlotServices services) {
    auto* form = new TPlotForm(owner, nullptr);
    form->Services = services;
    if (area) {
        // sub_ is set before the size hint is asked for, because sizeHint() measures the area
        // through it.
        form->sub_ = area->addSubWindow(form);
        form->sub_->setAttribute(Qt::WA_DeleteOnClose);
        form->sub_->setWindowTitle(form->windowTitle());
        // The size it returns to from maximised or minimised.
        form->sub_->resize(form->sub_->sizeHint());
    } else {
        form->setAttribute(Qt::WA_DeleteOnClose);
        form->resize(800, 600);
    }
    // Fills state_ before the first paint and puts the legend in its corner.
    form->LayOut(true);
    return form;
}

// Tells the plot that its window is gone, when the user closes it for instance. After Release()
// the pointer is null and the plot gets no call.
TPlotForm::~TPlotForm() {
    if (owner_) owner_->WindowClosed();
}

QWidget* TPlotForm::Frame() { return sub_ ? static_cast<QWidget*>(sub_) : this; }

QSize TPlotForm::sizeHint() const {
    if (sub_ && sub_->mdiArea()) return NormalSizeIn(sub_->mdiArea());
    return {800, 600};
}

IMessages& TPlotForm::Msgs() { return Services.messages ? *Services.messages : Messages(); }

// A dialog object supplied by the services wins. Otherwise one is made at first use and kept for
// the window's life.
tarvo::TFileDialogs& TPlotForm::Files() {
    if (Services.fileDialogs) return *Services.fileDialogs;
    if (!ownFiles_) ownFiles_ = std::make_unique<tarvo::TQtFileDialogs>(this);
    return *ownFiles_;
}

tarvo::TPrinting& TPlotForm::Printer() {
    return Services.printing ? *Services.printing : tarvo::Printing();
}

std::string TPlotForm::ProjectFolder() const {
    return Services.projectFolder ? Services.projectFolder() : std::string();
}

// A minimised frame is restored and a hidden one is shown maximised; a frame already on view keeps
// its size and only comes to the front.
void TPlotForm::ShowWindow() {
    QWidget* frame = Frame();
    if (frame->isMinimized()) {
        frame->showNormal();
    } else if (!frame->isVisible()) {
        frame->showMaximized();
    }
    frame->raise();
    if (sub_ && sub_->mdiArea()) sub_->mdiArea()->setActiveSubWindow(sub_);
    frame->activateWindow();
}

// Destroys the window at the plot's request. Clearing owner_ first keeps the destructor from
// calling back into the plot. The form no longer exists on return, so neither this method nor its
// caller may touch it afterwards.
void TPlotForm::Release() {
    owner_ = nullptr;
    if (sub_) {
        // The pointer is copied out and the member cleared before the deletion, since the form
        // that holds the member is destroyed along with the subwindow.
        QMdiSubWindow* sub = sub_;
        sub_ = nullptr;
        delete sub;  // deletes this form with it
    } else {
        delete this;
    }
}

// ---------------------------------------------------------------------------
// Legend list
// ---------------------------------------------------------------------------

void TPlotForm::BuildLegend() {
    legend_ = new QListWidget(this);
    legend_->setObjectName("Legend");
    legend_->setFrameShape(QFrame::Box);
    // SizeLegend() makes the list large enough for its rows, and scroll bars would cover part of
    // them.
    legend_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    legend_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    legend_->setItemDelegate(new TLegendDelegate(owner_, &legendRowHeight_, legend_));
    // A list receives mouse events through its viewport, so a filter on the list itself would miss
    // the dragging.
    legend_->viewport()->installEventFilter(this);
    QFont f(PlotFontFamily);
    // 15 pixels at 96 dots per inch, scaled with the screen: 144 gives 22 in integer arithmetic.
    f.setPixelSize(15 * logicalDpiY() / 96);
    legend_->setFont(f);
    owner_->LegendFont = 11;
    // One and a half times the font number, rounded down: 11 gives 16.
    legendRowHeight_ = owner_->LegendFont * 3 / 2;

    for (int i : ActiveCurves(*owner_)) {
        std::string text = owner_->GetLine(i)->GetName();
        // The callback receives the text by reference and can replace it before the row is made.
        if (owner_->onGetCaption) owner_->onGetCaption(i, text);
        auto* item = new QListWidgetItem(Q(text), legend_);
        // The tag leads from a row back to its curve; the row number cannot, as inactive curves
        // have no row.
        item->setData(Qt::UserRole, i);
    }
    legend_->resize(21, 10);
    SizeLegend();
    // Kept apart from ShowLegend, which the user can change later: BuildMenu() decides by it
    // whether the legend command appears.
    legendShownAtCreation_ = owner_->GetNumLines() > 0 && owner_->ShowLegend;
    legend_->setVisible(legendShownAtCreation_);
}

// Fits the list to its rows. Call it after any change of row texts, font or legendRowHeight_.
void TPlotForm::SizeLegend() {
    const QFontMetrics fm(legend_->font());
    int width = 21;
    // Each row is measured with the star, so showing or hiding a curve does not change the width.
    // A quarter inch is added as margin, 24 pixels at 96 dots per inch.
    for (int i = 0; i < legend_->count(); ++i)
        width = std::max(width,
                         fm.horizontalAdvance(legend_->item(i)->text() + " *") + logicalDpiX() / 4);
    // Three rows of 16 pixels give a height of 51, with 3 pixels over for the frame.
    legend_->resize(width, legend_->count() * legendRowHeight_ + 3);
    // The view remembers item positions; a new row height takes effect only after a new layout.
    legend_->doItemsLayout();
}

// Limits the right and bottom edges first, the left and top edges last, so a legend larger than
// the area keeps its upper left corner in view. In an area 300 wide, a legend of 100 at x = 250
// moves to 200; one of 350 would get -50 and is set to 0.
void TPlotForm::KeepLegendInside() {
    const TPlotRect c = ClientArea();
    const int x = std::min(legend_->x(), c.Right - legend_->width());
    const int y = std::min(legend_->y(), c.Bottom - legend_->height());
    legend_->move(std::max(c.Left, x), std::max(c.Top, y));
}

// Switches the curve of the current row on or off. The menu's check mark is not touched here, as
// PlotMenuPopup() sets it when the menu opens.
void TPlotForm::LegendDblClick() {
    QListWidgetItem* item = legend_->currentItem();
    if (!item) return;
    const int curve = item->data(Qt::UserRole).toInt();
    if (curve < 0 || curve >= owner_->GetNumLines()) return;
    TLine* line = owner_->GetLine(curve);
    line->Visible = !line->Visible;
    legend_->viewport()->update();
    update();
}

// Lets the user drag the legend and double-click its rows. Events from other objects go to the
// base class.
bool TPlotForm::eventFilter(QObject* watched, QEvent* event) {
    if (legend_ && watched == legend_->viewport()) {
        switch (event->type()) {
            case QEvent::MouseButtonPress:
                legendDragging_ = true;
                // The press is passed on, so the list still makes the clicked row current, which
                // LegendDblClick() needs.
                legendGrab_ = static_cast<QMouseEvent*>(event)->position().toPoint();
                break;
            case QEvent::MouseMove:
                if (legendDragging_) {
                    const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
                    // Positions are relative to the viewport, which moves along with the legend.
                    // Grabbed at (5, 5) and moved to (12, 5), the legend shifts by 7 and the
                    // pointer is over the grab point again, so legendGrab_ stays as it is.
                    const QPoint delta = at - legendGrab_;
                    // A move event without real movement must not undock the legend.
                    if (!delta.isNull()) {
                        legend_->move(legend_->pos() + delta);
                        KeepLegendInside();
                        // From here on LayOut(false) leaves the legend where the user put it.
                        legendDocked_ = false;
                        LayOut(false);
                    }
                    // Consumed, so that the list does not change its selection during the drag.
                    return true;
                }
                break;
            case QEvent::MouseButtonRelease:
                legendDragging_ = false;
                break;
            case QEvent::MouseButtonDblClick:
                // A double click is no start of a drag, so the flag is cleared before the curve is
                // toggled.
                legendDragging_ = false;
                LegendDblClick();
                return true;
            default:
                break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------
// Menu
// ---------------------------------------------------------------------------

void TPlotForm::BuildMenu() {
    menuBar_ = new QMenuBar(this);
    menuBar_->setObjectName("MainMenu");
    // Keeps the menu bar inside the window on every platform; ClientArea() takes its height off
    // the drawing area.
    menuBar_->setNativeMenuBar(false);
    plotMenu_ = menuBar_->addMenu("&Plot");
    plotMenu_->setObjectName("Plot");
    // The object names matter: PlotMenuPopup() finds its items by them.
    auto item = [this](QMenu* menu, const char* name, const char* caption) {
        QAction* a = menu->addAction(caption);
        a->setObjectName(name);
        return a;
    };
    QAction* legend = item(plotMenu_, "PlotLegend", "Show &Legend");
    legend->setCheckable(true);
    connect(legend, &QAction::triggered, this, [this] { PlotLegendClick(); });
    QAction* layers = item(plotMenu_, "PlotSoilLayer", "Show &Soil Layer");
    layers->setCheckable(true);
    connect(layers, &QAction::triggered, this, [this] { PlotSoilLayerClick(); });
    QAction* wall = item(plotMenu_, "ShowWallGeometry", "Show &Wall Geometry");
    wall->setCheckable(true);
    connect(wall, &QAction::triggered, this, [this] { ShowWallGeometryClick(); });

    // The plain name goes to the action that stands in the parent menu, and the menu itself gets
    // the suffix. Looking up "FontSize" among the menu's actions therefore finds the submenu's
    // entry.
    auto submenu = [this](const char* name, const char* caption) {
        QMenu* m = plotMenu_->addMenu(caption);
        m->setObjectName(QString(name) + "Menu");
        m->menuAction()->setObjectName(name);
        return m;
    };
    struct Choice {
        const char* name;
        const char* caption;
        int tag;
    };
    // The items of a choice submenu, a separator where the name is missing;
    // a click hands the item's tag to `click`.
    auto choices = [this, &item](QMenu* menu, std::initializer_list<Choice> items,
                                 void (TPlotForm::*click)(int)) {
        std::vector<QAction*> actions;
        for (const Choice& c : items) {
            if (!c.name) {
                menu->addSeparator();
                continue;
            }
            QAction* a = item(menu, c.name, c.caption);
            a->setData(c.tag);
            // The member pointer and the tag are captured by value, because the lambda runs long
            // after this function and its list of choices are gone.
            connect(a, &QAction::triggered, this,
                    [this, click, tag = c.tag] { (this->*click)(tag); });
            actions.push_back(a);
        }
        return actions;
    };
    markersMenu_ = submenu("PlotMarkers", "Show &Markers");
    auto* markers = new QActionGroup(markersMenu_);
    // Allows no item to be checked, which is the right display when Markers holds a number the
    // menu does not offer, such as 4.
    markers->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    const auto markerActions = choices(markersMenu_,
                                       {{"Mark0", "&Never", 0},
                                        {nullptr, nullptr, 0},
                                        {"Mark1", "Every &Increment", 1},
                                        {"Mark2", "Every &2 Increments", 2},
                                        {"Mark3", "Every &3 Incrments", 3},
                                        {"Mark5", "Every &5 Increments", 5},
                                        {"Mark10", "Every &10 Incements", 10}},
                                       &TPlotForm::MarkerClick);
    for (QAction* a : markerActions) {
        a->setCheckable(true);
        markers->addAction(a);
    }
    // The marks are set from the plot at each opening, so they are right even if Markers was
    // changed elsewhere.
    connect(markersMenu_, &QMenu::aboutToShow, this, [this] {
        for (QAction* a : markersMenu_->actions())
            if (a->isCheckable()) a->setChecked(a->data().toInt() == owner_->Markers);
    });

    // The tags are tenths of the default size: 15 stands for 1.5 times.
    choices(submenu("FontSize", "&Font Size"),
            {{"DefaultSize", "&Default", 10},
             {nullptr, nullptr, 0},
             {"Size15", "1.5 * Default", 15},
             {"Size2", "2 * Default", 20},
             {"Size25", "2.5 * Default", 25},
             {"Size3", "3 * Default", 30},
             {"Size4", "4 * Default", 40}},
            &TPlotForm::FontSizeClick);
    choices(submenu("LineWidth", "&Line Width"),
            {{"DefaultWidth", "&Default", 1},
             {nullptr, nullptr, 0},
             {"Width2", "2 * Default", 2},
             {"Width4", "4 * Default", 4},
             {"Width6", "6 * Default", 6},
             {"Width10", "10 * Default", 10}},
            &TPlotForm::LineWidthClick);

    connect(item(plotMenu_, "PlotCaption", "&Graph Title"), &QAction::triggered, this,
            [this] { PlotCaptionClick(); });
    connect(item(plotMenu_, "mLineName", "&Edit Legend"), &QAction::triggered, this,
            [this] { mLineNameClick(); });
    connect(item(plotMenu_, "ActiveGraphs", "&Active Curves"), &QAction::triggered, this,
            [this] { ActiveGraphsClick(); });
    plotMenu_->addSeparator()->setObjectName("N5");
    connect(item(plotMenu_, "PlotPrint", "&Print..."), &QAction::triggered, this,
            [this] { PlotPrintClick(); });
    connect(item(plotMenu_, "PlotPage", "P&age Setup"), &QAction::triggered, this,
            [this] { PlotPageClick(); });
    connect(item(plotMenu_, "PlotSave", "&Save To Disk..."), &QAction::triggered, this,
            [this] { PlotSaveClick(); });
    // This separator is item 13, counting submenus and separators from 0, so curve items start at
    // FirstCurveItem. Any entry added or removed above must change that constant too.
    plotMenu_->addSeparator()->setObjectName("N1");
    connect(plotMenu_, &QMenu::aboutToShow, this, [this] { PlotMenuPopup(); });
    connect(plotMenu_, &QMenu::triggered, this, [this](QAction* a) {
        // The fixed entries have lower positions and handlers of their own; an action that is not
        // directly in this menu gives -1 and is ignored as well.
        if (plotMenu_->actions().indexOf(a) >= FirstCurveItem) CurveItemClick(a);
    });

    // "Show &Legend" stays hidden for the window's life when the legend was
    // not shown at its creation.
    legend->setVisible(legendShownAtCreation_);
    // Appends the curve items, so it has to follow the fixed entries. The call after it sets marks
    // and visibility for the first time.
    SyncCurveItems();
    PlotMenuPopup();
}

// Brings the menu in line with the plot each time it opens. Entries that do not apply are hidden,
// not removed, so positions counted from FirstCurveItem stay valid.
void TPlotForm::PlotMenuPopup() {
    // An unknown name gives null, and the callers below use the result directly; a renamed action
    // must be renamed here too.
    auto action = [this](const char* name) -> QAction* {
        for (QAction* a : plotMenu_->actions())
            if (a->objectName() == name) return a;
        return nullptr;
    };
    action("PlotLegend")->setChecked(owner_->ShowLegend);
    QAction* layers = action("PlotSoilLayer");
    layers->setChecked(owner_->ShowLayers);
    layers->setVisible(owner_->GetNumLayers() > 0);
    QAction* wall = action("ShowWallGeometry");
    wall->setVisible(owner_->WallLineCount > 0);
    // The wall can be switched only while the layers are shown, though its check mark keeps its
    // state.
    wall->setEnabled(owner_->ShowLayers);
    wall->setChecked(owner_->ShowWall);
    action("FontSize")->setVisible(owner_->ShowFontWidth);
    action("LineWidth")->setVisible(owner_->ShowFontWidth);
    const QList<QAction*> items = plotMenu_->actions();
    for (int k = FirstCurveItem; k < items.size(); ++k) {
        const int curve = items[k]->data().toInt();
        if (curve >= 0 && curve < owner_->GetNumLines())
            items[k]->setChecked(owner_->GetLine(curve)->Visible);
    }
}

// Brings legend and menu in line with the plot after names or active curves have changed. It
// neither resizes the legend nor refreshes state_, so callers follow it with SizeLegend() and
// LayOut(), in that order.
void TPlotForm::RebuildRowsAndItems() {
    // Rows: rewritten, added or deleted so the k-th active curve has row k.
    const std::vector<TLegendRow> rows = LegendRowsOf(*owner_);
    for (size_t k = 0; k < rows.size(); ++k) {
        const int row = static_cast<int>(k);
        QListWidgetItem* it = row < legend_->count() ? legend_->item(row) : nullptr;
        // An item constructed with the list as its parent is appended, which gives it exactly row
        // k here.
        if (!it) it = new QListWidgetItem(legend_);
        it->setText(Q(rows[k].Text));
        it->setData(Qt::UserRole, rows[k].Curve);
    }
    // takeItem() hands ownership to the caller, so each surplus row has to be deleted. Going from
    // five active curves to three removes rows 4 and 3.
    while (legend_->count() > static_cast<int>(rows.size()))
        delete legend_->takeItem(legend_->count() - 1);
    SyncCurveItems();
}

// Copies the legend rows into the menu, so the rows must already be up to date. Existing items are
// reused, missing ones added and surplus ones deleted.
void TPlotForm::SyncCurveItems() {
    // Item 14 + k belongs to legend row k: its text and the row's curve as tag.
    const int rows = legend_->count();
    QList<QAction*> items = plotMenu_->actions();
    for (int k = 0; k < rows; ++k) {
        const int pos = FirstCurveItem + k;
        const QString text = legend_->item(k)->text();
        const int curve = legend_->item(k)->data(Qt::UserRole).toInt();
        if (pos < items.size()) {
            // The check mark of a reused item may still be that of another curve; PlotMenuPopup()
            // corrects it before the menu is seen.
            items[pos]->setText(text);
            items[pos]->setData(curve);
        } else {
            QAction* a = plotMenu_->addAction(text);
            a->setCheckable(true);
            a->setData(curve);
            a->setChecked(owner_->GetLine(curve)->Visible);
        }
    }
    // Read again because the loop above may have added actions. Positions refer to this copy and
    // stay right while actions are removed from the menu.
    items = plotMenu_->actions();
    for (int pos = static_cast<int>(items.size()) - 1; pos >= FirstCurveItem + rows; --pos) {
        plotMenu_->removeAction(items[pos]);
        delete items[pos];
    }
}

// ---------------------------------------------------------------------------
// Menu commands
// ---------------------------------------------------------------------------

void TPlotForm::PlotLegendClick() {
    owner_->ShowLegend = !owner_->ShowLegend;
    legend_->setVisible(owner_->ShowLegend);
}

void TPlotForm::PlotSoilLayerClick() {
    owner_->ShowLayers = !owner_->ShowLayers;
    // Passing true returns the legend to its corner, even if the user had dragged it away.
    LayOut(true);
}

void TPlotForm::ShowWallGeometryClick() {
    owner_->ShowWall = !owner_->ShowWall;
    LayOut(true);
}

void TPlotForm::MarkerClick(int tag) {
    owner_->Markers = tag;
    update();
}

// Scales the legend with the chosen size and then lays out again. The row height must be set
// before SizeLegend(), which multiplies it by the number of rows.
void TPlotForm::FontSizeClick(int tag) {
    owner_->SizeFont = tag;
    QFont f = legend_->font();
    // Always counted from LegendFont, so repeated choices do not add up. Tag 15 with a font of 11
    // gives 165 / 10 = 16 points and rows of 24 pixels.
    const int points = std::max(1, tag * owner_->LegendFont / 10);
    f.setPointSize(points);
    legend_->setFont(f);
    legendRowHeight_ = points * 3 / 2;
    SizeLegend();
    LayOut(true);
}

void TPlotForm::LineWidthClick(int tag) {
    owner_->WidthLine = tag;
    update();
}

void TPlotForm::PlotCaptionClick() {
    TfrmGraphCaption dialog(this);
    dialog.edtCaption->setText(Q(owner_->Title));
    (owner_->TitleAtTop ? dialog.rbTop : dialog.rbBottom)->setChecked(true);
    RunModal(dialog);
    // However the dialog closed, it has the last word on the title.
    owner_->Title = dialog.edtCaption->text().toStdString();
    owner_->TitleAtTop = dialog.rbTop->isChecked();
    LayOut(false);
}

void TPlotForm::mLineNameClick() {
    std::vector<std::string> names;
    // All curves are listed, inactive ones too, so the position in the vector is the curve's
    // index.
    for (int i = 0; i < owner_->GetNumLines(); ++i) names.push_back(owner_->GetLine(i)->GetName());
    TfrmLineNames dialog(this, names, &Msgs());
    // The dialog writes its rows into names even on Cancel; only this test keeps them from the
    // plot.
    if (RunModal(dialog) != QDialog::Accepted) return;
    for (int i = 0; i < owner_->GetNumLines() && i < static_cast<int>(names.size()); ++i)
        owner_->GetLine(i)->Name = names[static_cast<size_t>(i)];
    // The rows come first, then the size that depends on their texts, then the layout that copies
    // both into state_.
    RebuildRowsAndItems();
    SizeLegend();
    LayOut(false);
}

// Hands the dialog a list of state texts parallel to the curves. The dialog changes this local
// copy, so Cancel leaves the plot as it was.
void TPlotForm::ActiveGraphsClick() {
    std::vector<std::string> names, states;
    for (int i = 0; i < owner_->GetNumLines(); ++i) {
        names.push_back(owner_->GetLine(i)->GetName());
        states.push_back(owner_->GetLine(i)->Active ? ActiveYes : ActiveNo);
    }
    TfrmActiveLines dialog(this, names, states);
    if (RunModal(dialog) != QDialog::Accepted) return;
    // Any text other than ActiveYes counts as inactive.
    for (int i = 0; i < owner_->GetNumLines() && i < static_cast<int>(states.size()); ++i)
        owner_->GetLine(i)->Active = states[static_cast<size_t>(i)] == ActiveYes;
    RebuildRowsAndItems();
    SizeLegend();
    LayOut(false);
}

// Finds the curve by the item's tag, since menu position and curve index differ when some curves
// are inactive.
void TPlotForm::CurveItemClick(QAction* item) {
    const int curve = item->data().toInt();
    if (curve < 0 || curve >= owner_->GetNumLines()) return;
    TLine* line = owner_->GetLine(curve);
    line->Visible = !line->Visible;
    // Qt has already flipped the check mark of the clicked item; setting it from the curve keeps
    // the two in step.
    item->setChecked(line->Visible);
    legend_->viewport()->update();
    update();
}

void TPlotForm::PlotPageClick() { pageSetup_.Execute(); }

// Prepares the draw state for a page or bitmap. It uses the zoomed range, so the output shows the
// same part of the data as the window. The legend values are those of the last LayOut().
TPlotDrawState TPlotForm::PaperState(TPlotSurfaceKind kind, const TPlotRect& area, int P,
                                     int Q) const {
    TPlotDrawState s = WindowDrawState(*owner_, state_.Range, area, P, Q, kind);
    // The legend box carries the list's rows and its place in the window.
    s.LegendRows = state_.LegendRows;
    s.LegendList = state_.LegendList;
    s.WindowOuterWidth = state_.WindowOuterWidth;
    s.WindowOuterHeight = state_.WindowOuterHeight;
    s.LegendAtCorner = legendDocked_;
    return s;
}

// Paints the plot inside the page setup's margins. The painter must already be active on the
// printer that the page was measured from.
void TPlotForm::PaintPage(QPainter& painter, const TPrinterPage& page) {
    const TPageMargins margins{pageSetup_.MarginLeft(), pageSetup_.MarginTop(),
                               pageSetup_.MarginRight(), pageSetup_.MarginBottom()};
    TPlotDrawState s =
        PaperState(TPlotSurfaceKind::Paper, PrintArea(margins, page), page.P, page.Q);
    s.ToPrinter = true;
    PaintPlot(painter, *owner_, s);
}

void TPlotForm::PlotPrintClick() {
    // The paper and orientation of the page setup; the print dialog may still change them.
    const tarvo::TPageRequest page{pageSetup_.ChosenPaper(), pageSetup_.ChosenOrientation(),
                                   ProjectFolder()};
    // No printer comes back when nothing was chosen, and the command ends without a message.
    std::unique_ptr<QPrinter> printer = Printer().ChoosePrinter(this, owner_->Caption, page);
    if (!printer) return;
    QPainter painter;
    // Starting to paint fails when the output cannot be opened, for example a PDF file in a folder
    // without write access. The message names the file if there is one.
    if (!painter.begin(printer.get())) {
        const std::string target = printer->outputFileName().toStdString();
        Msgs().info("The plot could not be printed" +
                    (target.empty() ? std::string(".") : " to " + target + "."));
        return;
    }
    // The page is measured only now, so it reflects what was changed in the print dialog.
    PaintPage(painter, PrinterPageOf(*printer));
    painter.end();
    update();
}

// Asks for the file first and then for the size, draws the plot into an image and writes it.
// Cancelling either dialog ends the command without a message.
void TPlotForm::PlotSaveClick() {
    const auto choice =
        Files().Save({"Save Plot", BitmapFilter, "bmp", tarvo::FolderProposal(ProjectFolder())});
    if (!choice) return;
    QImage bitmap;
    int result = QDialog::Rejected;
    long double ppi = 0;
    {
        TdlgFormat dialog(this, bitmap);
        result = RunModal(dialog);
        // Read while the dialog still exists; the bitmap lives outside this block and remains.
        ppi = dialog.PixelsPerInch();
    }
    // Tested before the general check, which would treat the abort as a cancel and say nothing.
    if (result == ModalResultAbort) {
        Msgs().info(NoMemoryText);
        return;
    }
    if (result != QDialog::Accepted || bitmap.isNull()) return;
    // Laid out as on the window, at the window's resolution; the chosen
    // pixels per inch only fix the bitmap's size.
    const TPlotDrawState s =
        PaperState(TPlotSurfaceKind::Bitmap, {0, 0, bitmap.width(), bitmap.height()}, logicalDpiX(),
                   logicalDpiY());
    // The pixels of a new QImage are uninitialised, so the whole image is filled before drawing.
    bitmap.fill(Qt::white);
    // Converts pixels per inch to the pixels per metre a BMP file stores, rounded to the nearest:
    // 72 / 0.0254 = 2834.6 gives 2835.
    bitmap.setDotsPerMeterX(static_cast<int>(ppi / 0.0254L + 0.5L));
    bitmap.setDotsPerMeterY(static_cast<int>(ppi / 0.0254L + 0.5L));
    {
        // The inner block ends the painter before the image is saved.
        QPainter painter(&bitmap);
        PaintPlot(painter, *owner_, s);
    }
    if (!bitmap.save(Q(choice->path), "BMP"))
        Msgs().info("The plot could not be saved to " + choice->path + ".");
}

// ---------------------------------------------------------------------------
// Layout, painting and the mouse
// ---------------------------------------------------------------------------

TPlotRect TPlotForm::ClientArea() const {
    // The drawing area starts below the menu bar, or at the top while there is none.
    const int top = menuBar_ ? menuBar_->sizeHint().height() : 0;
    // In a window lower than its menu bar the area gets height 0 and not a negative one.
    return {0, top, width(), std::max(top, height())};
}

// Recomputes everything the painter needs from the plot, the window's size and the legend, and
// then asks for a repaint. With true the legend is docked in the corner again; with false it stays
// docked or where it was dragged.
void TPlotForm::LayOut(bool moveLegend) {
    if (menuBar_) menuBar_->setGeometry(0, 0, width(), menuBar_->sizeHint().height());
    // The zoomed range is taken out before state_ is replaced as a whole, so a new layout does not
    // undo the zoom.
    const TPlotRange range = state_.Range;
    const TPlotRect client = ClientArea();
    std::vector<std::string> rows;
    for (int i = 0; i < legend_->count(); ++i)
        rows.push_back(legend_->item(i)->text().toStdString());
    state_ = WindowDrawState(*owner_, range, client, logicalDpiX(), logicalDpiY());
    state_.LegendRows = rows;
    if (moveLegend) legendDocked_ = true;
    // A docked legend follows the plot's lower right corner when the window changes size.
    if (legendDocked_)
        legend_->move(state_.Layout.Plot.Right - legend_->width(),
                      state_.Layout.Plot.Bottom - legend_->height());
    // Has to come before the legend's place is recorded, so that the recorded place is the
    // corrected one.
    KeepLegendInside();
    // The legend's place within the plot's own area, carried over to paper
    // in proportion.
    state_.LegendList = {legend_->x() - client.Left, legend_->y() - client.Top,
                         legend_->x() - client.Left + legend_->width(),
                         legend_->y() - client.Top + legend_->height()};
    // Measured without the menu bar, on the same basis as LegendList, so the legend's share of the
    // area comes out right on paper.
    state_.WindowOuterWidth = client.Width();
    state_.WindowOuterHeight = client.Height();
    update();
}

void TPlotForm::paintEvent(QPaintEvent*) {
    // A form being released has no plot left to draw.
    if (!owner_) return;
    QPainter p(this);
    PaintPlot(p, *owner_, state_);
    if (bandOpen_) {
        // The band's outline inverts what lies under it.
        p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        p.setPen(QPen(Qt::white, 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        // The user may drag in any direction; normalising puts the corners in order.
        p.drawRect(QRect(QPoint(bandStart_.X, bandStart_.Y), QPoint(bandLast_.X, bandLast_.Y))
                       .normalized());
    }
}

void TPlotForm::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A resize can arrive before the legend has been built or after the plot has let go; there is
    // nothing to lay out then.
    if (!owner_ || !legend_) return;
    LayOut(false);
}

// Shows the data values under the pointer in the window title. The position is limited to the plot
// first, so a pointer outside it reads the values at the nearest edge.
void TPlotForm::ShowReadOut(const QPoint& at) {
    const TPlotRect& r = state_.Layout.Plot;
    const TPixel p = ClampToPlot({at.x(), at.y()}, r);
    const TFloatPoint d = PixelToData(p.X, p.Y, state_.Range, r, owner_->XOnTop);
    setWindowTitle(Q(ReadOutCaption(owner_->Caption, d.X, d.Y)));
}

void TPlotForm::mouseMoveEvent(QMouseEvent* event) {
    if (!owner_) return;
    const QPoint at = event->position().toPoint();
    ShowReadOut(at);
    if (bandOpen_) {
        bandLast_ = {at.x(), at.y()};
        update();
    }
}

void TPlotForm::mousePressEvent(QMouseEvent* event) {
    if (!owner_) return;
    const QPoint at = event->position().toPoint();
    const TPixel p{at.x(), at.y()};
    const TPlotRect& r = state_.Layout.Plot;
    // Presses outside the plot's frame start neither a band nor a zoom.
    if (!InsidePlot(p, r)) return;
    if (event->button() == Qt::LeftButton) {
        bandOpen_ = true;
        // Both corners start at the same point, so a paint before the first move does not show an
        // old band.
        bandStart_ = bandLast_ = p;
    } else if (event->button() == Qt::RightButton) {
        state_.Range = ZoomOutAt(p, state_.Range, fullRange_, r, owner_->XOnTop);
        update();
    }
}

void TPlotForm::mouseReleaseEvent(QMouseEvent* event) {
    if (!owner_ || event->button() != Qt::LeftButton || !bandOpen_) return;
    // Closed before anything else, so the repaint below removes the outline even when the band
    // leads to no zoom.
    bandOpen_ = false;
    const QPoint at = event->position().toPoint();
    // An empty result leaves the range as it was.
    if (const auto zoomed = ZoomToBand(bandStart_, {at.x(), at.y()}, state_.Range, fullRange_,
                                       state_.Layout.Plot, owner_->XOnTop))
        state_.Range = *zoomed;
    update();
}

// Registers the factory that makes a window for each plot. The services are copied into it, so the
// objects they point to must live as long as plot windows can be created or used.
void InstallPlotWindows(QMdiArea* area, TPlotServices services) {
    // The guarded pointer turns null when the area is destroyed; plots opened after that get
    // top-level windows.
    QPointer<QMdiArea> guarded(area);
    SetPlotWindowFactory([guarded, services](TGraphPlot& owner) -> IPlotWindow* {
        return TPlotForm::Create(owner, guarded.data(), services);
    });
}
