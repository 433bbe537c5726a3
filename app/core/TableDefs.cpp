// Stored definitions of the main window's eight grid tables, and their loading at start-up.
#include "TableDefs.h"

#include <array>
#include <climits>
#include <cstdint>

#include "ColStream.h"
#include "ColumnTypes.h"

namespace {

// The stored column lists are streams of the standard column types, which
// register themselves when their unit is linked. A static library leaves out
// a unit that nothing names, so the registration is named here: every program
// that loads these tables has the column types.
[[gnu::used]] void (*const StandardColumnTypes)() = &RegisterStandardColumnTypes;

// One stored column: its kind, caption lines (unused ones null), and the
// kind's own settings.
struct TColumnSpec {
    // The values are the column stream's type ids.
    enum TKind { Choice = 0, Integer = 1, Float = 2, SubTable = 3 } Kind;
    std::array<const char*, 3> Captions{};
    const char* Units = "";   // Float
    long double Default = 0;  // Float; Integer takes it as its default too
    bool Visible = true;
    int32_t Min = 0;  // Integer
    int32_t Max = 0;  // Integer
};
using C = TColumnSpec;

// The soil layer table's choices (column Type) and the identifiers of the
// property tables their rows are cloned from (column Layer), in choice order.
constexpr std::array<const char*, 3> kSoilChoices = {"sand", "clay", "silt"};
constexpr std::array<int32_t, 3> kLayerTemplates = {1, 2, 19};

constexpr auto kSoilLayerColumns = std::to_array<TColumnSpec>({
    {C::Choice, {"Soil Type"}},
    {C::Float, {"Depth at Bottom ", "of each Layer"}, "L2"},
    {C::SubTable, {"Layer Data"}},
    {C::Float, {"Max. Side Friction", ""}, "F/L2^2"},
    {C::Float, {"Max. End Bearing", ""}, "F/L2^2"},
    {C::Float, {"Reduction/Resistance ", "Factors on Side Friction"}, "", 1},
    {C::Float, {"Reduction/Resistance ", "Factors on End Bearing"}, "", 1},
});
static_assert(kSoilLayerColumns.size() == SoilColumn::Count);
static_assert(kSoilLayerColumns[SoilColumn::Type].Kind == C::Choice);
static_assert(kSoilLayerColumns[SoilColumn::Layer].Kind == C::SubTable);

constexpr auto kClayColumns = std::to_array<TColumnSpec>({
    {C::Float, {"Effective Unit ", "Weight,"}, "F/L2^3"},
    {C::Float, {"Undrained Shear", "Strength,"}, "F/L2^2"},
    {C::Float, {"Remolded Shear ", "Strength,"}, "F/L2^2"},
    {C::Float, {"Plastic Index (PI)", "(optional), %"}, ""},
    {C::Float, {"Yield Stress Ratio", "YSR (optional), "}, ""},
    {C::Float, {"Qc from CPT", "(optional],"}, "F/L2^2"},
    {C::Float, {"Unit Skin Friction", "(user specified),"}, "F/L2^2"},
    {C::Float, {"Unit End Bearing", "(user specified),"}, "F/L2^2"},
});
static_assert(kClayColumns.size() == ClayColumn::Count);

// Caption texts are kept exactly as the window has always shown them,
// misspellings and trailing blanks included.
constexpr auto kSandColumns = std::to_array<TColumnSpec>({
    {C::Float, {"Effective Unit ", "Weight,"}, "F/L2^3"},
    {C::Float, {"Friction ", "Angle (Deg.)"}, ""},
    {C::Integer, {"Blow Counts ", "(optional)"}, "", 0, true, 0, 100},
    {C::Float, {"Ko  "}, ""},
    {C::Float, {"Bearing Capacity ", "Factor, Nq (API)"}, ""},
    {C::Float, {"Qc from CPT", "(optional), "}, "F/L2^2", 0, false},
    {C::Float, {"Unit Skin Friction", "(user specified), "}, "F/L2^2"},
    {C::Float, {"Unit End Baering", "(user Specified),"}, "F/L2^2"},
});
static_assert(kSandColumns.size() == SandColumn::Count);
static_assert(kSandColumns[SandColumn::BlowCount].Kind == C::Integer);

constexpr auto kSiltColumns = std::to_array<TColumnSpec>({
    {C::Float, {"Effective Unit ", "Weight,"}, "F/L2^3"},
    {C::Float, {"Friction ", "Angle (Deg.)"}, ""},
    {C::Integer, {"Blow Counts ", "(optional)"}, "", 0, true, 0, 100},
    {C::Float, {"Ko  "}, ""},
    {C::Float, {"Undrained Shear", "Strength,"}, "F/L2^2"},
    {C::Float, {"Dummy"}, ""},
    {C::Float, {"Unit Skin Friction", "(user specified),"}, "F/L2^2"},
    {C::Float, {"Unit End Bearing", "(user specified),", ""}, "F/L2^2"},
});
static_assert(kSiltColumns.size() == SiltColumn::Count);
static_assert(kSiltColumns[SiltColumn::BlowCount].Kind == C::Integer);

// The second clay table is not used by any dialog; its columns follow the clay table's.
constexpr auto kClay2Columns = std::to_array<TColumnSpec>({
    {C::Float, {"Effective Unit Weight"}},
    {C::Float, {"Cohesive strength"}},
    {C::Float, {"Remold strength"}},
    {C::Float, {"PI"}},
    {C::Float, {"YSR"}},
    {C::Float, {"Qc"}},
    {C::Float, {"Unit Side Friction", "(user specified)"}},
    {C::Float, {"Unit End Bearing", "(user specified)"}},
});
static_assert(kClay2Columns.size() == ClayColumn::Count);

constexpr auto kTZDepthColumns = std::to_array<TColumnSpec>({
    {C::Float, {"Depth below the ground", "surface"}, "L2"},
});

constexpr auto kSoilProfileColumns = std::to_array<TColumnSpec>({
    {C::Integer, {"Layer Number"}, "", 0, true, INT32_MIN, INT32_MAX},
    {C::Float, {"Depth"}, ""},
});

constexpr auto kSectionColumns = std::to_array<TColumnSpec>({
    {C::Float, {"Distance from ", "pile head,"}, "L2"},
    {C::Float, {"Cross section area,"}, "L^2"},
});

// Writes the column records in the stored layout, independent of the column
// classes, so that reading them back checks the classes' readers.
template <std::size_t N>
std::vector<uint8_t> Columns(const std::array<TColumnSpec, N>& specs) {
    TColWriter w;
    w.WriteInteger(static_cast<int32_t>(N));
    for (const TColumnSpec& c : specs) {
        w.WriteInteger(static_cast<int32_t>(c.Kind));  // the stream's type id
        w.WriteListBegin();
        for (const char* line : c.Captions)
            if (line) w.WriteString(line);
        w.WriteListEnd();
        w.WriteBoolean(c.Visible);
        w.WriteBoolean(false);  // PerGroup
        switch (c.Kind) {
            case C::Choice:
                w.WriteListBegin();
                for (const char* choice : kSoilChoices) w.WriteString(choice);
                w.WriteListEnd();
                break;
            case C::Integer:
                w.WriteInteger(static_cast<int32_t>(c.Default));
                w.WriteInteger(c.Min);
                w.WriteInteger(c.Max);
                break;
            case C::Float:
                w.WriteBoolean(false);  // TopDepth
                w.WriteString("FLOATCOLUMN2");
                w.WriteString(c.Units);
                w.WriteFloat(c.Default);
                break;
            case C::SubTable:
                w.WriteString("FLEXCOLUMN2");
                w.WriteListBegin();
                for (int32_t id : kLayerTemplates) w.WriteInteger(id);
                w.WriteListEnd();
                break;
        }
    }
    return w.Bytes();
}

TTableDefinition Def(const char* name, int32_t id, const char* caption, int32_t minRows,
                     int32_t maxRows, bool hardwired, const char* topLeft,
                     std::vector<uint8_t> col) {
    TTableDefinition d;
    d.Name = name;
    d.Identifier = id;
    d.Caption = caption;
    d.MinRows = minRows;
    d.MaxRows = maxRows;
    d.HardwiredButton = hardwired;
    d.TopLeft = topLeft;
    d.Col = std::move(col);
    return d;
}

}  // namespace

