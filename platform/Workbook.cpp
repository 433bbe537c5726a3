// Workbook: a small spreadsheet workbook writer (.xlsx) over libxlsxwriter.
#include "Workbook.h"

#include <xlsxwriter.h>

#include <cctype>
#include <cmath>
#include <filesystem>
#include <limits>
#include <system_error>

namespace tarvo {

namespace {

// A sheet name as a formula needs it: quoted when it holds anything but
// letters, digits and underscores, with inner quotes doubled.
std::string SheetRef(const std::string& sheet) {
    bool plain = !sheet.empty();
    // The unsigned type matters: isalnum is undefined for negative values, which bytes outside
    // ASCII can have as plain char.
    for (unsigned char c : sheet)
        if (!std::isalnum(c) && c != '_') plain = false;
    if (plain) return sheet;
    // The name Q-w becomes 'Q-w', and Pile's becomes 'Pile''s'.
    std::string quoted = "'";
    for (char c : sheet) {
        quoted += c;
        if (c == '\'') quoted += '\'';
    }
    return quoted + "'";
}

// Callers count rows and columns from 1, as a spreadsheet shows them, while libxlsxwriter counts
// from 0. The range is tested before the cast because the library's types are unsigned and a 0
// would wrap to a huge index.
lxw_row_t Row0(int row) {
    if (row < 1 || row > LXW_ROW_MAX) throw EWorkbookError("Workbook row out of range");
    return static_cast<lxw_row_t>(row - 1);
}

lxw_col_t Col0(int col) {
    if (col < 1 || col > LXW_COL_MAX) throw EWorkbookError("Workbook column out of range");
    return static_cast<lxw_col_t>(col - 1);
}

}  // namespace

// Covers A to ZZ, columns 1 to 702; outside that range the result is empty, which ColumnRange
// turns into an error.
std::string GetExcelCol(int n) {
    if (n >= 1 && n <= 26) return std::string(1, static_cast<char>('A' + n - 1));
    if (n >= 27 && n <= 702) {
        // The first letter counts whole rounds of 26 from "A" for the first round.
        const int first = (n - 1) / 26;
        // Working from n - 1 makes Z the end of a round: 52 gives 51 / 26 = 1 and 51 % 26 = 25, so
        // AZ, while 53 gives 2 and 0, so BA. The last column, 702, gives 26 and 25, so ZZ.
        const int second = (n - 1) % 26;
        return {static_cast<char>('A' + first - 1), static_cast<char>('A' + second)};
    }
    return "";
}

// Builds an absolute reference for a chart series: sheet Data, column 2, rows 2 to 10 give
// =Data!$B$2:$B$10. Rows stay 1-based here and are not checked. Col0 admits columns past 702, so a
// cell can be written where no reference can be made.
std::string ColumnRange(const std::string& sheet, int col, int firstRow, int lastRow) {
    const std::string letters = GetExcelCol(col);
    if (letters.empty())
        throw EWorkbookError("A workbook column beyond " + GetExcelCol(702) +
                             " cannot be referenced");
    const std::string start =
        "=" + SheetRef(sheet) + "!$" + letters + "$" + std::to_string(firstRow);
    // A single row gives one cell, such as =Data!$B$2, rather than a range.
    if (lastRow == firstRow) return start;
    return start + ":$" + letters + "$" + std::to_string(lastRow);
}

TWorkbook::TWorkbook(std::string path) : FPath(std::move(path)) {
    std::error_code ec;
    // Must be noted before anything is written: Close uses it to decide whether a failed file may
    // be deleted.
    FExisted = std::filesystem::exists(FPath, ec);
    FBook = workbook_new(FPath.c_str());
    if (!FBook) throw EWorkbookError("The workbook could not be created: " + FPath);
}

TWorkbook::~TWorkbook() {
    // Reached with a live book only when Close was not called. Freeing does not save, so the
    // content is then dropped.
    if (FBook) lxw_workbook_free(FBook);
}

void TWorkbook::Check(int error, const std::string& what) {
    if (error != LXW_NO_ERROR)
        throw EWorkbookError(what + ": " + lxw_strerror(static_cast<lxw_error>(error)));
}

// Takes an index that AddWorksheet returned. The closed test comes first because the pointers in
// FSheets belong to the book and dangle once Close has freed it.
lxw_worksheet* TWorkbook::Sheet(int index) const {
    if (!FBook) throw EWorkbookError("The workbook is already closed");
    if (index < 0 || index >= static_cast<int>(FSheets.size()))
        throw EWorkbookError("No such worksheet in the workbook");
    return FSheets[static_cast<std::size_t>(index)];
}

lxw_format* TWorkbook::Format(TCellStyle style) {
    // One slot for each combination: 0 plain, 1 bold, 2 centred vertically, 3 both. Plain needs no
    // format object, as libxlsxwriter takes null for the default.
    const int key = (style.Bold ? 1 : 0) + (style.VCenter ? 2 : 0);
    if (key == 0) return nullptr;
    // Formats are made on first use and shared by later cells of the same style. The book owns
    // them, so they are not freed here.
    if (!FFormats[key]) {
        lxw_format* format = workbook_add_format(FBook);
        if (!format) throw EWorkbookError("Out of memory while building the workbook");
        if (style.Bold) format_set_bold(format);
        if (style.VCenter) format_set_align(format, LXW_ALIGN_VERTICAL_CENTER);
        FFormats[key] = format;
    }
    return FFormats[key];
}

int TWorkbook::AddWorksheet(const std::string& name) {
    if (!FBook) throw EWorkbookError("The workbook is already closed");
    // Checked beforehand so that the error gives the reason, for instance a duplicate or overlong
    // name; adding the sheet would only return null.
    Check(workbook_validate_sheet_name(FBook, name.c_str()), "Sheet name \"" + name + "\"");
    lxw_worksheet* sheet = workbook_add_worksheet(FBook, name.c_str());
    if (!sheet) throw EWorkbookError("Sheet \"" + name + "\" could not be added");
    FSheets.push_back(sheet);
    return static_cast<int>(FSheets.size()) - 1;
}

void TWorkbook::WriteText(int sheet, int row, int col, const std::string& text, TCellStyle style) {
    lxw_worksheet* ws = Sheet(sheet);
    Check(worksheet_write_string(ws, Row0(row), Col0(col), text.c_str(), Format(style)),
          "Text cell");
}

void TWorkbook::WriteNumber(int sheet, int row, int col, long double value) {
    lxw_worksheet* ws = Sheet(sheet);
    // The position is converted before the value is looked at, so a bad row or column throws even
    // when the value would be skipped.
    const lxw_row_t r = Row0(row);
    const lxw_col_t c = Col0(col);
    // A cell cannot hold NaN or infinity, so it is left empty without an error. The second test
    // catches finite long double values too large for a double, whose conversion would be
    // undefined.
    if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<double>::max()) return;
    Check(worksheet_write_number(ws, r, c, static_cast<double>(value), nullptr), "Number cell");
}

