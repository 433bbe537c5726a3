// Room of the engine's fixed tables: the most rows of each kind a project
// may carry. The program refuses to save more, the engine stops on more.
// Also the longest file path the engine takes.
#pragma once

namespace tarvo::format {

// Soil layers of the layer table; each layer is two layer points (top and
// bottom) in the project file.
inline constexpr int MaxSoilLayers = 40;
inline constexpr int MaxLayerPoints = 80;
static_assert(MaxLayerPoints == 2 * MaxSoilLayers, "two layer points a soil layer");

// Cross-section rows (distance from the pile head, area).
inline constexpr int MaxAreaRows = 100;
// Depths at which internally generated t-z curves are printed.
inline constexpr int MaxTZDepths = 100;
// Rows of the CPT side file.
inline constexpr int MaxCPTRows = 1000;
// Computation segments (deepest soil depth over the increment).
inline constexpr int MaxSegments = 500;
// The report prints every n-th penetration point; n is entered from 1 to 500.
inline constexpr int MaxPrintIncrement = 500;

// The longest path, in characters, that the engine takes for each file of a
// run (project, report, plot data, CPT side file). The engine stops on a
// longer one; the program does not start a run with one.
inline constexpr int MaxPathLength = 255;

}  // namespace tarvo::format
