// The facts the program shares with the engine: the tables' room agrees with
// the engine's, and the taper rule refuses what the engine would stop.
#include "test_app_support.h"

#include "Taper.h"

namespace {

using namespace apptest;
namespace fmt = tarvo::format;

TEST(SharedFacts, TablesHoldWhatTheEngineHolds) {
    TProjectTables t;
    EXPECT_EQ(t.D().MaxRows, 40);
    EXPECT_EQ(fmt::MaxSoilLayers, 40);
    EXPECT_EQ(t.Sectionaldata().MaxRows, 100);
    EXPECT_EQ(fmt::MaxAreaRows, 100);
}

TEST(SharedFacts, TaperRuleCases) {
    // OD 12 in, 50 ft: tan(1 x 0.01745) x 1200 = 20.9 in > 12 in, so 1 degree
    // is too much; the limit atan(6 / 600) / 0.01745 = 0.57305 degrees.
    const struct {
        int fhwaFlag, loadTransfer, pileType, units;
        long double od, length, angle;
        bool refused;
    } cases[] = {
        {1, 4, 7, 1, 12, 50, 1, true},      // FHWA's table selected
        {0, 1, 7, 1, 12, 50, 1, true},      // FHWA gives the load transfer
        {0, 4, 7, 1, 12, 50, 1, false},     // FHWA not used at all
        {1, 1, 1, 1, 12, 50, 1, false},     // a steel pipe is not tapered
        {1, 1, 2, 1, 12, 50, 0.5L, false},  // 10.5 in of 12 in
        {1, 1, 5, 2, 300, 15, 1, true},     // SI: 300 mm over 15 m
        {1, 1, 4, 1, 12, 50, 0, false},     // no taper
    };
    for (const auto& c : cases) {
        fmt::TaperInput<long double> pile;
        pile.units = c.units;
        pile.pileType = c.pileType;
        pile.taperAngle = c.angle;
        pile.outerDiameter = c.od;
        pile.pileLength = c.length;
        pile.fhwaUsed = fmt::UsesFHWA(c.fhwaFlag, c.loadTransfer);
        const auto limit = fmt::TaperAngleLimit(pile);
        ASSERT_EQ(limit.has_value(), c.refused) << c.pileType << " " << c.fhwaFlag;
        if (limit) {
            EXPECT_NEAR(static_cast<double>(*limit), 0.57305, 1e-5);
        }
    }
}

}  // namespace
