// Tests of the soil layer dialogs and the small option dialogs in the main window: layer buttons at
// the table's limits, the deletion question, the type boxes, the layer properties dialog, the title
// lines and the modified mark, the option limits and messages, silt to sand on saving.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QMdiArea>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include "Block.h"
#include "Options.h"
#include "OptionRules.h"
#include "SoilLayerRules.h"
#include "SoilLayers.h"
#include "TZPrint.h"
#include "Title.h"
#include "gui_test_support.h"
#include "soils.h"

using Kind = TRecordingMessages::Kind;

namespace {

// Looks a widget up by its object name among all descendants of parent. A miss is recorded as a
// non-fatal failure and null is returned, so a caller that goes on to use the pointer after a
// possible miss checks it with ASSERT_NE first.
template <class T>
T* Child(QWidget* parent, const char* name) {
    T* w = parent->findChild<T*>(name);
    EXPECT_NE(w, nullptr) << name;
    return w;
}

// Renders the widget off screen with grab() and saves the picture under the screenshot folder. The
// folder is created first because QPixmap::save does not create directories. The ASSERT macros
// need a void function and leave only this one, so the calling test goes on after a failed shot.
void SaveShot(QWidget* w, const char* file) {
    fs::create_directories(TARVO_SCREENSHOT_DIR);
    const QPixmap pixmap = w->grab();
    ASSERT_FALSE(pixmap.isNull());
    ASSERT_TRUE(
        pixmap.save(QString::fromStdString((fs::path(TARVO_SCREENSHOT_DIR) / file).string())));
}

// Shared helpers for the tests below. The base fixture supplies the main form, the recorded
// messages (msgs), the scripted file dialogs (dialogs) and the work folder; the helpers here open
// a dialog, fill the layer table and type into fields.
class SoilDialogs : public MainFormFixture {
protected:
    TMainForm& Open() { return MakeActive({1100, 800}); }
    // Opens a dialog as a user would, through its menu action, and then asks the main form for the
    // dialog of that kind. The dynamic_cast gives null when the dialog is missing or of another
    // class, which is why callers assert on the result before using it.
    template <class T>
    T* Show(TMainForm& f, TDialogKind kind, const char* item) {
        QAction* action = f.findChild<QAction*>(item);
        EXPECT_NE(action, nullptr) << item;
        EXPECT_TRUE(action->isEnabled()) << item;
        action->trigger();
        auto* dlg = dynamic_cast<T*>(f.Dialog(kind));
        EXPECT_NE(dlg, nullptr) << item;
        return dlg;
    }
    // The action's object name is the key here; the window title is checked separately in the
    // first test.
    TDlgSoilLayers* Layers(TMainForm& f) {
        return Show<TDlgSoilLayers>(f, TDialogKind::SoilLayers, "SoilLayersNew");
    }
    // n layers with bottoms 10, 20, ... and types sand, clay, silt, sand, ...
    static void MakeLayers(TMainForm& f, int n) {
        // Writes straight to the table and does not touch an open dialog. A test that calls this
        // while the layer dialog is open must call FormActivate afterwards to bring the grid in
        // line.
        TGridTable& d = f.Tables().D();
        d.SetRowCount(n);
        for (int i = 0; i < n; ++i) {
            // The remainder cycles through 1, 2, 3: layer index 0 gets 1 (sand), 1 gets 2 (clay),
            // 2 gets 3 (silt) and 3 gets 1 again. With three layers, layer number and type number
            // are therefore the same.
            d.GetColumn(SoilColumn::Type)->SetInteger(i, 1 + i % 3);
            d.GetColumn(SoilColumn::Bottom)->SetFloat(i, 10.0L * (i + 1));
        }
        // The mark is cleared last, so that a later IsModified() reports what the test did and not
        // this setup.
        f.SetModified(false);
    }
    // Replaces the whole text of a field by key presses. selectAll makes the first key overwrite
    // the old text; without it the keys would be added to what is there. Nothing is stored in the
    // project yet: that happens when the form or dialog commits its fields.
    static void Type(QLineEdit* edit, const QString& text) {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
};

TEST_F(SoilDialogs, MenuItemsAndToolButtonOpenTheDialogs) {
    TMainForm& f = Open();
    // The Data menu's handler runs before the enabled states are read, so the checks see the
    // actions as that handler leaves them.
    f.DataMenuClick();
    for (const char* name : {"DataTitle", "SoilLayersNew", "CompText", "PrintExtratz1"})
        EXPECT_TRUE(f.findChild<QAction*>(name)->isEnabled()) << name;
    // The tool button is a second way to the same dialog, so it has to open it without help from
    // the menu action.
    auto* button = f.findChild<QToolButton*>("SpeedButton7");
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isEnabled());
    button->click();
    ASSERT_TRUE(f.DialogOpen(TDialogKind::SoilLayers));
    EXPECT_EQ(f.Dialog(TDialogKind::SoilLayers)->windowTitle(), "Soill Layers");
    // The critical-depth dialog has a hidden command of its own.
    QAction* block = f.findChild<QAction*>("CriticalDepthOptiononlyforUSARMYMethod1");
    ASSERT_NE(block, nullptr);
    EXPECT_FALSE(block->isVisible());
    // Triggered in code because an invisible action cannot be picked from a menu; it must open its
    // dialog all the same.
    block->trigger();
    ASSERT_TRUE(f.DialogOpen(TDialogKind::CriticalDepth));
    EXPECT_EQ(f.Dialog(TDialogKind::CriticalDepth)->windowTitle(),
              "Critical Depths Used by US Army Method");
    EXPECT_FALSE(f.IsModified());  // opening is no edit
}

// Checks the button rules at both ends of the table. Add works up to 39 layers, Insert needs a
// layer to insert before and room for one more, and Delete needs at least two layers.
TEST_F(SoilDialogs, LayerButtonsAtTheLimits) {
    TMainForm& f = Open();
    TDlgSoilLayers* dlg = Layers(f);
    ASSERT_NE(dlg, nullptr);
    auto* add = Child<QPushButton>(dlg, "ButtonAdd");
    auto* ins = Child<QPushButton>(dlg, "ButtonIns");
    auto* del = Child<QPushButton>(dlg, "ButtonDel");
    auto* grid = Child<QTableWidget>(dlg, "LayerGrid");
    // One row per layer count with the expected state of the three buttons. The counts sit on both
    // sides of each limit: 0 and 1 at the lower end, 39 and 40 at the upper.
    struct Case {
        int layers;
        bool add, ins, del;
    };
    for (const Case& c : {Case{0, true, false, false}, Case{1, true, true, false},
                          Case{39, true, true, true}, Case{40, false, false, true}}) {
        SCOPED_TRACE(c.layers);
        MakeLayers(f, c.layers);
        // The layers were changed behind the open dialog; activation rebuilds the grid rows and
        // sets the buttons again.
        dlg->FormActivate();
        EXPECT_EQ(grid->rowCount(), c.layers);
        EXPECT_EQ(add->isEnabled(), c.add);
        EXPECT_EQ(ins->isEnabled(), c.ins);
        EXPECT_EQ(del->isEnabled(), c.del);
    }
    // 39 layers: Add gives 40 and then Add and Insert are disabled.
    MakeLayers(f, 39);
    dlg->FormActivate();
    // Here the button states must change through the click itself, with no FormActivate in
    // between: 39 + 1 = 40 closes Add and Insert at once.
    add->click();
    EXPECT_EQ(f.Tables().D().RowCount(), 40);
    EXPECT_EQ(grid->rowCount(), 40);
    EXPECT_FALSE(add->isEnabled());
    EXPECT_FALSE(ins->isEnabled());
    EXPECT_TRUE(del->isEnabled());
    // MakeLayers cleared the mark, so it can only have been set by the click on Add.
    EXPECT_TRUE(f.IsModified());
    // The buttons in the grid are named by layer number, counted from 1, so the row with index 39
    // holds EditLayer40.
    auto* last = Child<QPushButton>(dlg, "EditLayer40");
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->text(), "Edit Layer 40");
    // 0 layers: Add gives the first layer.
    MakeLayers(f, 0);
    dlg->FormActivate();
    add->click();
    EXPECT_EQ(f.Tables().D().RowCount(), 1);
    EXPECT_TRUE(ins->isEnabled());
    EXPECT_FALSE(del->isEnabled());  // the last layer stays
}

