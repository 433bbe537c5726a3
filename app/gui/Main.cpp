// Main: TMainForm, the program's main window: creation, project state, dialogs, Run Analysis,
// child windows and help. Menus and tool bar are in MainMenus.cpp, file commands in MainFiles.cpp.
#include "Main.h"

#include <QApplication>
#include <algorithm>
#include <QDate>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <system_error>

#include "About.h"
#include "Block.h"
#include "Options.h"
#include "SoilLayers.h"
#include "TZPrint.h"
#include "Title.h"
#include "DataDialogs.h"
#include "CPTOptions.h"
#include "FilePaths.h"
#include "Grlweap.h"
#include "PileSide.h"
#include "NamesFile.h"
#include "PlotForm.h"
#include "RunMessages.h"
#include "TableForm.h"

namespace fs = std::filesystem;
using namespace mainlogic;

namespace {
constexpr const char* kPlacedProperty = "tarvoPlaced";
// Where the user finds the editor, after what a failed start tells.
constexpr const char* kEditorChoiceText = "The editor can be set in Options > Control Options.";
}  // namespace

// ---------------------------------------------------------------- creation

TMainForm::TMainForm(TMainServices services, QStringList arguments, QWidget* parent)
    : QMainWindow(parent),
      OwnLocale(services.locale ? nullptr : std::make_unique<tarvo::TProcessNumericLocale>()),
      Services(services),
      Arguments(std::move(arguments)),
      FProgramDir(tarvo::ProgramDirectory()),
      Runner(services.locale ? *services.locale : *OwnLocale) {
    if (!Services.messages) {
        OwnMessages = std::make_unique<TQtMessages>(this);
        Services.messages = OwnMessages.get();
    }
    if (!Services.fileDialogs) {
        OwnDialogs = std::make_unique<tarvo::TQtFileDialogs>(this);
        Services.fileDialogs = OwnDialogs.get();
    }
    if (!Services.launcher) {
        OwnLauncher = std::make_unique<tarvo::TQtProcessLauncher>();
        Services.launcher = OwnLauncher.get();
    }
    if (!Services.opener) {
        OwnOpener = std::make_unique<tarvo::TDesktopOpener>();
        Services.opener = OwnOpener.get();
    }
    if (!Services.settings) {
        OwnSettings = std::make_unique<tarvo::TQtSettingsStore>();
        Services.settings = OwnSettings.get();
    }
    if (!Services.locale) Services.locale = OwnLocale.get();

    FMdi = new QMdiArea(this);
    FMdi->setObjectName("ClientArea");
    // A maximised child does not pass its state to the next one activated:
    // dialogs and table editors keep their own size.
    FMdi->setOption(QMdiArea::DontMaximizeSubWindowOnActivation);
    setCentralWidget(FMdi);
    // Result plots open their windows as child windows of this window. The
    // current directory is not the project's after a Save As elsewhere, so
    // a plot is told where the project is.
    TPlotServices plotServices;
    plotServices.projectFolder = [this] { return ProjectFolder(); };
    InstallPlotWindows(FMdi, plotServices);
    // Table editors open as child windows of this window.
    InstallTableForms();
    // The client area has no scroll bars: a child window is placed wholly
    // inside its visible part when it first comes up.
    connect(FMdi, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* w) {
        if (w && !w->property(kPlacedProperty).toBool()) {
            w->setProperty(kPlacedProperty, true);
            FitInsideClientArea(w);
        }
    });
    SetTableFormHost([this](QWidget* form) -> QWidget* {
        QMdiSubWindow* sub = FMdi->addSubWindow(form);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        return sub;
    });
    setObjectName("MainForm");
    resize(900, 640);
    CreateMenus();
    CreateToolBar();
    FData = std::make_unique<TProgramData>(FTables, this);
    SetDialogFactory(TDialogKind::SideView, [this]() -> QWidget* {
        auto* view = new TDlgSideView([this]() -> const TProgramData* { return FData.get(); });
        view->PrintFolder = [this] { return ProjectFolder(); };
        return view;
    });
    SetDialogFactory(TDialogKind::CPTData,
                     [this]() -> QWidget* { return new TDlgInputMotion(*this); });
    InstallDataDialogs(*this);
    FormCreate();
    SetCaption();
    SetDialogFactory(TDialogKind::Title, [this] { return new TdlgTitle(*this); });
    SetDialogFactory(TDialogKind::SoilLayers, [this] { return new TDlgSoilLayers(*this); });
    SetDialogFactory(TDialogKind::ControlOptions, [this] { return new TDlgOptions(*this); });
    SetDialogFactory(TDialogKind::TZPrint, [this] { return new TDlgTZPrint(*this); });
    SetDialogFactory(TDialogKind::CriticalDepth, [this] { return new TDlgBlock(*this); });
}

