// DataUnit: TProgramData, the project: its values, its project file and CPT side file, and the
// switch of unit systems.
#include "DataUnit.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <unistd.h>

#include "ColumnTypes.h"
#include "ProjectFile.h"
#include "SideFile.h"
#include "TextFile.h"
#include "WordRead.h"
#include "units.h"

namespace fs = std::filesystem;
namespace fmt = tarvo::format;

std::string FormatGeneral10(long double value) { return FormatGeneral(value, 10); }
std::string FormatExp3_1(long double value) { return FormatExponent(value, 3, 1); }
std::string FormatExp3_2(long double value) { return FormatExponent(value, 3, 2); }

namespace {

// The nearest int32_t to a value that may lie outside its range (or be NaN, which gives 0).
int32_t ClampedInt32(long double v) {
    if (!(v == v)) return 0;
    if (v <= static_cast<long double>(INT32_MIN)) return INT32_MIN;
    if (v >= static_cast<long double>(INT32_MAX)) return INT32_MAX;
    return static_cast<int32_t>(v);
}

const char* const LineEnd = "\r\n";
// Unused places of the layer lines.
const char* const Filler = "0.0";

// A title line must stay one line of the file.
std::string OneLine(std::string text) {
    for (char& c : text)
        if (c == '\r' || c == '\n') c = ' ';
    return text;
}

std::string AbsolutePath(const std::string& path) {
    if (path.empty()) return path;
    std::error_code ec;
    const fs::path p = fs::absolute(path, ec);
    return ec ? path : p.lexically_normal().string();
}

// A line of values as its layout separates them, optionally with a trailing blank.
class TLine {
public:
    TLine() = default;
    explicit TLine(const fmt::Line& layout)
        : Text(layout.lead), Separator(layout.separator), Lead(layout.lead.size()) {}
    TLine& operator<<(const std::string& word) {
        if (Text.size() > Lead) Text += Separator;
        Text += word;
        return *this;
    }
    std::string End(bool trailingBlank = false) const {
        return Text + (trailingBlank ? " " : "") + LineEnd;
    }

private:
    std::string Text;
    std::string Separator = " ";
    size_t Lead = 0;
};

std::string Int(long long value) { return std::to_string(value); }

std::string CellText(const TGridTable& table, int col, int row) {
    return table.GetColumn(col)->GetCellText(row);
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

// The most soil layers the project file and the engine take.
constexpr int MaxSoilLayers() { return fmt::MaxSoilLayers; }

#pragma GCC diagnostic push
#pragma GCC diagnostic error "-Wswitch"
// Column of a soil type's property table that holds a layer value; -1 for
// the values that are not property cells.
int PropertyColumn(int type, fmt::LayerValue value) {
    using V = fmt::LayerValue;
    const bool sand = type == SoilSand, clay = type == SoilClay;
    switch (value) {
        case V::Depth:
        case V::Type:
        case V::Filler:
        case V::MaxSide:
        case V::MaxEnd:
        case V::SideFactor:
        case V::EndFactor:
            return -1;
        case V::Ko:
            return sand ? SandColumn::Ko : SiltColumn::Ko;
        case V::UnitWeight:
            return SandColumn::UnitWeight;
        case V::FrictionAngle:
            return sand ? SandColumn::FrictionAngle : SiltColumn::FrictionAngle;
        case V::Nq:
            return SandColumn::Nq;
        case V::Undrained:
            return clay ? ClayColumn::Undrained : SiltColumn::Undrained;
        case V::Remolded:
            return ClayColumn::Remolded;
        case V::BlowCount:
            return sand ? SandColumn::BlowCount : SiltColumn::BlowCount;
        case V::YSR:
            return ClayColumn::YSR;
        case V::PI:
            return ClayColumn::PI;
        case V::Qc:
            return sand ? SandColumn::Qc : ClayColumn::Qc;
        case V::UserSide:
        case V::UserSideOrFiller:
            return SandColumn::UserSide;
        case V::UserEnd:
        case V::UserEndOrFiller:
            return SandColumn::UserEnd;
    }
    return -1;
}
#pragma GCC diagnostic pop

// The same property columns on every soil table, so that one column index serves all.
static_assert(SandColumn::UnitWeight == ClayColumn::UnitWeight &&
              SandColumn::UnitWeight == SiltColumn::UnitWeight);
static_assert(SandColumn::UserSide == ClayColumn::UserSide &&
              SandColumn::UserSide == SiltColumn::UserSide);
static_assert(SandColumn::UserEnd == ClayColumn::UserEnd &&
              SandColumn::UserEnd == SiltColumn::UserEnd);

// Where the file's pieces go: a path that is a symbolic link is written
// through, at its target, so that the link stays a link.
std::string WritePlace(const std::string& path) {
    fs::path p(path);
    std::error_code ec;
    for (int hops = 0; hops < 40 && fs::is_symlink(fs::symlink_status(p, ec)); ++hops) {
        const fs::path target = fs::read_symlink(p, ec);
        if (ec) break;
        p = target.is_absolute() ? target : p.parent_path() / target;
    }
    return p.lexically_normal().string();
}

// Converts CPT rows (ft or m, kips/ft² or kN/m²) into the unit system n.
void ConvertCPTRows(std::vector<TCPTRow>& rows, int n) {
    const bool english = n == 1;
    const long double L = english ? 3.280839895L : 0.3048000000012192L;   // m to ft
    const long double F = english ? 224.8089237L : 0.00444822199911631L;  // kN to lb
    const long double stress = F * (english ? 1.0e-3L : 1.0e3L) / (L * L);
    for (TCPTRow& row : rows) {
        row.Depth *= L;
        row.Qc *= stress;
    }
}

void DefaultReplaceFile(const std::string& from, const std::string& to, std::error_code& ec) {
    fs::rename(from, to, ec);
}

}  // namespace

TReplaceFile ReplaceFile = DefaultReplaceFile;

struct TProgramData::TFileContent {
    std::vector<TLayerRecord> Layers;
    std::vector<long double> TZDepths;
    int32_t TZDepthCount = 0;
    bool HasTZDepths = false;
    int32_t SectionRowCount = 0;
    std::vector<std::array<long double, 2>> Sections;
    bool AreaModeDerived = false;  // line 14 gave no area mode
};

// ---------------------------------------------------------------- creation

TProgramData::TProgramData(TProjectTables& tables, TProjectHost* host, bool)
    : FTables(&tables), Host(host) {}

TProgramData::TProgramData(TProjectTables& tables, TProjectHost* host)
    : TProgramData(tables, host, true) {
    if (Host) Host->CloseAllChildren();
    SetUnits(1);
    Tables().ResetToMinRows();
    Tables().SetModified(false);
}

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
    // Reads the file's layout as a stream of words; line breaks count only
    // where a value's presence depends on its line.
    struct TReader {
        TProgramData& P;
        TFileContent& C;
        TWordReader R;
        bool Current;
        int32_t Layers = 0;

