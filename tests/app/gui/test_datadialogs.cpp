// The pile and method dialogs: enable and visibility rules, load and store, blocked leaving,
// the automatic area, the modified mark, units, screenshots. Then every input dialog when the
// project changes beneath it (a units switch, silt turned into sand on saving), the CPT data
// dialog's loading and storing on activation, the fixed frames of the small option dialogs, and
// the program browse of Control Options.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QAbstractProxyModel>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <vector>

#include "ColumnTypes.h"
#include "SoilLayerRules.h"
#include "SoilLayers.h"
#include "TableForm.h"
#include "TableGrid.h"
#include "compmeth.h"
#include "cpilepro.h"
#include "gui_test_support.h"
#include "ncpilepro.h"
#include "pilemat.h"

using Kind = TRecordingMessages::Kind;

namespace {

class DataDialogs : public MainFormFixture {
protected:
    // The window shown and active, so that dialogs activate and keys reach them.
    TMainForm& Shown() { return MakeActive(); }

    template <class T>
    T* Open(TMainForm& f, TDialogKind kind) {
        f.SetDialogFactory(kind, [&f] { return new T(f); });
        f.ShowDialog(kind);
        auto* dialog = dynamic_cast<T*>(f.Dialog(kind));
        EXPECT_NE(dialog, nullptr);
        QApplication::processEvents();
        return dialog;
    }

    template <class T = QWidget>
    static T* Control(QWidget* dialog, const char* name) {
        T* c = dialog->findChild<T*>(name);
        EXPECT_NE(c, nullptr) << name;
        return c;
    }

    static void Click(QWidget* dialog, const char* name) {
        if (auto* b = Control<QAbstractButton>(dialog, name)) b->click();
    }

    // Types into a field as the user does: focus, replace, no leaving yet.
    static void Type(QWidget* dialog, const char* name, const QString& text) {
        auto* edit = Control<TDataEdit>(dialog, name);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }

    static QString Text(QWidget* dialog, const char* name) {
        return Control<QLineEdit>(dialog, name)->text();
    }

    static void Screenshot(QWidget* dialog, const char* file) {
        QWidget* frame = dialog->parentWidget() ? dialog->parentWidget() : dialog;
        fs::create_directories(TARVO_SCREENSHOT_DIR);
        const fs::path shot = fs::path(TARVO_SCREENSHOT_DIR) / file;
        const QPixmap pixmap = frame->grab();
        ASSERT_FALSE(pixmap.isNull());
        ASSERT_TRUE(pixmap.save(QString::fromStdString(shot.string())));
        EXPECT_GT(fs::file_size(shot), 0u);
    }
};

}  // namespace

// ---------------------------------------------------------------- Pile Material

TEST_F(DataDialogs, MaterialTaperOnlyForFhwaCapacityAndTaperedTypes) {
    struct Case {
        int fhwa;
        const char* type;
        bool taper;
    } cases[] = {
        {1, "OptTimber", true},   {1, "OptRaymond", true}, {1, "OptUniform", true},
        {1, "OptMonotube", true}, {1, "OptSteel", false},  {1, "OptConcrete", false},
        {1, "OptHpile", false},   {0, "OptTimber", false}, {0, "OptMonotube", false},
    };
    TMainForm& f = Shown();
    for (const Case& c : cases) {
        f.Data().MethodFlags[1] = c.fhwa;
        auto* dialog = Open<TfrmMaterial>(f, TDialogKind::Material);
        dialog->FormActivate();
        Click(dialog, c.type);
        EXPECT_EQ(Control(dialog, "deAngle")->isEnabled(), c.taper) << c.type << " " << c.fhwa;
        EXPECT_EQ(Control(dialog, "lblAngle1")->isEnabled(), c.taper) << c.type;
        EXPECT_EQ(Control(dialog, "lblAngle2")->isEnabled(), c.taper) << c.type;
        // The pile end only for a steel pipe, the shape only for precast concrete.
        const bool steel = std::string(c.type) == "OptSteel";
        const bool concrete = std::string(c.type) == "OptConcrete";
        EXPECT_EQ(Control(dialog, "OpenEnded")->isEnabled(), steel) << c.type;
        EXPECT_EQ(Control(dialog, "CloseEnded")->isEnabled(), steel) << c.type;
        EXPECT_EQ(Control(dialog, "OptDrain")->isEnabled(), concrete) << c.type;
        EXPECT_EQ(Control(dialog, "OptUndrain")->isEnabled(), concrete) << c.type;
    }
}

TEST_F(DataDialogs, MaterialAreaModeEnablesItsControls) {
    TMainForm& f = Shown();
    auto* dialog = Open<TfrmMaterial>(f, TDialogKind::Material);
    const std::tuple<const char*, bool, bool> cases[] = {{"RadioButton3", false, false},
                                                         {"RadioButton1", true, false},
                                                         {"RadioButton2", false, true}};
    for (const auto& [mode, section, button] : cases) {
        Click(dialog, mode);
        EXPECT_EQ(Control(dialog, "DeSection")->isEnabled(), section) << mode;
        EXPECT_EQ(Control(dialog, "SectionButton1")->isEnabled(), button) << mode;
        EXPECT_FALSE(Control(dialog, "DeAutoSection")->isEnabled()) << mode;
    }
}

// The areas worked by hand: 12² x 3.1416 / 4 = 113.0976; (12² - 11²) x
// 3.1416 / 4 = 23 x 0.7854 = 18.0642; 300² x 3.1416 / 4 = 70686 mm² = 0.070686 m².
TEST_F(DataDialogs, MaterialAutomaticAreaFromTheStoredSection) {
    struct Case {
        int units, type;
        long double od, id;
        const char* shown;
    } cases[] = {
        {1, 2, 12, 0, "113.0976"},
        {1, 1, 12, 11, "18.0642"},
        {2, 2, 300, 0, "0.070686"},
    };
    TMainForm& f = Shown();
    for (const Case& c : cases) {
        f.UnitsClick(c.units);
        f.Data().PileType = c.type;
        f.Data().OuterDiameter = c.od;
        f.Data().InnerDiameter = c.id;
        auto* dialog = Open<TfrmMaterial>(f, TDialogKind::Material);
        dialog->FormActivate();
        EXPECT_EQ(Text(dialog, "DeAutoSection").toStdString(), c.shown) << c.type;
    }
    // An H-pile shows its tip area.
    f.Data().TipArea = 0.25L;
    auto* dialog = dynamic_cast<TfrmMaterial*>(f.Dialog(TDialogKind::Material));
    Click(dialog, "OptHpile");
    EXPECT_EQ(Text(dialog, "DeAutoSection"), "0.25");
    EXPECT_NEAR(static_cast<double>(AutoSectionArea(f.Data(), false)), 0.070686, 1e-12);
}

