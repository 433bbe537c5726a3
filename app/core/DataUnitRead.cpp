// DataUnitRead: reading a project from its project file, in the current or the older layout, and
// the CPT side file beside it.
#include "DataUnit.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>

#include "ColumnTypes.h"
#include "DataUnitFile.h"
#include "FilePaths.h"
#include "ProjectFile.h"
#include "SideFile.h"
#include "WordRead.h"
#include "units.h"

namespace fs = std::filesystem;
namespace fmt = tarvo::format;

namespace {

// Each step reads only the items Store sends it: an item that reaches a step
// without a place there is a slip in the reader, not a fault of the file.
[[noreturn]] void Unrouted(tarvo::format::Item item) {
    throw std::logic_error("project reader: item " + std::to_string(static_cast<int>(item)) +
                           " has no place in the step it was sent to");
}

// The nearest int32_t to a value that may lie outside its range (or be NaN, which gives 0).
int32_t ClampedInt32(long double v) {
    if (!(v == v)) return 0;
    if (v <= static_cast<long double>(INT32_MIN)) return INT32_MIN;
    if (v >= static_cast<long double>(INT32_MAX)) return INT32_MAX;
    return static_cast<int32_t>(v);
}

// Values of one soil layer as the file gives them, before they go into the
// tables. Property columns are those of the layer's nested table.
struct TLayerRecord {
    int32_t Type = SoilSand;
    long double Bottom = 0;
    long double MaxSide = 0;
    long double MaxEnd = 0;
    long double SideFactor = 1.0L;
    long double EndFactor = 1.0L;
    std::array<std::array<long double, LayerPropertyCount>, 2> Values{};
    std::array<std::array<bool, LayerPropertyCount>, 2> Read{};
};

// A count the tables cannot take is a read error at the word that gave it.
[[noreturn]] void CountError(const TWordReader& reader, const std::string& reason) {
    throw EInOutError("Error on Line " + std::to_string(reader.LineIndex() + 1) + " Item " +
                      std::to_string(reader.ItemIndex()) + "\r" + reason);
}

}  // namespace

// What the project file gives for the tables, kept aside until the whole file was read.
struct TProgramData::TFileContent {
    std::vector<TLayerRecord> Layers;
    std::vector<long double> TZDepths;
    int32_t TZDepthCount = 0;
    bool HasTZDepths = false;
    int32_t SectionRowCount = 0;
    std::vector<std::array<long double, 2>> Sections;
    bool AreaModeDerived = false;  // line 14 gave no area mode
};

// Reads the project file's layout as a stream of words; line breaks count only
// where a value's presence depends on its line. The walk of the layout hands
// each value to the step that reads its part of the file, in file order: the
// head lines, the pile, the method flags, the layers, the options and the
// cross-section rows. A value the older layout or a short line lacks comes to
// its step as none.
struct TProgramData::TFileReader {
    using Value = std::optional<long double>;

    TProgramData& P;
    TFileContent& C;
    TWordReader R;
    bool Current;
    int32_t Layers = 0;

    // The counts the walk asks for, as the lines before them gave them.
    int LayerPointCount() const { return 2 * Layers; }
    int ExtraTZFlag() const { return P.PrintTZCurves; }
    int TZDepthCount() const { return C.TZDepthCount; }
    int AreaRowCount() const { return C.SectionRowCount; }

    void Line(const fmt::Line& line, int row) {
        for (size_t k = 0; k < line.fields.size(); ++k) {
            const fmt::Field& f = line.fields[k];
            if (!Present(line, k))
                Store(f, row, std::nullopt);
            else if (f.kind == fmt::Kind::Text)
                TitleLine(f.item) = R.ReadLine();
            else if (f.kind == fmt::Kind::One || f.kind == fmt::Kind::Filler || !f.integer)
                Store(f, row, R.ReadFloat());
            else
                Store(f, row, R.ReadInteger());
        }
    }

