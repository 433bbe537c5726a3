// TableGrid: the string grid of the table editor window and its item delegate: every move of the
// current cell asks first, and Enter goes to the window's own navigation.
#include "TableGrid.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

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

void TStringGrid::mousePressEvent(QMouseEvent* event) {
    const QModelIndex target = indexAt(event->position().toPoint());
    if (target.isValid() && !Allowed(target)) {
        event->accept();
        return;
    }
    QTableWidget::mousePressEvent(event);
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
    QTableWidget::keyPressEvent(event);
}

QModelIndex TStringGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    const QModelIndex target = QTableWidget::moveCursor(action, modifiers);
    if (target.isValid() && target != currentIndex() && !Allowed(target)) return currentIndex();
    return target;
}

bool TGridDelegate::eventFilter(QObject* object, QEvent* event) {
    if (event->type() == QEvent::KeyPress && IsEnter(static_cast<QKeyEvent*>(event)->key())) {
        if (Grid->EnterPressed) Grid->EnterPressed();
        return true;
    }
    return QStyledItemDelegate::eventFilter(object, event);
}
