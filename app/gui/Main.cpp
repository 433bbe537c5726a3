// Main: TMainForm, the program's main window.
#include "Main.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QShowEvent>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <system_error>

#include "About.h"
#include "DataDialogs.h"
#include "Block.h"
#include "ExportDlg.h"
#include "Grlweap.h"
#include "PileSide.h"
#include "CPTOptions.h"
#include "Options.h"
#include "SoilLayerRules.h"
#include "SoilLayers.h"
#include "TZPrint.h"
#include "Title.h"
#include "PlotForm.h"
#include "TableForm.h"
#include "NamesFile.h"
#include "VelString.h"

namespace fs = std::filesystem;
using namespace mainlogic;

TMainForm* MainForm = nullptr;

namespace {

std::string LowerExt(const std::string& path) {
    return LowerCase(fs::path(path).extension().string());
}

bool FileExists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::is_regular_file(path, ec);
}

std::string CurrentDirectory() {
    std::error_code ec;
    const fs::path p = fs::current_path(ec);
    return ec ? std::string() : p.string();
}

// The comments under the soil, sand and clay tables; lines end with CR.
const std::string kBullet = "\u00B7 ";

std::string SoilComments() {
    return "Max. Side Friction and Max. End Bearing:\r" + kBullet +
           "If entries are left as zero, the program assumes no limits in side transfer\r" +
           kBullet +
           "Use a very small number (eg. 0.001) for layers where load transfer should be "
           "ignored\r" +
           kBullet +
           "The bottom of the last layer has to be deeper than the pile tip by 2 pile "
           "diameters.\r" +
           kBullet +
           "The user can use the reduction factors for LRFD requirement or other design "
           "considerations such as "
           "driving strength loss.";
}

std::string SandComments() {
    return std::string(
               "Friction Angle may be computed from Blow Counts if Blow Counts is a value other "
               "than zero\r") +
           "API recommendations for Ko (coefficient of lateral earth pressure) are:\r" +
           "Ko = 1 for full-displacement piles, and Ko = 0.8 for open-ended pipe piles\r" +
           "API recommendations for Nq (bearing capacity factor) may vary from 8 to 50 according "
           "to the density of "
           "sand\r" +
           "Ko and Nq are required input, but only used by the API method \r" +
           "These values may be different for other computation methods (FHWA, USACE, etc.)\r" +
           "The interface friction angle is 5 degrees less than the inputted internal friction "
           "angle";
}

std::string ClayBaseComments() {
    return std::string(
               "Remolded Shear Strength is only used for open-ended pipe piles to compute\r") +
           "the resistance in skin friction along the inner surface of the pipe as the\r" +
           "soil plug enters the pipe.  A reduced strength may account for the fact\r" +
           "that the internal plug may be highly disturbed as it enters the pile.";
}

}  // namespace

// ---------------------------------------------------------------- creation

TMainForm::TMainForm(TMainServices services, QStringList arguments, QWidget* parent)
    : QMainWindow(parent),
      OwnLocale(services.locale ? nullptr : std::make_unique<tarvo::TProcessNumericLocale>()),
      Services(services),
      Arguments(std::move(arguments)),
      FProgramDir(ProgramDirectory()),
      Runner(services.locale ? *services.locale : *OwnLocale) {
    MainForm = this;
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
    setCentralWidget(FMdi);
    // Result plots open their windows as child windows of this window.
    InstallPlotWindows(FMdi);
    // Table editors open as child windows of this window.
    InstallTableForms();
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
        return new TDlgSideView([this]() -> const TProgramData* { return FData.get(); });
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
    if (MainForm == this) MainForm = nullptr;
}

void TMainForm::SetProgramDirectory(const fs::path& dir) {
    FProgramDir = dir;
    Runner.SetEngineDirectory(dir);
}

IMessages& TMainForm::Msg() const { return *Services.messages; }

