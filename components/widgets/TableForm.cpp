// Table editor window: the window around the grid of one grid table: layout, size snapping, cell
// entry, the row buttons, comments and help picture.
#include "TableForm.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QEventLoop>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <algorithm>
#include <memory>

#include "ColumnTypes.h"
#include "Evaluate.h"
#include "FieldFocus.h"
#include "Messages.h"
#include "TableFormSupport.h"

using tableform::Guarded;
using tableform::IsEnter;
using tableform::Q;
using tableform::TQtRowWidget;

namespace {

// The host lives in a function-local static, so it exists from the first call on. It is returned
// by reference because SetTableFormHost assigns through it, while Execute tests it and calls it.
TTableFormHost& FormHost() {
    static TTableFormHost host;
    return host;
}

// Lets columns work out their widths in pixels without knowing Qt. It keeps its own copy of the
// font metrics, so a later font change on the grid needs a new object; FormShow and Refresh build
// a fresh one each time.
class TQtTextMeasure : public TTextMeasure {
public:
    TQtTextMeasure(const QFont& font, int ppi) : Metrics(font), Ppi(ppi) {}
    int TextWidth(const std::string& text) const override {
        return Metrics.horizontalAdvance(Q(text));
    }
    int PixelsPerInch() const override { return Ppi; }

private:
    QFontMetrics Metrics;
    int Ppi;
};

}  // namespace

// The host is read only in the first Execute of a form, so it has to be set before that. Forms
// already shown keep the window they have.
void SetTableFormHost(TTableFormHost host) { FormHost() = std::move(host); }

void InstallTableForms() {
    TGridTable::SetEditorFactory([](TGridTable& table, bool modal) -> TTableEditor* {
        // Nothing here keeps the pointer for deletion: the form frees itself when it is closed
        // (WA_DeleteOnClose) or is deleted later through Dispose.
        return new TTableForm(table, modal);
    });
    tableform::InstallRowControls();
}

// ---------------------------------------------------------------- TTableForm

TTableForm::TTableForm(TGridTable& table, bool modal)
    : QWidget(nullptr), FTable(&table), Modal(modal) {
    setObjectName("TableForm");
    setWindowTitle("TableForm");
    setAttribute(Qt::WA_DeleteOnClose);
    const int ppi = logicalDpiX();
    // Integer division: 96 dpi gives a margin of 4 pixels. The row height is 24 pixels at 96 dpi
    // and 36 at 144.
    Margin = ppi / 20;
    RowHeight = 24 * logicalDpiY() / 96;
    resize(390 * ppi / 96, 300 * ppi / 96);
    if (modal) {
        // A modal editor is always a window of its own, even for an embedded table.
        setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                       Qt::WindowCloseButtonHint);
        setWindowModality(Qt::ApplicationModal);
    } else if (table.FormParent) {
        // The cast is not checked at run time, so FormParent must really point to a QWidget. As a
        // plain child the form has no caption and is not snapped to whole rows and columns.
        setParent(static_cast<QWidget*>(table.FormParent), Qt::Widget);
        move(0, 0);
    } else {
        setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                       Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    }

    FGrid = new TStringGrid(this);
    FGrid->setObjectName("Grid");
    FGrid->setItemDelegate(new TGridDelegate(FGrid));
    FGrid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                           QAbstractItemView::AnyKeyPressed);
    // Tab moves on to the next widget instead of the next cell, which makes FocusChanged see the
    // grid being left.
    FGrid->setTabKeyNavigation(false);
    FGrid->setWordWrap(false);
    FGrid->setCornerButtonEnabled(false);
    // With scrolling per item the scroll bar values are row and column indexes. View, Layout and
    // ScrollTo use them as such and would break with scrolling per pixel.
    FGrid->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    FGrid->setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
    FGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QHeaderView* top = FGrid->horizontalHeader();
    top->setSectionResizeMode(QHeaderView::Fixed);
    top->setSectionsClickable(false);
    top->setHighlightSections(false);
    top->setDefaultAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The style's own minimum would otherwise widen narrow columns beyond the width that the
    // column asks for.
    top->setMinimumSectionSize(1);
    QHeaderView* side = FGrid->verticalHeader();
    side->setSectionResizeMode(QHeaderView::Fixed);
    side->setSectionsClickable(false);
    side->setHighlightSections(false);
    side->setMinimumSectionSize(1);
    side->setDefaultSectionSize(RowHeight);
    side->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Two ways of counting cells meet here. Qt counts data cells from 0, while the Grid* methods
    // count the row-number column and the caption lines too: with two caption lines, Qt row 0,
    // column 0 becomes grid column 1, row 2.
    FGrid->SelectCell = [this](int row, int col) {
        return GridSelectCell(col + 1, row + FHeaderRows);
    };
    FGrid->EnterPressed = [this] { GridKeyPress(Qt::Key_Return); };
    // Per-row controls are separate widgets over the cells, so each scroll step has to lay them
    // out again.
    connect(FGrid->verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { TopLeftChanged(); });
    connect(FGrid->horizontalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { TopLeftChanged(); });

    // The label covers the corner between the two headers. It is a child of the grid and lets
    // mouse events through to it.
    TopLeftLabel = new QLabel(FGrid);
    TopLeftLabel->setObjectName("TopLeft");
    TopLeftLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    TopLeftLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    TopLeftLabel->setIndent(2);

    auto makeButton = [this, ppi](const char* name, const char* caption,
                                  void (TTableForm::*handler)()) {
        auto* b = new QPushButton(tr(caption), this);
        b->setObjectName(name);
        // The width is fixed at 81 pixels for 96 dpi, but the height grows with the style's size
        // hint so that the caption is not cut off in a large font.
        b->resize(81 * ppi / 96, std::max(21 * ppi / 96, b->sizeHint().height()));
        connect(b, &QPushButton::clicked, this,
                [this, handler] { Guarded([&] { (this->*handler)(); }); });
        return b;
    };
    BtnAdd = makeButton("BtnAdd", "&Add Row", &TTableForm::BtnAddClick);
    BtnIns = makeButton("BtnIns", "&Insert Row", &TTableForm::BtnInsClick);
    BtnDel = makeButton("BtnDel", "&Delete Row", &TTableForm::BtnDelClick);
    lblComments = new QLabel(this);
    lblComments->setObjectName("lblComments");
    imgHelp = new QLabel(this);
    imgHelp->setObjectName("imgHelp");
    imgHelp->resize(0, 0);

    // This signal reports focus changes of the whole application, so FocusChanged has to sort out
    // those that concern this form. The connection is kept so that the destructor can cut it
    // first.
    FocusConnection = connect(qApp, &QApplication::focusChanged, this,
                              [this](QWidget* old, QWidget* now) { FocusChanged(old, now); });
}

