// Tests of the GRLWEAP input file: golden files for an English and an SI project, the row choice,
// the layer walk, the pile area and the write failures.
#include <gtest/gtest.h>

#include "Grlweap.h"
#include "test_app_support.h"

using namespace apptest;

namespace {

// English: a 24 in by 22.5 in steel pipe, 250 result points 0.4 ft apart;
// sand to 12 ft, clay to 20 ft, three layers 0.1 ft thick, clay to 100 ft.
// Area (24² - 22.5²) x 0.7854 = 54.78 in², perimeter 24 x 3.1416 / 12 =
// 6.283 ft, steel 492 lb/ft³, modulus 29000 ksi.
void FillEnglish(TProgramData& p) {
    TProjectTables& t = p.Tables();
    p.Title = "Pipe in clay";
    p.PileType = 1;
    p.Circular = true;
    p.OuterDiameter = 24;
    p.InnerDiameter = 22.5;
    p.Modulus = 29000000;
    t.D().SetRowCount(6);
    const std::pair<int, long double> layers[] = {{SoilSand, 12},   {SoilClay, 20},
                                                  {SoilSand, 20.1}, {SoilClay, 20.2},
                                                  {SoilSand, 20.3}, {SoilClay, 100}};
    for (int i = 0; i < 6; ++i) SetLayer(t, i, layers[i].first, layers[i].second);
    p.ResultCount = 250;
    for (int k = 0; k < 250; ++k) {
        p.ResultDepth[k] = k * 4 / 10.0L;
        p.ResultSkinFriction[k] = k * 7 / 1000.0L + 0.0131L;
        p.ResultTip[k] = k * 13 / 10.0L + 0.213L;
    }
}

// SI: a 300 mm timber pile, 300 points 0.08 m apart; sand to 3 m, clay to
// 9 m, silt to 30 m. Area 300² x 0.7854 / 100 = 706.86 cm², perimeter
// 0.94248 m, timber 7.9 kN/m³, modulus 11000 MPa.
void FillSI(TProgramData& p) {
    TProjectTables& t = p.Tables();
    p.SetUnits(2);
    p.Title = "Timber pile in sand over clay and silt - site B, north abutment";
    p.PileType = 2;
    p.Circular = true;
    p.OuterDiameter = 300;
    p.InnerDiameter = 0;
    p.Modulus = 11000000;
    t.D().SetRowCount(3);
    SetLayer(t, 0, SoilSand, 3);
    SetLayer(t, 1, SoilClay, 9);
    SetLayer(t, 2, SoilSilt, 30);
    p.ResultCount = 300;
    for (int k = 0; k < 300; ++k) {
        p.ResultDepth[k] = k * 8 / 100.0L;
        p.ResultSkinFriction[k] = k * 3 / 10.0L + 1.13L;
        p.ResultTip[k] = k * 21 / 10.0L + 3.37L;
    }
}

TEST(Grlweap, EnglishProjectMatchesGoldenFile) {
    ScratchDir dir;
    TProjectTables t;
    TProgramData p(t);
    FillEnglish(p);
    p.FileName = (dir / "pipe.tv6d").string();
    WriteGRLWEAPFile(p);
    EXPECT_EQ(p.GRLWEAPFileName, (dir / "pipe.gwi").string());
    const std::string text = ReadBytes(dir / "pipe.gwi");
    EXPECT_EQ(text, ReadBytes(DataPath("grlweap_english.gwi")));
    const auto lines = Lines(text);
    ASSERT_EQ(lines.size(), 10u + 84u + 7u);
    // A 12-character title, 28 blanks, then the version.
    EXPECT_EQ(lines[0], "Pipe in clay" + std::string(28, ' ') + "  VER. 2000 1 0");
    EXPECT_EQ(lines[5],
              "  9.96E+01  5.48E+01  2.90E+04  4.92E+02  6.28E+00     4.000     1.000     0.010");
    // Point 30 lies exactly at the sand's bottom (12 ft) and keeps the sand's factors.
    EXPECT_EQ(
        lines[20],
        " 1.20E+1 2.23E-1 3.92E+1   0.100   0.100   5.00E-2   0.150   1.20E+0    6.56    1.00");
    // Point 51 (20.4 ft) lies below three thin layers: the clay to 100 ft.
    EXPECT_EQ(
        lines[27],
        " 2.04E+1 3.70E-1 6.65E+1   0.100   0.100   2.00E-1   0.150   2.00E+0    6.56    1.00");
    // Rows for points 0, 3, ..., 246, then the last point 249.
    EXPECT_EQ(lines[92].substr(0, 8), " 9.84E+1");
    EXPECT_EQ(lines[93].substr(0, 8), " 9.96E+1");
}

TEST(Grlweap, SIProjectMatchesGoldenFile) {
    ScratchDir dir;
    TProjectTables t;
    TProgramData p(t);
    FillSI(p);
    p.FileName = (dir / "timber.tv6d").string();
    WriteGRLWEAPFile(p);
    const std::string text = ReadBytes(dir / "timber.gwi");
    EXPECT_EQ(text, ReadBytes(DataPath("grlweap_si.gwi")));
    const auto lines = Lines(text);
    ASSERT_EQ(lines.size(), 10u + 76u + 7u);
    // The title cut to its first 40 characters.
    EXPECT_EQ(lines[0], "Timber pile in sand over clay and silt -  VER. 2000 0 0");
    EXPECT_EQ(lines[2], "    9.8100    9.8100");
    EXPECT_EQ(lines[5],
              "  2.39E+01  7.07E+02  1.10E+04  7.90E+00  9.42E-01     4.000     1.000     0.010");
    // Points 0, 4, ..., 296 (75 rows), then the last point 299 at 23.92 m in the silt.
    EXPECT_EQ(
        lines[10],
        " 0.00E+0 1.13E+0 3.37E+0   2.540   2.500   1.60E-1   0.150   1.20E+0    1.50    1.00");
    EXPECT_EQ(lines[84].substr(0, 8), " 2.37E+1");
    EXPECT_EQ(
        lines[85],
        " 2.39E+1 9.08E+1 6.31E+2   2.540   2.500   6.50E-1   0.150   2.00E+0    1.50    1.00");
    EXPECT_EQ(lines[88],
              "  5.98E+00      0.00      0.00     0.000      0.00    0.0000    0.0000    0.0000");
}

TEST(Grlweap, RowPointsThinOutLongCurves) {
    struct Case {
        int n;
        size_t rows;
        std::vector<int> head;
        std::vector<int> tail;
    };
    const Case cases[] = {
        {0, 0, {}, {}},
        {1, 1, {0}, {0}},
        {99, 99, {0, 1, 2}, {97, 98}},
        {100, 51, {0, 2, 4}, {98, 99}},
        {250, 84, {0, 3, 6}, {243, 246, 249}},
        {300, 76, {0, 4, 8}, {292, 296, 299}},
        // The step lands on the last point: no extra row.
        {301, 76, {0, 4}, {296, 300}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        const std::vector<int> points = GRLWEAPRowPoints(c.n);
        ASSERT_EQ(points.size(), c.rows);
        for (size_t i = 0; i < c.head.size(); ++i) EXPECT_EQ(points[i], c.head[i]);
        for (size_t i = 0; i < c.tail.size(); ++i)
            EXPECT_EQ(points[points.size() - c.tail.size() + i], c.tail[i]);
    }
}

TEST(Grlweap, EmptyResultWritesNoResistanceRow) {
    TProjectTables t;
    TProgramData p(t);
    FillEnglish(p);
    p.ResultCount = 0;
    const auto lines = Lines(GRLWEAPFileText(p));
    ASSERT_EQ(lines.size(), 17u);
    EXPECT_EQ(lines[5].substr(0, 10), "  0.00E+00");
    EXPECT_EQ(lines[10].substr(0, 10), "  1.0000  ");
    EXPECT_EQ(lines[12].substr(0, 10), "  0.00E+00");
}

TEST(Grlweap, LayerWalkFollowsBottomDepths) {
    TProjectTables t;
    TProgramData p(t);
    t.D().SetRowCount(4);
    SetLayer(t, 0, SoilClay, 5);
    SetLayer(t, 1, SoilSand, 5.2);
    SetLayer(t, 2, SoilSilt, 5.4);
    SetLayer(t, 3, SoilSand, 10);
    const long double depths[] = {0, 5, 5.1, 6, 10, 12};
    p.ResultCount = 6;
    for (int k = 0; k < 6; ++k) p.ResultDepth[k] = depths[k];
    // 5 is the clay's bottom; 5.1 in the thin sand; 6 past two thin layers;
    // 10 the last bottom; 12 below the profile stays in the last layer.
    EXPECT_EQ(GRLWEAPPointLayers(p, 6), (std::vector<int>{0, 0, 1, 3, 3, 3}));
    t.D().SetRowCount(0);
    EXPECT_TRUE(GRLWEAPPointLayers(p, 6).empty());
}

// The pile line and the rows round as the project's exponent formats do
// (their table of cases is with the formats): half away from zero on the
// printed form, not on the binary value half to even.
TEST(Grlweap, NumbersRoundAsTheyArePrinted) {
    TProjectTables t;
    TProgramData p(t);
    FillEnglish(p);
    p.ResultCount = 2;
    p.ResultDepth[0] = 0;
    p.ResultSkinFriction[0] = -0.0L;
    p.ResultTip[0] = 1.145L;
    p.ResultDepth[1] = 10.25L;
    p.ResultSkinFriction[1] = 0.5125L;
    p.ResultTip[1] = 382.5L;
    const auto lines = Lines(GRLWEAPFileText(p));
    ASSERT_GE(lines.size(), 12u);
    EXPECT_EQ(lines[5].substr(0, 10), "  1.03E+01");
    EXPECT_EQ(lines[10].substr(0, 24), " 0.00E+0 0.00E+0 1.15E+0");
    EXPECT_EQ(lines[11].substr(0, 24), " 1.03E+1 5.13E-1 3.83E+2");
}

TEST(Grlweap, SoilFactorsByTypeAndUnits) {
    EXPECT_EQ(GRLWEAPSoilFactors(SoilSand, 1).Quake, 0.05L);
    EXPECT_EQ(GRLWEAPSoilFactors(SoilSand, 2).Quake, 0.16L);
    EXPECT_EQ(GRLWEAPSoilFactors(SoilSand, 2).Damping, 1.2L);
    EXPECT_EQ(GRLWEAPSoilFactors(SoilClay, 1).Quake, 0.2L);
    EXPECT_EQ(GRLWEAPSoilFactors(SoilSilt, 2).Quake, 0.65L);
    EXPECT_EQ(GRLWEAPSoilFactors(SoilSilt, 1).Damping, 2.0L);
}

TEST(Grlweap, PileAreaFollowsTheEngineRule) {
    struct Case {
        const char* what;
        int units;
        bool circular;
        long double od, id, perimeter, tipArea, constantArea;
        int areaMode;
        long double expected;
    };
    const Case cases[] = {
        // (24² - 22.5²) x 0.7854 = 69.75 x 0.7854
        {"English pipe", 1, true, 24, 22.5, 0, 0, 0, 0, 54.78165L},
        // a tip area left from a noncircular section does not count
        {"circular ignores tip area", 1, true, 12, 0, 0, 50, 0, 0, 113.0976L},
        // the circle of perimeter 48 in: 0.7854 x (48 / 3.1416)²
        {"noncircular by perimeter", 1, false, 0, 0, 48, 0, 0, 0, 183.34607L},
        {"noncircular tip area", 1, false, 0, 0, 56.5, 15.5, 0, 0, 15.5L},
        // 0.001 in² is 6.9E-6 ft², below the engine's 1E-5 ft²
        {"tiny English tip area", 1, false, 0, 0, 48, 0.001, 0, 0, 183.34607L},
        {"constant area wins", 1, false, 0, 0, 56.5, 15.5, 12.125, 1, 12.125L},
        {"constant area in mode 0", 1, true, 24, 22.5, 0, 0, 30, 0, 30},
        // SI: 450² x 0.7854 / 100 = 1590.435 cm²
        {"SI solid", 2, true, 450, 0, 0, 0, 0, 0, 1590.435L},
        {"SI noncircular tip area", 2, false, 0, 0, 1800, 0.2025, 0, 0, 2025},
        {"SI constant area", 2, true, 450, 0, 0, 0, 0.02, 1, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TProjectTables t;
        TProgramData p(t);
        p.SetUnits(c.units);
        p.Circular = c.circular;
        p.OuterDiameter = c.od;
        p.InnerDiameter = c.id;
        p.Perimeter = c.perimeter;
        p.TipArea = c.tipArea;
        p.ConstantArea = c.constantArea;
        p.AreaMode = c.areaMode;
        EXPECT_NEAR(static_cast<double>(GRLWEAPPileArea(p)), static_cast<double>(c.expected), 1e-4);
    }
}

TEST(Grlweap, AreaAlongTheDepthGivesTheHeadValue) {
    TProjectTables t;
    TProgramData p(t);
    p.AreaMode = 2;
    TGridTable& s = t.Sectionaldata();
    s.SetRowCount(2);
    auto set = [&](int r, long double distance, long double area) {
        s.GetColumn(0)->SetFloat(r, distance);
        s.GetColumn(1)->SetFloat(r, area);
    };
    set(0, 0, 15.5);
    set(1, 30, 20.25);
    EXPECT_NEAR(static_cast<double>(GRLWEAPPileArea(p)), 15.5, 1e-12);
    // Rows starting 5 ft below the head: 10 + (20 - 10) x (0 - 5) / (15 - 5) = 5.
    set(0, 5, 10);
    set(1, 15, 20);
    EXPECT_NEAR(static_cast<double>(GRLWEAPPileArea(p)), 5.0, 1e-12);
    // SI m² become cm².
    p.SetUnits(2);
    set(0, 0, 0.0155);
    set(1, 9, 0.02);
    EXPECT_NEAR(static_cast<double>(GRLWEAPPileArea(p)), 155.0, 1e-9);
}

TEST(Grlweap, SpecificWeightAndPerimeterByPile) {
    struct Case {
        int units, type;
        bool circular;
        const char* line6tail;  // specific weight and perimeter
    };
    const Case cases[] = {
        {1, 3, true, "  1.50E+02  3.14E+00"},   // precast, OD 12 in: 12 x 3.1416 / 12
        {1, 6, false, "  4.92E+02  4.00E+00"},  // H-pile, perimeter 48 in
        {2, 3, true, "  2.36E+01  3.77E-02"},   // precast, OD 12 mm: 12 x 3.1416 / 1000
        {2, 1, false, "  7.73E+01  4.80E-02"},  // steel, perimeter 48 mm
    };
    for (const Case& c : cases) {
        TProjectTables t;
        TProgramData p(t);
        p.SetUnits(c.units);
        p.PileType = c.type;
        p.Circular = c.circular;
        p.OuterDiameter = 12;
        p.Perimeter = c.circular ? 0 : 48;
        const std::string line6 = Lines(GRLWEAPFileText(p))[5];
        EXPECT_EQ(line6.substr(30, 20), c.line6tail) << line6;
    }
}

TEST(Grlweap, FileOutsideAnyDirectoryIsAnError) {
    ScratchDir dir;
    TProjectTables t;
    TProgramData p(t);
    p.FileName = (dir / "missing" / "pile.tv6d").string();
    EXPECT_THROW(WriteGRLWEAPFile(p), EInOutError);
    EXPECT_TRUE(p.GRLWEAPFileName.empty());
    EXPECT_FALSE(fs::exists(dir / "missing" / "pile.gwi"));
}

TEST(Grlweap, WrittenWithDotWhateverTheSeparator) {
    TProjectTables t;
    TProgramData p(t);
    FillEnglish(p);
    SetDecimalSeparator(',');
    const std::string text = GRLWEAPFileText(p);
    EXPECT_EQ(DecimalSeparator(), ',');
    SetDecimalSeparator('.');
    EXPECT_EQ(text, ReadBytes(DataPath("grlweap_english.gwi")));
}

}  // namespace