const std::vector<TTableDefinition>& MainWindowTableDefinitions() {
    static const std::vector<TTableDefinition> definitions = {
        Def("D", 10, "Soil Properties", 1, 40, false, "Layer", Columns(kSoilLayerColumns)),
        Def("tblDataClay", 2, "Clay Layer Data", 2, 2, true, "Location, 1=Top, 2=Bottom",
            Columns(kClayColumns)),
        Def("tblDataSand", 1, "Sand Layer Data", 2, 2, true, "Location, 1=Top, 2=Bottom",
            Columns(kSandColumns)),
        Def("TblTZDepth", 0, "Depths for Internally-generated t-z curves", 1, 0, true, "",
            Columns(kTZDepthColumns)),
        Def("SoilProfile", 209, "Soil Profile", 1, 0, false, "", Columns(kSoilProfileColumns)),
        Def("Sectionaldata", 46, "Cross Section Area", 2, 100, false, "", Columns(kSectionColumns)),
        Def("tblClay2", 6, "", 2, 2, false, "", Columns(kClay2Columns)),
        Def("tblDataSilt", 19, "Silt Layer Data", 2, 2, true, "Location, 1=Top, 2=Bottom",
            Columns(kSiltColumns)),
    };
    return definitions;
}

const TTableDefinition& MainWindowTableDefinition(const std::string& name) {
    for (const auto& d : MainWindowTableDefinitions())
        if (d.Name == name) return d;
    throw Exception("No stored table named " + name);
}

