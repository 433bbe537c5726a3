// Helpers for the engine's tests: temporary directories, a fresh current
// directory per run test, hand-written project files with CR LF line ends,
// a run state filled by hand for the load-settlement step, and the report
// read back as lines.
#pragma once

#include "fio.h"
#include "report.h"
#include "state.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

extern "C" int32_t ITARVO(int32_t code);
extern "C" int32_t _ITARVO(int32_t code);

namespace tarvo::engine::testing {

namespace fs = std::filesystem;

// A fresh directory under the system's temporary directory, removed with
// everything in it when the object goes.
class TempDir {
public:
    explicit TempDir(const std::string& prefix = "tarvo-test") {
        std::string tmpl = (fs::temp_directory_path() / (prefix + "-XXXXXX")).string();
        if (mkdtemp(tmpl.data()) == nullptr)
            throw std::runtime_error("cannot make a temporary directory from " + tmpl);
        path_ = tmpl;
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const fs::path& path() const { return path_; }
    fs::path operator/(const std::string& name) const { return path_ / name; }

private:
    fs::path path_;
};

inline std::string joinCrLf(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += l + "\r\n";
    return out;
}

inline std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

inline std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string cur;
    for (char c : text) {
        if (c == '\n') {
            lines.push_back(cur);
            cur.clear();
        } else {
            cur.push_back(c);
        }
    }
    if (!cur.empty()) lines.push_back(cur);
    return lines;
}

// Index of the "* COMPUTATION RESULT *" line of a report, or its size when
// the report has none.
inline std::size_t resultHeadingLine(const std::vector<std::string>& report) {
    for (std::size_t i = 0; i < report.size(); ++i)
        if (report[i] == "          * COMPUTATION RESULT *") return i;
    return report.size();
}

// A hand-written project. Each member is one line (or group of lines) of
// the project file; the defaults describe an English open steel pipe, 24 in
// by 22.5 in, 60 ft long, in clay over sand down to 75 ft, API RP-2A only.
struct Project {
    std::string title = "TEST PILE";
    std::string designer = "ENGINEER";
    std::string job = "J-1";
    std::string line4 = "1 1 4 0 ";
    std::string line5 = "0 0 24 22.5 29000000 60 0";
    std::string line6 = "0 0";
    std::string line7 = "0 1 1 0 4 1 0";
    std::string line8 = "0 0 0 1 0 0 0 0 0 ";
    std::string line9 = "75 0";
    std::vector<std::string> layers = {
        "0.0 2 0.0 115 0.0 0.0 ", "0 0 600 300 3 25 20000 0 0 1 1 ",
        "35 2 0.0 115 0.0 0.0 ",  "0 0 1400 700 1.5 20 36000 0 0 1 1 ",
        "35 1 0.8 62 34 40 ",     "0 0 0.0 25 0.0 0.0 0 0 0 1 1 ",
        "75 1 0.8 62 36 40 ",     "0 0 0.0 30 0.0 0.0 0 0 0 1 1 ",
    };
    std::vector<std::string> tz = {"0"};
    std::string line12 = "0 1";
    std::string line13 = "1 0";
    std::vector<std::string> area = {"2 0", "0 0", "0 0"};
    std::string line15 = "0 0";

