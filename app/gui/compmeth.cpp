// compmeth: TfrmWaterDepth, the "Computation Methods" dialog.
#include "compmeth.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <numeric>

#include "ColumnTypes.h"
#include "ProjectTables.h"
#include "pilemat.h"

using namespace tarvo::format;

namespace {
// Two tabs edit how a pile is computed: one load-transfer method on the first, any number of
// capacity methods plus critical depth, clay and loading on the second. Radio buttons, check boxes
// and markers are held in arrays indexed by method code from 1, while the text table starts at 0.
// The tabs are coupled by one rule, that the chosen load-transfer method is also ticked as a
// capacity method, and the radio handler, ShowWindows and Button3Click each apply it. LoadControls
// copies the project into the controls, and StoreControls writes them back and then updates the
// dependents of the methods.
constexpr int Count = MethodCount;
}

namespace {

// The object names and captions of one method's controls: its radio button and "LS" marker on the
// first tab and its check box on the second. An entry's position gives its code, so entries must
// not be reordered.
struct TMethodTexts {
    const char* Radio;
    const char* RadioCaption;
    const char* Box;
    const char* BoxCaption;
    const char* Marker;
};

// In method code order.
const TMethodTexts kMethods[Count] = {
    {"OptFHWA", "&FHWA (Federal Highway Administration) (*)", "CheckBox1",
     "&FHWA (Federal Highway Administration) ", "Label21"},
    {"OptUSCOE", "USACE (U.S. Army &Corps of Engineers) (*)", "CheckBox2",
     "USACE (U.S. Army &Corps of Engineers) ", "Label22"},
    {"OptLamda", "Revised &Lambda (*)", "CheckBox3", "Revised Lambda ", "Label23"},
    {"OptAPI", "&API RP 2A (American Petroleum Institute) (**)", "CheckBox4",
     "&API RP 2A (American Petroleum Institute) ", "Label24"},
    {"OptUserSpecified", "Load-transfer Units specified by &User (*)", "CheckBox5",
     "Load-transfer Units specified by &User", "Label25"},
    {"OptNGI", "&NGI (Norwegian Geotechnical Institute) (**)", "CheckBox6",
     "&NGI (Norwegian Geotechnical Institute) ", "Label26"},
    {"OptMTD", "&ICP/MTD (Imperial College of London) (**)", "CheckBox7",
     "&ICP/MTD (Imperial College of London) ", "Label27"},
    {"OptFugro", "Fugro (Offshore Driven Piles in Sand) (**)", "CheckBox8",
     "Fugro (Offshore Driven Piles in Sand) ", "Label28"},
    {"OptUWA", "UWA (University of Western Australia) (**)", "CheckBox9",
     "UWA (University of Western Australia) ", "Label29"},
};

// The parent owns the label, so callers may drop the pointer. A name is given to the labels that
// need an object name.
QLabel* Note(QWidget* parent, const char* text, const char* name = nullptr) {
    auto* label = new QLabel(text, parent);
    if (name) label->setObjectName(name);
    return label;
}

}  // namespace

