// The program's table editors in the main window: entering a row's box or button picks the row that
// Delete Row and Insert Row act on; the caret of a cell's editor stays where the user left it while
// the main window's commands take the values on screen.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <vector>

#include "ColumnTypes.h"
#include "TableForm.h"
#include "gui_test_support.h"

namespace {

using TableEditors = MainFormFixture;

void Settle() {
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

QPoint CellCenter(TTableForm* form, int row, int col) {
    return form->Grid()->visualRect(form->Grid()->model()->index(row, col)).center();
}

// Every table of the program whose editor shows per-row boxes or buttons:
// with three rows (10, 20, 30 in its first number column), a click in the
// first row's number, then the box or button of the third row entered by
// mouse or keys. Delete Row takes the third row away; Insert Row puts the
// new row before it.
TEST_F(TableEditors, EnteringARowsBoxOrButtonPicksTheRowForDeleteAndInsert) {
    TMainForm& f = MakeActive(QSize(1400, 900));
    int tablesWithControls = 0;
    for (TGridTable* table : f.Tables().All()) {
        std::vector<int> controlled;  // table columns with per-row controls
        int numbers = -1;             // visible index of the first number column
        for (int v = 0; v < table->VisibleColumnCount(); ++v) {
            TColumn* column = table->VisibleColumn(v);
            if (column->HasControls())
                controlled.push_back(table->IndexOfColumn(column));
            else if (numbers < 0 && dynamic_cast<TFloatColumn*>(column))
                numbers = v;
        }
        if (controlled.empty()) continue;
        ++tablesWithControls;
        ASSERT_GE(numbers, 0) << table->Caption;
        TColumn* values = table->VisibleColumn(numbers);
        for (int col : controlled)
            for (bool mouse : {true, false})
                for (const char* press : {"BtnDel", "BtnIns"}) {
                    SCOPED_TRACE(table->Caption + ", column " + std::to_string(col) +
                                 (mouse ? ", by mouse, " : ", by keys, ") + press);
                    f.activateWindow();
                    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
                    table->SetRowCount(3);
                    for (int r = 0; r < 3; ++r) values->SetFloat(r, 10.0L * (r + 1));
                    table->Show();
                    auto* editor = dynamic_cast<TTableForm*>(table->Editor());
                    ASSERT_NE(editor, nullptr);
                    Settle();
                    QTest::mouseClick(editor->Grid()->viewport(), Qt::LeftButton, {},
                                      CellCenter(editor, 0, numbers));
                    QWidget* control = editor->RowCombo(col, 2);
                    if (!control) control = editor->RowButton(col, 2);
                    ASSERT_NE(control, nullptr);
                    if (mouse) {
                        QTest::mouseClick(control, Qt::LeftButton);
                        if (auto* box = qobject_cast<QComboBox*>(control)) box->hidePopup();
                    } else {
                        control->setFocus(Qt::TabFocusReason);
                    }
                    EXPECT_EQ(editor->CurrentCell(),
                              (TGridCell{numbers + 1, editor->HeaderRows() + 2}));
                    QTest::mouseClick(editor->findChild<QPushButton*>(press), Qt::LeftButton);
                    std::vector<double> got;
                    for (int r = 0; r < table->RowCount(); ++r)
                        got.push_back(static_cast<double>(values->GetFloat(r)));
                    const std::vector<double> expected = std::string(press) == "BtnDel"
                                                             ? std::vector<double>{10, 20}
                                                             : std::vector<double>{10, 20, 0, 30};
                    EXPECT_EQ(got, expected);
                    EXPECT_TRUE(msgs.entries.empty());
                    f.MdiArea()->closeAllSubWindows();
                    Settle();
                }
    }
    EXPECT_GE(tablesWithControls, 1);
}

// The user types into a layer's depth and puts the caret inside the text;
// a command of the main window stores the entry first and the caret stays:
// the next digit goes where the caret was.
TEST_F(TableEditors, TheCaretStaysWhereItWasAcrossTheMainWindowsCommands) {
    TMainForm& f = MakeActive(QSize(1400, 900));
    ASSERT_TRUE(f.OpenFileName(CopyExample().string()));
    auto key = [](Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), k, m);
    };
    auto closeMenuByKeys = [&f] {
        ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }));
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
        ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; }));
        // The menu bar keeps the keyboard until a second Escape.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        // The offscreen platform leaves the closed menu the active window.
        if (QApplication::activeWindow() != &f) {
            f.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        }
    };
    struct Case {
        const char* command;
        std::function<void()> run;
    } cases[] = {
        {"Ctrl+S", [&] { key(Qt::Key_S, Qt::ControlModifier); }},
        {"the Options menu opened and closed by keys",
         [&] {
             key(Qt::Key_O, Qt::AltModifier);
             closeMenuByKeys();
         }},
    };
    TGridTable& d = f.Tables().D();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        f.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        d.Show();
        auto* editor = dynamic_cast<TTableForm*>(d.Editor());
        ASSERT_NE(editor, nullptr);
        Settle();
        const QString depth =
            QString::fromStdString(d.GetColumn(SoilColumn::Bottom)->GetCellText(0));
        QTest::mouseClick(editor->Grid()->viewport(), Qt::LeftButton, {}, CellCenter(editor, 0, 1));
        auto* line = qobject_cast<QLineEdit*>(editor->Grid()->OpenEditor());
        ASSERT_NE(line, nullptr);
        key(Qt::Key_End);
        key(Qt::Key_5);
        key(Qt::Key_Left);
        c.run();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == line; }));
        EXPECT_EQ(d.GetColumn(SoilColumn::Bottom)->GetCellText(0), (depth + "5").toStdString());
        key(Qt::Key_7);
        EXPECT_EQ(editor->Grid()->PendingText(), depth + "75");
        EXPECT_TRUE(msgs.entries.empty());
        editor->Grid()->DiscardEditor();
        f.MdiArea()->closeAllSubWindows();
        Settle();
    }
}

}  // namespace
