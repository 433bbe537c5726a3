// Grid table model: the table, the column base, cell handles, the registry and table lookup.
#include "Table.h"

#include <algorithm>
#include <utility>

#include "ColStream.h"

namespace {

// Keeps tables made of columns, where the table owns the row count and each column owns its cells.
// Every table enters a process-wide list on construction and leaves it on destruction; template
// lists refer to tables by position in that list or by identifier. A column reports changes
// through callbacks set in AttachColumn, and the table passes them on to the hooks an editor hands
// over in PlaceControls. Those hooks and the row controls must be gone before the editor is. A
// second list maps column classes to numeric ids.
const char* const WrongType = "Data of wrong type";

// A static inside a function is built on first use, so tables and column types can be registered
// during static initialization of other source files, whatever their order.
std::vector<TGridTable*>& AllTables() {
    static std::vector<TGridTable*> tables;
    return tables;
}
// The counter is not lowered when a table is destroyed, so a new table does not take over the
// starting identifier of a dead one.
int32_t& TablesCreated() {
    static int32_t counter = 0;
    return counter;
}

std::vector<std::pair<TColumnClass, int>>& Registry() {
    static std::vector<std::pair<TColumnClass, int>> registry;
    return registry;
}

TEditorFactory& EditorFactory() {
    static TEditorFactory factory;
    return factory;
}

}  // namespace

// ---------------------------------------------------------------- controls

std::function<std::unique_ptr<TRowCombo>(TControlParent)> TRowControlFactory::MakeCombo;
std::function<std::unique_ptr<TRowButton>(TControlParent)> TRowControlFactory::MakeButton;

std::unique_ptr<TRowCombo> TRowControlFactory::NewCombo(TControlParent parent) {
    auto combo = MakeCombo ? MakeCombo(parent) : std::make_unique<TRowCombo>();
    // Set here as well, so that the parent is right whichever way the combo was made.
    combo->Parent = parent;
    return combo;
}

std::unique_ptr<TRowButton> TRowControlFactory::NewButton(TControlParent parent) {
    auto button = MakeButton ? MakeButton(parent) : std::make_unique<TRowButton>();
    button->Parent = parent;
    return button;
}

// ---------------------------------------------------------------- TData

int TData::Row() const { return Column->IndexOfData(this); }
TGridTable* TData::AsTable() const { return Column->GetTable(Row()); }
long double TData::AsFloat() const { return Column->GetFloat(Row()); }
int32_t TData::AsInteger() const { return Column->GetInteger(Row()); }
std::string TData::GetText() const { return Column->GetCellText(Row()); }
void TData::SetFloat(long double value) const { Column->SetFloat(Row(), value); }
void TData::SetInteger(int32_t value) const { Column->SetInteger(Row(), value); }

// ---------------------------------------------------------------- TColumn

TColumn::TColumn(TGridTable* table) : Table(table) {}
TColumn::~TColumn() = default;

void TColumn::InsertRows(TGridTable*, int index, int count) {
    // The index grows with i so the new cells follow each other. Cells already present keep their
    // address, because only the owning pointers move within Rows.
    for (int i = 0; i < count; ++i)
        Rows.insert(Rows.begin() + index + i, std::make_unique<TData>(this));
}

void TColumn::DeleteRow(int row) { Rows.erase(Rows.begin() + row); }

int TColumn::CaptionLineCount() const { return static_cast<int>(Captions.size()); }
std::string TColumn::GetCaptionLine(int i) const { return Captions.at(i); }
// The typed accessors of the base class refuse; a column type overrides those that fit its data.
// GetCellText below returns an empty text instead, so any column can be asked for its text.
TGridTable* TColumn::GetTable(int) const { throw EInvalidCast(WrongType); }
long double TColumn::GetFloat(int) const { throw EInvalidCast(WrongType); }
void TColumn::SetFloat(int, long double) { throw EInvalidCast(WrongType); }
int32_t TColumn::GetInteger(int) const { throw EInvalidCast(WrongType); }
void TColumn::SetInteger(int, int32_t) { throw EInvalidCast(WrongType); }
TObject* TColumn::GetObject(int) const { throw EInvalidCast(WrongType); }
std::string TColumn::GetCellText(int) const { return {}; }
void TColumn::SetCellText(int, const std::string&) {}
bool TColumn::GetChanged() const { return false; }
bool TColumn::ControlsPlaced() const { return false; }
TRowControl* TColumn::GetControl(int) const { return nullptr; }
// A column not yet attached has no callback and counts as having groups of one row.
int TColumn::GetRowGroup() const { return OnGetRowGroup ? OnGetRowGroup() : 1; }
void TColumn::FreeSubTables() {}
void TColumn::ResetChanged() {}