// Builds both tabs before any default is checked, because the handlers of the first tab reach into
// controls of the second.
TfrmWaterDepth::TfrmWaterDepth(TMainForm& owner)
    : TInputDialog(owner, "frmWaterDepth", "Computation Methods") {
    auto* top = new QVBoxLayout(this);
    auto* tabs = new QTabWidget(this);
    tabs->setObjectName("PageControl1");
    top->addWidget(tabs);

    // Tab 1: the load-transfer method and the factors of the curves.
    auto* page1 = new QWidget;
    page1->setObjectName("TabSheet1");
    tabs->addTab(page1, "Method for Load Settlement");
    auto* p1 = new QVBoxLayout(page1);
    auto* transfer = new QGroupBox("Method for Unit Load Transfers", page1);
    transfer->setObjectName("GroupBox1");
    auto* tgrid = new QGridLayout(transfer);
    tgrid->addWidget(Note(transfer, "(and shape of Load-Transfer Curves)"), 0, 0, 1, 2);
    auto* radios = new QButtonGroup(this);
    for (int k = 1; k <= Count; ++k) {
        const TMethodTexts& t = kMethods[k - 1];
        // The handler captures k by value, as it runs long after the loop has ended. CheckBox[k]
        // is still null at this point and is filled when the second tab is built. The test on
        // isChecked keeps a button that is losing its check from ticking its capacity method.
        Opt[k] = AddButton<QRadioButton>(transfer, t.Radio, t.RadioCaption, [this, k] {
            if (Opt[k]->isChecked()) CheckBox[k]->setChecked(true);
        });
        radios->addButton(Opt[k]);
        LSLabel[k] = Note(transfer, "LS", t.Marker);
        // Row 0 holds the note, so the method code serves directly as the grid row: code 1 goes to
        // row 1.
        tgrid->addWidget(Opt[k], k, 0);
        tgrid->addWidget(LSLabel[k], k, 1);
    }
    p1->addWidget(transfer);
    p1->addWidget(Note(page1, "Notes on shape of load-transfer curves:"));
    p1->addWidget(Note(page1, "(*) Uses Reese/Skepmton/Mosher curves"));
    p1->addWidget(Note(page1, "(**) Uses API RP 2A Curves"));
    auto* factors = new QGroupBox("Factors for t-z and Q-w Curves", page1);
    factors->setObjectName("GroupBox4");
    auto* fl = new QVBoxLayout(factors);
    OptHigh = AddButton<QRadioButton>(
        factors, "OptHigh", "Use Unfactored Unit Side Friction and Unit Tip Resistance", [] {});
    OptLow = AddButton<QRadioButton>(
        factors, "OptLow", "Use Reduced Unit Side Friction and Unit Tip Resistance", [] {});
    fl->addWidget(OptHigh);
    fl->addWidget(OptLow);
    p1->addWidget(factors);
    p1->addStretch();
    AddCloseRow(p1, page1, "Button2");

    // Tab 2: the capacity methods, critical depth, clay, loading.
    auto* page2 = new QWidget;
    page2->setObjectName("TabSheet2");
    tabs->addTab(page2, "Method for Pile Capacity");
    auto* p2 = new QVBoxLayout(page2);
    auto* columns = new QHBoxLayout;
    p2->addLayout(columns);
    auto* right = new QVBoxLayout;
    auto* capacity = new QGroupBox("Computation Methods for Pile Capacity", page2);
    capacity->setObjectName("GroupBox2");
    auto* cl = new QGridLayout(capacity);
    cl->addWidget(Note(capacity, "Select one or more method(s)"), 0, 0);
    for (int k = 1; k <= Count; ++k) {
        const TMethodTexts& t = kMethods[k - 1];
        CheckBox[k] = AddButton<QCheckBox>(capacity, t.Box, t.BoxCaption, [] {});
        cl->addWidget(CheckBox[k], k, 0, 1, 2);
    }
    auto* selectAll = new QPushButton("Select All", capacity);
    selectAll->setObjectName("Button1");
    connect(selectAll, &QPushButton::clicked, this, [this] { Button1Click(); });
    auto* clear = new QPushButton("Clear Selections", capacity);
    clear->setObjectName("Button3");
    connect(clear, &QPushButton::clicked, this, [this] { Button3Click(); });
    // The methods take rows 1 to Count, so the two buttons share the next free row.
    cl->addWidget(selectAll, Count + 1, 0);
    cl->addWidget(clear, Count + 1, 1);
    columns->addWidget(capacity, 0, Qt::AlignTop);
    columns->addLayout(right);

    auto* critical = new QGroupBox("Critical Depth Method for Sand", page2);
    critical->setObjectName("GroupBox3");
    auto* crl = new QGridLayout(critical);
    RadioButton1 =
        AddButton<QRadioButton>(critical, "RadioButton1", "Original Recommendations ", [] {});
    DensityNote = Note(critical, "(10 to 20 Pile Diameter based on the Density)", "Label30");
    RadioButton2 = AddButton<QRadioButton>(
        critical, "RadioButton2", "At Effective Stress Reaching 3,500 psf (185 kPa)", [] {});
    RadioButton3 = AddButton<QRadioButton>(critical, "RadioButton3",
                                           "At User-Specified Critical Depth", [] {});
    crl->addWidget(RadioButton1, 0, 0);
    crl->addWidget(DensityNote, 1, 0, 1, 3);
    crl->addWidget(RadioButton2, 2, 0, 1, 3);
    crl->addWidget(RadioButton3, 3, 0);
    // Row 3 with column offset 1 sets the depth field beside RadioButton3, the option that enables
    // it.
    DataEdit1 = AddEdit(crl, 3, "DataEdit1", "", "L2", "Label31", 1);
    right->addWidget(critical);

    auto* clay = new QWidget(page2);
    auto* clayl = new QVBoxLayout(clay);
    clayl->setContentsMargins(0, 0, 0, 0);
    OptDrain = AddButton<QRadioButton>(clay, "OptDrain", "Use Drained Condition for Clay", [] {});
    OptUndrain =
        AddButton<QRadioButton>(clay, "OptUndrain", "Use Undrained Condition for Clay", [] {});
    clayl->addWidget(OptDrain);
    clayl->addWidget(OptUndrain);
    right->addWidget(clay);

    auto* loading = new QGroupBox("Type of Loading", page2);
    loading->setObjectName("GroupBox5");
    auto* ll = new QGridLayout(loading);
    OptCompression = AddButton<QRadioButton>(loading, "OptCompression", "&Compression", [] {});
    OptTension = AddButton<QRadioButton>(loading, "OptTension", "&Tension", [] {});
    ll->addWidget(OptCompression, 0, 0);
    ll->addWidget(OptTension, 0, 1);
    deREDUCT = AddEdit(ll, 1, "deREDUCT", "&Reduction factor for tension loading", "", "Label32");
    TensionNote =
        Note(loading, "(applied to all methods but NGI, ICP/MTD, Fugro and UWA)", "Label33");
    ll->addWidget(TensionNote, 2, 0, 1, 2);
    right->addWidget(loading);
    right->addStretch();
    p2->addStretch();
    AddCloseRow(p2, page2, "Button4");

    // The limits are set before the first number. The minimum stays above zero, so a factor of 0
    // is outside the range, while 1.0 leaves a capacity unreduced.
    deREDUCT->SetMinVal(0.001L);
    deREDUCT->SetMaxVal(10);
    deREDUCT->SetNumber(1.0L);
    // The defaults of a new dialog until the project's values come.
    Opt[EntryFHWA]->setChecked(true);
    OptCompression->setChecked(true);
    OptDrain->setChecked(true);
    RadioButton1->setChecked(true);
}

