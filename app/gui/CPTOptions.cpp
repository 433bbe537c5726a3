// CPTOptions: TDlgInputMotion, the "Data of Cone Penetration Test" dialog: the user's CPT text
// file, how to read it, and its plots as Qc, converted SPT or converted Su against depth.
#include "CPTOptions.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "DataEdit.h"
#include "Evaluate.h"
#include "FileDialogs.h"
#include "Messages.h"

namespace {

// Takes the name of a CPT text file and the settings for reading it, and turns the file into the
// project's CPT rows and a plot. The three graphics buttons share GraphicsClick, which checks the
// file and the entries, has ReadMotionData read and store the rows, and then shows the plot in the
// chosen view. The file name and three counts travel between the edits and the project through
// LoadControls and StoreControls, while the stress factor stays in its edit. User changes are
// compared with the project's values before UserEdited is called.
constexpr const char* kCaption = "Data of Cone Penetration Test";
constexpr const char* kBrowseFilter = "CPT recors(.txt)|*.txt;*.acc|All Files (*.*)|*.*";

// Clamps before the cast, because converting a value outside the range of int is undefined. An
// entry of 3000000000 thus gives 2147483647.
int Rounded(long double v) {
    return static_cast<int>(std::clamp<long double>(Round(v), -2147483648.0L, 2147483647.0L));
}

// The error_code overload reports trouble by returning false instead of throwing, so an empty
// name, a folder or an unreachable path all count as no file.
bool FileExists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

// Fills one grid row, label in column 0 and edit in column 1. The caption is given to the edit,
// which is linked to the label beforehand.
TDataEdit* MakeEdit(QWidget* parent, const char* name, const char* caption, QGridLayout* grid,
                    int row) {
    auto* label = new QLabel(parent);
    label->setWordWrap(true);
    auto* edit = new TDataEdit(parent);
    edit->setObjectName(name);
    edit->SetEditLabel(label);
    edit->SetCaption(caption);
    grid->addWidget(label, row, 0);
    grid->addWidget(edit, row, 1);
    return edit;
}

}  // namespace

