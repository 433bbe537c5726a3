// Column types of the grid table: choice, integer, float with units, nested table, and text
// columns.
#include "ColumnTypes.h"

#include <algorithm>
#include <cmath>
#include <typeindex>

#include "ColStream.h"
#include "Evaluate.h"
#include "VelString.h"
#include "SavedDigits.h"
#include "units.h"

// Implements the five kinds of grid column, each holding one value or object per row and storing
// its definition through the column stream. Row changes update a column's own storage first and
// then call TColumn; edits go through the setters, which store the value and then notify. Columns
// also lean on one another: a float column marked TopDepth shares its boundaries with the float
// column to its right, and a nested table column picks each row's template from the choice in
// column 0. This makes the order in which a table updates its columns matter. Choice and nested
// table columns also keep a pool of row controls, made and reused by PlaceControls.
const char* const FloatColumnMarker = "FLOATCOLUMN2";
// Both markers tell the present stream layout from an older one that had a different string in the
// same place, so changing their text would make stored definitions take the older path.
const char* const FlexColumnMarker = "FLEXCOLUMN2";

// Runs during static initialisation through the constant below. Each type goes in with a function
// that builds it from a stream and a number from 0 to 4. The stream code puts a type id before
// each column, so renumbering risks stored columns being read as another kind.
void RegisterStandardColumnTypes() {
    RegisterColumnType({std::type_index(typeid(TEnumColumn)), &TEnumColumn::CreateFromReader}, 0);
    RegisterColumnType({std::type_index(typeid(TIntColumn)), &TIntColumn::CreateFromReader}, 1);
    RegisterColumnType({std::type_index(typeid(TFloatColumn)), &TFloatColumn::CreateFromReader}, 2);
    RegisterColumnType({std::type_index(typeid(TTableColumn)), &TTableColumn::CreateFromReader}, 3);
    RegisterColumnType({std::type_index(typeid(TStringColumn)), &TStringColumn::CreateFromReader},
                       4);
}

// Goes by type, not by number; a type added to the registration above needs an entry here as well.
void UnregisterStandardColumnTypes() {
    for (const std::type_index type :
         {std::type_index(typeid(TEnumColumn)), std::type_index(typeid(TIntColumn)),
          std::type_index(typeid(TFloatColumn)), std::type_index(typeid(TTableColumn)),
          std::type_index(typeid(TStringColumn))})
        UnregisterColumnType(type);
}

namespace {
// The column kinds are known to the table model only through the registry,
// so the table itself never names them.
const bool StandardColumnTypesRegistered = (RegisterStandardColumnTypes(), true);
}  // namespace

namespace {

// Shared by the CreateFromReader functions. The column knows its table but is not yet attached to
// it, so table lookups made while reading find just the columns before it. If ReadData raises, the
// owner pointer frees the column.
template <class C>
std::unique_ptr<TColumn> ReadColumn(TGridTable& table, TColReader& reader) {
    auto column = std::make_unique<C>(&table);
    column->ReadData(reader);
    return column;
}

// Controls are cut or extended to `count`, each new one made by `make`.
template <class Control, class Make>
void ResizeControls(std::vector<std::unique_ptr<Control>>& controls, int count, Make make) {
    while (static_cast<int>(controls.size()) > count) controls.pop_back();
    while (static_cast<int>(controls.size()) < count) controls.push_back(make());
}

}  // namespace

// ---------------------------------------------------------------- TEnumColumn

TEnumColumn::TEnumColumn(TGridTable* table) : TColumn(table) {}
// The boxes hold callbacks that capture this column, so they go first, while the other members are
// still alive.
TEnumColumn::~TEnumColumn() { Combos.clear(); }

std::unique_ptr<TColumn> TEnumColumn::CreateFromReader(TGridTable& table, TColReader& reader) {
    return ReadColumn<TEnumColumn>(table, reader);
}

// Cells store positions in this list, counted from 1, so reordering the choices changes what
// existing cells stand for.
void TEnumColumn::SetChoices(const std::vector<std::string>& choices) {
    FChoices = choices;
    if (OnChoicesChanged) OnChoicesChanged(this);
}

void TEnumColumn::InsertRows(TGridTable* table, int index, int count) {
    // New cells start at 1, the first choice, since 0 is not a number SetInteger accepts.
    Values.insert(Values.begin() + index, count, 1);
    TColumn::InsertRows(table, index, count);
}

