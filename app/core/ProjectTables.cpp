// ProjectTables: the eight grid tables of a project, owned by the main window, and the project's
// modified mark.
#include "ProjectTables.h"

#include <algorithm>
#include <utility>

#include "Limits.h"

TProjectTables::TProjectTables() : Tables(CreateMainWindowTables()) {
    // The engine prints t-z curves at no more depths than this; the editor
    // stops adding rows there.
    Tables.TblTZDepth->MaxRows = tarvo::format::MaxTZDepths;
}

const TGridTable* TProjectTables::LayerTable(int row) const {
    const TGridTable& d = D();
    if (row < 0 || row >= d.RowCount()) return nullptr;
    return d.GetColumn(SoilColumn::Layer)->GetTable(row);
}

TGridTable* TProjectTables::LayerTable(int row) {
    // The table is this object's own, so it may be changed through it.
    return const_cast<TGridTable*>(std::as_const(*this).LayerTable(row));
}

std::vector<const TGridTable*> TProjectTables::All() const {
    const std::vector<TGridTable*> all = Tables.All();
    return {all.begin(), all.end()};
}

void TProjectTables::SetUnits(int n) {
    for (TGridTable* t : All()) t->SetUnits(n);
}

void TProjectTables::ResetToMinRows() {
    for (TGridTable* t : All()) {
        t->SetRowCount(0);
        t->SetRowCount(t->MinRows());
    }
}

void TProjectTables::ClearRows() {
    for (TGridTable* t : All()) t->SetRowCount(0);
}

void TProjectTables::FillToMinRows() {
    for (TGridTable* t : All())
        if (t->RowCount() < t->MinRows()) t->SetRowCount(t->MinRows());
}

bool TProjectTables::IsModified() const {
    if (Modified) return true;
    const auto all = All();
    return std::any_of(all.begin(), all.end(), [](const TGridTable* t) { return t->GetChanged(); });
}

void TProjectTables::SetModified(bool flag) {
    Modified = flag;
    if (!flag)
        for (TGridTable* t : All()) t->SetChanged(false);
}
