// Main: TMainForm, the program's main window: menus, tool bar, child windows, project files, recent
// files and Run Analysis.
#pragma once

#include <QMainWindow>
#include <QStringList>
#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "DataUnit.h"
#include "EngineRunner.h"
#include "FileDialogs.h"
#include "Launcher.h"
#include "MainLogic.h"
#include "Messages.h"
#include "NumericLocale.h"
#include "PlotReader.h"
#include "ProjectTables.h"
#include "Settings.h"

class QAction;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QToolButton;

// What a child window of the main window offers it: storing the values on
// screen into the project (called before every menu command; false when
// they could not be stored, which stops the command) and loading them again
// (after the unit system changed).
class IChildForm {
public:
    virtual ~IChildForm() = default;
    virtual void FormActivate() = 0;
    virtual bool FormDeactivate() = 0;
};

// The input dialogs and views the main window creates on first use.
enum class TDialogKind {
    Title,               // TdlgTitle
    ComputationMethods,  // TfrmWaterDepth
    Material,            // TfrmMaterial
    CircularPile,        // TfrmShaftpeneta
    NoncircularPile,     // TfrmNCsection
    SoilLayers,          // TDlgSoilLayers
    CPTData,             // TDlgInputMotion
    ControlOptions,      // TDlgOptions
    TZPrint,             // TDlgTZPrint
    SideView,            // TDlgSideView
    CriticalDepth,       // TDlgBlock
};

// The outside services the window uses. Any left empty is the real one.
struct TMainServices {
    IMessages* messages = nullptr;
    tarvo::TFileDialogs* fileDialogs = nullptr;
    tarvo::TProcessLauncher* launcher = nullptr;
    tarvo::TDocumentOpener* opener = nullptr;
    tarvo::TSettingsStore* settings = nullptr;
    tarvo::TNumericLocale* locale = nullptr;
};

class TMainForm : public QMainWindow, public TProjectHost {
    Q_OBJECT

public:
    explicit TMainForm(TMainServices services = {}, QStringList arguments = {},
                       QWidget* parent = nullptr);
    ~TMainForm() override;

    // The project and its tables.
    TProgramData& Data() const { return *FData; }
    TProjectTables& Tables() { return FTables; }
    QMdiArea* MdiArea() const { return FMdi; }
    // The result plots the plot data file fills.
    TResultPlots& ResultPlots() { return Plots; }
    // The file dialogs the window's commands and dialogs use.
    tarvo::TFileDialogs& FileDialogs() const { return *Services.fileDialogs; }

    // Where the engine, the help and the manuals are looked for; the
    // program's own directory unless set.
    void SetProgramDirectory(const std::filesystem::path& dir);
    const std::filesystem::path& ProgramDir() const { return FProgramDir; }
    bool EngineBound() const { return Runner.EngineBound(); }
    // The folder of the project file, where the file dialogs of the plots
    // and of the elevation view start; empty for a project never saved.
    std::string ProjectFolder() const;

    // A dialog becomes available to its menu item once its window exists.
    using TDialogFactory = std::function<QWidget*()>;
    void SetDialogFactory(TDialogKind kind, TDialogFactory factory);
    bool DialogOpen(TDialogKind kind) const;
    QWidget* Dialog(TDialogKind kind) const;
    void ShowDialog(TDialogKind kind);

    // The modified mark; clearing it clears every table's changed flag.
    bool IsModified() const;
    void SetModified(bool flag);

    // File commands.
    void FileNewClick();
    void FileOpenClick();
    void FileSaveClick();
    void FileSaveAsClick();
    void FileExitClick();
    void FileMenuClick();
    void MyFilePopupHandler(int index);
    bool QuerySaveChanges();
    bool OpenFileName(const std::string& fileName, bool addToRecent = true);
    void UpdatePrevFile(const std::string& path);
    void UpdateRegistry();
    void FormCreate();
    void FormShow();
    // Opens the first of the dropped files as a project.
    void DropFiles(const QStringList& files);

    // Computation.
    void CompRunClick();
    bool CheckTaperAngle();
    bool ReadPlotFile(const std::string& fileName, bool showErrors);
    // Writes the GRLWEAP input file beside the project; a failure is shown.
    void WriteGRLWEAP();
    void RunWordProcessor(const std::string& file);
    void CompInputClick();
    void CompKernelClick();
    void CompOutputClick();
    void EditGRLWeapDataFile1Click();
    void CompMenuClick();

