// The table editor window: row buttons, cell entry, Enter navigation, size snapping, per-row
// controls.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "ColumnTypes.h"
#include "Messages.h"
#include "TableForm.h"
#include "test_table_support.h"

namespace {

// Runs the event loop until the condition holds, a bounded number of passes.
template <class Pred>
bool Settle(Pred pred) {
    // The condition is tested before each pass, so one that already holds runs no events. Deferred
    // deletions are sent explicitly because processEvents called from a test body, outside a
    // running event loop, does not carry out deleteLater by itself.
    for (int i = 0; i < 200 && !pred(); ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    // Tested once more after the last pass, so a condition that came true in pass 200 still
    // counts. Callers must look at the result: false means the passes ran out.
    return pred();
}

// Runs a fixed five passes without a condition, for places where there is nothing to wait on.
// Events go first and deletions second, so a deleteLater issued by a handler is carried out within
// the same pass.
void Drain() {
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Gives each test a shown, active MDI area as the host of the table windows and a recorder in
// place of message boxes. Tests work on the table and on its window side by side: they press keys
// or buttons through the static helpers, then read the result from both.
class TableFormTest : public ::testing::Test {
protected:
    // The recorder and the host go in before a test opens its first table, so a refused entry is
    // recorded instead of stopping the run with a box. The area must be active, because the
    // keyboard tests depend on real focus.
    void SetUp() override {
        SetMessages(&Msgs);
        Area = std::make_unique<QMdiArea>();
        Area->resize(1400, 1000);
        // The lambda holds this fixture's pointer, so it must not stay installed after the test;
        // TearDown takes it out.
        SetTableFormHost([this](QWidget* form) { return Area->addSubWindow(form); });
        Area->show();
        Area->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Area.get()));
    }
    // Windows close and their deferred deletions run while the area still exists; then the area
    // goes, and a second drain deletes what its end left behind. A table local to the test body is
    // already destroyed by now, while the soil table of the derived fixture still lives.
    void TearDown() override {
        Area->closeAllSubWindows();
        Drain();
        Area.reset();
        Drain();
        // The host lambda would use the area just reset and the recorder is a member of this
        // fixture, so both are uninstalled before the fixture itself ends.
        SetTableFormHost(nullptr);
        SetMessages(nullptr);
    }

    // Shows the table and returns its window, or null when the editor is not a TTableForm. The
    // drain lets the show and layout events finish, so that sizes and cell positions can be read
    // at once.
    TTableForm* Open(TGridTable& table) {
        table.Show();
        auto* form = dynamic_cast<TTableForm*>(table.Editor());
        Drain();
        return form;
    }

    // A table of three plain columns (integer 0..100, float, float), rows 1..rows.
    std::unique_ptr<TGridTable> Plain(int rows, int maxRows = 0) {
        // Row r holds r + 1, 10(r + 1) and 0.5(r + 1): row 1 reads 2, 20 and 1. Tests lean on
        // these numbers to tell which row moved and whether a refused entry left the old value
        // alone.
        auto t = std::make_unique<TGridTable>();
        t->Caption = "Plain";
        t->MaxRows = maxRows;
        auto i = std::make_unique<TIntColumn>(t.get());
        // Two caption lines here against one in the other columns: the tallest caption makes the
        // header two rows high, which the Enter test relies on when it counts cells.
        i->Captions = {"Count", "(0..100)"};
        i->Min = 0;
        i->Max = 100;
        // The table takes over the column. The order of attaching gives the index used everywhere
        // below: 0 for Count, 1 for Depth, 2 for Load.
        t->AttachColumn(std::move(i));
        for (const char* name : {"Depth", "Load"}) {
            auto f = std::make_unique<TFloatColumn>(t.get());
            f->Captions = {name};
            t->AttachColumn(std::move(f));
        }
        t->SetRowCount(rows);
        for (int r = 0; r < rows; ++r) {
            t->GetColumn(0)->SetInteger(r, r + 1);
            t->GetColumn(1)->SetFloat(r, 10.0L * (r + 1));
            t->GetColumn(2)->SetFloat(r, 0.5L * (r + 1));
        }
        // Cleared last, after the cells are filled, so that a later GetChanged tells of the
        // window's doing and not of this setup.
        t->SetChanged(false);
        return t;
    }

    // Row and column count from 0 over the data cells, header excluded. The point is in viewport
    // coordinates, which is why Click sends its event to the viewport and not to the grid. The
    // cell must be scrolled into view.
    static QPoint CellCenter(TTableForm* form, int row, int col) {
        return form->Grid()->visualRect(form->Grid()->model()->index(row, col)).center();
    }
    static void Click(TTableForm* form, int row, int col) {
        QTest::mouseClick(form->Grid()->viewport(), Qt::LeftButton, {}, CellCenter(form, row, col));
    }
    // Types into the current cell the way a user does: the first key opens
    // the cell's editor, the rest goes to it.
    static QLineEdit* Type(TTableForm* form, const QString& text) {
        TStringGrid* grid = form->Grid();
        grid->setFocus();
        // The first character goes to the grid and the others to the editor it opened, so the text
        // must not be empty, and its first character must be plain Latin-1.
        QTest::keyClick(grid, text.at(0).toLatin1());
        auto* editor = qobject_cast<QLineEdit*>(grid->OpenEditor());
        // Null tells the caller that no line edit opened; tests assert on it before they go on.
        if (!editor) return nullptr;
        QTest::keyClicks(editor, text.mid(1));
        return editor;
    }
    // An open editor has the keyboard, so the key goes there when there is one and to the grid
    // otherwise, as it would for a user.
    static void Enter(TTableForm* form) {
        QWidget* target = form->Grid()->OpenEditor() ? form->Grid()->OpenEditor() : form->Grid();
        QTest::keyClick(target, Qt::Key_Return);
    }
    static QWidget* Container(TTableForm* form) { return form->Container(); }
    static QModelIndex Current(TTableForm* form) { return form->Grid()->currentIndex(); }

    TRecordingMessages Msgs;
    std::unique_ptr<QMdiArea> Area;
};

// ---------------------------------------------------------------- row buttons

TEST_F(TableFormTest, RowButtonsFollowTheRowLimits) {
    tabletest::LayerTables tables;
    // The add flag stands for Insert as well, since both make a row and stop at the same limit.
    // The two limits work separately: at 40 rows D can still delete, at 1 row it can still add.
    struct Case {
        const char* table;
        int rows;
        bool visible, add, del;
    } cases[] = {
        {"D", 40, true, false, true},  // soil layers at MaxRows 40
        {"D", 1, true, true, false},   // at MinRows 1
        {"D", 5, true, true, true},
        {"tblDataClay", 2, false, false, false},  // MinRows = MaxRows: no buttons
        {"TblTZDepth", 30, true, true, true},     // MaxRows 0: no upper limit
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.table) + " " + std::to_string(c.rows));
        TGridTable* t = tables.ByName(c.table);
        t->SetRowCount(c.rows);
        TTableForm* form = Open(*t);
        ASSERT_NE(form, nullptr);
        auto* add = form->findChild<QPushButton*>("BtnAdd");
        auto* ins = form->findChild<QPushButton*>("BtnIns");
        auto* del = form->findChild<QPushButton*>("BtnDel");
        ASSERT_TRUE(add && ins && del);
        EXPECT_EQ(add->isVisible(), c.visible);
        EXPECT_EQ(del->isVisible(), c.visible);
        // The enabled state matters just for buttons that are shown, so a fixed-size table is
        // checked for their absence alone.
        if (c.visible) {
            EXPECT_EQ(add->isEnabled(), c.add);
            EXPECT_EQ(ins->isEnabled(), c.add);
            EXPECT_EQ(del->isEnabled(), c.del);
        }
        // Table D serves three cases, so its window is closed and deleted here; the next case then
        // opens a new one that starts from the new row count.
        t->CloseEditor();
        Drain();
    }
}

