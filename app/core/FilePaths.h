// FilePaths: the one way the program makes a file name absolute, shared by the project's reader
// and writer, the main window and the messages that name a file.
#pragma once

#include <filesystem>
#include <string>
#include <system_error>

// The path as the project keeps it: absolute and without "." or "..". An
// empty path stays empty; a path that cannot be made absolute (the current
// directory is gone) comes back as it is.
inline std::string AbsolutePath(const std::string& path) {
    if (path.empty()) return path;
    std::error_code ec;
    const std::filesystem::path p = std::filesystem::absolute(path, ec);
    return ec ? path : p.lexically_normal().string();
}
