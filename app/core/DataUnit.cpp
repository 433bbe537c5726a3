// DataUnit: TProgramData's values with their defaults, the rules that tie them together and the
// switch of unit systems.
#include "DataUnit.h"

#include <filesystem>

#include "units.h"

TProgramData::TProgramData(TProjectTables& tables, TProjectHost* host, bool)
    : FTables(&tables), Host(host) {}

TProgramData::TProgramData(TProjectTables& tables, TProjectHost* host)
    : TProgramData(tables, host, true) {
    if (Host) Host->CloseAllChildren();
    SetUnits(1);
    Tables().ResetToMinRows();
    Tables().SetModified(false);
}

std::string TProgramData::SideFileName(const std::string& projectFile) {
    return std::filesystem::path(projectFile).replace_extension(".cpt").string();
}

void TProgramData::SetCPTRows(std::vector<TCPTRow> rows) {
    CPTRows = std::move(rows);
    CPTCount = static_cast<int32_t>(CPTRows.size());
}

void TProgramData::NormalisePileValues() {
    const bool steelPipe = PileType == 1;
    if (!steelPipe) {
        InnerDiameter = 0;
        ClosedEnd = false;
    }
    if (!steelPipe || ClosedEnd) {
        EnhancedEndLength = 0;
        EnhancedEndID = 0;
    }
    if (AreaMode != 1) ConstantArea = 0;
    if (PileType == 6) Circular = false;
    if (PileType != 3 && PileType != 6) Circular = true;
}

// ---------------------------------------------------------------- units

void TProgramData::ConvertCPTRows(std::vector<TCPTRow>& rows, int n) {
    const bool english = n == 1;
    const long double L = english ? 3.280839895L : 0.3048000000012192L;   // m to ft
    const long double F = english ? 224.8089237L : 0.00444822199911631L;  // kN to lb
    const long double stress = F * (english ? 1.0e-3L : 1.0e3L) / (L * L);
    for (TCPTRow& row : rows) {
        row.Depth *= L;
        row.Qc *= stress;
    }
}

void TProgramData::SetUnits(int n) {
    if (n > 2) n = 2;
    if (n < 1) n = 1;
    // The SI factors are the exact reciprocals of the English ones.
    const bool english = n == 1;
    const long double P = english ? 0.03937007874L : 25.4000000001016L;   // mm to in
    const long double L = english ? 3.280839895L : 0.3048000000012192L;   // m to ft
    const long double A = english ? 39.37007874L : 0.0254000000001016L;   // m to in
    const long double F = english ? 224.8089237L : 0.00444822199911631L;  // kN to lb
    const bool changed = n != Units;
    Units = n;
    Tables().SetUnits(n);
    if (changed) {
        // Each value keeps the digits the project file keeps, so the shown and
        // saved values are those that reopening the saved project gives.
        for (long double* v : {&Perimeter, &OuterDiameter, &InnerDiameter, &EnhancedEndID})
            *v = ConvertValue(*v, P);
        for (long double* v : {&PileLength, &EnhancedEndLength, &ZeroFrictionLength, &Increment,
                               &DeepestSoilDepth, &StickupLength, &UserCriticalDepth})
            *v = ConvertValue(*v, L);
        TipArea = ConvertValue(TipArea, A * A);
        ConstantArea = ConvertValue(ConstantArea, A * A);
        Modulus = ConvertValue(Modulus, F / (A * A));
        // Cone resistance is in kips/ft² or kN/m².
        ConvertCPTRows(CPTRows, n);
    }
    if (Host) Host->UnitsChanged();
}