    // Whether the file holds the line's k-th value: the older layout lacks the
    // newer values, and some values stand only on a line that holds them.
    bool Present(const fmt::Line& line, size_t k) const {
        const fmt::Field& f = line.fields[k];
        if (f.since == fmt::Since::Current && !Current) return false;
        switch (f.presence) {
            case fmt::Presence::Always:
                return true;
            case fmt::Presence::WholeLine:
                return R.WordCount() == static_cast<int>(line.fields.size());
            case fmt::Presence::WordPresent:
                return R.WordCount() >= static_cast<int>(k) + 1;
        }
        return false;
    }

#pragma GCC diagnostic push
#pragma GCC diagnostic error "-Wswitch"
    // The step that reads each value, in the order of the file. The compiler
    // holds every item to a step here; the step's own switch stores it.
    void Store(const fmt::Field& f, int row, Value v) {
        using fmt::Item;
        switch (f.item) {
            case Item::Title:
            case Item::Designer:
            case Item::JobNumber:
                break;  // taken whole (TitleLine)
            case Item::Units:
            case Item::PrintIncrement:
            case Item::LayerPointCount:
            case Item::ClosedEnd:
                ReadHead(f.item, v);
                break;
            case Item::Perimeter:
            case Item::TipArea:
            case Item::OuterDiameter:
            case Item::InnerDiameter:
            case Item::Modulus:
            case Item::PileLength:
            case Item::StickupLength:
            case Item::EnhancedEndLength:
            case Item::EnhancedEndID:
            case Item::ZeroFrictionLength:
            case Item::Increment:
            case Item::PileType:
            case Item::TaperAngle:
            case Item::LoadTransferMethod:
            case Item::UnusedWord:
            case Item::ReducedResistance:
                ReadPile(f.item, v);
                break;
            case Item::MethodFlag:
                ReadMethodFlag(f.index, v);
                break;
            case Item::DeepestSoilDepth:
                ReadSoilDepth(v);
                break;
            case Item::ExtraTZFlag:
            case Item::TZDepthCount:
            case Item::TZDepth:
            case Item::LoadingType:
            case Item::TensionFactor:
            case Item::ClayCondition:
            case Item::PlugCondition:
            case Item::CriticalDepthOption:
            case Item::UserCriticalDepth:
                ReadOptions(f.item, v);
                break;
            case Item::ConstantArea:
            case Item::AreaRowCount:
            case Item::AreaMode:
            case Item::AreaDistance:
            case Item::AreaValue:
                ReadCrossSection(f.item, row, v);
                break;
            // Layer lines and the side file have readers of their own.
            case Item::PointDepth:
            case Item::SoilType:
            case Item::EarthPressureCoefficient:
            case Item::UnitWeight:
            case Item::FrictionAngle:
            case Item::BearingFactor:
            case Item::MaxSideFriction:
            case Item::MaxEndBearing:
            case Item::ShearStrength:
            case Item::FourthValue:
            case Item::FifthValue:
            case Item::PlasticityIndex:
            case Item::ConeResistance:
            case Item::UserSideFriction:
            case Item::UserEndBearing:
            case Item::SideReduction:
            case Item::EndReduction:
            case Item::CPTUnits:
            case Item::CPTRowCount:
            case Item::CPTDepth:
            case Item::CPTResistance:
                break;
        }
    }
#pragma GCC diagnostic pop

    // ------------------------------------------------------------ lines 1 to 4

    // The title, designer and job number lines, each taken whole.
    std::string& TitleLine(fmt::Item item) {
        return item == fmt::Item::Title      ? P.Title
               : item == fmt::Item::Designer ? P.Designer
                                             : P.JobNumber;
    }

    // Line 4: the unit system, the print increment, the number of layer points
    // and the closed-end flag, which stands only on a line of all four words.
    void ReadHead(fmt::Item item, Value value) {
        using fmt::Item;
        if (!value) {
            if (item == Item::ClosedEnd) P.ClosedEnd = false;  // an open-ended pile
            return;
        }
        const int32_t n = ClampedInt32(*value);
        switch (item) {
            case Item::Units:
                // Every value after it is taken in the file's unit system.
                P.Units = n > 2 ? 2 : (n < 1 ? 1 : n);
                break;
            case Item::PrintIncrement:
                P.PrintIncrement = n;
                break;
            case Item::LayerPointCount: {
                const int64_t layers = Round(static_cast<long double>(n) / 2);
                if (layers < 0 || layers > fmt::MaxSoilLayers)
                    CountError(R, std::to_string(n) + " layer points: from 0 to " +
                                      std::to_string(2 * fmt::MaxSoilLayers) + " are allowed.");
                Layers = static_cast<int32_t>(layers);
                C.Layers.assign(static_cast<size_t>(layers), TLayerRecord{});
                break;
            }
            case Item::ClosedEnd:
                P.ClosedEnd = n != 0;
                break;
            default:
                Unrouted(item);
        }
    }

    // ------------------------------------------------------------ lines 5 to 7