// Checks that the row named in the question, the row removed from the table and the current layer
// of the grid are the same one.
TEST_F(SoilDialogs, DeletionAsksForTheLayerReallyDeleted) {
    TMainForm& f = Open();
    MakeLayers(f, 3);
    TDlgSoilLayers* dlg = Layers(f);
    ASSERT_NE(dlg, nullptr);
    TGridTable& d = f.Tables().D();
    // Touching layer 2's depth makes it the current layer.
    dlg->Edit(1, 3)->setFocus();
    // The check below says what the wait ended on.
    static_cast<void>(QTest::qWaitFor([&] { return dlg->CurrentLayer() == 1; }));
    EXPECT_EQ(dlg->CurrentLayer(), 1);
    // The answer is laid down before the click, because the question is asked and answered while
    // click() is still running.
    msgs.answers = {TMsgResult::No};
    Child<QPushButton>(dlg, "ButtonDel")->click();
    ASSERT_EQ(msgs.entries.size(), 1u);
    EXPECT_EQ(msgs.entries[0].kind, Kind::Ask);
    // The question counts from 1, so layer index 1 is row 2.
    EXPECT_EQ(msgs.entries[0].text, "Do you want to delete soil layer in row 2");
    // After No, neither the rows nor the modified mark may change.
    EXPECT_EQ(d.RowCount(), 3);
    EXPECT_FALSE(f.IsModified());

    msgs.answers = {TMsgResult::Yes};
    Child<QPushButton>(dlg, "ButtonDel")->click();
    ASSERT_EQ(d.RowCount(), 2);
    // Layer index 1 was clay with its bottom at 20. Once it is gone, the silt layer with its
    // bottom at 30 moves from index 2 to 1, so type and depth together show that the right row
    // went.
    EXPECT_EQ(d.GetInteger(SoilColumn::Type, 1), SoilSilt);
    EXPECT_EQ(d.GetColumn(SoilColumn::Bottom)->GetFloat(1), 30);
    EXPECT_EQ(Child<QTableWidget>(dlg, "LayerGrid")->rowCount(), 2);
    // The grid field must show the moved layer as well, not the text of the deleted one.
    EXPECT_EQ(dlg->Edit(1, 2)->text(), "30");
    EXPECT_TRUE(f.IsModified());

    // Without confirmation nothing is asked.
    Child<QCheckBox>(dlg, "CheckBoxDel")->setChecked(false);
    // Clears the two earlier questions, so that an empty list proves this deletion asked nothing.
    msgs.clear();
    Child<QPushButton>(dlg, "ButtonDel")->click();
    EXPECT_TRUE(msgs.entries.empty());
    EXPECT_EQ(d.RowCount(), 1);
}

// Follows typed text from the grid fields into the table, first through a commit of the active
// dialog and then through the layer buttons, which store pending text themselves before they
// change the rows.
TEST_F(SoilDialogs, TypedNumbersReachTheLayerTable) {
    TMainForm& f = Open();
    MakeLayers(f, 2);
    TDlgSoilLayers* dlg = Layers(f);
    ASSERT_NE(dlg, nullptr);
    // Fields accept arithmetic, so 2*6 must be stored as 12. Edit takes the layer index from 0 and
    // the grid column, where column 2 is the bottom depth and column 5 the side factor.
    Type(dlg->Edit(0, 2), "2*6");
    Type(dlg->Edit(1, 5), "0.9");
    f.CommitActiveChild();
    TGridTable& d = f.Tables().D();
    EXPECT_EQ(d.GetColumn(SoilColumn::Bottom)->GetFloat(0), 12);
    EXPECT_EQ(d.GetColumn(SoilColumn::SideFactor)->GetFloat(1), 0.9L);
    EXPECT_TRUE(f.IsModified());
    // Insert keeps what was typed and moves it down with its layer.
    Type(dlg->Edit(1, 4), "77");
    Child<QPushButton>(dlg, "ButtonIns")->click();
    ASSERT_EQ(d.RowCount(), 3);
    // The new layer takes index 1, the layer that was being edited, and starts with depth 0; the
    // edited layer with its 77 moves to index 2.
    EXPECT_EQ(d.GetColumn(SoilColumn::Bottom)->GetFloat(1), 0);
    EXPECT_EQ(d.GetColumn(SoilColumn::MaxEnd)->GetFloat(2), 77);
    EXPECT_EQ(dlg->Edit(2, 4)->text(), "77");
    // An entry that is no number stops the operation and stores nothing.
    Type(dlg->Edit(0, 2), "abc");
    Child<QPushButton>(dlg, "ButtonAdd")->click();
    EXPECT_EQ(d.RowCount(), 3);
    EXPECT_EQ(d.GetColumn(SoilColumn::Bottom)->GetFloat(0), 12);
    EXPECT_FALSE(msgs.entries.empty());
}