TTableForm::~TTableForm() {
    // Set before anything else, because the steps below may cause focus or window events, and
    // those handlers return at once when they see the flag.
    Disposing = true;
    disconnect(FocusConnection);
    // The loop object belongs to Execute, which is still on the stack below this call; quitting
    // lets it return there.
    if (ModalLoop) ModalLoop->quit();
    ForgetTable();
}

// Walks up the parents, starting with the widget itself, so a form passed in is its own answer.
// The result is null for a null widget or one outside a table form.
TTableForm* TTableForm::FormOf(QWidget* widget) {
    for (QWidget* w = widget; w; w = w->parentWidget())
        if (auto* form = qobject_cast<TTableForm*>(w)) return form;
    return nullptr;
}

// The widget that is shown, moved and sized on screen: the host window if there is one, otherwise
// the form itself. Code that deals with the outer frame has to go through it.
QWidget* TTableForm::Container() const {
    return Host ? Host.data() : const_cast<TTableForm*>(this);
}

void TTableForm::ForgetTable() {
    if (!FTable) return;
    TGridTable* table = FTable;
    // Cleared before the table is told, so that calls coming back from EditorClosed find no table.
    // It also makes a second call harmless: closeEvent and then the destructor both come here, but
    // the table hears of it once.
    FTable = nullptr;
    table->EditorClosed();
}

// ---------------------------------------------------------------- showing

void TTableForm::Execute() {
    // The host is chosen and the contents are set up on the first call only. Later calls just
    // bring the existing window to the front.
    if (!Shown) {
        Shown = true;
        // Embedded and modal forms never get a host. A host function may also return null, and the
        // form is then a window of its own.
        if (!FTable->FormParent && !Modal && FormHost()) {
            Host = FormHost()(this);
            if (Host) {
                Host->setAttribute(Qt::WA_DeleteOnClose);
                // Resizes and moves of the host do not arrive as events of the form, so
                // eventFilter picks them up.
                Host->installEventFilter(this);
                if (auto* sub = qobject_cast<QMdiSubWindow*>(Host.data())) {
                    sub->setWindowFlags(Qt::SubWindow | Qt::WindowTitleHint |
                                        Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                                        Qt::WindowCloseButtonHint);
                    // Inside a subwindow the form is not a window itself, and event() ignores
                    // deactivation there. Losing the active state of the subwindow takes its
                    // place.
                    connect(sub, &QMdiSubWindow::windowStateChanged, this,
                            [this](Qt::WindowStates before, Qt::WindowStates now) {
                                if ((before & Qt::WindowActive) && !(now & Qt::WindowActive))
                                    FormDeactivate();
                            });
                }
            }
        }
        FormShow();
    }
    QWidget* frame = Container();
    frame->show();
    frame->raise();
    if (auto* sub = qobject_cast<QMdiSubWindow*>(frame)) {
        if (sub->mdiArea()) sub->mdiArea()->setActiveSubWindow(sub);
    } else if (frame->isWindow()) {
        frame->activateWindow();
    }
    FGrid->setFocus();
    // A second Execute while the loop is running only raises the window and does not nest another
    // loop.
    if (Modal && !ModalLoop) {
        QEventLoop loop;
        // Points to a local object, valid only while exec runs. closeEvent, Dispose and the
        // destructor end the modal state through it.
        ModalLoop = &loop;
        // The window may be gone when the loop ends (it frees itself on close).
        QPointer<TTableForm> self(this);
        loop.exec(QEventLoop::DialogExec);
        if (self) ModalLoop = nullptr;
    }
}

