// PlotDialogs: the plot window's small modal dialogs: graph title (TfrmGraphCaption), legend names
// (TfrmLineNames), active curves (TfrmActiveLines) and bitmap attributes (TdlgFormat).
#include "PlotDialogs.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <limits>

#include "DataEdit.h"
#include "Messages.h"
#include "PlotInteraction.h"
#include "PlotPaint.h"

namespace {

// Four modal dialogs build their widgets in code and hand results back through objects the caller
// passed by reference, or through public widgets the caller reads afterwards. The legend dialog
// keeps its edits in the list rows and copies them out in done(), while the active curves dialog
// changes the caller's states at each toggle. The bitmap dialog checks its fields on OK and then
// creates the image in the caller's variable. The referenced vectors and image must outlive their
// dialog. The legend and active curves dialogs place their controls by hand from the show and
// resize events; the other two let a fixed-size layout do it.
QString Q(const std::string& s) { return QString::fromStdString(s); }

// Push buttons inside a QDialog are auto-default unless told otherwise, so Enter in an edit could
// press one of them. Turning that off leaves Enter to a button that is explicitly made the
// default.
QPushButton* Button(QWidget* parent, const char* name, const char* caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

QLabel* Label(QWidget* parent, const char* name, const char* caption) {
    auto* l = new QLabel(caption, parent);
    l->setObjectName(name);
    return l;
}

}  // namespace

// ---------------------------------------------------------------------------
// TfrmGraphCaption
// ---------------------------------------------------------------------------

TfrmGraphCaption::TfrmGraphCaption(QWidget* owner) : QDialog(owner) {
    // The constructor leaves the edit empty and neither radio button checked; the caller fills
    // both in before running the dialog and reads them back afterwards.
    setObjectName("frmGraphCaption");
    setWindowTitle("Graph Caption");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("Enter Graph Caption", this));
    edtCaption = new QLineEdit(this);
    edtCaption->setObjectName("edtCaption");
    edtCaption->setMinimumWidth(320);
    layout->addWidget(edtCaption);
    auto* group = new QGroupBox("Caption Location", this);
    auto* g = new QHBoxLayout(group);
    // Both radio buttons have the group box as parent, which makes them exclude each other.
    rbTop = new QRadioButton("Top", group);
    rbTop->setObjectName("rbTop");
    rbBottom = new QRadioButton("Bottom", group);
    rbBottom->setObjectName("rbBottom");
    g->addWidget(rbTop);
    g->addWidget(rbBottom);
    layout->addWidget(group);
    btnOK = Button(this, "btnOK", "&OK");
    btnOK->setDefault(true);
    layout->addWidget(btnOK, 0, Qt::AlignHCenter);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    // The dialog's size follows the layout's size hint, so the user cannot stretch it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// ---------------------------------------------------------------------------
// TfrmLineNames
// ---------------------------------------------------------------------------

TfrmLineNames::TfrmLineNames(QWidget* owner, std::vector<std::string>& names, IMessages* messages)
    : QDialog(owner), names_(names), messages_(messages) {
    setObjectName("frmLineNames");
    setWindowTitle("Legend");
    Label1 = Label(this, "Label1", "Select line to modify:");
    lbLines = new QListWidget(this);
    lbLines->setObjectName("lbLines");
    lbLines->setUniformItemSizes(true);
    Label2 = Label(this, "Label2", "Type new legend below:");
    edLine = new QLineEdit(this);
    edLine->setObjectName("edLine");
    edLine->setStyleSheet("QLineEdit { background: white; }");
    btnOK = Button(this, "btnOK", "&OK");
    btnCancel = Button(this, "btnCancel", "&Cancel");
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // The connections are made before the rows are added, so selecting row 0 below already fills
    // the edit.
    connect(lbLines, &QListWidget::currentRowChanged, this, [this] { ShowRow(); });
    // Clicking the row that is already current does not emit currentRowChanged; the click signals
    // refill the edit in that case too.
    connect(lbLines, &QListWidget::itemClicked, this, [this] { ShowRow(); });
    connect(lbLines, &QListWidget::itemDoubleClicked, this, [this] { ShowRow(); });
    // The filter sees the edit's keys and focus changes before the edit does, see eventFilter().
    edLine->installEventFilter(this);
    // Row i stands for names_[i]. done() relies on this order, so the list must not be sorted or
    // have rows removed.
    for (const std::string& n : names_) lbLines->addItem(Q(n));
    if (lbLines->count() > 0) lbLines->setCurrentRow(0);
    ShowRow();
    resize(260, 240);
    // Centres the dialog on the owner's top-level window; without an owner the position is left to
    // the platform. For a window centred at (500, 400), the 260 by 240 dialog goes to (370, 280).
    if (QWidget* screen = owner ? owner->window() : nullptr) {
        const QRect s = screen->geometry();
        move(s.center() - QPoint(width() / 2, height() / 2));
    }
}

// Copies the current row into the edit and gives the text that row's curve colour. With no current
// row, as in an empty list, the edit stays as it is.
void TfrmLineNames::ShowRow() {
    const int row = lbLines->currentRow();
    if (row < 0) return;
    edLine->setText(lbLines->item(row)->text());
    QPalette pal = edLine->palette();
    pal.setColor(QPalette::Text, ToQColor(CurveColor(row)));
    edLine->setPalette(pal);
}

// Moves the edit's text into the current row only; names_ is not touched until done(). Enter and
// loss of focus both lead here.
void TfrmLineNames::CommitEdit() {
    // The message below takes the focus from the edit, which would call this method again through
    // the event filter. The flag makes that nested call return at once.
    if (committing_) return;
    const int row = lbLines->currentRow();
    if (row < 0) return;
    committing_ = true;
    if (edLine->text().isEmpty()) {
        // The row's text comes back before the box takes the focus, so the
        // edit does not report the empty text twice.
        edLine->setText(lbLines->item(row)->text());
        (messages_ ? *messages_ : Messages()).info("The line must have a name!");
    } else {
        lbLines->item(row)->setText(edLine->text());
    }
    committing_ = false;
}

// Watches the edit for the two moments that end an edit, Enter and loss of focus, and passes
// everything else on to the base class.
bool TfrmLineNames::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edLine) {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            // Qt reports the main key as Key_Return and the keypad key as Key_Enter. Returning
            // true consumes the key, so Enter stores the name and does not act on the dialog.
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                CommitEdit();
                return true;
            }
        } else if (event->type() == QEvent::FocusOut) {
            // A click on another row takes the focus from the edit before the current row changes,
            // so the text still goes to the row it was typed for. The event is then passed on,
            // because the edit has to see its own loss of focus.
            CommitEdit();
        }
    }
    return QDialog::eventFilter(watched, event);
}

