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
#include <cerrno>
#include <cstring>
#include <optional>

#include <unistd.h>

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
    EXPECT_TRUE(QTest::qWaitFor([&] { return f.Tables().D().Editor() == nullptr; }));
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

// A stop shows the engine's own reason lines, which also end the report, and
// where the report is.
TEST_F(RunAnalysis, StopShowsTheEnginesReason) {
    struct Case {
        const char* what;
        void (*change)(TProgramData&);
        std::vector<std::string> reason;
    } cases[] = {
        // An increment too small for the soil profile: 1000 segments.
        {"segments",
         [](TProgramData& p) { p.Increment = 0.1L; },
         {"YOUR NUMBERS OF SEGMENT 1000 IS LARGER THAN",
          "DEFAULT VALUE 500. YOU MIGHT WANT TO CHANGE THE LENGTH OF ",
          "SEGMENT OR CONSULT VELMAR, INC. FOR CHANGING THE DEFAULT VALUE"}},
        // The second layer ends above its top at 25 ft.
        {"layer order",
         [](TProgramData& p) { p.Tables().D().GetColumn(SoilColumn::Bottom)->SetFloat(1, 20); },
         {"COMPUTATION DOES NOT PROCEED BECAUSE THE SOIL LAYERS ARE NOT IN ORDER OF DEPTH:",
          "POINT   4 AT     20.00 FT. LIES ABOVE POINT   3 AT     25.00 FT.",
          "EACH LAYER MUST END AT OR BELOW ITS TOP AND THE LAYER ABOVE IT."}},
        {"deepest soil",
         [](TProgramData& p) { p.PileLength = 150; },  // the soil ends at 100 ft
         {"COMPUTATION DOES NOT PROCEED BECAUSE THE DEEPEST SOIL PROFILE  100.00 FT.",
          "IS LESS THAN PILE EMBEDDED LENGTH PLUS TWO TIMES THE PILE DIAMETER     154.00 FT."}},
        {"impossible section",
         [](TProgramData& p) { p.OuterDiameter = 0; },  // inside diameter 22.5 in
         {"COMPUTATION DOES NOT PROCEED BECAUSE THE PILE SECTION IS NOT POSSIBLE:",
          "OD =      0.00 ID =     22.50 EID =      0.00 IN.",
          "THE OUTSIDE DIAMETER MUST BE GREATER THAN ZERO AND THAN EACH INSIDE DIAMETER."}},
        // A folder where the plot data file goes ("<plot>" stands for its path).
        {"plot data file",
         [](TProgramData& p) {
             const std::string plot = tarvo::ChangeFileExt(p.FileName, tarvo::kPlotDataExt);
             fs::remove(plot);
             fs::create_directories(plot);
         },
         {"COMPUTATION DOES NOT PROCEED BECAUSE AN OUTPUT FILE CANNOT BE WRITTEN:",
          "Error with file <plot>: cannot be opened for writing (Is a directory)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        msgs.clear();
        TMainForm& f = OpenExample();
        c.change(f.Data());
        f.CompRunClick();
        ASSERT_EQ(msgs.entries.size(), 1u);
        EXPECT_EQ(msgs.entries[0].kind, Kind::Info);
        std::string expected =
            "Computations stopped on bad input. Please, check output file for the reason.";
        if (!c.reason.empty()) {
            expected += "\n";
            for (std::string line : c.reason) {
                if (const auto at = line.find("<plot>"); at != std::string::npos)
                    line.replace(at, 6, Companion(".tv6p").string());
                expected += "\n" + line;
            }
            expected += "\n";
        }
        expected += "\nOutput file: " + Companion(".tv6o").string();
        EXPECT_EQ(msgs.entries[0].text, expected);
        EXPECT_FALSE(f.PlotDataLoaded);
        ExpectCleanedUp(f);
    }
}

// A report the engine could not write is not taken from what an earlier run
// left: the message says that none was written.
TEST_F(RunAnalysis, StopWithoutReportSaysSo) {
    TMainForm& f = OpenExample();
    fs::create_directories(Companion(".tv6o"));  // in the report's place
    f.CompRunClick();
    ASSERT_EQ(msgs.entries.size(), 1u);
    EXPECT_EQ(msgs.entries[0].text,
              "Computations stopped before the output file could be written.\nOutput file: " +
                  Companion(".tv6o").string());
    ExpectCleanedUp(f);
}

// The engine takes paths of at most 255 characters. A longer one is refused
// before the run, so no report can be asked for that does not exist.
TEST_F(RunAnalysis, PathTooLongForTheEngineIsRefusedBeforeTheRun) {
    // A copy of the example whose report path has exactly `length` characters.
    auto projectOfLength = [this](std::size_t length, const std::string& folder) {
        fs::path dir = work / folder;
        std::string name = "p.tv6d";
        std::size_t room = length - dir.string().size() - 1 - name.size();
        while (room > 101) {
            dir /= std::string(100, 'd');
            room -= 101;
        }
        if (room == 1)
            name = "pp.tv6d";
        else if (room > 1)
            dir /= std::string(room - 1, 'e');
        fs::create_directories(dir);
        const fs::path project = dir / name;
        fs::copy_file(CopyExample(), project);
        EXPECT_EQ(tarvo::ChangeFileExt(project.string(), ".tv6o").size(), length);
        return project;
    };

    const fs::path fits = projectOfLength(255, "a");
    TMainForm& f = Make();
    ASSERT_TRUE(f.OpenFileName(fits.string()));
    f.CompRunClick();
    ASSERT_EQ(msgs.entries.size(), 1u);
    EXPECT_EQ(msgs.entries[0].text.substr(0, 28), "Computations are completed. ");
    EXPECT_TRUE(fs::exists(tarvo::ChangeFileExt(fits.string(), ".tv6o")));

    msgs.clear();
    const fs::path over = projectOfLength(256, "b");
    ASSERT_TRUE(f.OpenFileName(over.string()));
    f.CompRunClick();
    ASSERT_EQ(msgs.entries.size(), 1u);
    const std::string report = tarvo::ChangeFileExt(over.string(), ".tv6o");
    EXPECT_EQ(msgs.entries[0].text,
              "The analysis was not run: the computation engine takes file paths of at most 255 "
              "characters.\n"
              "Too long here: the project file (256 characters), the report file (256 "
              "characters), the plot data file (256 characters).\n"
              "Project: " +
                  over.string() +
                  "\nSave the project in a folder with a shorter path, or under a shorter name.");
    EXPECT_FALSE(fs::exists(report));
    f.CompMenuClick();
    EXPECT_FALSE(f.findChild<QAction*>("CompOutput")->isEnabled());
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

// The save's error names the file and the system's reason.
TEST_F(RunAnalysis, FailedSaveStopsTheRun) {
    tarvo::TRecordingNumericLocale recording;
    locale = &recording;
    TMainForm& f = OpenExample();
    WriteText(work / "plain-file", "");
    fs::create_directories(work / "read-only");
    fs::permissions(work / "read-only", fs::perms::owner_read | fs::perms::owner_exec);
    // The project's temporary copy cannot be written: the message still names the project.
    fs::create_directories(work / "blocked-copy" / "p.tv6d.tmp");
    struct Case {
        fs::path folder;
        int error;
    } cases[] = {
        {work / "no-such-dir", ENOENT},
        {work / "plain-file", ENOTDIR},
        {work / "read-only", EACCES},  // holds for a user without the right to override it
        {work / "blocked-copy", EISDIR},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder.string());
        if (c.error == EACCES && geteuid() == 0) continue;
        msgs.clear();
        f.Data().FileName = (c.folder / "p.tv6d").string();
        f.CompRunClick();
        ASSERT_EQ(msgs.entries.size(), 1u);
        EXPECT_EQ(msgs.entries[0].kind, Kind::Plain);
        const std::string& text = msgs.entries[0].text;
        EXPECT_EQ(text.substr(0, 31), "An error occured during saving\n") << text;
        EXPECT_NE(text.find((c.folder / "p.tv6d").string() + ": "), std::string::npos) << text;
        EXPECT_NE(text.find(std::strerror(c.error)), std::string::npos) << text;
    }
    fs::permissions(work / "read-only", fs::perms::owner_all);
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