int TColumn::GetWidth(const TTextMeasure& canvas) const {
    int width = 0;
    // The two added blanks leave some space beside the widest caption line; a column without
    // captions has width 0.
    for (int i = 0; i < CaptionLineCount(); ++i)
        width = std::max(width, canvas.TextWidth(GetCaptionLine(i) + "  "));
    return width;
}

void TColumn::SetUnits(int) {}

// The order here (captions, Visible, PerGroup) is the order ReadData expects; change both
// together.
void TColumn::WriteData(TColWriter& writer) const {
    writer.WriteListBegin();
    for (const auto& line : Captions) writer.WriteString(line);
    writer.WriteListEnd();
    writer.WriteBoolean(Visible);
    writer.WriteBoolean(PerGroup);
}

void TColumn::ReadData(TColReader& reader) {
    // Reading replaces the captions; without this they would be appended to those already there.
    Captions.clear();
    reader.ReadListBegin();
    while (!reader.EndOfList()) Captions.push_back(reader.ReadString());
    reader.ReadListEnd();
    Visible = reader.ReadBoolean();
    PerGroup = reader.ReadBoolean();
    // Data of the derived column type follows the common part, so Visible and PerGroup are already
    // set when it is read.
    ReadOwnData(reader);
}

bool TColumn::HasControls() const { return false; }
void TColumn::PlaceControls(TControlParent, int, int) {}
void TColumn::RemoveControls() {}

int TColumn::IndexOfData(const TData* data) const {
    for (int i = 0; i < RowCount(); ++i)
        if (Rows[i].get() == data) return i;
    return -1;
}

void TColumn::NotifyChanged(int row) {
    if (OnChanged) OnChanged(this, row);
}

void TColumn::CloneBaseInto(TColumn& target) const {
    target.Visible = Visible;
    target.Captions = Captions;
}

// Returns a half-open range, first row and the row after the last. With groups of 3 and 8 rows,
// row 7 of a per-group column gives first = 6 and the pair {6, 8}, as the last group is short.
std::pair<int, int> TColumn::RowsOfSet(int row) const {
    if (!PerGroup) return {row, row + 1};
    const int group = GetRowGroup();
    const int first = (row / group) * group;
    return {first, std::min(first + group, RowCount())};
}

// ---------------------------------------------------------------- TGridTableList

void TGridTableList::InsertItem(int i, TIntWrapper item) {
    // An index equal to Count is allowed and appends; Delete below needs an existing entry and
    // refuses it.
    if (i < 0 || i > Count())
        throw EListError("List index out of bounds (" + std::to_string(i) + ")");
    Items.insert(Items.begin() + i, item);
}
void TGridTableList::AddIndex(int32_t v) { InsertItem(Count(), {false, v}); }
// Stores the table's present position, or -1 for a table that is not in the list. Positions shift
// down when an earlier table is destroyed, while an entry made by AddIdentifier is looked up anew
// each time.
void TGridTableList::AddTable(const TGridTable* table) { AddIndex(IndexOfTable(table)); }
void TGridTableList::AddIdentifier(int32_t id) { InsertItem(Count(), {true, id}); }
void TGridTableList::InsertIndex(int i, int32_t v) { InsertItem(i, {false, v}); }
void TGridTableList::InsertTable(int i, const TGridTable* table) {
    InsertIndex(i, IndexOfTable(table));
}
void TGridTableList::InsertIdentifier(int i, int32_t id) { InsertItem(i, {true, id}); }
void TGridTableList::Delete(int i) {
    if (i < 0 || i >= Count())
        throw EListError("List index out of bounds (" + std::to_string(i) + ")");
    Items.erase(Items.begin() + i);
}
int TGridTableList::ResolvedIndex(int i) const {
    const TIntWrapper& item = Item(i);
    return item.IsIdentifier ? IndexOfIdentifier(item.Value) : item.Value;
}
// An unknown identifier and a stored -1 both end in TableAt(-1), which returns null, so callers
// must expect null.
TGridTable* TGridTableList::Tables(int i) const { return TableAt(ResolvedIndex(i)); }

