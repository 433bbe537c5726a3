// Tests of Run Analysis against the real engine library: messages, files, clean-up, locale, failure
// paths.
#include <dlfcn.h>

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QToolButton>
#include <QAction>
#include <clocale>
#include <cstdlib>
#include <optional>

#include "EngineRunner.h"
#include "ScopedTmpdir.h"
#include "gui_test_support.h"

using Kind = TRecordingMessages::Kind;

namespace {

// Notes the numeric locale in force whenever a message is shown.
class TLocaleNotingMessages : public TRecordingMessages {
public:
    std::vector<std::string> localeAtMessage;
    void info(const std::string& text) override {
        localeAtMessage.push_back(std::setlocale(LC_NUMERIC, nullptr));
        TRecordingMessages::info(text);
    }
};

bool EngineMapped() {
    const std::string path = std::string(TARVO_ENGINE_DIR) + "/" + tarvo::kEngineLibraryName;
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (!handle) return false;
    dlclose(handle);
    return true;
}

bool Empty(const fs::path& dir) { return fs::is_empty(dir); }

}  // namespace

class RunAnalysis : public MainFormFixture {
protected:
    fs::path tmp;
    std::optional<TScopedTmpdir> tmpdir;

    void SetUp() override {
        MainFormFixture::SetUp();
        // Run directories are made under TMPDIR: a private one shows what is left behind.
        tmp = work / "tmp";
        fs::create_directories(tmp);
        tmpdir.emplace(tmp);
    }
    void TearDown() override {
        tmpdir.reset();
        std::setlocale(LC_NUMERIC, "C");
        MainFormFixture::TearDown();
    }

    TMainForm& OpenExample(const std::string& example = "pipe-pile-clay-sand") {
        const fs::path project = CopyExample(example);
        TMainForm& f = Make();
        EXPECT_TRUE(f.OpenFileName(project.string()));
        return f;
    }
    fs::path Companion(const char* ext) const {
        return work / (std::string("pipe-pile-clay-sand") + ext);
    }
    void ExpectCleanedUp(TMainForm& f) {
        EXPECT_FALSE(f.EngineBound());
        EXPECT_FALSE(EngineMapped());
        EXPECT_TRUE(Empty(tmp)) << "run directory left behind";
        EXPECT_FALSE(fs::exists(fs::path(TARVO_ENGINE_DIR) / "names.dat"));
        EXPECT_FALSE(fs::exists(work / "names.dat"));
    }
};

TEST_F(RunAnalysis, ExampleProjectRunsThroughTheEngine) {
    TLocaleNotingMessages noting;
    SetMessages(&noting);
    const fs::path project = CopyExample();
    form = std::make_unique<TMainForm>(
        TMainServices{&noting, &dialogs, &launcher, &opener, &settings, locale}, QStringList{});
    TMainForm& f = *form;
    f.SetProgramDirectory(TARVO_ENGINE_DIR);
    f.FormShow();
    ASSERT_TRUE(f.OpenFileName(project.string()));
    f.Tables().D().Show();  // a child window that the run closes
    ASSERT_NE(f.Tables().D().Editor(), nullptr);
    ASSERT_NE(std::setlocale(LC_NUMERIC, "C.utf8"), nullptr);

    f.CompRunClick();

    ASSERT_EQ(noting.entries.size(), 1u);
    EXPECT_EQ(noting.entries[0].kind, Kind::Info);
    EXPECT_EQ(
        noting.entries[0].text,
        "Computations are completed. Please, check output file for results or error messages.");
    EXPECT_EQ(noting.localeAtMessage[0], "C");  // "." while the engine's files are exchanged
    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C.utf8");
    EXPECT_GT(fs::file_size(Companion(".tv6o")), 1000u);
    EXPECT_GT(fs::file_size(Companion(".tv6p")), 100u);
    EXPECT_NE(ReadText(Companion(".tv6o")).find("Wharf extension"), std::string::npos);
    EXPECT_EQ(fs::current_path(), work);
    EXPECT_FALSE(f.IsModified());
    QTRY_VERIFY(f.Tables().D().Editor() == nullptr);
    ExpectCleanedUp(f);

    // A second run binds the engine afresh.
    noting.clear();
    f.CompRunClick();
    ASSERT_EQ(noting.entries.size(), 1u);
    EXPECT_EQ(noting.entries[0].text.substr(0, 28), "Computations are completed. ");
    ExpectCleanedUp(f);
    SetMessages(&msgs);
}