// Starts at 3 rows with limits 3 and 4, so one Add reaches the upper limit and one Delete returns
// to the lower one. The click methods are called directly, which gets past the disabled buttons
// and reaches the table's own check.
TEST_F(TableFormTest, RowChangesBeyondTheLimitsAreRefused) {
    auto full = Plain(3, 3);
    full->SetMinRows(3);
    full->MaxRows = 4;
    TTableForm* form = Open(*full);
    form->BtnAddClick();  // 3 -> 4
    ASSERT_EQ(full->RowCount(), 4);
    EXPECT_FALSE(form->findChild<QPushButton*>("BtnAdd")->isEnabled());
    // Pressed anyway (as by code): the table refuses and says why.
    form->BtnAddClick();
    form->BtnInsClick();
    EXPECT_EQ(full->RowCount(), 4);
    // One message each for the refused Add and the refused Insert; the successful Add before them
    // gave none.
    ASSERT_EQ(Msgs.entries.size(), 2u);
    EXPECT_EQ(Msgs.entries[0].text, "The table cannot have more than 4 rows.");
    form->BtnDelClick();  // 4 -> 3
    EXPECT_EQ(full->RowCount(), 3);
    EXPECT_FALSE(form->findChild<QPushButton*>("BtnDel")->isEnabled());
    form->BtnDelClick();
    EXPECT_EQ(full->RowCount(), 3);
    EXPECT_EQ(Msgs.last(), "The table must have at least 3 rows.");
    // The grid must agree with the table after refused changes too, not just after the ones that
    // went through.
    EXPECT_EQ(form->Grid()->rowCount(), 3);
}

// Follows column 0 through the three buttons: 1, 2, 3 becomes 1, 0, 2, 3 by Insert, 1, 2, 3 again
// by Delete, and 1, 2, 3, 0 by Add. Delete takes out the inserted row because Insert made that row
// current.
TEST_F(TableFormTest, AddInsertDeleteRows) {
    auto t = Plain(3);
    TTableForm* form = Open(*t);
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(t->GetChanged());

    Click(form, 1, 1);
    QTest::mouseClick(form->findChild<QPushButton*>("BtnIns"), Qt::LeftButton);
    ASSERT_EQ(t->RowCount(), 4);
    EXPECT_EQ(t->GetColumn(0)->GetInteger(1), 0);  // the default, before the old row 1
    EXPECT_EQ(t->GetColumn(0)->GetInteger(2), 2);
    EXPECT_EQ(form->Grid()->rowCount(), 4);
    EXPECT_EQ(form->Grid()->item(2, 0)->text(), "2");
    EXPECT_TRUE(t->GetChanged());
    EXPECT_EQ(form->VisibleRows(), 4);  // all rows were shown, so the window grows

    QTest::mouseClick(form->findChild<QPushButton*>("BtnDel"), Qt::LeftButton);
    ASSERT_EQ(t->RowCount(), 3);
    EXPECT_EQ(form->Grid()->item(1, 0)->text(), "2");

    QTest::mouseClick(form->findChild<QPushButton*>("BtnAdd"), Qt::LeftButton);
    ASSERT_EQ(t->RowCount(), 4);
    EXPECT_EQ(form->Grid()->item(3, 0)->text(), "0");
    EXPECT_EQ(form->VisibleRows(), 4);
    EXPECT_TRUE(Msgs.entries.empty());
}

// Add Row and Insert Row leave the keyboard in the new row's first cell, so
// the user types the new values at once.
TEST_F(TableFormTest, NewRowTakesTheKeyboardFocus) {
    // The current cell starts in column 2 and the focus on the button, so finding both in column 0
    // of the new row shows that the button press moved them.
    auto t = Plain(3);
    TTableForm* form = Open(*t);
    auto* add = form->findChild<QPushButton*>("BtnAdd");
    auto* ins = form->findChild<QPushButton*>("BtnIns");
    Click(form, 1, 2);
    add->setFocus();
    QTest::keyClick(add, Qt::Key_Space);
    ASSERT_EQ(t->RowCount(), 4);
    EXPECT_EQ(Current(form), form->Grid()->model()->index(3, 0));
    EXPECT_EQ(QApplication::focusWidget(), form->Grid());
    // Typed into whatever widget has the focus, not into the grid by name; the 7 reaches the table
    // only if the focus really landed in the new row.
    QTest::keyClicks(QApplication::focusWidget(), "7");
    Enter(form);
    EXPECT_EQ(t->GetColumn(0)->GetInteger(3), 7);

    // Insert puts the new row in place of the current one, so the row index stays 1 while the
    // column goes back to 0.
    Click(form, 1, 2);
    ins->setFocus();
    QTest::keyClick(ins, Qt::Key_Space);
    ASSERT_EQ(t->RowCount(), 5);
    EXPECT_EQ(Current(form), form->Grid()->model()->index(1, 0));
    EXPECT_EQ(QApplication::focusWidget(), form->Grid());
    EXPECT_TRUE(Msgs.entries.empty());
}

// A refused row change counts as an edit like any other press of the buttons.
TEST_F(TableFormTest, ARefusedRowChangeStillMarksTheTableChanged) {
    // With three rows and both limits at 3, each of the three buttons is refused, so one table
    // serves all of them.
    auto full = Plain(3, 3);
    full->SetMinRows(3);
    TTableForm* form = Open(*full);
    Click(form, 1, 1);
    for (auto press :
         {&TTableForm::BtnAddClick, &TTableForm::BtnInsClick, &TTableForm::BtnDelClick}) {
        // Cleared before each press, so that the flag and the single message found afterwards
        // belong to this button.
        full->SetChanged(false);
        Msgs.clear();
        (form->*press)();
        EXPECT_EQ(full->RowCount(), 3);
        EXPECT_EQ(Msgs.entries.size(), 1u);
        EXPECT_TRUE(full->GetChanged());
    }
}

