// PileSide: TDlgSideView, the "Elevation View" window: the soil profile with the pile to scale, the
// depth under the pointer in the caption, and the printed "Soil-Pile Profile".
#include "PileSide.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QMouseEvent>
#include <QPageLayout>
#include <QPainter>
#include <QPolygon>
#include <QPrinter>
#include <QPushButton>

#include "Printing.h"

namespace {

// Shows the elevation of the current project in a window and prints the same profile on paper. The
// project is pulled through a callback whenever the view is shown, activated, painted or printed,
// and the geometry built from it is kept in FView. The layout step sets FDrawing, and the fit step
// derives FBounds from FView and FDrawing, so layout must come before fitting. Screen and printer
// build their own primitives but share one painting routine, and the pointer readout uses the same
// bounds as the picture.
constexpr const char* kCaption = "Elevation View";
constexpr const char* kPrintTitle = "Soil-Pile Profile";

QPoint Point(const TViewPixel& p) { return {p.X, p.Y}; }

// Draws the primitives: background, lines, labels, then the filled piles.
void Paint(QPainter& painter, const TProfileDrawing& d, const QColor& background,
           const QColor& pileColour) {
    const TPixelRect& r = d.Background;
    // Right and Bottom lie one past the last pixel, while QRect's two-point form includes both
    // corners: edges 0 and 300 fill pixels 0 to 299.
    painter.fillRect(QRect(QPoint(r.Left, r.Top), QPoint(r.Right - 1, r.Bottom - 1)), background);
    for (const TPixelLine& line : d.Lines) painter.drawLine(Point(line.A), Point(line.B));
    const QFontMetrics metrics(painter.font(), painter.device());
    for (const TPixelText& label : d.Labels) {
        const QString text = QString::fromStdString(label.Text);
        painter.drawText(QRect(label.TopLeft.X, label.TopLeft.Y,
                               metrics.horizontalAdvance(text) + 1, metrics.height()),
                         Qt::AlignLeft | Qt::AlignTop, text);
    }
    // Only the piles are filled with this brush; the restore hands the caller's own brush back.
    painter.save();
    painter.setBrush(pileColour);
    for (const auto& pile : d.Piles) {
        QPolygon polygon;
        for (const TViewPixel& p : pile) polygon << Point(p);
        painter.drawPolygon(polygon);
    }
    painter.restore();
}

}  // namespace

TDlgSideView::TDlgSideView(TProjectSource project, TPrinterChooser choosePrinter, QWidget* parent)
    : QWidget(parent), Project(std::move(project)), ChoosePrinter(std::move(choosePrinter)) {
    setObjectName("DlgSideView");
    setWindowTitle(kCaption);
    setMouseTracking(true);
    // Qt no longer clears the window before painting, so paintEvent has to cover both the bar and
    // the drawing area itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(160, 120);
    // The widget is still hidden, so Qt holds the resize event back until it is shown. LayOut,
    // which reads Label1 and Button1, therefore does not run before they exist.
    resize(sizeHint());
    Label1 = new QLabel("Pile Geometry", this);
    Label1->setObjectName("Label1");
    Button1 = new QPushButton("Print", this);
    Button1->setObjectName("Button1");
    LayOut();
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    if (!ChoosePrinter)
        ChoosePrinter = [](QWidget* parent, const std::string& title,
                           const tarvo::TPageRequest& page) {
            return tarvo::Printing().ChoosePrinter(parent, title, page);
        };
}

// Without a source or a project the view becomes an empty elevation. No repaint is requested here,
// which lets paintEvent call this without triggering itself again.
void TDlgSideView::FormActivate() {
    const TProgramData* data = Project ? Project() : nullptr;
    FView = data ? BuildElevation(*data) : TElevation{};
    Fit();
}

void TDlgSideView::LayOut() {
    const QSize label = Label1->sizeHint();
    const QSize button = Button1->sizeHint();
    const TSideViewLayout l = SideViewLayout(width(), height(), label.width(), label.height(),
                                             button.width(), button.height());
    Label1->setGeometry(l.Label.Left, l.Label.Top, label.width(), label.height());
    Button1->setGeometry(l.Button.Left, l.Button.Top, button.width(), button.height());
    FDrawing = QRect(QPoint(l.Drawing.Left, l.Drawing.Top),
                     QSize(l.Drawing.Right - l.Drawing.Left, l.Drawing.Bottom - l.Drawing.Top));
}