// Moving into a field of the layer grid from the keyboard selects its value,
// so that what is typed replaces it; an operator still goes after it.
TEST_F(SoilDialogs, KeyboardEntryIntoAGridFieldReplacesItsValue) {
    // One keyboard move: where it starts, the key, what is then typed and what must be stored. In
    // the first row, Tab goes from depth to side friction; typing 1111 over the selected 1001
    // stores 1111, whereas without the selection the digits would join the old ones.
    struct Case {
        const char* what;
        bool fromGrid;      // the grid itself has the focus at the cell (as on opening)
        int layer, column;  // the cell to start from (0-based layer, grid column)
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* typed;
        int toLayer, toColumn;  // the field the key moves into
        long double stored;
    };
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    // Layer 1: depth 10, side friction 1001, end bearing 0; layer 2: 20, 1002, 0.
    const Case cases[] = {
        {"Tab into 1001", false, 0, 2, Qt::Key_Tab, none, "1111", 0, 3, 1111},
        {"Tab into 0", false, 0, 3, Qt::Key_Tab, none, "500", 0, 4, 500},
        {"Shift+Tab", false, 0, 4, Qt::Key_Backtab, Qt::ShiftModifier, "1111", 0, 3, 1111},
        {"Tab from the type box", false, 0, 1, Qt::Key_Tab, none, "12", 0, 2, 12},
        {"Down", false, 0, 3, Qt::Key_Down, none, "7", 1, 3, 7},
        {"Up", false, 1, 3, Qt::Key_Up, none, "7", 0, 3, 7},
        {"Enter in the field", false, 0, 3, Qt::Key_Return, none, "7", 0, 3, 7},
        {"grid: Right", true, 0, 1, Qt::Key_Right, none, "12", 0, 2, 12},
        {"grid: Left", true, 0, 4, Qt::Key_Left, none, "7", 0, 3, 7},
        {"grid: Down", true, 0, 3, Qt::Key_Down, none, "7", 1, 3, 7},
        {"grid: Enter", true, 0, 3, Qt::Key_Return, none, "7", 0, 3, 7},
        {"grid: a digit typed", true, 0, 3, Qt::Key_7, none, "5", 0, 3, 75},
        {"operator after Tab", false, 0, 2, Qt::Key_Tab, none, "*2", 0, 3, 2002},
        {"operator after Down", false, 0, 3, Qt::Key_Down, none, "+1", 1, 3, 1003},
    };
    TMainForm& f = Open();
    MakeLayers(f, 2);
    TGridTable& d = f.Tables().D();
    TDlgSoilLayers* dlg = Layers(f);
    ASSERT_NE(dlg, nullptr);
    auto* grid = Child<QTableWidget>(dlg, "LayerGrid");
    // Puts the numbers back before each case and reloads the fields through FormActivate. Side
    // friction differs by layer, 1001 and 1002, so a result also tells which layer's value was
    // used: *2 on layer 1 gives 2002, +1 on layer 2 gives 1003.
    auto reset = [&] {
        for (int i = 0; i < 2; ++i) {
            d.GetColumn(SoilColumn::Bottom)->SetFloat(i, 10.0L * (i + 1));
            d.GetColumn(SoilColumn::MaxSide)->SetFloat(i, 1001 + i);
            d.GetColumn(SoilColumn::MaxEnd)->SetFloat(i, 0);
        }
        f.SetModified(false);
        dlg->FormActivate();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reset();
        if (c.fromGrid) {
            grid->setCurrentCell(c.layer, c.column);
            // The mouse reason keeps the starting focus from counting as keyboard entry, so a
            // selection in the target field can only come from the key under test.
            grid->setFocus(Qt::MouseFocusReason);
        } else {
            grid->cellWidget(c.layer, c.column)->setFocus(Qt::MouseFocusReason);
        }
        QWidget* start = QApplication::focusWidget();
        ASSERT_NE(start, nullptr);
        // Makes sure the case starts where it says it does; a key sent to the wrong widget could
        // still end in the right field.
        ASSERT_EQ(start, c.fromGrid ? grid : grid->cellWidget(c.layer, c.column));
        // In the case with a digit typed on the grid, this key is already input: the 7 opens the
        // field and the 5 typed next goes after it, giving 75.
        QTest::keyClick(start, c.key, c.modifiers);
        TDataEdit* target = dlg->Edit(c.toLayer, c.toColumn);
        // Stops here if the key did not move the focus. The typing below goes to target directly,
        // so it would otherwise hide a failed move.
        ASSERT_EQ(QApplication::focusWidget(), target);
        QTest::keyClicks(target, c.typed);
        f.CommitActiveChild();
        // Maps the grid column to the table column. The cases end in columns 2, 3 or 4, so the
        // last branch stands for column 4 alone.
        const int column = c.toColumn == 2   ? SoilColumn::Bottom
                           : c.toColumn == 3 ? SoilColumn::MaxSide
                                             : SoilColumn::MaxEnd;
        EXPECT_EQ(d.GetColumn(column)->GetFloat(c.toLayer), c.stored);
        // The current layer has to follow the keyboard, since Insert and Delete work on it.
        EXPECT_EQ(dlg->CurrentLayer(), c.toLayer);
    }
    // A click places the caret where it was clicked: at the end here, so the
    // digit goes after the value.
    reset();
    TDataEdit* side = dlg->Edit(0, 3);
    // Three pixels inside the right edge lies beyond the short text 1001, so the caret lands at
    // its end. With no selection the digit is appended: 1001 and 5 make 10015.
    QTest::mouseClick(side, Qt::LeftButton, {}, QPoint(side->width() - 3, side->height() / 2));
    ASSERT_EQ(QApplication::focusWidget(), side);
    QTest::keyClicks(side, "5");
    f.CommitActiveChild();
    EXPECT_EQ(d.GetColumn(SoilColumn::MaxSide)->GetFloat(0), 10015);
    EXPECT_TRUE(msgs.entries.empty());
}

// Checks the header texts in feet and metres and the column proportions. The spaces and line
// breaks are part of the texts and are compared exactly.
TEST_F(SoilDialogs, HeadersInBothUnitSystems) {
    TMainForm& f = Open();
    TDlgSoilLayers* dlg = Layers(f);
    ASSERT_NE(dlg, nullptr);
    auto* grid = Child<QTableWidget>(dlg, "LayerGrid");
    EXPECT_EQ(grid->horizontalHeaderItem(2)->text(), " Depth at Bottom * \n of each layer (ft) ");
    EXPECT_EQ(grid->horizontalHeaderItem(3)->text(),
              " Max. Side Friction ** \n       (lb/ft^2)    ");
    // The columns keep the proportions 131 : 135 of the layer and factor columns.
    EXPECT_NEAR(grid->columnWidth(6) * 131.0 / grid->columnWidth(0), 135.0, 1.5);
    f.UnitsClick(2);
    // Activation writes the headers anew, so the checks below read them in the new unit.
    dlg->FormActivate();
    EXPECT_EQ(grid->horizontalHeaderItem(2)->text(), " Depth at Bottom * \n of each layer (m) ");
    EXPECT_EQ(grid->horizontalHeaderItem(4)->text(), " Max. End Bearing ** \n       (kN/m^2)    ");
    EXPECT_EQ(grid->horizontalHeaderItem(6)->text(),
              " Reduction/Resistance *** \n  Factors on End Bearing ");
    SaveShot(&f, "soil-layers-dialog.png");
}

TEST_F(SoilDialogs, HeaderTextsFitTheirColumnsInNarrowAndWideWindows) {
    for (const int width : {900, 1100, 1600}) {
        TMainForm& f = Open();
        f.resize(width, 800);
        // Lets the resize take effect first, so that the dialog is laid out for the new window
        // width.
        QApplication::processEvents();
        TDlgSoilLayers* dlg = Layers(f);
        ASSERT_NE(dlg, nullptr);
        auto* grid = Child<QTableWidget>(dlg, "LayerGrid");
        // Measured with the header's own font, which need not be the font of the grid cells.
        const QFontMetrics metrics(grid->horizontalHeader()->font());
        for (int c = 0; c < 7; ++c)
            for (const QString& line : grid->horizontalHeaderItem(c)->text().split('\n'))
                EXPECT_LE(metrics.horizontalAdvance(line), grid->columnWidth(c))
                    << width << " column " << c << " [" << line.toStdString() << "]";
        // The grid stays within the main window.
        EXPECT_LE(grid->width(), f.MdiArea()->width()) << width;
        if (width == 900) SaveShot(&f, "soil-layers-dialog-900.png");
    }
}