void TTableForm::FormShow() {
    // Rows are filled up to the minimum first, since the visible row count and the layout below
    // depend on the final number.
    if (FTable->RowCount() < FTable->MinRows()) FTable->SetRowCount(FTable->MinRows());
    SetCaption(FTable->Caption + " " + FTable->NumberPrefix());

    const int ppi = logicalDpiX();
    FGrid->hide();
    FGrid->move(Margin, Margin);
    TopLeftLabel->setText(Q(FTable->TopLeft));
    const TQtTextMeasure measure(FGrid->font(), ppi);
    // Wide enough for the corner text plus two spaces, but at least a third of an inch (32 pixels
    // at 96 dpi). A fixed width also sets maximumWidth(), which Geometry and Layout read back as
    // the width of the row header.
    FGrid->verticalHeader()->setFixedWidth(
        std::max(measure.TextWidth(FTable->TopLeft + "  "), ppi / 3));
    FGrid->show();

    // Only the horizontal places are set here. Layout keeps them and sets the vertical ones, which
    // depend on the grid height.
    BtnAdd->move(Margin, BtnAdd->y());
    BtnIns->move(BtnAdd->x() + BtnAdd->width() + Margin, BtnIns->y());
    BtnDel->move(BtnIns->x() + BtnIns->width() + Margin, BtnDel->y());
    lblComments->setText(Q(MessageLines(FTable->Comments)));
    lblComments->adjustSize();
    lblComments->setVisible(!FTable->Comments.empty());
    HelpPictureChanged();

    // The form opens with all visible columns and at most 10 rows; further rows are reached by
    // scrolling.
    FVisibleCols = FTable->VisibleColumnCount();
    FVisibleRows = std::min(FTable->RowCount(), 10);

    // The table gets two ways back into the form: a full Refresh, and CellHook for a single cell.
    // Both are passed before the first Refresh fills the grid.
    FTable->PlaceControls(
        FGrid->viewport(), [this] { Refresh(); }, [this](int col, int row) { CellHook(col, row); },
        0, FVisibleRows);
    Refresh();
    // An empty table has no cell that could become the current one.
    if (FGrid->rowCount() > 0 && FGrid->columnCount() > 0) FGrid->SetCurrentDirect(0, 0);
}

void TTableForm::SetCaption(const std::string& caption) {
    setWindowTitle(Q(caption));
    if (Shown) Layout();  // the window stays wide enough for its caption
}

// Gives the width the window needs to show its whole title, or 0 if it has no title bar or no
// text. Geometry passes it on to the sizing rules.
int TTableForm::CaptionWidth() const {
    const QString title = windowTitle();
    QWidget* frame = Container();
    if (title.isEmpty() || !(frame->isWindow() || Host)) return 0;  // embedded: no caption
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);  // the widest form a title bar draws it in
    const int text = QFontMetrics(font).horizontalAdvance(title) + 2 * Margin;
    int chrome = 0;  // the title bar beside its text: icon, buttons, borders
    if (auto* sub = qobject_cast<QMdiSubWindow*>(frame)) {
        QStyleOptionTitleBar option;
        option.initFrom(sub);
        option.text = title;
        option.titleBarFlags = sub->windowFlags();
        option.titleBarState = sub->windowState();
        if (!sub->windowIcon().isNull()) option.icon = sub->windowIcon();
        // The title bar is measured by a trial layout 4000 pixels wide: what the style does not
        // give to the label is taken by icon, buttons and borders. With a label of 3900 and frame
        // margins of 8, the chrome is 92. The margins are taken off because Geometry counts them
        // separately.
        const int wide = 4000;
        option.rect =
            QRect(0, 0, wide, sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, sub));
        const QRect label = sub->style()->subControlRect(QStyle::CC_TitleBar, &option,
                                                         QStyle::SC_TitleBarLabel, sub);
        chrome = wide - label.width() - FrameExtra().width();
    } else {
        // A window of its own: its caption is drawn by the window manager, as
        // an icon and three buttons about the title bar's height each.
        chrome = 4 * style()->pixelMetric(QStyle::PM_TitleBarHeight);
    }
    return text + std::max(0, chrome);
}

// A missing path and a picture that fails to load end the same way: the label is hidden with size
// 0 by 0 and takes no room below the grid.
void TTableForm::HelpPictureChanged() {
    QPixmap picture;
    if (FTable && !FTable->HelpPicture().empty()) picture.load(Q(FTable->HelpPicture()));
    imgHelp->setPixmap(picture);
    imgHelp->resize(picture.isNull() ? QSize(0, 0) : picture.size());
    imgHelp->setVisible(!picture.isNull());
    if (Shown) Layout();
}

// ---------------------------------------------------------------- grid contents

TColumn* TTableForm::ColumnAt(int qtCol) const { return FTable->VisibleColumn(qtCol); }

// Checks against the table and not the grid, whose row and column counts follow only at the next
// Refresh. Without a table no cell is a data cell.
bool TTableForm::DataCell(int qtRow, int qtCol) const {
    return FTable && qtRow >= 0 && qtRow < FTable->RowCount() && qtCol >= 0 &&
           qtCol < FTable->VisibleColumnCount();
}

// The column counts visible columns only and must not be negative. Rows or columns the grid does
// not have yet are skipped, as a table may report a cell before Refresh has enlarged the grid.
void TTableForm::WriteCell(int visibleCol, int row) {
    if (row < 0 || row >= FGrid->rowCount() || visibleCol >= FGrid->columnCount()) return;
    TColumn* column = ColumnAt(visibleCol);
    QTableWidgetItem* cell = FGrid->item(row, visibleCol);
    if (!cell) {
        cell = new QTableWidgetItem;
        FGrid->setItem(row, visibleCol, cell);
    }
    // The cell under an editor that stays open is rewritten without telling
    // the editor, which would take the text and lose the caret.
    const bool underEditor = KeepEditorText && FGrid->OpenEditor() &&
                             FGrid->currentIndex() == FGrid->model()->index(row, visibleCol);
    // A blocker given a null pointer does nothing, so signals are held back only for the cell
    // being edited. They are released when the method returns.
    const QSignalBlocker quiet(underEditor ? FGrid->model() : nullptr);
    if (column->HasControls()) {
        // The widget placed over the cell shows the value, so the cell beneath stays empty and
        // cannot be edited.
        cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        cell->setText(QString());
    } else {
        cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
        cell->setText(Q(column->GetCellText(row)));
    }
}

