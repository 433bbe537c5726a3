// End to end: a project saved by the program runs through the engine runner to completion.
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

#endif

}  // namespace
