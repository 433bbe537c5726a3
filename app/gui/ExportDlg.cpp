// ExportDlg: TDlgExport, the "Export to Excel" dialog.
#include "ExportDlg.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <exception>

#include "DataUnit.h"
#include "ExportPlots.h"
#include "Launcher.h"
#include "Messages.h"
#include "PlotReader.h"
#include "PltData.h"

namespace {

constexpr const char* kOpenNote =
    "The workbook is written beside the project and opened with the spreadsheet program "
    "(if available). ";
constexpr const char* kWaitNote = "Please wait until all the data has been exported to Excel.";
constexpr const char* kWillWriteNote = "The workbook will be written to ";
constexpr const char* kWrittenNote = "The workbook was written to ";
constexpr const char* kNotOpenedText = "No program could be found to open the workbook ";

// Keeps the wait cursor up while the workbook is built, whatever happens.
struct TWaitCursor {
    // Qt keeps override cursors on a stack, so each set needs exactly one restore; tying the pair
    // to a scope keeps them balanced.
    TWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TWaitCursor() { QApplication::restoreOverrideCursor(); }
};

}  // namespace

// The plots, project data, messages and opener are held by reference and must outlive the dialog,
// while plotDataLoaded is copied and stays as it was at construction. The list is left empty here
// and is filled when the dialog is shown.
TDlgExport::TDlgExport(TResultPlots& plots, const TProgramData& data, bool plotDataLoaded,
                       IMessages& messages, tarvo::TDocumentOpener& opener, QWidget* parent)
    : QDialog(parent),
      Plots(plots),
      Data(data),
      PlotDataLoaded(plotDataLoaded),
      Messages(messages),
      Opener(opener) {
    setObjectName("DlgExport");
    setWindowTitle("Export to Excel");
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    auto addNote = [&](const char* name, const QString& text) {
        auto* label = new QLabel(text, this);
        label->setObjectName(name);
        label->setWordWrap(true);
        layout->addWidget(label);
        return label;
    };
    addNote("Label1", kOpenNote);
    addNote("Label2", kWaitNote);
    Label3 = addNote("Label3", QString());
    // Lets the user select the workbook's path with the mouse and copy it.
    Label3->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* group = new QGroupBox("Available Plots", this);
    group->setObjectName("GroupBox1");
    auto* groupLayout = new QVBoxLayout(group);
    CheckListBox1 = new QListWidget(group);
    CheckListBox1->setObjectName("CheckListBox1");
    groupLayout->addWidget(CheckListBox1);
    layout->addWidget(group);

    auto* buttons = new QHBoxLayout;
    // Takes a member function pointer, so one helper can wire every button to its own handler.
    auto addButton = [&](const char* name, const char* caption, void (TDlgExport::*handler)()) {
        auto* button = new QPushButton(caption, this);
        button->setObjectName(name);
        // Push buttons in a QDialog are auto-default otherwise, and Enter would press one of them.
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, [this, handler] { (this->*handler)(); });
        buttons->addWidget(button);
        return button;
    };
    Button1 = addButton("Button1", "Select All", &TDlgExport::Button1Click);
    Button2 = addButton("Button2", "Unselect All", &TDlgExport::Button2Click);
    Button3 = addButton("Button3", "Generate Excel File", &TDlgExport::Button3Click);
    Button4 = addButton("Button4", "Close Window", &TDlgExport::Button4Click);
    layout->addLayout(buttons);

    // A single row checked or unchecked updates the generate button at once.
    connect(CheckListBox1, &QListWidget::itemChanged, this, [this] { CheckGenerateBtn(); });
}

void TDlgExport::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormActivate();
}