// Reads the texts from the columns again without touching headings, widths or layout, which makes
// it lighter than Refresh. Columns with controls have no cell text to renew.
void TTableForm::RewriteCells() {
    for (int c = 0; c < FGrid->columnCount(); ++c)
        if (!ColumnAt(c)->HasControls())
            for (int r = 0; r < FGrid->rowCount(); ++r) WriteCell(c, r);
}

// The table reports its own column index, which also counts hidden columns. With column 1 of three
// hidden, table column 2 is visible column 1; changes in a hidden column are dropped.
void TTableForm::CellHook(int col, int row) {
    if (!FTable || col < 0 || col >= FTable->ColumnCount()) return;
    const int visible = FTable->VisibleIndexOf(FTable->GetColumn(col));
    if (visible >= 0) WriteCell(visible, row);
}

// Brings the whole grid in line with the table: counts, headings, widths, texts and buttons, and
// then the layout. It may run at any time, and existing header items are reused.
void TTableForm::Refresh() {
    if (!FTable) return;
    const int cols = FTable->VisibleColumnCount();
    const int rows = FTable->RowCount();
    // The visible counts can only shrink here: with 5 rows shown and 3 left, 3 are shown. They
    // grow in Sizing and in the add and insert buttons.
    FVisibleCols = std::min(FVisibleCols, cols);
    FVisibleRows = std::min(FVisibleRows, rows);

    FHeaderRows = FTable->HeaderLineCount();
    FGrid->setRowCount(rows);
    FGrid->setColumnCount(cols);
    QHeaderView* top = FGrid->horizontalHeader();
    top->setVisible(FHeaderRows > 0);
    top->setFixedHeight(FHeaderRows * RowHeight);

    // Rows of one group share a number: with groups of 2, rows 0 and 1 show 1, rows 2 and 3 show
    // 2. The group size must not be 0, as it is a divisor.
    const int group = FTable->RowGroup();
    for (int r = 0; r < rows; ++r) {
        const QString number = QString::number(r / group + 1);
        if (QTableWidgetItem* head = FGrid->verticalHeaderItem(r))
            head->setText(number);
        else
            FGrid->setVerticalHeaderItem(r, new QTableWidgetItem(number));
    }

    const TQtTextMeasure measure(FGrid->font(), logicalDpiX());
    for (int i = 0; i < cols; ++i) {
        TColumn* column = ColumnAt(i);
        FGrid->setColumnWidth(i, column->GetWidth(measure));
        QStringList lines;
        for (int k = 0; k < column->CaptionLineCount(); ++k) lines << Q(column->GetCaptionLine(k));
        const QString caption = lines.join('\n');
        if (QTableWidgetItem* head = FGrid->horizontalHeaderItem(i))
            head->setText(caption);
        else
            FGrid->setHorizontalHeaderItem(i, new QTableWidgetItem(caption));
        for (int r = 0; r < rows; ++r) WriteCell(i, r);
    }

    // Equal limits mean a fixed number of rows, so the buttons would have nothing to do and their
    // space is given up.
    const bool buttons = FTable->MinRows() != FTable->MaxRows;
    BtnAdd->setVisible(buttons);
    BtnIns->setVisible(buttons);
    BtnDel->setVisible(buttons);
    BtnAdd->setEnabled(FTable->CanAddGroup());
    BtnIns->setEnabled(FTable->CanAddGroup());
    BtnDel->setEnabled(FTable->CanDeleteGroup());
    Layout();
}

// ---------------------------------------------------------------- layout

QSize TTableForm::FrameExtra() const {
    // The room between the host's outer size and the form, made up of the host's own margins and
    // those of its layout. Without a host it is zero.
    if (!Host) return {0, 0};
    QMargins m = Host->contentsMargins();
    if (QLayout* inner = Host->layout()) m += inner->contentsMargins();
    return {m.left() + m.right(), m.top() + m.bottom()};
}

// Collects the measures for the sizing calculations in one plain value, so that Layout and Sizing
// work from the same numbers.
TTableGeometry TTableForm::Geometry() const {
    TTableGeometry g;
    const QSize frame = FrameExtra();
    g.FrameWidth = frame.width();
    g.FrameHeight = frame.height();
    g.Margin = Margin;
    const int border = 2 * FGrid->frameWidth();
    g.GridBaseWidth = border + FGrid->verticalHeader()->maximumWidth();
    g.GridBaseHeight = border + FHeaderRows * RowHeight;
    for (int c = 0; c < FGrid->columnCount(); ++c) g.ColumnWidths.push_back(FGrid->columnWidth(c));
    g.RowHeight = RowHeight;
    g.RowCount = FTable ? FTable->RowCount() : 0;
    g.ButtonsRight = BtnDel->x() + BtnDel->width();
    g.BelowGrid = Margin;
    // isHidden() asks whether the widget was hidden on purpose. isVisible() would also be false
    // while the window itself is not shown yet, and the space would be missing from the first
    // layout.
    if (!BtnAdd->isHidden()) g.BelowGrid += BtnAdd->height() + Margin;
    if (!lblComments->isHidden()) g.BelowGrid += lblComments->height() + Margin;
    if (!imgHelp->isHidden() && imgHelp->height() > 0) g.BelowGrid += imgHelp->height() + Margin;
    g.CaptionWidth = CaptionWidth();
    // The size hint is known even while the scroll bar is switched off, which is needed to work
    // out a size in which it would appear.
    g.VScrollWidth = FGrid->verticalScrollBar()->sizeHint().width();
    g.HScrollHeight = FGrid->horizontalScrollBar()->sizeHint().height();
    return g;
}

TTableView TTableForm::View() const {
    return {FGrid->horizontalScrollBar()->value(), FVisibleCols,
            FGrid->verticalScrollBar()->value(), FVisibleRows};
}

