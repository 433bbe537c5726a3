// DataUnit: TProgramData, the project: its values, its project file and CPT side file, and the
// switch of unit systems.
#include "DataUnit.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <unistd.h>

#include "ColumnTypes.h"
#include "WordRead.h"

namespace fs = std::filesystem;

std::string FormatGeneral10(long double value) { return FormatGeneral(value, 10); }
std::string FormatExp3_1(long double value) { return FormatExponent(value, 3, 1); }
std::string FormatExp3_2(long double value) { return FormatExponent(value, 3, 2); }

namespace {

const char* const LineEnd = "\r\n";
// Unused places of the layer lines.
const char* const Filler = "0.0";

// The files are always written with "." whatever separator the program
// uses for the user; the old one comes back on every path.
class TDotSeparator {
public:
    TDotSeparator() : Old(DecimalSeparator()) { SetDecimalSeparator('.'); }
    ~TDotSeparator() { SetDecimalSeparator(Old); }
    TDotSeparator(const TDotSeparator&) = delete;
    TDotSeparator& operator=(const TDotSeparator&) = delete;

private:
    char Old;
};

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

// A line of values separated by one blank, optionally with a trailing blank.
class TLine {
public:
    TLine& operator<<(const std::string& word) {
        if (!Text.empty()) Text += ' ';
        Text += word;
        return *this;
    }
    std::string End(bool trailingBlank = false) const {
        return Text + (trailingBlank ? " " : "") + LineEnd;
    }

private:
    std::string Text;
};

std::string Int(long long value) { return std::to_string(value); }

std::string CellText(const TGridTable& table, int col, int row) {
    return table.GetColumn(col)->GetCellText(row);
}

// Writes text to a file; a failure removes what was written and raises.
void WriteWholeFile(const std::string& path, const std::string& text) {
    errno = 0;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        throw EInOutError("Cannot write the file " + path + ": " +
                          std::strerror(errno ? errno : EIO));
    bool ok = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    int error = ok ? 0 : (errno ? errno : EIO);
    if (std::fflush(file) != 0 && ok) {
        ok = false;
        error = errno ? errno : EIO;
    }
    // The file goes over the old one by a rename: its bytes must be on the disk
    // first, or a crash right after the rename could leave an empty project.
    // File systems that cannot sync (EINVAL) are taken as they are.
    if (ok && ::fsync(::fileno(file)) != 0 && errno != EINVAL) {
        ok = false;
        error = errno ? errno : EIO;
    }
    if (std::fclose(file) != 0 && ok) {
        ok = false;
        error = errno ? errno : EIO;
    }
    if (!ok) {
        std::error_code ec;
        fs::remove(path, ec);
        throw EInOutError("Cannot write the file " + path + ": " + std::strerror(error));
    }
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
    std::array<std::array<long double, 8>, 2> Values{};
    std::array<std::array<bool, 8>, 2> Read{};
};

// A count the tables cannot take is a read error at the word that gave it.
[[noreturn]] void CountError(const TWordReader& reader, const std::string& reason) {
    throw EInOutError("Error on Line " + std::to_string(reader.LineIndex() + 1) + " Item " +
                      std::to_string(reader.ItemIndex()) + "\r" + reason);
}

// The most soil layers the layer table takes.
int MaxSoilLayers() {
    const int32_t max = MainWindowTableDefinition("D").MaxRows;
    return max > 0 ? max : 40;
}

}  // namespace

struct TProgramData::TFileContent {
    std::vector<TLayerRecord> Layers;
    std::vector<long double> TZDepths;
    bool HasTZDepths = false;
    int32_t SectionRowCount = 0;
    std::vector<std::array<long double, 2>> Sections;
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
    TWordReader r(fileName);
    Title = r.ReadLine();
    Designer = r.ReadLine();
    JobNumber = r.ReadLine();