TEST_F(DataDialogs, MaterialStoresTypeShapeAndEnd) {
    TMainForm& f = Shown();
    f.Data().OuterDiameter = 24;
    f.Data().InnerDiameter = 22.5L;
    f.Data().EnhancedEndLength = 5;
    f.Data().EnhancedEndID = 20;
    auto* dialog = Open<TfrmMaterial>(f, TDialogKind::Material);

    Click(dialog, "OptHpile");
    ASSERT_TRUE(dialog->Commit());
    EXPECT_EQ(f.Data().PileType, 6);
    EXPECT_FALSE(f.Data().Circular);
    // What applies to a steel pipe only went with the type.
    EXPECT_EQ(f.Data().InnerDiameter, 0);
    EXPECT_EQ(f.Data().EnhancedEndLength, 0);
    EXPECT_EQ(f.Data().EnhancedEndID, 0);

    Click(dialog, "OptTimber");
    ASSERT_TRUE(dialog->Commit());
    EXPECT_EQ(f.Data().PileType, 2);
    EXPECT_TRUE(f.Data().Circular);

    Click(dialog, "OptConcrete");
    Click(dialog, "OptUndrain");
    ASSERT_TRUE(dialog->Commit());
    EXPECT_EQ(f.Data().PileType, 3);
    EXPECT_FALSE(f.Data().Circular);

    Click(dialog, "OptSteel");
    Click(dialog, "CloseEnded");
    ASSERT_TRUE(dialog->Commit());
    EXPECT_EQ(f.Data().PileType, 1);
    EXPECT_TRUE(f.Data().Circular);
    EXPECT_TRUE(f.Data().ClosedEnd);
    // A closed end is no steel pipe's end once the type changes.
    Click(dialog, "OptTimber");
    ASSERT_TRUE(dialog->Commit());
    EXPECT_FALSE(f.Data().ClosedEnd);
}

TEST_F(DataDialogs, MaterialTaperIsStoredOnlyWithFhwaCapacity) {
    TMainForm& f = Shown();
    f.Data().PileType = 2;
    f.Data().MethodFlags[1] = 1;
    auto* dialog = Open<TfrmMaterial>(f, TDialogKind::Material);
    Type(dialog, "deAngle", "0.5");
    ASSERT_TRUE(dialog->Commit());
    EXPECT_EQ(f.Data().TaperAngle, 0.5L);

    f.Data().MethodFlags[1] = 0;
    dialog->FormActivate();
    EXPECT_FALSE(Control(dialog, "deAngle")->isEnabled());
    EXPECT_EQ(Text(dialog, "deAngle"), "0");
    ASSERT_TRUE(dialog->Commit());
    EXPECT_EQ(f.Data().TaperAngle, 0);
}

TEST_F(DataDialogs, MaterialConstantAreaOnlyInItsMode) {
    TMainForm& f = Shown();
    auto* dialog = Open<TfrmMaterial>(f, TDialogKind::Material);
    Click(dialog, "RadioButton1");
    Type(dialog, "DeSection", "12*2");
    Type(dialog, "deModulus", "4000000");
    ASSERT_TRUE(dialog->Commit());
    EXPECT_EQ(f.Data().AreaMode, 1);
    EXPECT_EQ(f.Data().ConstantArea, 24);
    EXPECT_EQ(f.Data().Modulus, 4000000);
    Click(dialog, "RadioButton2");
    ASSERT_TRUE(dialog->Commit());
    EXPECT_EQ(f.Data().AreaMode, 2);
    EXPECT_EQ(f.Data().ConstantArea, 0);
}

// ---------------------------------------------------------------- pile properties

TEST_F(DataDialogs, CircularFieldsFollowThePileTypeAndEnd) {
    struct Case {
        int type;
        bool closed;
        bool id, end, plug;
    } cases[] = {
        {1, false, true, true, true},
        {1, true, true, false, false},
        {2, false, false, false, false},
        {7, false, false, false, false},
    };
    TMainForm& f = Shown();
    for (const Case& c : cases) {
        f.Data().PileType = c.type;
        f.Data().ClosedEnd = c.closed;
        f.Data().InnerDiameter = 22;
        f.Data().EnhancedEndLength = 4;
        f.Data().EnhancedEndID = 20;
        auto* dialog = Open<TfrmShaftpeneta>(f, TDialogKind::CircularPile);
        dialog->FormActivate();
        EXPECT_EQ(Control(dialog, "DataEdit9")->isEnabled(), c.id) << c.type << c.closed;
        EXPECT_EQ(Control(dialog, "DataEdit11")->isEnabled(), c.end) << c.type << c.closed;
        EXPECT_EQ(Control(dialog, "DataEdit12")->isEnabled(), c.end) << c.type << c.closed;
        EXPECT_EQ(Control(dialog, "EndNote")->isEnabled(), c.type == 1);
        // The drawings of ID, ESL and EID go with the steel pipe, open or closed.
        for (const char* picture : {"ImageID", "ImageESL", "ImageEID"})
            EXPECT_EQ(Control(dialog, picture)->isEnabled(), c.type == 1) << picture << c.type;
        EXPECT_TRUE(Control(dialog, "ImageOD")->isEnabled());
        EXPECT_EQ(Control(dialog, "PlugGroup")->isVisible(), c.plug) << c.type << c.closed;
        // What does not apply shows 0 and is stored as 0.
        ASSERT_TRUE(dialog->Commit());
        EXPECT_EQ(f.Data().InnerDiameter, c.id ? 22 : 0) << c.type;
        EXPECT_EQ(f.Data().EnhancedEndLength, c.end ? 4 : 0) << c.type;
        EXPECT_EQ(f.Data().EnhancedEndID, c.end ? 20 : 0) << c.type;
    }
}

TEST_F(DataDialogs, CircularRoundTripAndEditsMarkTheProject) {
    TMainForm& f = Shown();
    f.Data().PileType = 1;
    f.Data().ClosedEnd = false;
    auto* dialog = Open<TfrmShaftpeneta>(f, TDialogKind::CircularPile);
    EXPECT_FALSE(f.IsModified());  // loading is no edit
    const std::pair<const char*, const char*> entries[] = {
        {"DataEdit8", "24"},  {"DataEdit9", "24-1.5"}, {"DataEdit10", "80"}, {"DataEdit11", "6"},
        {"DataEdit12", "20"}, {"DataEdit13", "3"},     {"DataEdit1", "2.5"}};
    for (const auto& [name, text] : entries) Type(dialog, name, text);
    EXPECT_TRUE(f.IsModified());
    Click(dialog, "OptUnplug");
    ASSERT_TRUE(dialog->Commit());
    const TProgramData& d = f.Data();
    EXPECT_EQ(d.OuterDiameter, 24);
    EXPECT_EQ(d.InnerDiameter, 22.5L);
    EXPECT_EQ(d.PileLength, 80);
    EXPECT_EQ(d.EnhancedEndLength, 6);
    EXPECT_EQ(d.EnhancedEndID, 20);
    EXPECT_EQ(d.ZeroFrictionLength, 3);
    EXPECT_EQ(d.StickupLength, 2.5L);
    EXPECT_EQ(d.PlugCondition, 2);

    // Closed and opened again, it shows the stored values.
    QPointer<QWidget> closed(dialog);
    dialog->parentWidget()->close();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !f.DialogOpen(TDialogKind::CircularPile); }));
    EXPECT_TRUE(QTest::qWaitFor([&] { return closed.isNull(); }));  // a closed dialog is freed
    f.ShowDialog(TDialogKind::CircularPile);
    QWidget* again = f.Dialog(TDialogKind::CircularPile);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(Text(again, "DataEdit9"), "22.5");
    EXPECT_TRUE(Control<QRadioButton>(again, "OptUnplug")->isChecked());
    Screenshot(again, "dialog-circular-pile-properties.png");
}

