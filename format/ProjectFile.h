// The project file (.tv6d): its lines in file order, what each line holds and
// how each value is written, and the layer lines of each soil type. The
// program's writer and reader and the engine's reader all walk this one
// description, so a value added here reaches all three (each maps Item to its
// own storage in one switch, which the compiler checks for missing items).
//
// General rules: plain text, CR LF line ends, "." as decimal separator,
// values separated by one blank, no comments or keywords; a value's meaning
// is its place. The engine reads one free-format record per line, so the
// grouping of values into lines binds the writer; the program reads the file
// as a stream of words.
#pragma once

#include "Limits.h"

#include <cstddef>
#include <span>
#include <string_view>

namespace tarvo::format {

// How a value is written.
enum class Kind : unsigned char {
    Text,    // the whole line
    Int,     // a signed decimal integer without padding
    G10,     // general format, at most 10 significant digits (1, 0.5, 1E-6)
    Cell,    // the text the program's grid table gives for the cell
    Filler,  // the literal "0.0" of an unused place
    One,     // the literal "1" of a word that is read and not used
    E3_2,    // exponent form, 3 significant digits, 2 exponent digits (1.25E+01)
};

// The layout a value first appeared in: the older .tvd layout lacks the
// values marked Current (the program reads that layout, never writes it).
enum class Since : unsigned char { Older, Current };

// When the program's word reader takes an optional value.
enum class Presence : unsigned char {
    Always,
    WholeLine,    // only when its line holds exactly the line's number of values
    WordPresent,  // only when its line holds a word at the value's place
};

// Every value of the project file. Layer places name what the engine stores
// at each place of lines A and B; what the program writes there depends on
// the soil type (LayerValue).
enum class Item : unsigned char {
    Title,
    Designer,
    JobNumber,
    Units,
    PrintIncrement,
    LayerPointCount,
    ClosedEnd,
    Perimeter,
    TipArea,
    OuterDiameter,
    InnerDiameter,
    Modulus,
    PileLength,
    StickupLength,
    EnhancedEndLength,
    EnhancedEndID,
    ZeroFrictionLength,
    Increment,
    PileType,
    TaperAngle,
    LoadTransferMethod,
    UnusedWord,
    ReducedResistance,
    MethodFlag,  // index 1..9
    DeepestSoilDepth,
    ConstantArea,
    ExtraTZFlag,
    TZDepthCount,
    TZDepth,
    LoadingType,
    TensionFactor,
    ClayCondition,
    PlugCondition,
    AreaRowCount,
    AreaMode,
    AreaDistance,
    AreaValue,
    CriticalDepthOption,
    UserCriticalDepth,
    // Line A of a layer point.
    PointDepth,
    SoilType,
    EarthPressureCoefficient,
    UnitWeight,
    FrictionAngle,
    BearingFactor,
    // Line B of a layer point.
    MaxSideFriction,
    MaxEndBearing,
    ShearStrength,
    FourthValue,  // remolded strength of clay, blow count of sand and silt
    FifthValue,   // yield stress ratio of clay
    PlasticityIndex,
    ConeResistance,
    UserSideFriction,
    UserEndBearing,
    SideReduction,
    EndReduction,
    // The CPT side file.
    CPTUnits,
    CPTRowCount,
    CPTDepth,
    CPTResistance,
};

// One value of a line. For integers, low..high is the range the engine can
// hold (a count's room, a code's values); outside it the engine stops.
struct Field {
    Item item;
    Kind kind;
    bool integer = false;  // read as an integer (else as a real)
    int index = 0;         // entry of a list item (MethodFlag 1..9)
    int low = 0;
    int high = -1;  // high < low: no range
    Since since = Since::Older;
    Presence presence = Presence::Always;
    std::string_view name = {};  // for messages