void TDlgSideView::Fit() {
    // Fitting starts from the view's base bounds, not from the last fitted ones, so repeated
    // resizing does not accumulate changes.
    FBounds = FitBounds(FView.BaseBounds, FDrawing.width(), FDrawing.height());
}

void TDlgSideView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    FormActivate();
}

bool TDlgSideView::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) FormActivate();
    return QWidget::event(event);
}

void TDlgSideView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    LayOut();
    Fit();
    update();
}

void TDlgSideView::paintEvent(QPaintEvent*) {
    // The project may have changed in another window since the last activation.
    FormActivate();
    QPainter painter(this);
    // The bar of the label and the button, parted from the drawing by a line.
    painter.fillRect(QRect(0, 0, width(), FDrawing.top()), palette().color(QPalette::Window));
    if (FDrawing.top() > 0) {
        painter.setPen(palette().color(QPalette::Mid));
        painter.drawLine(0, FDrawing.top() - 1, width(), FDrawing.top() - 1);
    }
    if (FDrawing.isEmpty()) return;
    // The clip is set in window coordinates and must precede the translation. Afterwards (0, 0) is
    // the drawing's corner: with a corner at (0, 40), point (10, 5) lands on window pixel (10,
    // 45).
    painter.setClipRect(FDrawing);
    painter.translate(FDrawing.topLeft());
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::WindowText));
    const int textHeight = QFontMetrics(font(), this).height();
    Paint(painter, WindowDrawing(FView, FBounds, FDrawing.width(), FDrawing.height(), textHeight),
          palette().color(QPalette::Window), palette().color(QPalette::WindowText));
}

void TDlgSideView::mouseMoveEvent(QMouseEvent* event) {
    QWidget::mouseMoveEvent(event);
    const QPoint at = event->position().toPoint();
    // Outside the drawing the caption keeps the last depth shown.
    if (!FDrawing.contains(at)) return;
    const QPoint in = at - FDrawing.topLeft();
    if (const auto world =
            WindowToWorld(FBounds, FDrawing.width(), FDrawing.height(), in.x(), in.y()))
        setWindowTitle(QString::fromStdString(DepthReadout(world->Y)));
}

void TDlgSideView::Button1Click() {
    // The profile is wider than it is deep on paper: landscape unless the
    // user turns the page in the print dialog.
    const tarvo::TPageRequest page{QPageSize(), QPageLayout::Landscape,
                                   PrintFolder ? PrintFolder() : std::string()};
    std::unique_ptr<QPrinter> printer = ChoosePrinter(this, kPrintTitle, page);
    if (!printer) return;
    PrintTo(*printer);
}

void TDlgSideView::PrintTo(QPrinter& printer) {
    // Rebuilds the view first, so the page shows the project as it is now.
    FormActivate();
    printer.setDocName(kPrintTitle);
    QPainter painter;
    if (!painter.begin(&printer))
        throw Exception("The profile could not be printed: the printer did not start.");
    PaintPrint(painter, FView, painter.device()->width(), painter.device()->height(), font());
    painter.end();
}

void TDlgSideView::PaintPrint(QPainter& painter, const TElevation& view, int width, int height,
                              const QFont& font) {
    // The window's label font at its size on paper.
    QFont printFont(font);
    // A font sized in pixels would shrink on a high-resolution page, so it is converted to points
    // at 96 pixels per inch: 12 pixels become 9 points. A font sized in points reports -1 here and
    // stays as it is.
    if (printFont.pixelSize() > 0) printFont.setPointSizeF(printFont.pixelSize() * 72.0 / 96.0);
    painter.setFont(QFont(printFont, painter.device()));
    painter.setPen(QPen(Qt::black, 12, Qt::SolidLine));
    painter.setBrush(Qt::white);
    const int textHeight = QFontMetrics(painter.font(), painter.device()).height();
    Paint(painter, PrintDrawing(view, width, height, textHeight),
          QPalette().color(QPalette::Window), Qt::black);
}