// The header texts fit whatever font the desktop gives, a wide monospace one
// included (the only one some bare systems have for sans-serif), and in
// either unit system.
TEST_F(SoilDialogs, HeaderTextsFitTheirColumnsInAnyFont) {
    // The application font applies to the whole process, so it is kept here and put back after the
    // loops.
    const QFont saved = QApplication::font();
    for (const char* family : {"Liberation Mono", "DejaVu Sans", "Liberation Sans"}) {
        QFont font(family);
        // Keeps the usual point size, so that the cases differ in the family and not in the size.
        font.setPointSizeF(saved.pointSizeF());
        QApplication::setFont(font);
        for (const int units : {1, 2})
            for (const int width : {900, 1100, 1600}) {
                const std::string trace =
                    std::string(family) + " " + std::to_string(width) + (units == 1 ? " ft" : " m");
                SCOPED_TRACE(trace);
                TMainForm& f = Open();
                // The unit is set before the dialog exists, so the columns must fit on first
                // opening, without a later activation. Together the loops give 3 families x 2
                // units x 3 widths = 18 windows.
                f.Data().SetUnits(units);
                f.resize(width, 800);
                QApplication::processEvents();
                TDlgSoilLayers* dlg = Layers(f);
                ASSERT_NE(dlg, nullptr);
                auto* grid = Child<QTableWidget>(dlg, "LayerGrid");
                QHeaderView* header = grid->horizontalHeader();
                const QFontMetrics metrics(header->font());
                for (int c = 0; c < 7; ++c)
                    for (const QString& line : grid->horizontalHeaderItem(c)->text().split('\n'))
                        EXPECT_LE(metrics.horizontalAdvance(line), grid->columnWidth(c))
                            << " column " << c << " [" << line.toStdString() << "]";
                EXPECT_LE(grid->width(), f.MdiArea()->width());
            }
    }
    QApplication::setFont(saved);
}

// A scrolled grid shows whole layers: none in part under the header, and the
// last one whole with its button when scrolled to, in a wide font too.
TEST_F(SoilDialogs, ScrolledGridShowsWholeRows) {
    const QFont saved = QApplication::font();
    for (const char* family : {"DejaVu Sans", "Liberation Mono"}) {
        SCOPED_TRACE(family);
        QFont font(family);
        font.setPointSizeF(saved.pointSizeF());
        QApplication::setFont(font);
        TMainForm& f = Open();
        MakeLayers(f, 12);
        TDlgSoilLayers* dlg = Layers(f);
        ASSERT_NE(dlg, nullptr);
        auto* grid = Child<QTableWidget>(dlg, "LayerGrid");
        QApplication::processEvents();
        const int view = grid->viewport()->height();
        // Rows are 25 pixels high. A view whose height is a multiple of that, such as 200 for 8
        // rows, has no remainder in which part of a row could show.
        EXPECT_EQ(view % 25, 0) << view;
        // Checks the first and the last visible row against the edges of the view. The view height
        // is captured once, so the grid must keep its size through the scrolling. A failed ASSERT
        // leaves this lambda only, and the test goes on with its next step.
        auto expectWholeRows = [grid, view](const char* when) {
            SCOPED_TRACE(when);
            const int top = grid->rowAt(0);
            ASSERT_GE(top, 0);
            EXPECT_EQ(grid->rowViewportPosition(top), 0);  // no part of the row above
            // The last pixel line of the view is view - 1. rowAt gives -1 when no row reaches it,
            // as with few layers, and then there is no lower edge to check.
            const int bottom = grid->rowAt(view - 1);
            if (bottom >= 0) {
                EXPECT_EQ(grid->rowViewportPosition(bottom) + grid->rowHeight(bottom), view);
            }
        };
        expectWholeRows("at the top");
        // Uses the scroll bar's own single step, which must move the content by whole rows for the
        // check below to hold.
        grid->verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        expectWholeRows("one step down");
        // Add scrolls to the new last layer, which shows whole with its button.
        Child<QPushButton>(dlg, "ButtonAdd")->click();
        // Lets pending layout and scrolling finish before positions are read.
        QApplication::processEvents();
        expectWholeRows("after Add");
        const int last = grid->rowCount() - 1;
        // Stricter than the lambda's check: the row at the lower edge must be the new last layer
        // itself, ending exactly there.
        EXPECT_EQ(grid->rowViewportPosition(last) + grid->rowHeight(last), view);
        QWidget* button = grid->cellWidget(last, 0);
        ASSERT_NE(button, nullptr);
        // The button's corner is converted to viewport coordinates, because its own position is
        // relative to its parent. The whole rectangle must lie inside, not just part of it.
        EXPECT_TRUE(grid->viewport()->rect().contains(
            QRect(button->mapTo(grid->viewport(), QPoint(0, 0)), button->size())));
        f.SetModified(false);
    }
    QApplication::setFont(saved);
}

// Silt is offered as a type when USACE is the one method chosen. A layer that is already silt
// still lists it with other methods, as its box could not show its own type otherwise.
TEST_F(SoilDialogs, TypeBoxesOfferSiltOnlyWithUSACEAlone) {
    TMainForm& f = Open();
    MakeLayers(f, 3);                                       // sand, clay, silt
    f.Data().MethodFlags = {0, 1, 1, 0, 0, 0, 0, 0, 0, 0};  // FHWA and USACE
    TDlgSoilLayers* dlg = Layers(f);
    ASSERT_NE(dlg, nullptr);
    // Two entries, sand and clay, because FHWA is chosen beside USACE.
    EXPECT_EQ(Child<QComboBox>(dlg, "SoilType1")->count(), 2);
    // The silt layer finds its own type.
    auto* silt = Child<QComboBox>(dlg, "SoilType3");
    ASSERT_EQ(silt->count(), 3);
    EXPECT_EQ(silt->currentText(), "Silt");
    // Rebuilt on each activation.
    f.Data().MethodFlags = {0, 0, 1, 0, 0, 0, 0, 0, 0, 0};
    dlg->FormActivate();
    auto* grid = Child<QTableWidget>(dlg, "LayerGrid");
    // Taken from the grid cell again, because the activation has rebuilt the boxes and a pointer
    // found earlier may no longer be the one in use.
    auto* first = qobject_cast<QComboBox*>(grid->cellWidget(0, 1));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->count(), 3);

    // The clay layer's strengths go into silt.
    TGridTable& d = f.Tables().D();
    // Row 0 of a layer's table is the top of the layer and row 1 the bottom.
    f.Tables().LayerTable(1)->GetColumn(ClayColumn::Undrained)->SetFloat(0, 500);
    f.Tables().LayerTable(1)->GetColumn(ClayColumn::Undrained)->SetFloat(1, 800);
    // Layer index 1 gets the list entry with index 2, which is silt, the third one. The call
    // changes the type and has to carry the undrained strength from the clay column to the silt
    // column; the bottom value of 800 is checked.
    dlg->ComboChange(1, 2);
    EXPECT_EQ(d.GetInteger(SoilColumn::Type, 1), SoilSilt);
    EXPECT_EQ(f.Tables().LayerTable(1)->GetColumn(SiltColumn::Undrained)->GetFloat(1), 800);
    EXPECT_EQ(dlg->CurrentLayer(), 1);
    EXPECT_TRUE(f.IsModified());
}

