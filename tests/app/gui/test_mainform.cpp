// Tests of the main window: start-up, file commands, the save question, recent files, menus, units,
// editor, help.
#include <QAction>
#include <functional>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QActionGroup>
#include <QCloseEvent>
#include <QApplication>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QUrl>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include "About.h"
#include "PlotForm.h"
#include "Printing.h"
#include "TableForm.h"
#include "gui_test_support.h"

using Kind = TRecordingMessages::Kind;

namespace {
// A helper that returns a value cannot use ASSERT_*, which needs a void function. A wrong object
// name is therefore recorded here, with the name in the message, and the null pointer still goes
// back to the caller.
QAction* Item(TMainForm& f, const char* name) {
    QAction* a = f.findChild<QAction*>(name);
    EXPECT_NE(a, nullptr) << name;
    return a;
}
}  // namespace

using MainWindow = MainFormFixture;

// The title shows the file name without its extension, so "NewTARVO.tv6d" appears as "NewTARVO".
// This test puts no editor into the settings, which is why the default "xdg-open" is expected.
TEST_F(MainWindow, StartsWithANewUnmodifiedProject) {
    TMainForm& f = Make();
    EXPECT_EQ(f.Data().FileName, "NewTARVO.tv6d");
    EXPECT_EQ(f.windowTitle().toStdString(), "TARVO 2014.6.10 - Offshore - NewTARVO");
    EXPECT_FALSE(f.IsModified());
    EXPECT_EQ(f.WordProcessor, "xdg-open");
    EXPECT_TRUE(msgs.entries.empty());
}

// The argument is "pile" while the file on disk is the path CopyExample returned, so the form has
// to add the extension itself. The title also capitalises the first letter: "pile" is shown as
// "Pile".
TEST_F(MainWindow, CommandLineArgumentWithoutExtensionOpensTheProject) {
    const fs::path project = CopyExample("pipe-pile-clay-sand", "pile");
    TMainForm& f = Make({QString::fromStdString((work / "pile").string())});
    EXPECT_EQ(f.Data().FileName, project.string());
    EXPECT_EQ(f.windowTitle().toStdString(), "TARVO 2014.6.10 - Offshore - Pile");
    EXPECT_EQ(f.Data().OuterDiameter, 24);
    EXPECT_EQ(f.RecentCount, 0);  // the command line does not add to the recent files
    EXPECT_EQ(fs::current_path(), work);
}

// A path that cannot be found on the command line falls back to the default project, and the empty
// message list proves that no box was shown at start-up.
TEST_F(MainWindow, MissingCommandLineProjectStartsANewOneSilently) {
    TMainForm& f = Make({QString::fromStdString((work / "absent").string())});
    EXPECT_EQ(f.Data().FileName, "NewTARVO.tv6d");
    EXPECT_TRUE(msgs.entries.empty());
}

TEST_F(MainWindow, OpenReadsTheProjectAndRecordsIt) {
    const fs::path project = CopyExample();
    TMainForm& f = Make();
    // The answer has to be queued before the click, because the file dialog runs inside the
    // handler and takes its answer there. With nothing queued the dialog counts as cancelled,
    // which other tests here rely on.
    dialogs.answers.push_back(Choice(project));
    f.FileOpenClick();
    ASSERT_EQ(dialogs.opens.size(), 1u);
    EXPECT_EQ(dialogs.opens[0].filter,
              "TARVO 2014(*.tv6d)|*.tv6d|TARVO Plus 5(*.tvd)|*.tvd|All Files(*.*)|*.*");
    EXPECT_EQ(dialogs.opens[0].defaultExt, "tv6d");
    EXPECT_EQ(f.Data().FileName, project.string());
    EXPECT_EQ(f.Data().Title, "Wharf extension, bent 4 - 24 in open-ended steel pipe pile");
    EXPECT_EQ(f.windowTitle().toStdString(), "TARVO 2014.6.10 - Offshore - Pipe-pile-clay-sand");
    EXPECT_FALSE(f.IsModified());
    EXPECT_EQ(fs::current_path(), work);
    // The list in memory counts from 0 and the settings keys from 1, so RecentFiles[0] and "File1"
    // are the same entry. Both are checked because the stored one is what a later start reads.
    EXPECT_EQ(f.RecentFiles[0], project.string());
    EXPECT_EQ(settings.values["File1"], project.string());
    EXPECT_EQ(settings.values["Word Processor"], "xdg-open");
}

TEST_F(MainWindow, UnreadableProjectKeepsTheOneInHand) {
    const fs::path good = CopyExample();
    const fs::path bad = work / "bad.tv6d";
    // Three text lines are followed by a word where a number is due, so the read fails after part
    // of the file has been taken in. The checks below prove that this partial read does not reach
    // the project in hand.
    WriteText(bad, "Title\r\nDesigner\r\nJob\r\nnot-a-number\r\n");
    TMainForm& f = Make();
    ASSERT_TRUE(f.OpenFileName(good.string()));
    EXPECT_FALSE(f.OpenFileName(bad.string()));
    EXPECT_EQ(Count(Kind::Info), 1);
    EXPECT_EQ(f.Data().FileName, good.string());
    EXPECT_EQ(f.Data().OuterDiameter, 24);
    // The file that failed to load does not enter the recent list: the good project stays at the
    // head and the count stays 1.
    EXPECT_EQ(f.RecentFiles[0], good.string());
    EXPECT_EQ(f.RecentCount, 1);
}

// Reading an older file and writing it again go through different layouts. The test follows one
// file through Open, the Save As that an older layout forces, the notice about the changed layer,
// and a comparison of the whole saved text.
TEST_F(MainWindow, OlderLayoutIsReadByExtensionAndSavedAsCurrentLayout) {
    const fs::path old = work / "older_layout.tvd";
    fs::copy_file(fs::path(TARVO_APP_TEST_DATA) / "older_layout.tvd", old);
    TMainForm& f = Make();
    // Whatever filter was in force, the extension decides the layout.
    dialogs.answers.push_back(Choice(old, 1));
    f.FileOpenClick();
    ASSERT_EQ(f.Data().FileName, old.string());
    EXPECT_TRUE(msgs.entries.empty());

    const fs::path saved = work / "older_layout.tv6d";
    dialogs.answers.push_back(Choice(saved));
    f.FileSaveClick();  // an older-layout file is saved through Save As
    ASSERT_EQ(dialogs.saves.size(), 1u);
    EXPECT_EQ(dialogs.saves[0].title, "Save Older_layout.tvd As");
    // The proposed path is the opened one with its extension changed from .tvd to .tv6d, so
    // accepting the proposal leaves the older file as it was.
    EXPECT_EQ(dialogs.saves[0].initialPath, saved.string());
    EXPECT_EQ(f.Data().FileName, saved.string());
    // The project's silt layer cannot stay silt with all nine methods ticked:
    // it is saved as sand (Nq 0, no undrained strength), with a notice.
    ASSERT_EQ(msgs.entries.size(), 1u);
    // The first 57 characters are exactly the literal below, including its last blank. The rest of
    // the notice is left open, so its explanation can be reworded without touching this test.
    EXPECT_EQ(msgs.entries[0].text.substr(0, 57),
              "Soil layer 2 was changed from silt to sand: silt is only ");
    // The reference file still describes silt, so its text is patched to what a save as sand
    // writes. In the first pair the code 3 becomes 1 and the strength 600 becomes 0.0; in the
    // second pair 700 becomes 0.0. The literals also fix the number format, such as 0 in place of
    // 0.0.
    std::string expected = ReadText(fs::path(TARVO_APP_TEST_DATA) / "older_layout_saved.tv6d");
    for (auto [silt, sand] :
         {std::pair{"20 3 0.7 58 28 0.0 \r\n1500 90000 600 9 0.0 0.0 0.0 0 0 ",
                    "20 1 0.7 58 28 0 \r\n1500 90000 0.0 9 0.0 0.0 0 0 0 "},
          std::pair{"100 3 0.75 60 29 0.0 \r\n1500 90000 700 11 0.0 0.0 0.0 0 0 ",
                    "100 1 0.75 60 29 0 \r\n1500 90000 0.0 11 0.0 0.0 0 0 0 "}}) {
        // Finding the text first guards the replacement: if the reference file changes, the test
        // stops with the silt text in the message. The length replaced is that of the silt text,
        // since the sand text is shorter.
        const size_t at = expected.find(silt);
        ASSERT_NE(at, std::string::npos) << silt;
        expected.replace(at, std::string(silt).size(), sand);
    }
    // The whole file is compared, including the \r\n line ends, so a change in number format or
    // field order anywhere in the writer shows up here.
    EXPECT_EQ(ReadText(saved), expected);
}

TEST_F(MainWindow, SaveWritesTheCurrentFileAndClearsTheMark) {
    const fs::path project = CopyExample();
    TMainForm& f = Make();
    ASSERT_TRUE(f.OpenFileName(project.string()));
    f.Data().Title = "Changed title";
    f.SetModified(true);
    f.FileSaveClick();
    // A project that already has a file in the current layout is written straight to it, so no
    // Save As dialog may have been opened.
    EXPECT_TRUE(dialogs.saves.empty());
    EXPECT_FALSE(f.IsModified());
    // The title is the first thing in the file, and "Changed title" is 13 characters long, so this
    // prefix proves that the new title reached the disk.
    EXPECT_EQ(ReadText(project).substr(0, 13), "Changed title");
}

