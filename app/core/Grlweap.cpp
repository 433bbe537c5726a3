// Grlweap: the input file for GRLWEAP, the outside wave-equation program for pile driving, written
// from the project and the load-transfer method's capacity curve after a run.
#include "Grlweap.h"

#include <algorithm>
#include <filesystem>

#include "ProjectTables.h"
#include "TextFile.h"

namespace fs = std::filesystem;

namespace {

const char* const LineEnd = "\r\n";

std::string E32(long double v) { return FormatExp3_2(v); }
std::string E31(long double v) { return FormatExp3_1(v); }

// The engine's threshold for a tip area or constant area that counts.
constexpr long double AreaGiven = 1.0E-5L;
// The engine's axial stiffness takes at most this many rows of the area table.
constexpr int MaxAreaStations = 50;

int ResultPoints(const TProgramData& data) {
    return std::clamp<int>(data.ResultCount, 0, static_cast<int>(data.ResultDepth.size()));
}

bool NonCircular(const TProgramData& data) {
    // The project file gives a circular pile a perimeter of 0; the engine
    // takes any perimeter above 1E-10 as a noncircular section.
    return !data.Circular && data.Perimeter > 1.0E-10L;
}

// The area along the depth at the pile head, as the engine interpolates its
// stiffness stations there (the first two rows extrapolated above the first).
long double AreaAtHead(const TProgramData& data) {
    const TGridTable& table = data.Tables().Sectionaldata();
    // The engine reads the rows only when there are two or more.
    const int rows = table.RowCount() > 1 ? std::min(table.RowCount(), MaxAreaStations) : 0;
    if (rows < 1) return 0;
    auto distance = [&](int r) { return table.GetColumn(0)->GetFloat(r); };
    auto area = [&](int r) { return table.GetColumn(1)->GetFloat(r); };
    if (rows == 1) return area(0);
    for (int i = 1; i < rows; ++i) {
        if (distance(i) < 0) continue;
        const long double dx = distance(i) - distance(i - 1);
        if (dx == 0) return area(i);
        return area(i - 1) + (area(i) - area(i - 1)) * (0 - distance(i - 1)) / dx;
    }
    return area(rows - 1);
}

long double SpecificWeight(const TProgramData& data) {
    const bool english = data.Units == 1;
    switch (data.PileType) {
        case 3:  // precast concrete
            return english ? 150.0L : 23.56L;
        case 2:  // timber
            return english ? 50.0L : 7.9L;
        default:  // steel
            return english ? 492.0L : 77.28L;
    }
}

std::string ResistanceRow(const TProgramData& data, int k, const TQuakeDamping& f) {
    const bool english = data.Units == 1;
    const auto i = static_cast<size_t>(k);
    std::string row = " " + E31(data.ResultDepth[i]) + " " + E31(data.ResultSkinFriction[i]) + " " +
                      E31(data.ResultTip[i]);
    row += english ? "   0.100   0.100   " : "   2.540   2.500   ";
    row += E31(f.Quake) + "   0.150   " + E31(f.Damping);
    row += english ? "    6.56    1.00" : "    1.50    1.00";
    return row + LineEnd;
}

}  // namespace

TQuakeDamping GRLWEAPSoilFactors(int soilType, int units) {
    const bool english = units == 1;
    if (soilType == SoilSand) return {english ? 0.05L : 0.16L, 1.2L};
    return {english ? 0.2L : 0.65L, 2.0L};
}

std::vector<int> GRLWEAPPointLayers(const TProgramData& data, int count) {
    const TGridTable& d = data.Tables().D();
    const int layers = d.RowCount();
    std::vector<int> result;
    if (layers < 1) return result;
    // The bottoms as the table shows them, so a point printed at a layer's
    // bottom depth falls into that layer whatever digits the value carries
    // beyond its text.
    std::vector<long double> bottoms;
    for (int i = 0; i < layers; ++i) {
        long double v = 0;
        if (!TryTextToFloat(d.GetColumn(SoilColumn::Bottom)->GetCellText(i), v))
            v = d.GetColumn(SoilColumn::Bottom)->GetFloat(i);
        bottoms.push_back(v);
    }
    int layer = 0;
    const int n = std::clamp<int>(count, 0, static_cast<int>(data.ResultDepth.size()));
    for (int k = 0; k < n; ++k) {
        // Thin layers may lie between two points: walk past all of them.
        while (layer < layers - 1 &&
               bottoms[static_cast<size_t>(layer)] < data.ResultDepth[static_cast<size_t>(k)])
            ++layer;
        result.push_back(layer);
    }
    return result;
}

