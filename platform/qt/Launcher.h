// Launcher: starting an outside program detached, and opening documents and web pages with the
// desktop's handlers.
#pragma once

#include <string>
#include <vector>

namespace tarvo {

// The desktop's opener, the editor used when the user has named none.
inline constexpr const char* kDefaultOpener = "xdg-open";

// Starts a program and does not wait for it. The program and each argument
// are passed apart, never joined into one command line.
class TProcessLauncher {
public:
    virtual ~TProcessLauncher() = default;
    // False when the program could not be started.
    virtual bool StartDetached(const std::string& program,
                               const std::vector<std::string>& arguments) = 0;
};

class TQtProcessLauncher : public TProcessLauncher {
public:
    bool StartDetached(const std::string& program,
                       const std::vector<std::string>& arguments) override;
};

class TRecordingLauncher : public TProcessLauncher {
public:
    struct Call {
        std::string program;
        std::vector<std::string> arguments;
    };
    std::vector<Call> calls;
    bool succeed = true;
    bool StartDetached(const std::string& program,
                       const std::vector<std::string>& arguments) override {
        calls.push_back({program, arguments});
        return succeed;
    }
};

// Opens a file or a web address with the desktop's default handler.
class TDocumentOpener {
public:
    virtual ~TDocumentOpener() = default;
    // False when no handler took it.
    virtual bool OpenFile(const std::string& path) = 0;
    virtual bool OpenUrl(const std::string& url) = 0;
};

class TDesktopOpener : public TDocumentOpener {
public:
    bool OpenFile(const std::string& path) override;
    bool OpenUrl(const std::string& url) override;
};

class TRecordingOpener : public TDocumentOpener {
public:
    std::vector<std::string> files;
    std::vector<std::string> urls;
    bool succeed = true;
    bool OpenFile(const std::string& path) override {
        files.push_back(path);
        return succeed;
    }
    bool OpenUrl(const std::string& url) override {
        urls.push_back(url);
        return succeed;
    }
};

}  // namespace tarvo
