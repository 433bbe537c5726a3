// DataUnit: TProgramData, the project: its values, its project file and CPT side file, and the
// switch of unit systems. The values, their rules and the switch are in DataUnit.cpp, the reading
// of the files in DataUnitRead.cpp, their writing in DataUnitWrite.cpp.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "Limits.h"
#include "ProjectTables.h"
#include "VelString.h"
#include "units.h"
#include "WordRead.h"  // EInOutError, raised by reading and writing

// Text of a number for the program's own files, with the program's decimal
// separator (kept at "." while a project is written).
// General format, at most 10 significant digits: 1, 0.5, 0.00001, 1E-6, 1.5E+12.
std::string FormatGeneral10(long double value);
// Exponent format, 3 significant digits, at least 1 exponent digit: 1.25E+1.
std::string FormatExp3_1(long double value);
// Exponent format, 3 significant digits, at least 2 exponent digits: 1.25E+01.
std::string FormatExp3_2(long double value);

// What the project needs of the window that owns it. The defaults do
// nothing, which is what tests without a window want.
class TProjectHost {
public:
    virtual ~TProjectHost() = default;
    // Close every child window, so that no dialog holds values of the old project.
    virtual void CloseAllChildren() {}
    // Show a notice (an information box with OK).
    virtual void ShowMessage(const std::string& /*text*/) {}
    // The unit system changed: open pile and method dialogs show their values again.
    virtual void UnitsChanged() {}
};

// A save that would write a file the engine cannot hold.
class ESaveRefused : public Exception {
public:
    using Exception::Exception;
};

// One row of the cone penetration profile: depth (ft | m) and cone tip
// resistance qc (kips/ft² | kN/m²).
struct TCPTRow {
    long double Depth = 0;
    long double Qc = 0;
};

// Room of the engine for the rows the project file and side file carry.
constexpr int MaxTZDepthRows = tarvo::format::MaxTZDepths;
constexpr int MaxSectionRows = tarvo::format::MaxAreaRows;
constexpr int MaxCPTRows = tarvo::format::MaxCPTRows;

// Puts a file written aside in its place (a rename by default). Tests put
// another one here to see what a stop between the two files of a save leaves.
using TReplaceFile = void (*)(const std::string& from, const std::string& to, std::error_code& ec);
extern TReplaceFile ReplaceFile;

constexpr const char* DefaultProjectName = "NewTARVO.tv6d";

class TProgramData : public TObject {
public:
    // A new project with every default; the tables are reset to their minimum
    // rows and the project is unmodified.
    explicit TProgramData(TProjectTables& tables, TProjectHost* host = nullptr);

    // A project read from a project file; isCurrentFormat false reads the
    // older .tvd layout. Nothing is changed (tables included) unless the whole
    // file was read: a read error is raised as EInOutError with the word
    // reader's message and the current project stays as it was. The CPT side
    // file beside it is read back when it fits the project.
    static std::unique_ptr<TProgramData> CreateFromFile(TProjectTables& tables,
                                                        const std::string& fileName,
                                                        bool isCurrentFormat,
                                                        TProjectHost* host = nullptr);

    // Writes the project file to FileName and the CPT side file beside it,
    // always in the current layout. Both files are written aside and put in
    // place only when both were written whole; on any failure the old files
    // stay untouched and the error is raised. A project that could not be
    // run or opened again (too many layers, t-z depths, cross-section or CPT
    // rows, or a file name that is its own side file's) is refused with
    // ESaveRefused before anything changes. Success marks the project
    // unmodified.
    void SaveToFile();

    // Switches the unit system (n > 2 acts as 2, n < 1 as 1), converting the
    // values, every table and the CPT rows when the system changes.
    void SetUnits(int n);

    // The user's unit skin friction and end bearing count when the load
    // transfer is user-specified or the user-specified capacity method is on.
    bool KeepsUserValues() const { return LoadTransferMethod == 5 || MethodFlags[5] != 0; }

