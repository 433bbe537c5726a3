// MainFiles: the main window's file commands, recent files, settings, start-up, dropped files and
// closing.
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMdiArea>
#include <QMimeData>
#include <QShowEvent>
#include <QUrl>
#include <system_error>

#include "Main.h"
#include "RecentMenu.h"
#include "SoilLayerRules.h"
#include "NamesFile.h"

namespace fs = std::filesystem;
using namespace mainlogic;

// Called from the constructor, before the window is shown. The recent list starts empty here and
// is filled by ReadSettingsOnShow on the first show.
void TMainForm::FormCreate() {
    setAcceptDrops(true);
    WordProcessor.clear();
    // A settings store that cannot be read must not stop the window from being created: the name
    // then stays empty and the default opener below takes over.
    try {
        WordProcessor = Services.settings->Read(tarvo::kWordProcessorKey);
    } catch (const std::exception&) {
    }
    if (WordProcessor.empty()) WordProcessor = tarvo::kDefaultOpener;
    RecentFiles.Clear();
    RecentCount = 0;
    SetTableComments();
}

// The clay base text is also kept in ClayComments because VisibleOffshoreColumns sets the table's
// comments to that base plus the offshore line on each call. Adding to the table's own text
// instead would repeat the line each time.
void TMainForm::SetTableComments() {
    FTables.D().Comments = SoilComments();
    FTables.tblDataSand().Comments = SandComments();
    ClayComments = ClayBaseComments();
    FTables.tblDataClay().Comments = ClayComments;
}

void TMainForm::ReadSettingsOnShow() {
    try {
        if (Services.settings->Exists()) {
            const std::string wp = Services.settings->Read(tarvo::kWordProcessorKey);
            if (!wp.empty()) WordProcessor = wp;
            // Stored keys count from 1 and list slots from 0, so slot 0 is read from
            // RecentFileKey(1).
            for (int i = 0; i < TRecentFiles::Size; ++i)
                RecentFiles.Set(i, Services.settings->Read(tarvo::RecentFileKey(i + 1)));
        }
    } catch (const std::exception&) {
        // An editor path of "" could start nothing: the desktop's opener stands in.
        WordProcessor = tarvo::kDefaultOpener;
        // A read that fails partway drops the entries already taken, so the list is never half
        // loaded.
        RecentFiles.Clear();
    }
    RecentCount = RecentFiles.Count();
}

void TMainForm::FormShow() {
    if (Shown) return;
    // Set before the work starts, so a show event that arrives while a message box is up does not
    // start a second load.
    Shown = true;
    ReadSettingsOnShow();
    bool opened = false;
    if (!Arguments.isEmpty()) {
        const std::string path = CommandLineProjectPath(Arguments.front().toStdString());
        // A project named on the command line is opened without entering the recent list. If it is
        // missing or cannot be read, a new project is made below.
        if (FileExists(path)) opened = OpenFileName(path, false);
    }
    if (!opened) FileNewClickWithoutQuestion();
    VisibleOffshoreColumns();
    SetCaption();
}

void TMainForm::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!Shown) Guarded([this] { FormShow(); });
}

// True means the caller may let go of the project in hand. False means it must stop: the user
// cancelled, or the save did not go through.
bool TMainForm::QuerySaveChanges() {
    if (!IsModified()) return true;
    switch (Msg().ask(kSaveQuestion, TMsgButtons::YesNoCancel)) {
        case TMsgResult::No:
            return true;
        case TMsgResult::Yes:
            // Save As only ever clears this flag, on a cancel, so it has to be raised before each
            // save whose outcome is tested.
            SaveCompleted = true;
            try {
                FileSaveClick();
            } catch (const std::exception& e) {
                Msg().info(e.what());
                return false;
            }
            // A cancelled Save As keeps the project, unsaved.
            return SaveCompleted && Data().FileName != DefaultProjectName && !IsModified();
        default:
            return false;
    }
}

