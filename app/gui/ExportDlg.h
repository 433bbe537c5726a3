// ExportDlg: TDlgExport, the "Export to Excel" dialog: choosing result plots and writing them to a
// spreadsheet workbook that the desktop's spreadsheet program then opens.
#pragma once

#include <QDialog>
#include <string>

class IMessages;
class QLabel;
class QListWidget;
class QPushButton;
class TProgramData;
class TResultPlots;

namespace tarvo {
class TDocumentOpener;
}

class TDlgExport : public QDialog {
    Q_OBJECT

public:
    // The plots and the project as they stand while the dialog is open;
    // plotDataLoaded tells whether the plots hold the project's results.
    TDlgExport(TResultPlots& plots, const TProgramData& data, bool plotDataLoaded,
               IMessages& messages, tarvo::TDocumentOpener& opener, QWidget* parent = nullptr);

    // Fills the list with the ten plots: a row is enabled and checked exactly
    // when its plot can be exported now. Runs each time the dialog is shown.
    void FormActivate();
    // "Generate Excel File" is enabled while at least one row is checked.
    void CheckGenerateBtn();
    int GetNPlots() const;
    void Button1Click();  // "Select All"
    void Button2Click();  // "Unselect All"
    // "Generate Excel File": writes the checked plots' workbook beside the
    // project and opens it; errors are shown and nothing is opened.
    void Button3Click();
    void Button4Click();  // "Close Window"

    // Where the last workbook was written ("" before the first).
    const std::string& WorkbookPath() const { return FWorkbookPath; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void SetAllEnabledRows(bool checked);

    TResultPlots& Plots;
    const TProgramData& Data;
    bool PlotDataLoaded;
    IMessages& Messages;
    tarvo::TDocumentOpener& Opener;
    std::string FWorkbookPath;

    QListWidget* CheckListBox1 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* Button3 = nullptr;
    QPushButton* Button4 = nullptr;
    QLabel* Label3 = nullptr;
};
