// MainMenus: the main window's menus and tool bar, and the rules that enable their items.
#include <QAction>
#include <QActionGroup>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

#include "ExportDlg.h"
#include "Main.h"
#include "MainIcons.h"
#include "NamesFile.h"

using namespace mainlogic;

// Builds the main window's menus and tool bar and sets which of their items are enabled. AddItem
// creates an action and connects it only when a handler is given; with commit set, a failed
// CommitActiveChild drops the command. Most commands run inside Guarded, which turns exceptions
// into messages. Actions whose state changes later are kept in members, and the aboutToShow slots
// refresh them from the project data, the files on disk or the open windows just before a menu
// appears. CreateToolBar must run before CheckSpeedButtons, which uses its buttons without testing
// them.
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

// Qt does not support exceptions that leave a slot, so slots wrap their work in this call. Only
// types derived from std::exception are caught; anything else still propagates. The command runs
// before the call returns, and the part of it after the throw is skipped.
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
    // A fixed set of actions is created once, without text and hidden. The index i is captured by
    // value and counts from 0, while the object names count from 1: RecentFile1 calls
    // MyFilePopupHandler(0).
    for (int i = 0; i < TRecentFiles::Size; ++i) {
        QAction* item = file->addAction(QString());
        item->setObjectName(QString("RecentFile%1").arg(i + 1));
        item->setVisible(false);
        connect(item, &QAction::triggered, this,
                [this, i] { Guarded([this, i] { MyFilePopupHandler(i); }); });
        RecentItems[static_cast<std::size_t>(i)] = item;
    }
    RecentSeparator = file->addSeparator();
    // The recent items' tips give their whole paths.
    file->setToolTipsVisible(true);
    AddItem(file, "FileExit", "E&xit", &TMainForm::FileExitClick);
    // Qt emits aboutToShow before the menu is displayed, so changes made by FileMenuClick are
    // already visible when it opens.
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
    // Adds a command that opens a dialog. AddItem gets a null handler and so connects nothing; the
    // connection made here commits the active child and, if that succeeds, shows the dialog of
    // this kind. The action is also recorded in its Dialogs slot, where UpdatePileShapeMenu finds
    // it to enable or disable it.
    auto addDialogItem = [this](QMenu* menu, const DialogItem& d) {
        QAction* item = AddItem(menu, d.name, d.caption, nullptr);
        // Copied because d can refer to a temporary, as in the Options and Computation calls
        // below, which is gone by the time the action is triggered.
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
    // An action group is exclusive by default, so ticking one unit system clears the other.
    auto* unitGroup = new QActionGroup(this);
    UnitsEnglish = units->addAction("&English Units (kips, ft, in)");
    UnitsEnglish->setObjectName("UnitsEnglish");
    UnitsSI = units->addAction("&S.I. Units (kN, m, mm)");
    UnitsSI->setObjectName("UnitsSI");
    // The tags are the values of Data().Units: 1 for English and 2 for SI. OptionsUnitsClick
    // compares against the same numbers, so the two places must change together.
    for (auto [item, tag] : {std::pair{UnitsEnglish, 1}, std::pair{UnitsSI, 2}}) {
        item->setCheckable(true);
        unitGroup->addAction(item);
        // A structured binding cannot be captured by a lambda before C++20, hence the plain copy.
        const int n = tag;
        connect(item, &QAction::triggered, this, [this, n] {
            Guarded([this, n] {
                if (CommitActiveChild()) UnitsClick(n);
            });
        });
    }
    // Qt ticks the clicked unit at once, even when the commit fails and UnitsClick is not called.
    // Reading the stored unit each time the submenu opens puts the tick right again.
    connect(units, &QMenu::aboutToShow, this, [this] { OptionsUnitsClick(); });
    PrintExtratz1 = addDialogItem(
        options, {TDialogKind::TZPrint, "PrintExtratz1", "Print t-z Curves at Additional Depths "});
    // Triggering a checkable action flips its tick, although this command only opens a dialog. The
    // slot for the Options menu below therefore sets the tick from PrintTZCurves before each
    // display.
    PrintExtratz1->setCheckable(true);
    addDialogItem(options, {TDialogKind::ControlOptions, "CompText", "Control &Options"});
    // The critical-depth dialog has no visible command; the Computation Methods
    // dialog edits the same choice.
    addDialogItem(options, {TDialogKind::CriticalDepth, "CriticalDepthOptiononlyforUSARMYMethod1",
                            "Critical Depth Option (only for US ARMY Method)"})
        ->setVisible(false);
    connect(options, &QMenu::aboutToShow, this, [this] {
        Guarded([this] {
            // Runs first so that the lines below read the values just stored. The result is
            // ignored because the menu opens either way, and the dialog items commit again before
            // they act.
            CommitActiveChild();
            UpdatePileShapeMenu();
            PrintExtratz1->setChecked(Data().PrintTZCurves == 1);
        });
    });

    QMenu* comp = menuBar()->addMenu("&Computation");
    comp->setObjectName("CompMenu");
    AddItem(comp, "CompRun", "&Run Analysis", &TMainForm::CompRunClick);
    // This action and the three others kept in members here are enabled by CompMenuClick according
    // to which files exist.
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
        // One slot body serves all rows: the action itself tells ShowPlot which plot is wanted.
        connect(item, &QAction::triggered, this, [this, item] { ShowPlot(item); });
        GraphicsItems.push_back(item);
    }
    // The indexes follow the row order of the plots table: 2 is mTip, 8 is Extratzcurves and 9 is
    // mQw. Inserting or moving a row means adjusting them, or GraphicsMenuClick would disable the
    // wrong items.
    mTip = GraphicsItems[2];
    Extratzcurves = GraphicsItems[8];
    mQw = GraphicsItems[9];
    // The export item stays hidden; its dialog is complete and reachable by the action.
    QAction* excel = AddItem(graphics, "ExporExcel", "Export Plots to Excel", nullptr);
    excel->setVisible(false);
    connect(excel, &QAction::triggered, this, [this] {
        Guarded([this] {
            if (!CommitActiveChild()) return;
            // The trailing underscore is there because export is a C++ keyword. exec() blocks
            // until the dialog is closed, so a local object lives long enough.
            TDlgExport export_(Plots, Data(), PlotDataLoaded, Msg(), *Services.opener, this);
            export_.exec();
        });
    });
    connect(graphics, &QMenu::aboutToShow, this, [this] { GraphicsMenuClick(); });

    QMenu* window = menuBar()->addMenu("&Window");
    window->setObjectName("WindowMenu");
    // These two pass false for commit, so windows can be rearranged even while the active child
    // holds values that cannot be stored.
    AddItem(window, "WindowCascade", "&Cascade", &TMainForm::WindowCascadeClick, false);
    AddItem(window, "WindowArrange", "&Arrange Icons", &TMainForm::WindowArrangeClick, false);
    WindowSeparator = window->addSeparator();
    // A fixed pool of hidden items, given text and shown by WindowMenuClick. Item i passes its
    // position to ActivateMenuClick, matching the i-th window listed when the menu opened.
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
    // Opening this menu only stores the active child's values; no item here changes state.
    connect(help, &QMenu::aboutToShow, this, [this] { Guarded([this] { CommitActiveChild(); }); });
}