void TMainForm::FileNewClickWithoutQuestion() {
    // Children go first, while the project they may store into still exists. One that refuses to
    // close leaves that project in place.
    if (!CloseChildWindows()) return;
    ReplaceProject(std::make_unique<TProgramData>(FTables, this));
    SetCaption();
    UpdatePileShapeMenu();
    PlotDataLoaded = false;
    CheckSpeedButtons();
    VisibleOffshoreColumns();
}

void TMainForm::FileNewClick() {
    if (!QuerySaveChanges()) return;
    FileNewClickWithoutQuestion();
}

void TMainForm::FileOpenClick() {
    if (QuerySaveChanges()) {
        tarvo::TFileDialogRequest request{"Open", kProjectFilter, kDefaultExt, CurrentDirectory()};
        if (auto choice = Services.fileDialogs->Open(request)) OpenFileName(choice->path);
    }
    UpdateRegistry();
    VisibleOffshoreColumns();
    if (Data().PrintTZCurves == 0) Extratzcurves->setEnabled(false);
}

bool TMainForm::OpenFileName(const std::string& fileName, bool addToRecent) {
    // Dialogs and table editors store what they show into the project in
    // hand as they close. The plot windows stay until the new project has
    // been read: after a failed read theirs is still the current project.
    if (!CommitActiveChild() || !CloseChildren(true)) return false;
    // The new project is held here until it has been read whole. Data() keeps returning the old
    // one if the read throws.
    std::unique_ptr<TProgramData> project;
    try {
        project =
            TProgramData::CreateFromFile(FTables, fileName, IsCurrentFormatPath(fileName), this);
    } catch (const std::exception& e) {
        // The project in hand stays as it was.
        Msg().info(ProjectReadErrorText(e.what(), fileName));
        return false;
    }
    ReplaceProject(std::move(project));
    std::error_code ec;
    // The open dialog starts in the current directory and the File menu shortens recent paths
    // against it. With ec, a folder that cannot be entered does not stop the open.
    fs::current_path(fs::path(Data().FileName).parent_path(), ec);
    SetCaption();
    // The plot file's name comes from Data().FileName, so this must follow ReplaceProject.
    const std::string plot = DataFileWithExt(tarvo::kPlotDataExt);
    PlotDataLoaded = FileExists(plot) && ReadPlotFile(plot, false);
    CheckSpeedButtons();
    UpdatePileShapeMenu();
    if (addToRecent) UpdatePrevFile(Data().FileName);
    return true;
}

void TMainForm::PrepareLayersForSave() {
    const std::vector<int> rows = soillayers::SiltLayersToSand(Data().MethodFlags, FTables.D());
    if (rows.empty()) return;
    // Reached only when a layer was converted; a save that changes no layer does not mark the
    // project here.
    SetModified(true);
    // An open layer grid shows the sand the file will hold.
    ReloadOpenDialogs();
    Msg().info(soillayers::SiltToSandMessage(rows));
}

void TMainForm::FileSaveClick() {
    PrepareLayersForSave();
    // A .tvd file is not written back in place but goes through Save As. The extension is compared
    // in lower case, so PILE.TVD goes the same way. Errors from either branch pass to the caller.
    if (Data().FileName == DefaultProjectName || LowerExt(Data().FileName) == ".tvd")
        FileSaveAsClick();
    else
        Data().SaveToFile();
}