void TEnumColumn::DeleteRow(int row) {
    Values.erase(Values.begin() + row);
    TColumn::DeleteRow(row);
}

int32_t TEnumColumn::GetInteger(int row) const { return Values.at(row); }

// The range is checked before any row is touched, so a bad value changes nothing. With no choices
// defined, each value is refused.
void TEnumColumn::SetInteger(int row, int32_t value) {
    const int32_t choices = static_cast<int32_t>(FChoices.size());
    RequireFmt<EAssignError>(value >= 1 && value <= choices, "Choice must be between 1 and %d.",
                             choices);
    // RowsOfSet gives a half-open range: rows first to last - 1 receive the value.
    const auto [first, last] = RowsOfSet(row);
    for (int r = first; r < last; ++r) {
        // Rows that already hold the value send no notification.
        if (Values.at(r) == value) continue;
        // Stored before the boxes are updated, so that if SetItemIndex raises OnChange,
        // ComboChanged finds the cell already equal and stops there.
        Values[r] = value;
        for (auto& box : Combos)
            if (box->Row == r) box->SetItemIndex(value - 1);
        NotifyChanged(r);
    }
}

// Gives the choice's number rather than its wording, the form SetCellText takes back.
std::string TEnumColumn::GetCellText(int row) const { return std::to_string(GetInteger(row)); }

void TEnumColumn::SetCellText(int row, const std::string& text) {
    const long double value = Evaluate(text);
    Require<EAssignError>(IsWholeNumber(value), "Value must be an integer.");
    SetInteger(row, static_cast<int32_t>(Round(value)));
}

TRowControl* TEnumColumn::GetControl(int i) const { return Combos.at(i).get(); }

// At least one and a half inches: 144 pixels at 96 per inch. Multiplying before dividing keeps the
// half in integer arithmetic.
int TEnumColumn::GetWidth(const TTextMeasure& canvas) const {
    return std::max(TColumn::GetWidth(canvas), canvas.PixelsPerInch() * 3 / 2);
}

void TEnumColumn::WriteData(TColWriter& writer) const {
    TColumn::WriteData(writer);
    writer.WriteListBegin();
    for (const auto& choice : FChoices) writer.WriteString(choice);
    writer.WriteListEnd();
}

// Fills the list directly instead of through SetChoices, so OnChoicesChanged is not raised while a
// definition loads.
void TEnumColumn::ReadOwnData(TColReader& reader) {
    FChoices.clear();
    reader.ReadListBegin();
    while (!reader.EndOfList()) FChoices.push_back(reader.ReadString());
    reader.ReadListEnd();
}

std::unique_ptr<TColumn> TEnumColumn::Clone(TGridTable* table) const {
    auto clone = std::make_unique<TEnumColumn>(table);
    CloneBaseInto(*clone);
    clone->FChoices = FChoices;
    return clone;
}

// Works as a pool: box i serves row firstRow + i, and a later call with another firstRow reuses
// the same boxes. The parent is fixed until RemoveControls clears it.
void TEnumColumn::PlaceControls(TControlParent parent, int firstRow, int rowCount) {
    Require<Exception>(ControlParent == nullptr || ControlParent == parent,
                       "Error attempt to change parent with controls already allocated");
    Require<Exception>(parent != nullptr, "null parent");
    ControlParent = parent;
    ResizeControls(Combos, std::max(0, rowCount), [&] {
        auto box = TRowControlFactory::NewCombo(parent);
        box->DropDownCount = 11;
        box->SetItems(FChoices);
        // The callbacks need the box itself, not its row, because Row changes on each placement.
        // The raw pointer is stored inside the box it points to, so it does not outlive it.
        TRowCombo* raw = box.get();
        box->OnChange = [this, raw] { ComboChanged(raw); };
        box->OnEnter = [this, raw] { ComboEntered(raw); };
        return box;
    });
    for (int i = 0; i < static_cast<int>(Combos.size()); ++i) {
        TRowCombo& box = *Combos[i];
        // Row is set before the item index, so a change event raised by SetItemIndex compares
        // against the right cell.
        box.Row = firstRow + i;
        box.SetVisible(false);
        // A box may be placed beyond the rows that exist; it then shows no selection (-1).
        // Otherwise cell value 3 selects item 2.
        const bool known = box.Row >= 0 && box.Row < RowCount();
        box.SetItemIndex(known ? Values[box.Row] - 1 : -1);
    }
}

