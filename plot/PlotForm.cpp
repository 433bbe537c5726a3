// PlotForm: TPlotForm, the window in which a TGraphPlot draws its curves, with its legend list.
#include "PlotForm.h"

#include <QFontMetrics>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPointer>
#include <QStyledItemDelegate>

#include <algorithm>

#include "PlotPaint.h"

namespace {

// Legend rows: white, the curve's colour by row, " *" after a visible curve.
class TLegendDelegate : public QStyledItemDelegate {
public:
    TLegendDelegate(TGraphPlot* plot, QObject* parent) : QStyledItemDelegate(parent), plot_(plot) {}

    void paint(QPainter* p, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        p->save();
        p->fillRect(option.rect, Qt::white);
        const int row = index.row();
        const int curve = index.data(Qt::UserRole).toInt();
        QString text = index.data(Qt::DisplayRole).toString();
        if (curve >= 0 && curve < plot_->GetNumLines() && plot_->GetLine(curve)->Visible)
            text += " *";
        p->setPen(ToQColor(CurveColor(row)));
        p->setFont(option.font);
        p->drawText(option.rect.adjusted(4, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, text);
        p->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize s = QStyledItemDelegate::sizeHint(option, index);
        s.setHeight(RowHeight);
        return s;
    }

    int RowHeight = 16;

private:
    TGraphPlot* plot_;
};

}  // namespace

TPlotForm::TPlotForm(TGraphPlot& owner, QWidget* parent) : QWidget(parent), owner_(&owner) {
    setWindowTitle("PlotForm");
    setAutoFillBackground(false);
    setAttribute(Qt::WA_OpaquePaintEvent);
    QFont f(PlotFontFamily);
    f.setPixelSize(SurfaceFontHeight(logicalDpiY()));
    setFont(f);
    setMinimumSize(120, 90);

    // The data are read once: the full range, the active curves, the legend.
    fullRange_ = ComputeDataRange(owner);
    ActivateCurves(owner);
    BuildLegend();
    state_.Range = fullRange_;
}

TPlotForm* TPlotForm::Create(TGraphPlot& owner, QMdiArea* area) {
    auto* form = new TPlotForm(owner, nullptr);
    if (area) {
        form->sub_ = area->addSubWindow(form);
        form->sub_->setAttribute(Qt::WA_DeleteOnClose);
        form->sub_->setWindowTitle(form->windowTitle());
    } else {
        form->setAttribute(Qt::WA_DeleteOnClose);
        form->resize(800, 600);
    }
    form->LayOut(true);
    return form;
}

TPlotForm::~TPlotForm() {
    if (owner_) owner_->WindowClosed();
}

QWidget* TPlotForm::Frame() { return sub_ ? static_cast<QWidget*>(sub_) : this; }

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

void TPlotForm::Release() {
    owner_ = nullptr;
    if (sub_) {
        QMdiSubWindow* sub = sub_;
        sub_ = nullptr;
        delete sub;  // deletes this form with it
    } else {
        delete this;
    }
}

void TPlotForm::BuildLegend() {
    legend_ = new QListWidget(this);
    legend_->setObjectName("Legend");
    legend_->setFrameShape(QFrame::Box);
    legend_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    legend_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* delegate = new TLegendDelegate(owner_, legend_);
    legend_->setItemDelegate(delegate);
    QFont f(PlotFontFamily);
    f.setPixelSize(15 * logicalDpiY() / 96);
    legend_->setFont(f);
    owner_->LegendFont = 11;
    delegate->RowHeight = owner_->LegendFont * 3 / 2;

    const QFontMetrics fm(f);
    int width = 21;
    for (int i : ActiveCurves(*owner_)) {
        std::string text = owner_->GetLine(i)->GetName();
        if (owner_->onGetCaption) owner_->onGetCaption(i, text);
        auto* item = new QListWidgetItem(QString::fromStdString(text), legend_);
        item->setData(Qt::UserRole, i);
        width = std::max(
            width, fm.horizontalAdvance(QString::fromStdString(text) + " *") + logicalDpiX() / 4);
    }
    legend_->resize(width, legend_->count() * delegate->RowHeight + 3);
    legend_->setVisible(owner_->GetNumLines() > 0 && owner_->ShowLegend);
}

void TPlotForm::KeepLegendInside() {
    if (!legend_) return;
    int x = std::min(legend_->x(), width() - legend_->width());
    int y = std::min(legend_->y(), height() - legend_->height());
    legend_->move(std::max(0, x), std::max(0, y));
}

void TPlotForm::LayOut(bool moveLegend) {
    const TPlotRange range = state_.Range;
    std::vector<std::string> rows;
    for (int i = 0; i < legend_->count(); ++i)
        rows.push_back(legend_->item(i)->text().toStdString());
    state_ =
        WindowDrawState(*owner_, range, {0, 0, width(), height()}, logicalDpiX(), logicalDpiY());
    state_.LegendRows = rows;
    if (moveLegend)
        legend_->move(state_.Layout.Plot.Right - legend_->width(),
                      state_.Layout.Plot.Bottom - legend_->height());
    KeepLegendInside();
    state_.LegendList = {legend_->x(), legend_->y(), legend_->x() + legend_->width(),
                         legend_->y() + legend_->height()};
    state_.WindowOuterWidth = Frame()->width();
    state_.WindowOuterHeight = Frame()->height();
    update();
}

void TPlotForm::paintEvent(QPaintEvent*) {
    if (!owner_) return;
    QPainter p(this);
    PaintPlot(p, *owner_, state_);
}

void TPlotForm::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (!owner_ || !legend_) return;
    // The window opens maximised: the legend goes to the plot's corner at the
    // size it is first shown with, and stays where it is afterwards.
    LayOut(legendPending_ && isVisible());
    if (isVisible()) legendPending_ = false;
}

void InstallPlotWindows(QMdiArea* area) {
    QPointer<QMdiArea> guarded(area);
    SetPlotWindowFactory([guarded](TGraphPlot& owner) -> IPlotWindow* {
        return TPlotForm::Create(owner, guarded.data());
    });
}