// accept() and reject() both end in done(), so this is the one place that copies the rows out. A
// caller that must ignore Cancel has to check the result. The double bound keeps the loop inside
// both the list and the vector.
void TfrmLineNames::done(int result) {
    for (int i = 0; i < lbLines->count() && i < static_cast<int>(names_.size()); ++i)
        names_[static_cast<size_t>(i)] = lbLines->item(i)->text().toStdString();
    QDialog::done(result);
}

void TfrmLineNames::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    LayOutControls();
}

void TfrmLineNames::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    LayOutControls();
}

// Stacks the controls from top to bottom at their hinted heights and gives the list whatever
// height remains.
void TfrmLineNames::LayOutControls() {
    // A window of 150 by 300 becomes 195 by 300. The new size meets both limits, so the resize
    // event's call of this method gets past this test and the nesting ends there.
    if (width() < 195 || height() < 167) {
        resize(std::max(width(), 195), std::max(height(), 167));
        return;  // the resize lays out again
    }
    const int w = width() - 20;
    const int lh = Label1->sizeHint().height(), l2h = Label2->sizeHint().height();
    const int eh = edLine->sizeHint().height(), bh = btnOK->sizeHint().height();
    Label1->setGeometry(10, 10, w, lh);
    const int listTop = 10 + lh + 5;
    // The 40 pixels are the margins of 10 at top and bottom and four gaps of 5. With a height of
    // 240 and control heights of 17, 17, 25 and 25, the list gets 240 - 84 - 40 = 116. The floor
    // of 20 keeps it visible when large fonts use up the room.
    const int listHeight = std::max(20, height() - (lh + l2h + eh + bh) - 40);
    lbLines->setGeometry(10, listTop, w, listHeight);
    Label2->setGeometry(10, listTop + listHeight + 5, w, l2h);
    // QRect::bottom() is top + height - 1, so adding 6 leaves a gap of 5 pixels.
    edLine->setGeometry(10, Label2->geometry().bottom() + 6, w, eh);
    const int by = edLine->geometry().bottom() + 6;
    const int bw = btnOK->sizeHint().width();
    btnOK->setGeometry(20, by, bw, bh);
    // Cancel takes the width of OK, so the two buttons match and stand 20 pixels from either side.
    btnCancel->setGeometry(width() - 20 - bw, by, bw, bh);
}

// ---------------------------------------------------------------------------
// TfrmActiveLines
// ---------------------------------------------------------------------------