void TEnumColumn::ComboChanged(TRowCombo* box) {
    RaiseIf<Exception>(box->Row < 0, "Unexpected row for combobox");
    // Item indexes count from 0 and cell values from 1. An empty selection (-1) gives 0, which
    // SetInteger refuses.
    const int32_t value = box->ItemIndex + 1;
    if (value != GetInteger(box->Row)) SetInteger(box->Row, value);
}

void TEnumColumn::ComboEntered(TRowCombo* box) {
    RaiseIf<Exception>(box->Row < 0, "Unexpected row for combobox");
    if (OnFocusCell) OnFocusCell(this, box->Row);
}

// Clearing the parent is what lets the next PlaceControls use a different one.
void TEnumColumn::RemoveControls() {
    Combos.clear();
    ControlParent = nullptr;
}

// ---------------------------------------------------------------- TIntColumn

TIntColumn::TIntColumn(TGridTable* table) : TColumn(table) {}

std::unique_ptr<TColumn> TIntColumn::CreateFromReader(TGridTable& table, TColReader& reader) {
    return ReadColumn<TIntColumn>(table, reader);
}

void TIntColumn::InsertRows(TGridTable* table, int index, int count) {
    Values.insert(Values.begin() + index, count, Default);
    TColumn::InsertRows(table, index, count);
}

void TIntColumn::DeleteRow(int row) {
    Values.erase(Values.begin() + row);
    TColumn::DeleteRow(row);
}

int32_t TIntColumn::GetInteger(int row) const { return Values.at(row); }

// Applies no limits of its own: Min and Max are checked in SetCellText, so a direct caller can go
// outside them. Unlike a choice column, it notifies even when the value stays the same.
void TIntColumn::SetInteger(int row, int32_t value) {
    const auto [first, last] = RowsOfSet(row);
    for (int r = first; r < last; ++r) {
        Values.at(r) = value;
        NotifyChanged(r);
    }
}

std::string TIntColumn::GetCellText(int row) const { return std::to_string(GetInteger(row)); }

// With an editor present the entry must be whole and within Min and Max; without one it is rounded
// to a whole number and just has to fit 32 bits.
void TIntColumn::SetCellText(int row, const std::string& text) {
    const long double value = Evaluate(text);
    if (Table && Table->Editor()) {
        // Allows a tiny fraction left over from arithmetic: 3.00000000005 passes and 3.5 does not.
        Require<EAssignError>(std::fabs(Frac(value)) <= 1e-10L, "Entry must be an integer.");
        RequireFmt<EAssignError>(value >= Min && value <= Max, "Entry must be between %d and %d.",
                                 Min, Max);
    }
    // Even without the editor's checks a value must fit the cell, or it would
    // be stored wrapped around.
    const long double rounded = std::nearbyint(value);
    // Tests the rounded value, so 2147483647.4 passes and 2147483647.6 does not. NaN fails both
    // comparisons and is refused.
    RequireFmt<EAssignError>(rounded >= INT32_MIN && rounded <= INT32_MAX,
                             "Entry must be between %d and %d.", INT32_MIN, INT32_MAX);
    SetInteger(row, static_cast<int32_t>(Round(value)));
}

int TIntColumn::GetWidth(const TTextMeasure& canvas) const {
    return std::max(TColumn::GetWidth(canvas), canvas.PixelsPerInch() / 2);
}

void TIntColumn::WriteData(TColWriter& writer) const {
    TColumn::WriteData(writer);
    // The three numbers carry no names in the stream; ReadOwnData must take them in this same
    // order.
    writer.WriteInteger(Default);
    writer.WriteInteger(Min);
    writer.WriteInteger(Max);
}

void TIntColumn::ReadOwnData(TColReader& reader) {
    Default = reader.ReadInteger();
    Min = reader.ReadInteger();
    Max = reader.ReadInteger();
}

std::unique_ptr<TColumn> TIntColumn::Clone(TGridTable* table) const {
    auto clone = std::make_unique<TIntColumn>(table);
    CloneBaseInto(*clone);
    clone->Default = Default;
    clone->Min = Min;
    clone->Max = Max;
    return clone;
}