QAction* TMainForm::AddItem(QMenu* menu, const char* name, const QString& caption,
                            void (TMainForm::*handler)(), bool commit) {
    QAction* item = menu->addAction(caption);
    item->setObjectName(name);
    if (handler)
        connect(item, &QAction::triggered, this, [this, handler, commit] {
            Guarded([this, handler, commit] {
                // Values on screen that cannot be stored stop the command.
                if (commit && !CommitActiveChild()) return;
                (this->*handler)();
            });
        });
    return item;
}

void TMainForm::Guarded(const std::function<void()>& command) {
    try {
        command();
    } catch (const std::exception& e) {
        Msg().info(e.what());
    }
}

void TMainForm::CreateMenus() {
    QMenu* file = menuBar()->addMenu("&File");
    file->setObjectName("FileMenu");
    AddItem(file, "FileNew", "&New", &TMainForm::FileNewClick)->setShortcut(QKeySequence("Ctrl+N"));
    AddItem(file, "FileOpen", "&Open...", &TMainForm::FileOpenClick)
        ->setShortcut(QKeySequence("Ctrl+O"));
    AddItem(file, "FileSave", "&Save", &TMainForm::FileSaveClick)
        ->setShortcut(QKeySequence("Ctrl+S"));
    AddItem(file, "FileSaveAs", "Save &As...", &TMainForm::FileSaveAsClick);
    file->addSeparator();
    for (int i = 0; i < TRecentFiles::Size; ++i) {
        QAction* item = file->addAction(QString());
        item->setObjectName(QString("RecentFile%1").arg(i + 1));
        item->setVisible(false);
        connect(item, &QAction::triggered, this,
                [this, i] { Guarded([this, i] { MyFilePopupHandler(i); }); });
        RecentItems[static_cast<std::size_t>(i)] = item;
    }
    RecentSeparator = file->addSeparator();
    AddItem(file, "FileExit", "E&xit", &TMainForm::FileExitClick);
    connect(file, &QMenu::aboutToShow, this, [this] { Guarded([this] { FileMenuClick(); }); });

    QMenu* data = menuBar()->addMenu("&Data");
    data->setObjectName("DataMenu");
    struct DialogItem {
        TDialogKind kind;
        const char* name;
        const char* caption;
    };
    const DialogItem dataItems[] = {
        {TDialogKind::Title, "DataTitle", "&Title"},
        {TDialogKind::ComputationMethods, "PrintingIncrements1", "Computational &Method"},
        {TDialogKind::Material, "material", "&Pile Material"},
        {TDialogKind::CircularPile, "PileProperties1", "&Circular-Section Pile"},
        {TDialogKind::NoncircularPile, "SoilParameters1", "&Noncircular-Section Pile"},
        {TDialogKind::SoilLayers, "SoilLayersNew", "Soi&l Layers"},
        {TDialogKind::CPTData, "Conedata1", "CPT Data File (optional for cone-based method)"},
    };
    auto addDialogItem = [this](QMenu* menu, const DialogItem& d) {
        QAction* item = AddItem(menu, d.name, d.caption, nullptr);
        const TDialogKind kind = d.kind;
        connect(item, &QAction::triggered, this, [this, kind] {
            Guarded([this, kind] {
                if (CommitActiveChild()) ShowDialog(kind);
            });
        });
        item->setEnabled(false);  // until the dialog's window exists
        Dialogs[kind].Item = item;
        return item;
    };
    for (const DialogItem& d : dataItems) addDialogItem(data, d);
    connect(data, &QMenu::aboutToShow, this, [this] { Guarded([this] { DataMenuClick(); }); });

    QMenu* options = menuBar()->addMenu("&Options");
    options->setObjectName("OptionsMenu");
    QMenu* units = options->addMenu("&Units");
    units->setObjectName("OptionsUnits");
    auto* unitGroup = new QActionGroup(this);
    UnitsEnglish = units->addAction("&English Units (kips, ft, in)");
    UnitsEnglish->setObjectName("UnitsEnglish");
    UnitsSI = units->addAction("&S.I. Units (kN, m, mm)");
    UnitsSI->setObjectName("UnitsSI");
    for (auto [item, tag] : {std::pair{UnitsEnglish, 1}, std::pair{UnitsSI, 2}}) {
        item->setCheckable(true);
        unitGroup->addAction(item);
        const int n = tag;
        connect(item, &QAction::triggered, this, [this, n] {
            Guarded([this, n] {
                if (CommitActiveChild()) UnitsClick(n);
            });
        });
    }
    connect(units, &QMenu::aboutToShow, this, [this] { OptionsUnitsClick(); });
    PrintExtratz1 = addDialogItem(
        options, {TDialogKind::TZPrint, "PrintExtratz1", "Print t-z Curves at Additional Depths "});
    PrintExtratz1->setCheckable(true);
    addDialogItem(options, {TDialogKind::ControlOptions, "CompText", "Control &Options"});
    // The critical-depth dialog has no visible command; the Computation Methods
    // dialog edits the same choice.
    addDialogItem(options, {TDialogKind::CriticalDepth, "CriticalDepthOptiononlyforUSARMYMethod1",
                            "Critical Depth Option (only for US ARMY Method)"})
        ->setVisible(false);
    connect(options, &QMenu::aboutToShow, this, [this] {
        Guarded([this] {
            CommitActiveChild();
            UpdatePileShapeMenu();
            PrintExtratz1->setChecked(Data().PrintTZCurves == 1);
        });
    });

    QMenu* comp = menuBar()->addMenu("&Computation");
    comp->setObjectName("CompMenu");
    AddItem(comp, "CompRun", "&Run Analysis", &TMainForm::CompRunClick);
    CompInput = AddItem(comp, "CompInput", "Edit &Input Text", &TMainForm::CompInputClick);
    CompKernel =
        AddItem(comp, "CompKernel", "Edit &Processor-Run Notes", &TMainForm::CompKernelClick);
    CompOutput = AddItem(comp, "CompOutput", "Edit &Output Text", &TMainForm::CompOutputClick);
    addDialogItem(
        comp, {TDialogKind::SideView, "ViewSoilLayerCoordinates1", "&View Soil Layer Coordinates"});
    EditGRLWeapDataFile1 = AddItem(comp, "EditGRLWeapDataFile1", "Edit GRLWeap Data File",
                                   &TMainForm::EditGRLWeapDataFile1Click);
    connect(comp, &QMenu::aboutToShow, this, [this] { Guarded([this] { CompMenuClick(); }); });

    QMenu* graphics = menuBar()->addMenu("&Graphics");
    graphics->setObjectName("GraphicsMenu");
    const std::pair<const char*, const char*> plots[] = {
        {"uSkin", "Unit Skin Friction vs Depth"},
        {"mSkin", "Accumulated &Skin Friction vs Depth"},
        {"mTip", "&Tip Resistance vs Depth"},
        {"mTotal", "Total &Capacity vs Depth"},
        {"mLoad", "Load &Distribution"},
        {"mCombine", "Combined &Plot"},
        {"mAxial", "&Axial Load vs Settlement"},
        {"mtzcurves", "Internally-Generated t-z Curves"},
        {"Extratzcurves", "Extra t-z curves at User Specified Depths"},
        {"mQw", "Internally-Generated Q-w Curve"},
    };
    for (const auto& [name, caption] : plots) {
        QAction* item = AddItem(graphics, name, caption, nullptr);
        item->setEnabled(false);
        connect(item, &QAction::triggered, this, [this, item] { ShowPlot(item); });
        GraphicsItems.push_back(item);
    }
    mTip = GraphicsItems[2];
    Extratzcurves = GraphicsItems[8];
    mQw = GraphicsItems[9];
    // The export item stays hidden; its dialog is complete and reachable by the action.
    QAction* excel = AddItem(graphics, "ExporExcel", "Export Plots to Excel", nullptr);
    excel->setVisible(false);
    connect(excel, &QAction::triggered, this, [this] {
        Guarded([this] {
            if (!CommitActiveChild()) return;
            TDlgExport export_(Plots, Data(), PlotDataLoaded, Msg(), *Services.opener, this);
            export_.exec();
        });
    });
    connect(graphics, &QMenu::aboutToShow, this, [this] { GraphicsMenuClick(); });

    QMenu* window = menuBar()->addMenu("&Window");
    window->setObjectName("WindowMenu");
    AddItem(window, "WindowCascade", "&Cascade", &TMainForm::WindowCascadeClick, false);
    AddItem(window, "WindowArrange", "&Arrange Icons", &TMainForm::WindowArrangeClick, false);
    WindowSeparator = window->addSeparator();
    for (int i = 0; i < MaxWindowItems; ++i) {
        QAction* item = window->addAction(QString());
        item->setObjectName(QString("WindowItem%1").arg(i + 1));
        item->setVisible(false);
        connect(item, &QAction::triggered, this, [this, i] { ActivateMenuClick(i); });
        WindowItems[static_cast<std::size_t>(i)] = item;
    }
    connect(window, &QMenu::aboutToShow, this, [this] { WindowMenuClick(); });

    QMenu* help = menuBar()->addMenu("&Help");
    help->setObjectName("HelpMenu");
    AddItem(help, "HelpContents", "&Contents", &TMainForm::HelpContentsClick);
    AddItem(help, "UserManual1", "User's Manual", &TMainForm::UserManual1Click);
    AddItem(help, "TechnicalManual1", "Technical Manual", &TMainForm::TechnicalManual1Click);
    AddItem(help, "HelpAbout", "&About...", &TMainForm::HelpAboutClick);
    AddItem(help, "CheckforUpdates1", "Check for Updates", &TMainForm::CheckforUpdates1Click);
    connect(help, &QMenu::aboutToShow, this, [this] { Guarded([this] { CommitActiveChild(); }); });
}