TfrmActiveLines::TfrmActiveLines(QWidget* owner, const std::vector<std::string>& names,
                                 std::vector<std::string>& states)
    : QDialog(owner), names_(names), states_(states) {
    setObjectName("frmActiveLines");
    setWindowTitle("Active Curves");
    Label1 = Label(this, "Label1", "Select Curve to Active/Desactive");
    Label2 = Label(this, "Label2", "Curve");
    Label3 = Label(this, "Label3", "Active :");
    lbLines = new QListWidget(this);
    lbLines->setObjectName("lbLines");
    lbLines->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // A fixed-width font keeps the names in one column after the state texts. The style hint asks
    // for another monospaced font where this family is not installed.
    QFont mono("Liberation Mono");
    mono.setStyleHint(QFont::Monospace);
    lbLines->setFont(mono);
    ActivateDesactivateButton =
        Button(this, "ActivateDesactivateButton", "Activate/Deactivate Selected");
    ActivateButton = Button(this, "ActivateButton", "Activate All");
    DesactivateButton = Button(this, "DesactivateButton", "Deactivate All");
    btnOK = Button(this, "btnOK", "&OK");
    btnCancel = Button(this, "btnCancel", "&Cancel");
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ActivateDesactivateButton, &QPushButton::clicked, this, [this] { ToggleSelected(); });
    connect(ActivateButton, &QPushButton::clicked, this, [this] { SetAll(true); });
    connect(DesactivateButton, &QPushButton::clicked, this, [this] { SetAll(false); });
    connect(lbLines, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { ToggleRow(lbLines->row(item)); });
    // Gives every row a state, so states_[row] is valid in all methods below. Three names with one
    // state gain two active entries; surplus states are cut off.
    states_.resize(names_.size(), ActiveYes);
    for (size_t i = 0; i < names_.size(); ++i) {
        // The empty item has to exist first, because WriteRow() sets the text of an item already
        // in the list.
        lbLines->addItem(QString());
        WriteRow(static_cast<int>(i));
    }
    if (lbLines->count() > 0) lbLines->setCurrentRow(0);
    resize(300, 320);
}

// Rebuilds a row's text from its state and name. Whatever changes states_ must call this, or the
// list shows the old state.
void TfrmActiveLines::WriteRow(int row) {
    const auto i = static_cast<size_t>(row);
    lbLines->item(row)->setText(Q(ActiveRowText(states_[i], names_[i])));
}

// Flips one state in the caller's vector and redraws its row. A row of -1, which Qt gives when
// nothing is current, is ignored.
void TfrmActiveLines::ToggleRow(int row) {
    if (row < 0 || row >= lbLines->count()) return;
    auto& state = states_[static_cast<size_t>(row)];
    state = ToggledState(state);
    WriteRow(row);
}

void TfrmActiveLines::ToggleSelected() {
    const QList<QListWidgetItem*> selected = lbLines->selectedItems();
    if (selected.size() == 1) {
        ToggleRow(lbLines->currentRow());
        return;
    }
    // With nothing selected the loop does nothing. Toggling only rewrites texts, so the selection
    // stays and a second press restores the old states.
    for (QListWidgetItem* item : selected) ToggleRow(lbLines->row(item));
}

void TfrmActiveLines::SetAll(bool active) {
    for (int i = 0; i < lbLines->count(); ++i) {
        states_[static_cast<size_t>(i)] = active ? ActiveYes : ActiveNo;
        WriteRow(i);
    }
}

void TfrmActiveLines::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    LayOutControls();
}

void TfrmActiveLines::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    LayOutControls();
}

void TfrmActiveLines::LayOutControls() {
    // The same scheme as in TfrmLineNames: enlarge to the minimum and let the resulting resize
    // event place the controls.
    if (width() < 190 || height() < 234) {
        resize(std::max(width(), 190), std::max(height(), 234));
        return;
    }
    const int w = width() - 20;
    const int l1 = Label1->sizeHint().height(), l2 = Label2->sizeHint().height();
    const int bh = btnOK->sizeHint().height();
    Label1->setGeometry(10, 10, w, l1);
    // Headings over the two parts of a row: the state, then the name.
    const int nameColumn =
        14 + lbLines->fontMetrics().horizontalAdvance(QString(ActiveYes) + "   ");
    Label3->setGeometry(14, 10 + l1 + 3, Label3->sizeHint().width(), l2);
    Label2->setGeometry(nameColumn, 10 + l1 + 3, Label2->sizeHint().width(), l2);
    const int listTop = 10 + l1 + l2 + 10;
    // The fixed part is 60 pixels: margins of 10 at top and bottom and four gaps of 10. At a
    // height of 320 with labels of 17 and buttons of 25, the list gets 320 - 10 - 109 - 50 = 151.
    const int listHeight = std::max(20, height() - 10 - (l1 + l2 + 3 * bh) - 50);
    lbLines->setGeometry(10, listTop, w, listHeight);
    int y = listTop + listHeight + 10;
    ActivateDesactivateButton->setGeometry(15, y, width() - 30, bh);
    y += bh + 10;
    // At a width of 300 each half is 135: the left button spans 10 to 145 and the right one starts
    // at 155, a gap of 10.
    const int half = (width() - 30) / 2;
    ActivateButton->setGeometry(10, y, half, bh);
    DesactivateButton->setGeometry(width() - 10 - half, y, half, bh);
    y += bh + 10;
    const int bw = btnOK->sizeHint().width();
    btnOK->setGeometry(20, y, bw, bh);
    btnCancel->setGeometry(width() - 20 - bw, y, bw, bh);
}