// ---------------------------------------------------------------- TFloatColumn

TFloatColumn::TFloatColumn(TGridTable* table) : TColumn(table) {}

std::unique_ptr<TColumn> TFloatColumn::CreateFromReader(TGridTable& table, TColReader& reader) {
    return ReadColumn<TFloatColumn>(table, reader);
}

// Gives null when there is no table, when the position is outside it, or when the column there is
// not a float column. Callers use 1 for the column to the right and -1 for the left.
TFloatColumn* TFloatColumn::Neighbour(int offset) const {
    if (!Table) return nullptr;
    const int index = Table->IndexOfColumn(this) + offset;
    // The first test matters for a column not yet in the table: its index is -1, and an offset of
    // 1 would otherwise land on column 0.
    if (Table->IndexOfColumn(this) < 0 || index < 0 || index >= Table->ColumnCount())
        return nullptr;
    return dynamic_cast<TFloatColumn*>(Table->GetColumn(index));
}

// Keeps top[r + 1] equal to bottom[r] across the insertion, which needs the top column to be
// handled first. With tops 0, 10, 20 and bottoms 10, 20, 30, one row put in at 1 takes top 10 from
// bottom[0], giving 0, 10, 10, 20. The bottom column then reads top[2] = 10 and becomes 10, 10,
// 20, 30.
void TFloatColumn::InsertRows(TGridTable* table, int index, int count) {
    // Read before TColumn::InsertRows, as the boundary tests below are about the rows present
    // before the insertion.
    const int oldCount = RowCount();
    long double value = Default;
    if (TopDepth && count > 0) {
        TFloatColumn* bottom = Neighbour(1);
        // Raised before this column's storage changes.
        Require<Exception>(bottom != nullptr,
                           "If column if a topdepth then the next column must be a float column");
        // The new rows start with no thickness at the boundary they are put in.
        if (index >= 1 && index <= oldCount - 1) value = bottom->GetFloat(index - 1);
    } else if (TFloatColumn* top = Neighbour(-1); top && top->TopDepth && index < oldCount) {
        // The top column has its new rows already; the row after them keeps its top.
        value = top->GetFloat(index + count);
    }
    Values.insert(Values.begin() + index, count, value);
    TColumn::InsertRows(table, index, count);
}

// Closes the gap left by an inner row by moving the next row's top up. Removing row 1 from tops 0,
// 10, 20 and bottoms 10, 20, 30 sets top[2] to bottom[0] = 10, leaving tops 0, 10 and later
// bottoms 10, 30. The first and last rows have no neighbour on one side and need no repair.
void TFloatColumn::DeleteRow(int row) {
    if (TopDepth && row > 0 && row < RowCount() - 1)
        if (TFloatColumn* bottom = Neighbour(1)) Values[row + 1] = bottom->GetFloat(row - 1);
    Values.erase(Values.begin() + row);
    TColumn::DeleteRow(row);
}

std::string TFloatColumn::GetCaptionLine(int i) const {
    std::string line = TColumn::GetCaptionLine(i);
    // Units go on the last caption line alone, and are taken as English when the column has no
    // table.
    if (i == CaptionLineCount() - 1 && !UnitsCode.empty())
        line =
            Format("%s (%s)  ", line, UnitsLabel(UnitsCode, Table ? Table->Units() : UnitsEnglish));
    return line;
}

long double TFloatColumn::GetFloat(int row) const { return Values.at(row); }

// Setting one side of a boundary also sets the other: a new top in row 2 becomes the bottom of row
// 1, and a new bottom in row 1 becomes the top of row 2. Columns set per group skip this and write
// the value to the rows of the group.
void TFloatColumn::SetFloat(int row, long double value) {
    if (PerGroup) {
        const auto [first, last] = RowsOfSet(row);
        for (int r = first; r < last; ++r) {
            Values.at(r) = value;
            NotifyChanged(r);
        }
        return;
    }
    Values.at(row) = value;
    if (TopDepth && row > 0) {
        if (TFloatColumn* bottom = Neighbour(1)) {
            // Writes the neighbour's storage directly; calling its SetFloat would come back to
            // this column. Both cells are stored before either notification, so handlers see a
            // matching boundary.
            bottom->Values.at(row - 1) = value;
            bottom->NotifyChanged(row - 1);
        }
    } else if (TFloatColumn* top = Neighbour(-1); top && top->TopDepth && row < RowCount() - 1) {
        top->Values.at(row + 1) = value;
        top->NotifyChanged(row + 1);
    }
    NotifyChanged(row);
}

