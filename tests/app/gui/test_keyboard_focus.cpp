// Where a keystroke lands in the input dialogs, with real key events: a field reached any way but
// the mouse has its value selected, so the digit typed replaces it; a field the focus only comes
// back to (after Ctrl+S, a menu, a message box) keeps the caret where the user left it; a refused
// entry takes the user back into that field with its text selected. Also the soil grid's keys and
// the tool bar, which never takes the focus.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>

#include "SoilLayerRules.h"
#include "TableForm.h"
#include "SoilLayers.h"
#include "gui_test_support.h"
#include "soils.h"

using Kind = TRecordingMessages::Kind;

namespace {

struct TDialogCase {
    const char* name;
    TDialogKind kind;
    const char* menuItem;
    const char* example;  // the project the dialog is opened on
    const char* click;    // a button clicked after opening, to enable fields, or null
};

// Every input dialog with number fields, opened through its menu item.
const TDialogCase kDialogs[] = {
    {"PileMaterial", TDialogKind::Material, "material", "precast-square-pile-sand", "OptRaymond"},
    {"CircularPile", TDialogKind::CircularPile, "PileProperties1", "pipe-pile-clay-sand", nullptr},
    {"NoncircularPile", TDialogKind::NoncircularPile, "SoilParameters1", "precast-square-pile-sand",
     nullptr},
    {"ComputationMethods", TDialogKind::ComputationMethods, "PrintingIncrements1",
     "pipe-pile-clay-sand", "OptTension"},
    {"SoilLayers", TDialogKind::SoilLayers, "SoilLayersNew", "pipe-pile-clay-sand", nullptr},
    {"CPTData", TDialogKind::CPTData, "Conedata1", "precast-square-pile-sand", nullptr},
    {"ControlOptions", TDialogKind::ControlOptions, "CompText", "pipe-pile-clay-sand", nullptr},
    {"CriticalDepth", TDialogKind::CriticalDepth, "CriticalDepthOptiononlyforUSARMYMethod1",
     "pipe-pile-clay-sand", "RadioButton3"},
};

// Records each message and shows it as the program does, in a real modal box
// that takes the focus and is closed shortly after.
class TModalBoxMessages : public TRecordingMessages {
public:
    void info(const std::string& text) override {
        TRecordingMessages::info(text);
        QWidget* window = QApplication::activeWindow();
        QMessageBox box(QMessageBox::Information, "Tarvo 2014", QString::fromStdString(text),
                        QMessageBox::Ok, window);
        QTimer::singleShot(100, &box, &QMessageBox::accept);
        box.exec();
        // The window manager gives the activation back to the window below the
        // box, a moment later.
        if (window)
            QTimer::singleShot(10, window, [window] { QApplication::setActiveWindow(window); });
    }
};

class KeyboardFocus : public MainFormFixture {
protected:
    TMainForm& OpenOn(const char* example) {
        TMainForm& f = MakeActive({1200, 900});
        EXPECT_TRUE(f.OpenFileName(CopyExample(example).string()));
        return f;
    }

    static QWidget* ShowFromMenu(TMainForm& f, const TDialogCase& c) {
        auto* item = f.findChild<QAction*>(c.menuItem);
        EXPECT_NE(item, nullptr) << c.menuItem;
        if (!item) return nullptr;
        item->setEnabled(true);  // some items are enabled only when their menu opens
        item->trigger();
        QWidget* dialog = f.Dialog(c.kind);
        EXPECT_NE(dialog, nullptr) << c.name;
        if (dialog) {
            auto* frame = qobject_cast<QMdiSubWindow*>(dialog->parentWidget());
            EXPECT_TRUE(frame && QTest::qWaitFor([&] { return frame->isActiveWindow(); }));
        }
        return dialog;
    }

    // The dialog opened from its menu, with the fields of the case enabled.
    QWidget* ShowReady(TMainForm& f, const TDialogCase& c) {
        QWidget* dialog = ShowFromMenu(f, c);
        if (dialog && c.click)
            if (auto* button = dialog->findChild<QAbstractButton*>(c.click)) {
                // The page that holds the button comes to the front.
                for (QWidget* w = button; w && w != dialog; w = w->parentWidget())
                    if (auto* pages = qobject_cast<QStackedWidget*>(w->parentWidget()))
                        pages->setCurrentWidget(w);
                button->click();
            }
        return dialog;
    }

