// ExportPlots: the spreadsheet workbook built from result plots; no windows.
#include "ExportPlots.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "DataUnit.h"
#include "FilePaths.h"
#include "PlotReader.h"
#include "PltData.h"
#include "Workbook.h"

namespace exportplots {

namespace {

// List positions of the plots the project's settings leave out.
constexpr int kTipRow = 2;
// These are zero-based positions in the array returned by ExportablePlots; if its order changes,
// they must change with it.
constexpr int kExtraTZRow = 8;
constexpr int kQwRow = 9;

// The search resumes after the inserted text, so a replacement that contains the code is not
// replaced again. The code must not be empty, as an empty one is found at every position.
void ReplaceAll(std::string& s, const std::string& from, const std::string& to) {
    for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
}

// Replaces every occurrence of the first code found by its word.
void ReplaceFirstCode(std::string& s, const std::array<const char*, 3>& codes,
                      const std::array<const char*, 3>& words) {
    // The order of the codes matters: "F" also occurs inside "F2", so the longer codes must be
    // tried first or a stray digit would remain.
    for (std::size_t i = 0; i < codes.size(); ++i)
        if (s.find(codes[i]) != std::string::npos) {
            ReplaceAll(s, codes[i], words[i]);
            return;
        }
}

// The widest text of each legend column B .. F, so the columns fit their contents.
struct TColumnFit {
    // Indexed by column less 2, so column B (2) uses entry 0 and column F (6) entry 4; other
    // columns are out of range.
    std::array<std::size_t, 5> Widths{};
    void Take(int col, const std::string& text) {
        auto& w = Widths[static_cast<std::size_t>(col - 2)];
        w = std::max(w, text.size());
    }
};

// Adds one plot as a legend row, a data sheet and a chart sheet. The number k, counted from 1,
// ties them together: it appears in both sheet names and fixes the legend row.
void GenerateChart(tarvo::TWorkbook& book, int legend, int k, const TGraphPlot& plot,
                   TColumnFit& fit) {
    const std::string number = std::to_string(k);
    const std::string dataName = kDataSheetPrefix + number;
    const std::string chartName = kChartSheetPrefix + number;
    // The headers are in row 2, so plot 1 goes to row 3 and plot 2 to row 4.
    const int row = k + 2;

    // The legend row.
    book.WriteNumber(legend, row, 2, k);
    book.WriteText(legend, row, 3, plot.Caption);
    book.WriteLink(legend, row, 4, dataName, "A1", dataName);
    book.WriteText(legend, row, 5, chartName);
    book.WriteText(legend, row, 6, kStatusComplete);
    fit.Take(2, number);
    fit.Take(3, plot.Caption);
    fit.Take(4, dataName);
    fit.Take(5, chartName);
    fit.Take(6, kStatusComplete);

    // The data sheet: captions, then each line in its own pair of columns.
    const int data = book.AddWorksheet(dataName);
    const int units = plot.GetUnits();
    const std::string xTitle = AxisTitle(plot.XCaption, plot.XUnits, units);
    const std::string yTitle = AxisTitle(plot.YCaption, plot.YUnits, units);
    book.WriteText(data, 1, 1, plot.Caption);
    book.WriteText(data, 2, 1, "X");
    book.WriteText(data, 2, 2, xTitle);
    book.WriteText(data, 3, 1, "Y");
    book.WriteText(data, 3, 2, yTitle);
    book.WriteLink(data, 1, 7, kLegendSheet, "A1", kLegendLink);

    tarvo::TScatterChart chart;
    chart.XTitle = xTitle;
    chart.YTitle = yTitle;
    // Depth plots grow downward, with the X axis along the top.
    chart.ReverseY = plot.XOnTop;
    for (int j = 1; j <= plot.GetNumLines(); ++j) {
        const TLine& line = *plot.GetLine(j - 1);
        // Columns count from 1: curve 1 takes columns 1 and 2 (A and B), curve 3 takes 5 and 6 (E
        // and F).
        const int xCol = 2 * j - 1;
        const int yCol = 2 * j;
        // The Y column is the higher of the pair, so testing it covers both. The exception
        // abandons the whole workbook, not just this plot.
        if (tarvo::GetExcelCol(yCol).empty())
            throw tarvo::EWorkbookError("The plot \"" + plot.Caption + "\" has more curves than " +
                                        "a workbook sheet can take here");
        book.WriteText(data, 4, xCol, line.GetName());
        book.WriteText(data, 5, xCol, "X");
        book.WriteText(data, 5, yCol, "Y");
        // Points start in row 6 below the name and the X/Y heads, so 3 points fill rows 6 to 8,
        // and 5 + points is the last row. An empty curve keeps its columns and heads but gets no
        // series, as its range would run backwards from 6 to 5.
        const int points = line.GetNumPoints();
        for (int p = 0; p < points; ++p) {
            const TFloatPoint& point = line.GetPoint(p);
            book.WriteNumber(data, 6 + p, xCol, point.X);
            book.WriteNumber(data, 6 + p, yCol, point.Y);
        }
        // Each curve is its own series over exactly its own rows.
        if (points > 0)
            chart.Series.push_back({tarvo::ColumnRange(dataName, xCol, 4, 4),
                                    tarvo::ColumnRange(dataName, xCol, 6, 5 + points),
                                    tarvo::ColumnRange(dataName, yCol, 6, 5 + points)});
    }
    book.AddScatterChartSheet(chartName, chart);
}

}  // namespace

// The pointers lead into the given object and are valid only as long as it is. The dialog's rows
// and the row constants above depend on this order.
std::array<TGraphPlot*, kPlotCount> ExportablePlots(TResultPlots& p) {
    return {&p.pltUSkin,   &p.pltSkin,  &p.pltTip,      &p.pltTotal,   &p.pltLoad,
            &p.pltCombine, &p.pltAxial, &p.pltTZcurves, &p.PltExtraTZ, &p.PltQw};
}

bool HasPlotData(const TGraphPlot& plot) {
    for (int i = 0; i < plot.GetNumLines(); ++i)
        if (plot.GetLine(i)->GetNumPoints() > 0) return true;
    return false;
}

std::array<bool, kPlotCount> ExportRowsEnabled(TResultPlots& plots, const TProgramData& data,
                                               bool plotDataLoaded) {
    std::array<bool, kPlotCount> rows{};
    const auto all = ExportablePlots(plots);
    for (int i = 0; i < kPlotCount; ++i)
        rows[static_cast<std::size_t>(i)] =
            plotDataLoaded && HasPlotData(*all[static_cast<std::size_t>(i)]);
    // The project's settings can only take rows away; a row they leave alone still needs loaded
    // data with at least one point.
    if (data.PrintTZCurves != 1) rows[kExtraTZRow] = false;
    if (data.LoadingType == 1) {
        rows[kTipRow] = false;
        rows[kQwRow] = false;
    }
    return rows;
}

// Force codes are replaced before length codes, each group at most once. With English units "F/L2"
// becomes "lbs/L2" and then "lbs/ft"; with SI it becomes "kN/m". Any unit system other than 1 or 2
// returns the code unchanged.
std::string UnitsTitle(const std::string& code, int unitSystem) {
    std::string s = code;
    if (unitSystem == 1) {
        ReplaceFirstCode(s, {"F2", "F1", "F"}, {"tons", "kips", "lbs"});
        ReplaceFirstCode(s, {"L2", "L1", "L"}, {"ft", "in", "in"});
    } else if (unitSystem == 2) {
        ReplaceFirstCode(s, {"F2", "F1", "F"}, {"kN", "kN", "kN"});
        ReplaceFirstCode(s, {"L2", "L1", "L"}, {"m", "mm", "m"});
    }
    return s;
}

std::string AxisTitle(const std::string& caption, const std::string& unitsCode, int unitSystem) {
    if (unitsCode.empty()) return caption;
    return caption + " (" + UnitsTitle(unitsCode, unitSystem) + ")";
}

// Writes the legend headers first, then lets GenerateChart add each plot's row and sheets, and
// sets the column widths last, when every legend text has been measured.
int WriteWorkbook(const std::string& path, const std::vector<const TGraphPlot*>& plots) {
    tarvo::TWorkbook book(path);
    const int legend = book.AddWorksheet(kLegendSheet);
    TColumnFit fit;
    for (int col = 2; col <= 6; ++col) {
        const char* header = kLegendHeaders[static_cast<std::size_t>(col - 2)];
        book.WriteText(legend, 2, col, header, {true, true});
        fit.Take(col, header);
    }
    int k = 0;
    // Null plots are skipped like empty ones. The number rises only for a plot that is written, so
    // if the second of three is empty, the others become 1 and 2 without a gap.
    for (const TGraphPlot* plot : plots)
        if (plot && HasPlotData(*plot)) GenerateChart(book, legend, ++k, *plot, fit);
    // One character is added as a margin: a longest text of 20 gives a width of 21. The padded
    // headers were measured too, so they set the least width.
    for (int col = 2; col <= 6; ++col)
        book.SetColumnWidth(legend, col,
                            static_cast<double>(fit.Widths[static_cast<std::size_t>(col - 2)]) + 1);
    book.Close();
    return k;
}

// For a project "pile.dat" this tries "pile.xlsx", then "pile (2).xlsx", in the project's own
// folder. It only picks a name and creates nothing.
std::string WorkbookPathFor(const std::string& projectFile) {
    namespace fs = std::filesystem;
    const fs::path project = AbsolutePath(projectFile);
    const fs::path dir = project.parent_path();
    const std::string stem = project.stem().string();
    fs::path candidate = dir / (stem + ".xlsx");
    std::error_code ec;
    // A failed existence check counts as a taken name, so a file that could not be examined is not
    // chosen. If every check fails, as in an unreadable folder, the limit ends the loop with an
    // exception after "(9999)" has been tried.
    for (int n = 2; fs::exists(candidate, ec) || ec; ++n) {
        if (n > 9999)
            throw tarvo::EWorkbookError("No free workbook name was found beside " + projectFile);
        candidate = dir / (stem + " (" + std::to_string(n) + ").xlsx");
    }
    return candidate.string();
}

}  // namespace exportplots