        int LayerPointCount() const { return 2 * Layers; }
        int ExtraTZFlag() const { return P.PrintTZCurves; }
        int TZDepthCount() const { return C.TZDepthCount; }
        int AreaRowCount() const { return C.SectionRowCount; }

        void Line(const fmt::Line& line, int row) {
            for (size_t k = 0; k < line.fields.size(); ++k) {
                const fmt::Field& f = line.fields[k];
                if (f.since == fmt::Since::Current && !Current) {
                    Missing(f);
                    continue;
                }
                const bool present = f.presence == fmt::Presence::Always ||
                                     (f.presence == fmt::Presence::WholeLine &&
                                      R.WordCount() == static_cast<int>(line.fields.size())) ||
                                     (f.presence == fmt::Presence::WordPresent &&
                                      R.WordCount() >= static_cast<int>(k) + 1);
                if (!present) {
                    Missing(f);
                    continue;
                }
                if (f.kind == fmt::Kind::Text)
                    Text(f.item) = R.ReadLine();
                else if (f.kind == fmt::Kind::One || f.kind == fmt::Kind::Filler || !f.integer)
                    Store(f, row, R.ReadFloat());
                else
                    Store(f, row, R.ReadInteger());
            }
        }

        std::string& Text(fmt::Item item) {
            return item == fmt::Item::Title      ? P.Title
                   : item == fmt::Item::Designer ? P.Designer
                                                 : P.JobNumber;
        }