// Saves the same project twice. With USACE alone the silt layer stays; once a second method is on,
// saving turns it into sand, keeps its friction angle and tells the user.
TEST_F(SoilDialogs, SiltBecomesSandOnSavingWithANotice) {
    TMainForm& f = Open();
    MakeLayers(f, 3);
    f.Tables().LayerTable(2)->GetColumn(SiltColumn::FrictionAngle)->SetFloat(0, 29);
    f.Data().MethodFlags = {0, 0, 1, 0, 0, 0, 0, 0, 0, 0};
    const fs::path project = work / "silt.tv6d";
    // Gives the project a file to save to, in the test's work folder.
    f.Data().FileName = project.string();
    f.FileSaveClick();
    EXPECT_EQ(f.Tables().D().GetInteger(SoilColumn::Type, 2), SoilSilt);  // USACE alone
    EXPECT_TRUE(msgs.entries.empty());
    // Adds the API method to USACE, so silt is no longer allowed. Setting the flags changes no
    // layer; the change comes with the save below.
    f.Data().MethodFlags = {0, 0, 1, 0, 1, 0, 0, 0, 0, 0};
    f.FileSaveClick();
    EXPECT_EQ(f.Tables().D().GetInteger(SoilColumn::Type, 2), SoilSand);
    // The value was entered in the silt table's column and must be found in the sand column after
    // the change.
    EXPECT_EQ(f.Tables().LayerTable(2)->GetColumn(SandColumn::FrictionAngle)->GetFloat(0), 29);
    ASSERT_EQ(msgs.entries.size(), 1u);
    EXPECT_EQ(msgs.entries[0].kind, Kind::Info);
    // Compares the first 49 characters, exactly the length of the expected text. They hold the
    // layer number, counted from 1, and the change; the wording of the reason after them is left
    // open.
    EXPECT_EQ(msgs.entries[0].text.substr(0, 49),
              "Soil layer 3 was changed from silt to sand: silt ");
    EXPECT_FALSE(f.IsModified());  // saved as it now is
}

// Takes one sand layer through the properties dialog: load, switch from friction angle to blow
// counts, store, load again and refuse a value above the limit.
TEST_F(SoilDialogs, LayerPropertiesOfASandLayer) {
    TMainForm& f = Open();
    MakeLayers(f, 1);
    TGridTable* sand = f.Tables().LayerTable(0);
    sand->GetColumn(SandColumn::FrictionAngle)->SetFloat(0, 32);
    sand->GetColumn(SandColumn::FrictionAngle)->SetFloat(1, 34);
    f.Data().MethodFlags = {0, 0, 0, 0, 1, 0, 0, 1, 0, 0};  // API, ICP/MTD
    // The layer number counts from 1 here, while LayerTable counts from 0. The dialog is driven
    // without being shown: FormActivate loads the fields, and FormDeactivate stores them and
    // returns false if an entry is refused.
    TDlgSoils dlg(f, 1, SoilSand);
    dlg.FormActivate();
    EXPECT_EQ(dlg.windowTitle(), "Data for Layer 1");
    auto* pages = Child<QTabWidget>(&dlg, "PageControl1");
    EXPECT_TRUE(pages->isTabVisible(0));
    EXPECT_FALSE(pages->isTabVisible(1));
    EXPECT_FALSE(pages->isTabVisible(2));
    EXPECT_EQ(pages->currentIndex(), 0);
    // The arguments are soil type, column and row. Column 1 is the friction angle and row 1 the
    // bottom of the layer, hence the 34 set above.
    EXPECT_EQ(dlg.Edit(SoilSand, 1, 1)->text(), "34");
    // No blow counts: the friction angle is the input.
    EXPECT_TRUE(Child<QRadioButton>(&dlg, "RadioButton1")->isChecked());
    EXPECT_TRUE(dlg.Edit(SoilSand, SandColumn::FrictionAngle, 0)->isEnabled());
    EXPECT_FALSE(dlg.Edit(SoilSand, SandColumn::BlowCount, 0)->isEnabled());
    EXPECT_TRUE(dlg.Edit(SoilSand, SandColumn::Ko, 0)->isEnabled());
    EXPECT_TRUE(dlg.Edit(SoilSand, SandColumn::Nq, 1)->isEnabled());
    EXPECT_FALSE(dlg.Edit(SoilSand, SandColumn::UserSide, 0)->isEnabled());
    EXPECT_TRUE(dlg.Edit(SoilSand, SandColumn::Qc, 0)->isEnabled());
    EXPECT_EQ(dlg.Edit(SoilSand, 0, 0)->EditLabel()->text(), "1. Effective Unit Weight (lbs/ft^3)");

    // Blow counts chosen: friction angles go, halves round to even.
    Child<QRadioButton>(&dlg, "RadioButton2")->click();
    EXPECT_FALSE(dlg.Edit(SoilSand, SandColumn::FrictionAngle, 0)->isEnabled());
    dlg.Edit(SoilSand, SandColumn::BlowCount, 0)->setText("12.5");
    dlg.Edit(SoilSand, SandColumn::BlowCount, 1)->setText("13.5");
    // Storing is where the rounding and the clearing happen: 12.5 becomes 12, 13.5 becomes 14, and
    // the angles 32 and 34 become 0 because the other input was chosen.
    ASSERT_TRUE(dlg.FormDeactivate());
    EXPECT_EQ(sand->GetColumn(SandColumn::BlowCount)->GetInteger(0), 12);
    EXPECT_EQ(sand->GetColumn(SandColumn::BlowCount)->GetInteger(1), 14);
    EXPECT_EQ(sand->GetColumn(SandColumn::FrictionAngle)->GetFloat(0), 0);
    EXPECT_EQ(sand->GetColumn(SandColumn::FrictionAngle)->GetFloat(1), 0);
    EXPECT_TRUE(f.IsModified());
    // Back: the blow counts decide the radio.
    dlg.FormActivate();
    EXPECT_TRUE(Child<QRadioButton>(&dlg, "RadioButton2")->isChecked());
    // A blow count over 100 is refused with the edit's message.
    msgs.clear();
    dlg.Edit(SoilSand, SandColumn::BlowCount, 1)->setText("101");
    // The refusal must leave the table as it was, so the bottom blow count is still the 14 stored
    // before.
    EXPECT_FALSE(dlg.FormDeactivate());
    EXPECT_EQ(msgs.last(), "Entry must be less than or equal to 100");
    EXPECT_EQ(sand->GetColumn(SandColumn::BlowCount)->GetInteger(1), 14);
    SaveShot(&dlg, "layer-properties-sand.png");
}

