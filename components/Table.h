// Grid table model: typed columns with equal row counts, row groups, nested tables, cell handles.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "ColStream.h"
#include "VelString.h"

class TColumn;
class TGridTable;
class TGridTableList;
class TTableEditor;

// Errors of the table model. Each carries the message shown to the user.
class EInvalidCast : public Exception {
public:
    using Exception::Exception;
};
// A row-group change that would leave the table outside MinRows .. MaxRows.
class ERowCountError : public Exception {
public:
    using Exception::Exception;
};

// Opaque reference to the window that hosts an editor or per-row controls.
// The window layer gives it meaning; the model only compares and stores it.
using TControlParent = void*;

// Text metrics of the surface a column is measured on.
class TTextMeasure {
public:
    virtual ~TTextMeasure() = default;
    virtual int TextWidth(const std::string& text) const = 0;
    virtual int PixelsPerInch() const = 0;
};

// Per-row controls laid over a column's cells by the editor window. The
// model decides which row each control stands for and what it shows; the
// window layer subclasses these to draw real widgets and calls the On...
// hooks when the user acts on them.
class TRowControl {
public:
    virtual ~TRowControl() = default;
    int Row = -1;
    bool Visible = false;
    TControlParent Parent = nullptr;
    // The control received the focus (by mouse or keys): its row becomes the
    // editor's current row.
    std::function<void()> OnEnter;
    virtual void SetVisible(bool visible) { Visible = visible; }
};

class TRowCombo : public TRowControl {
public:
    std::vector<std::string> Items;
    int ItemIndex = -1;
    int DropDownCount = 11;
    std::function<void()> OnChange;  // the user picked an item
    virtual void SetItems(const std::vector<std::string>& items) { Items = items; }
    virtual void SetItemIndex(int index) { ItemIndex = index; }
};

class TRowButton : public TRowControl {
public:
    std::string Caption;
    std::function<void()> OnClick;
    virtual void SetCaption(const std::string& caption) { Caption = caption; }
};

// Where per-row controls come from. Without a window layer the plain model
// controls above are made, which keeps the logic testable headless.
struct TRowControlFactory {
    static std::function<std::unique_ptr<TRowCombo>(TControlParent)> MakeCombo;
    static std::function<std::unique_ptr<TRowButton>(TControlParent)> MakeButton;
    static std::unique_ptr<TRowCombo> NewCombo(TControlParent parent);
    static std::unique_ptr<TRowButton> NewButton(TControlParent parent);
};

// The editor window as the table sees it. The window layer implements it
// and installs a factory with TGridTable::SetEditorFactory.
class TTableEditor {
public:
    virtual ~TTableEditor() = default;
    // Show the window; an editor made for ShowModal runs modally here.
    virtual void Execute() = 0;
    virtual bool IsModal() const = 0;
    virtual void SetCaption(const std::string& caption) = 0;
    // Make the grid cell (grid column, grid row) current: the cell of a
    // per-row control the user entered. A window whose grid cannot hold that
    // column makes the row current in a column it can hold.
    virtual void SetCurrentCell(int gridCol, int gridRow) = 0;
    virtual void HelpPictureChanged() = 0;
    // Close and free the window without calling back into the table, which
    // has already forgotten it.
    virtual void Dispose() = 0;
};
using TEditorFactory = std::function<TTableEditor*(TGridTable& table, bool modal)>;

// Handle of one cell. Its row is found by searching the column, so it stays
// valid while rows above it are inserted or deleted.
class TData {
public:
    explicit TData(TColumn* column) : Column(column) {}
    TColumn* GetColumn() const { return Column; }
    int Row() const;
    TGridTable* AsTable() const;
    long double AsFloat() const;
    int32_t AsInteger() const;
    std::string GetText() const;
    void SetFloat(long double value) const;
    void SetInteger(int32_t value) const;

private:
    TColumn* Column;
};

// Common part of the five column types.
class TColumn {
public:
    explicit TColumn(TGridTable* table);
    virtual ~TColumn();
    TColumn(const TColumn&) = delete;
    TColumn& operator=(const TColumn&) = delete;

