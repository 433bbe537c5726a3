// FieldFocus: the focus rule of the number fields, grid fields and table cells.
#include "FieldFocus.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMdiSubWindow>

namespace fieldfocus {

void SelectWhole(QLineEdit* edit) {
    const int length = static_cast<int>(edit->text().size());
    edit->setSelection(length, -length);
}

QWidget* FieldWindow(const QWidget* field) {
    for (QWidget* w = field ? field->parentWidget() : nullptr; w; w = w->parentWidget())
        if (qobject_cast<QMdiSubWindow*>(w) || w->isWindow()) return w;
    return field ? field->window() : nullptr;
}

bool LeavesForAWhile(const QWidget* field, Qt::FocusReason reason) {
    // The widget that takes the focus is already known when the field loses
    // it; none means the whole program lost it.
    const QWidget* next = QApplication::focusWidget();
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason ||
           reason == Qt::MenuBarFocusReason || !next || FieldWindow(next) != FieldWindow(field);
}

}  // namespace fieldfocus

void TFieldFocus::FocusOut(QLineEdit* edit, Qt::FocusReason reason) {
    Away = fieldfocus::LeavesForAWhile(edit, reason);
    Keep(edit);
}

void TFieldFocus::Keep(const QLineEdit* edit) {
    Text = edit->text();
    Cursor = edit->cursorPosition();
    SelectionStart = edit->selectionStart();
    SelectionLength = static_cast<int>(edit->selectedText().size());
    // The caret may sit at either end of the selection.
    if (SelectionStart >= 0 && Cursor == SelectionStart) {
        SelectionStart += SelectionLength;
        SelectionLength = -SelectionLength;
    }
}

void TFieldFocus::FocusIn(QLineEdit* edit, Qt::FocusReason reason) {
    const bool cameBack = Away;
    Away = false;
    if (reason == Qt::MouseFocusReason) return;  // the click places the caret
    const bool keyboard = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
                          reason == Qt::ShortcutFocusReason;
    if (!keyboard && cameBack) {
        // Back where the user was: as it was left, also where the menu bar's
        // focus made the edit drop its selection.
        if (edit->text() == Text) {
            if (SelectionStart >= 0 && SelectionLength != 0)
                edit->setSelection(SelectionStart, SelectionLength);
            else
                edit->setCursorPosition(Cursor);
        }
        return;
    }
    fieldfocus::SelectWhole(edit);
}

void TFieldFocus::SelectWhole(QLineEdit* edit) {
    fieldfocus::SelectWhole(edit);
    Keep(edit);
}

void TFieldLineEdit::SelectWholeText() { Focus.SelectWhole(this); }

void TFieldLineEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    Focus.FocusIn(this, event->reason());
}

void TFieldLineEdit::focusOutEvent(QFocusEvent* event) {
    Focus.FocusOut(this, event->reason());
    QLineEdit::focusOutEvent(event);
}
