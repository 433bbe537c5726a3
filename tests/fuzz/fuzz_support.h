// Helpers of the fuzz targets: the check that stops a run on a broken rule,
// one scratch directory per process, and whole files written and read.
#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace tarvofuzz {

namespace fs = std::filesystem;

// A rule of the code under test was broken: say which and abort, so that
// libFuzzer keeps the input as a crash and the replay fails.
[[noreturn]] inline void Broken(const std::string& what) {
    std::fprintf(stderr, "fuzz check failed: %s\n", what.c_str());
    std::fflush(stderr);
    std::abort();
}

#define FUZZ_STR2(x) #x
#define FUZZ_STR(x) FUZZ_STR2(x)
#define FUZZ_CHECK(cond)                                                                  \
    do {                                                                                  \
        if (!(cond)) ::tarvofuzz::Broken(#cond " (" __FILE__ ":" FUZZ_STR(__LINE__) ")"); \
    } while (0)

// A fresh directory for this process's files, in memory where the system has
// a writable /dev/shm (the readers take file names, and a run writes
// thousands of files a second); removed when the process ends normally.
inline const fs::path& ScratchDir() {
    static fs::path dir;
    if (!dir.empty()) return dir;
    std::error_code ec;
    fs::path base = "/dev/shm";
    if (!fs::is_directory(base, ec) || ::access(base.c_str(), W_OK) != 0)
        base = fs::temp_directory_path();
    std::string name = (base / "tarvo-fuzz-XXXXXX").string();
    if (::mkdtemp(name.data()) == nullptr) Broken("cannot make a scratch directory in " + name);
    dir = name;
    std::atexit([] {
        std::error_code e;
        fs::remove_all(dir, e);
    });
    return dir;
}

inline void WriteFile(const fs::path& path, const void* data, std::size_t size) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) Broken("cannot write " + path.string());
    const bool ok = std::fwrite(data, 1, size, f) == size;
    if (std::fclose(f) != 0 || !ok) Broken("cannot write " + path.string());
}

inline void WriteFile(const fs::path& path, const std::string& text) {
    WriteFile(path, text.data(), text.size());
}

// The file's bytes; "" when it does not exist.
inline std::string ReadFile(const fs::path& path) {
    std::string text;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return text;
    char buffer[65536];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, f)) > 0) text.append(buffer, got);
    std::fclose(f);
    return text;
}

inline void RemoveFile(const fs::path& path) {
    std::error_code ec;
    fs::remove(path, ec);
}

}  // namespace tarvofuzz