TEST_F(MainWindow, CancelledSaveAsClearsSaveCompletedAndKeepsName) {
    TMainForm& f = Make();
    // The flag is set to true beforehand so that finding it false afterwards proves the cancelled
    // dialog cleared it. New and close depend on that outcome to know that a "Yes" did not lead to
    // a save.
    f.SaveCompleted = true;
    f.FileSaveClick();  // the default name goes through Save As
    ASSERT_EQ(dialogs.saves.size(), 1u);
    EXPECT_EQ(dialogs.saves[0].title, "Save NewTARVO As");
    EXPECT_FALSE(f.SaveCompleted);
    EXPECT_EQ(f.Data().FileName, "NewTARVO.tv6d");
}

TEST_F(MainWindow, FailedSaveAsKeepsTheOldNameAndRaises) {
    TMainForm& f = Make();
    // The folder does not exist, so the write itself fails after the dialog was answered. Name and
    // title must still be the old ones, which means the new name may be taken over only once the
    // file has been written.
    dialogs.answers.push_back(Choice(work / "no-such-dir" / "p.tv6d"));
    EXPECT_THROW(f.FileSaveAsClick(), std::exception);
    EXPECT_EQ(f.Data().FileName, "NewTARVO.tv6d");
    EXPECT_EQ(f.windowTitle().toStdString(), "TARVO 2014.6.10 - Offshore - NewTARVO");
}

