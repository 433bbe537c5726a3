// The records the engine writes when it stops a run (status word 1): where
// each goes, the empty lines in front of it, the blanks in front of each of
// its lines and the fixed text of each line. The engine writes every stop
// from these descriptions and the program recognises the stop that ends a
// report by them, so a text changed here changes both sides.
//
// A line is its fixed text with "{}" where a value stands (a number as its
// field prints it, a label, a name, a path or the system's own words).
// Header-only; plain C++.
#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tarvo::format {

// Every stop, in the order of StopRecords below.
enum class Stop : unsigned char {
    NamesListEnded,     // names.dat incomplete and no file name from the console
    PathTooLong,        // a path of the file-name list longer than MaxPathLength
    NoPath,             // the file-name list gives no path for a file
    InputError,         // a project or CPT file that cannot be read
    OutputFileError,    // the report or the plot data file refuses its data
    SoilTooShallow,     // the deepest soil depth above the tip plus two diameters
    PileSection,        // a circular section that cannot exist
    LayerOrder,         // layer points whose depth decreases
    TaperAngle,         // a taper that narrows the pile below nothing
    SegmentLimit,       // more computation segments than MaxSegments
    PenetrationPoints,  // more penetration points than the tables hold
    NotFinite,          // a method's result that is no finite number
    ResultsIncomplete,  // an output file that fails on closing
    Unexpected,         // any other error that reaches the entry point
};

// Where a stop is written.
enum class StopPlace : unsigned char {
    Report,            // the report only
    ConsoleAndReport,  // the console, then the report when it is open
    Console,           // the console only: no report is open at that point
};

inline constexpr std::string_view StopValue = "{}";

struct StopRecord {
    Stop Kind;
    StopPlace Place;
    int EmptyLines;  // in front of the first line
    int Indent;      // blanks in front of each line
    // The lines in order; unused places are empty (no line of a stop is).
    std::array<std::string_view, 3> Lines;
    // A record whose last line may come more than once (one per file) says
    // how many lines it has at most; otherwise its line count.
    int MostLines = 0;

    constexpr int LineCount() const {
        int n = 0;
        for (std::size_t i = 0; i < Lines.size(); ++i)
            if (!Lines[i].empty()) ++n;
        return n;
    }
    constexpr int MaxLines() const { return MostLines > LineCount() ? MostLines : LineCount(); }
    // Line i (0-based) of a record of `count` lines.
    constexpr std::string_view Line(int i) const {
        const int last = LineCount() - 1;
        return Lines[static_cast<std::size_t>(i < last ? i : last)];
    }
    constexpr bool InReport() const { return Place != StopPlace::Console; }
};