TMainForm::~TMainForm() {
    // Child windows may still reach the project while they go.
    SetTableFormHost(nullptr);
    for (QMdiSubWindow* w : FMdi->subWindowList()) delete w;
}

void TMainForm::SetProgramDirectory(const fs::path& dir) {
    FProgramDir = dir;
    Runner.SetEngineDirectory(dir);
}

IMessages& TMainForm::Msg() const { return *Services.messages; }

// ---------------------------------------------------------------- state

bool TMainForm::IsModified() const { return FTables.IsModified(); }

void TMainForm::SetModified(bool flag) { FTables.SetModified(flag); }

void TMainForm::SetCaption() {
    FCaption = QString::fromStdString(MainCaption(Data().FileName));
    setWindowTitle(FCaption);
}

bool TMainForm::TitleIsCurrent() const {
    const QString title = windowTitle();
    if (title == FCaption) return true;
    // Any child's: a maximised child is hidden for a moment while it takes
    // the whole area, and adds its title to the caption just then.
    for (QMdiSubWindow* child : FMdi->subWindowList())
        if (title == FCaption + " - [" + child->windowTitle() + "]") return true;
    return false;
}

void TMainForm::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // Each maximised child window remembers the title it found when it came
    // up and puts it back when it goes, or when another maximised child goes
    // before it. After New, Open or Save As that remembered title names the
    // old project: the project's own caption is put back instead. A
    // maximised child still open then adds its title to it again.
    if (event->type() != QEvent::WindowTitleChange || FRestoringTitle || FCaption.isEmpty()) return;
    if (TitleIsCurrent()) return;
    FRestoringTitle = true;
    setWindowTitle(FCaption);
    FRestoringTitle = false;
}

std::string TMainForm::ProjectFolder() const {
    if (Data().FileName == DefaultProjectName) return {};
    const fs::path file = AbsolutePath(Data().FileName);
    // Not made absolute: no folder can be named.
    return file.is_absolute() ? file.parent_path().string() : std::string();
}

std::string TMainForm::DataFileWithExt(const char* ext) const {
    return tarvo::ChangeFileExt(Data().FileName, ext);
}

void TMainForm::ShowMessage(const std::string& text) { Msg().info(text); }

void TMainForm::UnitsChanged() { ReloadOpenDialogs(); }

void TMainForm::ReloadOpenDialogs() {
    // What an open dialog shows came from the project before the change: it
    // shows the project again, so that it never stores the old values later.
    for (const auto& [kind, slot] : Dialogs) {
        if (!slot.Window || slot.Window->isHidden()) continue;  // closed, going
        if (auto* form = dynamic_cast<IChildForm*>(slot.Window->widget())) form->FormActivate();
        slot.Window->widget()->update();  // views draw from the project
    }
}

bool TMainForm::CommitActiveChild() {
    if (LiveChildren().isEmpty()) return true;
    QMdiSubWindow* active = FMdi->activeSubWindow();
    if (!active) active = FMdi->currentSubWindow();
    if (!active || active->isHidden()) return true;
    if (auto* form = dynamic_cast<IChildForm*>(active->widget())) return form->FormDeactivate();
    if (TTableForm* table = TTableForm::FormOf(active->widget())) return table->FormDeactivate();
    return true;
}

void TMainForm::FitInsideClientArea(QMdiSubWindow* child) const {
    if (!child || child->isMinimized() || child->isMaximized()) return;
    const QRect area = FMdi->viewport()->rect();
    const QRect r = child->geometry();
    // A window larger than the area keeps its top left corner in view.
    const int x = std::max(0, std::min(r.x(), area.width() - r.width()));
    const int y = std::max(0, std::min(r.y(), area.height() - r.height()));
    if (x != r.x() || y != r.y()) child->move(x, y);
}

