// bench_engine: writes the largest project the engine takes - 500
// computation segments, 40 soil layers, all nine methods, 100 t-z print
// depths, 100 cross-section rows, 1000 CPT rows - and the same soil and pile
// cut into 125 and 250 segments (the increment scaled) into temporary
// directories, runs the engine on each through its entry point, the three
// sizes taking turns, and prints the time per run (the median) of each size
// and how the cost grows from 250 to 500 segments (ms_per_run and
// fastest_ms are wall-clock times, cpu_ms the median processor time of the
// runs, which a busy machine inflates less). When tarvo-run stands
// beside this program, it also times whole tarvo-run processes on the
// largest project.
//
// Usage: bench_engine [runs [--in-process]]   (default 20 runs)
//            --in-process leaves out the whole tarvo-run processes.
//        bench_engine --write-project PATH
//            writes the largest project to PATH (a .tv6d) and its CPT side
//            file beside it, and runs nothing.
//
// Besides a line for the reader, the figures come as key=value lines for
// scripts:
//   segments=125 ms_per_run=1.02 fastest_ms=0.97 cpu_ms=0.99
//   segments=250 ms_per_run=...
//   segments=500 ms_per_run=...
//   scaling_500_over_250=2.01
//   process_ms_per_run=6.3 fastest_ms=5.9
#include "report.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

extern "C" int32_t ITARVO(int32_t code);

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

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
// 500 ft of alternating clay and sand layers (12.5 ft each), every
// penetration point printed; the General method's user values are given,
// the load transfer follows FHWA. The increment is 500 ft / segments.
std::vector<std::string> project(int segments) {
    std::vector<std::string> p = {
        "BENCHMARK: LARGEST PROJECT",
        "bench_engine",
        "B-1",
        "1 1 80 0 ",
        "0 0 24 22.5 29000000 498 2",
        "0 0",
        "0 " + num(500.0 / segments) + " 1 0 1 1 0",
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

// One project with its CPT side file and file-name list in a directory of
// its own, ready for the entry point.
void writeRunDirectory(const fs::path& dir, int segments) {
    writeCrLf(dir / "names.dat",
              {"2014.6.10", "BENCHMARK", "", "", (dir / "b.tv6d").string(),
               (dir / "b.tv6o").string(), (dir / "b.tv6p").string(), (dir / "b.cpt").string()});
    writeCrLf(dir / "b.tv6d", project(segments));
    writeCrLf(dir / "b.cpt", cpt());
}

// CPU time of this thread in ms: on a busy machine it tells the work of a
// run apart from the time the run waited for a processor.
double cpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1000.0 + t.tv_nsec / 1.0e6;
}

double median(std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2.0;
}

double fastest(const std::vector<double>& v) {
    return v.empty() ? 0.0 : *std::min_element(v.begin(), v.end());
}

// Wall time of one whole tarvo-run process on the project, in ms; negative
// when it could not be started or did not end with status 0.
double timeProcess(const fs::path& program, const fs::path& projectFile) {
    // Spawned without copying this process (which holds the engine and its
    // runs in memory), so that the figure is the run's own.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    std::string programText = program.string();
    std::string projectText = projectFile.string();
    char* const args[] = {programText.data(), projectText.data(), nullptr};
    const auto start = Clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, programText.c_str(), &actions, nullptr, args, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1.0;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1.0;
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? ms : -1.0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 2 && std::strcmp(argv[1], "--write-project") == 0) {
        const fs::path target = argv[2];
        writeCrLf(target, project(500));
        fs::path side = target;
        writeCrLf(side.replace_extension(".cpt"), cpt());
        std::cout << "largest project written to " << target.string() << "\n";
        return 0;
    }
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    const bool timeProcesses = !(argc > 2 && std::strcmp(argv[2], "--in-process") == 0);

    char tmpl[] = "/tmp/tarvo-bench-XXXXXX";
    if (!mkdtemp(tmpl)) {
        std::perror("mkdtemp");
        return 3;
    }
    const fs::path root = tmpl;
    const fs::path old = fs::current_path();
    const int sizes[] = {125, 250, 500};
    std::vector<double> times[3];
    std::vector<double> cpuTimes[3];
    for (int s = 0; s < 3; ++s) {
        fs::create_directory(root / std::to_string(sizes[s]));
        writeRunDirectory(root / std::to_string(sizes[s]), sizes[s]);
    }

    // The engine's console messages are not part of the timing's output.
    std::FILE* quiet = std::fopen("/dev/null", "w");
    tarvo::engine::setConsole(nullptr, quiet);

    // The sizes take turns, so that a drift of the machine's speed touches
    // all three alike; one run of each first warms the caches.
    int status = 0;
    for (int r = -1; r < runs && status == 0; ++r) {
        for (int s = 0; s < 3 && status == 0; ++s) {
            fs::current_path(root / std::to_string(sizes[s]));
            const double cpuStart = cpuMs();
            const auto start = Clock::now();
            status = ITARVO(10);
            const double ms =
                std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            const double cpu = cpuMs() - cpuStart;
            if (r >= 0) {
                times[s].push_back(ms);
                cpuTimes[s].push_back(cpu);
            }
        }
    }

    tarvo::engine::setConsole(nullptr, nullptr);
    std::fclose(quiet);
    fs::current_path(old);

    const fs::path largest = root / "500";
    std::error_code ec;
    const auto reportSize = fs::file_size(largest / "b.tv6o", ec);
    const auto plotSize = fs::file_size(largest / "b.tv6p", ec);

    // Whole processes, when tarvo-run stands beside this program.
    std::vector<double> process;
    const fs::path runner = fs::read_symlink("/proc/self/exe", ec).parent_path() / "tarvo-run";
    if (timeProcesses && status == 0 && fs::is_regular_file(runner, ec)) {
        for (int r = -1; r < runs; ++r) {
            const double ms = timeProcess(runner, largest / "b.tv6d");
            if (ms < 0.0) {
                process.clear();
                break;
            }
            if (r >= 0) process.push_back(ms);
        }
    }

    fs::remove_all(root, ec);

    if (status != 0) {
        std::cout << "engine stopped with status " << status << "\n";
        return 1;
    }
    std::cout << "largest project (500 segments, 40 layers, 9 methods, 100 t-z depths): " << runs
              << " runs, median " << median(times[2]) << " ms per run (fastest "
              << fastest(times[2]) << " ms); report " << reportSize << " bytes, plot data "
              << plotSize << " bytes\n";
    for (int s = 0; s < 3; ++s)
        std::cout << "segments=" << sizes[s] << " ms_per_run=" << median(times[s])
                  << " fastest_ms=" << fastest(times[s]) << " cpu_ms=" << median(cpuTimes[s])
                  << "\n";
    std::cout << "scaling_500_over_250=" << median(times[2]) / median(times[1]) << "\n";
    if (!process.empty())
        std::cout << "process_ms_per_run=" << median(process) << " fastest_ms=" << fastest(process)
                  << "\n";
    else if (timeProcesses)
        std::cout << "process timing skipped: no working tarvo-run beside this program\n";
    return 0;
}