// The caption shows whole in the title bar, however narrow the grid (the
// t-z depth table has one column).
TEST_F(TableFormTest, TheWindowIsWideEnoughForItsCaption) {
    tabletest::LayerTables tables;
    TGridTable* tz = tables.ByName("TblTZDepth");
    TTableForm* form = Open(*tz);
    auto* sub = qobject_cast<QMdiSubWindow*>(Container(form));
    ASSERT_NE(sub, nullptr);
    // Asks the style for the part of the title bar left for the text, given the window's current
    // width and flags. It is a lambda because the width is measured again after the caption grows.
    auto labelWidth = [&] {
        QStyleOptionTitleBar option;
        option.initFrom(sub);
        option.text = sub->windowTitle();
        option.titleBarFlags = sub->windowFlags();
        option.rect =
            QRect(0, 0, sub->width(), sub->style()->pixelMetric(QStyle::PM_TitleBarHeight));
        return sub->style()
            ->subControlRect(QStyle::CC_TitleBar, &option, QStyle::SC_TitleBarLabel, sub)
            .width();
    };
    // Measures the title in the MDI title bar font set to bold, so the check also holds where an
    // active window's title is drawn bold.
    auto textWidth = [&] {
        QFont font = QApplication::font("QMdiSubWindowTitleBar");
        font.setBold(true);
        return QFontMetrics(font).horizontalAdvance(sub->windowTitle());
    };
    EXPECT_EQ(sub->windowTitle(), "Depths for Internally-generated t-z curves ");
    EXPECT_GE(labelWidth(), textWidth());
    // The grid keeps its own width; the window is wider than grid and buttons.
    EXPECT_GT(form->width(), form->Grid()->geometry().right() + form->Geometry().Margin);

    // A longer caption widens the open window.
    tz->Caption = "Depths for Internally-generated t-z curves, printed in the report";
    // Caption and number are both part of the title. The two lambdas read the window afresh here,
    // so the comparison is between the new text and the new width.
    tz->SetNumber(12);
    EXPECT_GE(labelWidth(), textWidth());
}

// With a group of two, rows 0 and 1 share the number 1 and rows 2 and 3 the number 2. Deleting
// from row 3 takes row 2 along, although the click was on the second row of the pair, and leaves
// the values 1 and 2.
TEST_F(TableFormTest, RowGroupsAreNumberedAndMovedTogether) {
    auto t = Plain(4);
    t->SetRowGroup(2);
    TTableForm* form = Open(*t);
    QStringList numbers;
    for (int r = 0; r < 4; ++r) numbers << form->Grid()->verticalHeaderItem(r)->text();
    EXPECT_EQ(numbers, (QStringList{"1", "1", "2", "2"}));
    Click(form, 3, 1);
    form->BtnDelClick();
    ASSERT_EQ(t->RowCount(), 2);
    EXPECT_EQ(t->GetColumn(0)->GetInteger(1), 2);
}

TEST_F(TableFormTest, LongTableShowsTenRowsAndScrollsToNewRows) {
    auto t = Plain(25);
    TTableForm* form = Open(*t);
    EXPECT_EQ(form->VisibleRows(), 10);
    EXPECT_EQ(form->Grid()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    // The viewport is an exact multiple of the row height, so no part of an eleventh row shows.
    EXPECT_EQ(form->Grid()->viewport()->height(), 10 * form->Grid()->rowHeight(0));
    form->BtnAddClick();
    EXPECT_EQ(form->VisibleRows(), 10);
    // The scroll bar counts rows: with 26 rows and 10 in view, value 16 puts rows 16 to 25 on
    // screen.
    EXPECT_EQ(form->Grid()->verticalScrollBar()->value(), 26 - 10);  // the new last row shows
}

TEST_F(TableFormTest, CommentsLabelOnlyWithComments) {
    auto t = Plain(2);
    TTableForm* plain = Open(*t);
    // The height without comments is the yardstick for the second window. The label exists in both
    // cases and is just hidden in the first, so the test asks for its visibility and not for its
    // presence.
    const int without = plain->height();
    EXPECT_FALSE(plain->findChild<QLabel*>("lblComments")->isVisible());
    // The first window is closed before the comments are set, so the second one is built with them
    // from the start.
    t->CloseEditor();
    Drain();
    t->Comments = "Enter depths below the mudline";
    TTableForm* form = Open(*t);
    auto* label = form->findChild<QLabel*>("lblComments");
    EXPECT_TRUE(label->isVisible());
    EXPECT_EQ(label->text(), "Enter depths below the mudline");
    EXPECT_GT(form->height(), without);
}

TEST_F(TableFormTest, HelpPictureShowsUnderTheGrid) {
    auto t = Plain(2);
    TTableForm* form = Open(*t);
    const int without = form->height();
    QPixmap picture(60, 40);
    picture.fill(Qt::darkCyan);
    // The process id in the name keeps test runs going on at the same time from writing over each
    // other's picture.
    const QString path =
        QDir::temp().filePath("tableform_help_%1.png").arg(QCoreApplication::applicationPid());
    ASSERT_TRUE(picture.save(path));
    t->SetHelpPicture(path.toStdString());  // the open window follows
    auto* image = form->findChild<QLabel*>("imgHelp");
    EXPECT_TRUE(image->isVisible());
    EXPECT_EQ(image->size(), QSize(60, 40));
    // The window grows by the 40 pixels of the picture and one margin, and the grid keeps its
    // height.
    EXPECT_EQ(form->height(), without + 40 + form->Geometry().Margin);
    QFile::remove(path);
}

TEST_F(TableFormTest, EmbeddedEditorSitsInItsParentWithoutBorder) {
    QWidget page;
    page.resize(800, 600);
    page.show();
    auto t = Plain(2);
    // The parent must be set before the table is shown, since it decides where the editor goes:
    // with a parent the form becomes its child and the MDI host gets no window, as the empty list
    // below confirms.
    t->FormParent = &page;
    TTableForm* form = Open(*t);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->parentWidget(), &page);
    EXPECT_FALSE(form->isWindow());
    EXPECT_EQ(form->pos(), QPoint(0, 0));
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(Area->subWindowList().isEmpty());
    t->CloseEditor();
    Drain();
    // The close is complete after the drain: the page no longer has the form among its children.
    EXPECT_EQ(page.findChild<TTableForm*>(), nullptr);
}

// The cell is compared with the text the column itself gives for the new units, and then with the
// old 10. The first check alone would also pass if neither had been converted.
TEST_F(TableFormTest, UnitSwitchRefreshesTheOpenWindow) {
    tabletest::LayerTables tables;
    TGridTable* d = tables.D.get();
    d->SetRowCount(2);
    d->GetColumn(1)->SetFloat(0, 10);
    TTableForm* form = Open(*d);
    EXPECT_TRUE(form->Grid()->horizontalHeaderItem(1)->text().endsWith("(ft)  "));
    d->SetUnits(2);
    EXPECT_TRUE(form->Grid()->horizontalHeaderItem(1)->text().endsWith("(m)  "));
    EXPECT_EQ(form->Grid()->item(0, 1)->text(),
              QString::fromStdString(d->GetColumn(1)->GetCellText(0)));
    EXPECT_NE(form->Grid()->item(0, 1)->text(), "10");
}

// ---------------------------------------------------------------- entry

