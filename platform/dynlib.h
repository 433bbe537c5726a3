// Run-time binding of a shared library by file name: load, look up entry
// points by name, unload. Failures are raised as the EDLLError family.
#pragma once

#include <stdexcept>
#include <string>

namespace tarvo {

// Root of the loader's failures; callers catch this one class.
class EDLLError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The library file was found but could not be made ready: its own
// references to other libraries' symbols cannot all be resolved.
class EInitError : public EDLLError {
public:
    using EDLLError::EDLLError;
};

// The library file exists but a library it needs cannot be found.
class EFileNotFoundError : public EDLLError {
public:
    using EDLLError::EDLLError;
};

// An entry point was asked of a loader that holds no library.
class EDLLNotOpenError : public EDLLError {
public:
    using EDLLError::EDLLError;
};

inline constexpr const char* kLibraryInitFailedText = "Library failed to properly initialize";
inline constexpr const char* kLibraryNotLocatedText = "Library could not be located";
inline constexpr const char* kLibraryNotOpenText = "Library is not open";

class TDynamicLibrary {
public:
    TDynamicLibrary() = default;
    ~TDynamicLibrary();
    TDynamicLibrary(const TDynamicLibrary&) = delete;
    TDynamicLibrary& operator=(const TDynamicLibrary&) = delete;

    // Unloads a loaded library first, then keeps the new name for Load.
    void SetFileName(const std::string& name);
    const std::string& FileName() const { return fileName_; }

    // Nothing when already loaded. Otherwise binds FileName with every symbol
    // resolved at once. Raises EFileNotFoundError when a library the file
    // needs is missing and EInitError when its symbols cannot be resolved;
    // any other failure (no such file, not a shared library) raises nothing
    // and leaves the loader unloaded, so that GetProc then reports it.
    // LoadError() keeps the system's own text of the last failure.
    void Load();

    // The address of the named entry point (case-sensitive, passed as is), or
    // nullptr when the library has no such entry point. Raises
    // EDLLNotOpenError when no library is loaded.
    void* GetProc(const std::string& name) const;

    bool IsLoaded() const { return handle_ != nullptr; }

    // Frees a loaded library; nothing when unloaded.
    void Unload();

    // The dynamic loader's message for the last failed Load, empty after a
    // successful one.
    const std::string& LoadError() const { return loadError_; }

private:
    std::string fileName_;
    void* handle_ = nullptr;
    std::string loadError_;
};

}  // namespace tarvo
