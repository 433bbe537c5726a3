// Switching the unit system: clamping, exact factors, tables, CPT rows, and the way back.
#include "test_app_support.h"

namespace {

using namespace apptest;

class UnitsSwitch : public ::testing::Test {
protected:
    TProjectTables Tables;
};

TEST_F(UnitsSwitch, ValuesGoToSIAndBack) {
    RecordingHost host;
    TProgramData p(Tables, &host);
    p.OuterDiameter = 24;
    p.StickupLength = 10;
    p.PileLength = 80;
    p.TipArea = 144;
    p.Modulus = 29000000;
    p.SetUnits(2);
    EXPECT_NEAR(static_cast<double>(p.OuterDiameter), 609.6, 1e-7);
    EXPECT_NEAR(static_cast<double>(p.StickupLength), 3.048, 1e-10);
    EXPECT_NEAR(static_cast<double>(p.PileLength), 24.384, 1e-9);
    EXPECT_NEAR(static_cast<double>(p.TipArea), 0.09290304, 1e-12);
    // lb/in² to kN/m² by the project's own force factor (not the exact pound-force).
    EXPECT_NEAR(static_cast<double>(p.Modulus),
                29000000 * 0.00444822199911631 / (0.0254000000001016 * 0.0254000000001016), 1e-3);
    EXPECT_NEAR(static_cast<double>(p.Increment), 0.3048, 1e-11);
    EXPECT_EQ(host.UnitChanges, 2);  // once by the new project, once here

    p.SetUnits(1);
    // The SI factors are the reciprocals of the English ones, so the way back
    // ends where it started, within the last digits.
    EXPECT_NEAR(static_cast<double>(p.OuterDiameter), 24.0, 1e-12);
    EXPECT_NEAR(static_cast<double>(p.StickupLength), 10.0, 1e-12);
    EXPECT_NEAR(static_cast<double>(p.TipArea), 144.0, 1e-10);
    EXPECT_NEAR(static_cast<double>(p.Modulus), 29000000.0, 1e-4);
    EXPECT_NEAR(static_cast<double>(p.Increment), 1.0, 1e-14);
}

TEST_F(UnitsSwitch, EveryScalarMovesByItsFactor) {
    TProgramData p(Tables);
    long double TProgramData::*const small[] = {
        &TProgramData::Perimeter, &TProgramData::OuterDiameter, &TProgramData::InnerDiameter,
        &TProgramData::EnhancedEndID};
    long double TProgramData::*const lengths[] = {
        &TProgramData::PileLength,         &TProgramData::EnhancedEndLength,
        &TProgramData::ZeroFrictionLength, &TProgramData::Increment,
        &TProgramData::DeepestSoilDepth,   &TProgramData::StickupLength,
        &TProgramData::UserCriticalDepth};
    for (auto f : small) p.*f = 1;
    for (auto f : lengths) p.*f = 1;
    p.ConstantArea = 1;
    p.TaperAngle = 2;
    p.TensionFactor = 0.5;
    p.SetUnits(2);
    for (auto f : small) EXPECT_EQ(p.*f, 25.4000000001016L);
    for (auto f : lengths) EXPECT_EQ(p.*f, 0.3048000000012192L);
    EXPECT_EQ(p.ConstantArea, 0.0254000000001016L * 0.0254000000001016L);
    EXPECT_EQ(p.TaperAngle, 2);
    EXPECT_EQ(p.TensionFactor, 0.5L);
}

TEST_F(UnitsSwitch, OutOfRangeSystemsAreClampedAndTheSameSystemChangesNothing) {
    const struct {
        int from;
        int asked;
        int units;
        double od;
    } cases[] = {{1, 3, 2, 609.6}, {1, 0, 1, 24}, {1, -4, 1, 24},
                 {1, 1, 1, 24},    {2, 2, 2, 24}, {2, 0, 1, 0.94488189}};
    for (const auto& c : cases) {
        TProgramData p(Tables);
        p.SetUnits(c.from);
        p.OuterDiameter = 24;
        p.SetUnits(c.asked);
        EXPECT_EQ(p.Units, c.units) << c.asked;
        EXPECT_NEAR(static_cast<double>(p.OuterDiameter), c.od, 1e-7)
            << c.from << " -> " << c.asked;
        for (TGridTable* t : Tables.All()) EXPECT_EQ(t->Units(), c.units) << t->Caption;
    }
}

TEST_F(UnitsSwitch, TablesAndCPTRowsConvertToo) {
    TProgramData p(Tables);
    TGridTable& sand = SetLayer(Tables, 0, SoilSand, 10, 2000);
    sand.GetColumn(SandColumn::UnitWeight)->SetFloat(0, 120);
    p.SetCPTRows({{10, 1}, {20, 100}});
    p.SetUnits(2);
    EXPECT_NEAR(static_cast<double>(Tables.D().GetColumn(SoilColumn::Bottom)->GetFloat(0)), 3.048,
                1e-6);
    EXPECT_NEAR(
        static_cast<double>(Tables.LayerTable(0)->GetColumn(SandColumn::UnitWeight)->GetFloat(0)),
        18.85, 0.01);
    EXPECT_EQ(Tables.LayerTable(0)->Units(), 2);
    // Cone resistance from kips/ft² to kN/m².
    EXPECT_NEAR(static_cast<double>(p.CPTRows[0].Depth), 3.048, 1e-10);
    EXPECT_NEAR(static_cast<double>(p.CPTRows[0].Qc), 47.880259, 1e-5);
    EXPECT_NEAR(static_cast<double>(p.CPTRows[1].Qc), 4788.0259, 1e-3);
    p.SetUnits(1);
    EXPECT_NEAR(static_cast<double>(p.CPTRows[1].Qc), 100, 1e-9);
    EXPECT_NEAR(static_cast<double>(p.CPTRows[1].Depth), 20, 1e-10);
    EXPECT_NEAR(static_cast<double>(Tables.D().GetColumn(SoilColumn::Bottom)->GetFloat(0)), 10,
                1e-9);
}

}  // namespace