// ---------------------------------------------------------------- registry and lookup

int TypeIdOf(std::type_index type) {
    // The first matching entry wins if a type was registered twice; UnregisterColumnType removes
    // all of its entries.
    for (const auto& [cls, id] : Registry())
        if (cls.Type == type) return id;
    return -1;
}
int TypeIdOf(const TColumn& column) { return TypeIdOf(std::type_index(typeid(column))); }

const TColumnClass* ColumnClassOf(int id) {
    for (const auto& [cls, rowId] : Registry())
        if (rowId == id) return &cls;
    return nullptr;
}

void RegisterColumnType(const TColumnClass& cls, int id) { Registry().emplace_back(cls, id); }

void UnregisterColumnType(std::type_index type) {
    auto& reg = Registry();
    reg.erase(std::remove_if(reg.begin(), reg.end(),
                             [&](const auto& row) { return row.first.Type == type; }),
              reg.end());
}

int ColumnTypeCount() { return static_cast<int>(Registry().size()); }

void RequireNoColumnTypes() {
    if (!Registry().empty()) throw Exception("Column Type list not empty");
}

TGridTable* TableAt(int index) {
    const auto& all = AllTables();
    if (index < 0 || index >= static_cast<int>(all.size())) return nullptr;
    return all[index];
}

int IndexOfTable(const TGridTable* table) {
    const auto& all = AllTables();
    auto it = std::find(all.begin(), all.end(), table);
    return it == all.end() ? -1 : static_cast<int>(it - all.begin());
}

int IndexOfIdentifier(int32_t id) {
    // Negative values are no identifiers: SetIdentifier ignores them, and the search would be
    // pointless.
    if (id < 0) return -1;
    const auto& all = AllTables();
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i]->Identifier() == id) return static_cast<int>(i);
    return -1;
}

int GridTableCount() { return static_cast<int>(AllTables().size()); }

// ---------------------------------------------------------------- TGridTable

TGridTable::TGridTable(TGridTable* owner) : FOwner(owner) {
    // A subtable starts with its owner's units, a table without owner with 1.
    FUnits = owner ? owner->Units() : 1;
    FIdentifier = TablesCreated()++;
    AllTables().push_back(this);
}

std::unique_ptr<TGridTable> TGridTable::CreateClone(TGridTable* owner, int number,
                                                    const TGridTable& tmpl) {
    auto clone = std::make_unique<TGridTable>(owner);
    clone->Caption = tmpl.Caption;
    clone->Comments = tmpl.Comments;
    clone->TopLeft = tmpl.TopLeft;
    // With no rows in the table, attaching the columns adds none. The rows are made in one go by
    // the later SetRowCount, so the clone ends with FMinRows rows however many the template has.
    clone->SetRowCount(0);
    clone->FMinRows = tmpl.FMinRows;
    clone->MaxRows = tmpl.MaxRows;
    for (const auto& column : tmpl.Columns) clone->AttachColumn(column->Clone(clone.get()));
    clone->SetNumber(number);
    clone->SetRowCount(clone->FMinRows);
    clone->DoChange();
    return clone;
}