// Returns the code of the checked radio button. The constructor checks one and the buttons exclude
// each other, so the stored code is a fallback for the case that none is checked.
int TfrmWaterDepth::CheckedLoadTransfer() const {
    for (int k = 1; k <= Count; ++k)
        if (Opt[k]->isChecked()) return k;
    return Data().LoadTransferMethod;
}

void TfrmWaterDepth::LoadControls() {
    const TProgramData& d = Data();
    // The range test protects the array index, whose entry 0 is null. With a code outside it, the
    // button already checked stays checked.
    if (d.LoadTransferMethod >= 1 && d.LoadTransferMethod <= Count)
        Opt[d.LoadTransferMethod]->setChecked(true);
    for (int k = 1; k <= Count; ++k) CheckBox[k]->setChecked(d.MethodFlags[k] == 1);
    // Within an exclusive set Qt ignores setChecked(false) on the checked button, so it is the
    // call with true that moves the selection. A LoadingType other than 0 or 1 makes both calls
    // false and leaves the selection as it was.
    OptCompression->setChecked(d.LoadingType == 0);
    OptTension->setChecked(d.LoadingType == 1);
    deREDUCT->SetNumber(d.TensionFactor);
    // The value 1 means drained and any other value undrained. StoreControls writes only 0 or 1,
    // so a stored 5 would come back as 0.
    OptDrain->setChecked(d.ClayCondition == 1);
    OptUndrain->setChecked(d.ClayCondition != 1);
    OptLow->setChecked(d.ReducedResistance == 1);
    OptHigh->setChecked(d.ReducedResistance != 1);
    // The order of this array is the coding of CriticalDepthOption, and StoreControls must use the
    // same one: 0 for RadioButton1, 1 for RadioButton2, 2 for RadioButton3.
    QRadioButton* critical[] = {RadioButton1, RadioButton2, RadioButton3};
    if (d.CriticalDepthOption >= 0 && d.CriticalDepthOption <= 2)
        critical[d.CriticalDepthOption]->setChecked(true);
    DataEdit1->SetNumber(d.UserCriticalDepth);
}