// Places everything from FVisibleRows and FVisibleCols: the window follows the grid, not the other
// way round. InLayout stops the scroll and resize events caused here from starting a second layout
// inside the first.
void TTableForm::Layout() {
    if (!FTable || InLayout) return;
    InLayout = true;
    const TTableGeometry g = Geometry();
    const int rows = FTable->RowCount();
    const int cols = FGrid->columnCount();
    // A scroll bar is shown exactly when not all rows fit, as with 10 of 14. Its policy is set by
    // hand because the bar's size is part of the computed grid size.
    const bool vScroll = FVisibleRows < rows;
    const bool hScroll = FVisibleCols < cols;
    FGrid->setVerticalScrollBarPolicy(vScroll ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    FGrid->setHorizontalScrollBarPolicy(hScroll ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    const int left = FGrid->horizontalScrollBar()->value();
    const int gridWidth = g.GridWidth(left, FVisibleCols, vScroll);
    const int gridHeight = g.GridHeight(FVisibleRows, hScroll);
    FGrid->setGeometry(Margin, Margin, gridWidth, gridHeight);
    FGrid->doItemsLayout();  // scroll ranges and cell positions for the new shape
    const int frame = FGrid->frameWidth();
    TopLeftLabel->setGeometry(frame, frame, FGrid->verticalHeader()->maximumWidth(),
                              FHeaderRows * RowHeight);
    TopLeftLabel->raise();

    const int buttonsTop = Margin + gridHeight + Margin;
    for (QPushButton* b : {BtnAdd, BtnIns, BtnDel}) b->move(b->x(), buttonsTop);
    // Hidden parts take no height, and the rest moves up. With a margin of 4, a grid 100 high and
    // buttons 21 high, the buttons start at 108 and the comments at 133, or at 108 without
    // buttons.
    const int labelTop = buttonsTop + (BtnAdd->isHidden() ? 0 : Margin + BtnAdd->height());
    lblComments->move(Margin, labelTop);
    const int imageTop = labelTop + (lblComments->isHidden() ? 0 : Margin + lblComments->height());
    imgHelp->move(Margin, imageTop);
    SetClientSize(g.ClientWidth(gridWidth), g.ClientHeight(gridHeight));

    // Per-row controls cover the cells of their column in the visible rows.
    const int topRow = FGrid->verticalScrollBar()->value();
    // Near the end fewer rows are left than fit: with 12 rows, 10 visible and row 5 on top, only 7
    // get controls.
    const int count = std::min(FVisibleRows, rows - topRow);
    // Remembered for RowControl, which must not look beyond the controls placed here.
    PlacedCount = std::max(0, count);
    for (int c = 0; c < cols; ++c) {
        TColumn* column = ColumnAt(c);
        if (!column->HasControls()) continue;
        if (count <= 0) {
            PlacedCount = 0;
            column->RemoveControls();
            continue;
        }
        try {
            // Asks the column for controls for a run of rows, so that control j belongs to row
            // topRow + j. The viewport is their parent and clips them to the cell area.
            column->PlaceControls(FGrid->viewport(), topRow, count);
        } catch (const Exception&) {
            continue;  // the model refused this range; the cells stay without controls
        }
        // Controls of columns scrolled out sideways are hidden and not removed, as they would
        // otherwise stay at their old place over other columns.
        const bool inView = c >= left && c < left + FVisibleCols;
        for (int j = 0; j < count; ++j) {
            TRowControl* control = column->GetControl(j);
            auto* qt = dynamic_cast<TQtRowWidget*>(control);
            if (!qt || !qt->Widget()) continue;
            if (inView) {
                qt->Widget()->setGeometry(FGrid->visualRect(FGrid->model()->index(topRow + j, c)));
                control->SetVisible(true);
            } else {
                control->SetVisible(false);
            }
        }
    }
    // Released before the handler is called, so that a handler that changes the form can start a
    // new layout.
    InLayout = false;
    if (FTable && FTable->OnResize) FTable->OnResize(FTable);
}

void TTableForm::SetClientSize(int width, int height) {
    QWidget* frame = Container();
    // A minimized, maximized or full-screen window keeps the size given by the window system, so
    // the grid does not dictate it.
    if (frame->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen))
        return;
    // The flag marks size changes made by the form itself. Without it resizeEvent and eventFilter
    // would take them for the user's dragging and schedule a snap.
    Resizing = true;
    resize(width, height);
    if (Host) Host->resize(QSize(width, height) + FrameExtra());
    Resizing = false;
    // This is the state ContainerResized compares with later, so it has to be renewed after each
    // size change made here.
    LastContainerGeometry = frame->geometry();
}

void TTableForm::TopLeftChanged() {
    if (!SuspendScroll && !InLayout) Layout();
}

// A scroll bar cuts values to its current range, so the range must already fit the new grid size
// when this is called.
void TTableForm::ScrollTo(int topRow, int leftCol) {
    FGrid->verticalScrollBar()->setValue(topRow);
    FGrid->horizontalScrollBar()->setValue(leftCol);
}

// ---------------------------------------------------------------- size snapping

TRectI TTableForm::Sizing(const TRectI& proposed, TSizingEdge edge) {
    const TSnapCandidate best =
        SnapTableSize(Geometry(), View(), proposed.Width(), proposed.Height(), edge);
    FVisibleCols = best.View.VisibleCols;
    FVisibleRows = best.View.VisibleRows;
    // The two layouts serve different ends: the first gives the scroll bars their new ranges, the
    // second places the controls for the rows then on top. In between, scroll events are held back
    // so that they do not cause layouts of their own.
    SuspendScroll = true;
    Layout();  // the grid takes its new size, so the scroll ranges fit it
    ScrollTo(best.View.TopRow, best.View.LeftCol);
    SuspendScroll = false;
    Layout();
    return SnapRect(proposed, edge, best.Width, best.Height);
}

// Dragging sends many resize events; they are gathered into one snap that runs once control is
// back in the event loop. The flag is cleared before the snap, so a resize during it can schedule
// the next one.
void TTableForm::ScheduleSnap() {
    if (SnapPending) return;
    SnapPending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            SnapPending = false;
            ContainerResized();
        },
        Qt::QueuedConnection);
}