inline constexpr std::array<StopRecord, 14> StopRecords{{
    {Stop::NamesListEnded,
     StopPlace::Console,  // asked before the report is opened
     2,
     10,
     {"THE FILE NAME LIST \"names.dat\" IS INCOMPLETE AND THE CONSOLE",
      "GAVE NO FILE NAME (END OF INPUT). THE COMPUTATION IS STOPPED."}},
    // File, length, the most allowed; one line per file.
    {Stop::PathTooLong,
     StopPlace::ConsoleAndReport,
     2,
     10,
     {"THE PATH OF THE {} HAS {} CHARACTERS; AT MOST {} ARE ALLOWED."},
     4},
    {Stop::NoPath,
     StopPlace::ConsoleAndReport,
     2,
     10,
     {"THE FILE NAME LIST GIVES NO PATH FOR THE {}."}},
    // The file layer's message: the file, the line and item, the reason.
    {Stop::InputError,
     StopPlace::ConsoleAndReport,
     2,
     10,
     {"COMPUTATION DOES NOT PROCEED BECAUSE OF AN INPUT ERROR:", "{}"}},
    {Stop::OutputFileError,
     StopPlace::ConsoleAndReport,
     2,
     10,
     {"COMPUTATION DOES NOT PROCEED BECAUSE AN OUTPUT FILE CANNOT BE WRITTEN:", "{}"}},
    // Deepest soil depth (F7.2), label; required depth (F10.2), label.
    {Stop::SoilTooShallow,
     StopPlace::Report,
     2,
     10,
     {"COMPUTATION DOES NOT PROCEED BECAUSE THE DEEPEST SOIL PROFILE {} {}",
      "IS LESS THAN PILE EMBEDDED LENGTH PLUS TWO TIMES THE PILE DIAMETER {} {}"}},
    // OD, ID, EID (F10.2 each) and the diameter label.
    {Stop::PileSection,
     StopPlace::Report,
     2,
     10,
     {"COMPUTATION DOES NOT PROCEED BECAUSE THE PILE SECTION IS NOT POSSIBLE:",
      "OD ={} ID ={} EID ={} {}",
      "THE OUTSIDE DIAMETER MUST BE GREATER THAN ZERO AND THAN EACH INSIDE DIAMETER."}},
    // Point i + 1 (I4), its depth (F10.2), label; point i, its depth, label.
    {Stop::LayerOrder,
     StopPlace::Report,
     2,
     10,
     {"COMPUTATION DOES NOT PROCEED BECAUSE THE SOIL LAYERS ARE NOT IN ORDER OF DEPTH:",
      "POINT{} AT{} {} LIES ABOVE POINT{} AT{} {}",
      "EACH LAYER MUST END AT OR BELOW ITS TOP AND THE LAYER ABOVE IT."}},
    // The largest angle (F10.3).
    {Stop::TaperAngle,
     StopPlace::ConsoleAndReport,
     2,
     10,
     {"COMPUTATION DOES NOT PROCEED BECAUSE THE TAPER ANGLE GIVES A NEGATIVE",
      "DIAMETER AT THE TIP OF THE PILE. THE TAPER ANGLE SHOULD BE SMALLER THAN", "{} DEGREES."}},
    // The segment count (I4).
    {Stop::SegmentLimit,
     StopPlace::ConsoleAndReport,
     2,
     1,
     {"YOUR NUMBERS OF SEGMENT {} IS LARGER THAN",
      "DEFAULT VALUE 500. YOU MIGHT WANT TO CHANGE THE LENGTH OF ",
      "SEGMENT OR CONSULT VELMAR, INC. FOR CHANGING THE DEFAULT VALUE"}},
    // The count (or "MORE THAN 10**15") and the most allowed.
    {Stop::PenetrationPoints,
     StopPlace::ConsoleAndReport,
     2,
     10,
     {"THE PILE REACHES {} PENETRATION POINTS; AT MOST {} ARE ALLOWED.",
      "CHECK THE PILE LENGTH, THE PILE DIAMETER AND THE INCREMENT."}},
    // The quantity and the method; the depth and the length label.
    {Stop::NotFinite,
     StopPlace::ConsoleAndReport,
     2,
     10,
     {"COMPUTATION DOES NOT PROCEED BECAUSE A RESULT IS NOT A FINITE NUMBER:", "{} OF {}",
      "AT THE DEPTH {} {} PLEASE CHECK THE INPUT DATA."}},
    {Stop::ResultsIncomplete,
     StopPlace::ConsoleAndReport,
     2,
     10,
     {"THE RESULTS ARE INCOMPLETE BECAUSE AN OUTPUT FILE CANNOT BE WRITTEN:", "{}"}},
    {Stop::Unexpected, StopPlace::Console, 0, 0, {"COMPUTATION STOPPED: {}"}},
}};

constexpr const StopRecord& stopRecord(Stop kind) {
    return StopRecords[static_cast<std::size_t>(kind)];
}

namespace detail {
constexpr bool stopRecordsInOrder() {
    for (std::size_t i = 0; i < StopRecords.size(); ++i) {
        const StopRecord& r = StopRecords[i];
        if (static_cast<std::size_t>(r.Kind) != i) return false;
        // The used lines come first, and a line's text is not only a value.
        for (std::size_t l = 0; l < r.Lines.size(); ++l)
            if ((l < static_cast<std::size_t>(r.LineCount())) == r.Lines[l].empty()) return false;
        if (r.LineCount() == 0) return false;
    }
    return true;
}

// The value places of a line.
constexpr int valueCount(std::string_view line) {
    int n = 0;
    for (std::size_t at = line.find(StopValue); at != std::string_view::npos;
         at = line.find(StopValue, at + StopValue.size()))
        ++n;
    return n;
}
}  // namespace detail