    // The field entered by a click with its value selected, then "83" typed:
    // the caret is at the end of what the user typed.
    static void TypeInto(TDataEdit* field, const char* text) {
        field->setFocus(Qt::MouseFocusReason);
        field->selectAll();
        QTest::keyClicks(field, text);
    }

    // The number fields the user can reach in the dialog.
    static QList<TDataEdit*> Fields(QWidget* dialog) {
        QList<TDataEdit*> fields;
        for (TDataEdit* edit : dialog->findChildren<TDataEdit*>())
            if (edit->isVisibleTo(dialog) && edit->isEnabled()) fields << edit;
        return fields;
    }

    static QWidget* Focused() { return QApplication::focusWidget(); }

    // Each field reached by Tab from the widget before it and by Shift+Tab
    // from the widget after it takes the digit typed as its whole value.
    // Answers how many times a field was reached.
    static int TabIntoEach(const QList<TDataEdit*>& fields) {
        int reached = 0;
        for (TDataEdit* field : fields) {
            if (!field->isVisible() || !field->isEnabled()) continue;
            SCOPED_TRACE(field->objectName().toStdString());
            const QString before = field->text();
            for (bool backwards : {false, true}) {
                // Start on the neighbour, then come back with the key.
                field->setFocus(Qt::MouseFocusReason);
                QTest::keyClick(field, backwards ? Qt::Key_Tab : Qt::Key_Backtab,
                                backwards ? Qt::NoModifier : Qt::ShiftModifier);
                QWidget* neighbour = Focused();
                if (!neighbour || neighbour == field) continue;  // the only stop of its chain
                QTest::keyClick(neighbour, backwards ? Qt::Key_Backtab : Qt::Key_Tab,
                                backwards ? Qt::ShiftModifier : Qt::NoModifier);
                if (Focused() != field) continue;  // a combo or grid keeps its own keys
                ++reached;
                QTest::keyClick(field, '7');
                EXPECT_EQ(field->text(), "7") << (backwards ? "Shift+Tab" : "Tab");
                field->setText(before);
            }
        }
        return reached;
    }

    // Types one key into whatever has the focus, as the keyboard does.
    static void TypeDigit(char digit = '7') {
        QWidget* target = Focused();
        ASSERT_NE(target, nullptr);
        QTest::keyClick(target, digit);
    }
};

// What is typed after the dialog was opened from its menu replaces the value
// of the field that has the focus, when that is a number field.
TEST_F(KeyboardFocus, OpenedFromTheMenuTheFocusedFieldIsReplaced) {
    const struct {
        TDialogCase dialog;
        const char* field;  // the field that has the focus on opening
    } cases[] = {
        {kDialogs[1], "DataEdit8"},  // OD of 24 would become 524
        {kDialogs[2], "DataEdit3"},  // perimeter 70.86614173 would become 7070.86614173
        {kDialogs[6], "DataEdit3"},  // increment 1 would become 21
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dialog.name);
        TMainForm& f = OpenOn(c.dialog.example);
        QWidget* dialog = ShowFromMenu(f, c.dialog);
        ASSERT_NE(dialog, nullptr);
        auto* field = dialog->findChild<TDataEdit*>(c.field);
        ASSERT_NE(field, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return Focused() == field; }));
        TypeDigit('5');
        EXPECT_EQ(field->text(), "5");
        form.reset();
    }
}

// Every number field of every dialog, reached by Tab and by Shift+Tab: the
// digit typed is the whole value.
TEST_F(KeyboardFocus, TabAndShiftTabIntoEveryFieldSelectTheValue) {
    for (const TDialogCase& c : kDialogs) {
        SCOPED_TRACE(c.name);
        TMainForm& f = OpenOn(c.example);
        QWidget* dialog = ShowReady(f, c);
        ASSERT_NE(dialog, nullptr);
        const QList<TDataEdit*> fields = Fields(dialog);
        ASSERT_FALSE(fields.isEmpty());
        const int reached = TabIntoEach(fields);
        EXPECT_GT(reached, 0);
        EXPECT_TRUE(msgs.entries.empty()) << msgs.entries.front().text;
        form.reset();
    }
}