void TMainForm::FileSaveAsClick() {
    PrepareLayersForSave();
    std::string proposed = Data().FileName;
    // For example, pile.tvd is offered as pile.tv6d.
    if (LowerExt(proposed) == ".tvd") proposed = tarvo::ChangeFileExt(proposed, ".tv6d");
    tarvo::TFileDialogRequest request{"Save " + DisplayFileName(Data().FileName) + " As",
                                      kProjectFilter, kDefaultExt, proposed};
    // Runs on all three ways out: saved, failed and cancelled.
    auto finish = [this] {
        CheckSpeedButtons();
        CloseAllChildren();
    };
    if (auto choice = Services.fileDialogs->Save(request)) {
        const std::string previous = Data().FileName;
        // SaveToFile takes no path and writes under the project's own name, so the name has to
        // change before the save.
        Data().FileName = choice->path;
        SetCaption();
        try {
            Data().SaveToFile();
        } catch (...) {
            // Nothing was written under the new name: keep the old one.
            Data().FileName = previous;
            SetCaption();
            finish();
            // Passed on so that the caller knows the save failed: Run Analysis then does not start
            // the engine, and QuerySaveChanges returns false.
            throw;
        }
        UpdateRegistry();
    } else {
        SaveCompleted = false;
    }
    finish();
}

void TMainForm::FileExitClick() { close(); }

void TMainForm::FileMenuClick() {
    CommitActiveChild();
    const std::string current = CurrentDirectory();
    for (int i = 0; i < TRecentFiles::Size; ++i) {
        QAction* item = RecentItems[static_cast<std::size_t>(i)];
        // With RecentCount 2, items 0 and 1 show and the rest are hidden.
        const bool shown = i < RecentCount;
        item->setVisible(shown);
        if (!shown) continue;
        // A long path is shortened in the middle, so the menu stays on the
        // screen; the whole path shows as the item's tip.
        item->setText(QString::fromStdString(RecentItemText(i, RecentFiles[i], current)));
        item->setStatusTip(QString::fromStdString(RecentFiles[i]));
        item->setToolTip(item->statusTip());
    }
    RecentSeparator->setVisible(RecentCount > 0);
}

void TMainForm::MyFilePopupHandler(int index) {
    if (index < 0 || index >= TRecentFiles::Size) return;
    // A copy, because opening the project puts its name into the recent list while this path is
    // still in use.
    const std::string path = RecentFiles[index];
    if (path.empty()) return;
    if (QuerySaveChanges()) OpenFileName(path);
}

void TMainForm::UpdatePrevFile(const std::string& path) {
    // The list changes first, since UpdateRegistry stores it as it stands.
    RecentFiles.Put(path);
    UpdateRegistry();
    RecentCount = RecentFiles.Count();
}

void TMainForm::UpdateRegistry() {
    try {
        Services.settings->Write(tarvo::kWordProcessorKey, WordProcessor);
        // Every slot is written, empty ones too, so entries from an earlier, longer list do not
        // survive in the store.
        for (int i = 0; i < TRecentFiles::Size; ++i)
            Services.settings->Write(tarvo::RecentFileKey(i + 1), RecentFiles[i]);
        Services.settings->Flush();
    } catch (const std::exception&) {
        // The settings are best effort.
    }
}

void TMainForm::DropFiles(const QStringList& files) {
    // What the active dialog holds counts before the save question is asked.
    if (!files.isEmpty() && CommitActiveChild() && QuerySaveChanges())
        OpenFileName(files.front().toStdString());
    // Runs even when nothing was opened.
    UpdatePileShapeMenu();
}

void TMainForm::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void TMainForm::dropEvent(QDropEvent* event) {
    QStringList files;
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile()) files << url.toLocalFile();
    event->acceptProposedAction();
    // An exception must not leave a Qt event handler, so the load runs under Guarded. With no
    // local file in the drop the list is empty and no project is opened.
    Guarded([this, files] { DropFiles(files); });
}

void TMainForm::closeEvent(QCloseEvent* event) {
    // Stays false if the commit or the save question raises an error, so the window then remains
    // open.
    bool allowed = false;
    Guarded([&] { allowed = CommitActiveChild() && QuerySaveChanges(); });
    if (!allowed) {
        event->ignore();
        return;
    }
    UpdateRegistry();
    CloseAllChildren();
    event->accept();
}
