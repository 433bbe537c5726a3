// Helpers of the application tests: scratch directories, file bytes, a recording host and a filled
// project.
#pragma once

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "ColumnTypes.h"
#include "DataUnit.h"
#include "WordRead.h"

namespace apptest {

namespace fs = std::filesystem;

// Gives the application tests their common ground: files read and written byte for byte, a
// temporary directory tied to an object's lifetime, a host that records its calls, and ready-made
// project data. Soil data are filled from the outside in: SetLayer makes sure the row exists,
// fills it and returns its nested property table, and SetPoints then writes two rows of that table
// through SetCell. FillFullProject and the two layer helpers are built from these steps. RunEngine
// exists only where TARVO_RUN_PATH is defined and needs a project already saved to disk.
inline std::string DataPath(const std::string& name) {
    return std::string(TARVO_APP_TEST_DATA) + "/" + name;
}

// Binary mode keeps CR LF pairs as they are on disk, which Lines relies on. A file that cannot be
// opened adds a non-fatal failure and gives an empty string, so the calling test runs on.
inline std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) ADD_FAILURE() << "cannot read " << path;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// The lines of a file, without their CR LF ends.
inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find("\r\n", start);
        // A last line without CR LF still counts: "a\r\nb" gives "a" and "b", and start then
        // passes the size and ends the loop. A text ending in CR LF gives no extra empty line.
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

// Undoes Lines for a text that ends in CR LF; a text without that last end gains one.
inline std::string JoinLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& l : lines) text += l + "\r\n";
    return text;
}

// A fresh directory per test, removed afterwards.
class ScratchDir {
public:
    ScratchDir() {
        // Shared by the whole process. Together with the process id it keeps apart two directories
        // of one test and those of test processes running at the same time.
        static std::atomic<int> counter{0};
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("tarvo-app-") + (info ? info->name() : "test") + "-" +
                           std::to_string(::getpid()) + "-" + std::to_string(counter++);
        // Names of parameterised tests contain slashes, which would otherwise turn the name into
        // nested directories.
        for (char& c : name)
            if (c == '/') c = '_';
        Path = fs::temp_directory_path() / name;
        // A process id can come round again, so leftovers under the same name are cleared before
        // the directory is made.
        fs::remove_all(Path);
        fs::create_directories(Path);
    }
    ~ScratchDir() {
        // The overload with an error code does not throw on a failed removal; an exception leaving
        // a destructor would end the test program.
        std::error_code ec;
        fs::remove_all(Path, ec);
    }
    fs::path operator/(const std::string& name) const { return Path / name; }
    fs::path Path;
};

// Stands in for the user interface: calls are counted and messages kept in order, so a test can
// check them afterwards.
class RecordingHost : public TProjectHost {
public:
    void CloseAllChildren() override { ++Closed; }
    void ShowMessage(const std::string& text) override { Messages.push_back(text); }
    void UnitsChanged() override { ++UnitChanges; }
    int Closed = 0;
    int UnitChanges = 0;
    std::vector<std::string> Messages;
};

// Sets a layer row of the soil table: type, bottom depth and limits.
inline TGridTable& SetLayer(TProjectTables& t, int row, int type, long double bottom,
                            long double maxSide = 0, long double maxEnd = 0,
                            long double sideFactor = 1, long double endFactor = 1) {
    TGridTable& d = t.D();
    // Grows the table but never shrinks it: row 2 on an empty table creates rows 0 to 2, and rows
    // 0 and 1 are left for the caller to fill.
    if (d.RowCount() <= row) d.SetRowCount(row + 1);
    d.GetColumn(SoilColumn::Type)->SetInteger(row, type);
    d.GetColumn(SoilColumn::Bottom)->SetFloat(row, bottom);
    d.GetColumn(SoilColumn::MaxSide)->SetFloat(row, maxSide);
    d.GetColumn(SoilColumn::MaxEnd)->SetFloat(row, maxEnd);
    d.GetColumn(SoilColumn::SideFactor)->SetFloat(row, sideFactor);
    d.GetColumn(SoilColumn::EndFactor)->SetFloat(row, endFactor);
    return *t.LayerTable(row);
}

// The column's run-time class picks the setter, so callers pass one number type for both kinds. An
// integer column drops the fraction: 112.5 would be stored as 112.
inline void SetCell(TGridTable& t, int col, int row, long double value) {
    if (dynamic_cast<TIntColumn*>(t.GetColumn(col)))
        t.GetColumn(col)->SetInteger(row, static_cast<int32_t>(value));
    else
        t.GetColumn(col)->SetFloat(row, value);
}

// Both points of a nested property table: values by column, top row then bottom row.
inline void SetPoints(
    TGridTable& props,
    const std::vector<std::pair<int, std::pair<long double, long double>>>& cells) {
    // Adds no rows, so the nested table must already have rows 0 and 1. Columns not listed keep
    // their values.
    for (const auto& [col, values] : cells) {
        SetCell(props, col, 0, values.first);
        SetCell(props, col, 1, values.second);
    }
}

