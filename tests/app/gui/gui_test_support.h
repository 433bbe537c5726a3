// Shared fixture of the main window's tests: the window with recording fakes, a scratch directory,
// example copies.
#pragma once

#include <gtest/gtest.h>

#include <QSize>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "FileDialogs.h"
#include "Launcher.h"
#include "Main.h"
#include "Messages.h"
#include "NumericLocale.h"
#include "Settings.h"

namespace fs = std::filesystem;

// Gives the main window's tests whole-file text helpers and a fixture that builds the window on
// recording fakes instead of real message boxes, file dialogs and launchers. SetUp prepares the
// scratch directory and installs the message recorder; a test then calls Make or MakeActive, acts
// on the form and reads the fakes' records. Both helpers use binary mode, so CR LF pairs are
// compared exactly as stored.
inline std::string ReadText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void WriteText(const fs::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary);
    out << text;
}

class MainFormFixture : public ::testing::Test {
protected:
    TRecordingMessages msgs;
    tarvo::TRecordingFileDialogs dialogs;
    tarvo::TRecordingLauncher launcher;
    tarvo::TRecordingOpener opener;
    tarvo::TMemorySettingsStore settings;
    tarvo::TProcessNumericLocale processLocale;
    // A pointer, so that a test can put another locale object in place before Make hands it to the
    // window.
    tarvo::TNumericLocale* locale = &processLocale;
    QTemporaryDir scratch;
    fs::path work;
    fs::path savedCwd;
    std::unique_ptr<TMainForm> form;

    void SetUp() override {
        ASSERT_TRUE(scratch.isValid());
        work = fs::path(scratch.path().toStdString());
        savedCwd = fs::current_path();
        SetMessages(&msgs);
    }
    void TearDown() override {
        // The window goes first, while the recorder it was given is still installed.
        form.reset();
        SetMessages(nullptr);
        // Done before the scratch member is destroyed, so its directory is not the current one
        // when it is removed.
        fs::current_path(savedCwd);
    }

    TMainForm& Make(const QStringList& arguments = {}) {
        // Without this, the assignment below would build the new window while the old one still
        // existed, both on the same fakes.
        form.reset();
        form = std::make_unique<TMainForm>(
            TMainServices{&msgs, &dialogs, &launcher, &opener, &settings, locale}, arguments);
        form->SetProgramDirectory(TARVO_ENGINE_DIR);
        form->FormShow();
        return *form;
    }

    // The window made, shown at the given size (none: its own) and active, so that its child
    // windows activate and keys reach them.
    TMainForm& MakeActive(QSize size = {}) {
        TMainForm& f = Make();
        if (size.isValid()) f.resize(size);
        f.show();
        f.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&f));
        return f;
    }

    // A copy of a bundled example (project and CPT side file) in the scratch directory.
    fs::path CopyExample(const std::string& example = "pipe-pile-clay-sand",
                         const std::string& as = "") {
        // An empty second argument keeps the example's own name; both copies share one stem, so
        // the side file still matches its project.
        const std::string name = as.empty() ? example : as;
        const fs::path dir = fs::path(TARVO_EXAMPLES);
        fs::copy_file(dir / (example + ".tv6d"), work / (name + ".tv6d"),
                      fs::copy_options::overwrite_existing);
        fs::copy_file(dir / (example + ".cpt"), work / (name + ".cpt"),
                      fs::copy_options::overwrite_existing);
        return work / (name + ".tv6d");
    }

    static tarvo::TFileChoice Choice(const fs::path& p, int filter = 1) {
        return {p.string(), filter};
    }

    int Count(TRecordingMessages::Kind kind) const {
        int n = 0;
        for (const auto& e : msgs.entries)
            if (e.kind == kind) ++n;
        return n;
    }
};