TEST_F(TableFormTest, EnterMovesDownThenToTheNextColumn) {
    auto t = Plain(3);
    TTableForm* form = Open(*t);
    const int h = form->HeaderRows();
    ASSERT_EQ(h, 2);
    struct {
        int row, col;  // start (Qt coordinates)
        // TGridCell gives the column first, counted from 1, and then the row with the header rows
        // included. With two header rows, Qt row 1 in column 0 is {1, 3}, and the first data row
        // has the row number 2.
        TGridCell expected;
    } cases[] = {
        {0, 0, {1, h + 1}},
        {2, 1, {3, h}},  // last data row of column 2: first data row of column 3
        {2, 2, {1, h}},  // last row of the last column: back to column 1
    };
    for (const auto& c : cases) {
        // Places the current cell without a click, which would open the cell's editor; Enter is
        // then tested on the grid itself.
        form->Grid()->SetCurrentDirect(c.row, c.col);
        form->Grid()->setFocus();
        QTest::keyClick(form->Grid(), Qt::Key_Return);
        EXPECT_EQ(form->CurrentCell(), c.expected) << c.row << "," << c.col;
    }
    EXPECT_FALSE(t->GetChanged());  // moving around edits nothing
}

TEST_F(TableFormTest, FormulaEntryIsStoredAsItsValue) {
    auto t = Plain(3);
    TTableForm* form = Open(*t);
    Click(form, 0, 1);
    QLineEdit* editor = Type(form, "2*3+1");
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), "2*3+1");  // typing replaces the shown value
    Enter(form);
    // The value is in the table as soon as Enter returns, while the editor may close some events
    // later. That is why the cell's text is read only after the wait below.
    EXPECT_EQ(t->GetColumn(1)->GetFloat(0), 7.0L);
    EXPECT_EQ(form->CurrentCell(), (TGridCell{2, form->HeaderRows() + 1}));
    ASSERT_TRUE(Settle([&] { return form->Grid()->OpenEditor() == nullptr; }));
    EXPECT_EQ(form->Grid()->item(0, 1)->text(), "7");
    EXPECT_TRUE(t->GetChanged());
    EXPECT_TRUE(Msgs.entries.empty());
}

// Takes one bad entry through each way out of the cell: Enter, a click elsewhere, the commit and
// closing the window. Each must leave the stored 1 and keep the user at the typed text.
TEST_F(TableFormTest, InvalidEntryIsRefusedWithTheEvaluatorsMessage) {
    auto t = Plain(3);
    TTableForm* form = Open(*t);
    Click(form, 1, 2);
    QLineEdit* editor = Type(form, "3+*");
    ASSERT_NE(editor, nullptr);
    Enter(form);
    ASSERT_EQ(Msgs.entries.size(), 1u);
    EXPECT_EQ(Msgs.entries[0].kind, TRecordingMessages::Kind::Info);
    // A search from the end limited to position 0 is a test for the prefix; the evaluator's own
    // words after it are left open.
    EXPECT_EQ(Msgs.entries[0].text.rfind("Entry could not be evaluated:\r", 0), 0u)
        << Msgs.entries[0].text;
    EXPECT_EQ(Current(form), form->Grid()->model()->index(1, 2));  // the user stays in the cell
    EXPECT_EQ(t->GetColumn(2)->GetFloat(1), 1.0L);
    EXPECT_EQ(form->Grid()->PendingText(), "3+*");  // the typed text stays
    EXPECT_FALSE(t->GetChanged());

    // A click on another cell is refused the same way.
    Click(form, 0, 0);
    EXPECT_EQ(Msgs.entries.size(), 2u);
    EXPECT_EQ(Current(form), form->Grid()->model()->index(1, 2));
    // So is closing the window, and the main window's commit before a command.
    EXPECT_FALSE(form->FormDeactivate());
    // The window refuses to close while the entry is bad, so the table still has the same editor
    // afterwards.
    EXPECT_FALSE(Container(form)->close());
    EXPECT_EQ(t->Editor(), form);

    // Put right, the entry goes through.
    auto* again = qobject_cast<QLineEdit*>(form->Grid()->OpenEditor());
    // The editor is fetched from the grid again, because the refusals in between may have replaced
    // the one Type returned.
    ASSERT_NE(again, nullptr);
    again->setText("1/4");
    Enter(form);
    EXPECT_EQ(t->GetColumn(2)->GetFloat(1), 0.25L);
}

// The commit is set off here by activating the other MDI window, without a key or click in the
// cell. The good entry 8/2 is stored as 4; the bad one leaves the 20 of row 1 untouched.
TEST_F(TableFormTest, SwitchingWindowsStoresTheEntryOrComesBack) {
    auto first = Plain(2);
    auto second = Plain(2);
    TTableForm* a = Open(*first);
    TTableForm* b = Open(*second);
    auto* subA = qobject_cast<QMdiSubWindow*>(Container(a));
    auto* subB = qobject_cast<QMdiSubWindow*>(Container(b));
    ASSERT_TRUE(subA && subB);

    // A good entry is stored when the user goes to another window.
    Area->setActiveSubWindow(subA);
    Click(a, 0, 1);
    ASSERT_NE(Type(a, "8/2"), nullptr);
    Area->setActiveSubWindow(subB);
    Drain();
    EXPECT_EQ(first->GetColumn(1)->GetFloat(0), 4.0L);
    EXPECT_TRUE(Msgs.entries.empty());

    // A bad one is shown and its window becomes the active one again.
    Area->setActiveSubWindow(subA);
    Click(a, 1, 1);
    ASSERT_NE(Type(a, "x"), nullptr);
    Area->setActiveSubWindow(subB);
    // The window comes back through the event loop, not within the call that switched away, so the
    // test waits for it.
    ASSERT_TRUE(Settle([&] { return Area->activeSubWindow() == subA; }));
    ASSERT_EQ(Msgs.entries.size(), 1u);
    EXPECT_EQ(Msgs.entries[0].text.rfind("Entry could not be evaluated:", 0), 0u);
    EXPECT_EQ(first->GetColumn(1)->GetFloat(1), 20.0L);
    EXPECT_EQ(a->Grid()->PendingText(), "x");
}

