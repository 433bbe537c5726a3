// Column types of the grid table: choice, integer, float with units, nested table, and text
// columns.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Evaluate.h"  // EAssignError, raised by cell entry
#include "Table.h"
#include "units.h"

// Registers the five column classes with their stream ids (0 .. 4). It runs
// once at program start, before any column stream is read.
void RegisterStandardColumnTypes();
// Removes the five classes again; the program does so at exit, before it
// requires the registry to be empty (RequireNoColumnTypes).
void UnregisterStandardColumnTypes();

// A choice per row, stored as the 1-based index of the choice.
class TEnumColumn : public TColumn {
public:
    explicit TEnumColumn(TGridTable* table);
    ~TEnumColumn() override;
    static std::unique_ptr<TColumn> CreateFromReader(TGridTable& table, TColReader& reader);

    const std::vector<std::string>& Choices() const { return FChoices; }
    void SetChoices(const std::vector<std::string>& choices);

    void InsertRows(TGridTable* table, int index, int count) override;
    void DeleteRow(int row) override;
    int32_t GetInteger(int row) const override;
    // Refuses a choice outside 1 .. number of choices before storing anything.
    void SetInteger(int row, int32_t value) override;
    std::string GetCellText(int row) const override;
    void SetCellText(int row, const std::string& text) override;
    bool ControlsPlaced() const override { return ControlParent != nullptr; }
    TRowControl* GetControl(int i) const override;
    int GetWidth(const TTextMeasure& canvas) const override;
    void WriteData(TColWriter& writer) const override;
    bool HasControls() const override { return true; }
    std::unique_ptr<TColumn> Clone(TGridTable* table) const override;
    void PlaceControls(TControlParent parent, int firstRow, int rowCount) override;
    void RemoveControls() override;
    int ChoiceCount() const override { return static_cast<int>(FChoices.size()); }

protected:
    void ReadOwnData(TColReader& reader) override;

private:
    void ComboChanged(TRowCombo* box);
    void ComboEntered(TRowCombo* box);
    std::vector<std::string> FChoices;
    std::vector<int32_t> Values;
    std::vector<std::unique_ptr<TRowCombo>> Combos;
    TControlParent ControlParent = nullptr;
};

// A whole number per row with a default and a range checked on entry.
class TIntColumn : public TColumn {
public:
    explicit TIntColumn(TGridTable* table);
    static std::unique_ptr<TColumn> CreateFromReader(TGridTable& table, TColReader& reader);

    void InsertRows(TGridTable* table, int index, int count) override;
    void DeleteRow(int row) override;
    int32_t GetInteger(int row) const override;
    void SetInteger(int row, int32_t value) override;
    std::string GetCellText(int row) const override;
    void SetCellText(int row, const std::string& text) override;
    int GetWidth(const TTextMeasure& canvas) const override;
    void WriteData(TColWriter& writer) const override;
    std::unique_ptr<TColumn> Clone(TGridTable* table) const override;

    int32_t Default = 0;
    int32_t Min = INT32_MIN;
    int32_t Max = INT32_MAX;

protected:
    void ReadOwnData(TColReader& reader) override;

private:
    std::vector<int32_t> Values;
};

// A number with a physical unit per row. A TopDepth column and the float
// column after it hold the top and bottom depths of each row, linked so that
// a row's top equals the bottom of the row above.
class TFloatColumn : public TColumn {
public:
    explicit TFloatColumn(TGridTable* table);
    static std::unique_ptr<TColumn> CreateFromReader(TGridTable& table, TColReader& reader);

    void InsertRows(TGridTable* table, int index, int count) override;
    void DeleteRow(int row) override;
    std::string GetCaptionLine(int i) const override;
    long double GetFloat(int row) const override;
    void SetFloat(int row, long double value) override;
    std::string GetCellText(int row) const override;
    void SetCellText(int row, const std::string& text) override;
    int GetWidth(const TTextMeasure& canvas) const override;
    void SetUnits(int units) override;
    void WriteData(TColWriter& writer) const override;
    std::unique_ptr<TColumn> Clone(TGridTable* table) const override;

    long double Default = 0;
    bool TopDepth = false;
    std::string UnitsCode;

protected:
    void ReadOwnData(TColReader& reader) override;

private:
    TFloatColumn* Neighbour(int offset) const;
    std::vector<long double> Values;
    TUnitsSwitchMemo Switches;
};

// Per row a nested grid table cloned from the template of the row's choice
// in column 0, or an object the application makes through OnInitRow. Each
// row is opened with a button.
class TTableColumn : public TColumn {
public:
    explicit TTableColumn(TGridTable* table);
    ~TTableColumn() override;
    static std::unique_ptr<TColumn> CreateFromReader(TGridTable& table, TColReader& reader);

    void InsertRows(TGridTable* table, int index, int count) override;
    void DeleteRow(int row) override;
    TGridTable* GetTable(int row) const override;
    TObject* GetObject(int row) const override;
    bool GetChanged() const override;
    bool ControlsPlaced() const override { return ControlParent != nullptr; }
    TRowControl* GetControl(int i) const override;
    void FreeSubTables() override;
    void ResetChanged() override;
    int GetWidth(const TTextMeasure& canvas) const override;
    void SetUnits(int units) override;
    void WriteData(TColWriter& writer) const override;
    bool HasControls() const override { return true; }
    std::unique_ptr<TColumn> Clone(TGridTable* table) const override;
    void PlaceControls(TControlParent parent, int firstRow, int rowCount) override;
    void RemoveControls() override;

    TGridTableList* TemplateList() override { return &Templates; }
    // Gives the row a fresh object for its current choice in column 0.
    void RenewRow(int row) override;
    // Numbers the rows from `row` to the last again.
    void Renumber(int row);
    // "row + 1: caption" of the row's button.
    std::string ButtonCaption(int row) const;
    void ButtonClick(int row);
    // A button received the focus: its row becomes the editor's current row.
    void ButtonEntered(int row);

    TGridTableList Templates;

protected:
    void ReadOwnData(TColReader& reader) override;

private:
    int Index() const;
    std::vector<std::unique_ptr<TObject>> RowObjects;
    std::vector<std::unique_ptr<TRowButton>> Buttons;
    TControlParent ControlParent = nullptr;
};

// A text per row.
class TStringColumn : public TColumn {
public:
    explicit TStringColumn(TGridTable* table);
    static std::unique_ptr<TColumn> CreateFromReader(TGridTable& table, TColReader& reader);

    void InsertRows(TGridTable* table, int index, int count) override;
    void DeleteRow(int row) override;
    std::string GetCellText(int row) const override;
    void SetCellText(int row, const std::string& text) override;
    int GetWidth(const TTextMeasure& canvas) const override;
    void WriteData(TColWriter& writer) const override;
    std::unique_ptr<TColumn> Clone(TGridTable* table) const override;

    std::string Default;
    long double MinWidth = 1.0L;  // inches

protected:
    void ReadOwnData(TColReader& reader) override;

private:
    std::vector<std::string> Texts;
};

// Markers that tell the current float and sub-table record layouts from the older ones.
extern const char* const FloatColumnMarker;  // "FLOATCOLUMN2"
extern const char* const FlexColumnMarker;   // "FLEXCOLUMN2"
