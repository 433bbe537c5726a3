// Run-time binding of a shared library through the system's dynamic loader.
#include "dynlib.h"

#include <dlfcn.h>

namespace tarvo {

namespace {

// The dynamic loader names the object it could not open at the start of its
// message. When that object is not the requested file itself, the file was
// found and one of the libraries it depends on is missing.
bool isMissingDependency(const std::string& requested, const std::string& message) {
    static const std::string kCannotOpen = "cannot open shared object file";
    if (message.find(kCannotOpen) == std::string::npos) return false;
    return message.rfind(requested + ":", 0) != 0;
}

bool isUnresolvedSymbol(const std::string& message) {
    return message.find("undefined symbol") != std::string::npos;
}

}  // namespace

TDynamicLibrary::~TDynamicLibrary() { Unload(); }

void TDynamicLibrary::SetFileName(const std::string& name) {
    Unload();
    fileName_ = name;
}

void TDynamicLibrary::Load() {
    if (handle_) return;
    loadError_.clear();
    // An empty name would bind the running program itself.
    if (fileName_.empty()) {
        loadError_ = "no library file name given";
        return;
    }
    dlerror();  // drop any message left by an earlier call
    handle_ = dlopen(fileName_.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle_) return;

    const char* text = dlerror();
    loadError_ = text ? text : "unknown error";
    if (isMissingDependency(fileName_, loadError_))
        throw EFileNotFoundError(kLibraryNotLocatedText);
    if (isUnresolvedSymbol(loadError_)) throw EInitError(kLibraryInitFailedText);
}

void* TDynamicLibrary::GetProc(const std::string& name) const {
    if (!handle_) throw EDLLNotOpenError(kLibraryNotOpenText);
    dlerror();
    void* address = dlsym(handle_, name.c_str());
    dlerror();  // a missing entry point is answered with nullptr, not an error
    return address;
}

void TDynamicLibrary::Unload() {
    if (!handle_) return;
    dlclose(handle_);
    handle_ = nullptr;
}

}  // namespace tarvo