void TTableForm::ContainerResized() {
    if (!FTable || !Shown || Disposing) return;
    QWidget* frame = Container();
    if (frame->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen))
        return;
    const QRect now = frame->geometry();
    const QRect last = LastContainerGeometry;
    // Same size means a mere move: only the position is remembered.
    if (now.size() == last.size()) {
        LastContainerGeometry = now;
        return;
    }
    // The dragged edge is worked out from what changed. If left goes from 100 to 80 and the width
    // from 400 to 420, with top and height as before, the left edge was dragged. A change of size
    // with left and top unmoved means right or bottom.
    const bool wide = now.width() != last.width();
    const bool high = now.height() != last.height();
    const bool leftMoved = now.left() != last.left();
    const bool topMoved = now.top() != last.top();
    TSizingEdge edge = TSizingEdge::BottomRight;
    if (wide && high)
        edge = topMoved ? (leftMoved ? TSizingEdge::TopLeft : TSizingEdge::TopRight)
                        : (leftMoved ? TSizingEdge::BottomLeft : TSizingEdge::BottomRight);
    else if (wide)
        edge = leftMoved ? TSizingEdge::Left : TSizingEdge::Right;
    else
        edge = topMoved ? TSizingEdge::Top : TSizingEdge::Bottom;
    // Right and bottom lie one past the last pixel: left 80 and width 420 give 500, where
    // QRect::right() would say 499.
    TRectI proposed{now.left(), now.top(), now.left() + now.width(), now.top() + now.height()};
    Guarded([&] {
        const TRectI r = Sizing(proposed, edge);
        Resizing = true;
        frame->setGeometry(r.Left, r.Top, r.Width(), r.Height());
        Resizing = false;
        LastContainerGeometry = frame->geometry();
    });
}

void TTableForm::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (Resizing || InLayout || !Shown || !FTable) return;
    // Only a window is snapped to whole rows and columns. An embedded form just lays out its
    // contents again in the place its parent gave it.
    if (Host || isWindow())
        ScheduleSnap();
    else
        Layout();
}

bool TTableForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Host.data() && FTable && !Disposing) {
        if (event->type() == QEvent::Resize && !Resizing) ScheduleSnap();
        // A move without a change of size is recorded at once. Otherwise the next resize would
        // find left or top changed and take the wrong edge as the dragged one.
        if (event->type() == QEvent::Move && Host->size() == LastContainerGeometry.size())
            LastContainerGeometry = Host->geometry();
    }
    return QWidget::eventFilter(watched, event);
}

bool TTableForm::event(QEvent* event) {
    // Covers a form that is a window of its own; for a hosted one isWindow() is false and the host
    // reports instead.
    if (event->type() == QEvent::WindowDeactivate && isWindow() && !Disposing) FormDeactivate();
    if (event->type() == QEvent::Move && isWindow() && size() == LastContainerGeometry.size())
        LastContainerGeometry = geometry();
    return QWidget::event(event);
}

// ---------------------------------------------------------------- entry

TGridCell TTableForm::CurrentCell() const {
    // Gives the position in grid counting, with headers included: Qt column 2, row 3 under one
    // caption line is column 3, row 4. Without a current cell it is 0, 0.
    const QModelIndex index = FGrid->currentIndex();
    if (!index.isValid()) return {0, 0};
    return {index.column() + 1, index.row() + FHeaderRows};
}

// The message takes the focus and deactivates the form. With InCommit set, those events do not
// test the same refused entry again. The old value is put back, so the call may be nested.
void TTableForm::ShowError(const std::string& message) {
    const bool was = InCommit;
    InCommit = true;
    Messages().info(message);
    InCommit = was;
}

// Stores the text of the current cell in its column. The result is false only if the column
// refused the text; having nothing to store counts as success, so callers may go on.
bool TTableForm::Commit(bool keepEditor) {
    if (!FTable || InCommit) return true;
    const QModelIndex index = FGrid->currentIndex();
    if (!index.isValid() || !DataCell(index.row(), index.column())) return true;
    TColumn* column = ColumnAt(index.column());
    if (column->HasControls()) return true;
    const int row = index.row();
    const std::string text = FGrid->PendingText().toStdString();
    // Text the user left as shown is not stored again: the shown text may be
    // a rounded form of the value.
    if (text == column->GetCellText(row)) return true;
    KeepEditorText = keepEditor;
    // Clears the flag on each way out, also when an exception passes through. WriteCell consults
    // it both in the call below and when storing makes the table report changed cells.
    struct TReset {
        bool& Flag;
        ~TReset() { Flag = false; }
    } reset{KeepEditorText};
    try {
        // Focus changes while the column stores the value must not begin a second commit of the
        // same text.
        InCommit = true;
        column->SetCellText(row, text);
        InCommit = false;
    } catch (const Exception& e) {
        InCommit = false;
        ShowError(e.Message());
        return false;
    }
    FTable->SetChanged(true);
    // The editor goes first, so that the cell then shows the text the column makes of the stored
    // value, which may differ from what was typed.
    if (!keepEditor) FGrid->DiscardEditor();
    WriteCell(index.column(), row);
    return true;
}