// ---------------------------------------------------------------------------
// TdlgFormat
// ---------------------------------------------------------------------------

TdlgFormat::TdlgFormat(QWidget* owner, QImage& bitmap) : QDialog(owner), bitmap_(bitmap) {
    setObjectName("dlgFormat");
    setWindowTitle("Save Attributes");
    // A dialog border: a title without buttons, and a size that does not change.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    auto* grid = new QGridLayout;
    // Creates one labelled number field in a grid row. The lambda captures locals by reference,
    // which is sound because it runs only inside this constructor.
    auto field = [&](int row, const char* name, const char* caption, long double value,
                     long double min, long double max, bool integerOnly) {
        auto* edit = new TDataEdit(this);
        edit->setObjectName(name);
        auto* label = new QLabel(this);
        edit->SetCaption(caption);
        edit->SetEditLabel(label);
        edit->SetIntegerOnly(integerOnly);
        edit->SetMaxVal(max);
        edit->SetMinVal(min);
        edit->SetNumber(value);
        grid->addWidget(label, row, 0);
        grid->addWidget(edit, row, 1);
        return edit;
    };
    // Height and width have no practical upper limit of their own; whether the resulting bitmap is
    // acceptable is decided in OkClick().
    constexpr long double NoMaximum = std::numeric_limits<long double>::max();
    deHeight = field(0, "deHeight", "&Height (in)", 4.0L, 2.0L, NoMaximum, false);
    deWidth = field(1, "deWidth", "&Width (in)", 6.0L, 2.0L, NoMaximum, false);
    dePPI = field(2, "dePPI", "&Pixels Per Inch", 72, 10, 2147483647.0L, true);
    layout->addLayout(grid);
    auto* group = new QGroupBox("Colors", this);
    auto* g = new QVBoxLayout(group);
    auto radio = [&](const char* name, const char* caption) {
        auto* r = new QRadioButton(caption, group);
        r->setObjectName(name);
        g->addWidget(r);
        return r;
    };
    rbBW = radio("rbBW", "Black and White");
    rb16 = radio("rb16", "16 Colors");
    rb256 = radio("rb256", "256 Colors");
    rbHigh = radio("rbHigh", "High Color (16 bit)");
    rbTrue = radio("rbTrue", "True Color (24 bit)");
    rb16->setChecked(true);
    layout->addWidget(group);
    auto* buttons = new QHBoxLayout;
    btnOK = Button(this, "btnOK", "OK");
    btnOK->setDefault(true);
    btnCancel = Button(this, "btnCancel", "Cancel");
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);
    // OK goes to OkClick() and not straight to accept(), so an invalid field can keep the dialog
    // open.
    connect(btnOK, &QPushButton::clicked, this, [this] { OkClick(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TdlgFormat::OkClick() {
    // Checks height, width and resolution in that order and stops at the first field that fails,
    // before bitmap_ or ppi_ is changed.
    for (TDataEdit* edit : {deHeight, deWidth, dePPI})
        if (!edit->Validate()) return;
    const long double height = deHeight->Number();
    const long double width = deWidth->Number();
    const long double ppi = dePPI->Number();
    ppi_ = ppi;
    const TBitmapSize size = BitmapSizeFor(height, width, ppi);
    // The size is tested before the casts, so the values turned into int are ones that passed the
    // check.
    if (BitmapSizeAllowed(size)) {
        bitmap_ = QImage(static_cast<int>(size.Width), static_cast<int>(size.Height),
                         QImage::Format_RGB32);
        // QImage does not throw when its memory cannot be allocated; it becomes a null image,
        // which ends up in the same abort as a refused size.
        if (!bitmap_.isNull()) {
            done(QDialog::Accepted);
            return;
        }
    }
    // Leaves the caller's image null, also when it held something before the dialog.
    bitmap_ = QImage();
    done(ModalResultAbort);
}
