// ProjectTables: the eight grid tables of a project, owned by the main window, and the project's
// modified mark.
#pragma once

#include <vector>

#include "TableDefs.h"

// The project's tables as the main window holds them: the soil layers `D`
// with their nested sand, clay and silt property tables, the three template
// tables, the t-z print depths, the cross-section areas, the soil profile and
// the unused second clay table. Built from the stored definitions, so that
// tests and the window see the very same tables.
//
// Nested property tables find their templates by table identifier (1, 2, 19),
// which is unique among all live tables; keep one set alive at a time.
class TProjectTables {
public:
    TProjectTables();
    TProjectTables(const TProjectTables&) = delete;
    TProjectTables& operator=(const TProjectTables&) = delete;

    TGridTable& D() const { return *Tables.D; }
    TGridTable& tblDataSand() const { return *Tables.tblDataSand; }
    TGridTable& tblDataClay() const { return *Tables.tblDataClay; }
    TGridTable& tblDataSilt() const { return *Tables.tblDataSilt; }
    TGridTable& TblTZDepth() const { return *Tables.TblTZDepth; }
    TGridTable& Sectionaldata() const { return *Tables.Sectionaldata; }
    TGridTable& tblClay2() const { return *Tables.tblClay2; }
    TGridTable& SoilProfile() const { return *Tables.SoilProfile; }

    // All eight in the order the window creates them.
    std::vector<TGridTable*> All() const { return Tables.All(); }

    // The nested property table of a soil layer row (row 0 = layer at the top).
    TGridTable* LayerTable(int row) const;

    // Every table to the unit system n; a table already in n stays as it is.
    void SetUnits(int n);
    // Every table emptied, then refilled up to its minimum with column defaults.
    void ResetToMinRows();
    // Every table without rows.
    void ClearRows();
    // Every table with fewer rows than its minimum filled up to it.
    void FillToMinRows();

    // Modified: set by edits; IsModified also counts changes the tables saw.
    // Clearing the mark clears every table's changed flag too.
    bool IsModified() const;
    void SetModified(bool flag);

private:
    TMainWindowTables Tables;
    bool Modified = false;
};

// Column indexes of the soil layer table and of the nested property tables.
namespace SoilColumn {
constexpr int Type = 0;
constexpr int Bottom = 1;
constexpr int Layer = 2;
constexpr int MaxSide = 3;
constexpr int MaxEnd = 4;
constexpr int SideFactor = 5;
constexpr int EndFactor = 6;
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
}  // namespace SiltColumn

// Soil type codes of the layer table's first column.
constexpr int SoilSand = 1;
constexpr int SoilClay = 2;
constexpr int SoilSilt = 3;