TEST_F(DataDialogs, AClickOnADrawingFocusesItsField) {
    // (drawing, field) in an order that moves the focus at every click
    using Drawings = std::vector<std::pair<const char*, const char*>>;
    const auto clickEach = [](QWidget* dialog, const Drawings& drawings) {
        for (const auto& [picture, field] : drawings) {
            QTest::mouseClick(Control(dialog, picture), Qt::LeftButton);
            EXPECT_TRUE(QTest::qWaitFor([&] { return Control(dialog, field)->hasFocus(); }))
                << picture;
        }
    };
    TMainForm& f = Shown();
    f.Data().PileType = 1;
    f.Data().ClosedEnd = false;
    auto* circular = Open<TfrmShaftpeneta>(f, TDialogKind::CircularPile);
    clickEach(circular, {{"ImagePSL", "DataEdit1"},
                         {"ImageOD", "DataEdit8"},
                         {"ImageID", "DataEdit9"},
                         {"ImageTL", "DataEdit10"},
                         {"ImageESL", "DataEdit11"},
                         {"ImageEID", "DataEdit12"},
                         {"ImageZFL", "DataEdit13"}});
    circular->parentWidget()->close();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !f.DialogOpen(TDialogKind::CircularPile); }));

    f.Data().PileType = 6;
    f.Data().Circular = false;
    auto* noncircular = Open<TfrmNCsection>(f, TDialogKind::NoncircularPile);
    clickEach(noncircular,
              {{"ImageTL", "DataEdit5"}, {"ImageZFL", "DataEdit6"}, {"ImagePSL", "DataEdit1"}});
    // The example sections lead nowhere: the focus stays where it was.
    QTest::mouseClick(Control(noncircular, "ImageSquare"), Qt::LeftButton);
    EXPECT_TRUE(Control(noncircular, "DataEdit1")->hasFocus());
}

TEST_F(DataDialogs, NoncircularRoundTripAndStickupCheck) {
    TMainForm& f = Shown();
    f.Data().PileType = 6;
    f.Data().Circular = false;
    auto* dialog = Open<TfrmNCsection>(f, TDialogKind::NoncircularPile);
    const std::pair<const char*, const char*> entries[] = {
        {"DataEdit3", "4*14"}, {"DataEdit4", "14*14"}, {"DataEdit5", "60"}, {"DataEdit6", "2"}};
    for (const auto& [name, text] : entries) Type(dialog, name, text);
    EXPECT_TRUE(f.IsModified());

    // A negative stick-up is put to 0 on leaving, with the message.
    Type(dialog, "DataEdit1", "-1");
    QTest::keyClick(Control(dialog, "DataEdit1"), Qt::Key_Tab);
    ASSERT_EQ(Count(Kind::Info), 1);
    EXPECT_EQ(msgs.last(), "Pile Stickup Length should be a positive number\rIt will be set as 0");
    EXPECT_EQ(Text(dialog, "DataEdit1"), "0");
    EXPECT_TRUE(Control(dialog, "DataEdit1")->hasFocus());
    // Zero passes silently.
    QTest::keyClick(Control(dialog, "DataEdit1"), Qt::Key_Tab);
    EXPECT_EQ(Count(Kind::Info), 1);

    // Left negative and never left, it is still put right before storing.
    Type(dialog, "DataEdit1", "-3");
    ASSERT_TRUE(dialog->Commit());
    EXPECT_EQ(Count(Kind::Info), 2);
    const TProgramData& d = f.Data();
    EXPECT_EQ(d.Perimeter, 56);
    EXPECT_EQ(d.TipArea, 196);
    EXPECT_EQ(d.PileLength, 60);
    EXPECT_EQ(d.ZeroFrictionLength, 2);
    EXPECT_EQ(d.StickupLength, 0);
    Screenshot(dialog, "dialog-noncircular-pile-properties.png");
}

// ---------------------------------------------------------------- leaving blocked

TEST_F(DataDialogs, AnInvalidFocusedFieldBlocksLeavingAndClosing) {
    TMainForm& f = Shown();
    f.Data().OuterDiameter = 24;
    auto* dialog = Open<TfrmShaftpeneta>(f, TDialogKind::CircularPile);
    Type(dialog, "DataEdit10", "75");
    Type(dialog, "DataEdit8", "2*(");
    EXPECT_FALSE(dialog->Commit());
    ASSERT_EQ(Count(Kind::Info), 1);
    EXPECT_EQ(msgs.last().rfind("Entry could not be evaluated:", 0), 0u);
    // Nothing was stored, not even the valid length.
    EXPECT_EQ(f.Data().OuterDiameter, 24);
    EXPECT_EQ(f.Data().PileLength, 0);
    EXPECT_TRUE(Control(dialog, "DataEdit8")->hasFocus());

    // Another child window taking over brings the dialog back, entry kept.
    auto* other = f.MdiArea()->addSubWindow(new QWidget);
    other->show();
    f.MdiArea()->setActiveSubWindow(other);
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return f.MdiArea()->activeSubWindow() == dialog->parentWidget(); }));
    EXPECT_EQ(Count(Kind::Info), 1);  // one attempt to leave, one message
    EXPECT_EQ(Text(dialog, "DataEdit8"), "2*(");
    EXPECT_EQ(f.Data().PileLength, 0);

    // Closing is refused too.
    EXPECT_FALSE(dialog->parentWidget()->close());
    EXPECT_TRUE(f.DialogOpen(TDialogKind::CircularPile));
    EXPECT_EQ(f.Data().PileLength, 0);

    // Put right, the dialog stores and closes.
    Type(dialog, "DataEdit8", "30");
    EXPECT_TRUE(dialog->parentWidget()->close());
    EXPECT_EQ(f.Data().OuterDiameter, 30);
    EXPECT_EQ(f.Data().PileLength, 75);
    delete other;
}

TEST_F(DataDialogs, ActivationNeverChangesTheModifiedMark) {
    TMainForm& f = Shown();
    auto* material = Open<TfrmMaterial>(f, TDialogKind::Material);
    auto* methods = Open<TfrmWaterDepth>(f, TDialogKind::ComputationMethods);
    auto* circular = Open<TfrmShaftpeneta>(f, TDialogKind::CircularPile);
    EXPECT_FALSE(f.IsModified());
    f.SetModified(true);
    for (TInputDialog* d : std::initializer_list<TInputDialog*>{material, methods, circular}) {
        d->FormActivate();
        EXPECT_TRUE(f.IsModified()) << d->objectName().toStdString();
    }
}