// Asked before the current cell changes: the entry of the old cell is stored, and a refusal stops
// the move.
bool TTableForm::GridSelectCell(int gridCol, int gridRow) {
    if (!FTable) return true;
    const QModelIndex index = FGrid->currentIndex();
    if (!index.isValid() || !DataCell(index.row(), index.column())) return true;
    if (!Commit()) {
        StayInCell();
        return false;
    }
    const int target = gridCol - 1;
    // Columns with controls cannot hold the current cell. The entry has been stored by now even if
    // the move is denied.
    const bool allowed =
        !(target >= 0 && target < FTable->VisibleColumnCount() && ColumnAt(target)->HasControls());
    (void)gridRow;
    RewriteCells();
    return allowed;
}

// After a refused entry the cell's editor is shown again with the text the
// user typed, and has the focus.
void TTableForm::StayInCell() {
    FGrid->setFocus();
    QWidget* editor = FGrid->OpenEditor();
    if (!editor && FGrid->currentIndex().isValid()) {
        // The editor may already have been closed by the step that was refused, so it is opened
        // again on the same cell.
        FGrid->edit(FGrid->currentIndex());
        editor = FGrid->OpenEditor();
    }
    if (editor) editor->setFocus();
    // Typing replaces the refused text.
    if (auto* line = qobject_cast<TFieldLineEdit*>(editor)) line->SelectWholeText();
}

// For actions that start outside the cell, such as the row buttons: they may go on only if this
// returns true. Otherwise the user is already back in the cell.
bool TTableForm::CommitFromControl() {
    if (Commit()) return true;
    StayInCell();
    return false;
}

void TTableForm::GridKeyPress(int key) {
    if (!FTable || !IsEnter(key)) return;
    // The sizes passed include the headers: 3 columns and 5 rows under one caption line make a
    // grid of 4 by 6 whose first data row is 1.
    const TGridCell next = NextEnterCell(CurrentCell(), FGrid->columnCount() + 1,
                                         FGrid->rowCount() + FHeaderRows, FHeaderRows);
    // Enter stores the entry also where it leads back to the same cell (a
    // table of one cell); a refused entry keeps the user in the cell.
    if (next == CurrentCell()) {
        if (!Commit()) StayInCell();
        return;
    }
    FGrid->MoveTo(next.Row - FHeaderRows, next.Col - 1);
}

// A per-row control taking the focus makes its row current. The grid holds
// no column with controls, so it keeps the current column of that row, or
// the nearest one it can hold; the entry of the cell being left is stored
// first, and a refused entry keeps the user in that cell.
void TTableForm::SetCurrentCell(int gridCol, int gridRow) {
    if (!FTable) return;
    std::vector<bool> controls;
    for (int c = 0; c < FGrid->columnCount(); ++c) controls.push_back(ColumnAt(c)->HasControls());
    const QModelIndex current = FGrid->currentIndex();
    const int col = HoldingColumn(controls, gridCol - 1, current.isValid() ? current.column() : -1);
    // There is no column to move to, so the current cell stays as it is.
    if (col < 0) return;
    FGrid->MoveTo(gridRow - FHeaderRows, col);
}

void TTableForm::UserEdited() {
    if (FTable) FTable->SetChanged(true);
}

void TTableForm::FocusChanged(QWidget* old, QWidget* now) {
    // A null widget on either side means that the focus came from or went outside the
    // application's widgets. Such cases are left to the deactivation handling.
    if (!FTable || !Shown || Disposing || InCommit || !old || !now) return;
    const bool fromGrid = old == FGrid || FGrid->isAncestorOf(old);
    const bool toGrid = now == FGrid || FGrid->isAncestorOf(now);
    // The row buttons store the entry themselves before they act.
    const bool toRowButton = now == BtnAdd || now == BtnIns || now == BtnDel;
    // Only a move from the grid to another widget of this form counts as leaving it. The cell
    // editor and the per-row controls lie inside the grid and so belong to it.
    if (fromGrid && !toGrid && !toRowButton && isAncestorOf(now)) GridExit();
}

void TTableForm::GridExit() {
    // A modal form does not store on a focus change; its entry is stored on moving to another
    // cell, on a row button or on closing.
    if (Modal || !FTable) return;
    if (!Commit()) StayInCell();
}

bool TTableForm::FormDeactivate() {
    // An error message deactivates the form too, and InCommit keeps that from leading to the next
    // message.
    if (Disposing || !FTable || Modal || InCommit) return true;
    // The user may come back to the cell: its editor stays as it was left.
    if (Commit(true)) return true;
    // The window comes back so that the user can put the entry right.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (Disposing) return;
            QWidget* frame = Container();
            if (auto* sub = qobject_cast<QMdiSubWindow*>(frame); sub && sub->mdiArea())
                sub->mdiArea()->setActiveSubWindow(sub);
            else
                frame->activateWindow();
            StayInCell();
        },
        Qt::QueuedConnection);
    return false;
}

// ---------------------------------------------------------------- row buttons

