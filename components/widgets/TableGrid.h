// TableGrid: the string grid of the table editor window and its item delegate.
#pragma once

#include <QStyledItemDelegate>
#include <QTableWidget>
#include <functional>

#include "FieldFocus.h"

// The grid of the editor. Every change of the current cell, by mouse, keys or
// code, first asks SelectCell, which may refuse it.
class TStringGrid : public QTableWidget {
    Q_OBJECT
public:
    explicit TStringGrid(QWidget* parent);
    std::function<bool(int row, int col)> SelectCell;  // Qt row and column
    std::function<void()> EnterPressed;
    // The text of the current cell as the user left it: the open item
    // editor's text, else the cell's.
    QString PendingText() const;
    QWidget* OpenEditor() const;
    // Closes the open item editor without writing its text into the cell.
    void DiscardEditor();
    // Moves the current cell through SelectCell; false when refused.
    bool MoveTo(int row, int col);
    // Moves the current cell without asking (setting up the window).
    void SetCurrentDirect(int row, int col);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void keyboardSearch(const QString&) override {}

private:
    bool Allowed(const QModelIndex& target);
    bool Editable(const QModelIndex& index) const;
    // Ctrl+V on a cell without an open editor: the clipboard's text replaces
    // the cell's, as typing does.
    void PasteIntoCell();
    bool Direct = false;
};

// Makes the item editors: line edits that follow the focus rule of the
// program's fields (TFieldLineEdit, FieldFocus.h). Their Enter goes to the grid's Enter
// navigation, and an editor stays open while the focus is only away in
// another window, a menu or a message box, so that the user comes back to the
// text as it was left.
class TGridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit TGridDelegate(TStringGrid* grid) : QStyledItemDelegate(grid), Grid(grid) {}
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    TStringGrid* Grid;
};