TEST_F(DataDialogs, UnitsSwitchShowsOpenDialogsInTheNewUnits) {
    TMainForm& f = Shown();
    f.Data().OuterDiameter = 12;
    f.Data().PileLength = 100;
    auto* circular = Open<TfrmShaftpeneta>(f, TDialogKind::CircularPile);
    auto* od = Control<TDataEdit>(circular, "DataEdit8");
    EXPECT_EQ(od->EditLabel()->text(), "&Outer Diameter, OD (in)");
    f.UnitsClick(2);
    EXPECT_EQ(od->EditLabel()->text(), "&Outer Diameter, OD (mm)");
    EXPECT_EQ(Control<TDataEdit>(circular, "DataEdit10")->EditLabel()->text(),
              "&Total Length, TL (m)");
    // 12 / 0.03937007874 and 100 / 3.280839895, kept to the ten significant
    // digits of the project file.
    EXPECT_EQ(od->text(), "304.8");
    EXPECT_EQ(Text(circular, "DataEdit10"), "30.48");
}

// ---------------------------------------------------------------- Computation Methods

TEST_F(DataDialogs, MethodsLoadTransferTicksItsCapacityBoxAndShowsItsMarker) {
    TMainForm& f = Shown();
    auto* dialog = Open<TfrmWaterDepth>(f, TDialogKind::ComputationMethods);
    Click(dialog, "Button3");  // Clear Selections
    Click(dialog, "OptAPI");
    EXPECT_TRUE(Control<QCheckBox>(dialog, "CheckBox4")->isChecked());
    for (int k = 1; k <= 9; ++k)
        EXPECT_EQ(Control(dialog, ("Label2" + std::to_string(k)).c_str())->isVisibleTo(dialog),
                  k == 4)
            << k;
    Click(dialog, "Button1");  // Select All
    for (int k = 1; k <= 9; ++k)
        EXPECT_TRUE(
            Control<QCheckBox>(dialog, ("CheckBox" + std::to_string(k)).c_str())->isChecked());
    Click(dialog, "Button3");
    for (int k = 1; k <= 9; ++k)
        EXPECT_EQ(Control<QCheckBox>(dialog, ("CheckBox" + std::to_string(k)).c_str())->isChecked(),
                  k == 4)
            << k;
    EXPECT_TRUE(f.IsModified());
}

TEST_F(DataDialogs, MethodsEnableRules) {
    TMainForm& f = Shown();
    auto* dialog = Open<TfrmWaterDepth>(f, TDialogKind::ComputationMethods);
    Click(dialog, "OptAPI");
    Click(dialog, "Button3");
    // Critical depth by the USACE box, its depth only for the user's choice.
    EXPECT_FALSE(Control(dialog, "RadioButton1")->isEnabled());
    EXPECT_FALSE(Control(dialog, "RadioButton3")->isEnabled());
    Click(dialog, "CheckBox2");
    EXPECT_TRUE(Control(dialog, "RadioButton1")->isEnabled());
    EXPECT_TRUE(Control(dialog, "RadioButton2")->isEnabled());
    EXPECT_TRUE(Control(dialog, "Label30")->isEnabled());
    EXPECT_FALSE(Control(dialog, "DataEdit1")->isEnabled());
    Click(dialog, "RadioButton3");
    EXPECT_TRUE(Control(dialog, "DataEdit1")->isEnabled());
    EXPECT_TRUE(Control(dialog, "Label31")->isEnabled());
    // Clay condition by the ICP/MTD box.
    EXPECT_FALSE(Control(dialog, "OptDrain")->isEnabled());
    Click(dialog, "CheckBox7");
    EXPECT_TRUE(Control(dialog, "OptDrain")->isEnabled());
    EXPECT_TRUE(Control(dialog, "OptUndrain")->isEnabled());
    // The tension factor only for tension (the methods that take it: below).
    EXPECT_FALSE(Control(dialog, "deREDUCT")->isEnabled());
    Click(dialog, "OptTension");
    EXPECT_TRUE(Control(dialog, "deREDUCT")->isEnabled());
    EXPECT_TRUE(Control(dialog, "Label33")->isEnabled());
    Click(dialog, "OptFHWA");
    Click(dialog, "CheckBox4");  // API off, FHWA still takes the factor
    EXPECT_TRUE(Control(dialog, "deREDUCT")->isEnabled());
    Screenshot(dialog, "dialog-computation-methods.png");
}

// FHWA, USACE, Revised Lambda and the user's unit values take the tension
// factor as API does; the CPT-based methods do not.
TEST_F(DataDialogs, MethodsTensionFactorWhileAMethodThatTakesItIsTicked) {
    TMainForm& f = Shown();
    auto* dialog = Open<TfrmWaterDepth>(f, TDialogKind::ComputationMethods);
    EXPECT_EQ(Control<QLabel>(dialog, "Label33")->text().toStdString(),
              "(applied to all methods but NGI, ICP/MTD, Fugro and UWA)");
    Click(dialog, "OptNGI");
    Click(dialog, "Button3");  // only NGI left
    Click(dialog, "OptTension");
    auto factorEnabled = [&](const char* what) {
        const bool edit = Control(dialog, "deREDUCT")->isEnabled();
        EXPECT_EQ(Control(dialog, "Label33")->isEnabled(), edit) << what;
        return edit;
    };
    EXPECT_FALSE(factorEnabled("NGI alone"));
    const struct {
        const char* box;
        bool takesFactor;
    } boxes[] = {{"CheckBox1", true},  {"CheckBox2", true}, {"CheckBox3", true},
                 {"CheckBox4", true},  {"CheckBox5", true}, {"CheckBox7", false},
                 {"CheckBox8", false}, {"CheckBox9", false}};
    for (const auto& b : boxes) {
        Click(dialog, b.box);  // ticked beside NGI
        EXPECT_EQ(factorEnabled(b.box), b.takesFactor) << b.box;
        Click(dialog, "OptCompression");
        EXPECT_FALSE(factorEnabled(b.box)) << b.box << " under compression";
        Click(dialog, "OptTension");
        Click(dialog, b.box);  // unticked again
        EXPECT_FALSE(factorEnabled(b.box)) << b.box << " unticked";
    }

    // A factor typed with API, then API unticked with FHWA kept: the field
    // stays open and the factor is stored.
    Click(dialog, "CheckBox4");
    Click(dialog, "CheckBox1");
    Type(dialog, "deREDUCT", "0.5");
    Click(dialog, "CheckBox4");
    EXPECT_TRUE(factorEnabled("FHWA without API"));
    ASSERT_TRUE(dialog->Commit());
    EXPECT_EQ(f.Data().LoadingType, 1);
    EXPECT_EQ(f.Data().TensionFactor, 0.5L);
    // With none of the four, the greyed factor is still stored as it shows.
    Click(dialog, "CheckBox1");
    EXPECT_FALSE(factorEnabled("NGI alone again"));
    ASSERT_TRUE(dialog->Commit());
    EXPECT_EQ(f.Data().TensionFactor, 0.5L);

    // The user's unit values as the load-transfer method, alone.
    Click(dialog, "OptUserSpecified");
    Click(dialog, "Button3");
    EXPECT_TRUE(factorEnabled("user-specified alone"));
    Click(dialog, "OptCompression");
    EXPECT_FALSE(factorEnabled("user-specified under compression"));
}

