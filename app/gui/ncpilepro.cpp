// ncpilepro: TfrmNCsection, the "Noncircular Pile Properties" dialog.
#include "ncpilepro.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <tuple>
#include <vector>

#include "PilePictures.h"
#include "cpilepro.h"

// Edits the perimeter, tip area and lengths of a noncircular pile, beside example sections with
// their formulas. LoadControls and StoreControls copy five numbers between project and fields. The
// total, zero-friction and stick-up lengths are the same project values that the circular dialog
// edits, so each dialog stores only while the section is of its own kind. The examples are display
// only: nothing is computed from them.
TfrmNCsection::TfrmNCsection(TMainForm& owner)
    : TInputDialog(owner, "frmNCsection", "Noncircular Pile Properties") {
    auto* top = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    auto* grid = new QGridLayout;
    DataEdit3 = AddEdit(grid, 0, "DataEdit3", "&Perimeter for Noncircular Section ", "L1");
    DataEdit4 = AddEdit(grid, 1, "DataEdit4", "Tip &Area for Noncircular Section ", "L\u00B2");
    DataEdit5 = AddEdit(grid, 2, "DataEdit5", "&Total Length, TL", "L2");
    DataEdit6 = AddEdit(grid, 3, "DataEdit6", "Zero-&Friction from Length Ground, ZFL", "L2");
    DataEdit1 = AddEdit(grid, 4, "DataEdit1", "&Pile Stickup Length, PSL", "L2");
    AddStickupCheck(DataEdit1);
    // Drawings of the lengths; a click on one moves the focus to its field.
    auto* lengths = new QHBoxLayout;
    // Built after the AddEdit calls, since each tuple copies the pointer of the field its drawing
    // leads to.
    const std::tuple<TPileSketch, TDataEdit*, const char*> pictures[] = {
        {TPileSketch::TotalLength, DataEdit5, "ImageTL"},
        {TPileSketch::ZeroFrictionLength, DataEdit6, "ImageZFL"},
        {TPileSketch::StickupLength, DataEdit1, "ImagePSL"}};
    for (const auto& [sketch, field, name] : pictures) {
        auto* picture = new TPilePicture(sketch, this, field);
        picture->setObjectName(name);
        lengths->addWidget(picture);
    }
    lengths->addStretch();
    left->addLayout(grid);
    left->addLayout(lengths);
    left->addStretch();
    AddCloseRow(left, this, "Button1");
    top->addLayout(left);

    // The section examples beside the fields, each drawing with its formulas.
    auto* examples = new QGridLayout;
    examples->addWidget(new QLabel("Examples:", this), 0, 0, 1, 2);
    const std::tuple<TPileSketch, const char*, std::vector<const char*>> sections[] = {
        {TPileSketch::SquareSection, "ImageSquare", {"P = 2(L1+L2)", "A = L1x L2"}},
        {TPileSketch::HSection, "ImageH", {"A = 2(L1xW1) + (L2 - 2xW1) x W2"}},
        {TPileSketch::BoxedHSection, "ImageSoftClay", {"P = 2(L1+L2)", "A = L1x L2"}}};
    // Row 0 holds the "Examples:" heading. The square section takes row 1 and the H section row 2,
    // the soft clay note row 3 and the boxed section row 4, which leaves row at 5.
    int row = 1;
    for (const auto& [sketch, name, formulas] : sections) {
        if (sketch == TPileSketch::BoxedHSection)
            examples->addWidget(new QLabel("For very soft clays, use:", this), row++, 0, 1, 2);
        // No field is passed here, unlike for the length drawings, as an example section belongs
        // to no input.
        auto* picture = new TPilePicture(sketch, this);
        picture->setObjectName(name);
        examples->addWidget(picture, row, 0);
        auto* texts = new QVBoxLayout;
        // The stretch above and the one below centre the formulas vertically beside their drawing.
        texts->addStretch();
        for (const char* formula : formulas) texts->addWidget(new QLabel(formula, this));
        texts->addStretch();
        examples->addLayout(texts, row++, 1);
    }
    // The empty row after the last example takes the spare height, so the examples stay together
    // at the top.
    examples->setRowStretch(row, 1);
    top->addLayout(examples);
}

void TfrmNCsection::LoadControls() {
    const TProgramData& d = Data();
    DataEdit3->SetNumber(d.Perimeter);
    DataEdit4->SetNumber(d.TipArea);
    DataEdit5->SetNumber(d.PileLength);
    DataEdit6->SetNumber(d.ZeroFrictionLength);
    DataEdit1->SetNumber(d.StickupLength);
}

void TfrmNCsection::StoreControls() {
    TProgramData& d = Data();
    // A dialog left open while the section became circular has nothing to say.
    if (d.Circular) return;
    // Without the return above, an outdated length here could overwrite one entered in the
    // circular dialog.
    d.Perimeter = DataEdit3->Number();
    d.TipArea = DataEdit4->Number();
    d.PileLength = DataEdit5->Number();
    d.ZeroFrictionLength = DataEdit6->Number();
    d.StickupLength = DataEdit1->Number();
}