// "Yes" alone does not let New go on: the project has the default name, so saving leads to Save
// As, and cancelling that must keep the unsaved work just as Cancel on the question does.
TEST_F(MainWindow, SaveQuestionAnswersOnNew) {
    struct Case {
        const char* name;
        std::vector<TMsgResult> answers;
        bool saveAsAnswered;
        bool replaced;  // a new project took the place of the modified one
    } cases[] = {
        {"cancel", {TMsgResult::Cancel}, false, false},
        {"no", {TMsgResult::No}, false, true},
        {"yes, save as cancelled", {TMsgResult::Yes}, false, false},
        {"yes, saved", {TMsgResult::Yes}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        msgs.clear();
        dialogs.saves.clear();
        TMainForm& f = Make();
        f.Data().Title = "Unsaved work";
        f.SetModified(true);
        msgs.answers = c.answers;
        const fs::path target = work / "answered.tv6d";
        // The target is removed first so that the check for its existence at the end of the loop
        // speaks for this case alone and not for a file left by another one.
        fs::remove(target);
        if (c.saveAsAnswered) dialogs.answers.push_back(Choice(target));
        f.FileNewClick();
        // One entry in total means the question is asked once and that neither the save nor the
        // replacement adds a message of its own.
        ASSERT_EQ(msgs.entries.size(), 1u);
        EXPECT_EQ(msgs.entries[0].kind, Kind::Ask);
        EXPECT_EQ(msgs.entries[0].text, "Do you want to save any changes?");
        EXPECT_EQ(f.Data().Title, c.replaced ? "New Pile" : "Unsaved work");
        // A project that stayed is still marked as modified, even after "Yes" with a cancelled
        // Save As, while the new one that replaces it starts unmarked.
        EXPECT_EQ(f.IsModified(), !c.replaced);
        EXPECT_EQ(fs::exists(target), c.saveAsAnswered);
    }
}

TEST_F(MainWindow, CloseQueryCancelKeepsTheProgramOpen) {
    TMainForm& f = Make();
    f.show();
    f.SetModified(true);
    // No file dialog answer is queued, so "Yes" leads to a Save As that counts as cancelled, and
    // the close must be refused for that reason.
    msgs.answers = {TMsgResult::Yes};  // and Save As cancelled
    EXPECT_FALSE(f.close());
    EXPECT_TRUE(f.isVisible());
    msgs.answers = {TMsgResult::Cancel};
    EXPECT_FALSE(f.close());
    msgs.answers = {TMsgResult::No};
    // The settings are emptied just before the close that succeeds. The key found afterwards can
    // then only have been written on the way out, not at start-up.
    settings.values.clear();
    EXPECT_TRUE(f.close());
    EXPECT_EQ(settings.values.count("Word Processor"), 1u);  // written on the way out
}

TEST_F(MainWindow, RecentFilesMenuAndReopen) {
    std::vector<fs::path> projects;
    for (int i = 1; i <= 11; ++i)
        projects.push_back(CopyExample("pipe-pile-clay-sand", "p" + std::to_string(i)));
    TMainForm& f = Make();
    for (const fs::path& p : projects) ASSERT_TRUE(f.OpenFileName(p.string()));
    // Eleven projects go into ten places. The newest, p11 at index 10 of the vector, is at the
    // head, and the last place holds p2 at index 1.
    EXPECT_EQ(f.RecentCount, 10);
    EXPECT_EQ(f.RecentFiles[0], projects[10].string());
    EXPECT_EQ(f.RecentFiles[9], projects[1].string());  // p1 dropped

    // The recent items get their captions and visibility when the File menu is about to open, so
    // the handler is called before they are read.
    f.FileMenuClick();
    QAction* first = Item(f, "RecentFile1");
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(first->text().toStdString(), "1 p11.tv6d");  // current directory left out
    EXPECT_TRUE(Item(f, "RecentFile10")->isVisible());

    // Reopening entry 3 moves it to the head, the rest keep their order.
    f.MyFilePopupHandler(2);
    // The handler takes an index from 0, so 2 is the third entry. The list was p11, p10, p9, p8
    // and so on; after p9 is reopened it is p9, p11, p10, p8, with no second copy of p9 further
    // down.
    EXPECT_EQ(f.Data().FileName, projects[8].string());
    EXPECT_EQ(f.RecentFiles[0], projects[8].string());
    EXPECT_EQ(f.RecentFiles[1], projects[10].string());
    EXPECT_EQ(f.RecentFiles[2], projects[9].string());
    EXPECT_EQ(f.RecentFiles[3], projects[7].string());

    // A later start reads them back.
    TMainForm& again = Make();
    // The second form reads the list from the same settings object, so the count and the head
    // prove that the reordered list was stored and not just held in memory.
    EXPECT_EQ(again.RecentCount, 10);
    EXPECT_EQ(again.RecentFiles[0], projects[8].string());
}

// A recent file deep in the folders keeps the File menu on the screen: its
// caption is shortened in the middle, its tip gives the whole path, and the
// item opens that path.
TEST_F(MainWindow, LongRecentPathIsShortenedInTheFileMenu) {
    fs::path deep = work;
    // Four nested folders with names of 60 characters add 244 characters to the path, separators
    // included, which is far more than a menu can show in one line.
    for (char c : std::string("abcd")) deep /= std::string(60, c);
    deep /= "site";
    fs::create_directories(deep);
    fs::create_directories(work / "other");
    // The "&" in the name matters because Qt takes a single "&" in a menu text as a mnemonic mark.
    // The caption must double it, while the tips and the path opened must not.
    const fs::path project = deep / "R&D pile.tv6d";
    fs::copy_file(CopyExample(), project);
    TMainForm& f = Make();
    ASSERT_TRUE(f.OpenFileName(project.string()));
    const fs::path other = work / "other" / "p.tv6d";
    fs::copy_file(CopyExample(), other);
    // Opening a project elsewhere does two things: it moves the long path to the second entry, and
    // it changes the current directory, so the caption cannot be shortened by simply leaving that
    // directory out.
    ASSERT_TRUE(f.OpenFileName(other.string()));  // another current directory
    f.show();

    QMenu* menu = f.findChild<QMenu*>("FileMenu");
    ASSERT_NE(menu, nullptr);
    // Qt sends this signal before a menu pops up. Sending it by hand fills the items in the same
    // way, without a real popup that would have to be closed again.
    emit menu->aboutToShow();
    QAction* item = Item(f, "RecentFile2");
    ASSERT_TRUE(item->isVisible());
    // The caption keeps the first folder, the last folder and the file name. With a work folder
    // such as /tmp/x, find('/', 1) stops at the second slash and the text is "2 /tmp/.../site/R&&D
    // pile.tv6d".
    EXPECT_EQ(
        item->text().toStdString(),
        "2 " + work.string().substr(0, work.string().find('/', 1)) + "/.../site/R&&D pile.tv6d");
    EXPECT_EQ(item->statusTip().toStdString(), project.string());
    EXPECT_EQ(item->toolTip().toStdString(), project.string());
    EXPECT_LE(menu->sizeHint().width(), f.screen()->availableGeometry().width());

    // Triggering the item proves that it opens the stored path and does not rebuild a path from
    // the shortened caption.
    item->trigger();
    EXPECT_EQ(f.Data().FileName, project.string());
}

TEST_F(MainWindow, UnreadableSettingsLeaveDefaults) {
    settings.values["Word Processor"] = "/usr/bin/editor";
    settings.values["File1"] = "/p/a.tv6d";
    // The values are present but reading them fails, so the defaults below show that the failure
    // was handled at start-up and that nothing half read was used.
    settings.failRead = true;
    TMainForm& f = Make();
    EXPECT_EQ(f.WordProcessor, "xdg-open");
    EXPECT_EQ(f.RecentCount, 0);
    // Reading is made to work again so that the failing write is the one fault left.
    // UpdateRegistry must absorb it, because the settings are also written while the program
    // closes.
    settings.failRead = false;
    settings.failWrite = true;
    EXPECT_NO_THROW(f.UpdateRegistry());
}

TEST_F(MainWindow, SettingsGiveTheEditorAndStartIt) {
    settings.values["Word Processor"] = "/usr/bin/editor";
    const fs::path project = CopyExample();
    TMainForm& f = Make();
    ASSERT_TRUE(f.OpenFileName(project.string()));
    EXPECT_EQ(f.WordProcessor, "/usr/bin/editor");
    // No report file has been written in this test. The handler starts the editor all the same,
    // since whether the file exists is checked when the menu opens and not here.
    f.CompOutputClick();
    ASSERT_EQ(launcher.calls.size(), 1u);
    EXPECT_EQ(launcher.calls[0].program, "/usr/bin/editor");
    // The path is one argument of its own, blanks and all.
    EXPECT_EQ(launcher.calls[0].arguments,
              std::vector<std::string>{(work / "pipe-pile-clay-sand.tv6o").string()});
    // A failed start names the command tried, where the editor is kept and
    // the dialog that sets it.
    launcher.succeed = false;
    // The message quotes the location that the settings store reports, so the test gives the store
    // a fixed one and can compare the whole text.
    settings.location = "/home/u/.config/Velmar/TARVO.conf";
    f.CompInputClick();
    EXPECT_EQ(msgs.last(),
              "An error occurred in running the Word Processor\n"
              "Command tried: /usr/bin/editor \"" +
                  project.string() +
                  "\"\n"
                  "The editor is the setting \"Word Processor\" in "
                  "/home/u/.config/Velmar/TARVO.conf.\n"
                  "The editor can be set in Options > Control Options.");
    // A store that cannot tell its file names the usual place.
    settings.location.clear();
    // The launcher is still set to fail from above. With an empty location the message has to fall
    // back to the usual file name written with "~".
    f.CompKernelClick();
    EXPECT_NE(msgs.last().find("\"Word Processor\" in ~/.config/Velmar/TARVO.conf."),
              std::string::npos)
        << msgs.last();
}

TEST_F(MainWindow, UnitsSwitchConvertsTheOpenProject) {
    const fs::path project = CopyExample();
    TMainForm& f = Make();
    ASSERT_TRUE(f.OpenFileName(project.string()));
    Item(f, "UnitsSI")->trigger();
    EXPECT_EQ(f.Data().Units, 2);
    // The expected values follow from the units: 24 in times 25.4 is 609.6 mm, and a length of 80
    // ft times 0.3048 is 24.384 m.
    EXPECT_NEAR(static_cast<double>(f.Data().OuterDiameter), 609.6, 1e-6);
    EXPECT_NEAR(static_cast<double>(f.Data().PileLength), 24.384, 1e-6);
    // The tables carry a unit system of their own beside the project's, so each one is checked. A
    // table left behind would show numbers of one system under the headings of the other.
    for (TGridTable* t : f.Tables().All()) EXPECT_EQ(t->Units(), 2) << t->Caption;
    f.OptionsUnitsClick();
    EXPECT_TRUE(Item(f, "UnitsSI")->isChecked());
    EXPECT_FALSE(Item(f, "UnitsEnglish")->isChecked());
    Item(f, "UnitsEnglish")->trigger();
    // The way back has to give the original diameter to within 1e-9, so the conversion may not
    // round the values it stores.
    EXPECT_NEAR(static_cast<double>(f.Data().OuterDiameter), 24, 1e-9);
}

// A switch of the unit system changes the project: New and Open ask about it.
// Choosing the system already in force, or opening a project kept in SI
// units, changes nothing.
TEST_F(MainWindow, UnitsSwitchMarksTheProjectModified) {
    const fs::path project = CopyExample();
    const fs::path si = work / "si-units.tv6d";
    TMainForm& f = Make();
    ASSERT_TRUE(f.OpenFileName(project.string()));
    // The project is in English units already, so this click asks for the system in force and must
    // not set the modified mark.
    Item(f, "UnitsEnglish")->trigger();
    EXPECT_FALSE(f.IsModified());
    Item(f, "UnitsSI")->trigger();
    EXPECT_TRUE(f.IsModified());
    // Two answers are queued because both commands ask: the first Cancel is for New and the second
    // for Open.
    msgs.answers = {TMsgResult::Cancel, TMsgResult::Cancel};
    f.FileNewClick();
    f.FileOpenClick();
    ASSERT_EQ(Count(Kind::Ask), 2);
    for (const auto& e : msgs.entries) EXPECT_EQ(e.text, "Do you want to save any changes?");
    // The question comes before the file dialog, so a Cancel there means that the Open dialog
    // never appeared.
    EXPECT_TRUE(dialogs.opens.empty());
    EXPECT_EQ(f.Data().FileName, project.string());
    EXPECT_EQ(f.Data().Units, 2);

    dialogs.answers.push_back(Choice(si));
    f.FileSaveAsClick();
    EXPECT_FALSE(f.IsModified());
    // The saved file holds SI units, and loading it switches the form to them. That switch is part
    // of reading the file and must not count as a change by the user.
    ASSERT_TRUE(f.OpenFileName(si.string()));
    EXPECT_EQ(f.Data().Units, 2);
    EXPECT_FALSE(f.IsModified());
    Item(f, "UnitsSI")->trigger();
    EXPECT_FALSE(f.IsModified());
    // The two questions from above are removed first, so the empty list after New proves that it
    // asked nothing this time.
    msgs.clear();
    f.FileNewClick();
    EXPECT_TRUE(msgs.entries.empty());
    EXPECT_EQ(f.Data().FileName, "NewTARVO.tv6d");
}

// The PDF file dialog of a plot and of the elevation view starts in the
// project's folder, which after a Save As into another folder is no longer
// the current directory; for a project never saved it starts where it will.
TEST_F(MainWindow, PrintToPdfStartsInTheProjectsFolder) {
    const fs::path elsewhere = work / "elsewhere";
    fs::create_directory(elsewhere);
    TMainForm& f = Make();
    ASSERT_TRUE(f.OpenFileName(CopyExample().string()));
    dialogs.answers.push_back(Choice(elsewhere / "moved.tv6d"));
    f.FileSaveAsClick();
    ASSERT_EQ(f.Data().FileName, (elsewhere / "moved.tv6d").string());
    // The test needs the project's folder and the current directory to differ. If they were the
    // same, a dialog that starts in the current directory would pass as well.
    ASSERT_EQ(fs::current_path(), work);

    // These dialogs are separate from the fixture's, so the Save As above is not among the saves
    // counted below. No answers are queued, so the PDF dialogs count as cancelled.
    tarvo::TRecordingFileDialogs pdfDialogs;
    // Reporting that no printer is installed sends printing down the path that asks for a PDF
    // file, whatever printers the machine running the test has.
    struct TNoPrinter : tarvo::TQtPrinting {
        using TQtPrinting::TQtPrinting;
        bool PrinterInstalled() override { return false; }
    } printing(&pdfDialogs);
    tarvo::SetPrinting(&printing);
    // The plot always comes first and the elevation view second, so even indexes in the recorded
    // saves are plots and odd ones are elevation views. An ASSERT in the lambda leaves only the
    // lambda, so the printing object is still put back below.
    auto printBoth = [&f] {
        f.ShowCPTPlot();
        auto* plot = qobject_cast<TPlotForm*>(f.MdiArea()->activeSubWindow()->widget());
        ASSERT_NE(plot, nullptr);
        plot->PlotPrintClick();
        f.ShowDialog(TDialogKind::SideView);
        QWidget* view = f.Dialog(TDialogKind::SideView);
        ASSERT_NE(view, nullptr);
        view->findChild<QPushButton*>("Button1")->click();
    };
    printBoth();
    f.FileNewClick();
    // New closed the child windows, so the second round opens both again, now for a project that
    // was never saved.
    printBoth();
    // The global pointer refers to a local object and must be cleared before that object goes out
    // of scope, and before any ASSERT that could end the test early.
    tarvo::SetPrinting(nullptr);
    ASSERT_EQ(pdfDialogs.saves.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i % 2 ? "elevation view" : "plot");
        EXPECT_EQ(pdfDialogs.saves[i].title, "Print to PDF File");
        // The first two saves belong to the project moved to the other folder and start there,
        // with a trailing slash and no file name. The last two belong to the new project and get
        // an empty path.
        EXPECT_EQ(pdfDialogs.saves[i].initialPath, i < 2 ? elsewhere.string() + "/" : "");
    }
}

