// A fresh temporary directory that is the process's current directory for
// as long as the object lives; the previous current directory comes back and
// the temporary directory is removed with everything in it at the end.
#pragma once

#include <filesystem>
#include <string>

namespace tarvo {

// The current directory belongs to the whole process: use one of these at a
// time, on one thread.
class ScopedRunDirectory {
public:
    // Creates "<prefix>XXXXXX" (unique) under the system's temporary directory
    // (TMPDIR, else /tmp) and makes it current. Throws std::runtime_error when
    // the directory cannot be made or entered; nothing is left behind then.
    explicit ScopedRunDirectory(const std::string& prefix = "tarvo-run-");
    ~ScopedRunDirectory();
    ScopedRunDirectory(const ScopedRunDirectory&) = delete;
    ScopedRunDirectory& operator=(const ScopedRunDirectory&) = delete;

    // The directory's path with symbolic links resolved.
    const std::filesystem::path& path() const { return path_; }
    const std::filesystem::path& previous() const { return previous_; }

private:
    std::filesystem::path path_;
    std::filesystem::path previous_;
};

}  // namespace tarvo
