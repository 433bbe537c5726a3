// Options: TDlgOptions, the "Control Options" dialog.
#include "Options.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "FileDialogs.h"
#include "Messages.h"
#include "OptionRules.h"

namespace {
// Builds the dialog for print controls and the text editor path, and moves its values to and from
// the program. LoadControls fills the fields; CheckControls refuses an invalid increment;
// StoreControls writes the two numbers to the project data and the path to the main form's
// WordProcessor. StoreControls does not validate the increment itself, so CheckControls must have
// passed first.
constexpr const char* kProgramsFilter = "Programs|*|All Files (*.*)|*.*";
}  // namespace

TDlgOptions::TDlgOptions(TMainForm& owner) : TInputDialog(owner, "DlgOptions", "Control Options") {
    auto* top = new QVBoxLayout(this);
    auto* print = new QGroupBox("Print Controls", this);
    print->setObjectName("GroupBox1");
    auto* grid = new QGridLayout(print);
    DataEdit3 =
        AddEdit(grid, 0, "DataEdit3", "Length of each computation &increment ", "L2", "Label1");
    DataEdit3->SetMaxVal(options::MaxIncrement);
    DataEdit2 = AddEdit(grid, 1, "DataEdit2", "&Print only every ", "", "Label2");
    DataEdit2->SetMinVal(options::MinPrintIncrement);
    DataEdit2->SetMaxVal(options::MaxPrintIncrement);
    grid->addWidget(new QLabel("computation increment(s)", print), 1, 2);
    top->addWidget(print);

    auto* editor = new QGroupBox("Text Editor", this);
    editor->setObjectName("GroupBox2");
    auto* row = new QHBoxLayout(editor);
    EdtWord = new QLineEdit(editor);
    EdtWord->setObjectName("EdtWord");
    EdtWord->setText("C:\\Windows\\notepad.exe");
    // Wide enough for about 40 average characters, so that a typical program path can be read.
    EdtWord->setMinimumWidth(EdtWord->fontMetrics().averageCharWidth() * 40);
    row->addWidget(EdtWord);
    auto* browse = new QPushButton("&Browse...", editor);
    browse->setObjectName("BtnBrowse");
    connect(browse, &QPushButton::clicked, this, [this] { BtnBrowseClick(); });
    row->addWidget(browse);
    top->addWidget(editor);

    AddCloseRow(top, this, "Button1");
    SetFixedFrame();
}

void TDlgOptions::LoadControls() {
    DataEdit2->SetNumber(Data().PrintIncrement);
    // The field can differ from the stored value, since an unset increment is shown as 1.
    DataEdit3->SetNumber(options::IncrementShown(Data().Increment));
    EdtWord->setText(QString::fromStdString(Owner().WordProcessor));
}

bool TDlgOptions::CheckControls() {
    if (options::IncrementValid(DataEdit3->Number())) return true;
    Messages().info(options::kIncrementPositiveText);
    // Focus returns to the refused field with its whole text selected, so typing replaces the
    // value.
    DataEdit3->setFocus(Qt::OtherFocusReason);
    fieldfocus::SelectWhole(DataEdit3);
    return false;
}

void TDlgOptions::StoreControls() {
    Owner().WordProcessor = EdtWord->text().toStdString();
    TProgramData& d = Data();
    const int32_t printIncrement = options::StoredPrintIncrement(DataEdit2->Number());
    const long double increment = DataEdit3->Number();
    // An unset increment shown as 1 becomes 1 in the project too.
    if (printIncrement != d.PrintIncrement || increment != d.Increment) UserEdited();
    // Assigned only after the comparison above, which needs the old values; otherwise no
    // difference would be found and UserEdited would not run.
    d.PrintIncrement = printIncrement;
    d.Increment = increment;
}

void TDlgOptions::BtnBrowseClick() {
    // Programs carry no extension here: the first filter lists what can be run.
    tarvo::TFileDialogRequest request{"Open", kProgramsFilter, "", EdtWord->text().toStdString()};
    request.executablesOnly = true;
    // Without a choice the field keeps its text. A chosen path changes only the field;
    // WordProcessor follows in StoreControls.
    if (auto choice = Owner().FileDialogs().Open(request))
        EdtWord->setText(QString::fromStdString(choice->path));
}