TEST_F(DataDialogs, MethodsRoundTrip) {
    TMainForm& f = Shown();
    TProgramData& d = f.Data();
    d.LoadTransferMethod = 7;
    d.MethodFlags = {0, 0, 1, 0, 0, 0, 0, 1, 0, 1};
    d.LoadingType = 1;
    d.TensionFactor = 0.7L;
    d.ClayCondition = 0;
    d.ReducedResistance = 1;
    d.CriticalDepthOption = 2;
    d.UserCriticalDepth = 25;
    auto* dialog = Open<TfrmWaterDepth>(f, TDialogKind::ComputationMethods);
    EXPECT_TRUE(Control<QRadioButton>(dialog, "OptMTD")->isChecked());
    EXPECT_TRUE(Control<QRadioButton>(dialog, "OptTension")->isChecked());
    EXPECT_TRUE(Control<QRadioButton>(dialog, "OptUndrain")->isChecked());
    EXPECT_TRUE(Control<QRadioButton>(dialog, "OptLow")->isChecked());
    EXPECT_TRUE(Control<QRadioButton>(dialog, "RadioButton3")->isChecked());
    EXPECT_EQ(Text(dialog, "deREDUCT"), "0.7");
    EXPECT_EQ(Text(dialog, "DataEdit1"), "25");
    EXPECT_FALSE(f.IsModified());
    ASSERT_TRUE(dialog->Commit());
    EXPECT_EQ(d.LoadTransferMethod, 7);
    EXPECT_EQ(d.MethodFlags, (std::array<int32_t, 10>{0, 0, 1, 0, 0, 0, 0, 1, 0, 1}));
    EXPECT_EQ(d.LoadingType, 1);
    EXPECT_EQ(d.TensionFactor, 0.7L);
    EXPECT_EQ(d.ClayCondition, 0);
    EXPECT_EQ(d.ReducedResistance, 1);
    EXPECT_EQ(d.CriticalDepthOption, 2);
    EXPECT_EQ(d.UserCriticalDepth, 25);

    // Typing marks the project; compression stores the factor 1 whatever the edit shows.
    f.SetModified(false);
    Type(dialog, "DataEdit1", "30");
    EXPECT_TRUE(f.IsModified());
    Click(dialog, "CheckBox4");
    f.SetModified(false);
    Type(dialog, "deREDUCT", "0.5");
    EXPECT_TRUE(f.IsModified());
    Click(dialog, "OptCompression");
    ASSERT_TRUE(dialog->Commit());
    EXPECT_EQ(d.LoadingType, 0);
    EXPECT_EQ(d.TensionFactor, 1.0L);
    EXPECT_EQ(d.UserCriticalDepth, 30);
}

TEST_F(DataDialogs, MethodsTensionFactorOutsideItsRangeBlocksLeaving) {
    TMainForm& f = Shown();
    auto* dialog = Open<TfrmWaterDepth>(f, TDialogKind::ComputationMethods);
    Click(dialog, "OptAPI");
    Click(dialog, "OptTension");
    Type(dialog, "deREDUCT", "20");
    EXPECT_FALSE(dialog->Commit());
    EXPECT_EQ(msgs.last(), "Entry must be less than or equal to 10");
    EXPECT_EQ(f.Data().LoadingType, 0);
    EXPECT_EQ(Text(dialog, "deREDUCT"), "10");
}

// The taper is FHWA capacity's: another load-transfer method keeps it.
TEST_F(DataDialogs, MethodsKeepTheTaperWhileFhwaCapacityIsSelected) {
    TMainForm& f = Shown();
    TProgramData& d = f.Data();
    d.PileType = 2;
    d.TaperAngle = 0.4L;
    d.LoadTransferMethod = 4;
    d.MethodFlags = {0, 1, 0, 0, 1, 0, 0, 0, 0, 0};
    auto* material = Open<TfrmMaterial>(f, TDialogKind::Material);
    auto* dialog = Open<TfrmWaterDepth>(f, TDialogKind::ComputationMethods);
    ASSERT_TRUE(dialog->Commit());
    EXPECT_EQ(d.TaperAngle, 0.4L);
    Click(dialog, "CheckBox1");  // FHWA capacity off
    ASSERT_TRUE(dialog->Commit());
    EXPECT_EQ(d.TaperAngle, 0);
    // The open Pile Material dialog shows it at once.
    EXPECT_EQ(Text(material, "deAngle"), "0");
    EXPECT_FALSE(Control(material, "deAngle")->isEnabled());
    Screenshot(material, "dialog-pile-material.png");
}

TEST_F(DataDialogs, MethodsUserColumnsFollowTheOneRule) {
    TMainForm& f = Shown();
    ASSERT_TRUE(f.OpenFileName(CopyExample().string()));
    auto* dialog = Open<TfrmWaterDepth>(f, TDialogKind::ComputationMethods);
    auto shown = [&f] {
        bool all = true, none = true;
        std::vector<TGridTable*> tables = {&f.Tables().tblDataSand(), &f.Tables().tblDataClay()};
        for (int row = 0; row < f.Tables().D().RowCount(); ++row)
            tables.push_back(f.Tables().LayerTable(row));
        for (TGridTable* t : tables)
            for (int col : {6, 7}) {
                all = all && t->GetColumn(col)->Visible;
                none = none && !t->GetColumn(col)->Visible;
            }
        return all ? 1 : none ? 0 : -1;
    };
    Click(dialog, "OptUserSpecified");
    ASSERT_TRUE(dialog->Commit());
    EXPECT_EQ(shown(), 1);
    Click(dialog, "OptAPI");
    Click(dialog, "Button3");
    ASSERT_TRUE(dialog->Commit());
    EXPECT_EQ(shown(), 0);
    // The user-specified capacity method alone keeps them too.
    Click(dialog, "CheckBox5");
    ASSERT_TRUE(dialog->Commit());
    EXPECT_EQ(shown(), 1);
}

