// Table editor logic that needs no window: the geometry of the editor, Enter navigation and the
// size snapping.
#include "TableFormController.h"

#include <algorithm>

#include "VelString.h"

// The edge tests steer the two halves of a border drag. MakeCandidate uses the "only" tests to
// leave the untouched direction's view as it was, and SnapTableSize picks the candidate with the
// least excess. SnapRect then uses the "moves" tests to decide which sides give way to that size.
bool EdgeMovesLeft(TSizingEdge e) {
    return e == TSizingEdge::Left || e == TSizingEdge::TopLeft || e == TSizingEdge::BottomLeft;
}
bool EdgeMovesTop(TSizingEdge e) {
    return e == TSizingEdge::Top || e == TSizingEdge::TopLeft || e == TSizingEdge::TopRight;
}
bool EdgeIsHorizontalOnly(TSizingEdge e) {
    return e == TSizingEdge::Left || e == TSizingEdge::Right;
}
bool EdgeIsVerticalOnly(TSizingEdge e) { return e == TSizingEdge::Top || e == TSizingEdge::Bottom; }

// Columns past either end of the table are ignored, so zero columns gives the bare fixed part,
// which MakeCandidate uses to work out the room left for data.
int TTableGeometry::GridWidth(int leftCol, int cols, bool vScroll) const {
    int w = GridBaseWidth;
    for (int c = std::max(0, leftCol); c < std::min(ColumnCount(), leftCol + cols); ++c)
        w += ColumnWidths[c];
    return w + (vScroll ? VScrollWidth : 0);
}

int TTableGeometry::GridHeight(int rows, bool hScroll) const {
    return GridBaseHeight + std::max(0, rows) * RowHeight + (hScroll ? HScrollHeight : 0);
}

int TTableGeometry::ClientWidth(int gridWidth) const {
    // The widest need wins: with margin 5, grid 200, buttons ending at 260 and a caption of 240,
    // the result is 265.
    return std::max(std::max(Margin + gridWidth, ButtonsRight) + Margin, CaptionWidth);
}

int TTableGeometry::ClientHeight(int gridHeight) const { return Margin + gridHeight + BelowGrid; }

namespace {

// Whole columns from the current left column to the right while they fit,
// then to the left; at least one.
void FitColumns(const TTableGeometry& g, int available, int currentLeft, TTableView& view) {
    // Needs at least one column, because std::clamp is undefined when its upper bound is below its
    // lower; SnapCandidates checks this first. With widths 50, 60, 70, room for 120 and current
    // left 1, the second column is taken, the third would make 130, and the first then fits at
    // 110: LeftCol 0, two visible.
    const int n = g.ColumnCount();
    int left = std::clamp(currentLeft, 0, n - 1);
    int right = left;  // exclusive
    int used = 0;
    // The right == left test takes the first column even when it is wider than the room.
    while (right < n && (right == left || used + g.ColumnWidths[right] <= available))
        used += g.ColumnWidths[right++];
    while (left > 0 && used + g.ColumnWidths[left - 1] <= available) used += g.ColumnWidths[--left];
    view.LeftCol = left;
    view.VisibleCols = right - left;
}

// Whole rows (at least one) from the current top row down while they fit;
// when the last rows would stay empty the top row moves up.
void FitRows(const TTableGeometry& g, int available, int currentTop, TTableView& view) {
    const int n = g.RowCount;
    int fit = g.RowHeight > 0 ? available / g.RowHeight : n;
    // Too little or negative room still gives one row, and max(1, n) keeps the bounds in order for
    // an empty table.
    fit = std::clamp(fit, 1, std::max(1, n));
    int top = std::clamp(currentTop, 0, std::max(0, n - 1));
    // With 10 rows, 4 fitting and top row 8, the top becomes 6.
    if (top + fit > n) top = std::max(0, n - fit);
    view.TopRow = top;
    // An empty table ends with zero visible rows, although fit is 1.
    view.VisibleRows = std::min(fit, n);
}

TSnapCandidate MakeCandidate(const TTableGeometry& g, const TTableView& current, int pw, int ph,
                             TSizingEdge edge, bool vScroll, bool hScroll) {
    TSnapCandidate c;
    c.VScroll = vScroll;
    c.HScroll = hScroll;
    // Columns
    if (!hScroll) {
        // Without a scroll bar nothing could be reached outside the view, so every column is shown
        // however small the proposed size is.
        c.View.LeftCol = 0;
        c.View.VisibleCols = g.ColumnCount();
    } else if (EdgeIsVerticalOnly(edge)) {
        c.View.LeftCol = current.LeftCol;
        c.View.VisibleCols = current.VisibleCols;
    } else {
        // Room for data columns: the proposed width less everything else the
        // window needs beside them (frame, margins, fixed column, scroll bar).
        const int other = g.FrameWidth + 2 * g.Margin + g.GridWidth(0, 0, vScroll);
        FitColumns(g, pw - other, current.LeftCol, c.View);
    }
    // Rows
    if (!vScroll) {
        c.View.TopRow = 0;
        c.View.VisibleRows = g.RowCount;
    } else if (EdgeIsHorizontalOnly(edge)) {
        c.View.TopRow = current.TopRow;
        c.View.VisibleRows = current.VisibleRows;
    } else {
        const int other = g.FrameHeight + g.ClientHeight(g.GridHeight(0, hScroll));
        FitRows(g, ph - other, current.TopRow, c.View);
    }
    // The size is rebuilt from the whole columns and rows chosen, so buttons or caption can still
    // make the window wider than the columns need.
    c.Width =
        g.FrameWidth + g.ClientWidth(g.GridWidth(c.View.LeftCol, c.View.VisibleCols, vScroll));
    c.Height = g.FrameHeight + g.ClientHeight(g.GridHeight(c.View.VisibleRows, hScroll));
    return c;
}

}  // namespace