static_assert(detail::stopRecordsInOrder(),
              "StopRecords holds each stop once, in the order of the enumeration, with its "
              "lines first");

// The text of a stop line with its values put in at its "{}" places, in
// order (without the indent). Throws std::logic_error when the count of
// values is not that of the places.
inline std::string StopLineText(std::string_view line,
                                std::initializer_list<std::string_view> values) {
    if (static_cast<std::size_t>(detail::valueCount(line)) != values.size())
        throw std::logic_error("stop line \"" + std::string(line) + "\" takes a value at each {}");
    std::string text;
    const std::string_view* value = values.begin();
    std::size_t from = 0;
    for (std::size_t at = line.find(StopValue); at != std::string_view::npos;
         at = line.find(StopValue, from)) {
        text.append(line.substr(from, at - from));
        text.append(*value++);
        from = at + StopValue.size();
    }
    text.append(line.substr(from));
    return text;
}

// Whether `text` is a line of the record as written: `indent` blanks, then
// the line's fixed texts with any text in each value place.
constexpr bool MatchesStopLine(std::string_view text, int indent, std::string_view line) {
    const std::size_t blanks = static_cast<std::size_t>(indent);
    if (text.size() < blanks ||
        text.substr(0, blanks).find_first_not_of(' ') != std::string_view::npos)
        return false;
    text.remove_prefix(blanks);
    // The fixed texts between the value places, in order: the first starts
    // the line, the last ends it, those between follow each other.
    std::size_t at = line.find(StopValue);
    if (at == std::string_view::npos) return text == line;
    const std::string_view first = line.substr(0, at);
    if (text.substr(0, first.size()) != first) return false;
    std::size_t pos = first.size();
    std::size_t from = at + StopValue.size();
    for (at = line.find(StopValue, from); at != std::string_view::npos;
         at = line.find(StopValue, from)) {
        const std::string_view piece = line.substr(from, at - from);
        const std::size_t found = text.find(piece, pos);
        if (found == std::string_view::npos) return false;
        pos = found + piece.size();
        from = at + StopValue.size();
    }
    const std::string_view last = line.substr(from);
    return text.size() >= pos + last.size() && text.substr(text.size() - last.size()) == last;
}

namespace detail {
constexpr bool blankLine(std::string_view s) {
    return s.find_first_not_of(' ') == std::string_view::npos;
}
}  // namespace detail

// A stop record found at the end of a text.
struct StopFound {
    const StopRecord* Record = nullptr;  // nullptr: the text ends in no stop
    std::size_t First = 0;               // index of its first line
    std::size_t Count = 0;               // its lines
};

// Whether lines[first, first + count) are the record's lines, with its
// empty lines in front of them.
inline bool IsStopRecord(const StopRecord& r, const std::vector<std::string_view>& lines,
                         std::size_t first, std::size_t count) {
    if (count == 0 || static_cast<int>(count) > r.MaxLines() ||
        static_cast<int>(count) < r.LineCount())
        return false;
    if (first + count > lines.size() || first < static_cast<std::size_t>(r.EmptyLines))
        return false;
    for (std::size_t e = first - static_cast<std::size_t>(r.EmptyLines); e < first; ++e)
        if (!detail::blankLine(lines[e])) return false;
    for (std::size_t i = 0; i < count; ++i)
        if (!MatchesStopLine(lines[first + i], r.Indent, r.Line(static_cast<int>(i)))) return false;
    return true;
}

// The stop record of the report that ends the lines (their line ends
// removed; blank lines after it do not count), or none.
inline StopFound FindReportStop(const std::vector<std::string_view>& lines) {
    std::size_t end = lines.size();
    while (end > 0 && detail::blankLine(lines[end - 1])) --end;
    for (const StopRecord& r : StopRecords) {
        if (!r.InReport()) continue;
        for (int count = r.LineCount(); count <= r.MaxLines(); ++count) {
            const std::size_t n = static_cast<std::size_t>(count);
            if (n > end) break;
            if (IsStopRecord(r, lines, end - n, n)) return {&r, end - n, n};
        }
    }
    return {};
}

}  // namespace tarvo::format