// A mnemonic of a field's label moves the focus there with the value selected.
TEST_F(KeyboardFocus, AMnemonicSelectsTheValue) {
    const struct {
        TDialogCase dialog;
        const char* from;  // the field the user is in
        Qt::Key key;
        const char* field;
    } cases[] = {
        {kDialogs[1], "DataEdit8", Qt::Key_I, "DataEdit9"},   // &Inner Diameter, ID
        {kDialogs[1], "DataEdit8", Qt::Key_L, "DataEdit11"},  // &Lower End Section Length
        {kDialogs[6], "DataEdit2", Qt::Key_I, "DataEdit3"},   // computation &increment
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        TMainForm& f = OpenOn(c.dialog.example);
        QWidget* dialog = ShowReady(f, c.dialog);
        ASSERT_NE(dialog, nullptr);
        auto* field = dialog->findChild<TDataEdit*>(c.field);
        auto* from = dialog->findChild<QWidget*>(c.from);
        ASSERT_TRUE(field && from);
        from->setFocus(Qt::MouseFocusReason);
        ASSERT_EQ(Focused(), from);
        QTest::keyClick(from, c.key, Qt::AltModifier);
        ASSERT_EQ(Focused(), field);
        TypeDigit();
        EXPECT_EQ(field->text(), "7");
        form.reset();
    }
}

// The focus that only comes back to the field leaves the caret where it was:
// after Ctrl+S, after a menu opened and closed from the keyboard, after the
// dialog went behind another window and came back.
TEST_F(KeyboardFocus, BackInTheFieldTheCaretStaysWhereItWas) {
    enum class Away { Save, Menu, OtherWindow };
    const struct {
        TDialogCase dialog;
        const char* field;  // empty: the first field of the soil grid
        Away away;
    } cases[] = {
        {kDialogs[1], "DataEdit10", Away::Save},
        {kDialogs[1], "DataEdit10", Away::Menu},
        {kDialogs[1], "DataEdit10", Away::OtherWindow},
        {kDialogs[4], "", Away::Save},
        {kDialogs[4], "", Away::Menu},
        {kDialogs[4], "", Away::OtherWindow},
        {kDialogs[6], "DataEdit3", Away::Save},
        {kDialogs[3], "deREDUCT", Away::Save},
        {kDialogs[3], "deREDUCT", Away::Menu},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.dialog.name) + " " + std::to_string(static_cast<int>(c.away)));
        TMainForm& f = OpenOn(c.dialog.example);
        QWidget* dialog = ShowReady(f, c.dialog);
        ASSERT_NE(dialog, nullptr);
        TDataEdit* field = *c.field ? dialog->findChild<TDataEdit*>(c.field)
                                    : static_cast<TDlgSoilLayers*>(dialog)->Edit(0, 3);
        ASSERT_NE(field, nullptr);
        TypeInto(field, "0.8");
        switch (c.away) {
            case Away::Save:
                QTest::keyClick(field, Qt::Key_S, Qt::ControlModifier);
                break;
            case Away::Menu: {
                QTest::keyClick(field, Qt::Key_F, Qt::AltModifier);
                ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget(); }));
                QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
                QWidget* now = QApplication::focusWidget() ? QApplication::focusWidget() : &f;
                QTest::keyClick(now, Qt::Key_Escape);
                break;
            }
            case Away::OtherWindow: {
                // Another child window comes to the front, then this one again.
                auto* other = f.MdiArea()->addSubWindow(new QLineEdit);
                other->setAttribute(Qt::WA_DeleteOnClose);
                other->show();
                f.MdiArea()->setActiveSubWindow(other);
                other->widget()->setFocus(Qt::MouseFocusReason);
                f.MdiArea()->setActiveSubWindow(
                    qobject_cast<QMdiSubWindow*>(dialog->parentWidget()));
                other->close();
                break;
            }
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return Focused() == field; }));
        TypeDigit('4');
        EXPECT_EQ(field->text(), "0.84");
        EXPECT_TRUE(msgs.entries.empty()) << msgs.last();
        form.reset();
    }
}