// Ticking another method keeps a silt layer; the save turns it into sand
// (with a notice) unless USACE is the only capacity method.
TEST_F(DataDialogs, SiltBecomesSandOnSavingUnlessUsaceIsAlone) {
    TMainForm& f = Shown();
    ASSERT_TRUE(f.OpenFileName(CopyExample().string()));
    TGridTable& d = f.Tables().D();
    d.GetColumn(SoilColumn::Type)->SetInteger(1, SoilSilt);
    TGridTable* silt = f.Tables().LayerTable(1);
    ASSERT_NE(silt, nullptr);
    const long double values[2][5] = {{110, 28, 12, 0.9, 500}, {115, 30, 15, 0.8, 700}};
    for (int r = 0; r < 2; ++r) {
        silt->GetColumn(SiltColumn::UnitWeight)->SetFloat(r, values[r][0]);
        silt->GetColumn(SiltColumn::FrictionAngle)->SetFloat(r, values[r][1]);
        silt->GetColumn(SiltColumn::BlowCount)->SetInteger(r, static_cast<int32_t>(values[r][2]));
        silt->GetColumn(SiltColumn::Ko)->SetFloat(r, values[r][3]);
        silt->GetColumn(SiltColumn::Undrained)->SetFloat(r, values[r][4]);
    }
    auto* dialog = Open<TfrmWaterDepth>(f, TDialogKind::ComputationMethods);
    Click(dialog, "OptUSCOE");
    Click(dialog, "Button3");
    ASSERT_TRUE(dialog->Commit());
    f.FileSaveClick();
    EXPECT_EQ(d.GetInteger(SoilColumn::Type, 1), SoilSilt);

    Click(dialog, "CheckBox1");
    ASSERT_TRUE(dialog->Commit());
    EXPECT_EQ(d.GetInteger(SoilColumn::Type, 1), SoilSilt);
    f.FileSaveClick();
    ASSERT_EQ(d.GetInteger(SoilColumn::Type, 1), SoilSand);
    ASSERT_FALSE(msgs.entries.empty());
    EXPECT_EQ(msgs.entries.back().text.substr(0, 43),
              "Soil layer 2 was changed from silt to sand:");
    TGridTable* sand = f.Tables().LayerTable(1);
    ASSERT_NE(sand, nullptr);
    for (int r = 0; r < 2; ++r) {
        EXPECT_EQ(sand->GetColumn(SandColumn::UnitWeight)->GetFloat(r), values[r][0]) << r;
        EXPECT_EQ(sand->GetColumn(SandColumn::FrictionAngle)->GetFloat(r), values[r][1]) << r;
        EXPECT_EQ(sand->GetColumn(SandColumn::BlowCount)->GetInteger(r), values[r][2]) << r;
        EXPECT_EQ(sand->GetColumn(SandColumn::Ko)->GetFloat(r), values[r][3]) << r;
    }
    // The other layers stay what they were.
    EXPECT_EQ(d.GetInteger(SoilColumn::Type, 0), SoilClay);
}

// ---------------------------------------------------------------- main window

TEST_F(DataDialogs, DataMenuOpensTheRealDialogs) {
    TMainForm& f = Shown();
    f.DataMenuClick();
    const std::tuple<const char*, TDialogKind, const char*> items[] = {
        {"material", TDialogKind::Material, "Pile Material"},
        {"PrintingIncrements1", TDialogKind::ComputationMethods, "Computation Methods"},
        {"PileProperties1", TDialogKind::CircularPile, "Circular Pile Properties"}};
    for (const auto& [name, kind, caption] : items) {
        QAction* item = f.findChild<QAction*>(name);
        ASSERT_NE(item, nullptr) << name;
        EXPECT_TRUE(item->isEnabled()) << name;
        item->trigger();
        ASSERT_TRUE(f.DialogOpen(kind)) << name;
        EXPECT_EQ(f.Dialog(kind)->windowTitle(), caption);
    }
    // The noncircular one waits for a noncircular section.
    EXPECT_FALSE(f.findChild<QAction*>("SoilParameters1")->isEnabled());
    EXPECT_FALSE(f.IsModified());
}

// An entry that cannot be stored stops the command that asked for the
// values on screen: nothing goes on with the old ones.
TEST_F(DataDialogs, AFailedCommitStopsTheMenuCommand) {
    const fs::path project = CopyExample();
    TMainForm& f = Shown();
    ASSERT_TRUE(f.OpenFileName(project.string()));
    const std::string before = ReadText(project);
    f.findChild<QAction*>("PileProperties1")->trigger();
    QWidget* dialog = f.Dialog(TDialogKind::CircularPile);
    ASSERT_NE(dialog, nullptr);
    Type(dialog, "DataEdit10", "90");
    Type(dialog, "DataEdit8", "24*");

    msgs.answers = {TMsgResult::No};
    for (const char* command : {"FileNew", "FileSave", "CompRun", "material"}) {
        msgs.clear();
        f.findChild<QAction*>(command)->trigger();
        EXPECT_EQ(Count(Kind::Ask), 0) << command;  // not even the save question
        EXPECT_EQ(f.Data().FileName, project.string()) << command;
        EXPECT_EQ(f.Data().PileLength, 80) << command;
        EXPECT_EQ(ReadText(project), before) << command;
    }
    EXPECT_FALSE(f.DialogOpen(TDialogKind::Material));
    EXPECT_TRUE(f.DialogOpen(TDialogKind::CircularPile));

    // Put right, the command goes on with the values on screen.
    Type(dialog, "DataEdit8", "30");
    f.findChild<QAction*>("FileSave")->trigger();
    EXPECT_EQ(f.Data().OuterDiameter, 30);
    EXPECT_EQ(f.Data().PileLength, 90);
    EXPECT_NE(ReadText(project), before);
    EXPECT_FALSE(f.IsModified());
}

// ================================================================ every input dialog

namespace {

class InputDialogs : public MainFormFixture {
protected:
    // The window shown and active, so that its child windows activate.
    TMainForm& Shown() { return MakeActive({1200, 900}); }

