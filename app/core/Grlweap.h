// Grlweap: the input file for GRLWEAP, the outside wave-equation program for pile driving, written
// from the project and the load-transfer method's capacity curve after a run.
#pragma once

#include <string>
#include <vector>

#include "DataUnit.h"

// Quake factor a and damping factor b of a soil type (1 sand; 2 clay and 3
// silt share the cohesive values) in the project's unit system.
struct TQuakeDamping {
    long double Quake = 0;
    long double Damping = 0;
};
TQuakeDamping GRLWEAPSoilFactors(int soilType, int units);

// Index of the soil layer (row of the soil table) that holds each of the
// first `count` result points: the first layer whose bottom depth, as the
// table's text gives it, is not above the point's depth; the last layer for
// points below it. A point exactly at a layer's bottom belongs to that
// layer. Empty when the table has no rows.
std::vector<int> GRLWEAPPointLayers(const TProgramData& data, int count);

// The result points that get a resistance row, in order: every point below
// 100 points; otherwise every (n / 100 + 1)-th point from the first, and the
// last point when the step does not land on it. Empty for no points.
std::vector<int> GRLWEAPRowPoints(int count);

// Cross-section area of the pile line: in² (English) or cm² (SI). It is the
// area the engine's axial stiffness uses: pi/4 (OD² - ID²), a noncircular
// section standing as the circle of its perimeter; a tip area given with a
// noncircular section and then a constant area take its place; an area along
// the depth gives its value at the pile head.
long double GRLWEAPPileArea(const TProgramData& data);

// Perimeter of the pile line in ft (English) or m (SI); a circular pile's
// from its outside diameter.
long double GRLWEAPPerimeter(const TProgramData& data);

// The whole file text, lines ended with CR LF, numbers with ".".
std::string GRLWEAPFileText(const TProgramData& data);

// Path of the GRLWEAP file of a project file: its extension changed to ".gwi".
std::string GRLWEAPFileNameOf(const std::string& projectFile);

// Writes the file beside the project file (overwriting an earlier one) and
// sets GRLWEAPFileName. A file that cannot be written whole is removed and
// EInOutError is raised with the reason.
void WriteGRLWEAPFile(TProgramData& data);
