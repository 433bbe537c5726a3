// A units switch and back through the Options menu changes nothing, whichever input dialog or
// table editor is open or active during it: the project saved afterwards is the project saved
// without the switch, byte for byte.
#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include <algorithm>
#include <cctype>
#include <vector>

#include "DataUnit.h"
#include "gui_test_support.h"

namespace {

class UnitsRoundTrip : public MainFormFixture, public ::testing::WithParamInterface<std::string> {
protected:
    // Options > Units as the user picks it: opening the menu commits the active window first.
    static void SwitchUnits(TMainForm& f, int units) {
        ASSERT_TRUE(f.CommitActiveChild());
        QAction* item = f.findChild<QAction*>(units == 2 ? "UnitsSI" : "UnitsEnglish");
        ASSERT_NE(item, nullptr);
        item->trigger();
        QApplication::processEvents();
        ASSERT_EQ(f.Data().Units, units);
    }

    // Closed windows go when the event loop next runs; a window still on its way out must not
    // be shown again by the next project.
    static void WaitForChildrenGone(TMainForm& f) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return f.findChildren<QMdiSubWindow*>().isEmpty(); }));
    }

    // The project copied beside the test as `open` and, when it is not in `system`, switched
    // there, saved and copied again, so that every run starts from values its file holds.
    fs::path Prepared(const fs::path& file, int system) {
        const fs::path copy = work / ("open" + file.extension().string());
        fs::copy_file(file, copy, fs::copy_options::overwrite_existing);
        fs::path side = file;
        side.replace_extension(".cpt");
        fs::remove(work / "open.cpt");
        if (fs::exists(side)) fs::copy_file(side, work / "open.cpt");
        TProjectTables tables;
        auto p = TProgramData::CreateFromFile(tables, copy.string(), file.extension() == ".tv6d");
        if (p->Units == system && file.extension() == ".tv6d") return copy;
        p->SetUnits(system);
        p->FileName = (work / "start.tv6d").string();
        p->SaveToFile();
        return work / "start.tv6d";
    }

    // The project and CPT side file that saving through File > Save As leaves (opening the menu
    // commits the active window first).
    std::string SavedAs(TMainForm& f, const std::string& name) {
        EXPECT_TRUE(f.CommitActiveChild());
        const fs::path target = work / (name + ".tv6d");
        dialogs.answers.push_back(Choice(target));
        f.FileSaveAsClick();
        EXPECT_EQ(f.Data().FileName, target.string());
        WaitForChildrenGone(f);
        const fs::path side = work / (name + ".cpt");
        return ReadText(target) + "\n--- side file ---\n" +
               (fs::exists(side) ? ReadText(side) : std::string());
    }

    // Every input dialog that the project's pile offers, and the editors of the tables.
    struct TWindowChoice {
        std::string name;
        std::function<void(TMainForm&)> open;
    };
    static std::vector<TWindowChoice> Windows(TMainForm& f) {
        std::vector<TWindowChoice> windows;
        const std::pair<TDialogKind, const char*> dialogs[] = {
            {TDialogKind::Title, "Title"},
            {TDialogKind::ComputationMethods, "Computation Methods"},
            {TDialogKind::Material, "Pile Material"},
            {f.Data().Circular ? TDialogKind::CircularPile : TDialogKind::NoncircularPile,
             "pile section"},
            {TDialogKind::SoilLayers, "Soil Layers"},
            {TDialogKind::CPTData, "CPT data"},
            {TDialogKind::ControlOptions, "Control Options"},
            {TDialogKind::TZPrint, "t-z print"},
            {TDialogKind::SideView, "elevation view"},
            {TDialogKind::CriticalDepth, "critical depth"},
        };
        for (const auto& [kind, name] : dialogs)
            windows.push_back({name, [kind = kind](TMainForm& form) { form.ShowDialog(kind); }});
        windows.push_back(
            {"layer table editor", [](TMainForm& form) { form.Tables().D().Show(); }});
        windows.push_back({"layer data editor", [](TMainForm& form) {
                               if (TGridTable* t = form.Tables().LayerTable(0)) t->Show();
                           }});
        windows.push_back(
            {"t-z depth editor", [](TMainForm& form) { form.Tables().TblTZDepth().Show(); }});
        windows.push_back({"cross-section editor",
                           [](TMainForm& form) { form.Tables().Sectionaldata().Show(); }});
        return windows;
    }
};