std::vector<TSnapCandidate> SnapCandidates(const TTableGeometry& g, const TTableView& current,
                                           int pw, int ph, TSizingEdge edge) {
    Require<Exception>(g.ColumnCount() + 1 >= 2, "There must be at least 2 columns in grid");
    return {MakeCandidate(g, current, pw, ph, edge, false, false),
            MakeCandidate(g, current, pw, ph, edge, true, false),
            MakeCandidate(g, current, pw, ph, edge, false, true),
            MakeCandidate(g, current, pw, ph, edge, true, true)};
}

int64_t SnapExcess(int width, int height, int pw, int ph) {
    // Only growth costs: proposing 400 by 300, a candidate of 420 by 280 scores 420 * 300 - 400 *
    // 300 = 6000, and one no larger either way scores 0. The casts widen before multiplying, so
    // the products can't overflow int.
    return static_cast<int64_t>(std::max(width, pw)) * std::max(height, ph) -
           static_cast<int64_t>(pw) * ph;
}

TSnapCandidate SnapTableSize(const TTableGeometry& g, const TTableView& current, int pw, int ph,
                             TSizingEdge edge) {
    const auto candidates = SnapCandidates(g, current, pw, ph, edge);
    const TSnapCandidate* best = &candidates[0];
    int64_t bestExcess = SnapExcess(best->Width, best->Height, pw, ph);
    for (const auto& c : candidates) {
        const int64_t excess = SnapExcess(c.Width, c.Height, pw, ph);
        if (excess < bestExcess) {  // strict: ties keep the earlier candidate
            best = &c;
            bestExcess = excess;
        }
    }
    return *best;
}

TRectI SnapRect(const TRectI& proposed, TSizingEdge edge, int width, int height) {
    TRectI r = proposed;
    // Dragging the left border from a proposed 100..500 to width 380 gives 120..500, the right
    // side staying put.
    if (EdgeMovesLeft(edge))
        r.Left = r.Right - width;
    else
        r.Right = r.Left + width;
    if (EdgeMovesTop(edge))
        r.Top = r.Bottom - height;
    else
        r.Bottom = r.Top + height;
    return r;
}

TGridCell NextEnterCell(TGridCell current, int colCount, int rowCount, int headerRows) {
    // With 4 columns, 6 rows and 1 header row, (2, 5) leads to (3, 1) and (3, 5) wraps to (1, 1),
    // skipping the fixed column.
    if (current.Row < rowCount - 1) return {current.Col, current.Row + 1};
    if (current.Col < colCount - 1) return {current.Col + 1, headerRows};
    return {1, headerRows};
}

int HoldingColumn(const std::vector<bool>& controls, int target, int current) {
    const int n = static_cast<int>(controls.size());
    // The range check lets the search step past either end, and lets current be -1.
    auto holds = [&](int c) { return c >= 0 && c < n && !controls[c]; };
    if (holds(target)) return target;
    if (holds(current)) return current;
    // With controls on columns 1 and 2 of four, target 2 and current 1, distance 1 rejects column
    // 1 and finds column 3.
    for (int d = 1; d < n; ++d) {
        if (holds(target - d)) return target - d;
        if (holds(target + d)) return target + d;
    }
    return -1;
}