TEST_F(TableFormTest, IntegerCellsCheckTheirRange) {
    struct {
        const char* text;
        const char* message;  // empty: stored
        // Refused entries leave the 1 that Plain put into row 0. The limits themselves are
        // allowed, as the entry 100 shows.
        int stored;
    } cases[] = {
        {"100", "", 100},
        {"150", "Entry must be between 0 and 100.", 1},
        {"2.5", "Entry must be an integer.", 1},
        {"-1", "Entry must be between 0 and 100.", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto t = Plain(2);
        TTableForm* form = Open(*t);
        Msgs.clear();
        Click(form, 0, 0);
        ASSERT_NE(Type(form, c.text), nullptr);
        Enter(form);
        EXPECT_EQ(t->GetColumn(0)->GetInteger(0), c.stored);
        // For the entry that is stored, the expected text is empty, which also says that no
        // message was recorded.
        EXPECT_EQ(Msgs.last(), c.message);
        // A refused entry would otherwise stay open and stand in the way of closing the window
        // before the next case.
        form->Grid()->DiscardEditor();
        t->CloseEditor();
        Drain();
    }
}

// The cell shows 1.2345679 while the table holds 1.234567891234. Enter and the click elsewhere
// commit the cell twice, and reading its text back would cut the value to what is shown; an
// untouched cell must therefore not be written at all.
TEST_F(TableFormTest, LeavingAShownValueKeepsItsPrecision) {
    auto t = Plain(2);
    t->GetColumn(1)->SetFloat(0, 1.234567891234L);
    t->SetChanged(false);
    TTableForm* form = Open(*t);
    EXPECT_EQ(form->Grid()->item(0, 1)->text(), "1.2345679");
    Click(form, 0, 1);
    Enter(form);
    Click(form, 0, 2);
    EXPECT_EQ(t->GetColumn(1)->GetFloat(0), 1.234567891234L);
    EXPECT_FALSE(t->GetChanged());
}

// Calling the click method leaves the focus in the cell, so no loss of focus can store the 42.
// Adding the row has to commit the open entry itself, and before the row count changes.
TEST_F(TableFormTest, PendingEntryIsStoredBeforeARowIsAdded) {
    auto t = Plain(2);
    TTableForm* form = Open(*t);
    Click(form, 1, 1);
    ASSERT_NE(Type(form, "42"), nullptr);
    form->BtnAddClick();  // as by the button's shortcut, which leaves the focus in the grid
    EXPECT_EQ(t->GetColumn(1)->GetFloat(1), 42.0L);
    EXPECT_EQ(t->RowCount(), 3);
}

// ---------------------------------------------------------------- keyboard

// Ctrl+V on a cell without an open editor replaces its text as typing does;
// the pasted text is an entry like any other.
TEST_F(TableFormTest, CtrlVReplacesTheSelectedCell) {
    auto t = Plain(3);
    TTableForm* form = Open(*t);
    TStringGrid* grid = form->Grid();
    grid->SetCurrentDirect(1, 1);
    grid->setFocus();
    // The line break at the end, which a spreadsheet adds, must not reach the editor. The text 2*4
    // is then evaluated on Enter like a typed formula and stored as 8.
    QGuiApplication::clipboard()->setText("2*4\n");  // as a spreadsheet copies a cell
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
    auto* editor = qobject_cast<QLineEdit*>(grid->OpenEditor());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), "2*4");
    EXPECT_EQ(QApplication::focusWidget(), editor);
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(t->GetColumn(1)->GetFloat(1), 8.0L);
    EXPECT_TRUE(Msgs.entries.empty());

    // A bad paste gives the entry message and keeps the user in the cell.
    grid->SetCurrentDirect(0, 2);
    grid->setFocus();
    QGuiApplication::clipboard()->setText("3+*");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
    Enter(form);
    ASSERT_EQ(Msgs.entries.size(), 1u);
    EXPECT_EQ(Msgs.entries[0].text.rfind("Entry could not be evaluated:", 0), 0u);
    EXPECT_EQ(Current(form), grid->model()->index(0, 2));
    EXPECT_EQ(grid->PendingText(), "3+*");
    EXPECT_EQ(t->GetColumn(2)->GetFloat(0), 0.5L);
}

// In a table of one cell Enter leads back to the same cell: the entry is
// still checked, and a refused one is shown.
TEST_F(TableFormTest, EnterInATableOfOneCellChecksTheEntry) {
    // One column with one row: Enter finds no other cell to go to, so a check tied to a change of
    // the current cell would never run here. The comma makes the entry one that the evaluator
    // refuses.
    tabletest::LayerTables tables;
    TGridTable* tz = tables.TblTZDepth.get();
    tz->SetRowCount(1);
    tz->GetColumn(0)->SetFloat(0, 12);
    TTableForm* form = Open(*tz);
    form->Grid()->setFocus();
    QLineEdit* editor = Type(form, "1,000");
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_Return);
    ASSERT_EQ(Msgs.entries.size(), 1u);
    EXPECT_EQ(Msgs.entries[0].text.rfind("Entry could not be evaluated:", 0), 0u);
    EXPECT_EQ(form->Grid()->PendingText(), "1,000");
    EXPECT_EQ(tz->GetColumn(0)->GetFloat(0), 12.0L);
    auto* again = qobject_cast<QLineEdit*>(form->Grid()->OpenEditor());
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(QApplication::focusWidget(), again);
    // The refused text comes back selected, so the next keys replace it whole and the user need
    // not delete it first.
    EXPECT_EQ(again->selectedText(), "1,000");

    // Put right, Enter stores it.
    QTest::keyClicks(again, "1000");
    QTest::keyClick(again, Qt::Key_Return);
    EXPECT_EQ(tz->GetColumn(0)->GetFloat(0), 1000.0L);
    // Still the one message from the refused entry; the corrected one adds none.
    EXPECT_EQ(Msgs.entries.size(), 1u);
}

