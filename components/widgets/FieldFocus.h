// FieldFocus: one rule for where typing goes in every number field, grid field and table cell.
// A field reached any way but the mouse has its whole text selected, so that typing replaces the
// value; a click places the caret; a focus that only went away and came back (a menu, a message
// box, another window in front) leaves the caret and selection where the user left them.
#pragma once

#include <QLineEdit>
#include <QString>
#include <Qt>

class QFocusEvent;
class QWidget;

namespace fieldfocus {

// The whole text selected with the caret at its start, so that a long value
// shows its beginning and what is typed next replaces it.
void SelectWhole(QLineEdit* edit);

// The window a field belongs to for the rule: its MDI sub-window, else its top-level window.
QWidget* FieldWindow(const QWidget* field);

// Whether the focus the field is losing only goes away for a while (a menu,
// a message box, another window): the field stays the one the user works in.
// Asked while the field loses the focus, when the widget taking it is known.
bool LeavesForAWhile(const QWidget* field, Qt::FocusReason reason);

}  // namespace fieldfocus

// What one line edit needs to follow the rule. The edit calls FocusOut before
// its own focus-out handling and FocusIn after its own focus-in handling.
class TFieldFocus {
public:
    void FocusIn(QLineEdit* edit, Qt::FocusReason reason);
    void FocusOut(QLineEdit* edit, Qt::FocusReason reason);
    // The edit's caret and selection as they are now are what the focus
    // comes back to (after a refused entry: the whole text selected, whatever
    // the message box did to the focus).
    void Keep(const QLineEdit* edit);
    // The whole text selected (fieldfocus::SelectWhole), and kept so.
    void SelectWhole(QLineEdit* edit);

private:
    // Set when the focus left for a menu, a message box or another window:
    // the field is still the one the user works in.
    bool Away = false;
    QString Text;
    int Cursor = 0;
    int SelectionStart = -1;
    int SelectionLength = 0;
};

// A line edit that follows the rule by itself: the number fields and the
// table editor's cells are made of it.
class TFieldLineEdit : public QLineEdit {
    Q_OBJECT
public:
    using QLineEdit::QLineEdit;
    // The whole text selected, and so it stays when the focus comes back
    // after a message box about this field.
    void SelectWholeText();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    TFieldFocus Focus;
};