    // The section, the enhanced end section and the pile. The older layout has
    // neither the stick-up length nor the reduced-resistance flag: both are 0.
    void ReadPile(fmt::Item item, Value value) {
        using fmt::Item;
        if (!value) {
            if (item == Item::StickupLength) P.StickupLength = 0;
            if (item == Item::ReducedResistance) P.ReducedResistance = 0;
            return;
        }
        // Integer items come as integers; a decimal item never reads n, but its value may lie
        // far outside the int range, where the conversion itself would be undefined.
        const long double v = *value;
        const int32_t n = ClampedInt32(v);
        switch (item) {
            case Item::Perimeter:
                // A perimeter of 0 marks the circular section.
                P.Perimeter = v;
                P.Circular = v == 0;
                break;
            case Item::TipArea:
                P.TipArea = v;
                break;
            case Item::OuterDiameter:
                P.OuterDiameter = v;
                break;
            case Item::InnerDiameter:
                P.InnerDiameter = v;
                break;
            case Item::Modulus:
                P.Modulus = v;
                break;
            case Item::PileLength:
                P.PileLength = v;
                break;
            case Item::StickupLength:
                P.StickupLength = v;
                break;
            case Item::EnhancedEndLength:
                P.EnhancedEndLength = v;
                break;
            case Item::EnhancedEndID:
                P.EnhancedEndID = v;
                break;
            case Item::ZeroFrictionLength:
                P.ZeroFrictionLength = v;
                break;
            case Item::Increment:
                P.Increment = v;
                break;
            case Item::PileType:
                P.PileType = n;
                break;
            case Item::TaperAngle:
                P.TaperAngle = v;
                break;
            case Item::LoadTransferMethod:
                P.LoadTransferMethod = n;
                break;
            case Item::ReducedResistance:
                P.ReducedResistance = n;
                break;
            case Item::UnusedWord:
                break;  // the word after the method code, always 1
            default:
                Unrouted(item);
        }
    }

    // ------------------------------------------------------------ line 8

    // One capacity-method flag. The older layout has none: every method is on,
    // the user-specified one only when it gives the load transfer.
    void ReadMethodFlag(int index, Value v) {
        if (v)
            P.MethodFlags[index] = ClampedInt32(*v);
        else
            P.MethodFlags[index] = index == 5 ? (P.LoadTransferMethod == 5 ? 1 : 0) : 1;
    }

    // ------------------------------------------------------------ line 9 and the layers

    // The bottom of the last layer as the file gives it; the table keeps the
    // bottom depths of the layer points.
    void ReadSoilDepth(Value v) {
        if (v) P.DeepestSoilDepth = *v;
    }

    // Lines A and B of one layer point; which value stands at each place
    // depends on the layer's soil type, read at the layer's top point.
    void LayerPoint(int point) {
        TLayerRecord& layer = C.Layers[static_cast<size_t>(point / 2)];
        const int j = point % 2;
        // Depth and type open line A for every soil type.
        ReadLayerValue(layer, j, fmt::LayerValue::Depth);
        ReadLayerValue(layer, j, fmt::LayerValue::Type);
        const fmt::SoilLayerLines& lines = fmt::LayerLinesOf(layer.Type);
        for (size_t k = 2; k < fmt::LayerAValues; ++k) ReadLayerValue(layer, j, lines.a[k]);
        const size_t bCount = Current ? fmt::LayerBValues : static_cast<size_t>(lines.olderBCount);
        for (size_t k = 0; k < bCount; ++k) ReadLayerValue(layer, j, lines.b[k]);
    }

    // One value of point j (0 top, 1 bottom) of a layer.
    void ReadLayerValue(TLayerRecord& layer, int j, fmt::LayerValue v) {
        using V = fmt::LayerValue;
        switch (v) {
            case V::Depth: {
                const long double depth = R.ReadFloat();
                if (j == 1) layer.Bottom = depth;  // the top is the layer above's bottom
                return;
            }
            case V::Type: {
                const int32_t type = R.ReadInteger();
                if (j == 1) return;  // the same type again
                if (type < SoilSand || type > SoilSilt)
                    CountError(R, "Soil type " + std::to_string(type) +
                                      ": 1 (sand), 2 (clay) or 3 (silt) expected.");
                layer.Type = type;
                return;
            }
            case V::Filler:
                R.ReadFloat();
                return;
            // The bottom point's values win.
            case V::MaxSide:
                layer.MaxSide = R.ReadFloat();
                return;
            case V::MaxEnd:
                layer.MaxEnd = R.ReadFloat();
                return;
            case V::SideFactor:
                layer.SideFactor = R.ReadFloat();
                return;
            case V::EndFactor:
                layer.EndFactor = R.ReadFloat();
                return;
            default:
                break;
        }
        const auto col = static_cast<size_t>(PropertyColumn(layer.Type, v));
        layer.Values[static_cast<size_t>(j)][col] =
            fmt::IsIntegerValue(v) ? R.ReadInteger() : R.ReadFloat();
        layer.Read[static_cast<size_t>(j)][col] = true;
    }