// A cell reached any way but the mouse has its text selected, so that typing
// replaces it; a click places the caret; a focus that only went away and came
// back leaves the caret where it was. Each way ends with the digit 7 typed into
// the focused widget; the cell at (1, 1) shows 20 at the start.
TEST_F(TableFormTest, WaysIntoACellAndWhatTypingDoes) {
    using Way = std::function<void(TTableForm*, TGridTable*)>;
    // The focus is looked up for each key, so a sequence such as F2 and then Tab goes first to the
    // grid and then to the editor it opened.
    auto key = [](Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), k, m);
    };
    auto at = [](TTableForm* form, int row, int col) {
        form->Grid()->SetCurrentDirect(row, col);
        form->Grid()->setFocus();
    };
    // The editor open with "20" and the caret between its digits.
    auto caretInside = [this](TTableForm* form) {
        // The click opens the editor, End goes behind the 0 and Left steps back over it. A 7 typed
        // there gives 270, where a selected text would give 7 and a caret at the end 207.
        Click(form, 1, 1);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
    };
    struct Case {
        const char* way;
        // Returns nothing, as the ASSERT macros inside need. A failed one leaves this function
        // alone, and the loop still types the digit and closes the window.
        Way reach;
        const char* text;  // what the cell holds after the digit
    } cases[] = {
        {"Enter from the cell above",
         [&](TTableForm* f, TGridTable*) {
             at(f, 0, 1);
             key(Qt::Key_Return);
         },
         "7"},
        {"arrow down",
         [&](TTableForm* f, TGridTable*) {
             at(f, 0, 1);
             key(Qt::Key_Down);
         },
         "7"},
        {"arrow right",
         [&](TTableForm* f, TGridTable*) {
             at(f, 1, 0);
             key(Qt::Key_Right);
         },
         "7"},
        {"Tab out of the cell before",
         [&](TTableForm* f, TGridTable*) {
             at(f, 1, 0);
             // F2 opens the editor of the cell before, so that Tab is pressed inside an editor and
             // not on the bare grid.
             key(Qt::Key_F2);
             key(Qt::Key_Tab);
         },
         "7"},
        {"Shift+Tab from the row button",
         [&](TTableForm* f, TGridTable*) {
             at(f, 1, 1);
             // The grid keeps (1, 1) as its current cell while the button has the focus, so going
             // back with Shift+Tab should land there.
             f->findChild<QPushButton*>("BtnAdd")->setFocus(Qt::TabFocusReason);
             key(Qt::Key_Backtab, Qt::ShiftModifier);
         },
         "7"},
        {"F2",
         [&](TTableForm* f, TGridTable*) {
             at(f, 1, 1);
             key(Qt::Key_F2);
         },
         "7"},
        {"after a rejected entry",
         [&](TTableForm* f, TGridTable*) {
             at(f, 1, 1);
             // The letter cannot be evaluated, so Enter keeps the user in the cell with the text
             // selected, and the 7 replaces it.
             key(Qt::Key_X);
             key(Qt::Key_Return);
         },
         "7"},
        {"click", [&](TTableForm* f, TGridTable*) { Click(f, 1, 1); }, "207"},
        {"click, then the main window's commit before a command",
         [&](TTableForm* f, TGridTable*) {
             caretInside(f);
             ASSERT_TRUE(f->FormDeactivate());
         },
         "270"},
        {"a typed entry, then the main window's commit before a command",
         [&](TTableForm* f, TGridTable* t) {
             at(f, 1, 1);
             key(Qt::Key_2);
             key(Qt::Key_5);
             // Moves the caret between 2 and 5. The commit stores 25 but must leave the editor
             // open with its caret, hence 275 after the digit.
             key(Qt::Key_Left);
             ASSERT_TRUE(f->FormDeactivate());
             EXPECT_EQ(t->GetColumn(1)->GetFloat(1), 25.0L);  // stored all the same
         },
         "275"},
        {"another window in front and back",
         [&](TTableForm* f, TGridTable*) {
             caretInside(f);
             auto other = Plain(2);
             TTableForm* second = Open(*other);
             ASSERT_TRUE(Settle([&] { return Area->activeSubWindow() == Container(second); }));
             Area->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(Container(f)));
             ASSERT_TRUE(Settle([&] { return Area->activeSubWindow() == Container(f); }));
             // The second table ends here and takes its window with it, so just the window under
             // test is left when the digit is typed.
             other.reset();
             Drain();
         },
         "270"},
        {"a window of its own in front and closed, as a message box",
         [&](TTableForm* f, TGridTable*) {
             caretInside(f);
             // The dialog has no parent and is a window of its own, so the whole area loses
             // activation and not merely one MDI window.
             QDialog box;
             box.show();
             box.activateWindow();
             ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
             box.close();
             Area->activateWindow();
             ASSERT_TRUE(QTest::qWaitForWindowActive(Area.get()));
             // Activation and focus come back in separate events; without this wait the digit
             // could go to a widget that has the focus for a moment.
             ASSERT_TRUE(
                 Settle([&] { return QApplication::focusWidget() == f->Grid()->OpenEditor(); }));
         },
         "270"},
        {"a menu opened and closed",
         [&](TTableForm* f, TGridTable*) {
             caretInside(f);
             QMenu menu;
             menu.addAction("Save");
             menu.popup(f->mapToGlobal(QPoint(0, 0)));
             ASSERT_TRUE(Settle([&] { return QApplication::activePopupWidget() == &menu; }));
             QTest::keyClick(&menu, Qt::Key_Escape);
             ASSERT_TRUE(Settle([&] { return QApplication::activePopupWidget() == nullptr; }));
         },
         "270"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.way);
        auto t = Plain(3);
        TTableForm* form = Open(*t);
        // Keys reach just the active MDI window, so the one under test is put in front before the
        // way into the cell begins.
        Area->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(Container(form)));
        c.reach(form, t.get());
        // The case with the rejected entry leaves a message behind; it belongs to the way in and
        // not to the digit typed next.
        Msgs.clear();
        key(Qt::Key_7);
        EXPECT_EQ(Current(form), form->Grid()->model()->index(1, 1));
        EXPECT_EQ(form->Grid()->PendingText(), c.text);
        form->Grid()->DiscardEditor();
        t->CloseEditor();
        Drain();
    }
}

// ---------------------------------------------------------------- size snapping

TEST_F(TableFormTest, DraggingTheBorderSnapsToWholeRows) {
    auto t = Plain(25);
    TTableForm* form = Open(*t);
    QWidget* frame = Container(form);
    const TTableGeometry g = form->Geometry();
    const QRect before = frame->geometry();
    // Frame and client height with no data rows. A window showing n rows is this plus n row
    // heights, and the checks below are built on that.
    const int fixedHeight = g.FrameHeight + g.ClientHeight(g.GridHeight(0, false));
    // Pull the bottom edge to 5.4 rows' worth.
    frame->resize(before.width(), fixedHeight + g.RowHeight * 5 + g.RowHeight * 2 / 5);
    // The snap follows from handling the resize, so it is waited for. 5.4 rows go down to 5, and
    // the extra two fifths must be gone from the frame's height.
    ASSERT_TRUE(Settle([&] { return form->VisibleRows() == 5; }));
    EXPECT_EQ(frame->height(), fixedHeight + 5 * g.RowHeight);
    EXPECT_EQ(frame->width(), before.width());
    // The form fills the frame exactly, and the grid shows exactly five rows.
    EXPECT_EQ(form->size(), frame->size() - QSize(g.FrameWidth, g.FrameHeight));
    EXPECT_EQ(form->Grid()->viewport()->height(), 5 * g.RowHeight);
    EXPECT_EQ(form->Grid()->verticalScrollBar()->maximum(), 25 - 5);

    // Scrolled to the end, then dragged taller: the top row moves up rather than
    // leaving empty rows.
    form->Grid()->verticalScrollBar()->setValue(20);
    // Calls the size rule directly with the rectangle a drag would propose: 8 rows and 3 pixels.
    // The 3 pixels are dropped, and the top row goes from 20 to 17, since 25 rows less 8 in view
    // leave 17 above.
    const TRectI r = form->Sizing({0, 0, frame->width(), fixedHeight + 8 * g.RowHeight + 3},
                                  TSizingEdge::Bottom);
    EXPECT_EQ(r.Height(), fixedHeight + 8 * g.RowHeight);
    EXPECT_EQ(form->VisibleRows(), 8);
    EXPECT_EQ(form->Grid()->verticalScrollBar()->value(), 17);
}