void TTableForm::BtnAddClick() {
    if (!FTable || !CommitFromControl()) return;
    const int before = FTable->RowCount();
    const int group = FTable->RowGroup();
    // The table's change hook is taken off during the append, so that the window is refreshed
    // once, after everything is in place. Exceptions are caught below, so the hook is put back in
    // both cases.
    auto hook = std::move(FTable->OnChange);
    FTable->OnChange = nullptr;
    SuspendScroll = true;
    std::string failure;
    try {
        // If all rows were in view, the window grows with the table up to 10 rows: 9 rows and a
        // group of 2 give 10. Should the append be refused, Refresh cuts the count back to the
        // rows that exist.
        if (FVisibleRows == before) FVisibleRows = std::min(FVisibleRows + group, 10);
        FTable->AppendGroup();
    } catch (const Exception& e) {
        failure = e.Message();
    }
    // A refused add counts as an edit as well.
    FTable->SetChanged(true);
    FTable->OnChange = std::move(hook);
    SuspendScroll = false;
    Refresh();
    if (!failure.empty()) {
        ShowError(failure);
        return;
    }
    // New rows below the visible part: scroll so that the last rows show.
    const int top = FGrid->verticalScrollBar()->value();
    // With 14 rows, 10 of them visible and row 0 on top, the top row becomes 4, so rows 4 to 13
    // show.
    if (FTable->RowCount() > top + FVisibleRows)
        ScrollTo(FTable->RowCount() - FVisibleRows, View().LeftCol);
    // The old row count is also the index of the first new row.
    FocusRowStart(before);
}

void TTableForm::BtnInsClick() {
    if (!FTable || !CommitFromControl()) return;
    try {
        const int row = CurrentDataRow();
        FTable->SetChanged(true);
        // The visible count has to grow before the insert, because the refresh already runs inside
        // InsertGroup and lays the window out with it.
        if (FTable->CanAddGroup() && FVisibleRows == FTable->RowCount())
            FVisibleRows = std::min(FVisibleRows + FTable->RowGroup(), 10);
        FTable->InsertGroup(row);  // the change hook refreshes the window
        // Goes to the first row of the group: row 5 in groups of 2 gives 2 * (5 / 2) = 4.
        FocusRowStart(FTable->RowGroup() * (row / FTable->RowGroup()));
    } catch (const Exception& e) {
        ShowError(e.Message());
    }
}

void TTableForm::BtnDelClick() {
    if (!FTable || !CommitFromControl()) return;
    try {
        const int row = CurrentDataRow();
        // Set before the delete, so a refused delete marks the table as changed as well. The
        // visible row count needs no care here, since Refresh cuts it to the rows that are left.
        FTable->SetChanged(true);
        FTable->DeleteGroup(row);
    } catch (const Exception& e) {
        ShowError(e.Message());
    }
}

// The keyboard goes on in the first cell of a new row, not on the button.
void TTableForm::FocusRowStart(int row) {
    if (!FTable || row < 0 || row >= FTable->RowCount() || FGrid->columnCount() == 0) return;
    FGrid->SetCurrentDirect(row, 0);
    // Scrolling comes before the lookup, because RowControl knows only controls of rows in view,
    // and the scroll step makes Layout place them.
    FGrid->scrollTo(FGrid->model()->index(row, 0));
    // ColumnAt counts visible columns while RowControl expects the table's own index, hence the
    // conversion.
    QWidget* control = RowControl(FTable->IndexOfColumn(ColumnAt(0)), row);
    if (control && control->isVisible())
        control->setFocus(Qt::OtherFocusReason);
    else
        FGrid->setFocus(Qt::OtherFocusReason);
}

// Throws if there is no current row or the table no longer has it. The row buttons call it inside
// their try block and show the message.
int TTableForm::CurrentDataRow() const {
    const QModelIndex index = FGrid->currentIndex();
    const int row = index.isValid() ? index.row() : -1;
    if (row < 0 || row >= FTable->RowCount()) throw Exception("Grid.Row not in valid range");
    return row;
}

// ---------------------------------------------------------------- closing

void TTableForm::closeEvent(QCloseEvent* event) {
    // Once the table is gone there is nothing to store, and the window may close at once.
    if (Disposing || !FTable) {
        event->accept();
        return;
    }
    // A refused entry keeps the window open, so that the typed text is not lost.
    if (!Commit()) {
        event->ignore();
        return;
    }
    // The table is told now and not only when the form is deleted, which may happen later.
    ForgetTable();
    event->accept();
    if (ModalLoop) ModalLoop->quit();
}

// Ends the form without storing the open entry and without calling EditorClosed. Disposing and the
// null table make the handlers set off by hiding do nothing. Deletion is deferred because a method
// of the form may still be running.
void TTableForm::Dispose() {
    Disposing = true;
    FTable = nullptr;
    if (ModalLoop) ModalLoop->quit();
    QWidget* frame = Container();
    frame->hide();
    frame->deleteLater();
}

// ---------------------------------------------------------------- lookups

QWidget* TTableForm::RowControl(int tableCol, int row) const {
    // Takes the table's own column index, not the visible one. The result is null for rows out of
    // view, as controls exist only for the rows placed by the last Layout.
    if (!FTable || tableCol < 0 || tableCol >= FTable->ColumnCount()) return nullptr;
    TColumn* column = FTable->GetColumn(tableCol);
    if (!column->ControlsPlaced()) return nullptr;
    try {
        for (int j = 0; j < PlacedCount; ++j) {
            TRowControl* control = column->GetControl(j);
            // Compared by the row the control carries, not by its position, which shifts with
            // scrolling.
            if (control && control->Row == row)
                if (auto* qt = dynamic_cast<TQtRowWidget*>(control)) return qt->Widget();
        }
    } catch (const std::out_of_range&) {
    }
    return nullptr;
}

// Null also when the control in that cell is of another kind, so callers have to test the result.
QComboBox* TTableForm::RowCombo(int tableCol, int row) const {
    return qobject_cast<QComboBox*>(RowControl(tableCol, row));
}

QPushButton* TTableForm::RowButton(int tableCol, int row) const {
    return qobject_cast<QPushButton*>(RowControl(tableCol, row));
}