    constexpr bool hasRange() const { return high >= low; }
};

struct Line {
    std::span<const Field> fields;
    bool trailingBlank = false;  // the last value is followed by one blank too
    std::string_view lead = {};  // text in front of the first value
    std::string_view separator = " ";
};

namespace detail {
constexpr Field IntField(Item item, Kind kind, int low, int high, std::string_view name,
                         Since since = Since::Older, Presence presence = Presence::Always) {
    return Field{item, kind, true, 0, low, high, since, presence, name};
}
constexpr Field RealField(Item item, Kind kind, Since since = Since::Older) {
    return Field{item, kind, false, 0, 0, -1, since, Presence::Always, {}};
}
constexpr Field FlagField(int index) {
    return Field{
        Item::MethodFlag,      Kind::Int, true, index, 0, 1, Since::Current, Presence::Always,
        "capacity method flag"};
}

inline constexpr Field TitleFields[] = {{Item::Title, Kind::Text}};
inline constexpr Field DesignerFields[] = {{Item::Designer, Kind::Text}};
inline constexpr Field JobNumberFields[] = {{Item::JobNumber, Kind::Text}};
inline constexpr Field Line4Fields[] = {
    IntField(Item::Units, Kind::Int, 1, 2, "unit system"),
    IntField(Item::PrintIncrement, Kind::Int, 1, MaxPrintIncrement, "print increment"),
    IntField(Item::LayerPointCount, Kind::Int, 2, MaxLayerPoints, "number of layer points"),
    IntField(Item::ClosedEnd, Kind::Int, 0, 1, "closed-end flag", Since::Older,
             Presence::WholeLine),
};
inline constexpr Field Line5Fields[] = {
    RealField(Item::Perimeter, Kind::G10),
    RealField(Item::TipArea, Kind::G10),
    RealField(Item::OuterDiameter, Kind::G10),
    RealField(Item::InnerDiameter, Kind::G10),
    RealField(Item::Modulus, Kind::G10),
    RealField(Item::PileLength, Kind::G10),
    RealField(Item::StickupLength, Kind::G10, Since::Current),
};
inline constexpr Field Line6Fields[] = {
    RealField(Item::EnhancedEndLength, Kind::G10),
    RealField(Item::EnhancedEndID, Kind::G10),
};
inline constexpr Field Line7Fields[] = {
    RealField(Item::ZeroFrictionLength, Kind::G10),
    RealField(Item::Increment, Kind::G10),
    IntField(Item::PileType, Kind::Int, 1, 7, "pile type"),
    RealField(Item::TaperAngle, Kind::G10),
    IntField(Item::LoadTransferMethod, Kind::Int, 1, 9, "load-transfer method"),
    // Read and not used by either side, so no range.
    Field{Item::UnusedWord, Kind::One, true},
    IntField(Item::ReducedResistance, Kind::Int, 0, 1, "reduced-resistance flag", Since::Current),
};
inline constexpr Field Line8Fields[] = {FlagField(1), FlagField(2), FlagField(3),
                                        FlagField(4), FlagField(5), FlagField(6),
                                        FlagField(7), FlagField(8), FlagField(9)};
inline constexpr Field Line9Fields[] = {
    RealField(Item::DeepestSoilDepth, Kind::Cell),
    RealField(Item::ConstantArea, Kind::G10),
};
inline constexpr Field Line11Fields[] = {
    IntField(Item::ExtraTZFlag, Kind::Int, 0, 1, "extra t-z flag")};
inline constexpr Field TZCountFields[] = {
    IntField(Item::TZDepthCount, Kind::Int, 0, MaxTZDepths, "number of t-z print depths")};
inline constexpr Field TZDepthFields[] = {RealField(Item::TZDepth, Kind::Cell)};
inline constexpr Field Line12Fields[] = {
    IntField(Item::LoadingType, Kind::G10, 0, 1, "loading type"),
    RealField(Item::TensionFactor, Kind::G10),
};
inline constexpr Field Line13Fields[] = {
    IntField(Item::ClayCondition, Kind::G10, 0, 1, "clay condition"),
    IntField(Item::PlugCondition, Kind::G10, 0, 2, "plug condition"),
};
inline constexpr Field Line14Fields[] = {
    IntField(Item::AreaRowCount, Kind::G10, 0, MaxAreaRows, "number of cross-section rows"),
    // The older layout lacks it, but the program reads it from any line 14
    // that holds it.
    IntField(Item::AreaMode, Kind::G10, 0, 2, "area mode", Since::Older, Presence::WordPresent),
};
inline constexpr Field AreaRowFields[] = {
    RealField(Item::AreaDistance, Kind::Cell),
    RealField(Item::AreaValue, Kind::Cell),
};
inline constexpr Field Line15Fields[] = {
    IntField(Item::CriticalDepthOption, Kind::G10, 0, 2, "critical-depth option", Since::Current),
    RealField(Item::UserCriticalDepth, Kind::G10, Since::Current),
};
// The places of the layer lines, as the engine stores them; every place is
// read as a real.
inline constexpr Field LayerAFields[] = {
    RealField(Item::PointDepth, Kind::Cell),
    RealField(Item::SoilType, Kind::Int),
    RealField(Item::EarthPressureCoefficient, Kind::Cell),
    RealField(Item::UnitWeight, Kind::Cell),
    RealField(Item::FrictionAngle, Kind::Cell),
    RealField(Item::BearingFactor, Kind::Cell),
};
inline constexpr Field LayerBFields[] = {
    RealField(Item::MaxSideFriction, Kind::Cell), RealField(Item::MaxEndBearing, Kind::Cell),
    RealField(Item::ShearStrength, Kind::Cell),   RealField(Item::FourthValue, Kind::Cell),
    RealField(Item::FifthValue, Kind::Cell),      RealField(Item::PlasticityIndex, Kind::Cell),
    RealField(Item::ConeResistance, Kind::Cell),  RealField(Item::UserSideFriction, Kind::Cell),
    RealField(Item::UserEndBearing, Kind::Cell),  RealField(Item::SideReduction, Kind::Cell),
    RealField(Item::EndReduction, Kind::Cell),
};
}  // namespace detail

// The lines, by their place in the file.
inline constexpr Line TitleLine{detail::TitleFields};
inline constexpr Line DesignerLine{detail::DesignerFields};
inline constexpr Line JobNumberLine{detail::JobNumberFields};
inline constexpr Line UnitsLine{detail::Line4Fields, true};  // line 4
inline constexpr Line SectionLine{detail::Line5Fields};      // line 5
inline constexpr Line EndSectionLine{detail::Line6Fields};   // line 6
inline constexpr Line PileLine{detail::Line7Fields};         // line 7
inline constexpr Line FlagsLine{detail::Line8Fields, true};  // line 8
inline constexpr Line SoilDepthLine{detail::Line9Fields};    // line 9
inline constexpr Line LayerLineA{detail::LayerAFields, true};
inline constexpr Line LayerLineB{detail::LayerBFields, true};
inline constexpr Line TZFlagLine{detail::Line11Fields};
inline constexpr Line TZCountLine{detail::TZCountFields};
inline constexpr Line TZDepthLine{detail::TZDepthFields, true};
inline constexpr Line LoadingLine{detail::Line12Fields};
inline constexpr Line ConditionLine{detail::Line13Fields};
inline constexpr Line AreaLine{detail::Line14Fields};  // line 14
inline constexpr Line AreaRowLine{detail::AreaRowFields};
inline constexpr Line CriticalDepthLine{detail::Line15Fields};  // last line

// How a line repeats.
enum class Repeat : unsigned char {
    Once,
    PerLayerPoint,    // lines A and B for each layer point (two per layer, top then bottom)
    IfTZFlag,         // once when the extra t-z flag is 1
    PerTZDepth,       // once per t-z depth, when the extra t-z flag is 1
    PerAreaRowIfTwo,  // once per cross-section row, when there are two rows or more
};

struct Entry {
    const Line* line;
    Repeat repeat;
};

// The file, in order. Line 10 stands for the pairs of layer lines.
inline constexpr Entry ProjectFileLines[] = {
    {&TitleLine, Repeat::Once},
    {&DesignerLine, Repeat::Once},
    {&JobNumberLine, Repeat::Once},
    {&UnitsLine, Repeat::Once},
    {&SectionLine, Repeat::Once},
    {&EndSectionLine, Repeat::Once},
    {&PileLine, Repeat::Once},
    {&FlagsLine, Repeat::Once},
    {&SoilDepthLine, Repeat::Once},
    {nullptr, Repeat::PerLayerPoint},
    {&TZFlagLine, Repeat::Once},
    {&TZCountLine, Repeat::IfTZFlag},
    {&TZDepthLine, Repeat::PerTZDepth},
    {&LoadingLine, Repeat::Once},
    {&ConditionLine, Repeat::Once},
    {&AreaLine, Repeat::Once},
    {&AreaRowLine, Repeat::PerAreaRowIfTwo},
    {&CriticalDepthLine, Repeat::Once},
};

// Walks the project file in order. The visitor gives the counts as the lines
// before them make them known, and takes each line:
//   int LayerPointCount(); int ExtraTZFlag(); int TZDepthCount(); int AreaRowCount();
//   void Line(const Line& line, int row);   // row: 0-based place in its repeat
//   void LayerPoint(int point);              // lines A and B of point 0, 1, ...
template <class Visitor>
void WalkProjectFile(Visitor& v) {
    for (const Entry& e : ProjectFileLines) {
        switch (e.repeat) {
            case Repeat::Once:
                v.Line(*e.line, 0);
                break;
            case Repeat::PerLayerPoint:
                for (int p = 0, n = v.LayerPointCount(); p < n; ++p) v.LayerPoint(p);
                break;
            case Repeat::IfTZFlag:
                if (v.ExtraTZFlag() == 1) v.Line(*e.line, 0);
                break;
            case Repeat::PerTZDepth:
                if (v.ExtraTZFlag() == 1)
                    for (int r = 0, n = v.TZDepthCount(); r < n; ++r) v.Line(*e.line, r);
                break;
            case Repeat::PerAreaRowIfTwo:
                if (v.AreaRowCount() > 1)
                    for (int r = 0, n = v.AreaRowCount(); r < n; ++r) v.Line(*e.line, r);
                break;
        }
    }
}

// --- layer lines by soil type ---------------------------------------------------

// Soil type codes.
inline constexpr int SoilSand = 1;
inline constexpr int SoilClay = 2;
inline constexpr int SoilSilt = 3;

// What the program writes at a place of a layer line.
enum class LayerValue : unsigned char {
    Depth,  // top point: the bottom of the layer above ("0.0" for the first); bottom point: its own
    Type,
    Filler,  // "0.0"
    // Columns of the soil layer table, the same on both points.
    MaxSide,
    MaxEnd,
    SideFactor,
    EndFactor,
    // Columns of the layer's property table (row 0 top, row 1 bottom).
    Ko,
    UnitWeight,
    FrictionAngle,
    Nq,
    Undrained,
    Remolded,
    BlowCount,
    YSR,
    PI,
    Qc,
    UserSide,
    UserEnd,
    // The user's value when the user's values count, else the filler.
    UserSideOrFiller,
    UserEndOrFiller,
};

struct SoilLayerLines {
    int type;
    LayerValue a[std::size(detail::LayerAFields)];
    LayerValue b[std::size(detail::LayerBFields)];
    // Values of line B in the older layout (sand and clay lack the two
    // reduction factors there).
    int olderBCount;
};

namespace detail {
using V = LayerValue;
inline constexpr SoilLayerLines SoilLines[] = {
    {SoilSand,
     {V::Depth, V::Type, V::Ko, V::UnitWeight, V::FrictionAngle, V::Nq},
     {V::MaxSide, V::MaxEnd, V::Filler, V::BlowCount, V::Filler, V::Filler, V::Qc, V::UserSide,
      V::UserEnd, V::SideFactor, V::EndFactor},
     9},
    {SoilClay,
     {V::Depth, V::Type, V::Filler, V::UnitWeight, V::Filler, V::Filler},
     {V::MaxSide, V::MaxEnd, V::Undrained, V::Remolded, V::YSR, V::PI, V::Qc, V::UserSide,
      V::UserEnd, V::SideFactor, V::EndFactor},
     9},
    {SoilSilt,
     {V::Depth, V::Type, V::Ko, V::UnitWeight, V::FrictionAngle, V::Filler},
     {V::MaxSide, V::MaxEnd, V::Undrained, V::BlowCount, V::Filler, V::Filler, V::Filler,
      V::UserSideOrFiller, V::UserEndOrFiller, V::SideFactor, V::EndFactor},
     11},
};
}  // namespace detail

// The layer lines of a soil type; any other code gets those of silt, as the
// program writes them.
constexpr const SoilLayerLines& LayerLinesOf(int soilType) {
    for (const SoilLayerLines& s : detail::SoilLines)
        if (s.type == soilType) return s;
    return detail::SoilLines[2];
}

// Layer values the program reads as integers.
constexpr bool IsIntegerValue(LayerValue v) {
    return v == LayerValue::Type || v == LayerValue::BlowCount;
}

// Values of a layer line, to size the program's reading.
inline constexpr std::size_t LayerAValues = std::size(detail::LayerAFields);
inline constexpr std::size_t LayerBValues = std::size(detail::LayerBFields);

}  // namespace tarvo::format