// A project that uses every part of the file: a non-circular closed-ended
// H-pile section, sand, clay and silt layers, t-z depths, a cross-section
// table along the depth, user values and the user critical depth.
inline void FillFullProject(TProgramData& p) {
    TProjectTables& t = p.Tables();
    p.Title = "Full project - every line";
    p.Designer = "A. Designer";
    p.JobNumber = "Job 7";
    p.PrintIncrement = 2;
    p.Circular = false;
    p.Perimeter = 56.5;
    p.TipArea = 15.5;
    p.OuterDiameter = 14;
    p.InnerDiameter = 0;
    p.Modulus = 29000000;
    p.PileLength = 60;
    p.StickupLength = 5;
    p.EnhancedEndLength = 2.5;
    p.EnhancedEndID = 12.25;
    p.ZeroFrictionLength = 3;
    p.Increment = 0.5;
    p.PileType = 6;
    p.TaperAngle = 0.75;
    p.LoadTransferMethod = 5;
    p.ReducedResistance = 1;
    // One switch per method, by index from 0: here 1, 2, 4, 5 and 8 are on.
    p.MethodFlags = {0, 1, 1, 0, 1, 1, 0, 0, 1, 0};
    p.ClosedEnd = true;
    p.ConstantArea = 12.125;
    p.LoadingType = 1;
    p.TensionFactor = 0.7;
    p.ClayCondition = 1;
    p.PlugCondition = 2;
    p.AreaMode = 2;
    p.CriticalDepthOption = 2;
    p.UserCriticalDepth = 33.3;
    p.PrintTZCurves = 1;

    // Sets the count outright, so layers left by earlier use of the tables go; SetLayer alone
    // would keep them.
    t.D().SetRowCount(3);
    TGridTable& sand = SetLayer(t, 0, SoilSand, 20, 2000, 200000, 0.9, 0.8);
    SetPoints(sand, {{SandColumn::UnitWeight, {110, 112.5}},
                     {SandColumn::FrictionAngle, {30, 32}},
                     {SandColumn::BlowCount, {12, 18}},
                     {SandColumn::Ko, {0.8, 0.85}},
                     {SandColumn::Nq, {20, 40}},
                     {SandColumn::Qc, {15000, 25000}},
                     {SandColumn::UserSide, {150, 250}},
                     {SandColumn::UserEnd, {40000, 60000}}});
    TGridTable& clay = SetLayer(t, 1, SoilClay, 45.5, 0, 0);
    SetPoints(clay, {{ClayColumn::UnitWeight, {50, 55}},
                     {ClayColumn::Undrained, {750, 1250}},
                     {ClayColumn::Remolded, {320, 410}},
                     {ClayColumn::PI, {40, 35}},
                     {ClayColumn::YSR, {1.4, 1.2}},
                     {ClayColumn::Qc, {9000, 11000}},
                     {ClayColumn::UserSide, {300, 400}},
                     {ClayColumn::UserEnd, {9000, 12000}}});
    TGridTable& silt = SetLayer(t, 2, SoilSilt, 100, 1500, 90000, 1, 0.95);
    SetPoints(silt, {{SiltColumn::UnitWeight, {58, 60}},
                     {SiltColumn::FrictionAngle, {28, 29}},
                     {SiltColumn::BlowCount, {9, 11}},
                     {SiltColumn::Ko, {0.7, 0.75}},
                     {SiltColumn::Undrained, {600, 700}},
                     {SiltColumn::UserSide, {120, 130}},
                     {SiltColumn::UserEnd, {20000, 21000}}});

    TGridTable& tz = t.TblTZDepth();
    tz.SetRowCount(2);
    tz.GetColumn(0)->SetFloat(0, 10);
    tz.GetColumn(0)->SetFloat(1, 37.5);

    TGridTable& s = t.Sectionaldata();
    s.SetRowCount(3);
    // Each row is a depth and its section value. The depths run from 0 to the pile length of 60.
    const long double rows[3][2] = {{0, 15.5}, {30, 20.25}, {60, 24}};
    for (int i = 0; i < 3; ++i) {
        s.GetColumn(0)->SetFloat(i, rows[i][0]);
        s.GetColumn(1)->SetFloat(i, rows[i][1]);
    }
}

// The soft clay from the ground line to 25 ft of the pipe-pile projects the
// end-to-end tests run (layer row 0).
inline void AddSoftClayOnTop(TProjectTables& t) {
    TGridTable& soft = SetLayer(t, 0, SoilClay, 25);
    // The user side and end columns are not set here; a test that selects user values has to add
    // them.
    SetPoints(soft, {{ClayColumn::UnitWeight, {48, 50}},
                     {ClayColumn::Undrained, {300, 750}},
                     {ClayColumn::Remolded, {150, 320}},
                     {ClayColumn::PI, {45, 40}},
                     {ClayColumn::YSR, {2.2, 1.4}}});
}

// The dense sand from 55 ft to 100 ft of those projects (layer row 2).
inline void AddDenseSandAsThirdLayer(TProjectTables& t) {
    // Row 1 is not touched, so the caller supplies the middle layer.
    TGridTable& sand = SetLayer(t, 2, SoilSand, 100, 2000, 200000);
    SetPoints(sand, {{SandColumn::UnitWeight, {63, 65}},
                     {SandColumn::FrictionAngle, {35, 36}},
                     {SandColumn::BlowCount, {36, 48}},
                     {SandColumn::Ko, {0.8, 0.8}},
                     {SandColumn::Nq, {40, 40}}});
}

#ifdef TARVO_RUN_PATH
// Runs the engine runner on a saved project, its output kept beside it in
// PROJECT.log; the runner's exit status, or -1 when it did not exit.
inline int RunEngine(const std::filesystem::path& project) {
    // The quotes keep paths with spaces whole. 2>&1 must follow the file redirection, or error
    // output would miss the log.
    const std::string command = std::string("\"") + TARVO_RUN_PATH + "\" \"" + project.string() +
                                "\" > \"" + project.string() + ".log\" 2>&1";
    const int status = std::system(command.c_str());
    // std::system returns a wait status, not the exit code: on Linux an exit with 3 comes back as
    // 768.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
#endif

}  // namespace apptest