// Goes through combinations of method, pile type and soil type and checks which input fields are
// open, then the notes beside the fields and one heading that depends on the method.
TEST_F(SoilDialogs, LayerPropertiesEnableRules) {
    TMainForm& f = Open();
    MakeLayers(f, 3);  // sand, clay, silt
    // A field's state depends on the method flags, and for some fields on the pile type too: with
    // the same flags, the remolded strength of clay is open for pile type 1 and closed for type 2.
    struct Case {
        std::array<int32_t, 10> flags;
        int pileType;
        int type, column;
        bool enabled;
    };
    const Case cases[] = {
        {{0, 0, 1, 0, 0, 0, 0, 0, 0, 0}, 1, SoilSand, SandColumn::Ko, true},
        {{0, 0, 1, 0, 0, 0, 0, 0, 0, 0}, 1, SoilSand, SandColumn::Nq, false},
        {{0, 1, 0, 0, 0, 0, 0, 0, 0, 0}, 1, SoilSand, SandColumn::Ko, false},
        {{0, 0, 0, 0, 0, 1, 0, 0, 0, 0}, 1, SoilSand, SandColumn::UserEnd, true},
        {{0, 0, 0, 0, 0, 0, 0, 0, 0, 1}, 1, SoilSand, SandColumn::Qc, true},
        {{0, 0, 0, 0, 1, 0, 0, 0, 0, 0}, 1, SoilClay, ClayColumn::Remolded, true},
        {{0, 0, 0, 0, 1, 0, 0, 0, 0, 0}, 2, SoilClay, ClayColumn::Remolded, false},
        {{0, 0, 0, 0, 1, 0, 0, 0, 0, 0}, 1, SoilClay, ClayColumn::PI, false},
        {{0, 0, 0, 0, 0, 0, 0, 1, 0, 0}, 1, SoilClay, ClayColumn::YSR, true},
        {{0, 0, 0, 0, 0, 0, 1, 0, 0, 0}, 1, SoilClay, ClayColumn::Qc, true},
        {{0, 0, 0, 0, 1, 0, 0, 0, 0, 0}, 1, SoilClay, ClayColumn::UserSide, false},
        {{0, 0, 1, 0, 0, 0, 0, 0, 0, 0}, 6, SoilSilt, SiltColumn::Undrained, true},
        {{0, 0, 1, 0, 0, 0, 0, 0, 0, 0}, 6, SoilSilt, SiltColumn::BlowCount, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + "/" + std::to_string(c.column));
        f.Data().MethodFlags = c.flags;
        f.Data().PileType = c.pileType;
        // The flags and the pile type are set before the dialog is made, so each case starts with
        // a new dialog and nothing is carried over from the one before.
        TDlgSoils dlg(f, c.type, c.type);  // layer n has type n here
        dlg.FormActivate();
        EXPECT_EQ(dlg.Edit(c.type, c.column, 0)->isEnabled(), c.enabled);
        // The top and bottom fields of a column must agree.
        EXPECT_EQ(dlg.Edit(c.type, c.column, 1)->isEnabled(), c.enabled);
    }
    // A row's notes go with its fields: the cone note with Qc (sand and clay),
    // the remolded-strength note with the pipe pile.
    for (const bool on : {false, true}) {
        // One method stays on in both rounds, so the round with the notes disabled is not simply
        // one without any method. The last flag switches the cone input, and the pile type
        // switches the remolded strength.
        f.Data().MethodFlags = {0, 1, 0, 0, 0, 0, 0, 0, 0, on ? 1 : 0};
        f.Data().PileType = on ? 1 : 2;
        TDlgSoils notes(f, 2, SoilClay);  // layer 2 is clay
        notes.FormActivate();
        // Counts the labels that matched. Without the count, a changed wording would match nothing
        // and the loop would pass without checking anything.
        int checked = 0;
        for (QLabel* l : notes.findChildren<QLabel*>()) {
            const QString t = l->text();
            if (t == "(Only used in Offshore Computation Methods)" ||
                t.startsWith("(Only used for open-ended piipe") || t.startsWith("may be highly")) {
                EXPECT_EQ(l->isEnabled(), on) << t.toStdString();
                ++checked;
            }
        }
        EXPECT_EQ(checked, 4);  // two cone notes, two lines of the remolded note
    }
    // The Ko heading follows the method.
    f.Data().MethodFlags = {0, 0, 1, 1, 0, 0, 0, 0, 0, 0};
    TDlgSoils dlg(f, 1, SoilSand);
    dlg.FormActivate();
    EXPECT_NE(dlg.findChild<QLabel*>(), nullptr);
    // The heading is searched by its full text, because these labels are not looked up by object
    // name.
    bool found = false;
    for (QLabel* l : dlg.findChildren<QLabel*>())
        found = found || l->text() == "3. Data for USACE Computation Method";
    EXPECT_TRUE(found);
}

// Opening a layer and closing it with its button must not clear the input that is not shown as
// chosen, even when the table holds both. With angles 35 and 36 and blow counts 36 and 48, all
// four numbers must survive.
TEST_F(SoilDialogs, LayerPropertiesOpenedAndClosedChangeNothing) {
    // The tab opens on the blow counts whenever the top or the bottom one is
    // not 0, friction angles or not; else on the friction angle.
    struct Case {
        int layer, type;  // layer 1 is sand, layer 3 silt
        long double angles[2];
        int32_t blows[2];
        const char* opensOn;
    };
    const Case cases[] = {
        {1, SoilSand, {35, 36}, {36, 48}, "RadioButton2"},
        {1, SoilSand, {0, 0}, {10, 12}, "RadioButton2"},
        {1, SoilSand, {0, 34}, {10, 0}, "RadioButton2"},
        {1, SoilSand, {35, 36}, {0, 12}, "RadioButton2"},
        {1, SoilSand, {35, 36}, {0, 0}, "RadioButton1"},
        {1, SoilSand, {0, 0}, {0, 0}, "RadioButton1"},
        {3, SoilSilt, {30, 31}, {8, 9}, "RadioButton4"},
        {3, SoilSilt, {0, 0}, {8, 9}, "RadioButton4"},
        {3, SoilSilt, {30, 31}, {0, 0}, "RadioButton3"},
    };
    TMainForm& f = Open();
    MakeLayers(f, 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " " + c.opensOn);
        TGridTable* layer = f.Tables().LayerTable(c.layer - 1);
        for (int r = 0; r < 2; ++r) {
            // The sand column numbers serve the silt layer as well, which relies on both tables
            // keeping these two inputs in the same columns.
            layer->GetColumn(SandColumn::FrictionAngle)->SetFloat(r, c.angles[r]);
            layer->GetColumn(SandColumn::BlowCount)->SetInteger(r, c.blows[r]);
        }
        f.SetModified(false);
        TDlgSoils dlg(f, c.layer, c.type);
        dlg.FormActivate();
        EXPECT_TRUE(Child<QRadioButton>(&dlg, c.opensOn)->isChecked());
        // Closes through the button of the layer's own tab, so the whole path of accepting and
        // storing is run and not just FormDeactivate.
        Child<QPushButton>(&dlg, c.type == SoilSand ? "Button1" : "Button3")->click();
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
        for (int r = 0; r < 2; ++r) {
            EXPECT_EQ(layer->GetColumn(SandColumn::FrictionAngle)->GetFloat(r), c.angles[r]);
            EXPECT_EQ(layer->GetColumn(SandColumn::BlowCount)->GetInteger(r), c.blows[r]);
        }
        EXPECT_FALSE(f.IsModified());
    }
}