bool TMainForm::CloseChildWindows() { return CloseChildren(false); }

bool TMainForm::CloseChildren(bool keepPlots) {
    if (!FMdi) return true;
    auto isPlot = [](QMdiSubWindow* w) { return qobject_cast<TPlotForm*>(w->widget()) != nullptr; };
    auto open = [&] {
        QList<QMdiSubWindow*> left;
        for (QMdiSubWindow* w : LiveChildren())
            if (!(keepPlots && isPlot(w))) left << w;
        return left;
    };
    // A dialog that stores on closing may open a window again (the methods dialog reopens the
    // table editors to show the columns it changed): such a window is closed in the next pass.
    QList<QMdiSubWindow*> tried;
    for (QList<QMdiSubWindow*> left = open(); !left.isEmpty(); left = open()) {
        bool closedOne = false;
        for (QMdiSubWindow* w : left) {
            if (tried.contains(w)) continue;  // refused to close already
            tried << w;
            w->close();
            closedOne = true;
        }
        // Closed windows go when the event loop next runs; what is still shown refused.
        if (!closedOne) return false;
    }
    return true;
}

void TMainForm::ReplaceProject(std::unique_ptr<TProgramData> project) {
    FData = std::move(project);
}

// ---------------------------------------------------------------- dialogs

void TMainForm::SetDialogFactory(TDialogKind kind, TDialogFactory factory) {
    Dialogs[kind].Factory = std::move(factory);
    UpdatePileShapeMenu();
}

bool TMainForm::DialogOpen(TDialogKind kind) const {
    auto it = Dialogs.find(kind);
    return it != Dialogs.end() && it->second.Window;
}

QWidget* TMainForm::Dialog(TDialogKind kind) const {
    auto it = Dialogs.find(kind);
    return it != Dialogs.end() && it->second.Window ? it->second.Window->widget() : nullptr;
}

void TMainForm::ShowDialog(TDialogKind kind) {
    TDialogSlot& slot = Dialogs[kind];
    if (!slot.Window) {
        if (!slot.Factory) return;
        QWidget* form = slot.Factory();
        if (!form) return;
        slot.Window = FMdi->addSubWindow(form);
        slot.Window->setAttribute(Qt::WA_DeleteOnClose);
        // The flag clears when the dialog goes, whoever frees it.
        connect(slot.Window, &QObject::destroyed, this,
                [this, kind] { Dialogs[kind].Window = nullptr; });
    }
    slot.Window->show();
    FMdi->setActiveSubWindow(slot.Window);
}

void TMainForm::UnitsClick(int units) {
    const int before = Data().Units;
    Data().SetUnits(units);
    // A switch rewrites every value of the project; choosing the system in force changes nothing.
    if (Data().Units != before) SetModified(true);
    OptionsUnitsClick();
    RefreshCPTPlot();
}

void TMainForm::RefreshCPTPlot() {
    // The CPT rows were converted; the plot shows them again in its view.
    TGraphPlot& plot = Plots.MotionInput;
    if (plot.GetNumLines() != 1 || plot.GetNumPoints() != Data().CPTCount) return;
    FillCPTPlot(plot, Data().CPTRows, CPTPlotView(plot), Data().Units);
    if (plot.WindowExists) ShowCPTPlot();
}

void TMainForm::ShowPlot(QAction* item) {
    // The plots in the order of the Graphics menu items.
    TGraphPlot* const plots[] = {
        &Plots.pltUSkin,   &Plots.pltSkin,  &Plots.pltTip,      &Plots.pltTotal,   &Plots.pltLoad,
        &Plots.pltCombine, &Plots.pltAxial, &Plots.pltTZcurves, &Plots.PltExtraTZ, &Plots.PltQw};
    for (std::size_t i = 0; i < GraphicsItems.size() && i < std::size(plots); ++i)
        if (GraphicsItems[i] == item) Guarded([plot = plots[i]] { plot->Show(); });
}