    // Values that do not apply to the pile type and area mode go back to their
    // neutral values, so no stale entry reaches the engine: inside diameter
    // and closed end only for a steel pipe, the enhanced lower end only for an
    // open steel pipe, the constant area only in area mode 1; the section is
    // circular for every type but the H-pile and (by choice) precast concrete.
    void NormalisePileValues();

    // The CPT rows and their count together.
    void SetCPTRows(std::vector<TCPTRow> rows);

    // Path of the CPT side file of a project file: its extension changed to ".cpt".
    static std::string SideFileName(const std::string& projectFile);

    int32_t Units = 1;
    std::string FileName = DefaultProjectName;
    std::string GRLWEAPFileName;
    std::string CPTFileName;
    std::string Title = "New Pile";
    std::string Designer;
    std::string JobNumber;
    int32_t PrintIncrement = 1;
    long double Perimeter = 0;
    long double ConstantArea = 0;
    long double TipArea = 0;
    long double OuterDiameter = 0;
    long double InnerDiameter = 0;
    long double Modulus = 0;
    long double StickupLength = 0;
    long double PileLength = 0;
    long double EnhancedEndLength = 0;
    long double EnhancedEndID = 0;
    long double ZeroFrictionLength = 0;
    long double Increment = 1.0L;
    long double DeepestSoilDepth = 0;
    long double TaperAngle = 0;
    int32_t LoadTransferMethod = 4;
    int32_t PrintTZCurves = 0;
    int32_t PileType = 1;
    int32_t LoadingType = 0;
    int32_t ClayCondition = 0;
    int32_t PlugCondition = 0;
    int32_t AreaMode = 0;
    long double TensionFactor = 1.0L;
    bool Circular = true;
    bool ClosedEnd = false;
    int32_t ReducedResistance = 0;
    int32_t CriticalDepthOption = 0;
    long double UserCriticalDepth = 0;
    std::array<long double, 501> ResultDepth{};
    std::array<long double, 501> ResultSkinFriction{};
    std::array<long double, 501> ResultTip{};
    // Entries 1 .. 9 (entry 0 is not used): 1 FHWA, 2 USACE, 3 Revised Lambda,
    // 4 API RP-2A, 5 user-specified, 6 NGI, 7 ICP/MTD, 8 Fugro, 9 UWA.
    std::array<int32_t, 10> MethodFlags{0, 0, 0, 0, 1, 0, 0, 0, 0, 0};
    int32_t ResultCount = 0;
    int32_t CPTDataLines = 0;
    int32_t CPTColumns = 0;
    int32_t CPTHeaderLines = 0;
    int32_t CPTCount = 0;
    std::string CPTInputFile;
    // The cone profile written to the side file; CPTCount is its size.
    std::vector<TCPTRow> CPTRows;

    TProjectTables& Tables() { return *FTables; }
    const TProjectTables& Tables() const { return *FTables; }

private:
    // A project with the defaults that touches neither tables nor windows yet.
    TProgramData(TProjectTables& tables, TProjectHost* host, bool detached);
    // Converts CPT rows from unit system `from` into `to`, as part of a switch begun on Switches.
    void ConvertCPTRows(std::vector<TCPTRow>& rows, int from, int to);

    // Reading (DataUnitRead.cpp).
    struct TFileContent;
    struct TFileReader;
    void ReadProject(const std::string& fileName, bool isCurrentFormat, TFileContent& content);
    void ApplyContent(const TFileContent& content);
    void ReadSideFile();

    // Writing (DataUnitWrite.cpp).
    struct TFileWriter;
    void CheckRoom() const;
    void PrepareForWriting();
    std::string ProjectText() const;
    std::string SideFileText() const;

    TProjectTables* FTables;
    TProjectHost* Host;
    // What the last unit switches made of the scalars and the CPT rows, so that a switch and
    // back restores them exactly.
    TUnitsSwitchMemo Switches;
};