    // ------------------------------------------------------------ lines 11 to 13 and 15

    // The t-z print depths, the loading, the clay and plug conditions and the
    // critical depth. The older layout has no critical depth: it keeps the new
    // project's.
    void ReadOptions(fmt::Item item, Value value) {
        using fmt::Item;
        if (!value) return;
        const long double v = *value;
        const int32_t n = ClampedInt32(v);
        switch (item) {
            case Item::ExtraTZFlag:
                P.PrintTZCurves = n;
                C.HasTZDepths = n == 1;
                break;
            case Item::TZDepthCount:
                if (n < 0 || n > MaxTZDepthRows)
                    CountError(R, std::to_string(n) + " t-z print depths: from 0 to " +
                                      std::to_string(MaxTZDepthRows) + " are allowed.");
                C.TZDepthCount = n;
                break;
            case Item::TZDepth:
                C.TZDepths.push_back(v);
                break;
            case Item::LoadingType:
                P.LoadingType = n;
                break;
            case Item::TensionFactor:
                P.TensionFactor = v;
                break;
            case Item::ClayCondition:
                P.ClayCondition = n;
                break;
            case Item::PlugCondition:
                P.PlugCondition = n;
                break;
            case Item::CriticalDepthOption:
                P.CriticalDepthOption = n;
                break;
            case Item::UserCriticalDepth:
                P.UserCriticalDepth = v;
                break;
            default:
                Unrouted(item);
        }
    }

    // ------------------------------------------------------------ line 14 and its rows

    // The constant area of line 9, the cross-section row count, the area mode
    // and the rows. Without an area mode on line 14 the mode is derived from
    // the rows once they are read (DeriveAreaMode).
    void ReadCrossSection(fmt::Item item, int row, Value value) {
        using fmt::Item;
        if (!value) {
            if (item == Item::AreaMode) C.AreaModeDerived = true;
            return;
        }
        const long double v = *value;
        const int32_t n = ClampedInt32(v);
        switch (item) {
            case Item::ConstantArea:
                P.ConstantArea = v;
                break;
            case Item::AreaRowCount:
                if (n < 0 || n > MaxSectionRows)
                    CountError(R, std::to_string(n) + " cross-section rows: from 0 to " +
                                      std::to_string(MaxSectionRows) + " are allowed.");
                C.SectionRowCount = n;
                break;
            case Item::AreaMode:
                P.AreaMode = n;
                break;
            case Item::AreaDistance:
                C.Sections.push_back({v, 0});
                break;
            case Item::AreaValue:
                C.Sections[static_cast<size_t>(row)][1] = v;
                break;
            default:
                Unrouted(item);
        }
    }

    void DeriveAreaMode() {
        if (!C.AreaModeDerived) return;
        // The cross-section table always holds at least two rows, so only
        // rows with values make it the area along the depth; a table of
        // zeros leaves the constant area, as a project without a table.
        const bool tableValues =
            C.SectionRowCount >= 2 &&
            std::any_of(C.Sections.begin(), C.Sections.end(),
                        [](const auto& row) { return row[0] != 0 || row[1] != 0; });
        P.AreaMode = tableValues ? 2 : (P.ConstantArea != 0 ? 1 : 0);
    }
};

std::unique_ptr<TProgramData> TProgramData::CreateFromFile(TProjectTables& tables,
                                                           const std::string& fileName,
                                                           bool isCurrentFormat,
                                                           TProjectHost* host) {
    // Everything is read aside first; the tables and windows are only touched
    // once the whole file was read.
    std::unique_ptr<TProgramData> project(new TProgramData(tables, host, true));
    project->FileName = AbsolutePath(fileName);
    TFileContent content;
    try {
        project->ReadProject(project->FileName, isCurrentFormat, content);
    } catch (const EInOutError&) {
        throw;
    } catch (const Exception& e) {
        throw EInOutError(e.Message());
    }
    project->ReadSideFile();
    project->ApplyContent(content);
    return project;
}

void TProgramData::ReadProject(const std::string& fileName, bool isCurrentFormat,
                               TFileContent& content) {
    TFileReader reader{*this, content, TWordReader(fileName), isCurrentFormat};
    MethodFlags.fill(0);
    fmt::WalkProjectFile(reader);
    reader.DeriveAreaMode();
}