// The counterpart of the test above: as soon as the user clicks a radio button or types in a
// field, the input not chosen is cleared on storing.
TEST_F(SoilDialogs, LayerPropertiesClearTheInputNotChosenOnlyAfterTheUsersChoice) {
    // A sand layer with both inputs opens on the blow counts; what the user
    // does on the tab decides which input stays.
    struct Case {
        const char* radio;  // a radio button clicked first, or null
        const char* field;  // then a field typed in, or null
        const char* typed;  // what is typed there; null: its own text again
        long double angles[2];
        int32_t blows[2];
    };
    const Case cases[] = {
        // The blow counts confirmed: the angles go.
        {"RadioButton2", nullptr, nullptr, {0, 0}, {36, 48}},
        // The friction angle chosen: the blow counts go.
        {"RadioButton1", nullptr, nullptr, {35, 36}, {0, 0}},
        // Any edit on the tab keeps the input shown, the blow counts.
        {nullptr, "SandTop0", nullptr, {0, 0}, {36, 48}},
        {nullptr, "SandBottom2", "50", {0, 0}, {36, 50}},
        // The friction angle chosen and edited.
        {"RadioButton1", "SandBottom1", "37", {35, 37}, {0, 0}},
    };
    TMainForm& f = Open();
    MakeLayers(f, 1);
    TGridTable* layer = f.Tables().LayerTable(0);
    for (const Case& c : cases) {
        // The null checks are needed because building a std::string from a null pointer is
        // undefined.
        SCOPED_TRACE(std::string(c.radio ? c.radio : "-") + " " + (c.field ? c.field : "-"));
        for (int r = 0; r < 2; ++r) {
            // Sets the angles to 35 and 36 and the blow counts to 36 and 48, so both inputs are
            // filled before each case.
            layer->GetColumn(SandColumn::FrictionAngle)->SetFloat(r, 35 + r);
            layer->GetColumn(SandColumn::BlowCount)->SetInteger(r, 36 + 12 * r);
        }
        f.SetModified(false);
        TDlgSoils dlg(f, 1, SoilSand);
        dlg.FormActivate();
        // Shown here because the cases use real focus and key presses instead of setting the text.
        dlg.show();
        EXPECT_TRUE(Child<QRadioButton>(&dlg, "RadioButton2")->isChecked());
        if (c.radio) {
            auto* radio = Child<QRadioButton>(&dlg, c.radio);
            ASSERT_NE(radio, nullptr);
            // In the first case this button is checked already. click() still emits the signal,
            // and that must count as the user's choice although the state does not change.
            radio->click();
        }
        if (c.field) {
            auto* edit = Child<TDataEdit>(&dlg, c.field);
            ASSERT_NE(edit, nullptr);
            // Also shows the effect of the click: SandBottom1 is a friction angle field, open only
            // once the friction angle has been chosen.
            ASSERT_TRUE(edit->isEnabled());
            // Without a text of its own, the case types the field's present text again. The value
            // stays the same, but it is still an edit and settles the choice.
            Type(edit, c.typed ? QString(c.typed) : edit->text());
        }
        ASSERT_TRUE(dlg.FormDeactivate());
        for (int r = 0; r < 2; ++r) {
            EXPECT_EQ(layer->GetColumn(SandColumn::FrictionAngle)->GetFloat(r), c.angles[r]);
            EXPECT_EQ(layer->GetColumn(SandColumn::BlowCount)->GetInteger(r), c.blows[r]);
        }
        // In each case one of the two inputs is cleared, so the project always ends up modified.
        EXPECT_TRUE(f.IsModified());
    }
}

// Ties the example projects to the dialog's rule, so that looking at their layers never changes
// them.
TEST_F(SoilDialogs, BundledExamplesHoldWhatTheLayerDialogsKeep) {
    // Every layer of the examples opened and closed leaves the project as it
    // was, and no sand or silt layer holds both a friction angle and blow
    // counts (the dialog keeps one of the two).
    for (const char* example : {"pipe-pile-clay-sand", "precast-square-pile-sand"}) {
        SCOPED_TRACE(example);
        TMainForm& f = Open();
        // Opens a copy, which leaves the bundled example itself untouched.
        ASSERT_TRUE(f.OpenFileName(CopyExample(example).string()));
        TGridTable& d = f.Tables().D();
        // Without layers the loop below would pass without checking anything.
        ASSERT_GT(d.RowCount(), 0);
        for (int i = 0; i < d.RowCount(); ++i) {
            const int type = d.GetInteger(SoilColumn::Type, i);
            TDlgSoils dlg(f, i + 1, type);
            dlg.FormActivate();
            ASSERT_TRUE(dlg.FormDeactivate());
            // Clay has no choice between friction angle and blow counts, so the check below does
            // not apply to it.
            if (type == SoilClay) continue;
            const TGridTable* layer = f.Tables().LayerTable(i);
            const bool angle = layer->GetColumn(SandColumn::FrictionAngle)->GetFloat(0) != 0 ||
                               layer->GetColumn(SandColumn::FrictionAngle)->GetFloat(1) != 0;
            const bool blows = layer->GetColumn(SandColumn::BlowCount)->GetInteger(0) != 0 ||
                               layer->GetColumn(SandColumn::BlowCount)->GetInteger(1) != 0;
            EXPECT_FALSE(angle && blows) << "layer " << i + 1;
        }
        // Checked once after all layers, as a change by any one of them would leave the mark set.
        EXPECT_FALSE(f.IsModified());
        // Destroys this main form before the next example opens its own, so no state is carried
        // over.
        form.reset();
    }
}

// Each of the three fields must reach the project and set the modified mark by itself. The mark is
// cleared between them, since one left over from the field before would hide a failure.
TEST_F(SoilDialogs, TitleLinesAndTheModifiedMark) {
    TMainForm& f = Open();
    auto* dlg = Show<TdlgTitle>(f, TDialogKind::Title, "DataTitle");
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(dlg->windowTitle(), "Project Title");
    auto* title = Child<QLineEdit>(dlg, "TitleMemo");
    EXPECT_EQ(title->text(), "New Pile");
    EXPECT_EQ(title->maxLength(), 80);
    // The mark depends on a changed value, not on key presses, so the same text typed again must
    // leave it clear.
    Type(title, "New Pile");  // typed again, the same
    f.CommitActiveChild();
    EXPECT_FALSE(f.IsModified());
    Type(Child<QLineEdit>(dlg, "DataEdit1"), "R. Engineer");
    f.CommitActiveChild();
    EXPECT_EQ(f.Data().Designer, "R. Engineer");
    EXPECT_TRUE(f.IsModified());
    f.SetModified(false);
    Type(Child<QLineEdit>(dlg, "DataEdit2"), "J-2024-7");
    f.CommitActiveChild();
    EXPECT_EQ(f.Data().JobNumber, "J-2024-7");
    EXPECT_TRUE(f.IsModified());
    f.SetModified(false);
    Type(title, "Pier 7");
    f.CommitActiveChild();
    EXPECT_EQ(f.Data().Title, "Pier 7");
    EXPECT_TRUE(f.IsModified());
    SaveShot(&f, "project-title-dialog.png");
}

