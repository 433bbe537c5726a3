// Tests of the CPT file reader and the CPT data plot's three views.
#include <gtest/gtest.h>

#include "CPTReader.h"
#include "test_app_support.h"

using namespace apptest;

namespace {

// Checks ReadCPTFile on small files written to a scratch directory, then the conversions of
// CPTViewValue and the plot that FillCPTPlot builds from rows. The fixture's File writes a text
// and returns its path, which goes to the reader with four settings: header lines to skip, rows to
// read, numbers per line and the factor on the cone resistance. ExpectRows compares the depth and
// resistance pairs that come back. The view tests need no file and so do without the fixture.
class CPTReader : public ::testing::Test {
protected:
    ScratchDir dir;
    std::string File(const std::string& text, const std::string& name = "cone.txt") {
        // Reusing the default name overwrites the earlier file, so a loop over cases always reads
        // its own text.
        WriteBytes(dir / name, text);
        return (dir / name).string();
    }
};

void ExpectRows(const std::vector<TCPTRow>& rows,
                const std::vector<std::pair<long double, long double>>& expected) {
    // A fatal check leaves only this helper, not the calling test; it keeps the loop from indexing
    // past the shorter list.
    ASSERT_EQ(rows.size(), expected.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_DOUBLE_EQ(static_cast<double>(rows[i].Depth),
                         static_cast<double>(expected[i].first));
        EXPECT_DOUBLE_EQ(static_cast<double>(rows[i].Qc), static_cast<double>(expected[i].second));
    }
}

TEST_F(CPTReader, SkipsHeaderAndDropsFurtherColumns) {
    const std::string file = File(
        "Site B, cone 4\r\n"
        "depth  qc  fs\r\n"
        "ft     ksf ksf\r\n"
        "10.0 25.5 0.3\r\n"
        "12.0\t30.0\t0.4   extra words\r\n"
        "14.0 35.0 0.5\r\n");
    ExpectRows(ReadCPTFile(file, {3, 2, 3, 1}), {{10, 25.5L}, {12, 30}});
    // Anything after the numbers asked for is skipped, so the third line reads too.
    ExpectRows(ReadCPTFile(file, {3, 3, 3, 1}), {{10, 25.5L}, {12, 30}, {14, 35}});
    // Two columns: the third number stays unread and the line is left.
    ExpectRows(ReadCPTFile(file, {3, 2, 2, 1}), {{10, 25.5L}, {12, 30}});
}

TEST_F(CPTReader, UaScalesTheConeResistance) {
    // A file in MPa read for kPa with Ua 1000.
    const std::string file = File("1.5 2.5\n3.0 4.25\n");
    // Only the resistance is scaled: 2.5 x 1000 = 2500, while the depth 1.5 stays.
    ExpectRows(ReadCPTFile(file, {0, 2, 2, 1000}), {{1.5L, 2500}, {3, 4250}});
}

TEST_F(CPTReader, ShortLineTakesTheNextLinesNumber) {
    // Row 1 takes its qc 20 from the next line, whose rest (99 88) is skipped.
    const std::string file = File("1.0\n20 99 88\n3.0 40\n");
    ExpectRows(ReadCPTFile(file, {0, 2, 2, 1}), {{1, 20}, {3, 40}});
}

TEST_F(CPTReader, EveryFailureGivesTheOneMessage) {
    struct Case {
        const char* what;
        std::string text;
        TCPTReadSettings settings;
    };
    // Limits show in pairs with the other tests: one blank line between rows passes but two fail,
    // and 1000 rows pass but 1001 fail. In the last case 1e4900 still fits an 80-bit long double;
    // its product with 1e100 does not.
    const Case cases[] = {
        {"fewer data lines than asked", "1 2\n3 4\n", {0, 3, 2, 1}},
        {"two blank lines between rows", "1 2\n\n\n3 4\n", {0, 2, 2, 1}},
        {"a blank line inside a row", "1\n\n2\n3 4\n", {0, 2, 2, 1}},
        {"a word that is not a number", "1 2\n3 abc\n", {0, 2, 2, 1}},
        {"a decimal comma", "1 2\n3,5 4\n", {0, 2, 2, 1}},
        {"more header lines than the file has", "h1\nh2\n", {5, 2, 2, 1}},
        {"an empty file", "", {0, 2, 2, 1}},
        {"more rows than the engine holds", "1 2\n3 4\n", {0, 1001, 2, 1}},
        {"one column", "1 2\n3 4\n", {0, 2, 1, 1}},
        {"21 columns", "1 2\n3 4\n", {0, 2, 21, 1}},
        {"no data lines", "1 2\n3 4\n", {0, 0, 2, 1}},
        {"a stress beyond any number", "1 1e4900\n3 4\n", {0, 2, 2, 1e100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string file = File(c.text);
        // Caught by hand, not with EXPECT_THROW, because the message is compared too. The failure
        // line is reached only when the reader returns normally.
        try {
            ReadCPTFile(file, c.settings);
            ADD_FAILURE() << "read without error";
        } catch (const ECPTReadError& e) {
            EXPECT_EQ(e.Message(), "There was an error reading the input CPT file.");
        }
    }
    // A file that cannot be opened raises the same exception type as bad contents.
    EXPECT_THROW(ReadCPTFile((dir / "missing.txt").string(), {0, 2, 2, 1}), ECPTReadError);
}

TEST_F(CPTReader, OneBlankLineBetweenRowsIsPassedOver) {
    ExpectRows(ReadCPTFile(File("1 2\n\n3 4\n"), {0, 2, 2, 1}), {{1, 2}, {3, 4}});
}

TEST_F(CPTReader, ReadsAThousandRows) {
    std::string text;
    for (int i = 0; i < 1000; ++i) text += std::to_string(i) + " 5\n";
    // Depths 0 to 999 fill the largest row count accepted.
    EXPECT_EQ(ReadCPTFile(File(text), {0, 1000, 2, 1}).size(), 1000u);
}

TEST(CPTViews, ConversionsOfQc) {
    // 25.5 x 47.875 / 280, 25.5 / 280, 25.5 / 15
    EXPECT_NEAR(static_cast<double>(CPTViewValue(TCPTView::SPT, 25.5L, 1)), 4.360045, 5e-7);
    EXPECT_NEAR(static_cast<double>(CPTViewValue(TCPTView::SPT, 25.5L, 2)), 0.0910714, 5e-8);
    // Su is qc / 15 in both unit systems, whereas SPT takes the factor 47.875 only in units 1.
    EXPECT_NEAR(static_cast<double>(CPTViewValue(TCPTView::Su, 25.5L, 1)), 1.7, 1e-15);
    EXPECT_NEAR(static_cast<double>(CPTViewValue(TCPTView::Su, 25.5L, 2)), 1.7, 1e-15);
    // Compared exactly, since this view hands qc back unchanged.
    EXPECT_EQ(CPTViewValue(TCPTView::Qc, 25.5L, 2), 25.5L);
}

TEST(CPTViews, PlotCaptionsNamesAndPoints) {
    struct Case {
        TCPTView view;
        int units;
        const char* caption;
        const char* x;
        const char* y;
        const char* name;
        double firstX;
    };
    const Case cases[] = {
        {TCPTView::Qc, 1, "CPT Profile", "Qc, ksf", "Depth, ft", "CPT Data", 25.5},
        {TCPTView::Qc, 2, "CPT Profile", "Qc, kPa", "Depth, m", "CPT Data", 25.5},
        {TCPTView::SPT, 1, "Converted SPT from CPT Data", "SPT, N", "Depth, ft", "Converted SPT",
         4.360045},
        {TCPTView::SPT, 2, "Converted SPT from CPT Data", "SPT, N", "Depth, m", "Converted SPT",
         0.0910714},
        {TCPTView::Su, 1, "Converted Undrained Shear Strength Su from CPT Data",
         "Undrained Shear Strength Su, k/ft^2", "Depth, ft", "Converted Su", 1.7},
        {TCPTView::Su, 2, "Converted Undrained Shear Strength Su from CPT Data",
         "Undrained Shear Strength Su, kPa", "Depth, m", "Converted Su", 1.7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        TGraphPlot plot;
        // Starts with three lines so that the later count of one proves FillCPTPlot resets the
        // plot instead of adding to it.
        plot.SetNumLines(3);
        FillCPTPlot(plot, {{10, 25.5L}, {12, 30}}, c.view, c.units);
        EXPECT_EQ(plot.Caption, c.caption);
        EXPECT_EQ(plot.XCaption, c.x);
        EXPECT_EQ(plot.YCaption, c.y);
        ASSERT_EQ(plot.GetNumLines(), 1);
        EXPECT_EQ(plot.GetLine(0)->GetName(), c.name);
        ASSERT_EQ(plot.GetNumPoints(), 2);
        // X carries the converted value and Y the depth. The tolerance covers the rounding of the
        // table's figures: 25.5 / 280 is 0.09107143, listed as 0.0910714.
        EXPECT_NEAR(static_cast<double>(plot.GetPoint(0, 0).X), c.firstX, 5e-7);
        EXPECT_EQ(plot.GetPoint(0, 0).Y, 10);
        EXPECT_EQ(plot.GetPoint(0, 1).Y, 12);
    }
}

}  // namespace
