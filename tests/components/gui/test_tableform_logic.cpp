// Table editor logic without a window: Enter navigation, size snapping candidates, message line
// breaks.
#include <gtest/gtest.h>

#include "Messages.h"
#include "TableFormController.h"
#include "VelString.h"

namespace {

struct EnterCase {
    TGridCell from;
    TGridCell to;
};

// Three data columns (grid columns 1..3) and three data rows under two header
// rows (grid rows 2..4).
TEST(EnterNavigation, FollowsRowsThenColumnsThenWraps) {
    const EnterCase cases[] = {
        {{1, 2}, {1, 3}},                    // next row
        {{1, 3}, {1, 4}}, {{1, 4}, {2, 2}},  // last row: first data row of the next column
        {{2, 4}, {3, 2}}, {{3, 4}, {1, 2}},  // last row of the last column: back to column 1
        {{3, 2}, {3, 3}},
    };
    for (const auto& c : cases) {
        const TGridCell got = NextEnterCell(c.from, 4, 5, 2);
        EXPECT_EQ(got, c.to) << "from " << c.from.Col << "," << c.from.Row;
    }
}

TEST(EnterNavigation, SingleRowTableMovesAcross) {
    EXPECT_EQ(NextEnterCell({1, 1}, 3, 2, 1), (TGridCell{2, 1}));
    EXPECT_EQ(NextEnterCell({2, 1}, 3, 2, 1), (TGridCell{1, 1}));
}

// Entering a per-row control moves the current row; the grid keeps a column
// it can hold. Columns of the soil table: choice box, depth, layer button,
// four numbers.
TEST(HoldingColumn, KeepsAColumnWithoutControls) {
    const std::vector<bool> soil = {true, false, true, false, false, false, false};
    struct {
        int target, current, expected;
    } cases[] = {
        {0, 4, 4},   // the box of column 0 entered from column 4: 4 stays current
        {2, 1, 1},   // the button of column 2 entered from column 1
        {0, 0, 1},   // the current column has controls too: the nearest without
        {2, 0, 1},   // equally near on both sides: the left one
        {2, -1, 1},  // no current cell
        {5, 0, 5},   // a column without controls is held itself
    };
    for (const auto& c : cases)
        EXPECT_EQ(HoldingColumn(soil, c.target, c.current), c.expected)
            << c.target << " from " << c.current;
    EXPECT_EQ(HoldingColumn({true, true, false}, 0, 0), 2);
    EXPECT_EQ(HoldingColumn({true, true}, 0, 1), -1);
}

// A window of 3 columns of 100 pixels and 20 rows of 25 pixels; with all of
// them shown it is 360 x 625.
TTableGeometry Geometry() {
    TTableGeometry g;
    g.FrameWidth = 10;
    g.FrameHeight = 30;
    g.Margin = 5;
    g.GridBaseWidth = 40;
    g.GridBaseHeight = 50;
    g.ColumnWidths = {100, 100, 100};
    g.RowHeight = 25;
    g.RowCount = 20;
    g.ButtonsRight = 250;
    g.BelowGrid = 40;
    g.VScrollWidth = 15;
    g.HScrollHeight = 15;
    return g;
}

const TTableView AllShown{0, 3, 0, 20};

TEST(SizeSnapping, ExactFullSizeNeedsNoScrollBars) {
    const auto best = SnapTableSize(Geometry(), AllShown, 360, 625, TSizingEdge::BottomRight);
    EXPECT_FALSE(best.VScroll);
    EXPECT_FALSE(best.HScroll);
    EXPECT_EQ(best.Width, 360);
    EXPECT_EQ(best.Height, 625);
    EXPECT_EQ(best.View.VisibleRows, 20);
    EXPECT_EQ(best.View.VisibleCols, 3);
}

// A caption wider than grid and buttons sets the window's least width, with
// whatever scroll bars.
TEST(SizeSnapping, TheCaptionKeepsTheWindowWide) {
    TTableGeometry g = Geometry();
    g.CaptionWidth = 500;
    EXPECT_EQ(g.ClientWidth(g.GridWidth(0, 3, false)), 500);
    const auto best = SnapTableSize(g, AllShown, 360, 625, TSizingEdge::BottomRight);
    EXPECT_EQ(best.Width, 510);
    EXPECT_EQ(best.View.VisibleCols, 3);
    g.CaptionWidth = 100;  // narrower than the grid: no effect
    EXPECT_EQ(g.ClientWidth(g.GridWidth(0, 3, false)), 350);
}

struct SnapCase {
    const char* name;
    TTableView current;
    int width, height;
    TSizingEdge edge;
    bool vScroll, hScroll;
    int snappedWidth, snappedHeight;
    TTableView view;
};

TEST(SizeSnapping, PicksTheCandidateThatExceedsLeast) {
    const SnapCase cases[] = {
        // Bottom edge up to 300: seven whole rows with a vertical scroll bar;
        // "both scroll bars" exceeds as little but loses the tie.
        {"bottom drag",
         AllShown,
         360,
         300,
         TSizingEdge::Bottom,
         true,
         false,
         375,
         300,
         {0, 3, 0, 7}},
        // Row 18 on top with room for seven rows: the top row moves up so the
        // last rows are not left empty.
        {"top row moves up",
         {0, 3, 18, 3},
         375,
         300,
         TSizingEdge::BottomRight,
         true,
         false,
         375,
         300,
         {0, 3, 13, 7}},
        // A right-edge drag keeps the rows; one whole column fits, and the
        // window is never narrower than the row buttons need.
        {"right drag keeps rows",
         {0, 3, 5, 7},
         260,
         300,
         TSizingEdge::Right,
         true,
         true,
         265,
         315,
         {0, 1, 5, 7}},
        // Left-edge drag from column 2: it fits, then column 1 is added on the left.
        {"columns added to the left",
         {2, 1, 5, 7},
         275,
         315,
         TSizingEdge::Left,
         true,
         true,
         275,
         315,
         {1, 2, 5, 7}},
        // Larger than everything: every candidate fits, the first one wins.
        {"roomy",
         AllShown,
         1000,
         1000,
         TSizingEdge::BottomRight,
         false,
         false,
         360,
         625,
         {0, 3, 0, 20}},
        // Far too small: at least one row and one column stay.
        {"tiny", AllShown, 50, 50, TSizingEdge::BottomRight, true, true, 265, 165, {0, 1, 0, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto best = SnapTableSize(Geometry(), c.current, c.width, c.height, c.edge);
        EXPECT_EQ(best.VScroll, c.vScroll);
        EXPECT_EQ(best.HScroll, c.hScroll);
        EXPECT_EQ(best.Width, c.snappedWidth);
        EXPECT_EQ(best.Height, c.snappedHeight);
        EXPECT_EQ(best.View.LeftCol, c.view.LeftCol);
        EXPECT_EQ(best.View.VisibleCols, c.view.VisibleCols);
        EXPECT_EQ(best.View.TopRow, c.view.TopRow);
        EXPECT_EQ(best.View.VisibleRows, c.view.VisibleRows);
    }
}

TEST(SizeSnapping, CandidatesComeInTieOrder) {
    const auto all = SnapCandidates(Geometry(), AllShown, 300, 300, TSizingEdge::BottomRight);
    ASSERT_EQ(all.size(), 4u);
    EXPECT_TRUE(!all[0].VScroll && !all[0].HScroll);
    EXPECT_TRUE(all[1].VScroll && !all[1].HScroll);
    EXPECT_TRUE(!all[2].VScroll && all[2].HScroll);
    EXPECT_TRUE(all[3].VScroll && all[3].HScroll);
}

TEST(SizeSnapping, GridWithoutDataColumnFails) {
    TTableGeometry g = Geometry();
    g.ColumnWidths.clear();
    try {
        SnapTableSize(g, AllShown, 300, 300, TSizingEdge::Right);
        FAIL() << "no error";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "There must be at least 2 columns in grid");
    }
}

TEST(SizeSnapping, ExcessUsesSixtyFourBits) {
    EXPECT_EQ(SnapExcess(100000, 100000, 1, 1), 9999999999LL);
    EXPECT_EQ(SnapExcess(10, 10, 20, 20), 0);
    EXPECT_EQ(SnapExcess(30, 10, 20, 20), 200);
}

TEST(SizeSnapping, DraggedEdgesMoveOppositeEdgesStay) {
    const TRectI proposed{100, 100, 400, 400};
    struct {
        TSizingEdge edge;
        TRectI expected;
    } cases[] = {
        {TSizingEdge::TopLeft, {150, 140, 400, 400}},
        {TSizingEdge::BottomRight, {100, 100, 350, 360}},
        {TSizingEdge::Left, {150, 100, 400, 360}},
        {TSizingEdge::Top, {100, 140, 350, 400}},
        {TSizingEdge::BottomLeft, {150, 100, 400, 360}},
        {TSizingEdge::TopRight, {100, 140, 350, 400}},
    };
    for (const auto& c : cases) {
        const TRectI r = SnapRect(proposed, c.edge, 250, 260);
        EXPECT_EQ(r.Left, c.expected.Left);
        EXPECT_EQ(r.Top, c.expected.Top);
        EXPECT_EQ(r.Right, c.expected.Right);
        EXPECT_EQ(r.Bottom, c.expected.Bottom);
    }
}

TEST(MessageText, CarriageReturnBecomesLineBreak) {
    const std::pair<std::string, std::string> cases[] = {
        {"Entry could not be evaluated:\rDivision by zero",
         "Entry could not be evaluated:\nDivision by zero"},
        {"a\r\nb", "a\nb"},
        {"a\n\rb\r", "a\n\nb\n"},
        {"plain", "plain"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(MessageLines(in), out);
}

TEST(RecordingMessages, AnswersFromQueueThenCancel) {
    TRecordingMessages m;
    m.answers = {TMsgResult::Yes};
    EXPECT_EQ(m.ask("Do you want to save any changes?", TMsgButtons::YesNoCancel), TMsgResult::Yes);
    EXPECT_EQ(m.ask("again", TMsgButtons::YesNoCancel), TMsgResult::Cancel);
    m.info("x");
    ASSERT_EQ(m.entries.size(), 3u);
    EXPECT_EQ(m.entries[2].kind, TRecordingMessages::Kind::Info);
    EXPECT_EQ(m.last(), "x");
}

}  // namespace