TGridTable::~TGridTable() {
    if (FEditor) {
        TTableEditor* editor = FEditor;
        // Cleared before Dispose so that anything calling back into the table meanwhile finds no
        // editor.
        FEditor = nullptr;
        editor->Dispose();
    }
    OnChange = nullptr;
    OnCellChanged = nullptr;
    // Controls are taken away while the columns and their rows still exist. The table leaves the
    // global list last, so lookups made during this teardown still find it; after that, all later
    // tables move down one position.
    RemoveControls();
    SetRowCount(0);
    Columns.clear();
    auto& all = AllTables();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

int TGridTable::IndexOfColumn(const TColumn* column) const {
    for (int i = 0; i < ColumnCount(); ++i)
        if (Columns[i].get() == column) return i;
    return -1;
}

TData* TGridTable::GetCell(int col, int row) const { return GetColumn(col)->GetData(row); }
int32_t TGridTable::GetInteger(int col, int row) const { return GetColumn(col)->GetInteger(row); }

bool TGridTable::IsValidCell(int col, int row) const {
    return col >= 0 && col < ColumnCount() && row >= 0 && row < FRowCount;
}

int TGridTable::VisibleColumnCount() const {
    return static_cast<int>(
        std::count_if(Columns.begin(), Columns.end(), [](const auto& c) { return c->Visible; }));
}

TColumn* TGridTable::VisibleColumn(int i) const {
    if (i >= 0)
        for (const auto& c : Columns)
            if (c->Visible && i-- == 0) return c.get();
    throw EListError("Index out of bounds");
}

int TGridTable::VisibleIndexOf(const TColumn* column) const {
    int index = 0;
    for (const auto& c : Columns) {
        // Hidden columns take no index, and asking for one gives -1.
        if (!c->Visible) continue;
        if (c.get() == column) return index;
        ++index;
    }
    return -1;
}

int TGridTable::HeaderLineCount() const {
    int lines = 0;
    for (const auto& c : Columns)
        if (c->Visible) lines = std::max(lines, c->CaptionLineCount());
    return lines;
}

void TGridTable::AttachColumn(std::unique_ptr<TColumn> column) {
    TColumn* c = column.get();
    c->Table = this;
    // The callbacks capture this table and are set before any row is made, so a column can already
    // ask for the row group while it grows.
    c->OnChanged = [this](TColumn* col, int row) { ColumnChanged(col, row); };
    c->OnFocusCell = [this](TColumn* col, int row) { FocusCell(col, row); };
    c->OnGetRowGroup = [this]() { return FRowGroup; };
    c->OnChoicesChanged = [this](TColumn* col) { ChoicesChanged(col); };
    Columns.push_back(std::move(column));
    try {
        GrowColumn(*c);
    } catch (...) {
        // A column whose rows could not be made is dropped again; otherwise its row count would
        // disagree with the table's.
        Columns.pop_back();
        throw;
    }
    // PlaceControls has already run for the open editor, so a column added later gets its controls
    // here, for the row range remembered then.
    if (FEditor && FControlParent && c->HasControls() && c->Visible)
        c->PlaceControls(FControlParent, ControlTopRow, ControlRowCount);
}

void TGridTable::SetRowCount(int n) {
    // A negative count becomes 0. Neither MaxRows nor FMinRows is checked here and no change is
    // signalled; that is left to the caller.
    n = std::max(0, n);
    FRowCount = n;
    for (auto& c : Columns) {
        while (c->RowCount() > n) c->DeleteRow(c->RowCount() - 1);
        GrowColumn(*c);
    }
}

// Rows are added in whole groups, but a column never gets more rows than the
// table counts, or cells and row count would disagree.
void TGridTable::GrowColumn(TColumn& column) {
    // For 8 rows in groups of 3, an empty column gets 3, 3 and 2 rows. An override of InsertRows
    // must really add rows, or this loop does not end.
    while (column.RowCount() < FRowCount)
        column.InsertRows(this, column.RowCount(),
                          std::min(FRowGroup, FRowCount - column.RowCount()));
}

// MaxRows of 0 or less means no limit. Only a whole group counts: with 8 rows, groups of 3 and
// MaxRows 10, the answer is no because 11 exceeds 10.
bool TGridTable::CanAddGroup() const { return MaxRows <= 0 || FRowCount + FRowGroup <= MaxRows; }
bool TGridTable::CanDeleteGroup() const { return FRowCount - FRowGroup >= FMinRows; }

void TGridTable::CheckGrow() const {
    if (!CanAddGroup())
        throw ERowCountError("The table cannot have more than " + std::to_string(MaxRows) +
                             " rows.");
}

// A row outside the table would make the columns erase or insert out of range.
void TGridTable::CheckRow(int row, int last) const {
    if (row < 0 || row > last)
        throw EListError("List index out of bounds (" + std::to_string(row) + ")");
}

void TGridTable::AppendGroup() {
    // Checked before anything changes, so a refusal leaves the table as it was.
    CheckGrow();
    FRowCount += FRowGroup;
    for (auto& c : Columns) c->InsertRows(this, c->RowCount(), FRowGroup);
    DoChange();
}

void TGridTable::InsertGroup(int row) {
    // A row equal to the row count is valid here and addresses the end of the table.
    CheckRow(row, FRowCount);
    CheckGrow();
    FRowCount += FRowGroup;
    // The new group goes in front of the one holding the row, so no group is split: with groups of
    // 3, row 5 gives 3.
    const int at = FRowGroup * (row / FRowGroup);
    for (auto& c : Columns) c->InsertRows(this, at, FRowGroup);
    DoChange();
}

void TGridTable::DeleteGroup(int row) {
    CheckRow(row, FRowCount - 1);
    if (!CanDeleteGroup())
        throw ERowCountError("The table must have at least " + std::to_string(FMinRows) + " rows.");
    // The last group is short when the row count (set freely by SetRowCount)
    // is no multiple of RowGroup: only the rows that exist go.
    const int first = FRowGroup * (row / FRowGroup);
    // With 8 rows in groups of 3, row 7 gives first = 6 and count = 2, which leaves 6 rows.
    const int count = std::min(FRowGroup, FRowCount - first);
    FRowCount -= count;
    for (auto& c : Columns)
        for (int i = 0; i < count; ++i) c->DeleteRow(first);
    DoChange();
}

void TGridTable::SetIdentifier(int32_t v) {
    if (v < 0) return;
    // Identifiers are swapped rather than duplicated: if this table has 2 and asks for 5, the
    // holder of 5 gets 2. Negative values change nothing.
    for (TGridTable* t : AllTables())
        if (t->FIdentifier == v) t->FIdentifier = FIdentifier;
    FIdentifier = v;
}

void TGridTable::SetMinRows(int32_t v) {
    if (v <= 0) {
        // While loading, a bad value is replaced by 1 so that reading can go on; at other times it
        // is refused.
        if (!Loading) throw Exception("Value must be greater than 0");
        v = 1;
    }
    FMinRows = v;
}

// At least 1, since InsertGroup, DeleteGroup and RowsOfSet divide by the group size. Existing rows
// stay untouched.
void TGridTable::SetRowGroup(int32_t v) { FRowGroup = std::max<int32_t>(1, v); }

void TGridTable::SetUnits(int u) {
    if (u == FUnits) return;
    // The columns convert first, while the table still reports the old units; FUnits follows, and
    // then the change is signalled once.
    for (auto& c : Columns) c->SetUnits(u);
    FUnits = u;
    DoChange();
}

bool TGridTable::GetChanged() const {
    if (Changed) return true;
    return std::any_of(Columns.begin(), Columns.end(),
                       [](const auto& c) { return c->GetChanged(); });
}

void TGridTable::SetChanged(bool b) {
    if (b) {
        Changed = true;
        return;
    }
    Changed = false;
    // GetChanged also asks the columns, so clearing only the table's own flag could leave it
    // reporting a change. Setting the flag does not touch the columns.
    for (auto& c : Columns) c->ResetChanged();
}

void TGridTable::SetNumber(int n) {
    FNumber = n;
    if (FEditor) FEditor->SetCaption(Caption + " " + NumberPrefix());
}

std::string TGridTable::NumberPrefix() const {
    // The numbers of all owners come first, outermost leading, each with a blank before it: number
    // 3 in a table numbered 2 gives " 2 3". A number of 0 adds nothing.
    std::string prefix = FOwner ? FOwner->NumberPrefix() : std::string();
    if (FNumber != 0) prefix += " " + std::to_string(FNumber);
    return prefix;
}

void TGridTable::SetHelpPicture(const std::string& picture) {
    FHelpPicture = picture;
    if (FEditor) FEditor->HelpPictureChanged();
}

// The leading :: is needed, as the member of the same name would otherwise hide the free function.
void TGridTable::ReadColumns(TColReader& reader) { ::ReadColumns(*this, reader); }
void TGridTable::WriteColumns(TColWriter& writer) const { ::WriteColumns(*this, writer); }

void TGridTable::SetEditorFactory(TEditorFactory factory) { EditorFactory() = std::move(factory); }

void TGridTable::OpenEditor(bool modal) {
    // Nothing opens when no column is visible, no factory is set or the factory returns null. An
    // editor already open is executed again, and modal then has no effect.
    if (VisibleColumnCount() == 0) return;
    if (!FEditor) {
        if (!EditorFactory()) return;
        FEditor = EditorFactory()(*this, modal);
        if (!FEditor) return;
    }
    FEditor->Execute();
}

void TGridTable::Show() { OpenEditor(false); }
void TGridTable::ShowModal() { OpenEditor(true); }

void TGridTable::Reopen() {
    if (!FEditor) return;
    // Closing clears FEditor, so Show has the factory build a new editor instead of running the
    // old one.
    CloseEditor();
    Show();
}

void TGridTable::CloseEditor() {
    if (FEditor) {
        TTableEditor* editor = FEditor;
        // Controls and hooks go before Dispose, so that no column change can reach the editor
        // while it is being disposed of.
        RemoveControls();
        OnChange = nullptr;
        OnCellChanged = nullptr;
        FEditor = nullptr;
        editor->Dispose();
    }
    // Runs even when no editor was open.
    for (auto& c : Columns) c->FreeSubTables();
}

bool TGridTable::EditorIsModal() const { return FEditor && FEditor->IsModal(); }

// Detaches the table from its editor as CloseEditor does, but neither disposes of the editor nor
// frees subtables.
void TGridTable::EditorClosed() {
    RemoveControls();
    OnChange = nullptr;
    OnCellChanged = nullptr;
    FEditor = nullptr;
}

void TGridTable::PlaceControls(TControlParent parent, std::function<void()> changeHook,
                               std::function<void(int, int)> cellHook, int firstRow, int rowCount) {
    // Parent and row range are kept for columns attached while the editor is open.
    FControlParent = parent;
    ControlTopRow = firstRow;
    ControlRowCount = rowCount;
    OnChange = std::move(changeHook);
    OnCellChanged = std::move(cellHook);
    for (auto& c : Columns)
        if (c->HasControls()) c->PlaceControls(parent, firstRow, rowCount);
}

void TGridTable::RemoveControls() {
    for (auto& c : Columns)
        if (c->HasControls()) c->RemoveControls();
    // Without a parent, AttachColumn no longer places controls.
    FControlParent = nullptr;
}

void TGridTable::SyncTemplateLists() {
    if (Columns.empty()) return;
    const int choices = Columns[0]->ChoiceCount();
    // The first column decides how many templates are needed, one per choice; a negative choice
    // count means it offers none, and a single template serves all rows. With 3 choices and 1
    // template, two entries of -1, which resolve to no table, are added. Surplus entries go from
    // the end, so the leading ones keep their choice.
    const int count = choices >= 0 ? choices : 1;
    for (auto& c : Columns) {
        TGridTableList* templates = c->TemplateList();
        if (!templates) continue;
        while (templates->Count() < count) templates->AddIndex(-1);
        while (templates->Count() > count) templates->Delete(templates->Count() - 1);
    }
}

void TGridTable::ColumnChanged(TColumn* column, int row) {
    // A new choice in the first column makes the row's dependent cell out of date. It is renewed
    // before the cell hook below runs, so the hook already sees the new content.
    if (!Columns.empty() && Columns[0].get() == column && column->ChoiceCount() >= 0) {
        for (auto& c : Columns)
            if (c->TemplateList()) {
                c->RenewRow(row);
                break;
            }
    }
    if (OnCellChanged) OnCellChanged(IndexOfColumn(column), row);
}

void TGridTable::FocusCell(TColumn* column, int row) {
    // The editor's coordinates include one column ahead of the visible ones and the header lines
    // above the rows: with 2 header lines, row 0 of the first visible column is cell (1, 2).
    if (FEditor) FEditor->SetCurrentCell(VisibleIndexOf(column) + 1, row + HeaderLineCount());
}

void TGridTable::ChoicesChanged(TColumn* column) {
    // Choices of other columns do not affect the number of templates.
    if (!Columns.empty() && Columns[0].get() == column) SyncTemplateLists();
}

void TGridTable::DoChange() {
    if (OnChange) OnChange();
}