void TMainForm::ShowCPTPlot() {
    // An open window was laid out for the rows and view it was made with (range, legend, caption):
    // it is made again for what the plot holds now.
    TGraphPlot& plot = Plots.MotionInput;
    if (plot.WindowExists && plot.PlotWindow) {
        plot.PlotWindow->Release();
        plot.WindowClosed();
    }
    plot.Show();
}

void TMainForm::VisibleOffshoreColumns() {
    const bool user = Data().KeepsUserValues();
    TGridTable& sand = FTables.tblDataSand();
    TGridTable& clay = FTables.tblDataClay();
    auto applySand = [&](TGridTable& t) {
        t.GetColumn(SandColumn::Qc)->Visible = true;
        t.GetColumn(SandColumn::UserSide)->Visible = user;
        t.GetColumn(SandColumn::UserEnd)->Visible = user;
    };
    auto applyClay = [&](TGridTable& t) {
        for (int c : {ClayColumn::PI, ClayColumn::YSR, ClayColumn::Qc})
            t.GetColumn(c)->Visible = true;
        t.GetColumn(ClayColumn::UserSide)->Visible = user;
        t.GetColumn(ClayColumn::UserEnd)->Visible = user;
        t.Comments = ClayComments + "\r" + kOffshoreClayComment;
    };
    applySand(sand);
    applyClay(clay);
    // The layers' own property tables were copied from these two.
    for (int row = 0; row < FTables.D().RowCount(); ++row) {
        TGridTable* layer = FTables.LayerTable(row);
        if (!layer) continue;
        if (layer->Caption == sand.Caption && layer->ColumnCount() == SandColumn::Count)
            applySand(*layer);
        if (layer->Caption == clay.Caption && layer->ColumnCount() == ClayColumn::Count)
            applyClay(*layer);
        // An editor open on the layer's table shows its columns as they now are.
        layer->Reopen();
    }
    sand.Reopen();
    clay.Reopen();
    FTables.D().Reopen();
}

// ---------------------------------------------------------------- computation

bool TMainForm::CheckTaperAngle() {
    if (const auto limit = TaperAngleLimit(Data())) {
        Msg().warning(TaperWarningText(*limit));
        return false;
    }
    return true;
}

bool TMainForm::ReadPlotFile(const std::string& fileName, bool showErrors) {
    return ::ReadPlotFile(Plots, Data(), fileName, showErrors,
                          [this](const std::string& text) { Msg().info(text); });
}

void TMainForm::CompRunClick() {
    SaveCompleted = true;
    try {
        FileSaveClick();
    } catch (const std::exception& e) {
        // The engine never runs on a project that was not written whole.
        Msg().plain(SaveErrorText(e.what()));
        return;
    }
    if (!SaveCompleted || Data().FileName == DefaultProjectName || !CheckTaperAngle()) return;

    const std::string project = AbsolutePath(Data().FileName);
    // The engine would stop on such a path before it could write its report.
    if (const auto tooLong = tarvo::PathsTooLongForEngine(project); !tooLong.empty()) {
        std::vector<std::pair<std::string, std::string>> paths;
        for (const tarvo::TLongRunPath& p : tooLong) paths.emplace_back(p.What, p.Path);
        Msg().info(PathsTooLongText(project, paths, tarvo::kEngineMaxPathLength));
        return;
    }
    const std::string report = tarvo::ChangeFileExt(project, tarvo::kReportExt);
    // An earlier report left in place by a run that could not write its own
    // must not pass for this run's.
    const TFileStamp reportBefore = FileStamp(report);
    const tarvo::TEngineResult result = Runner.Run(
        project, tarvo::DefaultBannerLines(),
        [] { QApplication::setOverrideCursor(Qt::WaitCursor); },
        [] { QApplication::restoreOverrideCursor(); },
        [this, &project, &report, &reportBefore](int32_t status) {
            // A stop shows the engine's own reason, as its report gives it.
            Msg().info(status == 0 ? std::string(kCompletedText)
                                   : RunStoppedMessage(report, reportBefore));
            const std::string plot = tarvo::ChangeFileExt(project, tarvo::kPlotDataExt);
            // A stopped run leaves its plot file empty on purpose and the stop
            // message already points to the report, so the failed read that
            // clears the old results stays silent then.
            if (FileExists(plot)) {
                PlotDataLoaded = ReadPlotFile(plot, status == 0);
                if (PlotDataLoaded) WriteGRLWEAP();
            }
            CheckSpeedButtons();
            CloseAllChildren();
        });
    switch (result.Call) {
        case tarvo::TEngineCall::Called:
            break;
        case tarvo::TEngineCall::NamesFileFailed:
            Msg().plain(kNamesErrorText);
            break;
        case tarvo::TEngineCall::AlreadyBound:
            Msg().info(kReinitializeText);
            break;
        case tarvo::TEngineCall::BindFailed:
            Msg().info(EngineBindFailedText(result.LibraryPath, result.Reason));
            break;
    }
}

