// Table editor logic that needs no window: the geometry of the editor, Enter navigation and the
// size snapping.
#pragma once

#include <cstdint>
#include <vector>

// Which border of the window is being dragged.
enum class TSizingEdge { Left, Right, Top, TopLeft, TopRight, Bottom, BottomLeft, BottomRight };

bool EdgeMovesLeft(TSizingEdge edge);
bool EdgeMovesTop(TSizingEdge edge);
bool EdgeIsHorizontalOnly(TSizingEdge edge);  // left or right border alone
bool EdgeIsVerticalOnly(TSizingEdge edge);    // top or bottom border alone

// What the editor window is made of, in pixels. The grid's size is its fixed
// part (fixed column, header rows, borders) plus whole data columns and rows
// plus the scroll bars it shows; below the grid come the row buttons, the
// comments and the help picture.
struct TTableGeometry {
    int FrameWidth = 0;             // window width minus client width
    int FrameHeight = 0;            // window height minus client height
    int Margin = 0;                 // pixels per inch div 20
    int GridBaseWidth = 0;          // grid width with no data column and no scroll bar
    int GridBaseHeight = 0;         // grid height with no data row and no scroll bar
    std::vector<int> ColumnWidths;  // the data columns, left to right
    int RowHeight = 0;              // every data row
    int RowCount = 0;               // data rows of the table
    int ButtonsRight = 0;           // right edge of the last row button (client coordinates)
    int BelowGrid = 0;              // client height taken below the grid's bottom edge
    int CaptionWidth = 0;           // client width the window's caption needs to show whole
    int VScrollWidth = 0;
    int HScrollHeight = 0;

    int ColumnCount() const { return static_cast<int>(ColumnWidths.size()); }
    int GridWidth(int leftCol, int cols, bool vScroll) const;
    int GridHeight(int rows, bool hScroll) const;
    int ClientWidth(int gridWidth) const;
    int ClientHeight(int gridHeight) const;
};

// The part of the table the editor is sized to show.
struct TTableView {
    int LeftCol = 0;  // first visible data column
    int VisibleCols = 0;
    int TopRow = 0;  // first visible data row
    int VisibleRows = 0;
};

// One way of sizing the window: with or without each scroll bar.
struct TSnapCandidate {
    bool VScroll = false;
    bool HScroll = false;
    int Width = 0;  // window size, frame included
    int Height = 0;
    TTableView View;
};

// The candidate closest to the proposed window size: of the four (no scroll
// bars, vertical only, horizontal only, both) the one whose size exceeds the
// proposed size least; ties go in that order. Fails with "There must be at
// least 2 columns in grid" when the table shows no data column.
TSnapCandidate SnapTableSize(const TTableGeometry& g, const TTableView& current, int proposedWidth,
                             int proposedHeight, TSizingEdge edge);

// All four candidates, in the order of the tie rule.
std::vector<TSnapCandidate> SnapCandidates(const TTableGeometry& g, const TTableView& current,
                                           int proposedWidth, int proposedHeight, TSizingEdge edge);

// How much a candidate exceeds the proposed size (area, 64 bits).
int64_t SnapExcess(int width, int height, int proposedWidth, int proposedHeight);

struct TRectI {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;  // Right and Bottom exclusive
    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
};

// The proposed rectangle with its dragged edges moved so that it takes the
// given size; the opposite edges stay.
TRectI SnapRect(const TRectI& proposed, TSizingEdge edge, int width, int height);

// Grid cell reached by Enter: the next row; from the last row the first data
// row of the next column; from the last row of the last column the first data
// row of column 1. Columns and rows count the fixed ones (column 0, the
// header rows).
struct TGridCell {
    int Col = 0;
    int Row = 0;
    bool operator==(const TGridCell&) const = default;
};
TGridCell NextEnterCell(TGridCell current, int colCount, int rowCount, int headerRows);

// The column the grid keeps current when the user enters the per-row control
// of column `target` (0-based data columns; `controls` tells which have
// per-row controls, which the grid never holds): the target itself when it
// has none, else the current column when it has none, else the column nearest
// to the target without controls (the left one of two equally near). -1 when
// every column has controls.
int HoldingColumn(const std::vector<bool>& controls, int target, int current);