// Half the full width cannot hold all columns, so the window must settle on a whole number of
// them, at least one, and show the horizontal scroll bar. Window and viewport are both checked
// against the widths of exactly those columns.
TEST_F(TableFormTest, NarrowWindowShowsWholeColumnsWithScrollBar) {
    tabletest::LayerTables tables;
    TGridTable* d = tables.D.get();
    d->SetRowCount(3);
    TTableForm* form = Open(*d);
    const TTableGeometry g = form->Geometry();
    const int allWidth = Container(form)->width();
    const TRectI r =
        form->Sizing({0, 0, allWidth / 2, Container(form)->height()}, TSizingEdge::Right);
    EXPECT_LT(form->VisibleCols(), d->VisibleColumnCount());
    EXPECT_GE(form->VisibleCols(), 1);
    int columns = 0;
    for (int c = 0; c < form->VisibleCols(); ++c) columns += g.ColumnWidths[c];
    EXPECT_EQ(r.Width(), g.FrameWidth + g.ClientWidth(g.GridWidth(0, form->VisibleCols(), false)));
    EXPECT_EQ(form->Grid()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(form->Grid()->viewport()->width(), columns);
}

// ---------------------------------------------------------------- per-row controls

class SoilTableTest : public TableFormTest {
protected:
    // The base comes first, so that messages and host are in place before the soil table is
    // touched. Soil points into Tables, which owns it, and stays valid for the whole test,
    // whatever windows are closed.
    void SetUp() override {
        TableFormTest::SetUp();
        Soil = Tables.D.get();
        Soil->SetRowCount(3);
        Soil->SetChanged(false);
    }
    tabletest::LayerTables Tables;
    TGridTable* Soil = nullptr;
};

// Where the first column is chosen from a list, the new row's list takes the keyboard.
TEST_F(SoilTableTest, NewRowsChoiceListTakesTheKeyboardFocus) {
    TTableForm* form = Open(*Soil);
    auto* add = form->findChild<QPushButton*>("BtnAdd");
    add->setFocus();
    QTest::keyClick(add, Qt::Key_Space);
    ASSERT_EQ(Soil->RowCount(), 4);
    // RowCombo and RowButton take the column first and then the row, the other way round from
    // Click and Current.
    ASSERT_NE(form->RowCombo(0, 3), nullptr);
    EXPECT_EQ(QApplication::focusWidget(), form->RowCombo(0, 3));
}

TEST_F(SoilTableTest, ComboChangeRenewsTheRowAndItsButton) {
    TTableForm* form = Open(*Soil);
    ASSERT_NE(form, nullptr);
    QComboBox* combo = form->RowCombo(0, 1);
    ASSERT_NE(combo, nullptr);
    EXPECT_TRUE(combo->isVisible());
    EXPECT_EQ(combo->count(), 3);
    EXPECT_EQ(combo->currentText(), "sand");
    QPushButton* button = form->RowButton(2, 1);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), "2: Sand Layer Data");

    // List positions start at 0 and the stored numbers at 1, so choosing position 1 stores 2.
    combo->setCurrentIndex(1);  // the user picks clay
    EXPECT_EQ(Soil->GetInteger(0, 1), 2);
    // The nested table of the row now has the clay caption and the number 2, its row counted from
    // 1. The button text is made of the same two parts.
    TGridTable* sub = Soil->GetColumn(2)->GetTable(1);
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->Caption, "Clay Layer Data");
    EXPECT_EQ(sub->Number(), 2);
    EXPECT_EQ(form->RowButton(2, 1)->text(), "2: Clay Layer Data");
    // Row 0 keeps its sand table: a change in one row must not renew the others.
    EXPECT_EQ(form->RowButton(2, 0)->text(), "1: Sand Layer Data");
    EXPECT_TRUE(Soil->GetChanged());
}

TEST_F(SoilTableTest, ControlsCoverTheirCellsAndFollowScrolling) {
    Soil->SetRowCount(15);
    TTableForm* form = Open(*Soil);
    ASSERT_EQ(form->VisibleRows(), 10);
    QComboBox* first = form->RowCombo(0, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->geometry(), form->Grid()->visualRect(form->Grid()->model()->index(0, 0)));
    // Rows 0 to 9 are in view, and a row outside them has no box to ask for; callers must expect
    // null.
    EXPECT_EQ(form->RowCombo(0, 12), nullptr);  // below the visible rows
    // Changed while the row is out of sight. When scrolling by 5 brings rows 5 to 14 into view,
    // the box for row 12 must start from the stored 3 and not from an older choice.
    Soil->GetColumn(0)->SetInteger(12, 3);
    form->Grid()->verticalScrollBar()->setValue(5);
    QComboBox* shown = form->RowCombo(0, 12);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->currentText(), "silt");
    EXPECT_EQ(shown->geometry(), form->Grid()->visualRect(form->Grid()->model()->index(12, 0)));
    EXPECT_EQ(form->RowButton(2, 12)->text(), "13: Silt Layer Data");
}

TEST_F(SoilTableTest, RowButtonOpensTheNestedTable) {
    TTableForm* form = Open(*Soil);
    QPushButton* button = form->RowButton(2, 0);
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    TGridTable* sub = Soil->GetColumn(2)->GetTable(0);
    ASSERT_NE(sub, nullptr);
    auto* subForm = dynamic_cast<TTableForm*>(sub->Editor());
    ASSERT_NE(subForm, nullptr);
    EXPECT_EQ(Area->subWindowList().size(), 2);
    EXPECT_EQ(subForm->windowTitle(), "Sand Layer Data  1");
    EXPECT_EQ(subForm->Grid()->rowCount(), 2);
    EXPECT_FALSE(subForm->findChild<QPushButton*>("BtnAdd")->isVisible());
    EXPECT_EQ(subForm->findChild<QLabel*>("TopLeft")->text(), "Location, 1=Top, 2=Bottom");

    // Deleting the row frees the nested table and closes its window.
    Click(form, 0, 1);
    // The nested table ends with its row, so sub and subForm must not be used after this call; the
    // test looks at the list of windows instead.
    form->BtnDelClick();
    ASSERT_TRUE(Settle([&] { return Area->subWindowList().size() == 1; }));
    // The former second layer has moved up, and its button is numbered again from 1.
    EXPECT_EQ(form->RowButton(2, 0)->text(), "1: Sand Layer Data");
}

TEST_F(SoilTableTest, ComboColumnRefusesTheCurrentCell) {
    TTableForm* form = Open(*Soil);
    Click(form, 0, 1);
    ASSERT_EQ(Current(form), form->Grid()->model()->index(0, 1));
    Click(form, 0, 2);  // the button column
    EXPECT_EQ(Current(form), form->Grid()->model()->index(0, 1));
    // Entering a combo box stores the typed entry first.
    ASSERT_NE(Type(form, "12.5"), nullptr);
    // The box belongs to row 2 and the entry to row 0: focus on any row's box commits the open
    // cell.
    form->RowCombo(0, 2)->setFocus();
    EXPECT_EQ(Soil->GetColumn(1)->GetFloat(0), 12.5L);
}

// Entering a row's box or button, by mouse or keys, makes that row current,
// so that Delete Row and Insert Row act on the layer the user picked; the
// grid keeps the column it was in.
TEST_F(SoilTableTest, EnteringARowsControlMakesItsRowCurrent) {
    enum Control { Box, Button };
    struct Case {
        Control control;
        bool mouse;
        const char* press;
        // Depths left after the button, starting from 10, 20, 30 with the control of the third row
        // entered. Had the row not become current, Delete would have taken the 10 of the clicked
        // cell and left 20 and 30.
        std::vector<double> depths;
    } cases[] = {
        {Box, true, "BtnDel", {10, 20}},        {Box, false, "BtnDel", {10, 20}},
        {Button, true, "BtnDel", {10, 20}},     {Button, false, "BtnDel", {10, 20}},
        {Box, true, "BtnIns", {10, 20, 0, 30}}, {Button, false, "BtnIns", {10, 20, 0, 30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.control == Box ? "box " : "button ") +
                     (c.mouse ? "by mouse, " : "by keys, ") + c.press);
        // The case before left two or four rows, so count and depths are set afresh each time.
        Soil->SetRowCount(3);
        for (int r = 0; r < 3; ++r) Soil->GetColumn(1)->SetFloat(r, 10.0L * (r + 1));
        Area->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Area.get()));
        TTableForm* form = Open(*Soil);
        Click(form, 0, 1);  // the depth of layer 1
        QWidget* control =
            c.control == Box ? static_cast<QWidget*>(form->RowCombo(0, 2)) : form->RowButton(2, 2);
        ASSERT_NE(control, nullptr);
        if (c.mouse) {
            QTest::mouseClick(control, Qt::LeftButton);
            // The click drops the list down, and an open popup would take the next click, which is
            // meant for the row button.
            if (auto* box = qobject_cast<QComboBox*>(control)) box->hidePopup();
        } else {
            control->setFocus(Qt::TabFocusReason);
        }
        // The row follows the control while column 1 stays, as the columns of boxes and buttons do
        // not take the current cell.
        EXPECT_EQ(Current(form), form->Grid()->model()->index(2, 1));
        QTest::mouseClick(form->findChild<QPushButton*>(c.press), Qt::LeftButton);
        std::vector<double> depths;
        for (int r = 0; r < Soil->RowCount(); ++r)
            depths.push_back(static_cast<double>(Soil->GetColumn(1)->GetFloat(r)));
        EXPECT_EQ(depths, c.depths);
        EXPECT_TRUE(Msgs.entries.empty());
        Area->closeAllSubWindows();
        Drain();
    }
}