        // A value the older layout or a short line lacks.
        void Missing(const fmt::Field& f) {
            switch (f.item) {
                case fmt::Item::ClosedEnd:
                    P.ClosedEnd = false;
                    break;
                case fmt::Item::StickupLength:
                    P.StickupLength = 0;
                    break;
                case fmt::Item::ReducedResistance:
                    P.ReducedResistance = 0;
                    break;
                case fmt::Item::MethodFlag:
                    // Every method, the user-specified one only when it gives the load transfer.
                    P.MethodFlags[f.index] = f.index == 5 ? (P.LoadTransferMethod == 5 ? 1 : 0) : 1;
                    break;
                case fmt::Item::AreaMode:
                    C.AreaModeDerived = true;  // from the rows that follow, once they are read
                    break;
                default:
                    break;  // keeps the new project's default
            }
        }

#pragma GCC diagnostic push
#pragma GCC diagnostic error "-Wswitch"
        void Store(const fmt::Field& f, int row, long double v) {
            using fmt::Item;
            // Integer items come as integers; a decimal item never reads n, but its value may lie
            // far outside the int range, where the conversion itself would be undefined.
            const int32_t n = ClampedInt32(v);
            switch (f.item) {
                case Item::Title:
                case Item::Designer:
                case Item::JobNumber:
                case Item::UnusedWord:  // always 1
                    break;
                case Item::Units:
                    // Every value after it is taken in the file's unit system.
                    P.Units = n > 2 ? 2 : (n < 1 ? 1 : n);
                    break;
                case Item::PrintIncrement:
                    P.PrintIncrement = n;
                    break;
                case Item::LayerPointCount: {
                    const int64_t layers = Round(static_cast<long double>(n) / 2);
                    if (layers < 0 || layers > MaxSoilLayers())
                        CountError(R, std::to_string(n) + " layer points: from 0 to " +
                                          std::to_string(2 * MaxSoilLayers()) + " are allowed.");
                    Layers = static_cast<int32_t>(layers);
                    C.Layers.assign(static_cast<size_t>(layers), TLayerRecord{});
                    break;
                }
                case Item::ClosedEnd:
                    P.ClosedEnd = n != 0;
                    break;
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
                case Item::MethodFlag:
                    P.MethodFlags[f.index] = n;
                    break;
                case Item::DeepestSoilDepth:
                    P.DeepestSoilDepth = v;
                    break;
                case Item::ConstantArea:
                    P.ConstantArea = v;
                    break;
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
                case Item::CriticalDepthOption:
                    P.CriticalDepthOption = n;
                    break;
                case Item::UserCriticalDepth:
                    P.UserCriticalDepth = v;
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

        // Lines A and B of one layer point; which value stands at each place
        // depends on the layer's soil type, read at the layer's top point.
        void LayerPoint(int point) {
            TLayerRecord& layer = C.Layers[static_cast<size_t>(point / 2)];
            const int j = point % 2;
            auto& values = layer.Values[static_cast<size_t>(j)];
            auto& read = layer.Read[static_cast<size_t>(j)];
            auto take = [&](fmt::LayerValue v) {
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
                const int col = PropertyColumn(layer.Type, v);
                values[static_cast<size_t>(col)] =
                    fmt::IsIntegerValue(v) ? R.ReadInteger() : R.ReadFloat();
                read[static_cast<size_t>(col)] = true;
            };
            // Depth and type open line A for every soil type.
            take(fmt::LayerValue::Depth);
            take(fmt::LayerValue::Type);
            const fmt::SoilLayerLines& lines = fmt::LayerLinesOf(layer.Type);
            for (size_t k = 2; k < fmt::LayerAValues; ++k) take(lines.a[k]);
            const size_t bCount =
                Current ? fmt::LayerBValues : static_cast<size_t>(lines.olderBCount);
            for (size_t k = 0; k < bCount; ++k) take(lines.b[k]);
        }
    };

    TReader reader{*this, content, TWordReader(fileName), isCurrentFormat};
    MethodFlags.fill(0);
    fmt::WalkProjectFile(reader);
    if (content.AreaModeDerived) {
        // The cross-section table always holds at least two rows, so only
        // rows with values make it the area along the depth; a table of
        // zeros leaves the constant area, as a project without a table.
        const bool tableValues =
            content.SectionRowCount >= 2 &&
            std::any_of(content.Sections.begin(), content.Sections.end(),
                        [](const auto& row) { return row[0] != 0 || row[1] != 0; });
        AreaMode = tableValues ? 2 : (ConstantArea != 0 ? 1 : 0);
    }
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
        if (reader.Units != Units) ConvertCPTRows(reader.Rows, Units);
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

// ---------------------------------------------------------------- writing

std::string TProgramData::SideFileName(const std::string& projectFile) {
    return fs::path(projectFile).replace_extension(".cpt").string();
}

void TProgramData::SetCPTRows(std::vector<TCPTRow> rows) {
    CPTRows = std::move(rows);
    CPTCount = static_cast<int32_t>(CPTRows.size());
}

void TProgramData::CheckRoom() const {
    // More layers would give a file that the project cannot be opened from again.
    const int layers = Tables().D().RowCount();
    // Without a layer the engine has no soil to compute in.
    if (layers < 1) throw ESaveRefused("The project was not saved: it has no soil layer.");
    if (layers > MaxSoilLayers())
        throw ESaveRefused("The project was not saved: it has " + std::to_string(layers) +
                           " soil layers, at most " + std::to_string(MaxSoilLayers()) +
                           " are allowed.");
    // The side file would take the project file's place.
    const std::string path = AbsolutePath(FileName);
    if (SideFileName(path) == path)
        throw ESaveRefused("The project was not saved: its file name " + path +
                           " is the name of its CPT side file; choose another extension.");
    const int tz = Tables().TblTZDepth().RowCount();
    if (PrintTZCurves == 1 && tz > MaxTZDepthRows)
        throw ESaveRefused("The project was not saved: it has " + std::to_string(tz) +
                           " depths for t-z curves, at most " + std::to_string(MaxTZDepthRows) +
                           " are allowed.");
    const int sections = Tables().Sectionaldata().RowCount();
    if (sections > MaxSectionRows)
        throw ESaveRefused("The project was not saved: it has " + std::to_string(sections) +
                           " cross-section rows, at most " + std::to_string(MaxSectionRows) +
                           " are allowed.");
    if (CPTRows.size() > static_cast<size_t>(MaxCPTRows))
        throw ESaveRefused("The project was not saved: it has " + std::to_string(CPTRows.size()) +
                           " CPT rows, at most " + std::to_string(MaxCPTRows) + " are allowed.");
}

void TProgramData::PrepareForWriting() {
    if (PrintIncrement < 1) PrintIncrement = 1;
    if (Circular) TipArea = 0;
    if (Increment == 0 || std::isnan(Increment)) Increment = 1.0L;
    if (KeepsUserValues()) return;
    TProjectTables& t = Tables();
    for (int i = 0; i < t.D().RowCount(); ++i) {
        TGridTable* props = t.LayerTable(i);
        if (!props) continue;
        for (int j = 0; j < props->RowCount(); ++j)
            for (int c : {SandColumn::UserSide, SandColumn::UserEnd})
                if (c < props->ColumnCount() && props->GetColumn(c)->GetFloat(j) != 0)
                    props->GetColumn(c)->SetFloat(j, 0);
    }
}

// Writes the project file and the CPT side file by their layouts.
struct TProgramData::TFileWriter {
    const TProgramData& P;
    const TProjectTables& T;
    std::string Out;
    const bool UserValues = P.KeepsUserValues();

    int LayerPointCount() const { return 2 * T.D().RowCount(); }
    int ExtraTZFlag() const { return P.PrintTZCurves; }
    int TZDepthCount() const { return T.TblTZDepth().RowCount(); }
    int AreaRowCount() const { return T.Sectionaldata().RowCount(); }
    int CPTRowCount() const { return static_cast<int>(P.CPTRows.size()); }

    static std::string Number(fmt::Kind kind, long double v) {
        switch (kind) {
            case fmt::Kind::Int:
                return Int(static_cast<long long>(v));
            case fmt::Kind::E3_2:
                return FormatExp3_2(v);
            default:
                return FormatGeneral10(v);
        }
    }

#pragma GCC diagnostic push
#pragma GCC diagnostic error "-Wswitch"
    std::string Word(const fmt::Field& f, int row) const {
        using fmt::Item;
        const TGridTable& d = T.D();
        const fmt::Kind k = f.kind;
        switch (f.item) {
            case Item::Title:
                return OneLine(P.Title);
            case Item::Designer:
                return OneLine(P.Designer);
            case Item::JobNumber:
                return OneLine(P.JobNumber);
            case Item::Units:
                return Number(k, P.Units);
            case Item::PrintIncrement:
                return Number(k, P.PrintIncrement);
            case Item::LayerPointCount:
                return Number(k, LayerPointCount());
            case Item::ClosedEnd:
                return Number(k, P.ClosedEnd ? 1 : 0);
            // A perimeter of "0" marks the circular section.
            case Item::Perimeter:
                return P.Circular ? "0" : Number(k, P.Perimeter);
            case Item::TipArea:
                return Number(k, P.TipArea);
            case Item::OuterDiameter:
                return Number(k, P.OuterDiameter);
            case Item::InnerDiameter:
                return Number(k, P.InnerDiameter);
            case Item::Modulus:
                return Number(k, P.Modulus);
            case Item::PileLength:
                return Number(k, P.PileLength);
            case Item::StickupLength:
                return Number(k, P.StickupLength);
            case Item::EnhancedEndLength:
                return Number(k, P.EnhancedEndLength);
            case Item::EnhancedEndID:
                return Number(k, P.EnhancedEndID);
            case Item::ZeroFrictionLength:
                return Number(k, P.ZeroFrictionLength);
            case Item::Increment:
                return Number(k, P.Increment);
            case Item::PileType:
                return Number(k, P.PileType);
            case Item::TaperAngle:
                return Number(k, P.TaperAngle);
            case Item::LoadTransferMethod:
                return Number(k, P.LoadTransferMethod);
            case Item::UnusedWord:
                return "1";
            case Item::ReducedResistance:
                return Number(k, P.ReducedResistance);
            case Item::MethodFlag:
                return Number(k, P.MethodFlags[f.index]);
            case Item::DeepestSoilDepth:
                // The bottom of the last layer as the table shows it.
                return d.RowCount() > 0 ? CellText(d, SoilColumn::Bottom, d.RowCount() - 1) : "0";
            case Item::ConstantArea:
                return Number(k, P.ConstantArea);
            case Item::ExtraTZFlag:
                return Number(k, P.PrintTZCurves);
            case Item::TZDepthCount:
                return Number(k, TZDepthCount());
            case Item::TZDepth:
                return CellText(T.TblTZDepth(), 0, row);
            case Item::LoadingType:
                return Number(k, P.LoadingType);
            case Item::TensionFactor:
                return Number(k, P.TensionFactor);
            case Item::ClayCondition:
                return Number(k, P.ClayCondition);
            case Item::PlugCondition:
                return Number(k, P.PlugCondition);
            case Item::AreaRowCount:
                return Number(k, AreaRowCount());
            case Item::AreaMode:
                return Number(k, P.AreaMode);
            case Item::AreaDistance:
                return CellText(T.Sectionaldata(), 0, row);
            case Item::AreaValue:
                return CellText(T.Sectionaldata(), 1, row);
            case Item::CriticalDepthOption:
                return Number(k, P.CriticalDepthOption);
            case Item::UserCriticalDepth:
                return Number(k, P.UserCriticalDepth);
            case Item::CPTUnits:
                return Number(k, P.Units == 1 ? 1 : 2);
            case Item::CPTRowCount:
                return Number(k, CPTRowCount());
            case Item::CPTDepth:
                return Number(k, P.CPTRows[static_cast<size_t>(row)].Depth);
            case Item::CPTResistance:
                return Number(k, P.CPTRows[static_cast<size_t>(row)].Qc);
            // The layer lines are written by soil type (LayerPoint).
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
                break;
        }
        return Filler;
    }
#pragma GCC diagnostic pop

    void Line(const fmt::Line& line, int row) {
        if (line.fields.front().kind == fmt::Kind::Text) {
            Out += Word(line.fields.front(), row) + LineEnd;
            return;
        }
        TLine l(line);
        for (const fmt::Field& f : line.fields) l << Word(f, row);
        Out += l.End(line.trailingBlank);
    }

    void LayerPoint(int point) {
        const TGridTable& d = T.D();
        const int i = point / 2, j = point % 2;
        const int type = d.GetInteger(SoilColumn::Type, i);
        const TGridTable* props = T.LayerTable(i);
        if (!props || props->RowCount() < 2 || props->ColumnCount() < LayerPropertyCount)
            throw Exception("Soil layer " + std::to_string(i + 1) + " has no layer data.");
        auto word = [&](fmt::LayerValue v) -> std::string {
            using V = fmt::LayerValue;
            switch (v) {
                case V::Depth:
                    // The top point stands at the bottom of the layer above.
                    if (j == 1) return CellText(d, SoilColumn::Bottom, i);
                    return i == 0 ? Filler : CellText(d, SoilColumn::Bottom, i - 1);
                case V::Type:
                    return Int(type);
                case V::Filler:
                    return Filler;
                case V::MaxSide:
                    return CellText(d, SoilColumn::MaxSide, i);
                case V::MaxEnd:
                    return CellText(d, SoilColumn::MaxEnd, i);
                case V::SideFactor:
                    return CellText(d, SoilColumn::SideFactor, i);
                case V::EndFactor:
                    return CellText(d, SoilColumn::EndFactor, i);
                case V::UserSideOrFiller:
                case V::UserEndOrFiller:
                    if (!UserValues) return Filler;
                    break;
                default:
                    break;
            }
            return CellText(*props, PropertyColumn(type, v), j);
        };
        const fmt::SoilLayerLines& lines = fmt::LayerLinesOf(type);
        TLine a(fmt::LayerLineA), b(fmt::LayerLineB);
        for (fmt::LayerValue v : lines.a) a << word(v);
        for (fmt::LayerValue v : lines.b) b << word(v);
        Out += a.End(fmt::LayerLineA.trailingBlank);
        Out += b.End(fmt::LayerLineB.trailingBlank);
    }
};

std::string TProgramData::ProjectText() const {
    TFileWriter writer{*this, Tables(), {}};
    fmt::WalkProjectFile(writer);
    return writer.Out;
}

std::string TProgramData::SideFileText() const {
    TFileWriter writer{*this, Tables(), {}};
    fmt::WalkSideFile(writer);
    return writer.Out;
}

void TProgramData::SaveToFile() {
    CheckRoom();
    PrepareForWriting();
    FileName = AbsolutePath(FileName);
    const std::string sidePath = SideFileName(FileName);
    std::string projectText, sideText;
    {
        TDotSeparator dot;
        projectText = ProjectText();
        sideText = SideFileText();
    }

    // A name that is a symbolic link is written at its target, so that the
    // link stays; the file keeps the permissions it had.
    const std::string projectPlace = WritePlace(FileName);
    const std::string sidePlace = WritePlace(sidePath);
    // Both files are written beside their places first; the old ones are
    // replaced only when both are complete, the side file first, so that a
    // new project file never stands beside an old side file.
    const std::string projectTemp = projectPlace + ".tmp";
    const std::string sideTemp = sidePlace + ".tmp";
    auto removeTemps = [&] {
        std::error_code ec;
        fs::remove(projectTemp, ec);
        fs::remove(sideTemp, ec);
    };
    // A directory in the place of either file would let the first rename
    // succeed and the second fail, leaving one new file and one old one.
    for (const std::string& target : {projectPlace, sidePlace}) {
        std::error_code ec;
        if (fs::is_directory(target, ec))
            throw EInOutError("Cannot write the file " + target + ": " + std::strerror(EISDIR));
    }
    auto keepPermissions = [](const std::string& temp, const std::string& place) {
        std::error_code ec;
        const fs::file_status old = fs::status(place, ec);
        if (ec || !fs::exists(old)) return;
        fs::permissions(temp, old.permissions(), fs::perm_options::replace, ec);
        if (ec) throw EInOutError("Cannot write the file " + place + ": " + ec.message());
    };
    try {
        WriteTextFile(projectTemp, projectText, true);
        keepPermissions(projectTemp, projectPlace);
        WriteTextFile(sideTemp, sideText, true);
        keepPermissions(sideTemp, sidePlace);
        std::error_code ec;
        ReplaceFile(sideTemp, sidePlace, ec);
        if (ec) throw EInOutError("Cannot write the file " + sidePlace + ": " + ec.message());
        ReplaceFile(projectTemp, projectPlace, ec);
        if (ec) throw EInOutError("Cannot write the file " + projectPlace + ": " + ec.message());
    } catch (...) {
        removeTemps();
        throw;
    }
    CPTFileName = sidePath;
    CPTCount = static_cast<int32_t>(CPTRows.size());
    Tables().SetModified(false);
}

// ---------------------------------------------------------------- units

void TProgramData::NormalisePileValues() {
    const bool steelPipe = PileType == 1;
    if (!steelPipe) {
        InnerDiameter = 0;
        ClosedEnd = false;
    }
    if (!steelPipe || ClosedEnd) {
        EnhancedEndLength = 0;
        EnhancedEndID = 0;
    }
    if (AreaMode != 1) ConstantArea = 0;
    if (PileType == 6) Circular = false;
    if (PileType != 3 && PileType != 6) Circular = true;
}

void TProgramData::SetUnits(int n) {
    if (n > 2) n = 2;
    if (n < 1) n = 1;
    // The SI factors are the exact reciprocals of the English ones.
    const bool english = n == 1;
    const long double P = english ? 0.03937007874L : 25.4000000001016L;   // mm to in
    const long double L = english ? 3.280839895L : 0.3048000000012192L;   // m to ft
    const long double A = english ? 39.37007874L : 0.0254000000001016L;   // m to in
    const long double F = english ? 224.8089237L : 0.00444822199911631L;  // kN to lb
    const bool changed = n != Units;
    Units = n;
    Tables().SetUnits(n);
    if (changed) {
        // Each value keeps the digits the project file keeps, so the shown and
        // saved values are those that reopening the saved project gives.
        for (long double* v : {&Perimeter, &OuterDiameter, &InnerDiameter, &EnhancedEndID})
            *v = ConvertValue(*v, P);
        for (long double* v : {&PileLength, &EnhancedEndLength, &ZeroFrictionLength, &Increment,
                               &DeepestSoilDepth, &StickupLength, &UserCriticalDepth})
            *v = ConvertValue(*v, L);
        TipArea = ConvertValue(TipArea, A * A);
        ConstantArea = ConvertValue(ConstantArea, A * A);
        Modulus = ConvertValue(Modulus, F / (A * A));
        // Cone resistance is in kips/ft² or kN/m².
        ConvertCPTRows(CPTRows, n);
    }
    if (Host) Host->UnitsChanged();
}
