// Title: TdlgTitle, the "Project Title" dialog.
#include "Title.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "OptionRules.h"

// Three single-line edits show the project's title, designer and job number and write them back.
// No edit signal is connected here, so typing alone reports nothing to the program. The decision
// falls in StoreControls, where StoreTitleLines gets all three texts at once and its result says
// whether UserEdited is called.
TdlgTitle::TdlgTitle(TMainForm& owner) : TInputDialog(owner, "dlgTitle", "Project Title") {
    auto* top = new QVBoxLayout(this);
    auto* heading = new QLabel("Enter line of text for project description:", this);
    heading->setObjectName("Label1");
    top->addWidget(heading);
    // One line only: a line edit cannot take a line break, and Enter adds none.
    TitleMemo = new QLineEdit(this);
    TitleMemo->setObjectName("TitleMemo");
    // The limit holds for text set from code too: setText in LoadControls cuts a longer title to
    // this length.
    TitleMemo->setMaxLength(options::MaxTitleLength);
    TitleMemo->setMinimumWidth(TitleMemo->fontMetrics().averageCharWidth() * 82);
    top->addWidget(TitleMemo);
    auto* grid = new QGridLayout;
    auto addLine = [&](int row, const char* name, const char* caption) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(name);
        auto* label = new QLabel(caption, this);
        label->setBuddy(edit);
        grid->addWidget(label, row, 0);
        grid->addWidget(edit, row, 1);
        return edit;
    };
    DataEdit1 = addLine(0, "DataEdit1", "Name of the Designer : ");
    DataEdit2 = addLine(1, "DataEdit2", "Job Number : ");
    top->addLayout(grid);
    AddCloseRow(top, this, "Button1");
    SetFixedFrame();
}

void TdlgTitle::LoadControls() {
    TitleMemo->setText(QString::fromStdString(Data().Title));
    DataEdit1->setText(QString::fromStdString(Data().Designer));
    DataEdit2->setText(QString::fromStdString(Data().JobNumber));
}

void TdlgTitle::StoreControls() {
    // The three lines go in one call, so a change in two of them still leads to a single
    // UserEdited.
    if (options::StoreTitleLines(Data(), TitleMemo->text().toStdString(),
                                 DataEdit1->text().toStdString(), DataEdit2->text().toStdString()))
        UserEdited();
}