void TMainForm::CreateToolBar() {
    QToolBar* bar = addToolBar("Tools");
    bar->setObjectName("ToolBar");
    bar->setMovable(false);
    struct Button {
        int number;
        const char* hint;
        QStyle::StandardPixmap icon;
        std::function<void()> action;
        bool commit;
    };
    const Button buttons[] = {
        {2, "New File", QStyle::SP_FileIcon, [this] { FileNewClick(); }, true},
        {1, "Open File", QStyle::SP_DialogOpenButton, [this] { FileOpenClick(); }, true},
        {3, "Save File", QStyle::SP_DialogSaveButton, [this] { FileSaveClick(); }, true},
        {4, "Run Data File", QStyle::SP_MediaPlay, [this] { CompRunClick(); }, true},
        {7, "Soil layer Data", QStyle::SP_FileDialogListView,
         [this] { ShowDialog(TDialogKind::SoilLayers); }, false},
        {5, "View Output", QStyle::SP_FileDialogContentsView, [this] { CompOutputClick(); }, false},
        {6, "View Soil Profile", QStyle::SP_FileDialogDetailedView,
         [this] { ShowDialog(TDialogKind::SideView); }, false},
        {8, "Combined Plot", QStyle::SP_ArrowUp, [this] { Plots.pltCombine.Show(); }, false},
        {9, "t-z Curves", QStyle::SP_ArrowRight, [this] { Plots.pltTZcurves.Show(); }, false},
        {10, "Load vs. Settlement", QStyle::SP_ArrowDown, [this] { Plots.pltAxial.Show(); }, false},
    };
    for (const Button& b : buttons) {
        auto* button = new QToolButton(bar);
        button->setObjectName(QString("SpeedButton%1").arg(b.number));
        button->setToolTip(b.hint);
        button->setIcon(style()->standardIcon(b.icon));
        bar->addWidget(button);
        SpeedButtons[static_cast<std::size_t>(b.number)] = button;
        if (b.action) {
            auto action = b.action;
            const bool commit = b.commit;
            connect(button, &QToolButton::clicked, this, [this, action, commit] {
                Guarded([this, action, commit] {
                    if (commit && !CommitActiveChild()) return;
                    action();
                });
            });
        }
    }
    // Dialogs and plots not yet built keep their buttons disabled.
    SpeedButtons[6]->setEnabled(false);
    SpeedButtons[7]->setEnabled(false);
    for (int i : {8, 9, 10}) SpeedButtons[static_cast<std::size_t>(i)]->setEnabled(false);
}