    // Options, data and window state.
    void UnitsClick(int units);
    // The CPT data plot shown again in the project's units.
    void RefreshCPTPlot();
    void OptionsUnitsClick();
    void DataMenuClick();
    void GraphicsMenuClick();
    void WindowMenuClick();
    void ActivateMenuClick(int tag);
    void WindowCascadeClick();
    void WindowArrangeClick();
    void UpdatePileShapeMenu();
    void CheckSpeedButtons();
    void VisibleOffshoreColumns();
    // False when the active child could not store what it shows.
    bool CommitActiveChild();
    // Shows the CPT profile the CPT data dialog filled (the plot MotionInput).
    void ShowCPTPlot();
    // Moves a child window so that it lies inside the visible client area
    // (its top left corner in view when it is larger than the area).
    void FitInsideClientArea(QMdiSubWindow* child) const;
    // Closes every child window, first to last.
    void CloseAllChildren() override { CloseChildWindows(); }
    // The same; false when a child refused to close.
    bool CloseChildWindows();

    // Help.
    void HelpContentsClick();
    void UserManual1Click();
    void TechnicalManual1Click();
    void HelpAboutClick();
    void CheckforUpdates1Click();
    static std::string GetVersionText() { return mainlogic::kVersionText; }
    static std::string GetReleaseDateText();

    // TProjectHost
    void ShowMessage(const std::string& text) override;
    void UnitsChanged() override;
    // Every open dialog loads its controls from the project again, dropping
    // what it showed: after the project changed beneath it (units, layers).
    void ReloadOpenDialogs();

    std::string WordProcessor;
    bool PlotDataLoaded = false;
    bool SaveCompleted = true;
    mainlogic::TRecentFiles RecentFiles;
    int RecentCount = 0;

    // The base text of the clay table's comments, before the offshore line.
    std::string ClayComments;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void CreateMenus();
    void CreateToolBar();
    QAction* AddItem(QMenu* menu, const char* name, const QString& caption,
                     void (TMainForm::*handler)(), bool commit = true);
    // Runs a command; an error it raises is shown in an information box.
    void Guarded(const std::function<void()>& command);
    IMessages& Msg() const;
    void SetCaption();
    // The window title as it should read now: the project's caption, or the
    // caption with the title of a maximised child window shown beside it.
    bool TitleIsCurrent() const;
    std::string DataFileWithExt(const char* ext) const;
    void OpenBesideProgram(const char* file);
    void ReplaceProject(std::unique_ptr<TProgramData> project);
    void SetTableComments();
    void ReadSettingsOnShow();
    void ShowPlot(QAction* item);
    void FileNewClickWithoutQuestion();
    // Before a save: silt layers the chosen methods cannot use become sand, with a notice.
    void PrepareLayersForSave();
    // Closes the child windows, the plot windows too unless keepPlots; false
    // when a window that was to close refused.
    bool CloseChildren(bool keepPlots);
    QList<QMdiSubWindow*> LiveChildren() const;

    struct TDialogSlot {
        TDialogFactory Factory;
        QMdiSubWindow* Window = nullptr;  // set while the dialog is open
        QAction* Item = nullptr;
    };

    // Owned real services, made when none was given.
    std::unique_ptr<TQtMessages> OwnMessages;
    std::unique_ptr<tarvo::TQtFileDialogs> OwnDialogs;
    std::unique_ptr<tarvo::TQtProcessLauncher> OwnLauncher;
    std::unique_ptr<tarvo::TDesktopOpener> OwnOpener;
    std::unique_ptr<tarvo::TQtSettingsStore> OwnSettings;
    std::unique_ptr<tarvo::TProcessNumericLocale> OwnLocale;
    TMainServices Services;

    QStringList Arguments;
    std::filesystem::path FProgramDir;
    TProjectTables FTables;
    std::unique_ptr<TProgramData> FData;
    TResultPlots Plots;
    tarvo::TEngineRunner Runner;
    bool Shown = false;
    // The project's caption, kept apart from the window title a maximised
    // child window adds its own title to.
    QString FCaption;
    bool FRestoringTitle = false;

    QMdiArea* FMdi = nullptr;
    std::map<TDialogKind, TDialogSlot> Dialogs;
    std::array<QAction*, mainlogic::TRecentFiles::Size> RecentItems{};
    QAction* RecentSeparator = nullptr;
    static constexpr int MaxWindowItems = 50;
    std::array<QAction*, MaxWindowItems> WindowItems{};
    QAction* WindowSeparator = nullptr;
    QAction* UnitsEnglish = nullptr;
    QAction* UnitsSI = nullptr;
    QAction* PrintExtratz1 = nullptr;
    QAction* CompInput = nullptr;
    QAction* CompKernel = nullptr;
    QAction* CompOutput = nullptr;
    QAction* EditGRLWeapDataFile1 = nullptr;
    std::vector<QAction*> GraphicsItems;
    QAction* mTip = nullptr;
    QAction* mQw = nullptr;
    QAction* Extratzcurves = nullptr;
    std::array<QToolButton*, 11> SpeedButtons{};  // 1 .. 10
};
