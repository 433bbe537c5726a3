// A fresh temporary directory made current for the length of a run.
#include "RunDirectory.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <system_error>
#include <vector>

namespace tarvo {

namespace fs = std::filesystem;

namespace {

std::runtime_error runError(const std::string& what, const fs::path& where, int error) {
    return std::runtime_error(what + " " + where.string() + ": " + std::strerror(error));
}

}  // namespace

ScopedRunDirectory::ScopedRunDirectory(const std::string& prefix) {
    std::error_code ec;
    previous_ = fs::current_path(ec);
    if (ec) throw std::runtime_error("Cannot read the current directory: " + ec.message());

    fs::path base = fs::temp_directory_path(ec);
    if (ec) throw std::runtime_error("No temporary directory: " + ec.message());

    std::string pattern = (base / (prefix + "XXXXXX")).string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!mkdtemp(buffer.data())) throw runError("Cannot create a run directory in", base, errno);
    // Kept as the current directory will report it, symbolic links resolved.
    path_ = fs::canonical(buffer.data(), ec);
    if (ec) path_ = buffer.data();

    if (chdir(path_.c_str()) != 0) {
        int error = errno;
        fs::remove_all(path_, ec);
        throw runError("Cannot enter the run directory", path_, error);
    }
}

ScopedRunDirectory::~ScopedRunDirectory() {
    // Leave the directory before removing it. Should the previous directory
    // have gone meanwhile, the temporary directory's parent is the nearest
    // place that still exists.
    if (chdir(previous_.c_str()) != 0) {
        [[maybe_unused]] int ignored = chdir(path_.parent_path().c_str());
    }
    std::error_code ec;
    fs::remove_all(path_, ec);
}

}  // namespace tarvo