void LoadTableDefinition(TGridTable& table, const TTableDefinition& definition) {
    table.BeginLoading();
    try {
        table.Caption = definition.Caption;
        table.SetIdentifier(definition.Identifier);
        table.MaxRows = definition.MaxRows;
        table.SetMinRows(definition.MinRows);
        table.HardwiredButton = definition.HardwiredButton;
        table.SetRowGroup(definition.RowGroup);
        table.TopLeft = definition.TopLeft;
        ReadColumns(table, definition.Col);
    } catch (...) {
        table.EndLoading();
        throw;
    }
    table.EndLoading();
}

std::vector<TGridTable*> TMainWindowTables::All() const {
    return {D.get(),           tblDataClay.get(),   tblDataSand.get(), TblTZDepth.get(),
            SoilProfile.get(), Sectionaldata.get(), tblClay2.get(),    tblDataSilt.get()};
}

TGridTable* TMainWindowTables::ByName(const std::string& name) const {
    const auto& defs = MainWindowTableDefinitions();
    const auto all = All();
    for (size_t i = 0; i < defs.size(); ++i)
        if (defs[i].Name == name) return all[i];
    return nullptr;
}

TMainWindowTables CreateMainWindowTables() {
    TMainWindowTables tables;
    std::unique_ptr<TGridTable>* slots[] = {
        &tables.D,           &tables.tblDataClay,   &tables.tblDataSand, &tables.TblTZDepth,
        &tables.SoilProfile, &tables.Sectionaldata, &tables.tblClay2,    &tables.tblDataSilt};
    const auto& defs = MainWindowTableDefinitions();
    for (size_t i = 0; i < defs.size(); ++i) {
        *slots[i] = std::make_unique<TGridTable>();
        LoadTableDefinition(**slots[i], defs[i]);
    }
    return tables;
}