    template <class T = QWidget>
    static T* Child(QWidget* parent, const char* name) {
        T* w = parent ? parent->findChild<T*>(name) : nullptr;
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    // Opens (or brings to the front) a dialog: it becomes the active child window.
    static QWidget* Activate(TMainForm& f, TDialogKind kind) {
        f.ShowDialog(kind);
        QApplication::processEvents();
        return f.Dialog(kind);
    }

    static void Type(QLineEdit* edit, const QString& text) {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }

    // The number a field shows.
    static double Shown(QWidget* dialog, const char* field) {
        auto* edit = Child<QLineEdit>(dialog, field);
        return edit ? edit->text().toDouble() : -1;
    }

    // Options > Units as the user picks it: the menu command commits the active dialog first.
    static void SwitchUnits(TMainForm& f, int units) {
        QAction* item = f.findChild<QAction*>(units == 2 ? "UnitsSI" : "UnitsEnglish");
        ASSERT_NE(item, nullptr);
        item->trigger();
        ASSERT_EQ(f.Data().Units, units);
    }

    // One sand layer with its bottom at 10 ft, an increment of 1 ft, a user critical depth of 35
    // ft.
    static void SetUpProject(TMainForm& f) {
        TGridTable& d = f.Tables().D();
        d.SetRowCount(1);
        d.GetColumn(SoilColumn::Type)->SetInteger(0, SoilSand);
        d.GetColumn(SoilColumn::Bottom)->SetFloat(0, 10);
        f.Data().Increment = 1;
        f.Data().CriticalDepthOption = 2;
        f.Data().UserCriticalDepth = 35;
        f.SetModified(false);
    }
};

constexpr double kFoot = 0.3048;

}  // namespace

// ---------------------------------------------------------------- units switch

TEST_F(InputDialogs, UnitsSwitchReloadsEveryOpenDialogAndNoneStoresTheOldNumbers) {
    // Whichever dialog is active when the units change, every open one shows
    // the converted numbers, and leaving them later stores those, not the old ones.
    const TDialogKind kinds[] = {TDialogKind::SoilLayers, TDialogKind::ControlOptions,
                                 TDialogKind::CriticalDepth, TDialogKind::CPTData};
    for (const TDialogKind active : kinds) {
        SCOPED_TRACE(static_cast<int>(active));
        TMainForm& f = Shown();
        SetUpProject(f);
        f.Tables().D().Show();  // a table editor of the project, too
        for (const TDialogKind kind : kinds)
            if (kind != active) Activate(f, kind);
        Activate(f, active);

        SwitchUnits(f, 2);
        auto* layers = dynamic_cast<TDlgSoilLayers*>(f.Dialog(TDialogKind::SoilLayers));
        ASSERT_NE(layers, nullptr);
        QWidget* options = f.Dialog(TDialogKind::ControlOptions);
        QWidget* block = f.Dialog(TDialogKind::CriticalDepth);
        EXPECT_NEAR(layers->Edit(0, 2)->text().toDouble(), 10 * kFoot, 1e-9);
        EXPECT_NEAR(Shown(options, "DataEdit3"), kFoot, 1e-9);
        EXPECT_NEAR(Shown(block, "DataEdit1"), 35 * kFoot, 1e-9);
        EXPECT_EQ(Child<TDataEdit>(options, "DataEdit3")->EditLabel()->text(),
                  "Length of each computation &increment  (m)");
        auto* editor = dynamic_cast<TTableForm*>(f.Tables().D().Editor());
        ASSERT_NE(editor, nullptr);
        bool converted = false;
        for (int r = 0; r < editor->Grid()->rowCount(); ++r)
            for (int c = 0; c < editor->Grid()->columnCount(); ++c)
                if (QTableWidgetItem* item = editor->Grid()->item(r, c))
                    converted = converted || std::abs(item->text().toDouble() - 10 * kFoot) < 1e-9;
        EXPECT_TRUE(converted) << "the layer table's editor shows the bottom in m";

        // Each dialog in turn becomes active and is left again, then a command commits.
        for (const TDialogKind kind : kinds) Activate(f, kind);
        ASSERT_TRUE(f.CommitActiveChild());
        EXPECT_NEAR(static_cast<double>(f.Tables().D().GetColumn(SoilColumn::Bottom)->GetFloat(0)),
                    10 * kFoot, 1e-9);
        EXPECT_NEAR(static_cast<double>(f.Data().Increment), kFoot, 1e-9);
        EXPECT_NEAR(static_cast<double>(f.Data().UserCriticalDepth), 35 * kFoot, 1e-9);

        // And back: the numbers of the first system again.
        SwitchUnits(f, 1);
        for (const TDialogKind kind : kinds) Activate(f, kind);
        ASSERT_TRUE(f.CommitActiveChild());
        EXPECT_NEAR(layers->Edit(0, 2)->text().toDouble(), 10, 1e-6);
        EXPECT_NEAR(static_cast<double>(f.Tables().D().GetColumn(SoilColumn::Bottom)->GetFloat(0)),
                    10, 1e-6);
        EXPECT_NEAR(static_cast<double>(f.Data().Increment), 1, 1e-6);
        EXPECT_NEAR(static_cast<double>(f.Data().UserCriticalDepth), 35, 1e-6);
        form.reset();
    }
}

TEST_F(InputDialogs, ADialogLoadedInTheOtherUnitSystemShowsTheProjectInsteadOfStoring) {
    // Should a switch ever reach the project without the dialogs hearing of
    // it, the numbers a dialog loaded before it still never land in the project.
    TMainForm& f = Shown();
    SetUpProject(f);
    QWidget* options = Activate(f, TDialogKind::ControlOptions);
    f.Data().Units = 2;
    f.Data().Increment = kFoot;
    ASSERT_TRUE(f.CommitActiveChild());
    EXPECT_EQ(f.Data().Increment, static_cast<long double>(kFoot));
    EXPECT_NEAR(Shown(options, "DataEdit3"), kFoot, 1e-12);
    // Closed in that state, it stores nothing either.
    f.Data().Units = 1;
    f.Data().Increment = 1;
    options->parentWidget()->close();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !f.DialogOpen(TDialogKind::ControlOptions); }));
    EXPECT_EQ(f.Data().Increment, 1);
}

// ---------------------------------------------------------------- silt turned into sand on saving

TEST_F(InputDialogs, SaveThatTurnsSiltIntoSandRefreshesTheOpenLayerGrid) {
    TMainForm& f = Shown();
    TGridTable& d = f.Tables().D();
    d.SetRowCount(2);
    d.GetColumn(SoilColumn::Type)->SetInteger(0, SoilSand);
    d.GetColumn(SoilColumn::Type)->SetInteger(1, SoilSilt);
    d.GetColumn(SoilColumn::Bottom)->SetFloat(0, 10);
    d.GetColumn(SoilColumn::Bottom)->SetFloat(1, 20);
    f.Data().MethodFlags = {0, 0, 1, 0, 0, 0, 0, 0, 0, 0};  // USACE alone: silt is offered
    QWidget* layers = Activate(f, TDialogKind::SoilLayers);
    // The type box of the second layer as the grid holds it now.
    auto typeBox = [layers] {
        auto* grid = Child<QTableWidget>(layers, "LayerGrid");
        return grid ? qobject_cast<QComboBox*>(grid->cellWidget(1, 1)) : nullptr;
    };
    auto* type = typeBox();
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->currentText(), "Silt");

    f.Data().MethodFlags = {0, 0, 1, 0, 1, 0, 0, 0, 0, 0};  // API as well: silt is not
    f.Data().FileName = (work / "silt.tv6d").string();
    f.FileSaveClick();
    ASSERT_EQ(d.GetInteger(SoilColumn::Type, 1), SoilSand);
    EXPECT_EQ(msgs.entries.size(), 1u);  // the notice of the change
    type = typeBox();
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->currentText(), "Sand");
    EXPECT_EQ(type->findText("Silt"), -1);
    // Leaving the grid keeps the layer sand, as the file holds it.
    Activate(f, TDialogKind::ControlOptions);
    EXPECT_EQ(d.GetInteger(SoilColumn::Type, 1), SoilSand);
    EXPECT_NE(ReadText(work / "silt.tv6d").find("20 1 "), std::string::npos);
}

// ---------------------------------------------------------------- CPT data dialog

