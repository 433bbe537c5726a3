// Settings: the QSettings store of the program's values.
#include "Settings.h"

#include <QSettings>
#include <QString>

namespace tarvo {

std::string RecentFileKey(int number) { return "File" + std::to_string(number); }

namespace {

// The store is opened afresh for each access, so that values written by
// another running instance are seen.
class TGroup {
public:
    TGroup() : settings_(kSettingsOrganisation, kSettingsApplication) {
        // Every key used through this object is relative to the group opened here.
        settings_.beginGroup(kSettingsGroup);
    }
    QSettings& operator*() { return settings_; }
    QSettings* operator->() { return &settings_; }
    // The word passed in completes the message, as in "cannot be read".
    void Check(const char* what) {
        if (settings_.status() != QSettings::NoError)
            throw ESettingsError(std::string("The settings file ") +
                                 settings_.fileName().toStdString() + " cannot be " + what);
    }

private:
    QSettings settings_;
};

}  // namespace

std::string TQtSettingsStore::Location() const {
    return QSettings(kSettingsOrganisation, kSettingsApplication).fileName().toStdString();
}

bool TQtSettingsStore::Exists() const {
    TGroup g;
    g.Check("read");
    // Only keys directly in the group count; values in nested groups do not.
    return !g->childKeys().isEmpty();
}

// A name that was never stored reads as an empty string, the same as a stored empty value.
std::string TQtSettingsStore::Read(const std::string& name) const {
    TGroup g;
    g.Check("read");
    return g->value(QString::fromStdString(name)).toString().toStdString();
}

void TQtSettingsStore::Write(const std::string& name, const std::string& value) {
    TGroup g;
    g->setValue(QString::fromStdString(name), QString::fromStdString(value));
    // setValue may only change the value in memory. Syncing before Check makes a failed write show
    // in the status, so that it is thrown to the caller instead of being lost when the store is
    // destroyed.
    g->sync();
    g.Check("written");
}

void TQtSettingsStore::Flush() {
    TGroup g;
    g->sync();
    g.Check("written");
}

}  // namespace tarvo