TDlgInputMotion::TDlgInputMotion(TMainForm& main) : TInputDialog(main, "DlgInputMotion", kCaption) {
    auto* grid = new QGridLayout(this);
    int row = 0;

    grid->addWidget(new QLabel("Name of file for input cone data", this), row++, 0, 1, 2);
    EdtWord = new QLineEdit(this);
    EdtWord->setObjectName("EdtWord");
    grid->addWidget(EdtWord, row++, 0, 1, 2);
    BtnBrowse = new QPushButton("&Browse...", this);
    BtnBrowse->setObjectName("BtnBrowse");
    Button1 = new QPushButton("Edit File", this);
    Button1->setObjectName("Button1");
    // No row++ here, since Edit File goes into the same row; the next line moves on.
    grid->addWidget(BtnBrowse, row, 0);
    grid->addWidget(Button1, row++, 1);

    DataEdit4 = MakeEdit(this, "DataEdit4", "Number of header lines in file containing cone data",
                         grid, row++);
    DataEdit4->SetIntegerOnly(true);
    DataEdit4->SetMaxVal(50);
    DataEdit1 =
        MakeEdit(this, "DataEdit1", "Number of data lines to be read from the file", grid, row++);
    DataEdit1->SetIntegerOnly(true);
    // The engine holds at most this many CPT rows.
    DataEdit1->SetMaxVal(MaxCPTDataLines);
    DataEdit1->SetMinVal(2);
    DataEdit1->SetNumber(2);
    DataEdit5 =
        MakeEdit(this, "DataEdit5", "Number of data columns per line to be read from the data file",
                 grid, row++);
    DataEdit5->SetIntegerOnly(true);
    DataEdit5->SetMaxVal(20);
    // Depth and Qc take the first two columns, so a line needs at least 2.
    DataEdit5->SetMinVal(2);
    DataEdit5->SetNumber(2);
    grid->addWidget(new QLabel("( The first two columns are reserved for Depth and  Qc )", this),
                    row++, 0, 1, 2);
    DataEdit6 = MakeEdit(this, "DataEdit6", "Unit conversion factor for stress, Ua", grid, row++);
    DataEdit6->SetMaxVal(1e+100L);
    // A factor of 1 suits a file already in the units named below; the other settings do not
    // affect it.
    DataEdit6->SetNumber(1.0L);
    grid->addWidget(
        new QLabel("( ksf is required for English units and kPa is used for S.I. units)", this),
        row++, 0, 1, 2);
    grid->addWidget(
        new QLabel("(Ex. Ua=1000 if MPa instead of kPa is used in the field CPT data.)", this),
        row++, 0, 1, 2);

    // Takes the member pointer by reference, so the call itself sets Image1 or a SpeedButton. The
    // caption's leading space is trimmed for the tooltip only.
    auto graphics = [&](QPushButton*& button, const char* name, const char* caption) {
        button = new QPushButton(caption, this);
        button->setObjectName(name);
        button->setToolTip(QString(caption).trimmed());
        grid->addWidget(button, row++, 0, 1, 2);
    };
    graphics(Image1, "Image1", " Graphics Button - Qc versus depth");
    graphics(SpeedButton1, "SpeedButton1", " Graphics Button - Converted SPT versus depth");
    graphics(SpeedButton2, "SpeedButton2", " Graphics Button - Converted Su versus depth");
    Button2 = new QPushButton("Close", this);
    Button2->setObjectName("Button2");
    grid->addWidget(Button2, row++, 1);

    // Every command may raise; its message is shown and the dialog stays.
    auto guarded = [](auto command) {
        // The command is captured by copy because the connection outlives this constructor.
        // Catching here matters, as Qt does not support exceptions that leave a slot and pass
        // through its event loop.
        return [command] {
            try {
                command();
            } catch (const std::exception& e) {
                Messages().info(e.what());
            }
        };
    };
    connect(BtnBrowse, &QPushButton::clicked, this, guarded([this] { BtnBrowseClick(); }));
    connect(Button1, &QPushButton::clicked, this, guarded([this] { Button1Click(); }));
    connect(Image1, &QPushButton::clicked, this, guarded([this] { Image1Click(); }));
    connect(SpeedButton1, &QPushButton::clicked, this, guarded([this] { SpeedButton1Click(); }));
    connect(SpeedButton2, &QPushButton::clicked, this, guarded([this] { SpeedButton2Click(); }));
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    // textChanged also fires on setText, so Edit File follows a loaded or browsed name too;
    // textEdited fires for typing alone.
    connect(EdtWord, &QLineEdit::textChanged, this, [this] { EdtWordChange(); });
    // Only what the user types marks the project modified, not the loading.
    connect(EdtWord, &QLineEdit::textEdited, this, [this] {
        if (EdtWord->text().toStdString() != Data().CPTInputFile) UserEdited();
    });
    connect(DataEdit4, &QLineEdit::textEdited, this,
            [this] { NumberEdited(DataEdit4, Data().CPTHeaderLines); });
    connect(DataEdit1, &QLineEdit::textEdited, this,
            [this] { NumberEdited(DataEdit1, Data().CPTDataLines); });
    connect(DataEdit5, &QLineEdit::textEdited, this,
            [this] { NumberEdited(DataEdit5, Data().CPTColumns); });
    // Ua is no project value: any Ua but 0 differs from the value never stored.
    connect(DataEdit6, &QLineEdit::textEdited, this, [this] { NumberEdited(DataEdit6, 0); });
    // The reading settings are at hand before the dialog is first shown.
    FormActivate();
}

void TDlgInputMotion::NumberEdited(TDataEdit* edit, long double stored) {
    try {
        if (edit->Number() == stored) return;
    } catch (const Exception&) {
        // Half-typed formulas count as a change.
    }
    UserEdited();
}

void TDlgInputMotion::LoadControls() {
    const TProgramData& data = Data();
    DataEdit1->SetNumber(data.CPTDataLines);
    // This setText runs EdtWordChange through textChanged but not the textEdited handler, so
    // loading does not call UserEdited.
    EdtWord->setText(QString::fromStdString(data.CPTInputFile));
    DataEdit4->SetNumber(data.CPTHeaderLines);
    DataEdit5->SetNumber(data.CPTColumns);
}

