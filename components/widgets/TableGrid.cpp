// TableGrid: the string grid of the table editor window and its item delegate: every move of the
// current cell asks first, and Enter goes to the window's own navigation.
#include "TableGrid.h"

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRegularExpression>

#include "TableFormSupport.h"

using tableform::IsEnter;

TStringGrid::TStringGrid(QWidget* parent) : QTableWidget(parent) {}

bool TStringGrid::Allowed(const QModelIndex& target) {
    if (Direct || !target.isValid() || target == currentIndex() || !SelectCell) return true;
    return SelectCell(target.row(), target.column());
}

QWidget* TStringGrid::OpenEditor() const {
    const QModelIndex index = currentIndex();
    if (!index.isValid()) return nullptr;
    return indexWidget(index);
}

QString TStringGrid::PendingText() const {
    if (auto* edit = qobject_cast<QLineEdit*>(OpenEditor())) return edit->text();
    const QTableWidgetItem* cell = currentItem();
    return cell ? cell->text() : QString();
}

void TStringGrid::DiscardEditor() {
    if (QWidget* editor = OpenEditor()) closeEditor(editor, QAbstractItemDelegate::NoHint);
}

bool TStringGrid::MoveTo(int row, int col) {
    const QModelIndex target = model()->index(row, col);
    if (!target.isValid()) return false;
    if (target == currentIndex()) return true;
    if (!Allowed(target)) return false;
    SetCurrentDirect(row, col);
    return true;
}

void TStringGrid::SetCurrentDirect(int row, int col) {
    Direct = true;
    setCurrentCell(row, col);
    Direct = false;
}

bool TStringGrid::Editable(const QModelIndex& index) const {
    return index.isValid() && (model()->flags(index) & Qt::ItemIsEditable);
}

// A click in a cell opens its editor with the caret where the user clicked.
void TStringGrid::mousePressEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    const QModelIndex target = indexAt(pos);
    if (target.isValid() && !Allowed(target)) {
        event->accept();
        return;
    }
    QTableWidget::mousePressEvent(event);
    if (event->button() != Qt::LeftButton || event->modifiers() != Qt::NoModifier) return;
    if (!target.isValid() || target != currentIndex() || OpenEditor() || !Editable(target)) return;
    if (!edit(target, AllEditTriggers, nullptr)) return;
    if (auto* line = qobject_cast<QLineEdit*>(OpenEditor())) {
        line->deselect();
        line->setCursorPosition(line->cursorPositionAt(line->mapFrom(viewport(), pos)));
    }
}

// Dragging would move the current cell past SelectCell; the grid has no use
// for range selections.
void TStringGrid::mouseMoveEvent(QMouseEvent* event) {
    if (event->buttons() != Qt::NoButton) {
        event->accept();
        return;
    }
    QTableWidget::mouseMoveEvent(event);
}

void TStringGrid::keyPressEvent(QKeyEvent* event) {
    if (IsEnter(event->key())) {
        if (EnterPressed) EnterPressed();
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        PasteIntoCell();
        event->accept();
        return;
    }
    QTableWidget::keyPressEvent(event);
}

void TStringGrid::PasteIntoCell() {
    const QModelIndex index = currentIndex();
    if (!Editable(index) || OpenEditor()) return;
    QString text = QGuiApplication::clipboard()->text();
    // Of several lines (cells copied from a spreadsheet) the first one.
    const qsizetype end = text.indexOf(QRegularExpression("[\\r\\n]"));
    if (end >= 0) text.truncate(end);
    if (text.isEmpty() || !edit(index, AllEditTriggers, nullptr)) return;
    if (auto* line = qobject_cast<QLineEdit*>(OpenEditor())) {
        fieldfocus::SelectWhole(line);
        line->insert(text);
    }
}

QModelIndex TStringGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    const QModelIndex target = QTableWidget::moveCursor(action, modifiers);
    if (target.isValid() && target != currentIndex() && !Allowed(target)) return currentIndex();
    return target;
}

QWidget* TGridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                     const QModelIndex&) const {
    auto* editor = new TFieldLineEdit(parent);
    editor->setFrame(false);
    return editor;
}

bool TGridDelegate::eventFilter(QObject* object, QEvent* event) {
    if (event->type() == QEvent::KeyPress && IsEnter(static_cast<QKeyEvent*>(event)->key())) {
        if (Grid->EnterPressed) Grid->EnterPressed();
        return true;
    }
    if (event->type() == QEvent::FocusOut) {
        // The focus went away for a while (another window, a menu, a message
        // box): the editor stays open with its text, caret and selection for
        // the user's return; the window stores the entry itself when it is left.
        const QWidget* editor = qobject_cast<QWidget*>(object);
        if (editor &&
            fieldfocus::LeavesForAWhile(editor, static_cast<QFocusEvent*>(event)->reason()))
            return false;
    }
    return QStyledItemDelegate::eventFilter(object, event);
}