// The text is rounded to SavedCellDigits while the cell keeps its full value, so feeding the text
// back through SetCellText can change the number.
std::string TFloatColumn::GetCellText(int row) const {
    return FormatGeneral(GetFloat(row), SavedCellDigits);
}

void TFloatColumn::SetCellText(int row, const std::string& text) {
    const long double value = Evaluate(text);
    // A cell is saved with its eight digits and the engine reads doubles: a
    // larger magnitude (1e400 is a fine extended value) would be saved as a
    // number the engine refuses at run time.
    const long double largest = LargestSavedValue(SavedCellDigits);
    const std::string shown = FormatGeneral(largest, SavedCellDigits);
    // The limits themselves are allowed. NaN fails both comparisons and is refused.
    Require<EAssignError>(value >= -largest && value <= largest,
                          "Entry must be between -" + shown + " and " + shown + ".");
    SetFloat(row, value);
}

int TFloatColumn::GetWidth(const TTextMeasure& canvas) const {
    return std::max(TColumn::GetWidth(canvas), canvas.PixelsPerInch() / 2);
}

// The old system is taken from the table, so this must run while the table still reports the units
// being left.
void TFloatColumn::SetUnits(int units) {
    const int from = Table ? Table->Units() : UnitsEnglish;
    const long double factor = UnitFactor(from, units, UnitsCode);
    if (factor == 1.0L) return;  // the same system, or a column without units
    // The whole product is kept: the cell's text and the saved file round, the value never.
    Switches.Begin(from, units);
    for (int r = 0; r < RowCount(); ++r) {
        Values[r] = Switches.Convert(UnitsCode, Values[r], factor);
        NotifyChanged(r);
    }
}

void TFloatColumn::WriteData(TColWriter& writer) const {
    TColumn::WriteData(writer);
    // TopDepth comes before the marker because both layouts start with it; the marker then takes
    // the place where the older layout had its units code.
    writer.WriteBoolean(TopDepth);
    writer.WriteString(FloatColumnMarker);
    writer.WriteString(UnitsCode);
    writer.WriteFloat(Default);
}

void TFloatColumn::ReadOwnData(TColReader& reader) {
    TopDepth = reader.ReadBoolean();
    const std::string text = reader.ReadString();
    // This works as long as no units code has the same text as the marker.
    if (text == FloatColumnMarker) {
        UnitsCode = reader.ReadString();
        Default = reader.ReadFloat();
    } else {  // older layout: the units code alone, default 0
        UnitsCode = text;
        Default = 0;
    }
}

std::unique_ptr<TColumn> TFloatColumn::Clone(TGridTable* table) const {
    auto clone = std::make_unique<TFloatColumn>(table);
    CloneBaseInto(*clone);
    clone->TopDepth = TopDepth;
    clone->UnitsCode = UnitsCode;
    clone->Default = Default;
    return clone;
}

// ---------------------------------------------------------------- TTableColumn

TTableColumn::TTableColumn(TGridTable* table) : TColumn(table) {}

// Buttons go first because their callbacks capture this column and look up the row objects.
TTableColumn::~TTableColumn() {
    Buttons.clear();
    RowObjects.clear();
}

std::unique_ptr<TColumn> TTableColumn::CreateFromReader(TGridTable& table, TColReader& reader) {
    return ReadColumn<TTableColumn>(table, reader);
}

int TTableColumn::Index() const { return Table ? Table->IndexOfColumn(this) : -1; }

// Empty slots go in first, then each is filled by RenewRow, which reads the row's choice from
// column 0; that column must already have the new rows. The rows pushed down are renumbered last:
// two rows put in at 1 move old row 1 to index 3, so its sub-table gets number 4.
void TTableColumn::InsertRows(TGridTable* table, int index, int count) {
    // One slot at a time, because owner pointers cannot be copied as a repeated fill would need.
    for (int i = 0; i < count; ++i) RowObjects.insert(RowObjects.begin() + index, nullptr);
    TColumn::InsertRows(table, index, count);
    for (int r = index; r < index + count; ++r) RenewRow(r);
    Renumber(index + count);
}

