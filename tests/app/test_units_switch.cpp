// Switching the unit system: clamping, exact factors, tables, CPT rows, and the way back.
#include <algorithm>

#include "test_app_support.h"
#include "units.h"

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
    // The whole products are kept (609.6000000024384 mm); the files and fields round.
    EXPECT_EQ(p.OuterDiameter, 24 * UnitFactor(1, 2, "L1"));
    EXPECT_EQ(FormatGeneral10(p.OuterDiameter), "609.6");
    EXPECT_EQ(FormatGeneral10(p.StickupLength), "3.048");
    EXPECT_EQ(FormatGeneral10(p.PileLength), "24.384");
    EXPECT_EQ(FormatGeneral10(p.TipArea), "0.09290304");
    // lb/in² to kN/m² by the project's own force factor (not the exact pound-force):
    // 29000000 x 0.00444822199911631 / 0.0254000000001016² = 199947978.75...
    EXPECT_EQ(FormatGeneral10(p.Modulus), "199947978.8");
    EXPECT_EQ(FormatGeneral10(p.Increment), "0.3048");
    EXPECT_EQ(host.UnitChanges, 2);  // once by the new project, once here

    p.SetUnits(1);
    // The way back ends exactly where it started.
    EXPECT_EQ(p.OuterDiameter, 24);
    EXPECT_EQ(p.StickupLength, 10);
    EXPECT_EQ(p.PileLength, 80);
    EXPECT_EQ(p.TipArea, 144);
    EXPECT_EQ(p.Modulus, 29000000);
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
    // 25.4000000001016, 0.3048000000012192 and 0.0254000000001016², the reciprocals of the
    // English factors: the same factors as the tables' length and area columns.
    for (auto f : small) EXPECT_EQ(p.*f, UnitFactor(1, 2, "L1"));
    for (auto f : lengths) EXPECT_EQ(p.*f, UnitFactor(1, 2, "L2"));
    for (auto f : small) EXPECT_NEAR(static_cast<double>(p.*f), 25.4000000001016, 1e-13);
    for (auto f : lengths) EXPECT_NEAR(static_cast<double>(p.*f), 0.3048000000012192, 1e-16);
    EXPECT_EQ(p.ConstantArea, UnitFactor(1, 2, "L^2"));
    EXPECT_NEAR(static_cast<double>(p.ConstantArea), 0.00064516000000516128, 1e-17);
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

// The project files a switch and back must leave as they are: the bundled examples and every
// project fixture of the tests.
std::vector<fs::path> ProjectFixtures() {
    std::vector<fs::path> files;
    for (const fs::path& dir : {fs::path(TARVO_APP_TEST_DATA) / ".." / ".." / ".." / "examples",
                                fs::path(TARVO_APP_TEST_DATA)})
        for (const auto& entry : fs::directory_iterator(dir))
            if (entry.path().extension() == ".tv6d" || entry.path().extension() == ".tvd")
                files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

// A project opened in `system`: straight from its file when that is the file's system, else
// switched there, saved and opened again (so that it starts from values its file holds).
std::unique_ptr<TProgramData> OpenIn(TProjectTables& tables, const fs::path& file, int system,
                                     const ScratchDir& dir) {
    fs::copy_file(file, dir / ("open" + file.extension().string()),
                  fs::copy_options::overwrite_existing);
    fs::path side = file;
    side.replace_extension(".cpt");
    if (fs::exists(side))
        fs::copy_file(side, dir / "open.cpt", fs::copy_options::overwrite_existing);
    else
        fs::remove(dir / "open.cpt");
    auto p = TProgramData::CreateFromFile(
        tables, (dir / ("open" + file.extension().string())).string(), file.extension() == ".tv6d");
    if (p->Units == system) return p;
    p->SetUnits(system);
    p->FileName = (dir / "start.tv6d").string();
    p->SaveToFile();
    return TProgramData::CreateFromFile(tables, p->FileName, true);
}

// The project file and the CPT side file saved under `name`.
std::string SavedAs(TProgramData& p, const ScratchDir& dir, const std::string& name) {
    p.FileName = (dir / (name + ".tv6d")).string();
    p.SaveToFile();
    const fs::path side = dir / (name + ".cpt");
    return ReadBytes(dir / (name + ".tv6d")) + "\n--- side file ---\n" +
           (fs::exists(side) ? ReadBytes(side) : std::string());
}

// English to SI and back, and SI to English and back, saves the bytes that saving without the
// switch gives, for every project; the way there and back twice as well.
TEST_F(UnitsSwitch, ASwitchAndBackSavesTheSameBytesForEveryProject) {
    const std::vector<fs::path> files = ProjectFixtures();
    ASSERT_GE(files.size(), 7u);
    for (const fs::path& file : files) {
        for (const int system : {1, 2}) {
            SCOPED_TRACE(file.filename().string() + (system == 1 ? " English" : " SI"));
            ScratchDir dir;
            const std::string plain = SavedAs(*OpenIn(Tables, file, system, dir), dir, "plain");
            auto p = OpenIn(Tables, file, system, dir);
            for (int round = 0; round < 2; ++round) {
                p->SetUnits(3 - system);
                p->SetUnits(system);
                EXPECT_EQ(SavedAs(*p, dir, "switched"), plain) << "round " << round;
            }
        }
    }
}

// Values a user typed with more digits than the file keeps, and values whose product does not
// come back by the reverse factor alone, return exactly: scalars, cells of the nested layer
// tables and CPT rows.
TEST_F(UnitsSwitch, ASwitchAndBackRestoresEveryValueExactly) {
    TProgramData p(Tables);
    FillFullProject(p);
    p.OuterDiameter = 24.123456789012L;
    p.Modulus = 29000000;
    TGridTable& sand = SetLayer(Tables, 0, SoilSand, 33.3333333333L);
    sand.GetColumn(SandColumn::UnitWeight)->SetFloat(0, 117.77777777L);
    std::vector<TCPTRow> rows;
    for (int i = 0; i < 200; ++i) rows.push_back({i * 0.1L, 1 + i * 1.37L});
    p.SetCPTRows(rows);
    const auto bottom = [&] { return Tables.D().GetColumn(SoilColumn::Bottom)->GetFloat(0); };
    const auto weight = [&] {
        return Tables.LayerTable(0)->GetColumn(SandColumn::UnitWeight)->GetFloat(0);
    };
    for (int round = 0; round < 3; ++round) {
        p.SetUnits(2);
        p.SetUnits(1);
        EXPECT_EQ(p.OuterDiameter, 24.123456789012L);
        EXPECT_EQ(p.Modulus, 29000000);
        EXPECT_EQ(bottom(), 33.3333333333L);
        EXPECT_EQ(weight(), 117.77777777L);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(p.CPTRows[i].Depth, rows[i].Depth) << i;
            EXPECT_EQ(p.CPTRows[i].Qc, rows[i].Qc) << i;
        }
    }
    // A value typed in SI between the switches converts by the factor.
    p.SetUnits(2);
    p.OuterDiameter = 600;
    p.SetUnits(1);
    EXPECT_EQ(p.OuterDiameter, 600 * UnitFactor(2, 1, "L1"));
}

}  // namespace
