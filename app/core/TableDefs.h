// Stored definitions of the main window's eight grid tables, and their loading at start-up.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Table.h"

// Column indexes of the soil layer table and of the nested property tables,
// each list ending in its column count. The stored column lists in
// TableDefs.cpp are checked against these counts when compiled, so a column
// added here without its definition there (or the other way round) does not
// build.
namespace SoilColumn {
enum : int { Type, Bottom, Layer, MaxSide, MaxEnd, SideFactor, EndFactor, Count };
}  // namespace SoilColumn

namespace SandColumn {
enum : int { UnitWeight, FrictionAngle, BlowCount, Ko, Nq, Qc, UserSide, UserEnd, Count };
}  // namespace SandColumn

namespace ClayColumn {
enum : int { UnitWeight, Undrained, Remolded, PI, YSR, Qc, UserSide, UserEnd, Count };
}  // namespace ClayColumn

namespace SiltColumn {
enum : int { UnitWeight, FrictionAngle, BlowCount, Ko, Undrained, Dummy, UserSide, UserEnd, Count };
}  // namespace SiltColumn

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
