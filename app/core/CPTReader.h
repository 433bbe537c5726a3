// CPTReader: reading the user's CPT text file (depth and cone resistance per line) and the three
// views of it in the CPT data plot: cone resistance, converted SPT blow counts, converted Su.
#pragma once

#include <string>
#include <vector>

#include "DataUnit.h"
#include "PltData.h"

// The one message for any file that cannot be read as asked.
constexpr const char* CPTReadErrorText = "There was an error reading the input CPT file.";

// A CPT file that cannot be read as asked; the message is CPTReadErrorText.
class ECPTReadError : public Exception {
public:
    ECPTReadError() : Exception(CPTReadErrorText) {}
};

// How to read the file: header lines to skip, data lines to read, numbers
// to read on each data line (the first two are depth and qc, the rest are
// dropped), and Ua, the factor that turns the file's stress unit into
// ksf (English) or kPa (SI).
struct TCPTReadSettings {
    int HeaderLines = 0;
    int DataLines = 2;
    int Columns = 2;
    long double Ua = 1.0L;
};

// The most data lines a read takes: the engine's room for CPT rows.
constexpr int MaxCPTDataLines = MaxCPTRows;

// Reads the file: after the header lines, each data line gives the depth
// (ft | m) and qc; the result holds the depth and Ua x qc. A line with fewer
// numbers than Columns takes the rest from the next line, and the rest of
// that line is skipped. Any failure (no file, fewer lines than asked, a
// blank line, a word that is not a number, counts out of range: data lines
// 1 .. 1000, columns 2 .. 20) raises ECPTReadError; nothing is returned half.
std::vector<TCPTRow> ReadCPTFile(const std::string& fileName, const TCPTReadSettings& settings);

// The three views of the rows.
enum class TCPTView { Qc, SPT, Su };

// The value a view shows for a cone resistance qc (ksf | kPa): qc itself;
// SPT N = qc x 47.875 / 280 (English) or qc / 280 (SI); Su = qc / 15.
long double CPTViewValue(TCPTView view, long double qc, int units);

// Fills the CPT data plot with one curve of the rows in the given view,
// with its captions ("CPT Profile", "Converted SPT from CPT Data",
// "Converted Undrained Shear Strength Su from CPT Data"), axis titles and
// curve name; point i is (view value, depth).
void FillCPTPlot(TGraphPlot& plot, const std::vector<TCPTRow>& rows, TCPTView view, int units);

// The view a filled CPT data plot shows, told by its caption (Qc otherwise).
TCPTView CPTPlotView(const TGraphPlot& plot);