void TTableColumn::DeleteRow(int row) {
    // Taken out first so that a failing callback below cannot see a dead row.
    std::unique_ptr<TObject> gone = std::move(RowObjects.at(row));
    RowObjects.erase(RowObjects.begin() + row);
    TColumn::DeleteRow(row);
    // Destroyed after the row is gone from this column and from TColumn, and before the rows that
    // moved up get their new numbers.
    gone.reset();
    Renumber(row);
}

// Null means the row has no object. An object that is not a grid table, as OnInitRow can supply,
// raises instead of passing for an empty row; GetObject returns either kind.
TGridTable* TTableColumn::GetTable(int row) const {
    TObject* object = RowObjects.at(row).get();
    if (!object) return nullptr;
    auto* table = dynamic_cast<TGridTable*>(object);
    if (!table) throw EInvalidCast("Data of wrong type");
    return table;
}

TObject* TTableColumn::GetObject(int row) const { return RowObjects.at(row).get(); }

// Stops at the first changed row. Sub-tables answer for themselves, other objects through
// OnGetChanged; without that handler they count as unchanged.
bool TTableColumn::GetChanged() const {
    for (int r = 0; r < static_cast<int>(RowObjects.size()); ++r) {
        TObject* object = RowObjects[r].get();
        if (!object) continue;
        if (auto* sub = dynamic_cast<TGridTable*>(object)) {
            if (sub->GetChanged()) return true;
        } else if (Table && Table->OnGetChanged) {
            bool changed = false;
            Table->OnGetChanged(Table, Index(), r, object, changed);
            if (changed) return true;
        }
    }
    return false;
}

TRowControl* TTableColumn::GetControl(int i) const { return Buttons.at(i).get(); }

// Destroys nothing: sub-tables close their editors, other objects are handed to OnHide, and the
// rows keep their objects.
void TTableColumn::FreeSubTables() {
    for (int r = 0; r < static_cast<int>(RowObjects.size()); ++r) {
        TObject* object = RowObjects[r].get();
        if (auto* sub = dynamic_cast<TGridTable*>(object))
            sub->CloseEditor();
        else if (object && Table && Table->OnHide)
            Table->OnHide(Table, Index(), r, object);
    }
}

void TTableColumn::ResetChanged() {
    for (int r = 0; r < static_cast<int>(RowObjects.size()); ++r) {
        TObject* object = RowObjects[r].get();
        if (auto* sub = dynamic_cast<TGridTable*>(object))
            sub->SetChanged(false);
        else if (object && Table && Table->OnResetChanged)
            Table->OnResetChanged(Table, Index(), r, object);
    }
}

int TTableColumn::GetWidth(const TTextMeasure& canvas) const {
    return std::max(TColumn::GetWidth(canvas), 2 * canvas.PixelsPerInch());
}

// Passes the new system down, so sub-tables convert their own cells; other objects depend on an
// OnSetUnits handler.
void TTableColumn::SetUnits(int units) {
    for (int r = 0; r < static_cast<int>(RowObjects.size()); ++r) {
        TObject* object = RowObjects[r].get();
        if (auto* sub = dynamic_cast<TGridTable*>(object))
            sub->SetUnits(units);
        else if (object && Table && Table->OnSetUnits)
            Table->OnSetUnits(Table, Index(), r, object, units);
    }
}

void TTableColumn::WriteData(TColWriter& writer) const {
    TColumn::WriteData(writer);
    writer.WriteString(FlexColumnMarker);
    writer.WriteListBegin();
    for (int i = 0; i < Templates.Count(); ++i) {
        const TGridTable* tmpl = Templates.Tables(i);
        // An entry without a template is written as -1 so that the later ones keep their
        // positions, which RenewRow matches to choices.
        writer.WriteInteger(tmpl ? tmpl->Identifier() : -1);
    }
    writer.WriteListEnd();
}

