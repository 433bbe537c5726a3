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
    // Each value keeps the ten significant digits of the project file: the
    // reciprocal factors' last digits (609.6000000024384) do not show.
    EXPECT_EQ(p.OuterDiameter, 609.6L);
    EXPECT_EQ(p.StickupLength, 3.048L);
    EXPECT_EQ(p.PileLength, 24.384L);
    EXPECT_EQ(p.TipArea, 0.09290304L);
    // lb/in² to kN/m² by the project's own force factor (not the exact pound-force):
    // 29000000 x 0.00444822199911631 / 0.0254000000001016² = 199947978.75...
    EXPECT_EQ(p.Modulus, 199947978.8L);
    EXPECT_EQ(p.Increment, 0.3048L);
    EXPECT_EQ(host.UnitChanges, 2);  // once by the new project, once here

    p.SetUnits(1);
    // The way back ends where it started, within the ten digits kept.
    EXPECT_EQ(p.OuterDiameter, 24);
    EXPECT_EQ(p.StickupLength, 10);
    EXPECT_EQ(p.TipArea, 144);
    EXPECT_EQ(p.Modulus, 29000000.01L);  // the tenth digit of 199947978.8
    EXPECT_EQ(p.Increment, 1);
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
    // 25.4000000001016, 0.3048000000012192 and 0.0254000000001016² kept to ten digits.
    for (auto f : small) EXPECT_EQ(p.*f, 25.4L);
    for (auto f : lengths) EXPECT_EQ(p.*f, 0.3048L);
    EXPECT_EQ(p.ConstantArea, 0.00064516L);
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

// A project switched to the other system holds what its saved file gives back
// when reopened, so saving it again writes the same bytes; fields and cells
// show the short forms (609.6, not 609.6000000024384).
TEST_F(UnitsSwitch, ASwitchedProjectHoldsWhatReopeningItsFileGives) {
    ScratchDir dir;
    const fs::path examples = fs::path(TARVO_APP_TEST_DATA) / ".." / ".." / ".." / "examples";
    long double TProgramData::*const scalars[] = {
        &TProgramData::Perimeter,
        &TProgramData::ConstantArea,
        &TProgramData::TipArea,
        &TProgramData::OuterDiameter,
        &TProgramData::InnerDiameter,
        &TProgramData::Modulus,
        &TProgramData::StickupLength,
        &TProgramData::PileLength,
        &TProgramData::EnhancedEndLength,
        &TProgramData::EnhancedEndID,
        &TProgramData::ZeroFrictionLength,
        &TProgramData::Increment,
        &TProgramData::UserCriticalDepth};  // the deepest soil depth is the table's cell
    for (const char* name : {"pipe-pile-clay-sand", "precast-square-pile-sand"}) {
        SCOPED_TRACE(name);
        fs::copy_file(examples / (std::string(name) + ".tv6d"), dir / "p.tv6d",
                      fs::copy_options::overwrite_existing);
        auto p = TProgramData::CreateFromFile(Tables, (dir / "p.tv6d").string(), true);
        p->SetUnits(3 - p->Units);  // English to SI, SI to English
        std::vector<long double> switched;
        for (auto f : scalars) switched.push_back((*p).*f);
        p->FileName = (dir / "si.tv6d").string();
        p->SaveToFile();
        const std::string saved = ReadBytes(dir / "si.tv6d");

        auto q = TProgramData::CreateFromFile(Tables, (dir / "si.tv6d").string(), true);
        for (size_t i = 0; i < std::size(scalars); ++i)
            EXPECT_EQ(switched[i], (*q).*scalars[i]) << "value " << i;
        q->FileName = (dir / "again.tv6d").string();
        q->SaveToFile();
        EXPECT_EQ(ReadBytes(dir / "again.tv6d"), saved);
    }

    // A 24 in outside diameter and a 25 ft layer bottom.
    TProgramData p(Tables);
    p.OuterDiameter = 24;
    SetLayer(Tables, 0, SoilSand, 25);
    p.SetUnits(2);
    EXPECT_EQ(p.OuterDiameter, 609.6L);
    EXPECT_EQ(Tables.D().GetColumn(SoilColumn::Bottom)->GetFloat(0), 7.62L);
}

}  // namespace