TEST_F(InputDialogs, CPTDialogStoresWhenLeftAndLoadsWhenActivated) {
    TMainForm& f = Shown();
    QWidget* cpt = Activate(f, TDialogKind::CPTData);
    auto* name = Child<QLineEdit>(cpt, "EdtWord");
    ASSERT_NE(name, nullptr);
    Type(name, "cone.txt");
    Type(Child<QLineEdit>(cpt, "DataEdit4"), "3");
    Type(Child<QLineEdit>(cpt, "DataEdit6"), "1000");
    // Another window becomes active: what was typed is in the project.
    Activate(f, TDialogKind::Title);
    EXPECT_TRUE(QTest::qWaitFor([&] { return f.Data().CPTInputFile == "cone.txt"; }))
        << f.Data().CPTInputFile;
    EXPECT_EQ(f.Data().CPTHeaderLines, 3);
    EXPECT_TRUE(f.IsModified());

    // Back to it: the project's values, whoever changed them meanwhile; Ua stays the dialog's.
    f.Data().CPTInputFile = "other.txt";
    f.Data().CPTHeaderLines = 5;
    Activate(f, TDialogKind::CPTData);
    EXPECT_EQ(name->text(), "other.txt");
    EXPECT_EQ(Child<QLineEdit>(cpt, "DataEdit4")->text(), "5");
    EXPECT_EQ(Child<QLineEdit>(cpt, "DataEdit6")->text(), "1000");

    // An invalid count keeps the dialog active and out of the project.
    msgs.clear();
    Type(Child<QLineEdit>(cpt, "DataEdit4"), "51");
    Activate(f, TDialogKind::Title);
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return f.MdiArea()->activeSubWindow() == cpt->parentWidget(); }));
    EXPECT_EQ(msgs.last(), "Entry must be less than or equal to 50");
    EXPECT_EQ(f.Data().CPTHeaderLines, 5);
}

// ---------------------------------------------------------------- fixed frames

TEST_F(InputDialogs, SmallOptionDialogsHaveAFixedFrameWithoutMaximise) {
    const TDialogKind kinds[] = {TDialogKind::Title, TDialogKind::ControlOptions,
                                 TDialogKind::TZPrint, TDialogKind::CriticalDepth};
    TMainForm& f = Shown();
    for (const TDialogKind kind : kinds) {
        QWidget* dialog = Activate(f, kind);
        ASSERT_NE(dialog, nullptr);
        SCOPED_TRACE(dialog->windowTitle().toStdString());
        auto* frame = qobject_cast<QMdiSubWindow*>(dialog->parentWidget());
        ASSERT_NE(frame, nullptr);
        const Qt::WindowFlags flags = frame->windowFlags();
        EXPECT_TRUE(flags.testFlag(Qt::WindowSystemMenuHint));
        EXPECT_TRUE(flags.testFlag(Qt::WindowMinimizeButtonHint));
        EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
        // Fixed: the frame keeps its size, whatever asks for another.
        EXPECT_EQ(frame->minimumSize(), frame->maximumSize());
        const QSize size = frame->size();
        frame->resize(size + QSize(200, 150));
        QApplication::processEvents();
        EXPECT_EQ(frame->size(), size);
        // Neither maximise nor size is offered in its system menu; minimise is.
        bool minimise = false;
        for (QAction* a : frame->systemMenu()->actions()) {
            const QString text = a->text().remove('&');
            if (text == "Maximize" || text == "Size") {
                EXPECT_FALSE(a->isVisible()) << text.toStdString();
            }
            if (text == "Minimize") minimise = a->isVisible();
        }
        EXPECT_TRUE(minimise);
    }
    // The layer grid keeps a frame that can be resized.
    QWidget* layers = Activate(f, TDialogKind::SoilLayers);
    EXPECT_TRUE(layers->parentWidget()->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
}

// ---------------------------------------------------------------- program browse

TEST_F(InputDialogs, ProgramBrowseListsAndTakesOnlyWhatCanBeRun) {
    // Programs have no extension of their own here: the first filter lists the
    // files that can be run, and a file that cannot is refused in either filter.
    const QString dir = QString::fromStdString(work.string());
    const QString program = dir + "/editor";
    const QString text = dir + "/notes.txt";
    for (const QString& path : {program, text}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\n");
    }
    ASSERT_TRUE(
        QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    ASSERT_TRUE(QFile::setPermissions(text, QFile::ReadOwner | QFile::WriteOwner));

    QStringList listed;
    bool refused = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto* model = dialog->findChild<QFileSystemModel*>();
        ASSERT_NE(model, nullptr);
        // The listing comes in the background.
        for (int i = 0; i < 200 && model->rowCount(model->index(dir)) == 0; ++i) QTest::qWait(10);
        QTest::qWait(50);
        // What the dialog's view lists.
        const QAbstractItemModel* shown = model;
        QModelIndex root = model->index(dir);
        if (QAbstractProxyModel* proxy = dialog->proxyModel()) {
            shown = proxy;
            root = proxy->mapFromSource(root);
        }
        for (int r = 0; r < shown->rowCount(root); ++r)
            listed << shown->index(r, 0, root).data().toString();
        // The text file, typed by name, is refused with a message; the dialog stays.
        QTimer::singleShot(0, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                refused = box->text().contains("notes.txt");
                box->accept();
            }
        });
        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(name, nullptr);
        name->setText("notes.txt");
        QMetaObject::invokeMethod(dialog, "accept", Qt::DirectConnection);
        EXPECT_TRUE(dialog->isVisible());
        name->setText("editor");
        QMetaObject::invokeMethod(dialog, "accept", Qt::DirectConnection);
    });
    // Whatever goes wrong above, the dialog does not stay open for ever.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] {
        while (QWidget* modal = QApplication::activeModalWidget()) modal->close();
    });
    guard.start(15000);
    tarvo::TQtFileDialogs real;
    tarvo::TFileDialogRequest request{"Open", "Programs|*|All Files (*.*)|*.*", "",
                                      program.toStdString()};
    request.executablesOnly = true;
    const auto choice = real.Open(request);
    EXPECT_TRUE(listed.contains("editor")) << listed.join(",").toStdString();
    EXPECT_FALSE(listed.contains("notes.txt")) << listed.join(",").toStdString();
    EXPECT_TRUE(refused);
    ASSERT_TRUE(choice.has_value());
    EXPECT_EQ(choice->path, program.toStdString());
}

TEST_F(InputDialogs, BrowseStartsInTheFolderOfTheFileNamed) {
    // A file named in a field (the CPT data file) opens the browse in its
    // folder with the file selected, not on the file as if it were a folder.
    const QString dir = QFileInfo(QString::fromStdString(work.string())).absoluteFilePath();
    const QString cone = dir + "/cone.txt";
    QFile file(cone);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    QString folder;
    QStringList selected;
    QTimer::singleShot(0, [&] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            folder = dialog->directory().absolutePath();
            selected = dialog->selectedFiles();
        }
        while (QWidget* modal = QApplication::activeModalWidget()) modal->close();
    });
    tarvo::TQtFileDialogs real;
    const auto choice = real.Open({"Open", "CPT recors(.txt)|*.txt", "", cone.toStdString()});
    EXPECT_FALSE(choice.has_value());
    EXPECT_EQ(folder.toStdString(), dir.toStdString());
    EXPECT_EQ(selected.join('|').toStdString(), cone.toStdString());
}