TEST_F(RunAnalysis, SIExampleWithConeDataAndAUnitsSwitchedProject) {
    struct Case {
        const char* example;
        int switchTo;  // 0: as saved
        int units;
    } cases[] = {
        {"precast-square-pile-sand", 0, 2},
        {"pipe-pile-clay-sand", 2, 2},       // English project run in SI units
        {"precast-square-pile-sand", 1, 1},  // SI project with cone data run in English units
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.example) + " " + std::to_string(c.switchTo));
        msgs.clear();
        const fs::path project = CopyExample(c.example);
        fs::remove(work / (std::string(c.example) + ".tv6o"));
        TMainForm& f = Make();
        ASSERT_TRUE(f.OpenFileName(project.string()));
        if (c.switchTo) f.UnitsClick(c.switchTo);
        f.CompRunClick();
        ASSERT_EQ(msgs.entries.size(), 1u);
        EXPECT_EQ(
            msgs.entries[0].text,
            "Computations are completed. Please, check output file for results or error messages.");
        EXPECT_EQ(f.Data().Units, c.units);
        EXPECT_TRUE(fs::exists(work / (std::string(c.example) + ".tv6o")));
        EXPECT_TRUE(fs::exists(work / (std::string(c.example) + ".tv6p")));
        ExpectCleanedUp(f);
    }
}

TEST_F(RunAnalysis, BadInputIsReportedAsAStop) {
    TMainForm& f = OpenExample();
    f.Data().Increment = 0.01L;  // far more than 500 segments
    f.CompRunClick();
    ASSERT_EQ(msgs.entries.size(), 1u);
    EXPECT_EQ(msgs.entries[0].text,
              "Computations stopped on bad input. Please, check output file for the reason.");
    EXPECT_TRUE(fs::exists(Companion(".tv6o")));
    EXPECT_FALSE(f.PlotDataLoaded);
    ExpectCleanedUp(f);
}

TEST_F(RunAnalysis, NewProjectWithCancelledSaveAsDoesNothing) {
    tarvo::TRecordingNumericLocale recording;
    locale = &recording;
    TMainForm& f = Make();
    f.CompRunClick();
    EXPECT_EQ(dialogs.saves.size(), 1u);
    EXPECT_TRUE(msgs.entries.empty());
    EXPECT_TRUE(recording.sets.empty());  // the locale was never touched
    ExpectCleanedUp(f);
}

TEST_F(RunAnalysis, MissingEngineLibrary) {
    tarvo::TRecordingNumericLocale recording;
    recording.current = "de_DE.UTF-8";
    locale = &recording;
    TMainForm& f = OpenExample();
    const fs::path empty = work / "program";
    fs::create_directories(empty);
    f.SetProgramDirectory(empty);
    f.CompRunClick();
    ASSERT_EQ(msgs.entries.size(), 1u);
    EXPECT_EQ(msgs.entries[0].kind, Kind::Info);
    // The message names the library tried and the loader's reason.
    const std::string tried = (empty / "libtarvocalc.so").string();
    EXPECT_EQ(msgs.entries[0].text,
              "Attempt to initialize DLL failed\n"
              "Engine library tried: " +
                  tried + "\nReason: " + tried +
                  ": cannot open shared object file: No such file or "
                  "directory");
    EXPECT_EQ(recording.sets, (std::vector<std::string>{"C", "de_DE.UTF-8"}));
    EXPECT_FALSE(fs::exists(Companion(".tv6o")));
    ExpectCleanedUp(f);
    EXPECT_EQ(fs::current_path(), work);
}

TEST_F(RunAnalysis, FailedSaveStopsTheRun) {
    tarvo::TRecordingNumericLocale recording;
    locale = &recording;
    TMainForm& f = OpenExample();
    f.Data().FileName = (work / "no-such-dir" / "p.tv6d").string();
    f.CompRunClick();
    ASSERT_EQ(msgs.entries.size(), 1u);
    EXPECT_EQ(msgs.entries[0].kind, Kind::Plain);
    EXPECT_EQ(msgs.entries[0].text, "An error occured during saving");
    EXPECT_TRUE(recording.sets.empty());
    ExpectCleanedUp(f);
}

TEST_F(RunAnalysis, UnwritableFileNameListStopsTheRun) {
    tarvo::TRecordingNumericLocale recording;
    locale = &recording;
    TMainForm& f = OpenExample();
    setenv("TMPDIR", (work / "no-such-tmp").c_str(), 1);
    f.CompRunClick();
    ASSERT_EQ(msgs.entries.size(), 1u);
    EXPECT_EQ(msgs.entries[0].kind, Kind::Plain);
    EXPECT_EQ(msgs.entries[0].text, "An error occured while writing file names");
    EXPECT_FALSE(fs::exists(Companion(".tv6o")));  // the engine never ran
    EXPECT_EQ(recording.sets, (std::vector<std::string>{"C", "C"}));
    ExpectCleanedUp(f);
}

TEST_F(RunAnalysis, LargeTaperAngleStopsTheRun) {
    TMainForm& f = OpenExample();
    f.Data().MethodFlags[1] = 1;
    f.Data().PileType = 7;
    f.Data().OuterDiameter = 12;
    f.Data().PileLength = 50;
    f.Data().TaperAngle = 1;
    f.CompRunClick();
    ASSERT_EQ(msgs.entries.size(), 1u);
    EXPECT_EQ(msgs.entries[0].kind, Kind::Warning);
    EXPECT_NE(msgs.entries[0].text.find("Taper angle should be smaller than 0.573 degrees."),
              std::string::npos);
    EXPECT_FALSE(fs::exists(Companion(".tv6o")));
    ExpectCleanedUp(f);
}