TEST_F(MainWindow, DataMenuFollowsThePileShape) {
    TMainForm& f = Make();
    // Every input dialog of these items exists.
    for (const char* name : {"DataTitle", "SoilLayersNew", "CompText"})
        EXPECT_TRUE(Item(f, name)->isEnabled()) << name;

    int created = 0;
    // The factories return plain widgets and count how often they are called, which shows whether
    // a dialog was reused or built again.
    auto factory = [&created](const char* caption) {
        return [&created, caption]() -> QWidget* {
            ++created;
            auto* w = new QWidget;
            w->setWindowTitle(caption);
            return w;
        };
    };
    f.SetDialogFactory(TDialogKind::CircularPile, factory("Circular Pile Properties"));
    f.SetDialogFactory(TDialogKind::NoncircularPile, factory("Noncircular Pile Properties"));
    f.DataMenuClick();
    EXPECT_TRUE(Item(f, "PileProperties1")->isEnabled());
    EXPECT_FALSE(Item(f, "SoilParameters1")->isEnabled());

    f.ShowDialog(TDialogKind::CircularPile);
    f.ShowDialog(TDialogKind::CircularPile);  // the open one comes to the front
    EXPECT_EQ(created, 1);
    EXPECT_TRUE(f.DialogOpen(TDialogKind::CircularPile));

    f.Data().Circular = false;  // as the pile material dialog stores an H-pile
    // Changing the data alone does nothing to the window. Opening the Data menu is the moment when
    // the dialog that no longer fits the pile shape is closed and the items are switched.
    f.DataMenuClick();
    EXPECT_FALSE(f.DialogOpen(TDialogKind::CircularPile));
    EXPECT_FALSE(Item(f, "PileProperties1")->isEnabled());
    EXPECT_TRUE(Item(f, "SoilParameters1")->isEnabled());

    // Closed by the user, it is made afresh next time.
    f.ShowDialog(TDialogKind::NoncircularPile);
    ASSERT_TRUE(f.DialogOpen(TDialogKind::NoncircularPile));
    // The dialog sits inside an MDI child window, so its parent is closed, as the user would do
    // with the frame's close button.
    f.Dialog(TDialogKind::NoncircularPile)->parentWidget()->close();
    // The form forgets the dialog some time after the close, so the test waits for that before it
    // asks for the dialog again.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !f.DialogOpen(TDialogKind::NoncircularPile); }));
    f.ShowDialog(TDialogKind::NoncircularPile);
    // Three widgets were built in all: one circular, since its second call reused the open one,
    // and two noncircular, one before the close and one after it.
    EXPECT_EQ(created, 3);
}

TEST_F(MainWindow, ComputationItemsFollowTheFiles) {
    const fs::path project = CopyExample();
    TMainForm& f = Make();
    f.CompMenuClick();
    EXPECT_FALSE(Item(f, "CompInput")->isEnabled());  // NewTARVO.tv6d does not exist
    ASSERT_TRUE(f.OpenFileName(project.string()));
    f.CompMenuClick();
    EXPECT_TRUE(Item(f, "CompInput")->isEnabled());
    EXPECT_FALSE(Item(f, "CompKernel")->isEnabled());
    EXPECT_FALSE(Item(f, "CompOutput")->isEnabled());
    EXPECT_FALSE(Item(f, "EditGRLWeapDataFile1")->isEnabled());
    // Each of these files, named after the project, enables one item. The items are worked out
    // when the menu opens, so CompMenuClick has to follow the writing before the new state can be
    // read.
    WriteText(work / "pipe-pile-clay-sand.tv6r", "notes");
    WriteText(work / "pipe-pile-clay-sand.tv6o", "report");
    WriteText(work / "pipe-pile-clay-sand.gwi", "grlweap");
    f.CompMenuClick();
    EXPECT_TRUE(Item(f, "CompKernel")->isEnabled());
    EXPECT_TRUE(Item(f, "CompOutput")->isEnabled());
    EXPECT_TRUE(Item(f, "EditGRLWeapDataFile1")->isEnabled());
}

TEST_F(MainWindow, WithoutPlotDataGraphicsAndPlotButtonsAreDisabled) {
    const fs::path project = CopyExample();
    // A plot data file is present but holds a single short line, so no plot data can be loaded
    // from it. The graphics items must follow what was loaded and not the mere existence of the
    // file.
    WriteText(work / "pipe-pile-clay-sand.tv6p", "1 1 1 4\r\n");
    TMainForm& f = Make();
    ASSERT_TRUE(f.OpenFileName(project.string()));
    f.GraphicsMenuClick();
    for (const char* name : {"uSkin", "mSkin", "mTip", "mTotal", "mLoad", "mCombine", "mAxial",
                             "mtzcurves", "Extratzcurves", "mQw"})
        EXPECT_FALSE(Item(f, name)->isEnabled()) << name;
    // The export item is hidden rather than greyed out, so it is checked for visibility and not
    // for its enabled state.
    EXPECT_FALSE(Item(f, "ExporExcel")->isVisible());
    for (const char* name : {"SpeedButton8", "SpeedButton9", "SpeedButton10"})
        EXPECT_FALSE(f.findChild<QToolButton*>(name)->isEnabled()) << name;
}

TEST_F(MainWindow, ToolBarHints) {
    TMainForm& f = Make();
    const std::pair<const char*, const char*> hints[] = {
        {"SpeedButton2", "New File"},          {"SpeedButton1", "Open File"},
        {"SpeedButton3", "Save File"},         {"SpeedButton4", "Run Data File"},
        {"SpeedButton7", "Soil layer Data"},   {"SpeedButton5", "View Output"},
        {"SpeedButton6", "View Soil Profile"}, {"SpeedButton8", "Combined Plot"},
        {"SpeedButton9", "t-z Curves"},        {"SpeedButton10", "Load vs. Settlement"},
    };
    // The buttons are looked up by object name because their numbers do not follow their order on
    // the bar: SpeedButton2 is New and SpeedButton1 is Open.
    for (const auto& [name, hint] : hints) {
        auto* b = f.findChild<QToolButton*>(name);
        ASSERT_NE(b, nullptr) << name;
        EXPECT_EQ(b->toolTip().toStdString(), hint);
    }
    // The soil layers dialog and the elevation view are there.
    EXPECT_TRUE(f.findChild<QToolButton*>("SpeedButton7")->isEnabled());
    EXPECT_TRUE(f.findChild<QToolButton*>("SpeedButton6")->isEnabled());
    EXPECT_TRUE(f.findChild<QToolButton*>("SpeedButton4")->isEnabled());
}

// How much a pixmap shows: the opacity of each pixel times its darkness,
// summed; a faded (disabled) look shows much less of it.
double Ink(const QPixmap& pixmap) {
    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    double ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            // An opaque black pixel counts 1, an opaque white one 0.5 and a fully transparent one
            // 0. White parts of an icon therefore still count as drawn, and fading by opacity
            // lowers the sum in proportion.
            ink += qAlpha(p) / 255.0 * (1.0 - qGray(p) / 255.0 * 0.5);
        }
    return ink;
}

TEST_F(MainWindow, ToolButtonsHaveTheirOwnIconsAndLookDisabledWhenDisabled) {
    TMainForm& f = Make();
    const char* names[] = {"SpeedButton2", "SpeedButton1", "SpeedButton3", "SpeedButton4",
                           "SpeedButton7", "SpeedButton5", "SpeedButton6", "SpeedButton8",
                           "SpeedButton9", "SpeedButton10"};
    std::vector<QImage> seen;
    for (const char* name : names) {
        SCOPED_TRACE(name);
        auto* b = f.findChild<QToolButton*>(name);
        ASSERT_NE(b, nullptr);
        const QIcon icon = b->icon();
        ASSERT_FALSE(icon.isNull());
        const QPixmap normal = icon.pixmap(QSize(24, 24), QIcon::Normal);
        const QPixmap disabled = icon.pixmap(QSize(24, 24), QIcon::Disabled);
        ASSERT_FALSE(normal.isNull());
        // At most half as much shows when disabled.
        EXPECT_LE(Ink(disabled), 0.5 * Ink(normal));
        // No two buttons share a picture.
        const QImage image = normal.toImage().convertToFormat(QImage::Format_ARGB32);
        // Each picture is compared with those already seen, so ten buttons give 45 comparisons.
        // The images share one format and size, which leaves their pixels as the only difference.
        for (const QImage& other : seen) EXPECT_NE(image, other);
        seen.push_back(image);
    }
}