// Covers the number limits of the options dialog, the messages for refused entries and the choice
// of the editor program.
TEST_F(SoilDialogs, ControlOptionsLimitsAndMessages) {
    TMainForm& f = Open();
    // Set before the dialog opens: an increment of 0 counts as unset, and the field shows 1 in its
    // place.
    f.Data().Increment = 0;
    auto* dlg = Show<TDlgOptions>(f, TDialogKind::ControlOptions, "CompText");
    ASSERT_NE(dlg, nullptr);
    auto* increment = Child<TDataEdit>(dlg, "DataEdit3");
    auto* every = Child<TDataEdit>(dlg, "DataEdit2");
    EXPECT_EQ(increment->text(), "1");
    EXPECT_EQ(increment->EditLabel()->text(), "Length of each computation &increment  (ft)");
    EXPECT_EQ(Child<QLineEdit>(dlg, "EdtWord")->text(), "xdg-open");
    // Nothing was typed, yet the commit stores the 1 on display. That changes the project from 0
    // to 1, so it is marked modified.
    f.CommitActiveChild();
    EXPECT_EQ(f.Data().Increment, 1);  // an unset increment is stored as shown
    EXPECT_TRUE(f.IsModified());

    // What is typed, the number finally stored and the message; an empty message stands for an
    // accepted entry.
    struct Case {
        const char* entry;
        int32_t stored;
        const char* message;
    };
    // Halves go to the even number, 2.5 to 2 and 3.5 to 4. The order of the rows matters, because
    // the check after a refusal expects the value the row before has stored.
    for (const Case& c : {Case{"2.5", 2, ""}, Case{"3.5", 4, ""},
                          Case{"0", 1, "Entry must be greater than or equal to 1"},
                          Case{"501", 500, "Entry must be less than or equal to 500"}}) {
        SCOPED_TRACE(c.entry);
        msgs.clear();
        Type(every, c.entry);
        f.CommitActiveChild();
        EXPECT_EQ(msgs.last(), c.message);
        // A refused entry is replaced by its limit; the next commit stores it.
        if (*c.message) {
            // The refusing commit stores nothing, so the value from the row before is still there:
            // 4 (from 3.5) when 0 is refused, and 1 when 501 is refused.
            EXPECT_EQ(f.Data().PrintIncrement, c.stored == 1 ? 4 : 1);
            f.CommitActiveChild();
        }
        EXPECT_EQ(f.Data().PrintIncrement, c.stored);
    }

    // The increment must be greater than 0 and at most 500.
    msgs.clear();
    Type(increment, "0");
    f.CommitActiveChild();
    // Zero has a message of its own here, because the increment may be any fraction above 0, such
    // as the 0.5 below, and so has no smallest value to name.
    EXPECT_EQ(msgs.last(), options::kIncrementPositiveText);
    EXPECT_EQ(f.Data().Increment, 1);
    Type(increment, "600");
    f.CommitActiveChild();
    EXPECT_EQ(msgs.last(), "Entry must be less than or equal to 500");
    Type(increment, "0.5");
    f.CommitActiveChild();
    EXPECT_EQ(f.Data().Increment, 0.5L);

    // Browse: the chosen program becomes the editor, a setting that marks nothing.
    f.SetModified(false);
    // The file dialog's answer has to be queued before the click, since Browse asks for it at
    // once.
    dialogs.answers.push_back(tarvo::TFileChoice{"/usr/bin/gedit", 2});
    Child<QPushButton>(dlg, "BtnBrowse")->click();
    ASSERT_EQ(dialogs.opens.size(), 1u);
    // Programs have no extension here: the dialog lists and takes what can be run.
    EXPECT_EQ(dialogs.opens[0].filter, "Programs|*|All Files (*.*)|*.*");
    EXPECT_TRUE(dialogs.opens[0].executablesOnly);
    // The dialog starts from the editor set at present.
    EXPECT_EQ(dialogs.opens[0].initialPath, "xdg-open");
    f.CommitActiveChild();
    EXPECT_EQ(f.WordProcessor, "/usr/bin/gedit");
    // The editor is kept on the main form and not in the project data, so changing it leaves
    // nothing to save.
    EXPECT_FALSE(f.IsModified());
    SaveShot(&f, "control-options-dialog.png");
}

// The depths button is open while the box is checked, and it opens the editor of the t-z depth
// table.
TEST_F(SoilDialogs, TZPrintDepthsButtonFollowsTheBox) {
    TMainForm& f = Open();
    auto* dlg = Show<TDlgTZPrint>(f, TDialogKind::TZPrint, "PrintExtratz1");
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(dlg->windowTitle(), "Option of Printing t-z Curves");
    auto* box = Child<QCheckBox>(dlg, "ChkPrint");
    auto* depths = Child<QPushButton>(dlg, "EditDepths");
    EXPECT_FALSE(box->isChecked());
    EXPECT_FALSE(depths->isEnabled());
    box->click();
    EXPECT_TRUE(depths->isEnabled());
    // The click sets the mark at once, before the commit; the stored option is checked after the
    // commit.
    EXPECT_TRUE(f.IsModified());
    f.CommitActiveChild();
    EXPECT_EQ(f.Data().PrintTZCurves, 1);
    depths->click();
    // The editor did not have to exist before; the click must have given the table one. The table
    // takes at most 100 depths.
    EXPECT_NE(f.Tables().TblTZDepth().Editor(), nullptr);
    EXPECT_EQ(f.Tables().TblTZDepth().MaxRows, 100);
    SaveShot(&f, "tz-print-dialog.png");
}

// The depth field belongs to the user's own depth and is hidden for the other options. Its value
// is kept, so that going back to that option finds it again.
TEST_F(SoilDialogs, CriticalDepthFieldOnlyForTheUserDepth) {
    TMainForm& f = Open();
    f.Data().CriticalDepthOption = 2;
    f.Data().UserCriticalDepth = 35;
    // Opened directly by its kind; the hidden command for it is covered by the first test.
    f.ShowDialog(TDialogKind::CriticalDepth);
    auto* dlg = dynamic_cast<TDlgBlock*>(f.Dialog(TDialogKind::CriticalDepth));
    ASSERT_NE(dlg, nullptr);
    auto* depth = Child<TDataEdit>(dlg, "DataEdit1");
    // The stored option counts from 0 and the buttons from 1, so option 2 is RadioButton3 and,
    // further down, RadioButton1 is stored as 0.
    EXPECT_TRUE(Child<QRadioButton>(dlg, "RadioButton3")->isChecked());
    EXPECT_FALSE(depth->isHidden());
    EXPECT_EQ(depth->text(), "35");
    EXPECT_EQ(depth->EditLabel()->text(), " (ft)");
    Child<QRadioButton>(dlg, "RadioButton1")->click();
    EXPECT_TRUE(depth->isHidden());
    f.CommitActiveChild();
    EXPECT_EQ(f.Data().CriticalDepthOption, 0);
    EXPECT_EQ(f.Data().UserCriticalDepth, 35);  // kept while hidden
    EXPECT_TRUE(f.IsModified());
}

}  // namespace
