// ExportPlots: the spreadsheet workbook built from result plots (legend sheet, one data sheet and
// one scatter chart sheet per plot) and which plots may be exported; no windows.
#pragma once

#include <array>
#include <string>
#include <vector>

class TGraphPlot;
class TProgramData;
class TResultPlots;

namespace exportplots {

// Texts of the workbook.
inline constexpr const char* kLegendSheet = "Legend";
inline constexpr const char* kDataSheetPrefix = "Page_";
inline constexpr const char* kChartSheetPrefix = "Plot_";
inline constexpr const char* kLegendLink = "Go to Legend Page";
inline constexpr const char* kStatusComplete = "Complete";
// The legend headers of columns B to F, padded as they are shown.
inline constexpr std::array<const char*, 5> kLegendHeaders = {
    "     N    ",
    "                             Plot Name                             ",
    "  Sheet Name  ",
    "  Chart Name  ",
    "          Status          ",
};

// The exportable plots, in the order of the dialog's list (and of the
// Graphics menu).
inline constexpr int kPlotCount = 10;
std::array<TGraphPlot*, kPlotCount> ExportablePlots(TResultPlots& plots);

// A plot holds data to export: at least one curve with at least one point.
bool HasPlotData(const TGraphPlot& plot);

// Which of the ten plots the dialog offers, from the state of the plots and
// the project now: plot data read and the plot holding data; the extra t-z
// curves only when the project prints them; under tension neither the tip
// resistance nor the Q-w curve (the Graphics menu leaves them out too).
std::array<bool, kPlotCount> ExportRowsEnabled(TResultPlots& plots, const TProgramData& data,
                                               bool plotDataLoaded);

// An axis units code in words for the plot's unit system (1 English, 2 SI,
// 3 the code as it is): the first of "F2", "F1", "F" found is replaced at
// every occurrence by "tons", "kips", "lbs" (English) or "kN" (SI); then the
// first of "L2", "L1", "L" likewise by "ft", "in", "in" or "m", "mm", "m".
std::string UnitsTitle(const std::string& code, int unitSystem);

// An axis title: the caption, followed by " (" units ")" when the axis has a
// units code.
std::string AxisTitle(const std::string& caption, const std::string& unitsCode, int unitSystem);

// Writes the workbook of the plots, in the order given, to path. A plot
// without data is skipped and takes no number; the count written is
// returned. Throws tarvo::EWorkbookError when the workbook cannot be built or
// written (no file is left then).
int WriteWorkbook(const std::string& path, const std::vector<const TGraphPlot*>& plots);

// Where the workbook of a project goes: beside the project file, with its name
// and the extension ".xlsx"; when that file exists, the first free name of
// "NAME (2).xlsx", "NAME (3).xlsx" and so on, so no earlier workbook is lost.
std::string WorkbookPathFor(const std::string& projectFile);

}  // namespace exportplots