// Rebuilds the list from the current plots, so check marks the user changed earlier are lost
// whenever the dialog is shown again.
void TDlgExport::FormActivate() {
    const auto plots = exportplots::ExportablePlots(Plots);
    const auto enabled = exportplots::ExportRowsEnabled(Plots, Data, PlotDataLoaded);
    {
        // Keeps itemChanged silent while the rows are replaced; the button is brought up to date
        // once at the end instead.
        const QSignalBlocker block(CheckListBox1);
        CheckListBox1->clear();
        for (std::size_t i = 0; i < plots.size(); ++i) {
            auto* item = new QListWidgetItem(QString::fromStdString(plots[i]->Caption));
            // A plot that cannot be exported is still listed, only disabled. Row i therefore
            // always stands for plot i, which Button3Click relies on when it turns rows back into
            // plots.
            Qt::ItemFlags flags = Qt::ItemIsUserCheckable | Qt::ItemIsSelectable;
            if (enabled[i]) flags |= Qt::ItemIsEnabled;
            item->setFlags(flags);
            item->setCheckState(enabled[i] ? Qt::Checked : Qt::Unchecked);
            CheckListBox1->addItem(item);
        }
    }
    // Once a workbook has been written, the label goes on naming it. Before that it previews the
    // target, and a path that cannot be worked out only leaves the label blank, since the same
    // call reports its error when the user generates the file.
    if (FWorkbookPath.empty()) {
        try {
            Label3->setText(kWillWriteNote +
                            QString::fromStdString(exportplots::WorkbookPathFor(Data.FileName)) +
                            ".");
        } catch (const std::exception&) {
            Label3->clear();
        }
    }
    CheckGenerateBtn();
}

// Counts check marks without looking at the enabled flag; the two agree because disabled rows are
// filled in unchecked and SetAllEnabledRows passes them over.
int TDlgExport::GetNPlots() const {
    int n = 0;
    for (int i = 0; i < CheckListBox1->count(); ++i)
        if (CheckListBox1->item(i)->checkState() == Qt::Checked) ++n;
    return n;
}

void TDlgExport::CheckGenerateBtn() { Button3->setEnabled(GetNPlots() > 0); }

// Disabled rows keep their unchecked state, so "Select All" cannot bring in a plot without data.
// Signals are blocked to avoid recounting the list for each row changed.
void TDlgExport::SetAllEnabledRows(bool checked) {
    {
        const QSignalBlocker block(CheckListBox1);
        for (int i = 0; i < CheckListBox1->count(); ++i) {
            QListWidgetItem* item = CheckListBox1->item(i);
            if (item->flags() & Qt::ItemIsEnabled)
                item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
        }
    }
    CheckGenerateBtn();
}

void TDlgExport::Button1Click() { SetAllEnabledRows(true); }

void TDlgExport::Button2Click() { SetAllEnabledRows(false); }

void TDlgExport::Button4Click() { close(); }

void TDlgExport::Button3Click() {
    // Only rows that can be exported now count, whatever their check mark.
    const auto plots = exportplots::ExportablePlots(Plots);
    // Worked out afresh, because the plots and the project are references and may have changed
    // since the list was filled.
    const auto enabled = exportplots::ExportRowsEnabled(Plots, Data, PlotDataLoaded);
    std::vector<const TGraphPlot*> chosen;
    // Bounded by both the list and the plot count, so a list that was never filled gives no
    // selection and the method returns without writing.
    for (int i = 0; i < CheckListBox1->count() && i < exportplots::kPlotCount; ++i) {
        const auto row = static_cast<std::size_t>(i);
        if (CheckListBox1->item(i)->checkState() == Qt::Checked && enabled[row])
            chosen.push_back(plots[row]);
    }
    if (chosen.empty()) return;

    std::string path;
    try {
        // Lives inside the try block, so on failure the normal cursor is back before the message
        // is shown.
        const TWaitCursor wait;
        // The name is chosen anew at each press, so generating twice makes a second file, such as
        // "NAME (2).xlsx", if the first still exists.
        path = exportplots::WorkbookPathFor(Data.FileName);
        exportplots::WriteWorkbook(path, chosen);
    } catch (const std::exception& e) {
        Messages.info(e.what());
        return;
    }
    // Reached only after a successful write; a failed attempt leaves the previous path and label
    // in place.
    FWorkbookPath = path;
    Label3->setText(kWrittenNote + QString::fromStdString(path) + ".");
    // Failing to open the workbook does not undo the export: the file stays, and the message tells
    // the user where it is.
    if (!Opener.OpenFile(path)) Messages.info(kNotOpenedText + path + ".");
}