void TDlgInputMotion::ShowWindows() { EdtWordChange(); }

void TDlgInputMotion::StoreControls() {
    TProgramData& data = Data();
    data.CPTInputFile = EdtWord->text().toStdString();
    // The counts are rounded just as in ReadMotionData, so the project stores the same numbers the
    // file is read with.
    data.CPTHeaderLines = Rounded(DataEdit4->Number());
    data.CPTDataLines = Rounded(DataEdit1->Number());
    data.CPTColumns = Rounded(DataEdit5->Number());
}

void TDlgInputMotion::EdtWordChange() { Button1->setEnabled(!EdtWord->text().isEmpty()); }

void TDlgInputMotion::BtnBrowseClick() {
    tarvo::TFileDialogRequest request{"Open", kBrowseFilter, "", EdtWord->text().toStdString()};
    // An empty result leaves the name and the project as they are.
    if (auto choice = Owner().FileDialogs().Open(request)) {
        EdtWord->setText(QString::fromStdString(choice->path));
        // setText does not emit textEdited, so a browsed name has to report the change itself.
        if (choice->path != Data().CPTInputFile) UserEdited();
    }
}

void TDlgInputMotion::Button1Click() { Owner().RunWordProcessor(EdtWord->text().toStdString()); }

long double TDlgInputMotion::Ua() const { return DataEdit6->Number(); }

// Each step stops the command when it fails: the file must exist, the four entries must validate,
// and the read must succeed before the plot is shown.
void TDlgInputMotion::GraphicsClick(TCPTView view) {
    const std::string name = EdtWord->text().toStdString();
    if (!FileExists(name)) {
        Messages().info("File " + name + " does not exists");
        return;
    }
    // The counts are read as the edits hold them; a bad entry says so first.
    for (TDataEdit* edit : {DataEdit4, DataEdit1, DataEdit5, DataEdit6})
        if (!edit->Validate()) return;
    // ReadMotionData is asked to show its own message, so nothing more is said here.
    if (!ReadMotionData(name, view, true)) return;
    Owner().ShowCPTPlot();
}

void TDlgInputMotion::Image1Click() { GraphicsClick(TCPTView::Qc); }
void TDlgInputMotion::SpeedButton1Click() { GraphicsClick(TCPTView::SPT); }
void TDlgInputMotion::SpeedButton2Click() { GraphicsClick(TCPTView::Su); }

// Reads into local settings and rows first and touches the project and the plot only after the
// read has succeeded, which is what keeps the old data on an Exception.
bool TDlgInputMotion::ReadMotionData(const std::string& fileName, TCPTView view, bool showErrors) {
    TCPTReadSettings settings;
    std::vector<TCPTRow> rows;
    try {
        settings.HeaderLines = Rounded(DataEdit4->Number());
        settings.DataLines = Rounded(DataEdit1->Number());
        settings.Columns = Rounded(DataEdit5->Number());
        settings.Ua = DataEdit6->Number();
        rows = ReadCPTFile(fileName, settings);
    } catch (const Exception&) {
        if (showErrors) Messages().info(CPTReadErrorText);
        return false;
    }
    TProgramData& data = Data();
    // Must be worked out before SetCPTRows replaces the old rows. The sizes are compared first, so
    // the loop runs only for equal lengths and never indexes past either list: 40 rows against 41
    // is a change without looking at any row.
    bool changed = rows.size() != data.CPTRows.size();
    for (size_t i = 0; !changed && i < rows.size(); ++i)
        changed = rows[i].Depth != data.CPTRows[i].Depth || rows[i].Qc != data.CPTRows[i].Qc;
    // The project keeps the cone resistance; the SPT and Su views are views only.
    data.SetCPTRows(rows);
    // Plots the rows as the project now holds them; view goes to the plot alone.
    FillCPTPlot(Owner().ResultPlots().MotionInput, data.CPTRows, view, data.Units);
    // Viewing an unchanged file again, say as SPT after Qc, gives equal rows and so does not mark
    // the project modified.
    if (changed) UserEdited();
    return true;
}

void TDlgInputMotion::Button2Click() { CloseClick(); }