// Brings markers, ticks and enabled states in line with the current choices. The loop must come
// first because it can still tick a box that the lines after it read. For example, if
// Opt[EntryUSACE] is checked and its box was just unticked, the loop ticks it again and the
// critical depth options stay enabled.
void TfrmWaterDepth::ShowWindows() {
    for (int k = 1; k <= Count; ++k) {
        LSLabel[k]->setVisible(Opt[k]->isChecked());
        // The load-transfer method is always among the capacity methods.
        if (Opt[k]->isChecked()) CheckBox[k]->setChecked(true);
    }
    const bool usace = CheckBox[EntryUSACE]->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(RadioButton1), static_cast<QWidget*>(RadioButton2),
                       static_cast<QWidget*>(RadioButton3), static_cast<QWidget*>(DensityNote)})
        w->setEnabled(usace);
    // Disabling the field does not clear it: StoreControls saves its number whichever option is
    // chosen.
    DataEdit1->setEnabled(usace && RadioButton3->isChecked());
    OptDrain->setEnabled(CheckBox[EntryICPMTD]->isChecked());
    OptUndrain->setEnabled(CheckBox[EntryICPMTD]->isChecked());
    // The factor counts under tension while a method that takes it is ticked.
    bool factorTaken = false;
    for (int k = 1; k <= Count; ++k)
        if (takesTensionFactor(k) && CheckBox[k]->isChecked()) factorTaken = true;
    // Both conditions are needed. Tension with only methods that take no factor ticked leaves the
    // field disabled, and so does compression with all of them ticked.
    const bool tensionFactor = OptTension->isChecked() && factorTaken;
    deREDUCT->setEnabled(tensionFactor);
    TensionNote->setEnabled(tensionFactor);
}

// Ticks everything first and then refreshes once, so the enabled states are worked out from the
// final set.
void TfrmWaterDepth::Button1Click() {
    for (int k = 1; k <= Count; ++k) CheckBox[k]->setChecked(true);
    ShowWindows();
    UserEdited();
}

// Clears all ticks and then restores the one the load-transfer method requires. With Opt[3]
// checked, box 3 alone remains ticked.
void TfrmWaterDepth::Button3Click() {
    for (int k = 1; k <= Count; ++k) CheckBox[k]->setChecked(false);
    const int transfer = CheckedLoadTransfer();
    // CheckedLoadTransfer can fall back to the stored code, which may lie outside the array, hence
    // the range test.
    if (transfer >= 1 && transfer <= Count) CheckBox[transfer]->setChecked(true);
    ShowWindows();
    UserEdited();
}

// Writes the project data first and notifies others last, since the column update and the Pile
// Material dialog work from the stored values.
void TfrmWaterDepth::StoreControls() {
    TProgramData& d = Data();
    d.LoadTransferMethod = CheckedLoadTransfer();
    for (int k = 1; k <= Count; ++k) d.MethodFlags[k] = CheckBox[k]->isChecked() ? 1 : 0;
    // The taper is read by the FHWA capacity method only.
    if (d.MethodFlags[EntryFHWA] == 0) d.TaperAngle = 0;
    // The typed factor is kept under tension only. With 0.7 in the field and compression chosen,
    // the project gets 1.0, and the next load shows 1.0 in the field.
    if (OptTension->isChecked()) {
        d.LoadingType = 1;
        d.TensionFactor = deREDUCT->Number();
    } else {
        d.LoadingType = 0;
        d.TensionFactor = 1.0L;
    }
    // These two tests mirror LoadControls: undrained and unfactored are stored as 0, drained and
    // reduced as 1.
    d.ClayCondition = OptUndrain->isChecked() ? 0 : 1;
    d.ReducedResistance = OptHigh->isChecked() ? 0 : 1;
    // Separate tests without a final else leave the stored option unchanged if no button is
    // checked.
    if (RadioButton1->isChecked()) d.CriticalDepthOption = 0;
    if (RadioButton2->isChecked()) d.CriticalDepthOption = 1;
    if (RadioButton3->isChecked()) d.CriticalDepthOption = 2;
    d.UserCriticalDepth = DataEdit1->Number();
    // The user's load-transfer columns follow the methods now stored.
    Owner().VisibleOffshoreColumns();
    // An open Pile Material dialog shows the taper as it now is.
    if (auto* material = dynamic_cast<TfrmMaterial*>(Owner().Dialog(TDialogKind::Material)))
        material->FormActivate();
}