// A refused entry: the message, then the focus back in that field with its
// text selected, so the next key replaces it; nothing moves on.
TEST_F(KeyboardFocus, ARefusedEntryTakesTheUserBackWithItsTextSelected) {
    const struct {
        TDialogCase dialog;
        const char* field;  // empty: a field of the soil grid
        Qt::Key leaveBy;
    } cases[] = {
        {kDialogs[1], "DataEdit10", Qt::Key_Tab}, {kDialogs[1], "DataEdit10", Qt::Key_Return},
        {kDialogs[2], "DataEdit3", Qt::Key_Tab},  {kDialogs[6], "DataEdit3", Qt::Key_Tab},
        {kDialogs[4], "", Qt::Key_Tab},           {kDialogs[4], "", Qt::Key_Down},
    };
    TModalBoxMessages boxes;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.dialog.name) + " " + c.field);
        TMainForm& f = OpenOn(c.dialog.example);
        QWidget* dialog = ShowReady(f, c.dialog);
        ASSERT_NE(dialog, nullptr);
        SetMessages(&boxes);
        TDataEdit* field = *c.field ? dialog->findChild<TDataEdit*>(c.field)
                                    : static_cast<TDlgSoilLayers*>(dialog)->Edit(0, 2);
        ASSERT_NE(field, nullptr);
        TypeInto(field, "abc");
        QTest::keyClick(field, c.leaveBy);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !boxes.entries.empty(); }));
        EXPECT_EQ(boxes.entries.front().text.rfind("Entry could not be evaluated:", 0), 0u);
        QTest::qWait(100);
        ASSERT_EQ(Focused(), field);
        TypeDigit();
        EXPECT_EQ(field->text(), "7");
        EXPECT_EQ(boxes.entries.size(), 1u);
        SetMessages(&msgs);
        form.reset();
        boxes.entries.clear();
    }
}

// The same in a table editor's cell: after the message about "1,000" (a
// one-row table, Enter) the user is back in the cell with the text selected.
TEST_F(KeyboardFocus, ARefusedCellEntryIsReplacedByWhatIsTypedNext) {
    TMainForm& f = OpenOn("pipe-pile-clay-sand");
    TGridTable& depths = f.Tables().TblTZDepth();
    depths.SetRowCount(1);
    depths.Show();
    TTableForm* editor = nullptr;
    for (auto* form : f.findChildren<TTableForm*>())
        if (form->Table() == &depths) editor = form;
    ASSERT_NE(editor, nullptr);
    auto* frame = qobject_cast<QMdiSubWindow*>(editor->Container());
    ASSERT_NE(frame, nullptr);
    f.MdiArea()->setActiveSubWindow(frame);
    ASSERT_TRUE(QTest::qWaitFor([&] { return frame->isActiveWindow(); }));
    TStringGrid* grid = editor->Grid();
    grid->setFocus(Qt::MouseFocusReason);
    grid->setCurrentCell(0, 0);
    TModalBoxMessages boxes;
    SetMessages(&boxes);
    QTest::keyClick(grid, Qt::Key_1);  // the key opens the cell's editor
    auto* cell = qobject_cast<QLineEdit*>(grid->OpenEditor());
    ASSERT_NE(cell, nullptr);
    QTest::keyClicks(cell, ",000");
    ASSERT_EQ(cell->text(), "1,000");
    QTest::keyClick(cell, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !boxes.entries.empty(); }));
    QTest::qWait(100);
    ASSERT_EQ(Focused(), cell);
    QTest::keyClicks(cell, "35");
    EXPECT_EQ(cell->text(), "35");
    EXPECT_EQ(boxes.entries.size(), 1u);
    SetMessages(&msgs);
}