// The row order in the table sets the order on screen, while number sets the object name and the
// index in SpeedButtons. So New File, number 2, stands before Open File, number 1. Only the New,
// Open, Save and Run rows ask for a commit before acting.
void TMainForm::CreateToolBar() {
    QToolBar* bar = addToolBar("Tools");
    bar->setObjectName("ToolBar");
    bar->setMovable(false);
    struct Button {
        int number;
        const char* hint;
        TToolIcon icon;
        std::function<void()> action;
        bool commit;
    };
    const Button buttons[] = {
        {2, "New File", TToolIcon::NewFile, [this] { FileNewClick(); }, true},
        {1, "Open File", TToolIcon::OpenFile, [this] { FileOpenClick(); }, true},
        {3, "Save File", TToolIcon::SaveFile, [this] { FileSaveClick(); }, true},
        {4, "Run Data File", TToolIcon::Run, [this] { CompRunClick(); }, true},
        {7, "Soil layer Data", TToolIcon::SoilLayers,
         [this] { ShowDialog(TDialogKind::SoilLayers); }, false},
        {5, "View Output", TToolIcon::ViewOutput, [this] { CompOutputClick(); }, false},
        {6, "View Soil Profile", TToolIcon::SoilProfile,
         [this] { ShowDialog(TDialogKind::SideView); }, false},
        {8, "Combined Plot", TToolIcon::CombinedPlot, [this] { Plots.pltCombine.Show(); }, false},
        {9, "t-z Curves", TToolIcon::TZCurves, [this] { Plots.pltTZcurves.Show(); }, false},
        {10, "Load vs. Settlement", TToolIcon::LoadSettlement, [this] { Plots.pltAxial.Show(); },
         false},
    };
    for (const Button& b : buttons) {
        auto* button = new QToolButton(bar);
        button->setObjectName(QString("SpeedButton%1").arg(b.number));
        button->setToolTip(b.hint);
        // The buttons act by mouse and through their menu items' keys; they
        // never take the keyboard focus from the field the user types in.
        button->setFocusPolicy(Qt::NoFocus);
        button->setIcon(ToolBarIcon(b.icon, *style()));
        bar->addWidget(button);
        // Numbers run from 1 to 10 and are used as indexes unchanged, so the array needs at least
        // 11 entries and entry 0 gets no button here.
        SpeedButtons[static_cast<std::size_t>(b.number)] = button;
        if (b.action) {
            // The table is local to this method, so the slot must own copies; a reference to b
            // would dangle after the method returns.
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
    // CheckSpeedButtons enables these three once plot data is available; buttons 6 and 7 above are
    // left to UpdatePileShapeMenu.
    for (int i : {8, 9, 10}) SpeedButtons[static_cast<std::size_t>(i)]->setEnabled(false);
}

// Enables each dialog command whose slot has a factory, then narrows the two pile commands by
// shape. With Circular set, the circular item follows its factory and the noncircular one is
// disabled, whatever its factory. It also deletes an open window of the other shape, so a caller
// must not hold on to that window across this call.
void TMainForm::UpdatePileShapeMenu() {
    const bool circular = Data().Circular;
    for (auto& [kind, slot] : Dialogs) {
        // A slot can exist without a menu action, so the pointer is tested before use.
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
        // Cleared before the delete, so that code running during the destruction finds no window
        // in the slot instead of one half destroyed.
        stale.Window = nullptr;
        delete w;
    }
}

void TMainForm::DataMenuClick() {
    // Comes before the update so that the pile commands follow the shape as it stands after the
    // commit.
    CommitActiveChild();
    UpdatePileShapeMenu();
}

void TMainForm::OptionsUnitsClick() {
    UnitsEnglish->setChecked(Data().Units == 1);
    UnitsSI->setChecked(Data().Units == 2);
}

void TMainForm::CheckSpeedButtons() {
    // Both conditions are needed: data in memory does not count once its file has gone from disk.
    // GraphicsMenuClick uses the same test, which keeps the buttons and the menu in step.
    const bool plots = PlotDataLoaded && FileExists(DataFileWithExt(tarvo::kPlotDataExt));
    for (int i : {8, 9, 10}) SpeedButtons[static_cast<std::size_t>(i)]->setEnabled(plots);
}

void TMainForm::GraphicsMenuClick() {
    const bool plots = PlotDataLoaded && FileExists(DataFileWithExt(tarvo::kPlotDataExt));
    // The general rule goes first and the lines below only switch items off. In the reverse order
    // this loop would enable them again.
    for (QAction* item : GraphicsItems) item->setEnabled(plots);
    if (Data().PrintTZCurves == 0) Extratzcurves->setEnabled(false);
    // Loading type 1 rules out the tip resistance and Q-w plots even when plot data is present.
    if (Data().LoadingType == 1) {
        mTip->setEnabled(false);
        mQw->setEnabled(false);
    }
}

void TMainForm::CompMenuClick() {
    CommitActiveChild();
    // Tests the project file itself, while the lines below test paths that DataFileWithExt forms
    // from an extension. The check is repeated at each opening, so files created or removed
    // meanwhile are noticed.
    CompInput->setEnabled(FileExists(Data().FileName));
    CompKernel->setEnabled(FileExists(DataFileWithExt(".tv6r")));
    CompOutput->setEnabled(FileExists(DataFileWithExt(tarvo::kReportExt)));
    EditGRLWeapDataFile1->setEnabled(FileExists(DataFileWithExt(".gwi")));
}

void TMainForm::WindowMenuClick() {
    const QList<QMdiSubWindow*> children = LiveChildren();
    for (int i = 0; i < MaxWindowItems; ++i) {
        QAction* item = WindowItems[static_cast<std::size_t>(i)];
        // With three windows, items 0 to 2 are shown and the rest hidden, which also clears
        // entries left from an earlier opening. Windows beyond MaxWindowItems get no entry.
        const bool shown = i < children.size();
        item->setVisible(shown);
        if (shown) item->setText(children[i]->windowTitle());
    }
    WindowSeparator->setVisible(!children.isEmpty());
}
