// Workbook: a small spreadsheet workbook writer (.xlsx) over libxlsxwriter: text and numeric cells,
// links between sheets, column widths, and chart sheets holding one XY-scatter chart.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

namespace tarvo {

// A workbook that could not be built or written; the message is for the user.
class EWorkbookError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The letters of spreadsheet column n (1-based): 1 .. 26 give "A" .. "Z",
// 27 .. 702 give "AA" .. "ZZ"; any other number gives "".
std::string GetExcelCol(int n);

// The absolute reference to rows firstRow .. lastRow of column col (all
// 1-based) of a sheet, as a formula: "=Page_1!$A$6:$A$25". A single row gives
// "=Page_1!$A$4". Throws EWorkbookError when the column has no letters.
std::string ColumnRange(const std::string& sheet, int col, int firstRow, int lastRow);

// One curve of a scatter chart, each part a formula of ColumnRange: the cell
// holding its name, its X values and its Y values.
struct TScatterSeries {
    std::string Name;
    std::string XValues;
    std::string YValues;
};

// An XY-scatter chart drawn with straight lines and no markers, without a
// chart title, with titled axes and major gridlines on both.
struct TScatterChart {
    std::string XTitle;
    std::string YTitle;
    // The Y axis grows downward (depth plots); the X axis then runs along the top.
    bool ReverseY = false;
    std::vector<TScatterSeries> Series;
};

// How a text cell looks.
struct TCellStyle {
    bool Bold = false;
    bool VCenter = false;
};

// Builds a workbook in memory and writes it to its file on Close. Sheets keep
// the order in which they are added; rows and columns are 1-based as the
// spreadsheet shows them. Nothing is written when the object goes away
// without Close (a build that failed leaves no file).
class TWorkbook {
public:
    explicit TWorkbook(std::string path);
    ~TWorkbook();
    TWorkbook(const TWorkbook&) = delete;
    TWorkbook& operator=(const TWorkbook&) = delete;

    const std::string& Path() const { return FPath; }

    // Adds a worksheet and returns its index for the calls below. Throws
    // EWorkbookError for a name the spreadsheet does not allow or one in use.
    int AddWorksheet(const std::string& name);

    void WriteText(int sheet, int row, int col, const std::string& text, TCellStyle style = {});
    // A number cell. A value that is not finite (or too large for a double)
    // leaves the cell empty: a spreadsheet cell cannot hold it.
    void WriteNumber(int sheet, int row, int col, long double value);
    // A cell showing text that links to a cell of a sheet of this workbook.
    void WriteLink(int sheet, int row, int col, const std::string& targetSheet,
                   const std::string& targetCell, const std::string& text);
    // Width in characters of the default font.
    void SetColumnWidth(int sheet, int col, double width);

    // Adds a chart sheet holding one scatter chart. The series' ranges must
    // name sheets of this workbook.
    void AddScatterChartSheet(const std::string& name, const TScatterChart& chart);

    // Writes the file. Throws EWorkbookError when it could not be written; a
    // file this workbook created is then removed again. Call at most once.
    void Close();

private:
    lxw_worksheet* Sheet(int index) const;
    lxw_format* Format(TCellStyle style);
    static void Check(int error, const std::string& what);

    std::string FPath;
    bool FExisted = false;
    lxw_workbook* FBook = nullptr;
    std::vector<lxw_worksheet*> FSheets;
    lxw_format* FFormats[4] = {};
};

}  // namespace tarvo
