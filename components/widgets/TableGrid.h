// TableGrid: the string grid of the table editor window and its item delegate.
#pragma once

#include <QStyledItemDelegate>
#include <QTableWidget>
#include <functional>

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
    bool Direct = false;
};

// Item editors whose Enter goes to the grid's Enter navigation.
class TGridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit TGridDelegate(TStringGrid* grid) : QStyledItemDelegate(grid), Grid(grid) {}

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    TStringGrid* Grid;
};