// The list is in choice order, entry 0 serving choice 1. The older layout holds a single number,
// which is spread over the choices of column 0 to give the same shape.
void TTableColumn::ReadOwnData(TColReader& reader) {
    const std::string marker = reader.ReadString();
    if (marker == FlexColumnMarker) {
        reader.ReadListBegin();
        while (!reader.EndOfList()) Templates.AddIdentifier(reader.ReadInteger());
        reader.ReadListEnd();
        return;
    }
    // Older layout: one template reference for the whole column.
    const int32_t v = reader.ReadInteger();
    TEnumColumn* first = nullptr;
    // Column 0 is available here because columns are attached one by one as they are read.
    if (Table && Table->ColumnCount() > 0) first = dynamic_cast<TEnumColumn*>(Table->GetColumn(0));
    if (!first) {
        Templates.AddIndex(v);
        return;
    }
    const int choices = static_cast<int>(first->Choices().size());
    // With three choices and a stored number of 7, a hardwired button gives the indexes 7, 7, 7;
    // otherwise the number is not used and the entries are the identifiers 1, 2, 3.
    for (int k = 1; k <= choices; ++k) {
        if (Table->HardwiredButton)
            Templates.AddIndex(v);
        else
            Templates.AddIdentifier(k);
    }
}

std::unique_ptr<TColumn> TTableColumn::Clone(TGridTable* table) const {
    auto clone = std::make_unique<TTableColumn>(table);
    CloneBaseInto(*clone);
    // Copies resolved positions instead of identifiers, so the clone's entries do not have to be
    // looked up by identifier again.
    for (int i = 0; i < Templates.Count(); ++i)
        clone->Templates.AddIndex(Templates.ResolvedIndex(i));
    return clone;
}

// Replaces the row's object, destroying the one before. The choice picks a template to clone;
// without one, OnInitRow may supply an object, and without that handler the row becomes empty.
// When column 0 is not a choice column, each row counts as choice 1.
void TTableColumn::RenewRow(int row) {
    int choice = 1;
    if (Table && Table->ColumnCount() > 0)
        if (auto* first = dynamic_cast<TEnumColumn*>(Table->GetColumn(0)))
            choice = first->GetInteger(row);
    // A choice outside the list, or an entry with no template, gives null and so falls through to
    // OnInitRow.
    TGridTable* tmpl =
        choice >= 1 && choice <= Templates.Count() ? Templates.Tables(choice - 1) : nullptr;
    if (tmpl) {
        RowObjects.at(row) = TGridTable::CreateClone(Table, row + 1, *tmpl);
    } else if (Table && Table->OnInitRow) {
        std::unique_ptr<TObject> object;
        // The object reaches RowObjects after OnSetRow has returned, so a handler that looks up
        // the row meanwhile still finds the old content.
        Table->OnInitRow(Table, Index(), row, choice, object);
        // A failing OnSetRow frees the new object through its owner pointer.
        if (Table->OnSetRow) Table->OnSetRow(Table, Index(), object.get(), row);
        RowObjects.at(row) = std::move(object);
    } else {
        RowObjects.at(row).reset();
    }
    // Refreshed last, since the caption is taken from the object just stored.
    for (auto& button : Buttons)
        if (button->Row == row) button->SetCaption(ButtonCaption(row));
}

// Sub-tables are numbered from 1, while OnSetRow receives the row index counted from 0. A start
// past the last row does nothing, as after deleting the last row.
void TTableColumn::Renumber(int row) {
    for (int r = std::max(0, row); r < static_cast<int>(RowObjects.size()); ++r) {
        TObject* object = RowObjects[r].get();
        if (auto* sub = dynamic_cast<TGridTable*>(object))
            sub->SetNumber(r + 1);
        else if (object && Table && Table->OnSetRow)
            Table->OnSetRow(Table, Index(), object, r);
    }
}

std::string TTableColumn::ButtonCaption(int row) const {
    std::string text;
    TObject* object = RowObjects.at(row).get();
    if (auto* sub = dynamic_cast<TGridTable*>(object))
        text = sub->Caption;
    else if (object && Table && Table->OnGetButtonCaption)
        Table->OnGetButtonCaption(Table, Index(), row, object, text);
    // Row 2 with the text Layer gives "3: Layer"; a row without an object shows the number and an
    // empty text.
    return Format("%d: %s", row + 1, text);
}