TEST_F(MainWindow, DroppedFileOpensInTheLayoutOfItsExtension) {
    // The extension is in capitals, so the layout must be chosen without regard to case.
    const fs::path upper = work / "DROPPED.TV6D";
    fs::copy_file(fs::path(TARVO_EXAMPLES) / "pipe-pile-clay-sand.tv6d", upper);
    const fs::path old = work / "older_layout.tvd";
    fs::copy_file(fs::path(TARVO_APP_TEST_DATA) / "older_layout.tvd", old);
    TMainForm& f = Make();
    // Of several files dropped together only the first is opened, which is why the project is the
    // upper-case one although an older-layout file was dropped with it.
    f.DropFiles({QString::fromStdString(upper.string()), QString::fromStdString(old.string())});
    EXPECT_EQ(f.Data().FileName, upper.string());
    EXPECT_EQ(f.Data().OuterDiameter, 24);
    // Dropped on the window, as the desktop delivers it.
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(QString::fromStdString(old.string()))});
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    // QWidget::event is protected but QObject::event is public and virtual, so the cast allows the
    // call while the form's own handling still runs. The mime data is not owned by the event and
    // has to outlive it.
    static_cast<QObject&>(f).event(&drop);
    EXPECT_EQ(f.Data().FileName, old.string());
    EXPECT_TRUE(msgs.entries.empty());
    EXPECT_EQ(f.RecentFiles[0], old.string());
}

TEST_F(MainWindow, WindowMenuListsChildrenAndScreenshot) {
    const fs::path project = CopyExample();
    TMainForm& f = Make();
    ASSERT_TRUE(f.OpenFileName(project.string()));
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    f.Tables().D().Show();
    ASSERT_NE(f.Tables().D().Editor(), nullptr);
    // An editor builds its columns when it opens, so a change of visible columns means opening it
    // anew. The check after this proves that one is there again.
    f.VisibleOffshoreColumns();  // reopens the open editor
    ASSERT_NE(f.Tables().D().Editor(), nullptr);
    EXPECT_FALSE(f.IsModified());  // showing values is no edit
    f.WindowMenuClick();
    QAction* first = Item(f, "WindowItem1");
    EXPECT_TRUE(first->isVisible());
    EXPECT_TRUE(first->text().startsWith("Soil Properties"));
    // One child window is open, so the second place in the window list must stay hidden.
    EXPECT_FALSE(Item(f, "WindowItem2")->isVisible());
    f.ActivateMenuClick(0);

    fs::create_directories(TARVO_SCREENSHOT_DIR);
    const fs::path shot = fs::path(TARVO_SCREENSHOT_DIR) / "main-window-with-soil-table.png";
    const QPixmap pixmap = f.grab();
    ASSERT_FALSE(pixmap.isNull());
    ASSERT_TRUE(pixmap.save(QString::fromStdString(shot.string())));
    EXPECT_GT(fs::file_size(shot), 0u);

    // New closes every child window.
    EXPECT_FALSE(f.IsModified());
    f.FileNewClick();
    EXPECT_TRUE(msgs.entries.empty());
    // Closed child windows are deleted later from the event loop, so the table's editor pointer
    // becomes null after a wait and not at once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return f.Tables().D().Editor() == nullptr; }));
}

TEST_F(MainWindow, HelpFilesOpenFromTheProgramDirectory) {
    TMainForm& f = Make();
    const fs::path programDir = work / "program";
    fs::create_directories(programDir);
    f.SetProgramDirectory(programDir);
    // The program directory is empty at this point, so the first call gives one message and opens
    // nothing. Once the file has been written, the same call opens it.
    f.UserManual1Click();  // not delivered here
    EXPECT_EQ(msgs.entries.size(), 1u);
    EXPECT_EQ(msgs.entries[0].kind, Kind::Plain);
    EXPECT_TRUE(opener.files.empty());
    WriteText(programDir / "TARVO 2014 Users Manual.pdf", "%PDF");
    f.UserManual1Click();
    ASSERT_EQ(opener.files.size(), 1u);
    EXPECT_EQ(opener.files[0], (programDir / "TARVO 2014 Users Manual.pdf").string());
    f.CheckforUpdates1Click();
    ASSERT_EQ(opener.urls.size(), 1u);
    // The check covers the fragment with the script, program, version and date, so the part of the
    // address before it can change without breaking the test.
    EXPECT_NE(opener.urls[0].find("checkupdates/check/check.php?TARVOO;2014.6.10;04/28/15;"),
              std::string::npos);
}

TEST_F(MainWindow, AboutBoxTexts) {
    // The About box needs just the opener, so it is tested without a main window.
    TAboutBox about(opener);
    EXPECT_EQ(about.windowTitle().toStdString(), "About TARVO");
    EXPECT_EQ(about.findChild<QLabel*>("ProductName")->text().toStdString(), "TARVO");
    EXPECT_EQ(about.findChild<QLabel*>("Version")->text().toStdString(),
              "Version 2014.6.10 - Offshore");
    EXPECT_EQ(about.findChild<QLabel*>("Comments")->text().toStdString(),
              "A program for analyzing the axial capacity and short-term settlement of driven "
              "piles under axial "
              "loading.");
    EXPECT_TRUE(
        about.findChild<QLabel*>("ReleaseDate")->text().startsWith("Current Release Date:"));
}

TEST_F(MainWindow, TableCommentsAndOffshoreColumns) {
    const fs::path project = CopyExample();
    TMainForm& f = Make();
    ASSERT_TRUE(f.OpenFileName(project.string()));
    f.VisibleOffshoreColumns();
    const std::string& soil = f.Tables().D().Comments;
    // The heading is 40 characters long and the 41st is the \r that ends the line, the line break
    // used in these comment texts.
    EXPECT_EQ(soil.substr(0, 41), "Max. Side Friction and Max. End Bearing:\r");
    EXPECT_NE(soil.find("\r\u00B7 If entries are left as zero"), std::string::npos);
    const std::string& clay = f.Tables().tblDataClay().Comments;
    EXPECT_NE(clay.find("soil plug enters the pipe.  A reduced"), std::string::npos);
    EXPECT_NE(clay.find("\rPI and YSR are required only for Offshore-Pile Design Methods."),
              std::string::npos);
    EXPECT_TRUE(f.Tables().tblDataSand().GetColumn(5)->Visible);
    // The example uses no user values: their columns stay hidden until it does.
    EXPECT_FALSE(f.Tables().tblDataSand().GetColumn(6)->Visible);
    EXPECT_FALSE(f.IsModified());
    f.Data().LoadTransferMethod = 5;
    // Setting the load transfer method does not touch the tables. This call applies the rule, and
    // method 5 brings the user value columns into view.
    f.VisibleOffshoreColumns();
    EXPECT_TRUE(f.Tables().tblDataSand().GetColumn(6)->Visible);
    EXPECT_TRUE(f.Tables().tblDataClay().GetColumn(7)->Visible);
    // Repeated calls do not pile up the offshore line.
    EXPECT_EQ(f.Tables().tblDataClay().Comments.find("PI and YSR"),
              f.Tables().tblDataClay().Comments.rfind("PI and YSR"));
}

namespace {
// A stand-in input dialog: stores a title when deactivated, and can refuse
// to close as a dialog with an invalid entry does.
class TStubDialog : public QWidget, public IChildForm {
public:
    explicit TStubDialog(TMainForm& owner) : Owner(owner) { setWindowTitle("Project Title"); }
    void FormActivate() override { ++Activations; }
    // It changes the project without any user input, so a test can tell whether a command
    // committed the active dialog: the title changes and the modified mark is set. Returning true
    // lets the command go on.
    bool FormDeactivate() override {
        Owner.Data().Title = "Typed in the dialog";
        Owner.SetModified(true);
        return true;
    }
    bool RefuseClose = false;
    int Activations = 0;

protected:
    // Closing an MDI child window first tries to close the widget inside it, so ignoring the event
    // here keeps the frame open and makes the refusal visible to the form.
    void closeEvent(QCloseEvent* event) override {
        if (RefuseClose)
            event->ignore();
        else
            event->accept();
    }

private:
    // Held by reference, so the form has to outlive the dialog.
    TMainForm& Owner;
};
}  // namespace

TEST_F(MainWindow, CommandsCommitTheActiveDialogFirst) {
    const fs::path project = CopyExample();
    TMainForm& f = Make();
    ASSERT_TRUE(f.OpenFileName(project.string()));
    f.SetDialogFactory(TDialogKind::Title, [&f] { return new TStubDialog(f); });
    f.ShowDialog(TDialogKind::Title);
    // The command goes through its menu action, as the user gives it. The dialog's title must be
    // stored before the file is written, and the mark that storing sets must be gone again after
    // the save.
    Item(f, "FileSave")->trigger();
    EXPECT_EQ(ReadText(project).substr(0, 19), "Typed in the dialog");
    EXPECT_FALSE(f.IsModified());
}

TEST_F(MainWindow, ADialogThatRefusesToCloseStopsNewAndOpen) {
    const fs::path project = CopyExample();
    TMainForm& f = Make();
    ASSERT_TRUE(f.OpenFileName(project.string()));
    TStubDialog* dialog = nullptr;
    // The factory also hands the new dialog to the test, which needs it to switch the refusal on
    // and off. The pointer is valid until the dialog is deleted after the second New.
    f.SetDialogFactory(TDialogKind::Title, [&f, &dialog] { return dialog = new TStubDialog(f); });
    f.ShowDialog(TDialogKind::Title);
    dialog->RefuseClose = true;
    // The stub marks the project as modified when it is deactivated, so New asks first. The answer
    // No lets it get as far as closing the windows, where the refusal stops it.
    msgs.answers = {TMsgResult::No};
    f.FileNewClick();
    EXPECT_EQ(f.Data().FileName, project.string());
    EXPECT_TRUE(f.DialogOpen(TDialogKind::Title));
    dialog->RefuseClose = false;
    // The first New used up its answer, and the project is still marked as modified, so a second
    // No is needed.
    msgs.answers = {TMsgResult::No};
    f.FileNewClick();
    EXPECT_EQ(f.Data().FileName, "NewTARVO.tv6d");
    EXPECT_TRUE(QTest::qWaitFor([&] { return !f.DialogOpen(TDialogKind::Title); }));
}