    std::vector<std::string> lines() const {
        std::vector<std::string> out = {title, designer, job,   line4, line5,
                                        line6, line7,    line8, line9};
        out.insert(out.end(), layers.begin(), layers.end());
        out.insert(out.end(), tz.begin(), tz.end());
        out.push_back(line12);
        out.push_back(line13);
        out.insert(out.end(), area.begin(), area.end());
        out.push_back(line15);
        return out;
    }
};

// Two layers of one soil each, from 0 to `middle` and from `middle` to
// `bottom`: the four points of line group 10.
inline std::vector<std::string> twoLayers(const std::string& middle, const std::string& bottom) {
    return {
        "0.0 2 0.0 115 0.0 0.0 ",       "0 0 600 300 3 25 20000 0 0 1 1 ",
        middle + " 2 0.0 115 0.0 0.0 ", "0 0 1400 700 1.5 20 36000 0 0 1 1 ",
        middle + " 1 0.8 62 34 40 ",    "0 0 0.0 25 0.0 0.0 0 0 0 1 1 ",
        bottom + " 1 0.8 62 36 40 ",    "0 0 0.0 30 0.0 0.0 0 0 0 1 1 ",
    };
}

// A run state as the driver leaves it at the hand-over to the load-settlement
// step, filled by hand: English, one sand layer 0-30 ft (phi 30 to 36), solid
// pile OD 12 in, E 29e6 psi, 15 ft embedded, increment 5 ft, three pile
// segments, S = 0, 4, 12, 24 kips at 0, 5, 10, 15 ft and 50 kips end
// bearing at every point.
inline std::unique_ptr<EngineState> handOverState() {
    auto st = std::make_unique<EngineState>();
    EngineState& s = *st;
    s.Units = 1;
    s.LoadTransferMethod = 1;
    s.OuterDiameter = 12.0;
    s.Modulus = 29.0e6;
    s.PileLength = 15.0;
    s.Increment = 5.0;
    s.LayerPointCount = 2;
    s.Points(1).PointDepth = 0.0;
    s.Points(1).SoilType = 1.0;
    s.Points(1).FrictionAngle = 30.0;
    s.Points(2).PointDepth = 30.0;
    s.Points(2).SoilType = 1.0;
    s.Points(2).FrictionAngle = 36.0;
    const double skin[] = {0.0, 4.0, 12.0, 24.0};
    s.PenetrationPointCount = 4;
    for (int k = 1; k <= 4; ++k) {
        s.LoadTransferSkin(k) = skin[k - 1];
        s.LoadTransferBearing(k) = 50.0;
    }
    s.PrintedRowCount = 3;
    UNITLB(s);
    return st;
}

// A fresh temporary directory made current for one test; the engine's
// console goes to a file there, console input comes from another.
class EngineRun : public ::testing::Test {
protected:
    void SetUp() override {
        old_ = fs::current_path();
        tmp_ = std::make_unique<TempDir>("tarvo-driver");
        dir_ = tmp_->path();
        fs::current_path(dir_);
        static const fio::DateTime clock{2014, 3, 5, 9, 7, 3};
        fio::setFixedClock(&clock);
        consoleOut_ = std::fopen((dir_ / "console.out").c_str(), "w+b");
        setConsoleInput("");
    }

    void TearDown() override {
        setConsole(nullptr, nullptr);
        if (consoleIn_) std::fclose(consoleIn_);
        if (consoleOut_) std::fclose(consoleOut_);
        fio::setFixedClock(nullptr);
        fs::current_path(old_);
        tmp_.reset();
    }

    void setConsoleInput(const std::string& text) {
        if (consoleIn_) std::fclose(consoleIn_);
        { std::ofstream(dir_ / "console.in", std::ios::binary) << text; }
        consoleIn_ = std::fopen((dir_ / "console.in").c_str(), "rb");
        setConsole(consoleIn_, consoleOut_);
    }

    std::string console() {
        std::fflush(consoleOut_);
        return readFile(dir_ / "console.out");
    }

    void write(const std::string& name, const std::vector<std::string>& lines) {
        std::ofstream(dir_ / name, std::ios::binary) << joinCrLf(lines);
    }

    // names.dat naming p.tv6d, p.tv6o, p.tv6p and p.cpt in the run directory.
    std::vector<std::string> names(bool absolute = true) const {
        const std::string d = absolute ? dir_.string() + "/" : "";
        return {"2014.6.10",  "BANNER LINE ONE", "BANNER LINE TWO", "BANNER LINE THREE",
                d + "p.tv6d", d + "p.tv6o",      d + "p.tv6p",      d + "p.cpt"};
    }

    // Writes names.dat, the project and an empty CPT file, then runs.
    int32_t run(const Project& p, const std::vector<std::string>& cpt = {" 1 0"}) {
        write("names.dat", names());
        write("p.tv6d", p.lines());
        write("p.cpt", cpt);
        return ITARVO(10);
    }

    std::vector<std::string> report() const { return splitLines(readFile(dir_ / "p.tv6o")); }
    std::string plot() const { return readFile(dir_ / "p.tv6p"); }
    std::vector<std::string> plotLines() const { return splitLines(plot()); }

    // The `count` lines that follow the first line equal to `heading`
    // (the heading included).
    static std::vector<std::string> block(const std::vector<std::string>& lines,
                                          const std::string& heading, std::size_t count) {
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (lines[i] != heading) continue;
            std::vector<std::string> out;
            for (std::size_t j = i; j < lines.size() && out.size() < count; ++j)
                out.push_back(lines[j]);
            return out;
        }
        return {"<no line \"" + heading + "\">"};
    }

    std::unique_ptr<TempDir> tmp_;
    fs::path dir_;
    fs::path old_;
    std::FILE* consoleIn_ = nullptr;
    std::FILE* consoleOut_ = nullptr;
};

}  // namespace tarvo::engine::testing
