// The program writes a project, the engine reads it: the report's input echo
// shows the values the program holds, so the writer and the engine's reader
// follow one layout.
#include "test_app_support.h"

#include <algorithm>

namespace {

using namespace apptest;

#ifdef TARVO_RUN_PATH

// True when `block` stands in `lines` as consecutive lines.
bool HasBlock(const std::vector<std::string>& lines, const std::vector<std::string>& block) {
    return std::search(lines.begin(), lines.end(), block.begin(), block.end()) != lines.end();
}

std::vector<std::string> ReportLines(const fs::path& path) {
    std::vector<std::string> lines;
    std::istringstream in(ReadBytes(path));
    for (std::string l; std::getline(in, l);) {
        if (!l.empty() && l.back() == '\r') l.pop_back();
        lines.push_back(l);
    }
    return lines;
}

TEST(RoundTrip, TheEngineEchoesWhatTheProgramWrote) {
    ScratchDir dir;
    TProjectTables t;
    TProgramData p(t);
    p.Title = "Round trip";
    p.Designer = "D. Writer";
    p.JobNumber = "J-42";
    p.OuterDiameter = 30;
    p.InnerDiameter = 28;
    p.Modulus = 29000000;
    p.PileLength = 70;
    p.StickupLength = 4;
    p.ZeroFrictionLength = 2;
    p.Increment = 1;
    t.D().SetRowCount(2);
    TGridTable& clay = SetLayer(t, 0, SoilClay, 30, 0, 0, 0.9, 0.8);
    SetPoints(clay, {{ClayColumn::UnitWeight, {52, 54}},
                     {ClayColumn::Undrained, {800, 1200}},
                     {ClayColumn::Remolded, {400, 600}},
                     {ClayColumn::YSR, {2.5, 2}},
                     {ClayColumn::PI, {30, 25}}});
    TGridTable& sand = SetLayer(t, 1, SoilSand, 90, 2000, 100000, 1, 0.95);
    SetPoints(sand, {{SandColumn::Ko, {0.7, 0.7}},
                     {SandColumn::UnitWeight, {60, 64}},
                     {SandColumn::FrictionAngle, {32, 34}},
                     {SandColumn::Nq, {20, 30}},
                     {SandColumn::BlowCount, {15, 25}}});
    p.FileName = (dir / "trip.tv6d").string();
    p.SaveToFile();
    ASSERT_EQ(RunEngine(dir / "trip.tv6d"), 0) << ReadBytes(dir / "trip.tv6d.log");

    const auto r = ReportLines(dir / "trip.tv6o");
    const std::string T = "          ";
    auto starts = [&](const std::string& prefix) {
        return std::any_of(r.begin(), r.end(),
                           [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
    };
    EXPECT_TRUE(starts(T + "Round trip"));
    EXPECT_TRUE(starts(T + "DESIGNER   : D. Writer"));
    EXPECT_TRUE(starts(T + "JOB NUMBER : J-42"));
    EXPECT_TRUE(HasBlock(r, {
                                T + "- OUTSIDE DIAMETER, OD      =     30.00 IN.",
                                T + "- INTERNAL DIAMETER, ID     =     28.00 IN.",
                                T + "- TOTAL PILE LENGTH, TL     =     70.00 FT.",
                                T + "- PILE STICKUP LENGTH, PSL  =      4.00 FT.",
                                T + "- ZERO FRICTION LENGTH, ZFL =      2.00 FT.",
                                T + "- INCREMENT OF PILE LENGTH",
                                T + "  USED IN COMPUTATION       =      1.00 FT.",
                            }));
    // Soil table: depth, type, Ko, unit weight, friction angle, Nq per point.
    EXPECT_TRUE(HasBlock(r, {
                                T + "   0.00   CLAY      0.00        52.00         0.00      0.00",
                                T + "  30.00   CLAY      0.00        54.00         0.00      0.00",
                                T + "  30.00   SAND      0.70        60.00        32.00     20.00",
                                T + "  90.00   SAND      0.70        64.00        34.00     30.00",
                            }));
    // Strengths in kips/ft²: no limits on the clay (marked), 2 and 100 on the
    // sand; undrained and remolded strength, YSR and the sand's blow counts.
    EXPECT_TRUE(
        HasBlock(r, {
                        T + "0.10E+08* 0.10E+08*       0.80      0.40   2.50       0.00      0.00",
                        T + "0.10E+08* 0.10E+08*       1.20      0.60   2.00       0.00      0.00",
                        T + "0.20E+01  0.10E+03        0.00      0.00  15.00       0.00      0.00",
                        T + "0.20E+01  0.10E+03        0.00      0.00  25.00       0.00      0.00",
                    }));
    // Reduction factors of each layer on both of its points.
    EXPECT_TRUE(HasBlock(r, {
                                T + "   0.00    0.900       0.800",
                                T + "  30.00    0.900       0.800",
                                T + "  30.00    1.000       0.950",
                                T + "  90.00    1.000       0.950",
                            }));
}

#endif

}  // namespace