    virtual void InsertRows(TGridTable* table, int index, int count);
    virtual void DeleteRow(int row);
    virtual int CaptionLineCount() const;
    virtual std::string GetCaptionLine(int i) const;
    virtual TGridTable* GetTable(int row) const;
    virtual long double GetFloat(int row) const;
    virtual void SetFloat(int row, long double value);
    virtual int32_t GetInteger(int row) const;
    virtual void SetInteger(int row, int32_t value);
    virtual TObject* GetObject(int row) const;
    virtual std::string GetCellText(int row) const;
    virtual void SetCellText(int row, const std::string& text);
    virtual bool GetChanged() const;
    virtual bool ControlsPlaced() const;
    virtual TRowControl* GetControl(int i) const;
    virtual int GetRowGroup() const;
    virtual void FreeSubTables();
    virtual void ResetChanged();
    virtual int GetWidth(const TTextMeasure& canvas) const;
    virtual void SetUnits(int units);
    virtual void WriteData(TColWriter& writer) const;
    virtual bool HasControls() const;
    virtual std::unique_ptr<TColumn> Clone(TGridTable* table) const = 0;
    virtual void PlaceControls(TControlParent parent, int firstRow, int rowCount);
    virtual void RemoveControls();
    // What the table asks of its columns without knowing their kinds:
    // a choice column answers its number of choices (-1: not a choice
    // column); a column that holds a table per row answers its template
    // list (one template per choice of column 0) and renews a row's table
    // when that row's choice changed.
    virtual int ChoiceCount() const { return -1; }
    virtual TGridTableList* TemplateList() { return nullptr; }
    virtual void RenewRow(int /*row*/) {}
    // Reads the common part of the column record (captions, Visible, PerGroup)
    // and then the type's own part.
    void ReadData(TColReader& reader);

    int RowCount() const { return static_cast<int>(Rows.size()); }
    TData* GetData(int row) const { return Rows[row].get(); }
    int IndexOfData(const TData* data) const;
    void NotifyChanged(int row);

    std::vector<std::string> Captions;
    bool PerGroup = false;
    bool Visible = true;
    TGridTable* Table;

    // Set by the owning table when it adopts the column.
    std::function<void(TColumn*, int)> OnChanged;
    std::function<void(TColumn*, int)> OnFocusCell;
    std::function<int()> OnGetRowGroup;
    // Called by a choice column when its list of choices changed.
    std::function<void(TColumn*)> OnChoicesChanged;

protected:
    virtual void ReadOwnData(TColReader& reader) = 0;
    // Copies what every column type shares into a fresh clone.
    void CloneBaseInto(TColumn& target) const;
    // The rows a set value reaches: the whole group when PerGroup is set.
    std::pair<int, int> RowsOfSet(int row) const;

    std::vector<std::unique_ptr<TData>> Rows;
};

// One entry of a template list: an index into the list of all grid tables,
// or a table Identifier.
struct TIntWrapper {
    bool IsIdentifier = false;
    int32_t Value = 0;
};

class TGridTableList {
public:
    void AddIndex(int32_t v);
    void AddTable(const TGridTable* table);
    void AddIdentifier(int32_t id);
    void InsertIndex(int i, int32_t v);
    void InsertTable(int i, const TGridTable* table);
    void InsertIdentifier(int i, int32_t id);
    void Delete(int i);
    int Count() const { return static_cast<int>(Items.size()); }
    const TIntWrapper& Item(int i) const { return Items.at(i); }
    int ResolvedIndex(int i) const;
    TGridTable* Tables(int i) const;

private:
    void InsertItem(int i, TIntWrapper item);
    std::vector<TIntWrapper> Items;
};

// Events the sub-table columns raise through their table; ACol is the index
// of the column among all columns, ARow the 0-based row.
using TNotifyEvent = std::function<void(TGridTable* sender)>;
using TButtonClickEvent =
    std::function<void(TGridTable* sender, int ACol, int ARow, TObject* AData)>;
using TGetButtonCaptionEvent = std::function<void(TGridTable* sender, int ACol, int ARow,
                                                  TObject* AData, std::string& ACaption)>;
using TGetChangedEvent =
    std::function<void(TGridTable* sender, int ACol, int ARow, TObject* AData, bool& AChanged)>;
using THideEvent = std::function<void(TGridTable* sender, int ACol, int ARow, TObject* AData)>;
using TInitRowEvent = std::function<void(TGridTable* sender, int ACol, int ARow, int AEnumType,
                                         std::unique_ptr<TObject>& AData)>;
using TResetChangedEvent =
    std::function<void(TGridTable* sender, int ACol, int ARow, TObject* AData)>;
using TSetRowEvent = std::function<void(TGridTable* sender, int ACol, TObject* AData, int ARow)>;
using TSetUnitsEvent =
    std::function<void(TGridTable* sender, int ACol, int ARow, TObject* AData, int AValue)>;

// A table of typed columns that all have RowCount rows. Rows are added and
// deleted in groups of RowGroup; float cells convert when the unit system
// changes; Identifier lets templates and projects find the table. A table
// can itself sit in a sub-table cell of its owner.
class TGridTable : public TObject {
public:
    // owner: the table that holds this one in a sub-table cell, or none.
    explicit TGridTable(TGridTable* owner = nullptr);
    static std::unique_ptr<TGridTable> CreateClone(TGridTable* owner, int number,
                                                   const TGridTable& tmpl);
    ~TGridTable() override;
    TGridTable(const TGridTable&) = delete;
    TGridTable& operator=(const TGridTable&) = delete;

