// ScopedTmpdir: the TMPDIR a test wants, and the one it found put back when the test ends, so
// that a private temporary directory shows what a run leaves behind without touching others.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

class TScopedTmpdir {
public:
    // Keeps TMPDIR as it is now, to be put back.
    TScopedTmpdir() {
        if (const char* t = std::getenv("TMPDIR")) saved_ = t;
    }
    // Also points TMPDIR at `dir` until then.
    explicit TScopedTmpdir(const std::filesystem::path& dir) : TScopedTmpdir() {
        setenv("TMPDIR", dir.c_str(), 1);
    }
    ~TScopedTmpdir() {
        if (saved_)
            setenv("TMPDIR", saved_->c_str(), 1);
        else
            unsetenv("TMPDIR");
    }
    TScopedTmpdir(const TScopedTmpdir&) = delete;
    TScopedTmpdir& operator=(const TScopedTmpdir&) = delete;

private:
    std::optional<std::string> saved_;
};