void TProgramData::ReadSideFile() {
    CPTRows.clear();
    CPTCount = 0;
    const std::string path = SideFileName(FileName);
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return;

    struct TSideReader {
        TWordReader R;
        int32_t Units = 0;
        int32_t Count = 0;
        std::vector<TCPTRow> Rows;
        std::string Refused;

        int CPTRowCount() const { return Refused.empty() ? Count : 0; }
        void Line(const fmt::Line& line, int) {
            if (&line == &fmt::SideHeaderLine) {
                Units = R.ReadInteger();
                Count = R.ReadInteger();
                if (Units < 1 || Units > 2)
                    Refused = "unit system " + std::to_string(Units) + " is neither 1 nor 2.";
                else if (Count < 0 || Count > MaxCPTRows)
                    Refused = std::to_string(Count) + " rows, at most " +
                              std::to_string(MaxCPTRows) + " are allowed.";
                return;
            }
            TCPTRow row;
            row.Depth = R.ReadFloat();
            row.Qc = R.ReadFloat();
            Rows.push_back(row);
        }
    };
    try {
        TSideReader reader{TWordReader(path), 0, 0, {}, {}};
        fmt::WalkSideFile(reader);
        if (!reader.Refused.empty()) {
            if (Host)
                Host->ShowMessage("The CPT data of " + path + " were not read: " + reader.Refused);
            return;
        }
        // A save that stopped between its two files leaves a side file of the
        // other unit system beside the project: its rows are converted.
        if (reader.Units != Units) {
            Switches.Begin(reader.Units, Units);
            ConvertCPTRows(reader.Rows, reader.Units, Units);
        }
        SetCPTRows(std::move(reader.Rows));
    } catch (const Exception& e) {
        if (Host) Host->ShowMessage("The CPT data of " + path + " were not read:\r" + e.Message());
    }
}

void TProgramData::ApplyContent(const TFileContent& content) {
    if (Host) Host->CloseAllChildren();
    TProjectTables& t = Tables();
    t.ClearRows();
    t.SetUnits(Units);

    TGridTable& d = t.D();
    d.SetRowCount(static_cast<int>(content.Layers.size()));
    for (int i = 0; i < static_cast<int>(content.Layers.size()); ++i) {
        const TLayerRecord& layer = content.Layers[static_cast<size_t>(i)];
        d.GetColumn(SoilColumn::Type)->SetInteger(i, layer.Type);
        d.GetColumn(SoilColumn::Bottom)->SetFloat(i, layer.Bottom);
        d.GetColumn(SoilColumn::MaxSide)->SetFloat(i, layer.MaxSide);
        d.GetColumn(SoilColumn::MaxEnd)->SetFloat(i, layer.MaxEnd);
        d.GetColumn(SoilColumn::SideFactor)->SetFloat(i, layer.SideFactor);
        d.GetColumn(SoilColumn::EndFactor)->SetFloat(i, layer.EndFactor);
        TGridTable* props = t.LayerTable(i);
        if (!props) continue;
        props->SetNumber(i + 1);
        props->SetRowCount(0);
        props->SetRowCount(props->MinRows());
        for (int j = 0; j < 2 && j < props->RowCount(); ++j)
            for (int c = 0; c < LayerPropertyCount && c < props->ColumnCount(); ++c) {
                if (!layer.Read[j][c]) continue;
                TColumn* column = props->GetColumn(c);
                if (dynamic_cast<TIntColumn*>(column))
                    column->SetInteger(j, ClampedInt32(Round(layer.Values[j][c])));
                else
                    column->SetFloat(j, layer.Values[j][c]);
            }
    }

    if (content.HasTZDepths) {
        TGridTable& tz = t.TblTZDepth();
        tz.SetRowCount(static_cast<int>(content.TZDepths.size()));
        for (int i = 0; i < tz.RowCount(); ++i)
            tz.GetColumn(0)->SetFloat(i, content.TZDepths[static_cast<size_t>(i)]);
    }

    TGridTable& sections = t.Sectionaldata();
    sections.SetRowCount(content.SectionRowCount);
    for (int i = 0; i < static_cast<int>(content.Sections.size()); ++i) {
        sections.GetColumn(0)->SetFloat(i, content.Sections[static_cast<size_t>(i)][0]);
        sections.GetColumn(1)->SetFloat(i, content.Sections[static_cast<size_t>(i)][1]);
    }

    t.FillToMinRows();
    t.SetModified(false);
}