std::vector<int> GRLWEAPRowPoints(int count) {
    std::vector<int> points;
    if (count <= 0) return points;
    const int s = count / 100;
    if (s == 0) {
        for (int k = 0; k < count; ++k) points.push_back(k);
        return points;
    }
    const int step = s + 1;
    const int rows = count / step;
    for (int r = 0; r < rows; ++r) points.push_back(r * step);
    if (points.back() != count - 1) points.push_back(count - 1);
    return points;
}

long double GRLWEAPPileArea(const TProgramData& data) {
    const bool english = data.Units == 1;
    // SI: the table's m² and the diameters' mm² both go to cm².
    const long double fromSquareMetres = english ? 1.0L : 1.0E4L;
    if (data.AreaMode >= 2) return AreaAtHead(data) * fromSquareMetres;
    long double od = data.OuterDiameter;
    long double id = data.InnerDiameter;
    if (NonCircular(data)) {
        od = data.Perimeter / 3.1416L;
        id = 0;
    }
    long double area = (od * od - id * id) * 0.7854L;
    if (!english) area /= 100;
    if (NonCircular(data)) {
        // The engine holds an English tip area in ft² when it compares it.
        const long double held = english ? data.TipArea / 144 : data.TipArea;
        if (held > AreaGiven) area = data.TipArea * fromSquareMetres;
    }
    if (data.ConstantArea > AreaGiven) area = data.ConstantArea * fromSquareMetres;
    return area;
}

long double GRLWEAPPerimeter(const TProgramData& data) {
    const long double perimeter = NonCircular(data) ? data.Perimeter : data.OuterDiameter * 3.1416L;
    return perimeter / (data.Units == 1 ? 12.0L : 1000.0L);
}

std::string GRLWEAPFileText(const TProgramData& data) {
    TDotSeparator dot;
    const bool english = data.Units == 1;
    const int n = ResultPoints(data);
    const long double last = n > 0 ? data.ResultDepth[static_cast<size_t>(n - 1)] : 0;

    std::string title = data.Title.substr(0, 40);
    for (char& c : title)
        if (c == '\r' || c == '\n') c = ' ';
    title.resize(40, ' ');

    std::string out;
    out += title + "  VER. 2000" + (english ? " 1 0" : " 0 0") + LineEnd;
    out += "-100   0   1   0   1   0   0   0   0   3   0   0   0   0   0   0   0   0     0.000";
    out += LineEnd;
    out += english ? "   32.1700   32.1700" : "    9.8100    9.8100";
    out += LineEnd;
    out += "      0.00      0.00      0.00    0.0000    0.0000    0.0100      0.00";
    out += LineEnd;
    out += "   3600.00    207.00    0.0000    0.5000    3.0000         0";
    out += LineEnd;
    out += "  " + E32(last) + "  " + E32(GRLWEAPPileArea(data)) + "  " + E32(data.Modulus / 1000) +
           "  " + E32(SpecificWeight(data)) + "  " + E32(GRLWEAPPerimeter(data)) +
           "     4.000     1.000     0.010" + LineEnd;
    for (int i = 0; i < 2; ++i)
        out += std::string(
                   "     0.000     0.000       0.0    0.0000    0.0000     0.000     0.000"
                   "     0.000") +
               LineEnd;
    for (int i = 0; i < 2; ++i)
        out += std::string("    0.0000    0.0000    0.0000    0.0000") + LineEnd;

    const std::vector<int> layers = GRLWEAPPointLayers(data, n);
    const TGridTable& d = data.Tables().D();
    for (int k : GRLWEAPRowPoints(n)) {
        const int type = layers.empty()
                             ? SoilSand
                             : d.GetInteger(SoilColumn::Type, layers[static_cast<size_t>(k)]);
        out += ResistanceRow(data, k, GRLWEAPSoilFactors(type, data.Units));
    }

    out += std::string("  1.0000  0.9000  0.8000  0.7000  0.6000  0.5000  0.0000  0.0000  0.0000") +
           "  0.0000" + LineEnd;
    out += std::string("  1.0000  1.0000  1.0000  1.0000  1.0000  0.0000  0.0000  0.0000  0.0000") +
           "  0.0000" + LineEnd;
    for (long double part : {0.25L, 0.5L, 0.75L, 1.0L})
        out += "  " + E32(last * part) +
               "      0.00      0.00     0.000      0.00    0.0000    0.0000    0.0000" + LineEnd;
    out += std::string("      0.00      0.00      0.00     0.000      0.00    0.0000    0.0000") +
           "    0.0000" + LineEnd;
    return out;
}

std::string GRLWEAPFileNameOf(const std::string& projectFile) {
    return fs::path(projectFile).replace_extension(".gwi").string();
}

void WriteGRLWEAPFile(TProgramData& data) {
    const std::string path = GRLWEAPFileNameOf(data.FileName);
    const std::string text = GRLWEAPFileText(data);
    WriteTextFile(path, text, false);
    data.GRLWEAPFileName = path;
}