// Closing the methods dialog stores it, and storing reopens the open table editors to show
// their columns: New, Open and Save As still leave no window open.
TEST_F(MainWindow, ClosingAllWindowsAlsoClosesTheEditorsADialogReopensOnClosing) {
    const fs::path project = CopyExample();
    const struct {
        const char* command;
        std::function<void(TMainForm&)> run;
    } commands[] = {
        {"New", [](TMainForm& f) { f.FileNewClick(); }},
        {"Open", [&](TMainForm& f) { ASSERT_TRUE(f.OpenFileName(project.string())); }},
        {"Save As",
         [&](TMainForm& f) {
             dialogs.answers.push_back(Choice(work / "saved.tv6d"));
             f.FileSaveAsClick();
         }},
    };
    for (const auto& c : commands) {
        SCOPED_TRACE(c.command);
        TMainForm& f = Make();
        f.resize(1200, 900);
        f.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
        ASSERT_TRUE(f.OpenFileName(project.string()));
        // The dialog first, so that it closes before the editors it reopens.
        f.ShowDialog(TDialogKind::ComputationMethods);
        QApplication::processEvents();
        f.Tables().D().Show();
        // The layer table is shown if there is one, so that more than one editor can be reopened
        // while the windows are being closed.
        if (TGridTable* layer = f.Tables().LayerTable(0)) layer->Show();
        QApplication::processEvents();
        msgs.answers = {TMsgResult::No};
        // A single pass over the windows open at the start would miss an editor reopened during
        // the pass, so the count of child windows has to reach zero and not just fall.
        c.run(f);
        EXPECT_TRUE(QTest::qWaitFor([&] { return f.findChildren<QMdiSubWindow*>().isEmpty(); }))
            << f.findChildren<QMdiSubWindow*>().size() << " windows left";
    }
}

TEST_F(MainWindow, UnitsSwitchReloadsOpenPileDialogs) {
    TMainForm& f = Make();
    TStubDialog* material = nullptr;
    f.SetDialogFactory(TDialogKind::Material,
                       [&f, &material] { return material = new TStubDialog(f); });
    f.ShowDialog(TDialogKind::Material);
    // Showing the dialog may already have activated it, so the test measures the increase caused
    // by the unit switch and not the total.
    const int before = material->Activations;
    f.UnitsClick(2);
    EXPECT_EQ(material->Activations, before + 1);
    f.UnitsClick(2);  // the same system again converts nothing
    EXPECT_EQ(f.Data().Units, 2);
}

namespace {
// The captions of a menu's shown items in order, separators left out.
std::vector<std::string> ShownItems(TMainForm& f, const char* menu) {
    // The items are read as they stand, without opening the menu, so recent files and window
    // entries that are still hidden are left out. An unknown menu name is reported and gives an
    // empty list.
    std::vector<std::string> items;
    auto* m = f.findChild<QMenu*>(menu);
    EXPECT_NE(m, nullptr) << menu;
    if (!m) return items;
    for (QAction* a : m->actions())
        if (!a->isSeparator() && a->isVisible()) items.push_back(a->text().toStdString());
    return items;
}
}  // namespace

TEST_F(MainWindow, MenusHoldTheirItemsInOrder) {
    TMainForm& f = Make();
    // The texts are compared exactly, with their mnemonic marks and even the blank at the end of
    // the t-z print item. A submenu appears in its parent as an item too: "&Units" stands in
    // OptionsMenu and its contents under OptionsUnits.
    const std::pair<const char*, std::vector<std::string>> menus[] = {
        {"FileMenu", {"&New", "&Open...", "&Save", "Save &As...", "E&xit"}},
        {"DataMenu",
         {"&Title", "Computational &Method", "&Pile Material", "&Circular-Section Pile",
          "&Noncircular-Section Pile", "Soi&l Layers",
          "CPT Data File (optional for cone-based method)"}},
        {"OptionsMenu", {"&Units", "Print t-z Curves at Additional Depths ", "Control &Options"}},
        {"OptionsUnits", {"&English Units (kips, ft, in)", "&S.I. Units (kN, m, mm)"}},
        {"CompMenu",
         {"&Run Analysis", "Edit &Input Text", "Edit &Processor-Run Notes", "Edit &Output Text",
          "&View Soil Layer Coordinates", "Edit GRLWeap Data File"}},
        {"GraphicsMenu",
         {"Unit Skin Friction vs Depth", "Accumulated &Skin Friction vs Depth",
          "&Tip Resistance vs Depth", "Total &Capacity vs Depth", "Load &Distribution",
          "Combined &Plot", "&Axial Load vs Settlement", "Internally-Generated t-z Curves",
          "Extra t-z curves at User Specified Depths", "Internally-Generated Q-w Curve"}},
        {"WindowMenu", {"&Cascade", "&Arrange Icons"}},
        {"HelpMenu",
         {"&Contents", "User's Manual", "Technical Manual", "&About...", "Check for Updates"}},
    };
    for (const auto& [menu, items] : menus) EXPECT_EQ(ShownItems(f, menu), items) << menu;

    // The top-level menus in their order.
    std::vector<std::string> bar;
    for (QAction* a : f.menuBar()->actions()) bar.push_back(a->text().toStdString());
    EXPECT_EQ(bar, (std::vector<std::string>{"&File", "&Data", "&Options", "&Computation",
                                             "&Graphics", "&Window", "&Help"}));

    const std::pair<const char*, const char*> shortcuts[] = {
        {"FileNew", "Ctrl+N"}, {"FileOpen", "Ctrl+O"}, {"FileSave", "Ctrl+S"}};
    for (const auto& [name, keys] : shortcuts)
        EXPECT_EQ(Item(f, name)->shortcut(), QKeySequence(keys)) << name;
    // The two unit items are one radio group.
    EXPECT_NE(Item(f, "UnitsEnglish")->actionGroup(), nullptr);
    EXPECT_EQ(Item(f, "UnitsEnglish")->actionGroup(), Item(f, "UnitsSI")->actionGroup());
    // Being in one exclusive group makes Qt clear the check mark of one unit item when the other
    // is checked.
    EXPECT_TRUE(Item(f, "UnitsEnglish")->actionGroup()->isExclusive());

    // The separator before "E&xit" shows only with recent files; the one of
    // the Window list only with child windows.
    auto separatorBefore = [&f](const char* menu, const char* name) -> QAction* {
        const QList<QAction*> actions = f.findChild<QMenu*>(menu)->actions();
        const qsizetype at = actions.indexOf(Item(f, name));
        // An item that was not found gives -1 and one at the top gives 0. Both yield null, so
        // actions[at - 1] is read only when something stands before the item.
        return at > 0 && actions[at - 1]->isSeparator() ? actions[at - 1] : nullptr;
    };
    QAction* exitSeparator = separatorBefore("FileMenu", "FileExit");
    ASSERT_NE(exitSeparator, nullptr);
    // The separators are shown or hidden when their menu opens, so each check follows a call of
    // that menu's handler.
    f.FileMenuClick();
    EXPECT_FALSE(exitSeparator->isVisible());
    ASSERT_TRUE(f.OpenFileName(CopyExample().string()));
    f.FileMenuClick();
    EXPECT_TRUE(exitSeparator->isVisible());
    QAction* windowSeparator = separatorBefore("WindowMenu", "WindowItem1");
    ASSERT_NE(windowSeparator, nullptr);
    f.WindowMenuClick();
    EXPECT_FALSE(windowSeparator->isVisible());
    f.Tables().D().Show();
    f.WindowMenuClick();
    EXPECT_TRUE(windowSeparator->isVisible());

    // The tool buttons in their order on the bar.
    std::vector<std::string> buttons;
    auto* toolBar = f.findChild<QToolBar*>("ToolBar");
    ASSERT_NE(toolBar, nullptr);
    // The bar's action list gives the order in which the buttons are shown, while a search for
    // child widgets would follow the order of the children.
    for (QAction* a : toolBar->actions())
        if (QWidget* w = toolBar->widgetForAction(a))
            buttons.push_back(w->objectName().toStdString());
    EXPECT_EQ(buttons, (std::vector<std::string>{"SpeedButton2", "SpeedButton1", "SpeedButton3",
                                                 "SpeedButton4", "SpeedButton7", "SpeedButton5",
                                                 "SpeedButton6", "SpeedButton8", "SpeedButton9",
                                                 "SpeedButton10"}));
}