// Sub-tables open their own editor. Other rows go to OnButtonClick, including empty ones, for
// which the handler receives a null object.
void TTableColumn::ButtonClick(int row) {
    TObject* object = RowObjects.at(row).get();
    if (auto* sub = dynamic_cast<TGridTable*>(object)) {
        if (Table && Table->EditorIsModal())
            sub->ShowModal();
        else
            sub->Show();
    } else if (Table && Table->OnButtonClick) {
        Table->OnButtonClick(Table, Index(), row, object);
    }
}

void TTableColumn::ButtonEntered(int row) {
    // A button with a negative row is ignored here, whereas a combo box in that state raises.
    if (row >= 0 && OnFocusCell) OnFocusCell(this, row);
}

// Stricter than the choice column: the whole range must exist, because ButtonCaption looks up each
// row's object. With 10 rows, first row 8 and count 3 are refused, as 8 + 3 is more than 10.
void TTableColumn::PlaceControls(TControlParent parent, int firstRow, int rowCount) {
    Require<Exception>(ControlParent == nullptr || ControlParent == parent,
                       "Attempt to change parent with controls already allocated");
    Require<Exception>(parent != nullptr, "null parent");
    RequireFmt<Exception>(firstRow >= 0 && firstRow < RowCount(), "ATopRow %d", firstRow);
    RequireFmt<Exception>(rowCount > 0 && firstRow + rowCount <= RowCount(), "ACount %d", rowCount);
    ControlParent = parent;
    ResizeControls(Buttons, rowCount, [&] {
        auto button = TRowControlFactory::NewButton(parent);
        TRowButton* raw = button.get();
        // Row is read at the time of the click, so a reused button acts on the row it was last
        // given.
        button->OnClick = [this, raw] { ButtonClick(raw->Row); };
        button->OnEnter = [this, raw] { ButtonEntered(raw->Row); };
        return button;
    });
    for (int i = 0; i < rowCount; ++i) {
        TRowButton& button = *Buttons[i];
        // Set before the caption, which is built from it.
        button.Row = firstRow + i;
        button.SetVisible(false);
        button.SetCaption(ButtonCaption(button.Row));
    }
}

void TTableColumn::RemoveControls() {
    Buttons.clear();
    ControlParent = nullptr;
}

// ---------------------------------------------------------------- TStringColumn

TStringColumn::TStringColumn(TGridTable* table) : TColumn(table) {}

std::unique_ptr<TColumn> TStringColumn::CreateFromReader(TGridTable& table, TColReader& reader) {
    return ReadColumn<TStringColumn>(table, reader);
}

void TStringColumn::InsertRows(TGridTable* table, int index, int count) {
    Texts.insert(Texts.begin() + index, count, Default);
    TColumn::InsertRows(table, index, count);
}

void TStringColumn::DeleteRow(int row) {
    Texts.erase(Texts.begin() + row);
    TColumn::DeleteRow(row);
}

std::string TStringColumn::GetCellText(int row) const { return Texts.at(row); }

// Takes the text as it stands, without evaluating it, and notifies even if a cell already held it.
void TStringColumn::SetCellText(int row, const std::string& text) {
    const auto [first, last] = RowsOfSet(row);
    for (int r = first; r < last; ++r) {
        Texts.at(r) = text;
        NotifyChanged(r);
    }
}

int TStringColumn::GetWidth(const TTextMeasure& canvas) const {
    // MinWidth is in inches and may be fractional: 1.5 at 96 pixels per inch gives 144.
    return std::max(TColumn::GetWidth(canvas),
                    static_cast<int>(Round(MinWidth * canvas.PixelsPerInch())));
}

void TStringColumn::WriteData(TColWriter& writer) const {
    TColumn::WriteData(writer);
    writer.WriteString(Default);
    writer.WriteFloat(MinWidth);
}

// Follows the order of WriteData. ReadFloat takes integer tags too, so a whole-number width stored
// that way is also read.
void TStringColumn::ReadOwnData(TColReader& reader) {
    Default = reader.ReadString();
    MinWidth = reader.ReadFloat();
}

// Copies the settings that shape new rows; the cell texts are not copied in this method.
std::unique_ptr<TColumn> TStringColumn::Clone(TGridTable* table) const {
    auto clone = std::make_unique<TStringColumn>(table);
    CloneBaseInto(*clone);
    clone->Default = Default;
    clone->MinWidth = MinWidth;
    return clone;
}