// The bundled examples and every project fixture of the tests.
std::vector<std::string> ProjectFixtures() {
    std::vector<std::string> files;
    for (const fs::path& dir : {fs::path(TARVO_EXAMPLES), fs::path(TARVO_APP_TEST_DATA)})
        for (const auto& entry : fs::directory_iterator(dir))
            if (entry.path().extension() == ".tv6d" || entry.path().extension() == ".tvd")
                files.push_back(entry.path().string());
    std::sort(files.begin(), files.end());
    return files;
}

// The fixtures that hold such values on purpose, to test their reading and writing.
bool HoldsValuesItsPileCannotUse(const fs::path& file) {
    const fs::path name = file.filename();
    return name == "full_project.tv6d" || name == "older_layout.tvd" ||
           name == "older_layout_saved.tv6d";
}

}  // namespace

TEST_P(UnitsRoundTrip, ASwitchAndBackWithAnyWindowOpenOrActiveSavesTheSameBytes) {
    const fs::path file = GetParam();
    for (const int system : {1, 2}) {
        SCOPED_TRACE(file.filename().string() + (system == 1 ? " English" : " SI"));
        const fs::path start = Prepared(file, system);
        TMainForm& f = MakeActive({1200, 900});
        ASSERT_TRUE(f.OpenFileName(start.string(), false));
        const std::string plain = SavedAs(f, "plain");
        ASSERT_FALSE(f.IsModified());

        // No window open.
        ASSERT_TRUE(f.OpenFileName(start.string(), false));
        SwitchUnits(f, 3 - system);
        SwitchUnits(f, system);
        EXPECT_EQ(SavedAs(f, "none"), plain) << "no window open";

        // Every window open, each in turn the active one during both switches. The pile
        // material dialog clears the values a project's file holds that its pile cannot use
        // (a closed end on an H-pile, a constant area outside its area mode) when it stores,
        // switch or not: the same windows without the switch save the bytes to compare with.
        const std::vector<TWindowChoice> windows = Windows(f);
        const auto savedWithWindows = [&](std::size_t active, bool switched) {
            EXPECT_TRUE(f.OpenFileName(start.string(), false));
            for (std::size_t w = 0; w < windows.size(); ++w) {
                if (w == active) continue;
                windows[w].open(f);
                QApplication::processEvents();
            }
            windows[active].open(f);  // opened last, it is the active one
            QApplication::processEvents();
            EXPECT_NE(f.findChild<QMdiArea*>()->activeSubWindow(), nullptr);
            if (switched) {
                SwitchUnits(f, 3 - system);
                SwitchUnits(f, system);
            }
            return SavedAs(f, switched ? "switched" : "windows");
        };
        for (std::size_t active = 0; active < windows.size(); ++active) {
            SCOPED_TRACE(windows[active].name + " active");
            const std::string unswitched = savedWithWindows(active, false);
            EXPECT_EQ(savedWithWindows(active, true), unswitched);
            if (!HoldsValuesItsPileCannotUse(file)) {
                EXPECT_EQ(unswitched, plain) << "windows opened and closed changed the project";
            }
        }
        form.reset();
    }
}

INSTANTIATE_TEST_SUITE_P(EveryProject, UnitsRoundTrip, ::testing::ValuesIn(ProjectFixtures()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             std::string name = fs::path(info.param).filename().string();
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });
