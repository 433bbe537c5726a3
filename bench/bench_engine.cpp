// bench_engine: writes the largest project the engine takes - 500
// computation segments, 40 soil layers, all nine methods, 100 t-z print
// depths, 100 cross-section rows, 1000 CPT rows - into a temporary
// directory and runs the engine on it through its entry point several
// times, printing the time per run.
//
// Usage: bench_engine [runs]   (default 5)
#include "report.h"

#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

extern "C" int32_t ITARVO(int32_t code);

namespace fs = std::filesystem;

namespace {

void writeCrLf(const fs::path& path, const std::vector<std::string>& lines) {
    std::ofstream out(path, std::ios::binary);
    for (const std::string& l : lines) out << l << "\r\n";
}

std::string num(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

// English open steel pipe 24 / 22.5 in, 2 ft stick-up, 496 ft embedded in
// 500 ft of alternating clay and sand layers (12.5 ft each), increment 1 ft
// and every penetration point printed; the General method's user values
// are given, the load transfer follows FHWA.
std::vector<std::string> project() {
    std::vector<std::string> p = {
        "BENCHMARK: LARGEST PROJECT",
        "bench_engine",
        "B-1",
        "1 1 80 0 ",
        "0 0 24 22.5 29000000 498 2",
        "0 0",
        "0 1 1 0 1 1 0",
        "1 1 1 1 1 1 1 1 1 ",
        "500 0",
    };
    for (int layer = 0; layer < 40; ++layer) {
        const double top = layer * 12.5;
        const bool clay = layer % 2 == 0;
        for (double depth : {top, top + 12.5}) {
            const double su = 600.0 + 40.0 * depth;  // lb/ft2
            if (clay) {
                p.push_back(num(depth) + " 2 0.0 115 0.0 0.0 ");
                p.push_back("0 0 " + num(su) + " " + num(su / 2.0) + " 2 25 " +
                            num(20000.0 + 100.0 * depth) + " 500 4000 1 1 ");
            } else {
                p.push_back(num(depth) + " 1 0.8 62 " + num(32.0 + (layer % 4)) + " 40 ");
                p.push_back("0 0 0.0 " + num(20.0 + layer) + " 0.0 0.0 " +
                            num(150000.0 + 500.0 * depth) + " 1200 60000 1 1 ");
            }
        }
    }
    p.push_back("1");
    p.push_back("100");
    for (int i = 1; i <= 100; ++i) p.push_back(num(i * 4.9));
    p.push_back("0 1");
    p.push_back("1 0");
    p.push_back("100 2");
    for (int r = 0; r < 100; ++r) p.push_back(num(r * 5.0) + " " + num(54.78 - 0.1 * r));
    p.push_back("0 0");
    return p;
}

std::vector<std::string> cpt() {
    std::vector<std::string> c = {" 1 1000"};
    for (int r = 0; r < 1000; ++r)
        c.push_back(num(r * 0.5) + " " + num(20.0 + 0.3 * r));  // kips/ft2
    return c;
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;

    char tmpl[] = "/tmp/tarvo-bench-XXXXXX";
    if (!mkdtemp(tmpl)) {
        std::perror("mkdtemp");
        return 3;
    }
    const fs::path dir = tmpl;
    const fs::path old = fs::current_path();
    fs::current_path(dir);

    writeCrLf(dir / "names.dat",
              {"2014.6.10", "BENCHMARK", "", "", (dir / "b.tv6d").string(),
               (dir / "b.tv6o").string(), (dir / "b.tv6p").string(), (dir / "b.cpt").string()});
    writeCrLf(dir / "b.tv6d", project());
    writeCrLf(dir / "b.cpt", cpt());

    // The engine's console messages are not part of the timing's output.
    std::FILE* quiet = std::fopen("/dev/null", "w");
    tarvo::engine::setConsole(nullptr, quiet);

    using Clock = std::chrono::steady_clock;
    double total = 0.0;
    double fastest = 1.0e300;
    int status = 0;
    for (int r = 0; r < runs; ++r) {
        const auto start = Clock::now();
        status = ITARVO(10);
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        total += ms;
        fastest = std::min(fastest, ms);
        if (status != 0) break;
    }

    tarvo::engine::setConsole(nullptr, nullptr);
    std::fclose(quiet);

    std::error_code ec;
    const auto reportSize = fs::file_size(dir / "b.tv6o", ec);
    const auto plotSize = fs::file_size(dir / "b.tv6p", ec);
    fs::current_path(old);
    fs::remove_all(dir, ec);

    if (status != 0) {
        std::cout << "engine stopped with status " << status << "\n";
        return 1;
    }
    std::cout << "largest project (500 segments, 40 layers, 9 methods, 100 t-z depths): " << runs
              << " runs, " << total / runs << " ms per run (fastest " << fastest << " ms); report "
              << reportSize << " bytes, plot data " << plotSize << " bytes\n";
    return 0;
}