    // Line 4. Every value after it is taken in the file's unit system.
    const int32_t units = r.ReadInteger();
    Units = units > 2 ? 2 : (units < 1 ? 1 : units);
    PrintIncrement = r.ReadInteger();
    const int32_t points = r.ReadInteger();
    const int64_t layers = Round(static_cast<long double>(points) / 2);
    if (layers < 0 || layers > MaxSoilLayers())
        CountError(r, std::to_string(points) + " layer points: from 0 to " +
                          std::to_string(2 * MaxSoilLayers()) + " are allowed.");
    ClosedEnd = false;
    if (r.WordCount() == 4) ClosedEnd = r.ReadInteger() != 0;

    // Line 5: a perimeter of 0 marks the circular section.
    Perimeter = r.ReadFloat();
    Circular = Perimeter == 0;
    TipArea = r.ReadFloat();
    OuterDiameter = r.ReadFloat();
    InnerDiameter = r.ReadFloat();
    Modulus = r.ReadFloat();
    PileLength = r.ReadFloat();
    StickupLength = isCurrentFormat ? r.ReadFloat() : 0;

    EnhancedEndLength = r.ReadFloat();
    EnhancedEndID = r.ReadFloat();

    ZeroFrictionLength = r.ReadFloat();
    Increment = r.ReadFloat();
    PileType = r.ReadInteger();
    TaperAngle = r.ReadFloat();
    LoadTransferMethod = r.ReadInteger();
    r.ReadFloat();  // always 1
    ReducedResistance = isCurrentFormat ? r.ReadInteger() : 0;

    MethodFlags.fill(0);
    if (isCurrentFormat) {
        for (int m = 1; m <= 9; ++m) MethodFlags[m] = r.ReadInteger();
    } else {
        for (int m = 1; m <= 9; ++m) MethodFlags[m] = 1;
        MethodFlags[5] = LoadTransferMethod == 5 ? 1 : 0;
    }

    DeepestSoilDepth = r.ReadFloat();
    ConstantArea = r.ReadFloat();

    content.Layers.assign(static_cast<size_t>(layers), TLayerRecord{});
    for (TLayerRecord& layer : content.Layers) {
        for (int j = 0; j < 2; ++j) {
            auto& v = layer.Values[j];
            auto& read = layer.Read[j];
            auto take = [&](int col, long double value) {
                v[col] = value;
                read[col] = true;
            };
            // Line A.
            const long double depth = r.ReadFloat();
            const int32_t type = r.ReadInteger();
            if (j == 0) {
                if (type < SoilSand || type > SoilSilt)
                    CountError(r, "Soil type " + std::to_string(type) +
                                      ": 1 (sand), 2 (clay) or 3 (silt) expected.");
                layer.Type = type;
            } else {
                layer.Bottom = depth;
            }
            switch (layer.Type) {
                case SoilSand:
                    take(SandColumn::Ko, r.ReadFloat());
                    take(SandColumn::UnitWeight, r.ReadFloat());
                    take(SandColumn::FrictionAngle, r.ReadFloat());
                    take(SandColumn::Nq, r.ReadFloat());
                    break;
                case SoilClay:
                    r.ReadFloat();
                    take(ClayColumn::UnitWeight, r.ReadFloat());
                    r.ReadFloat();
                    r.ReadFloat();
                    break;
                default:
                    take(SiltColumn::Ko, r.ReadFloat());
                    take(SiltColumn::UnitWeight, r.ReadFloat());
                    take(SiltColumn::FrictionAngle, r.ReadFloat());
                    r.ReadFloat();
                    break;
            }
            // Line B; the bottom point's limits win.
            layer.MaxSide = r.ReadFloat();
            layer.MaxEnd = r.ReadFloat();
            bool factors = isCurrentFormat;
            switch (layer.Type) {
                case SoilSand:
                    r.ReadFloat();
                    take(SandColumn::BlowCount, r.ReadInteger());
                    r.ReadFloat();
                    r.ReadFloat();
                    take(SandColumn::Qc, r.ReadFloat());
                    take(SandColumn::UserSide, r.ReadFloat());
                    take(SandColumn::UserEnd, r.ReadFloat());
                    break;
                case SoilClay:
                    take(ClayColumn::Undrained, r.ReadFloat());
                    take(ClayColumn::Remolded, r.ReadFloat());
                    take(ClayColumn::YSR, r.ReadFloat());
                    take(ClayColumn::PI, r.ReadFloat());
                    take(ClayColumn::Qc, r.ReadFloat());
                    take(ClayColumn::UserSide, r.ReadFloat());
                    take(ClayColumn::UserEnd, r.ReadFloat());
                    break;
                default:
                    take(SiltColumn::Undrained, r.ReadFloat());
                    take(SiltColumn::BlowCount, r.ReadInteger());
                    r.ReadFloat();
                    r.ReadFloat();
                    r.ReadFloat();
                    take(SiltColumn::UserSide, r.ReadFloat());
                    take(SiltColumn::UserEnd, r.ReadFloat());
                    factors = true;  // silt lines are whole in both layouts
                    break;
            }
            if (factors) {
                layer.SideFactor = r.ReadFloat();
                layer.EndFactor = r.ReadFloat();
            }
        }
    }

    PrintTZCurves = r.ReadInteger();
    content.HasTZDepths = PrintTZCurves == 1;
    if (content.HasTZDepths) {
        const int32_t n = r.ReadInteger();
        if (n < 0 || n > MaxTZDepthRows)
            CountError(r, std::to_string(n) + " t-z print depths: from 0 to " +
                              std::to_string(MaxTZDepthRows) + " are allowed.");
        for (int i = 0; i < n; ++i) content.TZDepths.push_back(r.ReadFloat());
    }

    LoadingType = r.ReadInteger();
    TensionFactor = r.ReadFloat();
    ClayCondition = r.ReadInteger();
    PlugCondition = r.ReadInteger();

    // Line 14: the area mode stands only on a line of two or more words.
    const int32_t rows = r.ReadInteger();
    if (rows < 0 || rows > MaxSectionRows)
        CountError(r, std::to_string(rows) + " cross-section rows: from 0 to " +
                          std::to_string(MaxSectionRows) + " are allowed.");
    if (r.WordCount() >= 2)
        AreaMode = r.ReadInteger();
    else
        AreaMode = rows >= 2 ? 2 : (ConstantArea != 0 ? 1 : 0);
    content.SectionRowCount = rows;
    if (rows > 1)
        for (int i = 0; i < rows; ++i) {
            const long double distance = r.ReadFloat();
            const long double area = r.ReadFloat();
            content.Sections.push_back({distance, area});
        }

    if (isCurrentFormat) {
        CriticalDepthOption = r.ReadInteger();
        UserCriticalDepth = r.ReadFloat();
    }
}

