// PlotReader: the main window's fifteen result plots and the reading of the engine's plot data file
// into them.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "DataUnit.h"
#include "PltData.h"

// The user's only word on a plot data file that cannot be read after a run.
constexpr const char* PlotReadErrorText = "An error occured in running the main program.";
// What opening a project says when the plot data file beside it belongs to
// other settings than the project's (a missing or malformed one says nothing).
constexpr const char* PlotOtherSettingsText =
    "The results beside this project were computed with other settings; run the analysis again.";

// The result plots the main window owns, with their captions, axis titles
// and units codes; the plot data file fills the first ten, the CPT dialog
// fills MotionInput, and the last four stay empty.
class TResultPlots {
public:
    TResultPlots();
    TResultPlots(const TResultPlots&) = delete;
    TResultPlots& operator=(const TResultPlots&) = delete;

    TGraphPlot pltSkin;
    TGraphPlot pltUSkin;
    TGraphPlot pltTip;
    TGraphPlot pltTotal;
    TGraphPlot pltCombine;
    TGraphPlot pltLoad;
    TGraphPlot pltAxial;
    TGraphPlot PltQw;
    TGraphPlot pltTZcurves;
    TGraphPlot PltExtraTZ;
    TGraphPlot MotionInput;
    TGraphPlot THAcc;
    TGraphPlot THStress;
    TGraphPlot THStrain;
    TGraphPlot QcvsSPT;

    // Every plot, in the order above.
    std::vector<TGraphPlot*> All();
    // The ten plots the plot data file fills.
    std::vector<TGraphPlot*> FromPlotFile();
};

// Legend name of a capacity method by its method code 1 .. 9 ("" otherwise).
std::string MethodLineName(int methodCode);

// Reads the plot data file into the result plots and the project's result
// arrays (ResultCount, ResultDepth, ResultSkinFriction, ResultTip); a
// circular pile's missing perimeter is set from its diameter. True when the
// whole file was read.
//
// The file is checked whole before anything is filled: a missing, short or
// malformed file, a count out of its range, or a file that belongs to other
// settings fails. A file belongs to other settings when it reads whole but
// its curve count differs from the number of capacity methods set, its unit
// system or its load-transfer method from the project's, or its t-z curves at
// the print depths do not
// fit the project's list (none while the project has print depths and asks
// for them, more than it has). On failure the ten plots are left empty and the result
// count is 0; with showErrors the user is told PlotReadErrorText through
// showMessage, without it only a file of other settings is reported, with
// PlotOtherSettingsText.
bool ReadPlotFile(TResultPlots& plots, TProgramData& data, const std::string& fileName,
                  bool showErrors, const std::function<void(const std::string&)>& showMessage);

// Gives a plot one soil-layer line per row of the project's soil table, with
// the layer's fill pattern and bottom depth; only when the plot has at least
// one curve with at least one point.
void AddLayersGraphPlot(TGraphPlot& plot, const TProgramData& data);