// Data for Layer n, the modal layer properties dialog opened by its "Edit
// Layer" button: Tab and Shift+Tab into each field of the layer's tab select
// its value.
TEST_F(KeyboardFocus, LayerPropertiesFieldsSelectTheirValueOnTab) {
    TMainForm& f = OpenOn("pipe-pile-clay-sand");
    QWidget* dialog = ShowReady(f, kDialogs[4]);
    ASSERT_NE(dialog, nullptr);
    auto* button = dialog->findChild<QPushButton*>("EditLayer1");
    ASSERT_NE(button, nullptr);
    int reached = 0;
    bool ran = false;
    QTimer::singleShot(0, [&] {
        auto* soils = qobject_cast<TDlgSoils*>(QApplication::activeModalWidget());
        if (!soils) return;
        ran = true;
        // The offscreen platform leaves a modal dialog inactive until asked.
        QApplication::setActiveWindow(soils);
        ASSERT_TRUE(QTest::qWaitFor([&] { return soils->isActiveWindow(); }));
        // Opened, the dialog's first field takes what is typed in place of its value.
        if (auto* first = qobject_cast<TDataEdit*>(Focused())) {
            const QString before = first->text();
            TypeDigit();
            EXPECT_EQ(first->text(), "7");
            first->setText(before);
        } else {
            ADD_FAILURE() << "no number field has the focus on opening: "
                          << (Focused() ? Focused()->metaObject()->className() : "none");
        }
        reached = TabIntoEach(soils->findChildren<TDataEdit*>());
        soils->reject();
    });
    button->click();
    EXPECT_TRUE(ran);
    EXPECT_GT(reached, 3);
}

// A key typed while the soil grid itself has the focus goes into the current
// field only once that field is in view; Space on the grid does nothing.
TEST_F(KeyboardFocus, AKeyOnTheSoilGridBringsItsFieldIntoView) {
    TMainForm& f = MakeActive({1200, 900});
    TGridTable& d = f.Tables().D();
    d.SetRowCount(40);
    for (int i = 0; i < 40; ++i) d.GetColumn(SoilColumn::Bottom)->SetFloat(i, 5.0L * (i + 1));
    f.SetModified(false);
    QWidget* dialog = ShowFromMenu(f, kDialogs[4]);
    ASSERT_NE(dialog, nullptr);
    auto* layers = static_cast<TDlgSoilLayers*>(dialog);
    auto* grid = dialog->findChild<QTableWidget*>("LayerGrid");
    ASSERT_NE(grid, nullptr);
    grid->setCurrentCell(0, 3);
    grid->setFocus(Qt::MouseFocusReason);
    grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum());
    QApplication::processEvents();
    ASSERT_GT(grid->rowAt(0), 0);  // layer 1 is out of view

    QTest::keyClick(grid, Qt::Key_Space);
    EXPECT_EQ(Focused(), grid);
    EXPECT_EQ(layers->Edit(0, 3)->text(), "0");
    EXPECT_TRUE(msgs.entries.empty());

    QTest::keyClick(grid, Qt::Key_5);
    EXPECT_EQ(Focused(), layers->Edit(0, 3));
    EXPECT_EQ(layers->Edit(0, 3)->text(), "5");
    EXPECT_EQ(grid->rowAt(layers->Edit(0, 3)->geometry().center().y()), 0);
    EXPECT_TRUE(layers->Edit(0, 3)->visibleRegion().boundingRect().height() > 0);
}

// The tool bar's buttons act by mouse only: Tab never lands on one, and
// Space on the main window starts nothing.
TEST_F(KeyboardFocus, TheToolBarNeverTakesTheFocus) {
    TMainForm& f = MakeActive();
    auto* bar = f.findChild<QToolBar*>("ToolBar");
    ASSERT_NE(bar, nullptr);
    const QList<QToolButton*> buttons = bar->findChildren<QToolButton*>();
    ASSERT_FALSE(buttons.isEmpty());
    for (QToolButton* button : buttons)
        EXPECT_EQ(button->focusPolicy(), Qt::NoFocus) << button->objectName().toStdString();
    f.SetModified(true);
    for (int i = 0; i < 12; ++i) {
        QWidget* now = Focused() ? Focused() : &f;
        QTest::keyClick(now, Qt::Key_Tab);
        ASSERT_FALSE(qobject_cast<QToolButton*>(Focused()));
        QTest::keyClick(Focused() ? Focused() : &f, Qt::Key_Space);
    }
    // No New asked to save the modified project.
    EXPECT_EQ(Count(Kind::Ask), 0);
}

}  // namespace