// The entry of the cell being left is stored before the row changes; a
// refused one keeps the user in the cell with the text, and the click on the
// box or button does nothing else.
TEST_F(SoilTableTest, EnteringARowsControlStoresOrRefusesTheEntryFirst) {
    TTableForm* form = Open(*Soil);
    Click(form, 0, 1);
    ASSERT_NE(Type(form, "12.5"), nullptr);
    form->RowButton(2, 1)->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(Soil->GetColumn(1)->GetFloat(0), 12.5L);
    EXPECT_EQ(Current(form), form->Grid()->model()->index(1, 1));

    for (bool box : {true, false}) {
        SCOPED_TRACE(box ? "box" : "button");
        Msgs.clear();
        Click(form, 0, 1);
        ASSERT_NE(Type(form, "x"), nullptr);
        // Box and button both sit in row 2, away from the entry in row 0, so a move of the current
        // row would show.
        QWidget* control =
            box ? static_cast<QWidget*>(form->RowCombo(0, 2)) : form->RowButton(2, 2);
        QTest::mouseClick(control, Qt::LeftButton);
        ASSERT_EQ(Msgs.entries.size(), 1u);
        EXPECT_EQ(Msgs.entries[0].text.rfind("Entry could not be evaluated:", 0), 0u);
        EXPECT_EQ(Current(form), form->Grid()->model()->index(0, 1));
        auto* editor = qobject_cast<QLineEdit*>(form->Grid()->OpenEditor());
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(QApplication::focusWidget(), editor);
        EXPECT_EQ(editor->selectedText(), "x");
        EXPECT_FALSE(form->RowCombo(0, 2)->view()->isVisible());  // no list dropped down
        EXPECT_EQ(Area->subWindowList().size(), 1);               // no layer window opened
        EXPECT_EQ(Soil->GetColumn(1)->GetFloat(0), 12.5L);
        form->Grid()->DiscardEditor();
        // After the bad text is dropped, the stored 12.5 and the grid are put back in step, so the
        // second round starts just like the first.
        Soil->GetColumn(1)->SetFloat(0, 12.5L);
        form->Refresh();
    }
}

TEST_F(SoilTableTest, ModalEditorOpensNestedTablesModally) {
    bool nestedModal = false;
    // ShowModal does not return until its window closes, so the steps are queued beforehand and
    // run inside its event loop.
    QTimer::singleShot(0, [&] {
        auto* form = dynamic_cast<TTableForm*>(Soil->Editor());
        ASSERT_NE(form, nullptr);
        TGridTable* sub = Soil->GetColumn(2)->GetTable(0);
        // Queued before the click below, which blocks in the nested window's own loop. The table
        // pointer is captured by copy, so the inner step does not depend on a local variable of
        // the outer one.
        QTimer::singleShot(0, [&, sub] {
            auto* subForm = dynamic_cast<TTableForm*>(sub->Editor());
            nestedModal = subForm && sub->EditorIsModal() && subForm->isWindow();
            // Closed whatever the check found, because the click that opened it returns only then.
            if (subForm) subForm->close();
        });
        form->RowButton(2, 0)->click();  // returns when the nested window closes
        form->close();
    });
    Soil->ShowModal();
    EXPECT_TRUE(nestedModal);
    EXPECT_EQ(Soil->Editor(), nullptr);
    // Modal windows stand on their own and do not go into the MDI area.
    EXPECT_TRUE(Area->subWindowList().isEmpty());
}

// Writes a picture for people to look at. The test checks that the window can be drawn and saved,
// not what the picture shows; rows 1 and 3 are set to clay and silt, so each soil type appears.
TEST_F(SoilTableTest, ScreenshotOfTheSoilTable) {
    Soil->SetRowCount(4);
    Soil->GetColumn(0)->SetInteger(1, 2);
    Soil->GetColumn(0)->SetInteger(3, 3);
    const long double depths[] = {5, 12.5, 20, 35};
    for (int r = 0; r < 4; ++r) {
        Soil->GetColumn(1)->SetFloat(r, depths[r]);
        Soil->GetColumn(5)->SetFloat(r, 1);
        Soil->GetColumn(6)->SetFloat(r, 1);
    }
    Soil->Comments = "Soil layers from the ground surface down";
    TTableForm* form = Open(*Soil);
    ASSERT_NE(form, nullptr);
    const QPixmap shot = Container(form)->grab();
    ASSERT_FALSE(shot.isNull());
    QDir().mkpath(TARVO_SCREENSHOT_DIR);
    const QString path = QString(TARVO_SCREENSHOT_DIR) + "/table_editor_soil.png";
    EXPECT_TRUE(shot.save(path));
    EXPECT_TRUE(QFile::exists(path));
}

// ---------------------------------------------------------------- lifetime

TEST_F(TableFormTest, TableGoneWhileItsWindowIsOpen) {
    auto t = Plain(3);
    TTableForm* form = Open(*t);
    // The guarded pointer turns null when the form is deleted. The plain one must not be used once
    // the table is gone.
    QPointer<TTableForm> watch(form);
    t.reset();
    ASSERT_TRUE(Settle([&] { return watch.isNull(); }));
    EXPECT_EQ(Area->subWindowList().size(), 0);
}

TEST_F(TableFormTest, ClosingForgetsTheTable) {
    auto t = Plain(3);
    TTableForm* form = Open(*t);
    EXPECT_TRUE(Container(form)->close());
    // The table lets go of its editor during the close, before the drain deletes the form, so
    // showing it again builds a new window instead of reaching for the old one.
    EXPECT_EQ(t->Editor(), nullptr);
    Drain();
    TTableForm* again = Open(*t);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->Grid()->rowCount(), 3);
}

TEST_F(TableFormTest, ShowModalRunsUntilClosed) {
    auto t = Plain(2);
    bool wasModal = false;
    QTimer::singleShot(0, [&] {
        auto* form = dynamic_cast<TTableForm*>(t->Editor());
        // The state is taken down while the window is open, since the form can no longer be asked
        // once ShowModal has returned. The flag stays false if no suitable editor was found.
        wasModal = form && t->EditorIsModal() && form->isWindow() && form->isVisible();
        if (form) form->close();
    });
    t->ShowModal();
    EXPECT_TRUE(wasModal);
    EXPECT_EQ(t->Editor(), nullptr);
}

}  // namespace