void TWorkbook::WriteLink(int sheet, int row, int col, const std::string& targetSheet,
                          const std::string& targetCell, const std::string& text) {
    lxw_worksheet* ws = Sheet(sheet);
    // A jump inside the workbook, such as internal:'Q-w'!A1. Only the sheet name is quoted;
    // targetCell goes in as given.
    const std::string url = "internal:" + SheetRef(targetSheet) + "!" + targetCell;
    Check(worksheet_write_url_opt(ws, Row0(row), Col0(col), url.c_str(), nullptr, text.c_str(),
                                  nullptr),
          "Link cell");
}

void TWorkbook::SetColumnWidth(int sheet, int col, double width) {
    lxw_worksheet* ws = Sheet(sheet);
    const lxw_col_t c = Col0(col);
    Check(worksheet_set_column(ws, c, c, width, nullptr), "Column width");
}

// Chart sheets are not entered in FSheets, so they have no index and leave the worksheets'
// numbering unchanged. The series refer to cells by reference text in the form ColumnRange
// returns.
void TWorkbook::AddScatterChartSheet(const std::string& name, const TScatterChart& wanted) {
    if (!FBook) throw EWorkbookError("The workbook is already closed");
    Check(workbook_validate_sheet_name(FBook, name.c_str()), "Sheet name \"" + name + "\"");
    lxw_chartsheet* sheet = workbook_add_chartsheet(FBook, name.c_str());
    if (!sheet) throw EWorkbookError("Chart sheet \"" + name + "\" could not be added");
    lxw_chart* chart = workbook_add_chart(FBook, LXW_CHART_SCATTER_STRAIGHT);
    if (!chart) throw EWorkbookError("Out of memory while building the workbook");
    for (const TScatterSeries& s : wanted.Series) {
        lxw_chart_series* series = chart_add_series(chart, s.XValues.c_str(), s.YValues.c_str());
        if (!series) throw EWorkbookError("Out of memory while building the workbook");
        chart_series_set_name(series, s.Name.c_str());
    }
    // Without this, a chart with a single series would show that series' name as its title.
    chart_title_off(chart);
    chart_axis_set_name(chart->x_axis, wanted.XTitle.c_str());
    chart_axis_set_name(chart->y_axis, wanted.YTitle.c_str());
    chart_axis_major_gridlines_set_visible(chart->x_axis, LXW_TRUE);
    chart_axis_major_gridlines_set_visible(chart->y_axis, LXW_TRUE);
    // Makes y grow downwards.
    if (wanted.ReverseY) chart_axis_set_reverse(chart->y_axis);
    Check(chartsheet_set_chart(sheet, chart), "Chart sheet \"" + name + "\"");
}

void TWorkbook::Close() {
    if (!FBook) throw EWorkbookError("The workbook is already closed");
    lxw_workbook* book = FBook;
    // Cleared before the close, so that neither the destructor nor a second Close touches the
    // freed book, even when this call throws.
    FBook = nullptr;
    const lxw_error error = workbook_close(book);  // frees the workbook in every case
    if (error != LXW_NO_ERROR) {
        std::error_code ec;
        // Removes the remains of a file this run began, but never one that was there before. A
        // failed removal is ignored so that the write error is the one reported.
        if (!FExisted) std::filesystem::remove(FPath, ec);
        throw EWorkbookError("The workbook could not be written to " + FPath + ": " +
                             lxw_strerror(error));
    }
}

}  // namespace tarvo