TEST_F(MainWindow, StartUpTableCommentsAreExact) {
    const std::string dot = "\u00B7 ";
    const std::string soil =
        "Max. Side Friction and Max. End Bearing:\r" + dot +
        "If entries are left as zero, the program assumes no limits in side transfer\r" + dot +
        "Use a very small number (eg. 0.001) for layers where load transfer should be ignored\r" +
        dot +
        "The bottom of the last layer has to be deeper than the pile tip by 2 pile diameters.\r" +
        dot +
        "The user can use the reduction factors for LRFD requirement or other design "
        "considerations such as driving strength loss.";
    const std::string sand =
        "Friction Angle may be computed from Blow Counts if Blow Counts is a value other than "
        "zero\r"
        "API recommendations for Ko (coefficient of lateral earth pressure) are:\r"
        "Ko = 1 for full-displacement piles, and Ko = 0.8 for open-ended pipe piles\r"
        "API recommendations for Nq (bearing capacity factor) may vary from 8 to 50 according to "
        "the density of sand\r"
        "Ko and Nq are required input, but only used by the API method \r"
        "These values may be different for other computation methods (FHWA, USACE, etc.)\r"
        "The interface friction angle is 5 degrees less than the inputted internal friction angle";
    const std::string clay =
        "Remolded Shear Strength is only used for open-ended pipe piles to compute\r"
        "the resistance in skin friction along the inner surface of the pipe as the\r"
        "soil plug enters the pipe.  A reduced strength may account for the fact\r"
        "that the internal plug may be highly disturbed as it enters the pile.";
    const std::string offshore = "\rPI and YSR are required only for Offshore-Pile Design Methods.";
    // The bullet is the middle dot, code 183, in the text's encoding.
    EXPECT_EQ(QString::fromStdString(dot).at(0).unicode(), 183);

    TMainForm& f = Make();
    EXPECT_EQ(f.Tables().D().Comments, soil);
    EXPECT_EQ(f.Tables().tblDataSand().Comments, sand);
    // The form keeps the clay text without the offshore line, and the table holds that text plus
    // the line. Repeated updates can therefore start from the same base each time.
    EXPECT_EQ(f.ClayComments, clay);
    EXPECT_EQ(f.Tables().tblDataClay().Comments, clay + offshore);
    // New, Open and a second offshore update keep them as they are.
    f.FileNewClick();
    ASSERT_TRUE(f.OpenFileName(CopyExample().string()));
    f.VisibleOffshoreColumns();
    EXPECT_EQ(f.Tables().D().Comments, soil);
    EXPECT_EQ(f.Tables().tblDataSand().Comments, sand);
    EXPECT_EQ(f.Tables().tblDataClay().Comments, clay + offshore);
}

TEST_F(MainWindow, OffshoreColumnsFollowTheUserValueRule) {
    // In these cases columns 6 and 7 show when the load transfer method is 5 or the user flag is
    // set. Method 4 without the flag hides them, and method 9 with the flag shows them.
    struct Case {
        int loadTransfer;
        int userFlag;  // the user-specified capacity method, MethodFlags entry 5
        bool shown;
    } cases[] = {
        {1, 0, false}, {4, 0, false}, {5, 0, true}, {1, 1, true}, {5, 1, true}, {9, 1, true},
    };
    TMainForm& f = Make();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.loadTransfer) + "/" + std::to_string(c.userFlag));
        f.Data().LoadTransferMethod = c.loadTransfer;
        f.Data().MethodFlags[5] = c.userFlag;
        f.VisibleOffshoreColumns();
        TGridTable& sand = f.Tables().tblDataSand();
        TGridTable& clay = f.Tables().tblDataClay();
        // These columns do not depend on the rule and stay visible in every case, unlike columns 6
        // and 7 below.
        EXPECT_TRUE(sand.GetColumn(5)->Visible);
        for (int col : {3, 4, 5}) EXPECT_TRUE(clay.GetColumn(col)->Visible) << col;
        for (TGridTable* t : {&sand, &clay})
            for (int col : {6, 7})
                EXPECT_EQ(t->GetColumn(col)->Visible, c.shown) << t->Caption << " " << col;
        EXPECT_FALSE(f.IsModified());
    }
}

TEST_F(MainWindow, TwoOptionDialogsStayOpenTogether) {
    TMainForm& f = Make();
    for (TDialogKind kind : {TDialogKind::ControlOptions, TDialogKind::TZPrint})
        f.SetDialogFactory(kind, [] { return new QWidget; });
    Item(f, "CompText")->trigger();
    Item(f, "PrintExtratz1")->trigger();
    EXPECT_TRUE(f.DialogOpen(TDialogKind::ControlOptions));
    EXPECT_TRUE(f.DialogOpen(TDialogKind::TZPrint));
    // Closing the frame of one dialog must remove that dialog alone. The other is checked for
    // still being registered and also for its frame still being shown.
    f.Dialog(TDialogKind::ControlOptions)->parentWidget()->close();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !f.DialogOpen(TDialogKind::ControlOptions); }));
    EXPECT_TRUE(f.DialogOpen(TDialogKind::TZPrint));
    ASSERT_NE(f.Dialog(TDialogKind::TZPrint), nullptr);
    EXPECT_FALSE(f.Dialog(TDialogKind::TZPrint)->parentWidget()->isHidden());
}

// A layer's own property table follows the rule too, and an editor open on
// it shows the columns as they now are.
TEST_F(MainWindow, OffshoreColumnsReachAnOpenLayerTable) {
    TMainForm& f = Make();
    ASSERT_TRUE(f.OpenFileName(CopyExample().string()));
    // Both parts of the rule are set explicitly, so the test starts with the columns hidden
    // whatever the example file contains.
    f.Data().LoadTransferMethod = 1;
    f.Data().MethodFlags[5] = 0;
    f.VisibleOffshoreColumns();
    TGridTable* layer = f.Tables().LayerTable(0);
    ASSERT_NE(layer, nullptr);
    // Columns 6 and 7 are read below, so the table needs at least eight columns before the test
    // may go on.
    ASSERT_GE(layer->ColumnCount(), 8);
    EXPECT_FALSE(layer->GetColumn(6)->Visible);
    layer->Show();
    auto* editor = dynamic_cast<TTableForm*>(layer->Editor());
    ASSERT_NE(editor, nullptr);
    // The count is stored as a number because the update can replace the editor. After it the old
    // editor pointer must not be used, so the editor is fetched again.
    const int before = editor->Grid()->columnCount();

    f.Data().MethodFlags[5] = 1;
    f.VisibleOffshoreColumns();
    EXPECT_TRUE(layer->GetColumn(6)->Visible);
    EXPECT_TRUE(layer->GetColumn(7)->Visible);
    auto* now = dynamic_cast<TTableForm*>(layer->Editor());
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(now->Grid()->columnCount(), layer->VisibleColumnCount());
    // Columns 6 and 7 came into view together, which makes the open grid exactly two columns wider
    // than before.
    EXPECT_EQ(now->Grid()->columnCount(), before + 2);
    EXPECT_FALSE(f.IsModified());
}

// A table editor opened from another one comes up inside the visible client
// area, which has no scroll bars to reach it otherwise.
TEST_F(MainWindow, TableEditorOpenedFromAnotherLandsInsideTheClientArea) {
    TMainForm& f = Make();
    ASSERT_TRUE(f.OpenFileName(CopyExample().string()));
    f.resize(1400, 900);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    f.Tables().D().Show();
    auto* soil = dynamic_cast<TTableForm*>(f.Tables().D().Editor());
    ASSERT_NE(soil, nullptr);
    // The soil table at the left fills most of the width: the new window is
    // put beside it, where too little room is left.
    QWidget* soilFrame = soil->Container();
    // Child windows are placed in the coordinates of the viewport, so its rectangle, which starts
    // at 0,0, can be compared directly with the geometry of their frames.
    const QRect area = f.MdiArea()->viewport()->rect();
    soilFrame->move(0, 0);
    QPushButton* button = soil->RowButton(SoilColumn::Layer, 0);
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    auto* layer = dynamic_cast<TTableForm*>(f.Tables().LayerTable(0)->Editor());
    ASSERT_NE(layer, nullptr);
    const QRect r = layer->Container()->geometry();
    EXPECT_GE(r.left(), 0);
    EXPECT_GE(r.top(), 0);
    // The window either ends inside the area or, when it is too wide to fit, starts at its left
    // edge. The next check applies the same rule to the height.
    EXPECT_TRUE(r.right() <= area.right() || r.left() == 0) << r.right() << " " << area.right();
    EXPECT_TRUE(r.bottom() <= area.bottom() || r.top() == 0) << r.bottom() << " " << area.bottom();
}

TEST_F(MainWindow, CPTProfileShowsOnceAsAChildWindow) {
    TMainForm& f = Make();
    f.ShowCPTPlot();
    f.ShowCPTPlot();  // the open window comes forward, no second one
    int shown = 0;
    // Hidden child windows are left out of the count, since the test is about what the user sees.
    for (QMdiSubWindow* w : f.MdiArea()->subWindowList())
        if (!w->isHidden()) ++shown;
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(msgs.entries.empty());
}