// After a run the plots are read: the Graphics items and the plot buttons
// come on, except those the project's options rule out.
TEST_F(RunAnalysis, ResultsEnableTheGraphicsMenuAndPlotButtons) {
    struct Case {
        int loadingType;  // 1 tension
        bool tipAndQw;
    } cases[] = {{0, true}, {1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loadingType);
        msgs.clear();
        TMainForm& f = OpenExample();
        f.Data().LoadingType = c.loadingType;
        f.CompRunClick();
        ASSERT_EQ(msgs.entries.size(), 1u) << msgs.last();
        ASSERT_TRUE(f.PlotDataLoaded);
        f.GraphicsMenuClick();
        const std::pair<const char*, bool> items[] = {
            {"uSkin", true},
            {"mSkin", true},
            {"mTip", c.tipAndQw},
            {"mTotal", true},
            {"mLoad", true},
            {"mCombine", true},
            {"mAxial", true},
            {"mtzcurves", true},
            {"Extratzcurves", f.Data().PrintTZCurves != 0},
            {"mQw", c.tipAndQw},
        };
        for (const auto& [name, enabled] : items) {
            auto* item = f.findChild<QAction*>(name);
            ASSERT_NE(item, nullptr) << name;
            EXPECT_EQ(item->isEnabled(), enabled) << name;
        }
        for (const char* name : {"SpeedButton8", "SpeedButton9", "SpeedButton10"})
            EXPECT_TRUE(f.findChild<QToolButton*>(name)->isEnabled()) << name;
        // Without its plot data file the plots go dark again.
        fs::remove(Companion(".tv6p"));
        f.GraphicsMenuClick();
        EXPECT_FALSE(f.findChild<QAction*>("uSkin")->isEnabled());
        f.CheckSpeedButtons();
        EXPECT_FALSE(f.findChild<QToolButton*>("SpeedButton8")->isEnabled());
        ExpectCleanedUp(f);
    }
}

// An older-layout project is first saved in the current layout through Save
// As; the run then works on the new file.
TEST_F(RunAnalysis, OlderLayoutProjectIsSavedAsCurrentLayoutBeforeTheRun) {
    const fs::path old = work / "older_layout.tvd";
    fs::copy_file(fs::path(TARVO_APP_TEST_DATA) / "older_layout.tvd", old);
    TMainForm& f = Make();
    ASSERT_TRUE(f.OpenFileName(old.string()));
    const fs::path saved = work / "older_layout.tv6d";
    dialogs.answers.push_back(Choice(saved));
    f.CompRunClick();
    ASSERT_EQ(dialogs.saves.size(), 1u);
    EXPECT_EQ(dialogs.saves[0].initialPath, saved.string());
    EXPECT_EQ(f.Data().FileName, saved.string());
    // Its silt layer is saved as sand first (all nine methods are ticked).
    ASSERT_EQ(msgs.entries.size(), 2u);
    EXPECT_EQ(msgs.entries[0].text.substr(0, 51),
              "Soil layer 2 was changed from silt to sand: silt is");
    EXPECT_EQ(
        msgs.entries[1].text,
        "Computations are completed. Please, check output file for results or error messages.");
    EXPECT_TRUE(fs::exists(saved));
    EXPECT_TRUE(fs::exists(work / "older_layout.tv6o"));
    ExpectCleanedUp(f);
}

// A failed Open keeps the project in hand, so its plot windows stay open and
// shown; the message names the file that could not be read.
TEST_F(RunAnalysis, FailedOpenKeepsThePlotWindows) {
    TMainForm& f = OpenExample();
    f.CompRunClick();
    ASSERT_TRUE(f.PlotDataLoaded);
    f.ResultPlots().pltCombine.Show();
    f.ResultPlots().pltAxial.Show();
    auto shownPlots = [&f] {
        int n = 0;
        for (QMdiSubWindow* w : f.MdiArea()->subWindowList())
            if (!w->isHidden() && w->widget()->inherits("TPlotForm")) ++n;
        return n;
    };
    ASSERT_EQ(shownPlots(), 2);

    const fs::path bad = work / "bad.tv6d";
    WriteText(bad, "Title\r\nDesigner\r\nJob\r\nnot-a-number\r\n");
    msgs.clear();
    EXPECT_FALSE(f.OpenFileName(bad.string()));
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(shownPlots(), 2);
    EXPECT_TRUE(f.PlotDataLoaded);
    ASSERT_EQ(msgs.entries.size(), 1u);
    EXPECT_NE(msgs.last().find(bad.string()), std::string::npos) << msgs.last();

    // A project that is read replaces them.
    EXPECT_TRUE(f.OpenFileName(CopyExample("precast-square-pile-sand").string()));
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(shownPlots(), 0);
}
