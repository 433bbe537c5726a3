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

    TGridTable& D() { return *Tables.D; }
    const TGridTable& D() const { return *Tables.D; }
    TGridTable& tblDataSand() { return *Tables.tblDataSand; }
    const TGridTable& tblDataSand() const { return *Tables.tblDataSand; }
    TGridTable& tblDataClay() { return *Tables.tblDataClay; }
    const TGridTable& tblDataClay() const { return *Tables.tblDataClay; }
    TGridTable& tblDataSilt() { return *Tables.tblDataSilt; }
    const TGridTable& tblDataSilt() const { return *Tables.tblDataSilt; }
    TGridTable& TblTZDepth() { return *Tables.TblTZDepth; }
    const TGridTable& TblTZDepth() const { return *Tables.TblTZDepth; }
    TGridTable& Sectionaldata() { return *Tables.Sectionaldata; }
    const TGridTable& Sectionaldata() const { return *Tables.Sectionaldata; }
    TGridTable& tblClay2() { return *Tables.tblClay2; }
    const TGridTable& tblClay2() const { return *Tables.tblClay2; }
    TGridTable& SoilProfile() { return *Tables.SoilProfile; }
    const TGridTable& SoilProfile() const { return *Tables.SoilProfile; }

    // All eight in the order the window creates them.
    std::vector<TGridTable*> All() { return Tables.All(); }
    std::vector<const TGridTable*> All() const;

    // The nested property table of a soil layer row (row 0 = layer at the top).
    TGridTable* LayerTable(int row);
    const TGridTable* LayerTable(int row) const;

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

// Soil type codes of the layer table's first column.
constexpr int SoilSand = 1;
constexpr int SoilClay = 2;
constexpr int SoilSilt = 3;
