// End to end: projects saved by the program run through the engine runner.
#include <array>

#include "test_app_support.h"

namespace {

using namespace apptest;

#ifdef TARVO_RUN_PATH

// A 24 in open-ended steel pipe, 80 ft long, in two clay layers over sand.
void FillPipePile(TProgramData& p) {
    TProjectTables& t = p.Tables();
    p.Title = "Pipe pile through clay into sand";
    p.OuterDiameter = 24;
    p.InnerDiameter = 22.5;
    p.Modulus = 29000000;
    p.PileLength = 80;
    p.PrintIncrement = 4;
    p.MethodFlags = {0, 0, 0, 0, 1, 0, 0, 0, 0, 0};
    t.D().SetRowCount(3);
    AddSoftClayOnTop(t);
    TGridTable& stiff = SetLayer(t, 1, SoilClay, 55);
    SetPoints(stiff, {{ClayColumn::UnitWeight, {56, 58}},
                      {ClayColumn::Undrained, {1800, 2600}},
                      {ClayColumn::Remolded, {850, 1150}},
                      {ClayColumn::PI, {26, 22}},
                      {ClayColumn::YSR, {3.1, 2.6}}});
    AddDenseSandAsThirdLayer(t);
}

TEST(EngineRun, SavedProjectsRunToCompletion) {
    ScratchDir dir;
    TProjectTables tables;
    const struct {
        const char* name;
        int units;
        bool cone;
    } cases[] = {{"pipe.tv6d", 1, false}, {"pipe_si_cone.tv6d", 2, true}};
    for (const auto& c : cases) {
        TProgramData p(tables);
        FillPipePile(p);
        if (c.cone) {
            p.SetCPTRows({{0, 5}, {25, 20}, {55, 60}, {100, 250}});
            p.MethodFlags[6] = 1;  // NGI reads the cone profile
        }
        p.SetUnits(c.units);
        p.FileName = (dir / c.name).string();
        p.SaveToFile();
        EXPECT_EQ(RunEngine(dir / c.name), 0) << ReadBytes(dir / (std::string(c.name) + ".log"));
        const fs::path report = fs::path(p.FileName).replace_extension(".tv6o");
        const fs::path plot = fs::path(p.FileName).replace_extension(".tv6p");
        EXPECT_TRUE(fs::exists(report)) << c.name;
        // The plot data carry one block per selected method, in the project's units.
        std::istringstream header(ReadBytes(plot));
        int blocks = 0, points = 0, units = 0, method = 0;
        header >> blocks >> points >> units >> method;
        EXPECT_EQ(blocks, c.cone ? 2 : 1) << c.name;
        EXPECT_GT(points, 1) << c.name;
        EXPECT_EQ(units, c.units) << c.name;
        EXPECT_EQ(method, 4) << c.name;
    }
}

// The capacity block of the one method of a plot data file: per printed point its depth, skin
// friction, end bearing and capacity.
std::vector<std::array<double, 4>> OnlyCapacityBlock(const fs::path& plot) {
    std::istringstream in(ReadBytes(plot));
    int blocks = 0, rows = 0, units = 0, method = 0;
    in >> blocks >> rows >> units >> method;
    EXPECT_EQ(blocks, 1);
    std::vector<std::array<double, 4>> out(static_cast<std::size_t>(rows));
    for (auto& row : out) {
        double unitFriction = 0;
        in >> row[0] >> row[1] >> row[2] >> row[3] >> unitFriction;
    }
    EXPECT_TRUE(in) << plot;
    return out;
}

// Under tension the user's unit values take the tension factor in both unit systems: the
// project and its SI twin made by the units switch give the same General capacity.
TEST(EngineRun, GeneralCapacityUnderTensionIsTheSameInBothUnitSystems) {
    constexpr double KNPerKip = 4.4482216152605;
    ScratchDir dir;
    TProjectTables tables;
    TProgramData p(tables);
    FillPipePile(p);
    p.LoadTransferMethod = 5;
    p.MethodFlags = {0, 0, 0, 0, 0, 1, 0, 0, 0, 0};
    p.LoadingType = 1;
    p.TensionFactor = 0.5;
    TProjectTables& t = p.Tables();
    SetPoints(*t.LayerTable(0),
              {{ClayColumn::UserSide, {300, 600}}, {ClayColumn::UserEnd, {9000, 12000}}});
    SetPoints(*t.LayerTable(1),
              {{ClayColumn::UserSide, {900, 1200}}, {ClayColumn::UserEnd, {18000, 26000}}});
    SetPoints(*t.LayerTable(2),
              {{SandColumn::UserSide, {1500, 2000}}, {SandColumn::UserEnd, {60000, 80000}}});
    std::vector<std::array<double, 4>> blocks[2];
    for (int units : {1, 2}) {
        SCOPED_TRACE(units);
        p.SetUnits(units);
        p.FileName = (dir / (units == 1 ? "english.tv6d" : "si.tv6d")).string();
        p.SaveToFile();
        ASSERT_EQ(RunEngine(p.FileName), 0) << ReadBytes(p.FileName + ".log");
        blocks[units - 1] = OnlyCapacityBlock(fs::path(p.FileName).replace_extension(".tv6p"));
    }
    const auto& english = blocks[0];
    const auto& si = blocks[1];
    ASSERT_EQ(english.size(), 21u);
    ASSERT_EQ(si.size(), english.size());
    // At the tip: the skin friction, the self weight and the capacity, kN to kips.
    const auto& tip = english.back();
    EXPECT_GT(tip[1], 100.0);
    for (std::size_t v : {1u, 2u, 3u})
        EXPECT_NEAR(si.back()[v] / KNPerKip, tip[v], 0.002 * tip[3] + 0.05) << v;
}

#endif

}  // namespace
