// DataUnitWrite: writing the project file and the CPT side file beside it, whole or not at all,
// and the number formats of the program's own files.
#include "DataUnit.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "DataUnitFile.h"
#include "FilePaths.h"
#include "ProjectFile.h"
#include "SavedDigits.h"
#include "SideFile.h"
#include "TextFile.h"
#include "units.h"

namespace fs = std::filesystem;
namespace fmt = tarvo::format;

std::string FormatGeneral10(long double value) { return FormatGeneral(value, SavedValueDigits); }

namespace {

// Three significant digits as the value reads when printed: its decimal form
// at 18 significant digits, rounded half away from zero at the third digit.
// So 10.25 gives 1.03E+01, and a value read as 1.145 gives 1.15E+00 although
// its binary value lies just below the half. A zero has no sign.
std::string Exponent3(long double value, int exponentDigits) {
    if (!std::isfinite(value) || value == 0) return FormatExponent(value, 3, exponentDigits);
    // "d.ddddddddddddddddde+x"
    char buffer[64];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                 std::chars_format::scientific, 17);
    const std::string text(buffer, r.ptr);
    int exponent = std::atoi(text.c_str() + text.find('e') + 1);
    std::string digits{text[0], text[2], text[3]};
    // The fourth digit of that form decides, whatever follows it.
    if (text[4] >= '5') {
        size_t i = digits.size();
        while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
        if (i > 0) {
            ++digits[i - 1];
        } else {
            digits = "100";
            ++exponent;
        }
    }
    std::string power = std::to_string(std::abs(exponent));
    if (power.size() < static_cast<size_t>(exponentDigits))
        power.insert(0, static_cast<size_t>(exponentDigits) - power.size(), '0');
    return std::string(value < 0 ? "-" : "") + digits[0] + DecimalSeparator() + digits.substr(1) +
           "E" + (exponent < 0 ? "-" : "+") + power;
}

}  // namespace

std::string FormatExp3_1(long double value) { return Exponent3(value, 1); }
std::string FormatExp3_2(long double value) { return Exponent3(value, 2); }

namespace {

const char* const LineEnd = "\r\n";
// Unused places of the layer lines.
const char* const Filler = "0.0";

// A title line must stay one line of the file.
std::string OneLine(std::string text) {
    for (char& c : text)
        if (c == '\r' || c == '\n') c = ' ';
    return text;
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

void DefaultReplaceFile(const std::string& from, const std::string& to, std::error_code& ec) {
    fs::rename(from, to, ec);
}

}  // namespace

TReplaceFile ReplaceFile = DefaultReplaceFile;

void TProgramData::CheckRoom() const {
    // More layers would give a file that the project cannot be opened from again.
    const int layers = Tables().D().RowCount();
    // Without a layer the engine has no soil to compute in.
    if (layers < 1) throw ESaveRefused("The project was not saved: it has no soil layer.");
    if (layers > fmt::MaxSoilLayers)
        throw ESaveRefused("The project was not saved: it has " + std::to_string(layers) +
                           " soil layers, at most " + std::to_string(fmt::MaxSoilLayers) +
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
        // The user knows the files by their own names, not by their temporary copies.
        WriteTextFile(projectTemp, projectText, true, projectPlace);
        keepPermissions(projectTemp, projectPlace);
        WriteTextFile(sideTemp, sideText, true, sidePlace);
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