// A maximised plot window does not make the children opened after it
// maximised: dialogs and table editors keep their own size.
TEST_F(MainWindow, ChildrenOpenedOverAMaximisedPlotKeepTheirSize) {
    TMainForm& f = Make();
    ASSERT_TRUE(f.OpenFileName(CopyExample().string()));
    f.resize(1400, 900);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    f.ShowCPTPlot();
    QMdiSubWindow* plot = f.MdiArea()->activeSubWindow();
    ASSERT_NE(plot, nullptr);
    plot->showMaximized();
    ASSERT_TRUE(plot->isMaximized());

    // It returns the window that is active after the events have been handled, which should be the
    // one just opened. The check against the plot below catches a child that did not come to the
    // front.
    auto opened = [&f](const std::function<void()>& open) {
        open();
        QCoreApplication::processEvents();
        return f.MdiArea()->activeSubWindow();
    };
    const std::pair<const char*, std::function<void()>> children[] = {
        {"title", [&f] { f.ShowDialog(TDialogKind::Title); }},
        {"CPT data", [&f] { f.ShowDialog(TDialogKind::CPTData); }},
        {"soil layers", [&f] { f.ShowDialog(TDialogKind::SoilLayers); }},
        {"table editor", [&f] { f.Tables().D().Show(); }},
    };
    const QSize area = f.MdiArea()->viewport()->size();
    for (const auto& [what, open] : children) {
        SCOPED_TRACE(what);
        QMdiSubWindow* child = opened(open);
        ASSERT_NE(child, nullptr);
        ASSERT_NE(child, plot);
        EXPECT_FALSE(child->isMaximized());
        // Comparing areas with the viewport catches a window that fills the client area without
        // carrying the maximised state.
        EXPECT_LT(child->width() * child->height(), area.width() * area.height());
    }
    // The plot is still maximised behind them.
    EXPECT_TRUE(plot->isMaximized());
}

// A drop asks the save question about what the active dialog holds too.
TEST_F(MainWindow, DropAsksAboutTheActiveDialogsEdits) {
    const fs::path first = CopyExample();
    const fs::path dropped = CopyExample("pipe-pile-clay-sand", "dropped");
    TMainForm& f = Make();
    ASSERT_TRUE(f.OpenFileName(first.string()));
    f.SetDialogFactory(TDialogKind::Title, [&f] { return new TStubDialog(f); });
    f.ShowDialog(TDialogKind::Title);
    // The project is unmodified before the drop, so the question can only come from the edit that
    // the drop committed from the active dialog.
    ASSERT_FALSE(f.IsModified());
    msgs.answers = {TMsgResult::Cancel};
    f.DropFiles({QString::fromStdString(dropped.string())});
    ASSERT_EQ(Count(Kind::Ask), 1);
    EXPECT_EQ(f.Data().FileName, first.string());
    // Cancel stops the drop but does not undo the commit: the dialog's title stays in the project,
    // which is still marked as modified.
    EXPECT_EQ(f.Data().Title, "Typed in the dialog");
    EXPECT_TRUE(f.IsModified());
}

// Opening a project whose results were computed before its settings changed
// says so once and shows no plots; a missing or broken plot data file stays
// silent.
TEST_F(MainWindow, OpeningBesideResultsOfOtherSettingsSaysSoOnce) {
    const fs::path project = CopyExample();
    const fs::path plot = work / "pipe-pile-clay-sand.tv6p";
    TMainForm& f = Make();
    ASSERT_TRUE(f.OpenFileName(project.string()));
    // The run is finished when this returns, and the plot data file lies beside the project with
    // its contents already loaded.
    f.CompRunClick();
    ASSERT_TRUE(f.PlotDataLoaded);
    const std::string results = ReadText(plot);

    // Reopened as it was run: the plots are there, nothing is said.
    msgs.clear();
    ASSERT_TRUE(f.OpenFileName(project.string()));
    EXPECT_TRUE(f.PlotDataLoaded);
    EXPECT_TRUE(msgs.entries.empty());

    // The extra t-z print ticked with a depth and saved without a new run.
    f.Data().PrintTZCurves = 1;
    f.Tables().TblTZDepth().SetRowCount(1);
    f.Tables().TblTZDepth().GetColumn(0)->SetFloat(0, 20);
    f.SetModified(true);
    f.FileSaveClick();
    // Saving the project leaves the plot data file unchanged byte for byte, so the results now
    // belong to settings that the project no longer has.
    ASSERT_EQ(ReadText(plot), results);
    msgs.clear();
    ASSERT_TRUE(f.OpenFileName(project.string()));
    EXPECT_FALSE(f.PlotDataLoaded);
    ASSERT_EQ(msgs.entries.size(), 1u);
    EXPECT_EQ(msgs.entries[0].kind, Kind::Info);
    EXPECT_EQ(msgs.entries[0].text,
              "The results beside this project were computed with other settings; run the "
              "analysis again.");
    f.GraphicsMenuClick();
    EXPECT_FALSE(Item(f, "mSkin")->isEnabled());

    const struct {
        const char* name;
        // An empty text and a null pointer are different cases: "" leaves an empty file on the
        // disk, while nullptr leaves none.
        const char* text;  // nullptr: no file
    } silent[] = {{"missing", nullptr}, {"empty (a stopped run)", ""}};
    for (const auto& c : silent) {
        fs::remove(plot);
        if (c.text) WriteText(plot, c.text);
        msgs.clear();
        ASSERT_TRUE(f.OpenFileName(project.string())) << c.name;
        EXPECT_FALSE(f.PlotDataLoaded) << c.name;
        EXPECT_TRUE(msgs.entries.empty()) << c.name;
    }
}

// The window title names the project in hand after New, Open (from the dialog
// or the recent files) and Save As, however many result plots were open
// maximised when the command came.
TEST_F(MainWindow, TitleNamesTheProjectInHandOverMaximisedPlots) {
    const fs::path first = CopyExample("precast-square-pile-sand", "Precast-copy");
    const fs::path other = CopyExample("pipe-pile-clay-sand", "other-pile");
    const fs::path savedAs = work / "precast-saveas.tv6d";
    TMainForm& f = Make();
    f.resize(1200, 800);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    // The order of the two calls sets the recent list: the project opened last is at the head and
    // the other one is second, at index 1.
    ASSERT_TRUE(f.OpenFileName(other.string()));
    ASSERT_TRUE(f.OpenFileName(first.string()));
    f.CompRunClick();  // leaves the plot data file beside the project
    ASSERT_TRUE(f.PlotDataLoaded);

    auto settle = [] {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
            // processEvents alone does not carry out deletions asked for with deleteLater, so they
            // are sent by hand. Several rounds are made because a deletion can post further
            // events.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    };
    // The caption of the project, followed by the maximised plot in front when
    // one is still open.
    auto expected = [&f](const std::string& name) {
        std::string title = "TARVO 2014.6.10 - Offshore - " + name;
        QMdiSubWindow* front = f.MdiArea()->activeSubWindow();
        // Qt adds the title of a maximised child window in brackets to the main window's title.
        // The expected text has to include that part whenever such a plot is still in front.
        if (front && front->isVisible() && front->isMaximized())
            title += " - [" + front->windowTitle().toStdString() + "]";
        return title;
    };
    struct Case {
        const char* command;
        std::function<void()> run;
        const char* name;  // of the project afterwards
    };
    // The order matters for "open recent". The case before it opens the other project, and the
    // first project is reopened at the start of each case, so the other one is at index 1 even in
    // the second round, after a Save As.
    const Case commands[] = {
        {"new", [&f] { f.FileNewClick(); }, "NewTARVO"},
        {"open",
         [&] {
             dialogs.answers.push_back(Choice(other));
             f.FileOpenClick();
         },
         "Other-pile"},
        // The first project heads the recent files, the other one follows it.
        {"open recent", [&f] { f.MyFilePopupHandler(1); }, "Other-pile"},
        {"save as",
         [&] {
             dialogs.answers.push_back(Choice(savedAs));
             f.FileSaveAsClick();
         },
         "Precast-saveas"},
    };
    for (int plots : {2, 3}) {
        for (const Case& c : commands) {
            SCOPED_TRACE(std::string(c.command) + " over " + std::to_string(plots) + " plots");
            ASSERT_TRUE(f.OpenFileName(first.string()));
            ASSERT_TRUE(f.PlotDataLoaded);
            settle();
            // The buttons from SpeedButton8 on open the plots: two plots use 8 and 9, and three
            // add 10. Settling after each click lets one window finish opening before the next one
            // takes its place.
            for (int button = 8; button < 8 + plots; ++button) {
                f.findChild<QToolButton*>(QString("SpeedButton%1").arg(button))->click();
                settle();
            }
            ASSERT_NE(f.MdiArea()->activeSubWindow(), nullptr);
            // This is the condition the test is about: without a maximised plot in front, the
            // child's title would not be mixed into the main window's title at all.
            ASSERT_TRUE(f.MdiArea()->activeSubWindow()->isMaximized());
            c.run();
            settle();
            EXPECT_EQ(f.windowTitle().toStdString(), expected(c.name));
        }
    }
}
