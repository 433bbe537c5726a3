// Table editor window: the string grid, row buttons, comments and help picture of one grid table.
#pragma once

#include <functional>
#include <string>

#include <QPointer>
#include <QWidget>

#include "Table.h"
#include "TableGrid.h"
#include "TableFormController.h"

class QComboBox;
class QEventLoop;
class QLabel;
class QPushButton;

// Puts a child table editor into the program's main window and returns the
// window that frames it (an MDI sub-window, which should delete itself when
// closed), or null to leave the editor a top-level window.
using TTableFormHost = std::function<QWidget*(QWidget* form)>;
void SetTableFormHost(TTableFormHost host);

// Makes grid tables open their editors as TTableForm windows and draw their
// per-row combo boxes and buttons as Qt widgets. A table's FormParent, when
// set, is taken as the QWidget the editor is embedded in.
void InstallTableForms();

class TTableForm : public QWidget, public TTableEditor {
    Q_OBJECT
public:
    // The table's editor; `modal` for one made by ShowModal.
    TTableForm(TGridTable& table, bool modal);
    ~TTableForm() override;

    // TTableEditor
    void Execute() override;
    bool IsModal() const override { return Modal; }
    void SetCaption(const std::string& caption) override;
    void SetCurrentCell(int gridCol, int gridRow) override;
    void HelpPictureChanged() override;
    void Dispose() override;

    // Handlers
    void FormShow();
    void Refresh();
    void Layout();
    // Stores the current cell's text into the table; shows a refused entry
    // and answers false. The cell's editor closes and the cell shows the
    // stored value, unless `keepEditor`: the user stays in the cell, and the
    // editor keeps its text, caret and selection.
    bool Commit(bool keepEditor = false);
    // Commit before a button of the window acts; a refused entry takes the
    // user back into the cell.
    bool CommitFromControl();
    bool GridSelectCell(int gridCol, int gridRow);
    void GridKeyPress(int key);
    void GridExit();
    // Stores the values on screen; the main window calls it before its
    // commands. False when the entry was refused (the window stays active).
    bool FormDeactivate();
    void BtnAddClick();
    void BtnInsClick();
    void BtnDelClick();
    // The window rectangle a border drag ends in, with whole rows and columns.
    TRectI Sizing(const TRectI& proposed, TSizingEdge edge);

    // The user picked a choice in a per-row combo box.
    void UserEdited();

    TGridTable* Table() const { return FTable; }
    TStringGrid* Grid() const { return FGrid; }
    int HeaderRows() const { return FHeaderRows; }
    int VisibleCols() const { return FVisibleCols; }
    int VisibleRows() const { return FVisibleRows; }
    // Current cell in grid coordinates (fixed column and header rows counted).
    TGridCell CurrentCell() const;
    // Per-row control of a table column showing a table row, or null.
    QComboBox* RowCombo(int tableCol, int row) const;
    QPushButton* RowButton(int tableCol, int row) const;
    // The window that frames the editor (MDI sub-window or the form itself).
    QWidget* Container() const;
    TTableGeometry Geometry() const;
    TTableView View() const;

    // The form that holds a widget, or null.
    static TTableForm* FormOf(QWidget* widget);

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CellHook(int col, int row);
    void WriteCell(int visibleCol, int row);
    void RewriteCells();
    void ShowError(const std::string& message);
    bool DataCell(int qtRow, int qtCol) const;
    TColumn* ColumnAt(int qtCol) const;
    void SetClientSize(int width, int height);
    QSize FrameExtra() const;
    void ContainerResized();
    void FocusChanged(QWidget* old, QWidget* now);
    void ScrollTo(int topRow, int leftCol);
    void TopLeftChanged();
    void ForgetTable();
    void ScheduleSnap();
    void StayInCell();
    int CurrentDataRow() const;
    void FocusRowStart(int row);
    // Client width the window's caption needs to show whole.
    int CaptionWidth() const;
    QWidget* RowControl(int tableCol, int row) const;

    TGridTable* FTable;
    bool Modal;
    int FHeaderRows = 0;
    int FVisibleCols = 0;
    int FVisibleRows = 0;
    int Margin = 5;
    int RowHeight = 24;
    bool Shown = false;
    bool Disposing = false;
    bool InLayout = false;
    bool InCommit = false;
    bool KeepEditorText = false;
    bool Resizing = false;
    bool SuspendScroll = false;
    bool SnapPending = false;
    int PlacedCount = 0;
    QMetaObject::Connection FocusConnection;
    QRect LastContainerGeometry;
    QPointer<QWidget> Host;
    QEventLoop* ModalLoop = nullptr;

    TStringGrid* FGrid;
    QLabel* TopLeftLabel;
    QPushButton* BtnAdd;
    QPushButton* BtnIns;
    QPushButton* BtnDel;
    QLabel* lblComments;
    QLabel* imgHelp;
};
