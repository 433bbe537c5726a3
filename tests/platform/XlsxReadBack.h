// XlsxReadBack: reads a written .xlsx workbook back for tests: its zip entries, a small XML tree,
// the sheets in order, cells, links, column widths and the scatter charts of chart sheets.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace xlsxtest {

// One XML element: qualified name, attributes, its own text, children.
struct XmlNode {
    std::string Name;
    std::map<std::string, std::string> Attrs;
    std::string Text;
    std::vector<XmlNode> Children;

    const XmlNode* Child(const std::string& name) const;
    // Every descendant with the name, in document order.
    std::vector<const XmlNode*> All(const std::string& name) const;
    std::string Attr(const std::string& name) const;
    // The text of this element and all its descendants.
    std::string AllText() const;
};

XmlNode ParseXml(const std::string& xml);

// The entries of a zip file (stored or deflated).
class ZipFile {
public:
    explicit ZipFile(const std::string& path);
    bool Has(const std::string& name) const { return Entries.count(name) != 0; }
    const std::string& Entry(const std::string& name) const;

private:
    std::map<std::string, std::string> Entries;
};

struct Cell {
    bool Number = false;
    double Value = 0;
    std::string Text;  // shared string text
    int StyleIndex = 0;
};

struct Series {
    std::string Name;  // the formula of its name
    std::string X;
    std::string Y;
    std::string Marker;  // the marker symbol ("none" when drawn without markers)
};

struct Axis {
    std::string Position;  // "b" bottom, "l" left
    std::string Title;
    bool Reversed = false;
    bool MajorGridlines = false;
};

struct Chart {
    std::string Kind;          // the plot element, e.g. "c:scatterChart"
    std::string ScatterStyle;  // e.g. "lineMarker"
    bool TitleDeleted = false;
    std::vector<Series> SeriesList;
    Axis X;  // the bottom axis
    Axis Y;  // the left axis
};

class Workbook {
public:
    explicit Workbook(const std::string& path);

    struct Sheet {
        std::string Name;
        bool IsChart = false;
        std::string Part;  // e.g. "xl/worksheets/sheet1.xml"
    };
    const std::vector<Sheet>& Sheets() const { return FSheets; }
    std::vector<std::string> SheetNames() const;

    // The cell at an A1-style reference; nothing when the cell is absent.
    std::optional<Cell> CellAt(const std::string& sheet, const std::string& ref) const;
    // The text of a string cell ("" when absent or a number).
    std::string Text(const std::string& sheet, const std::string& ref) const;
    // The location of an internal link at the reference ("" when none).
    std::string LinkAt(const std::string& sheet, const std::string& ref) const;
    // The width set for a column (1-based), 0 when none was set.
    double ColumnWidth(const std::string& sheet, int col) const;
    // Whether a cell's style is bold, and its vertical alignment ("" when default).
    bool Bold(const Cell& cell) const;
    std::string VerticalAlign(const Cell& cell) const;
    // The chart of a chart sheet.
    Chart ChartOf(const std::string& sheet) const;

private:
    const Sheet& Find(const std::string& name) const;
    XmlNode Part(const std::string& path) const;
    // The target of a relationship of a part, resolved to a zip path.
    std::string RelTarget(const std::string& part, const std::string& id) const;

    ZipFile Zip;
    std::vector<Sheet> FSheets;
    std::vector<std::string> Strings;
};

}  // namespace xlsxtest
