// TextFile: writing a whole text file or none.
#include "TextFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <unistd.h>

#include "WordRead.h"  // EInOutError

void WriteTextFile(const std::string& path, const std::string& text, bool syncToDisk,
                   const std::string& shownName) {
    const std::string& name = shownName.empty() ? path : shownName;
    errno = 0;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        throw EInOutError("Cannot write the file " + name + ": " +
                          std::strerror(errno ? errno : EIO));
    bool ok = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    int error = ok ? 0 : (errno ? errno : EIO);
    if (std::fflush(file) != 0 && ok) {
        ok = false;
        error = errno ? errno : EIO;
    }
    // A file renamed over another must have its bytes on the disk first, or a crash right after
    // the rename could leave it empty. File systems that cannot sync (EINVAL) are taken as they
    // are.
    if (syncToDisk && ok && ::fsync(::fileno(file)) != 0 && errno != EINVAL) {
        ok = false;
        error = errno ? errno : EIO;
    }
    if (std::fclose(file) != 0 && ok) {
        ok = false;
        error = errno ? errno : EIO;
    }
    if (!ok) {
        // Half a file would pass for a whole one in the editor and in the programs that read it.
        std::error_code ec;
        std::filesystem::remove(path, ec);
        throw EInOutError("Cannot write the file " + name + ": " + std::strerror(error));
    }
}
