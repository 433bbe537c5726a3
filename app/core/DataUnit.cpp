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

void TProgramData::ConvertCPTRows(std::vector<TCPTRow>& rows, int from, int to) {
    // Depths in ft or m, cone resistance in kips/ft² or kN/m².
    const long double depth = UnitFactor(from, to, "L2");
    const long double stress = UnitFactor(from, to, "F1/L2^2");
    for (TCPTRow& row : rows) {
        row.Depth = Switches.Convert("L2", row.Depth, depth);
        row.Qc = Switches.Convert("F1/L2^2", row.Qc, stress);
    }
}

void TProgramData::SetUnits(int n) {
    if (n > 2) n = 2;
    if (n < 1) n = 1;
    const int from = Units;
    Units = n;
    Tables().SetUnits(n);
    if (n != from) {
        // The factors of the tables' unit codes: small lengths in or mm (L1), lengths ft or m
        // (L2), areas in² or m² (L^2), the modulus lb/in² or kN/m² (F/L^2). The whole product
        // is kept; the fields and the saved file round, the value never.
        Switches.Begin(from, n);
        const auto convert = [&](long double& value, const char* code) {
            value = Switches.Convert(code, value, UnitFactor(from, n, code));
        };
        for (long double* v : {&Perimeter, &OuterDiameter, &InnerDiameter, &EnhancedEndID})
            convert(*v, "L1");
        for (long double* v : {&PileLength, &EnhancedEndLength, &ZeroFrictionLength, &Increment,
                               &DeepestSoilDepth, &StickupLength, &UserCriticalDepth})
            convert(*v, "L2");
        convert(TipArea, "L^2");
        convert(ConstantArea, "L^2");
        convert(Modulus, "F/L^2");
        ConvertCPTRows(CPTRows, from, n);
    }
    if (Host) Host->UnitsChanged();
}
