// Settings: the program's persisted values (editor path, recent projects) in the user's settings
// store.
#pragma once

#include <map>
#include <stdexcept>
#include <string>

namespace tarvo {

inline constexpr const char* kSettingsOrganisation = "Velmar";
inline constexpr const char* kSettingsApplication = "TARVO";
inline constexpr const char* kSettingsGroup = "2014.6.10";
inline constexpr const char* kWordProcessorKey = "Word Processor";
inline constexpr int kRecentFileKeys = 10;

// "File1" .. "File10".
std::string RecentFileKey(int number);

// A failure of the settings store (unreadable or unwritable).
class ESettingsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// String values under the program's own group. Every operation may raise
// ESettingsError; callers treat the store as best effort.
class TSettingsStore {
public:
    virtual ~TSettingsStore() = default;
    // True when the group holds any value.
    virtual bool Exists() const = 0;
    // The value, or "" when there is none.
    virtual std::string Read(const std::string& name) const = 0;
    virtual void Write(const std::string& name, const std::string& value) = 0;
    // Puts written values into permanent storage.
    virtual void Flush() = 0;
    // Where the values are kept, for messages that send the user there;
    // "" when the store cannot tell.
    virtual std::string Location() const { return {}; }
};

// QSettings of organisation "Velmar", application "TARVO", group "2014.6.10"
// (a file under the user's configuration directory).
class TQtSettingsStore : public TSettingsStore {
public:
    bool Exists() const override;
    std::string Read(const std::string& name) const override;
    void Write(const std::string& name, const std::string& value) override;
    void Flush() override;
    // The settings file, normally ~/.config/Velmar/TARVO.conf.
    std::string Location() const override;
};

// Values in memory, for tests; each operation can be made to fail.
class TMemorySettingsStore : public TSettingsStore {
public:
    std::map<std::string, std::string> values;
    bool failRead = false;
    bool failWrite = false;
    int flushes = 0;
    std::string location;

    bool Exists() const override {
        if (failRead) throw ESettingsError("settings cannot be read");
        return !values.empty();
    }
    std::string Read(const std::string& name) const override {
        if (failRead) throw ESettingsError("settings cannot be read");
        auto it = values.find(name);
        return it == values.end() ? std::string() : it->second;
    }
    void Write(const std::string& name, const std::string& value) override {
        if (failWrite) throw ESettingsError("settings cannot be written");
        values[name] = value;
    }
    void Flush() override {
        if (failWrite) throw ESettingsError("settings cannot be written");
        ++flushes;
    }
    std::string Location() const override { return location; }
};

}  // namespace tarvo