void TMainForm::WriteGRLWEAP() {
    try {
        WriteGRLWEAPFile(Data());
    } catch (const std::exception& e) {
        // The run itself is done; only the outside program's file is missing.
        Msg().info(e.what());
    }
}

void TMainForm::RunWordProcessor(const std::string& file) {
    if (!Services.launcher->StartDetached(WordProcessor, {file})) {
        std::string settingsFile;
        try {
            settingsFile = Services.settings->Location();
        } catch (const std::exception&) {
        }
        Msg().info(WordProcessorErrorText(WordProcessor, file, settingsFile) + "\n" +
                   kEditorChoiceText);
    }
}

void TMainForm::CompInputClick() { RunWordProcessor(Data().FileName); }
void TMainForm::CompKernelClick() { RunWordProcessor(DataFileWithExt(".tv6r")); }
void TMainForm::CompOutputClick() { RunWordProcessor(DataFileWithExt(tarvo::kReportExt)); }
void TMainForm::EditGRLWeapDataFile1Click() { RunWordProcessor(DataFileWithExt(".gwi")); }

// ---------------------------------------------------------------- windows

QList<QMdiSubWindow*> TMainForm::LiveChildren() const {
    // A closed child stays listed until the event loop deletes it.
    QList<QMdiSubWindow*> live;
    if (FMdi)
        for (QMdiSubWindow* w : FMdi->subWindowList())
            if (!w->isHidden()) live << w;
    return live;
}

void TMainForm::ActivateMenuClick(int tag) {
    const QList<QMdiSubWindow*> children = LiveChildren();
    if (tag < 0 || tag >= children.size()) return;
    QMdiSubWindow* child = children[tag];
    if (child->isMinimized()) child->showNormal();
    child->show();
    FMdi->setActiveSubWindow(child);
}

void TMainForm::WindowCascadeClick() { FMdi->cascadeSubWindows(); }

void TMainForm::WindowArrangeClick() {
    // Minimised children line up along the bottom of the client area.
    int x = 0;
    int y = FMdi->viewport()->height();
    for (QMdiSubWindow* child : LiveChildren()) {
        if (!child->isMinimized()) continue;
        const QSize size = child->size();
        if (x + size.width() > FMdi->viewport()->width() && x > 0) {
            x = 0;
            y -= size.height();
        }
        child->move(x, y - size.height());
        x += size.width();
    }
}

// ---------------------------------------------------------------- help

void TMainForm::OpenBesideProgram(const char* file) {
    const fs::path path = FProgramDir / file;
    if (!FileExists(path.string())) {
        Msg().plain("The file " + path.string() + " was not found.");
        return;
    }
    if (!Services.opener->OpenFile(path.string()))
        Msg().plain("The file " + path.string() + " could not be opened.");
}

void TMainForm::HelpContentsClick() { OpenBesideProgram(kHelpContentsFile); }
void TMainForm::UserManual1Click() { OpenBesideProgram(kUsersManualFile); }
void TMainForm::TechnicalManual1Click() { OpenBesideProgram(kTechnicalManualFile); }

void TMainForm::HelpAboutClick() {
    TAboutBox about(*Services.opener, this);
    about.exec();
}

void TMainForm::CheckforUpdates1Click() {
    const std::string today = QDate::currentDate().toString("MM/dd/yy").toStdString();
    if (!Services.opener->OpenUrl(UpdatePageAddress(today)))
        Msg().plain("The update page could not be opened.");
}

std::string TMainForm::GetReleaseDateText() {
    return QLocale().toString(QDate(2015, 4, 28), QLocale::ShortFormat).toStdString();
}