void TProgramData::ReadSideFile() {
    CPTRows.clear();
    CPTCount = 0;
    const std::string path = SideFileName(FileName);
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return;
    std::vector<TCPTRow> rows;
    try {
        TWordReader r(path);
        const int32_t units = r.ReadInteger();
        const int32_t n = r.ReadInteger();
        if (units != Units) {
            if (Host)
                Host->ShowMessage("The CPT data of " + path +
                                  " were not read: their unit system differs from the project's.");
            return;
        }
        if (n < 0 || n > MaxCPTRows) {
            if (Host)
                Host->ShowMessage("The CPT data of " + path +
                                  " were not read: " + std::to_string(n) + " rows, at most " +
                                  std::to_string(MaxCPTRows) + " are allowed.");
            return;
        }
        for (int i = 0; i < n; ++i) {
            TCPTRow row;
            row.Depth = r.ReadFloat();
            row.Qc = r.ReadFloat();
            rows.push_back(row);
        }
    } catch (const Exception& e) {
        if (Host) Host->ShowMessage("The CPT data of " + path + " were not read:\r" + e.Message());
        return;
    }
    SetCPTRows(std::move(rows));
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
            for (int c = 0; c < 8 && c < props->ColumnCount(); ++c) {
                if (!layer.Read[j][c]) continue;
                TColumn* column = props->GetColumn(c);
                if (dynamic_cast<TIntColumn*>(column))
                    column->SetInteger(j, static_cast<int32_t>(Round(layer.Values[j][c])));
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

std::string TProgramData::ProjectText() const {
    const TProjectTables& t = Tables();
    const TGridTable& d = t.D();
    std::string out;
    out += OneLine(Title) + LineEnd;
    out += OneLine(Designer) + LineEnd;
    out += OneLine(JobNumber) + LineEnd;
    out += (TLine() << Int(Units) << Int(PrintIncrement) << Int(2LL * d.RowCount())
                    << (ClosedEnd ? "1" : "0"))
               .End(true);
    out += (TLine() << (Circular ? "0" : FormatGeneral10(Perimeter)) << FormatGeneral10(TipArea)
                    << FormatGeneral10(OuterDiameter) << FormatGeneral10(InnerDiameter)
                    << FormatGeneral10(Modulus) << FormatGeneral10(PileLength)
                    << FormatGeneral10(StickupLength))
               .End();
    out += (TLine() << FormatGeneral10(EnhancedEndLength) << FormatGeneral10(EnhancedEndID)).End();
    out += (TLine() << FormatGeneral10(ZeroFrictionLength) << FormatGeneral10(Increment)
                    << Int(PileType) << FormatGeneral10(TaperAngle) << Int(LoadTransferMethod)
                    << "1" << Int(ReducedResistance))
               .End();
    TLine flags;
    for (int m = 1; m <= 9; ++m) flags << Int(MethodFlags[m]);
    out += flags.End(true);
    out += (TLine() << (d.RowCount() > 0 ? CellText(d, SoilColumn::Bottom, d.RowCount() - 1) : "0")
                    << FormatGeneral10(ConstantArea))
               .End();

    const bool userValues = KeepsUserValues();
    for (int i = 0; i < d.RowCount(); ++i) {
        const int type = d.GetInteger(SoilColumn::Type, i);
        const TGridTable* props = t.LayerTable(i);
        if (!props || props->RowCount() < 2 || props->ColumnCount() < 8)
            throw Exception("Soil layer " + std::to_string(i + 1) + " has no layer data.");
        auto cell = [&](int col, int row) { return CellText(*props, col, row); };
        for (int j = 0; j < 2; ++j) {
            TLine a;
            if (j == 1)
                a << CellText(d, SoilColumn::Bottom, i);
            else if (i == 0)
                a << Filler;
            else
                a << CellText(d, SoilColumn::Bottom, i - 1);
            a << Int(type);
            TLine b;
            b << CellText(d, SoilColumn::MaxSide, i) << CellText(d, SoilColumn::MaxEnd, i);
            switch (type) {
                case SoilSand:
                    a << cell(SandColumn::Ko, j) << cell(SandColumn::UnitWeight, j)
                      << cell(SandColumn::FrictionAngle, j) << cell(SandColumn::Nq, j);
                    b << Filler << cell(SandColumn::BlowCount, j) << Filler << Filler
                      << cell(SandColumn::Qc, j) << cell(SandColumn::UserSide, j)
                      << cell(SandColumn::UserEnd, j);
                    break;
                case SoilClay:
                    a << Filler << cell(ClayColumn::UnitWeight, j) << Filler << Filler;
                    b << cell(ClayColumn::Undrained, j) << cell(ClayColumn::Remolded, j)
                      << cell(ClayColumn::YSR, j) << cell(ClayColumn::PI, j)
                      << cell(ClayColumn::Qc, j) << cell(ClayColumn::UserSide, j)
                      << cell(ClayColumn::UserEnd, j);
                    break;
                default:
                    a << cell(SiltColumn::Ko, j) << cell(SiltColumn::UnitWeight, j)
                      << cell(SiltColumn::FrictionAngle, j) << Filler;
                    b << cell(SiltColumn::Undrained, j) << cell(SiltColumn::BlowCount, j) << Filler
                      << Filler << Filler;
                    if (userValues)
                        b << cell(SiltColumn::UserSide, j) << cell(SiltColumn::UserEnd, j);
                    else
                        b << Filler << Filler;
                    break;
            }
            b << CellText(d, SoilColumn::SideFactor, i) << CellText(d, SoilColumn::EndFactor, i);
            out += a.End(true);
            out += b.End(true);
        }
    }

    out += (TLine() << Int(PrintTZCurves)).End();
    if (PrintTZCurves == 1) {
        const TGridTable& tz = t.TblTZDepth();
        out += (TLine() << Int(tz.RowCount())).End();
        for (int i = 0; i < tz.RowCount(); ++i) out += (TLine() << CellText(tz, 0, i)).End(true);
    }
    out += (TLine() << FormatGeneral10(LoadingType) << FormatGeneral10(TensionFactor)).End();
    out += (TLine() << FormatGeneral10(ClayCondition) << FormatGeneral10(PlugCondition)).End();
    const TGridTable& sections = t.Sectionaldata();
    out += (TLine() << FormatGeneral10(sections.RowCount()) << FormatGeneral10(AreaMode)).End();
    if (sections.RowCount() > 1)
        for (int i = 0; i < sections.RowCount(); ++i)
            out += (TLine() << CellText(sections, 0, i) << CellText(sections, 1, i)).End();
    out += (TLine() << FormatGeneral10(CriticalDepthOption) << FormatGeneral10(UserCriticalDepth))
               .End();
    return out;
}

std::string TProgramData::SideFileText() const {
    std::string out = (Units == 1 ? " 1 " : " 2 ") + std::to_string(CPTRows.size()) + LineEnd;
    for (const TCPTRow& row : CPTRows)
        out += "  " + FormatExp3_2(row.Depth) + "  " + FormatExp3_2(row.Qc) + LineEnd;
    return out;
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

    // Both files are written beside their places first; the old ones are
    // replaced only when both are complete.
    const std::string projectTemp = FileName + ".tmp";
    const std::string sideTemp = sidePath + ".tmp";
    auto removeTemps = [&] {
        std::error_code ec;
        fs::remove(projectTemp, ec);
        fs::remove(sideTemp, ec);
    };
    // A directory in the place of either file would let the first rename
    // succeed and the second fail, leaving one new file and one old one.
    for (const std::string& target : {FileName, sidePath}) {
        std::error_code ec;
        if (fs::is_directory(target, ec))
            throw EInOutError("Cannot write the file " + target + ": " + std::strerror(EISDIR));
    }
    try {
        WriteWholeFile(projectTemp, projectText);
        WriteWholeFile(sideTemp, sideText);
        std::error_code ec;
        fs::rename(projectTemp, FileName, ec);
        if (ec) throw EInOutError("Cannot write the file " + FileName + ": " + ec.message());
        fs::rename(sideTemp, sidePath, ec);
        if (ec) throw EInOutError("Cannot write the file " + sidePath + ": " + ec.message());
    } catch (...) {
        removeTemps();
        throw;
    }
    CPTFileName = sidePath;
    CPTCount = static_cast<int32_t>(CPTRows.size());
    Tables().SetModified(false);
}

// ---------------------------------------------------------------- units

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
        for (long double* v : {&Perimeter, &OuterDiameter, &InnerDiameter, &EnhancedEndID}) *v *= P;
        for (long double* v : {&PileLength, &EnhancedEndLength, &ZeroFrictionLength, &Increment,
                               &DeepestSoilDepth, &StickupLength, &UserCriticalDepth})
            *v *= L;
        TipArea *= A * A;
        ConstantArea *= A * A;
        Modulus *= F / (A * A);
        // Cone resistance is in kips/ft² or kN/m².
        const long double stress = F * (english ? 1.0e-3L : 1.0e3L) / (L * L);
        for (TCPTRow& row : CPTRows) {
            row.Depth *= L;
            row.Qc *= stress;
        }
    }
    if (Host) Host->UnitsChanged();
}