    // Columns
    int ColumnCount() const { return static_cast<int>(Columns.size()); }
    TColumn* GetColumn(int i) const { return Columns.at(i).get(); }
    int IndexOfColumn(const TColumn* column) const;
    TData* GetCell(int col, int row) const;
    int32_t GetInteger(int col, int row) const;
    bool IsValidCell(int col, int row) const;
    int VisibleColumnCount() const;
    TColumn* VisibleColumn(int i) const;
    int VisibleIndexOf(const TColumn* column) const;
    int HeaderLineCount() const;
    // Adopts a column: hooks, rows up to RowCount, and controls when an editor is open.
    void AttachColumn(std::unique_ptr<TColumn> column);

    // Rows
    int RowCount() const { return FRowCount; }
    void SetRowCount(int n);
    // Group changes keep the row count within MinRows .. MaxRows (MaxRows 0 =
    // no limit) and raise ERowCountError otherwise; SetRowCount is unchecked.
    void AppendGroup();
    void InsertGroup(int row);
    void DeleteGroup(int row);
    // The tests the group changes make, for the editor's row buttons.
    bool CanAddGroup() const;
    bool CanDeleteGroup() const;

    // Properties
    int32_t Identifier() const { return FIdentifier; }
    void SetIdentifier(int32_t v);
    int32_t MinRows() const { return FMinRows; }
    void SetMinRows(int32_t v);
    int32_t RowGroup() const { return FRowGroup; }
    void SetRowGroup(int32_t v);
    int Units() const { return FUnits; }
    void SetUnits(int u);
    bool GetChanged() const;
    void SetChanged(bool b);
    int Number() const { return FNumber; }
    void SetNumber(int n);
    std::string NumberPrefix() const;
    TGridTable* Owner() const { return FOwner; }
    const std::string& HelpPicture() const { return FHelpPicture; }
    void SetHelpPicture(const std::string& picture);
    // While loading from stored definitions MinRows 0 is taken as 1.
    void BeginLoading() { Loading = true; }
    void EndLoading() { Loading = false; }
    bool IsLoading() const { return Loading; }

    // Column stream of the stored definition.
    void ReadColumns(TColReader& reader);
    void WriteColumns(TColWriter& writer) const;

    // Editor window
    static void SetEditorFactory(TEditorFactory factory);
    void Show();
    void ShowModal();
    void Reopen();
    void CloseEditor();
    bool EditorIsModal() const;
    TTableEditor* Editor() const { return FEditor; }
    // The editor calls this when it closes by itself.
    void EditorClosed();
    void PlaceControls(TControlParent parent, std::function<void()> changeHook,
                       std::function<void(int, int)> cellHook, int firstRow, int rowCount);
    void RemoveControls();
    TControlParent ControlParent() const { return FControlParent; }

    void SyncTemplateLists();
    // Called by columns.
    void ColumnChanged(TColumn* column, int row);
    void FocusCell(TColumn* column, int row);
    void ChoicesChanged(TColumn* column);
    void DoChange();

    std::string Caption;
    std::string Comments;
    std::string TopLeft;
    bool HardwiredButton = false;
    int32_t MaxRows = 0;
    TControlParent FormParent = nullptr;

    // Set by the open editor.
    std::function<void()> OnChange;
    std::function<void(int col, int row)> OnCellChanged;

    TNotifyEvent OnResize;
    TButtonClickEvent OnButtonClick;
    TGetButtonCaptionEvent OnGetButtonCaption;
    TGetChangedEvent OnGetChanged;
    THideEvent OnHide;
    TInitRowEvent OnInitRow;
    TResetChangedEvent OnResetChanged;
    TSetRowEvent OnSetRow;
    TSetUnitsEvent OnSetUnits;

private:
    void OpenEditor(bool modal);
    void CheckGrow() const;
    void CheckRow(int row, int last) const;
    void GrowColumn(TColumn& column);

    TGridTable* FOwner;
    int FNumber = 0;
    bool Changed = false;
    int32_t FIdentifier = 0;
    int32_t FMinRows = 1;
    int FRowCount = 0;
    int32_t FRowGroup = 1;
    int FUnits = 1;
    bool Loading = false;
    std::string FHelpPicture;
    TControlParent FControlParent = nullptr;
    int ControlTopRow = 0;
    int ControlRowCount = 0;
    std::vector<std::unique_ptr<TColumn>> Columns;
    TTableEditor* FEditor = nullptr;
};

// Column-type registry: the classes that the column stream can create.
struct TColumnClass {
    std::type_index Type;
    std::function<std::unique_ptr<TColumn>(TGridTable& table, TColReader& reader)> CreateFromReader;
};
int TypeIdOf(std::type_index type);
int TypeIdOf(const TColumn& column);
const TColumnClass* ColumnClassOf(int id);
void RegisterColumnType(const TColumnClass& cls, int id);
void UnregisterColumnType(std::type_index type);
int ColumnTypeCount();
// The check at process end, after every column class was unregistered: fails
// with "Column Type list not empty" when a class is left.
void RequireNoColumnTypes();

// The list of all live grid tables, in creation order.
TGridTable* TableAt(int index);
int IndexOfTable(const TGridTable* table);
int IndexOfIdentifier(int32_t id);
int GridTableCount();
