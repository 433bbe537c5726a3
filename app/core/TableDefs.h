// Stored definitions of the main window's eight grid tables, and their loading at start-up.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Table.h"

// Column indexes of the soil layer table and of the nested property tables,
// each list ending in its column count (plain integers, as the tables of
// different soils share column places). The stored column lists in
// TableDefs.cpp are checked against these counts when compiled, so a column
// added here without its definition there (or the other way round) does not
// build.
namespace SoilColumn {
constexpr int Type = 0;
constexpr int Bottom = 1;
constexpr int Layer = 2;
constexpr int MaxSide = 3;
constexpr int MaxEnd = 4;
constexpr int SideFactor = 5;
constexpr int EndFactor = 6;
constexpr int Count = 7;
static_assert(EndFactor + 1 == Count, "a new last column raises Count");
}  // namespace SoilColumn

namespace SandColumn {
constexpr int UnitWeight = 0;
constexpr int FrictionAngle = 1;
constexpr int BlowCount = 2;
constexpr int Ko = 3;
constexpr int Nq = 4;
constexpr int Qc = 5;
constexpr int UserSide = 6;
constexpr int UserEnd = 7;
constexpr int Count = 8;
static_assert(UserEnd + 1 == Count, "a new last column raises Count");
}  // namespace SandColumn

namespace ClayColumn {
constexpr int UnitWeight = 0;
constexpr int Undrained = 1;
constexpr int Remolded = 2;
constexpr int PI = 3;
constexpr int YSR = 4;
constexpr int Qc = 5;
constexpr int UserSide = 6;
constexpr int UserEnd = 7;
constexpr int Count = 8;
static_assert(UserEnd + 1 == Count, "a new last column raises Count");
}  // namespace ClayColumn

namespace SiltColumn {
constexpr int UnitWeight = 0;
constexpr int FrictionAngle = 1;
constexpr int BlowCount = 2;
constexpr int Ko = 3;
constexpr int Undrained = 4;
constexpr int Dummy = 5;
constexpr int UserSide = 6;
constexpr int UserEnd = 7;
constexpr int Count = 8;
static_assert(UserEnd + 1 == Count, "a new last column raises Count");
}  // namespace SiltColumn

// The three layer-property tables share their column places: the project file
// reads and writes one row of this many values per layer point.
constexpr int LayerPropertyCount = SandColumn::Count;
static_assert(ClayColumn::Count == LayerPropertyCount && SiltColumn::Count == LayerPropertyCount,
              "the sand, clay and silt tables keep one column count");

// What is stored with the window for one grid table: its properties and its
// "Col" column stream.
struct TTableDefinition {
    std::string Name;
    int32_t Identifier = 0;
    std::string Caption;
    int32_t MinRows = 1;
    int32_t MaxRows = 0;
    bool HardwiredButton = false;
    std::string TopLeft;
    int32_t RowGroup = 1;
    std::vector<uint8_t> Col;
};

// The eight definitions in the order the window creates its tables:
// D, tblDataClay, tblDataSand, TblTZDepth, SoilProfile, Sectionaldata,
// tblClay2, tblDataSilt.
const std::vector<TTableDefinition>& MainWindowTableDefinitions();
const TTableDefinition& MainWindowTableDefinition(const std::string& name);

// Gives a freshly created table the stored properties and columns, as while
// loading the window. The table keeps 0 rows; the project fills them.
void LoadTableDefinition(TGridTable& table, const TTableDefinition& definition);

// The main window's tables, created and loaded in the stored order.
struct TMainWindowTables {
    std::unique_ptr<TGridTable> D;
    std::unique_ptr<TGridTable> tblDataClay;
    std::unique_ptr<TGridTable> tblDataSand;
    std::unique_ptr<TGridTable> TblTZDepth;
    std::unique_ptr<TGridTable> SoilProfile;
    std::unique_ptr<TGridTable> Sectionaldata;
    std::unique_ptr<TGridTable> tblClay2;
    std::unique_ptr<TGridTable> tblDataSilt;

    // All eight in the stored order.
    std::vector<TGridTable*> All() const;
    TGridTable* ByName(const std::string& name) const;
};
TMainWindowTables CreateMainWindowTables();