void TMainForm::FormCreate() {
    setAcceptDrops(true);
    WordProcessor.clear();
    try {
        WordProcessor = Services.settings->Read(tarvo::kWordProcessorKey);
    } catch (const std::exception&) {
    }
    if (WordProcessor.empty()) WordProcessor = tarvo::kDefaultOpener;
    RecentFiles.Clear();
    RecentCount = 0;
    SetTableComments();
}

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
            for (int i = 0; i < TRecentFiles::Size; ++i)
                RecentFiles.Set(i, Services.settings->Read(tarvo::RecentFileKey(i + 1)));
        }
    } catch (const std::exception&) {
        // An editor path of "" could start nothing: the desktop's opener stands in.
        WordProcessor = tarvo::kDefaultOpener;
        RecentFiles.Clear();
    }
    RecentCount = RecentFiles.Count();
}

void TMainForm::FormShow() {
    if (Shown) return;
    Shown = true;
    ReadSettingsOnShow();
    bool opened = false;
    if (!Arguments.isEmpty()) {
        const std::string path = CommandLineProjectPath(Arguments.front().toStdString());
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

// ---------------------------------------------------------------- state

bool TMainForm::IsModified() const { return FTables.IsModified(); }

void TMainForm::SetModified(bool flag) { FTables.SetModified(flag); }

void TMainForm::SetCaption() {
    setWindowTitle(QString::fromStdString(MainCaption(Data().FileName)));
}

std::string TMainForm::DataFileWithExt(const char* ext) const {
    return tarvo::ChangeFileExt(Data().FileName, ext);
}

void TMainForm::ShowMessage(const std::string& text) { Msg().info(text); }

void TMainForm::UnitsChanged() {
    for (TDialogKind kind : {TDialogKind::ComputationMethods, TDialogKind::CircularPile,
                             TDialogKind::NoncircularPile, TDialogKind::Material})
        if (auto* form = dynamic_cast<IChildForm*>(Dialog(kind))) form->FormActivate();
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

bool TMainForm::CloseChildWindows() {
    if (!FMdi) return true;
    for (QMdiSubWindow* w : FMdi->subWindowList()) w->close();
    // Closed windows go when the event loop next runs; count those left open.
    return LiveChildren().isEmpty();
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

void TMainForm::UpdatePileShapeMenu() {
    const bool circular = Data().Circular;
    for (auto& [kind, slot] : Dialogs) {
        if (!slot.Item) continue;
        bool enabled = static_cast<bool>(slot.Factory);
        if (kind == TDialogKind::CircularPile) enabled = enabled && circular;
        if (kind == TDialogKind::NoncircularPile) enabled = enabled && !circular;
        slot.Item->setEnabled(enabled);
    }
    if (SpeedButtons[7])
        SpeedButtons[7]->setEnabled(static_cast<bool>(Dialogs[TDialogKind::SoilLayers].Factory));
    if (SpeedButtons[6])
        SpeedButtons[6]->setEnabled(static_cast<bool>(Dialogs[TDialogKind::SideView].Factory));
    // The dialog of the other shape goes at once, storing nothing.
    TDialogSlot& stale =
        Dialogs[circular ? TDialogKind::NoncircularPile : TDialogKind::CircularPile];
    if (stale.Window) {
        QMdiSubWindow* w = stale.Window;
        stale.Window = nullptr;
        delete w;
    }
}

void TMainForm::DataMenuClick() {
    CommitActiveChild();
    UpdatePileShapeMenu();
}

void TMainForm::OptionsUnitsClick() {
    UnitsEnglish->setChecked(Data().Units == 1);
    UnitsSI->setChecked(Data().Units == 2);
}

void TMainForm::UnitsClick(int units) {
    Data().SetUnits(units);
    OptionsUnitsClick();
    RefreshCPTPlot();
}

void TMainForm::RefreshCPTPlot() {
    // The CPT rows were converted; the plot shows them again in its view.
    TGraphPlot& plot = Plots.MotionInput;
    if (plot.GetNumLines() != 1 || plot.GetNumPoints() != Data().CPTCount) return;
    FillCPTPlot(plot, Data().CPTRows, CPTPlotView(plot), Data().Units);
    if (plot.WindowExists && plot.PlotWindow) {
        plot.PlotWindow->Release();
        plot.WindowClosed();
        plot.Show();
    }
}

void TMainForm::CheckSpeedButtons() {
    const bool plots = PlotDataLoaded && FileExists(DataFileWithExt(tarvo::kPlotDataExt));
    for (int i : {8, 9, 10}) SpeedButtons[static_cast<std::size_t>(i)]->setEnabled(plots);
}

void TMainForm::GraphicsMenuClick() {
    const bool plots = PlotDataLoaded && FileExists(DataFileWithExt(tarvo::kPlotDataExt));
    for (QAction* item : GraphicsItems) item->setEnabled(plots);
    if (Data().PrintTZCurves == 0) Extratzcurves->setEnabled(false);
    if (Data().LoadingType == 1) {
        mTip->setEnabled(false);
        mQw->setEnabled(false);
    }
}

void TMainForm::ShowPlot(QAction* item) {
    // The plots in the order of the Graphics menu items.
    TGraphPlot* const plots[] = {
        &Plots.pltUSkin,   &Plots.pltSkin,  &Plots.pltTip,      &Plots.pltTotal,   &Plots.pltLoad,
        &Plots.pltCombine, &Plots.pltAxial, &Plots.pltTZcurves, &Plots.PltExtraTZ, &Plots.PltQw};
    for (std::size_t i = 0; i < GraphicsItems.size() && i < std::size(plots); ++i)
        if (GraphicsItems[i] == item) Guarded([plot = plots[i]] { plot->Show(); });
}

void TMainForm::ShowCPTPlot() { Plots.MotionInput.Show(); }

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
        if (!layer || layer->ColumnCount() < 8) continue;
        if (layer->Caption == sand.Caption) applySand(*layer);
        if (layer->Caption == clay.Caption) applyClay(*layer);
        // An editor open on the layer's table shows its columns as they now are.
        layer->Reopen();
    }
    sand.Reopen();
    clay.Reopen();
    FTables.D().Reopen();
}

// ---------------------------------------------------------------- files

bool TMainForm::QuerySaveChanges() {
    if (!IsModified()) return true;
    switch (Msg().ask(kSaveQuestion, TMsgButtons::YesNoCancel)) {
        case TMsgResult::No:
            return true;
        case TMsgResult::Yes:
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
    if (!CommitActiveChild() || !CloseChildWindows()) return false;
    std::unique_ptr<TProgramData> project;
    try {
        project =
            TProgramData::CreateFromFile(FTables, fileName, IsCurrentFormatPath(fileName), this);
    } catch (const std::exception& e) {
        // The project in hand stays as it was.
        Msg().info(e.what());
        return false;
    }
    ReplaceProject(std::move(project));
    std::error_code ec;
    fs::current_path(fs::path(Data().FileName).parent_path(), ec);
    SetCaption();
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
    SetModified(true);
    Msg().info(soillayers::SiltToSandMessage(rows));
}

void TMainForm::FileSaveClick() {
    PrepareLayersForSave();
    if (Data().FileName == DefaultProjectName || LowerExt(Data().FileName) == ".tvd")
        FileSaveAsClick();
    else
        Data().SaveToFile();
}

void TMainForm::FileSaveAsClick() {
    PrepareLayersForSave();
    std::string proposed = Data().FileName;
    if (LowerExt(proposed) == ".tvd") proposed = tarvo::ChangeFileExt(proposed, ".tv6d");
    tarvo::TFileDialogRequest request{"Save " + DisplayFileName(Data().FileName) + " As",
                                      kProjectFilter, kDefaultExt, proposed};
    auto finish = [this] {
        CheckSpeedButtons();
        CloseAllChildren();
    };
    if (auto choice = Services.fileDialogs->Save(request)) {
        const std::string previous = Data().FileName;
        Data().FileName = choice->path;
        SetCaption();
        try {
            Data().SaveToFile();
        } catch (...) {
            // Nothing was written under the new name: keep the old one.
            Data().FileName = previous;
            SetCaption();
            finish();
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
        const bool shown = i < RecentCount;
        item->setVisible(shown);
        if (shown)
            item->setText(QString::fromStdString(RecentMenuCaption(i, RecentFiles[i], current)));
    }
    RecentSeparator->setVisible(RecentCount > 0);
}

void TMainForm::MyFilePopupHandler(int index) {
    if (index < 0 || index >= TRecentFiles::Size) return;
    const std::string path = RecentFiles[index];
    if (path.empty()) return;
    if (QuerySaveChanges()) OpenFileName(path);
}

void TMainForm::UpdatePrevFile(const std::string& path) {
    RecentFiles.Put(path);
    UpdateRegistry();
    RecentCount = RecentFiles.Count();
}

void TMainForm::UpdateRegistry() {
    try {
        Services.settings->Write(tarvo::kWordProcessorKey, WordProcessor);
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
    Guarded([this, files] { DropFiles(files); });
}

void TMainForm::closeEvent(QCloseEvent* event) {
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
    } catch (const std::exception&) {
        // The engine never runs on a project that was not written whole.
        Msg().plain(kSaveErrorText);
        return;
    }
    if (!SaveCompleted || Data().FileName == DefaultProjectName || !CheckTaperAngle()) return;

    const std::string project = fs::absolute(Data().FileName).lexically_normal().string();
    const TEngineResult result = Runner.Run(
        project, tarvo::DefaultBannerLines(),
        [] { QApplication::setOverrideCursor(Qt::WaitCursor); },
        [] { QApplication::restoreOverrideCursor(); },
        [this, &project](int32_t status) {
            Msg().info(status == 0 ? kCompletedText : kStoppedText);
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
        case TEngineCall::Called:
            break;
        case TEngineCall::NamesFileFailed:
            Msg().plain(kNamesErrorText);
            break;
        case TEngineCall::AlreadyBound:
            Msg().info(kReinitializeText);
            break;
        case TEngineCall::BindFailed:
            Msg().info(kInitializeFailedText);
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
    if (!Services.launcher->StartDetached(WordProcessor, {file}))
        Msg().info(kWordProcessorErrorText);
}

void TMainForm::CompInputClick() { RunWordProcessor(Data().FileName); }
void TMainForm::CompKernelClick() { RunWordProcessor(DataFileWithExt(".tv6r")); }
void TMainForm::CompOutputClick() { RunWordProcessor(DataFileWithExt(tarvo::kReportExt)); }
void TMainForm::EditGRLWeapDataFile1Click() { RunWordProcessor(DataFileWithExt(".gwi")); }

void TMainForm::CompMenuClick() {
    CommitActiveChild();
    CompInput->setEnabled(FileExists(Data().FileName));
    CompKernel->setEnabled(FileExists(DataFileWithExt(".tv6r")));
    CompOutput->setEnabled(FileExists(DataFileWithExt(tarvo::kReportExt)));
    EditGRLWeapDataFile1->setEnabled(FileExists(DataFileWithExt(".gwi")));
}

// ---------------------------------------------------------------- windows

QList<QMdiSubWindow*> TMainForm::LiveChildren() const {
    // A closed child stays listed until the event loop deletes it.
    QList<QMdiSubWindow*> live;
    if (FMdi)
        for (QMdiSubWindow* w : FMdi->subWindowList())
            if (!w->isHidden()) live << w;
    return live;
}

void TMainForm::WindowMenuClick() {
    const QList<QMdiSubWindow*> children = LiveChildren();
    for (int i = 0; i < MaxWindowItems; ++i) {
        QAction* item = WindowItems[static_cast<std::size_t>(i)];
        const bool shown = i < children.size();
        item->setVisible(shown);
        if (shown) item->setText(children[i]->windowTitle());
    }
    WindowSeparator->setVisible(!children.isEmpty());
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
