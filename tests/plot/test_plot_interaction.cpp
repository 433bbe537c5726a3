// The plot window in use: its normal size and caption, the legend at the plot's corner, the
// "&Plot" menu and its dialogs, zooming and the read-out with the mouse, printing and saving.
#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "FileDialogs.h"
#include "Messages.h"
#include "PlotDialogs.h"
#include "PlotForm.h"
#include "Printing.h"
#include "plot_test_support.h"

namespace {

using namespace plottest;

void FillPlot(TGraphPlot& plot, int curves) {
    for (int i = 0; i < curves; ++i)
        AddCurve(plot, {{0, 0}, {50.0L - 5 * i, 20}, {100.0L - 10 * i, 40}});
}

void SendMouse(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButton button,
               Qt::MouseButtons buttons) {
    QMouseEvent e(type, QPointF(at), QPointF(w->mapToGlobal(at)), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

QPoint Pt(int x, int y) { return {x, y}; }

// The legend list's rectangle in the drawing model's terms.
TPlotRect LegendRect(const TPlotForm* form) {
    const QRect g = form->Legend()->geometry();
    return {g.left(), g.top(), g.left() + g.width(), g.top() + g.height()};
}

void ExpectLegendAtPlotCorner(const TPlotForm* form) {
    const TPlotRect plot = form->DrawState().Layout.Plot;
    const TPlotRect legend = LegendRect(form);
    // Inside the plot rectangle: clear of the tick labels and axis titles,
    // which stand outside it.
    EXPECT_GE(legend.Left, plot.Left);
    EXPECT_GE(legend.Top, plot.Top);
    EXPECT_EQ(legend.Right, plot.Right);
    EXPECT_EQ(legend.Bottom, plot.Bottom);
}

class PlotInteraction : public PlotFormTest {
protected:
    PlotInteraction() { services.printing = &printing; }

    tarvo::TRecordingPrinting printing;
};

// ---------------------------------------------------------------------------
// Window size, caption and legend place
// ---------------------------------------------------------------------------

TEST_F(PlotInteraction, PlotWindowsKeepAReadableNormalSizeThroughCascadeTileAndRestore) {
    QMdiArea area;
    area.resize(900, 700);
    area.show();
    InstallPlotWindows(&area, services);
    TGraphPlot a, b, c;
    a.Caption = "Skin Friction";
    b.Caption = "Tip Resistance";
    c.Caption = "Total Capacity";
    for (TGraphPlot* p : {&a, &b, &c}) {
        FillPlot(*p, 2);
        p->Show();
    }
    const QSize room = area.viewport()->size();
    const auto readable = [&](TGraphPlot& p, const char* when) {
        SCOPED_TRACE(when);
        QWidget* sub = FormOf(p)->parentWidget();
        EXPECT_GE(sub->width(), room.width() * 2 / 3);
        EXPECT_GE(sub->height(), room.height() * 2 / 3);
        EXPECT_LE(sub->width(), room.width());
        // Several inches of plot, not a blank area.
        EXPECT_GT(FormOf(p)->DrawState().Layout.Plot.Width(), 300);
        EXPECT_GT(FormOf(p)->DrawState().Layout.Plot.Height(), 200);
    };

    // Each window is named by its plot from the start.
    QStringList titles;
    for (QMdiSubWindow* s : area.subWindowList()) titles << s->windowTitle();
    EXPECT_EQ(titles, (QStringList{"Skin Friction", "Tip Resistance", "Total Capacity"}));

    area.cascadeSubWindows();
    QCoreApplication::processEvents();
    for (TGraphPlot* p : {&a, &b, &c}) readable(*p, "cascade");

    area.tileSubWindows();
    QCoreApplication::processEvents();
    for (TGraphPlot* p : {&a, &b, &c})
        EXPECT_GT(FormOf(*p)->DrawState().Layout.Plot.Width(), 200) << "tile";

    // Minimising the maximised window drops the others to their normal size.
    QWidget* subC = FormOf(c)->parentWidget();
    const QSize tiled = subC->size();
    subC->showMaximized();
    QCoreApplication::processEvents();
    subC->showMinimized();
    QCoreApplication::processEvents();
    area.cascadeSubWindows();
    QCoreApplication::processEvents();
    readable(a, "after minimising another");
    // Choosing the minimised plot again restores its normal size (its last,
    // from the tiling).
    c.Show();
    QCoreApplication::processEvents();
    EXPECT_FALSE(subC->isMinimized());
    EXPECT_FALSE(subC->isMaximized());
    EXPECT_EQ(subC->size(), tiled);
    EXPECT_GT(FormOf(c)->DrawState().Layout.Plot.Width(), 300);
    SaveImage(area.grab().toImage(), "plot_windows_cascaded");
}

TEST_F(PlotInteraction, TheLegendStaysAtThePlotCornerWhenTheWindowIsResized) {
    for (bool xOnTop : {true, false}) {
        SCOPED_TRACE(xOnTop);
        TGraphPlot plot;
        FillPlot(plot, 3);
        plot.XOnTop = xOnTop;
        plot.XCaption = "Load";
        plot.YCaption = "Depth";
        TPlotForm* form = Open(plot, 420, 320);
        ExpectLegendAtPlotCorner(form);
        form->resize(1200, 900);
        QCoreApplication::processEvents();
        ExpectLegendAtPlotCorner(form);
        form->resize(640, 480);
        QCoreApplication::processEvents();
        ExpectLegendAtPlotCorner(form);
    }
}

TEST_F(PlotInteraction, AMaximisedWindowHasItsLegendAtTheCornerOfItsRealSize) {
    QMdiArea area;
    area.resize(1000, 800);
    area.show();
    InstallPlotWindows(&area, services);
    TGraphPlot plot;
    FillPlot(plot, 4);
    plot.Show();
    QCoreApplication::processEvents();
    TPlotForm* form = FormOf(plot);
    ASSERT_TRUE(form->parentWidget()->isMaximized());
    EXPECT_GT(form->width(), 900);
    ExpectLegendAtPlotCorner(form);
    SaveImage(area.grab().toImage(), "plot_window_maximised");
}

TEST_F(PlotInteraction, ADraggedLegendStaysWhereItWasPutInsideTheWindow) {
    TGraphPlot plot;
    FillPlot(plot, 2);
    TPlotForm* form = Open(plot);
    QWidget* list = form->Legend()->viewport();
    const QPoint start = form->Legend()->pos();
    SendMouse(list, QEvent::MouseButtonPress, Pt(5, 5), Qt::LeftButton, Qt::LeftButton);
    SendMouse(list, QEvent::MouseMove, Pt(5 - 300, 5 - 200), Qt::NoButton, Qt::LeftButton);
    SendMouse(list, QEvent::MouseButtonRelease, Pt(5 - 300, 5 - 200), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(form->Legend()->pos(), start - QPoint(300, 200));
    // Dragged past the window's edge: held inside its area below the menu.
    SendMouse(list, QEvent::MouseButtonPress, Pt(5, 5), Qt::LeftButton, Qt::LeftButton);
    SendMouse(list, QEvent::MouseMove, Pt(-2000, -2000), Qt::NoButton, Qt::LeftButton);
    SendMouse(list, QEvent::MouseButtonRelease, Pt(-2000, -2000), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(form->Legend()->pos(), QPoint(0, form->ClientArea().Top));
    // A resize leaves it there; it no longer follows the corner.
    form->resize(900, 700);
    QCoreApplication::processEvents();
    EXPECT_EQ(form->Legend()->pos(), QPoint(0, form->ClientArea().Top));
    // The legend box on paper takes the list's place in proportion: the top left.
    EXPECT_EQ(form->DrawState().LegendList.Left, 0);
    EXPECT_EQ(form->DrawState().LegendList.Top, 0);
}

// ---------------------------------------------------------------------------
// Mouse: read-out and zoom
// ---------------------------------------------------------------------------

TEST_F(PlotInteraction, TheReadOutShowsTheCaptionAndThePointUnderTheMouse) {
    TGraphPlot plot;
    plot.Caption = "Total Capacity";
    FillPlot(plot, 1);  // x 0 .. 100, y 0 .. 40, depth downward
    TPlotForm* form = Open(plot);
    EXPECT_EQ(form->windowTitle(), "Total Capacity");
    const TPlotRect r = form->DrawState().Layout.Plot;
    SendMouse(form, QEvent::MouseMove, Pt(r.Left, r.Top), Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(form->windowTitle(), "Total Capacity X: 0 Y: 0");
    SendMouse(form, QEvent::MouseMove, Pt(r.Right, r.Bottom), Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(form->windowTitle(), "Total Capacity X: 100 Y: 40");
    // Outside the plot the point is held at its edge.
    SendMouse(form, QEvent::MouseMove, Pt(r.Right + 40, r.Top - 30), Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(form->windowTitle(), "Total Capacity X: 100 Y: 0");
}

TEST_F(PlotInteraction, DraggingABandZoomsAndARightClickZoomsOut) {
    TGraphPlot plot;
    FillPlot(plot, 1);
    TPlotForm* form = Open(plot);
    const TPlotRect r = form->DrawState().Layout.Plot;
    auto band = [&](QPoint from, QPoint to) {
        SendMouse(form, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        SendMouse(form, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
        SendMouse(form, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    };
    // A click without dragging keeps the range.
    band(Pt(r.Left + 50, r.Top + 50), Pt(r.Left + 50, r.Top + 50));
    EXPECT_EQ(form->Range().XMax, 100);
    EXPECT_EQ(form->Range().YMax, 40);
    // One pixel each way: a twentieth of the full range from the corner.
    band(Pt(r.Left, r.Top), Pt(r.Left + 1, r.Top + 1));
    EXPECT_DOUBLE_EQ(static_cast<double>(form->Range().XMin), 0);
    EXPECT_DOUBLE_EQ(static_cast<double>(form->Range().XMax), 5);
    EXPECT_DOUBLE_EQ(static_cast<double>(form->Range().YMax), 2);
    // Right clicks double it back to the full range and no further.
    for (int i = 0; i < 8; ++i)
        SendMouse(form, QEvent::MouseButtonPress, Pt(r.Left + 10, r.Top + 10), Qt::RightButton,
                  Qt::RightButton);
    EXPECT_EQ(form->Range().XMin, 0);
    EXPECT_EQ(form->Range().XMax, 100);
    EXPECT_EQ(form->Range().YMax, 40);
    // The whole plot dragged over: the full range; a press outside the plot does nothing.
    band(Pt(r.Left - 20, r.Top + 5), Pt(r.Left + 5, r.Top + 30));
    EXPECT_EQ(form->Range().XMax, 100);
    SaveImage(form->grab().toImage(), "plot_window_menu_and_legend");
}

// ---------------------------------------------------------------------------
// The "&Plot" menu
// ---------------------------------------------------------------------------

TEST_F(PlotInteraction, ThePlotMenuHoldsItsItemsThenOneItemPerActiveCurve) {
    TGraphPlot plot;
    FillPlot(plot, 3);
    plot.GetLine(1)->Name = "FHWA";
    plot.GetLine(2)->Visible = false;
    TPlotForm* form = Open(plot);
    QMenu* menu = form->PlotMenu();
    EXPECT_EQ(menu->title(), "&Plot");
    const QList<QAction*> items = menu->actions();
    const char* names[] = {"PlotLegend",       "PlotSoilLayer",
                           "ShowWallGeometry", "PlotMarkers",
                           "FontSize",         "LineWidth",
                           "PlotCaption",      "mLineName",
                           "ActiveGraphs",     "N5",
                           "PlotPrint",        "PlotPage",
                           "PlotSave",         "N1"};
    ASSERT_EQ(items.size(), 17);
    for (int i = 0; i < 14; ++i) EXPECT_EQ(items[i]->objectName(), names[i]) << i;
    EXPECT_EQ(items[0]->text(), "Show &Legend");
    EXPECT_EQ(items[10]->text(), "&Print...");
    EXPECT_EQ(items[11]->text(), "P&age Setup");
    EXPECT_EQ(items[12]->text(), "&Save To Disk...");
    EXPECT_TRUE(items[9]->isSeparator());
    EXPECT_TRUE(items[13]->isSeparator());
    EXPECT_EQ(items[15]->text(), "FHWA");
    EXPECT_EQ(items[15]->data().toInt(), 1);
    EXPECT_TRUE(items[14]->isChecked());
    EXPECT_FALSE(items[16]->isChecked());
    QStringList marks;
    for (QAction* a : items[3]->menu()->actions())
        if (!a->isSeparator()) marks << a->text();
    EXPECT_EQ(marks,
              (QStringList{"&Never", "Every &Increment", "Every &2 Increments",
                           "Every &3 Incrments", "Every &5 Increments", "Every &10 Incements"}));

    // A curve item shows or hides its curve; so does a double click on its legend row.
    items[14]->trigger();
    EXPECT_FALSE(plot.GetLine(0)->Visible);
    form->Legend()->setCurrentRow(2);
    form->LegendDblClick();
    EXPECT_TRUE(plot.GetLine(2)->Visible);
    form->PlotMenuPopup();
    EXPECT_FALSE(items[14]->isChecked());
    EXPECT_TRUE(items[16]->isChecked());

    // The markers submenu checks the item of the plot's setting, or none.
    plot.Markers = 3;
    emit items[3]->menu()->aboutToShow();
    EXPECT_TRUE(menu->findChild<QAction*>("Mark3")->isChecked());
    plot.Markers = 4;
    emit items[3]->menu()->aboutToShow();
    for (QAction* a : items[3]->menu()->actions()) EXPECT_FALSE(a->isChecked());
    menu->findChild<QAction*>("Mark10")->trigger();
    EXPECT_EQ(plot.Markers, 10);
    menu->findChild<QAction*>("Width4")->trigger();
    EXPECT_EQ(plot.WidthLine, 4);
    // Without wall lines the wall item stays hidden.
    EXPECT_FALSE(menu->findChild<QAction*>("ShowWallGeometry")->isVisible());
    // Legend shown: "Show &Legend" toggles it.
    items[0]->trigger();
    EXPECT_FALSE(plot.ShowLegend);
    EXPECT_FALSE(form->Legend()->isVisible());
}

TEST_F(PlotInteraction, ALegendNotShownAtCreationHasNoMenuItem) {
    TGraphPlot plot;
    FillPlot(plot, 2);
    plot.ShowLegend = false;
    TPlotForm* form = Open(plot);
    form->PlotMenuPopup();
    EXPECT_FALSE(form->PlotMenu()->findChild<QAction*>("PlotLegend")->isVisible());
    EXPECT_FALSE(form->Legend()->isVisible());
    // The curve items are there all the same.
    EXPECT_EQ(form->PlotMenu()->actions().size(), 16);
}

TEST_F(PlotInteraction, TheSoilLayerItemShowsAndHidesTheStrip) {
    TGraphPlot plot;
    FillPlot(plot, 2);
    AddLayer(plot, 1, 20, " CLAY ");
    AddLayer(plot, 7, 40, " SAND ");
    plot.ShowLayers = true;
    TPlotForm* form = Open(plot);
    QAction* item = form->PlotMenu()->findChild<QAction*>("PlotSoilLayer");
    form->PlotMenuPopup();
    EXPECT_TRUE(item->isVisible());
    EXPECT_TRUE(item->isChecked());
    EXPECT_GT(form->DrawState().Layout.Strip.Width(), 0);
    const int withStrip = form->DrawState().Layout.Plot.Right;
    item->trigger();
    EXPECT_FALSE(plot.ShowLayers);
    EXPECT_EQ(form->DrawState().Layout.Strip.Width(), 0);
    // The curves take the strip's inch back and the legend follows the corner.
    EXPECT_EQ(form->DrawState().Layout.Plot.Right, withStrip + form->logicalDpiX());
    ExpectLegendAtPlotCorner(form);
    item->trigger();
    EXPECT_TRUE(plot.ShowLayers);

    TGraphPlot bare;
    FillPlot(bare, 1);
    TPlotForm* other = Open(bare);
    other->PlotMenuPopup();
    EXPECT_FALSE(other->PlotMenu()->findChild<QAction*>("PlotSoilLayer")->isVisible());
}

TEST_F(PlotInteraction, FontSizeScalesTheTextAndTheLegend) {
    TGraphPlot plot;
    FillPlot(plot, 3);
    TPlotForm* form = Open(plot);
    form->PlotMenu()->findChild<QAction*>("Size2")->trigger();
    EXPECT_EQ(plot.SizeFont, 20);
    // 2 x 11 points; rows of 33 pixels.
    EXPECT_EQ(form->Legend()->font().pointSize(), 22);
    EXPECT_EQ(form->Legend()->height(), 3 * 33 + 3);
    ExpectLegendAtPlotCorner(form);
}

TEST_F(PlotInteraction, RenamingAndDeactivatingCurvesRebuildsTheLegendAndTheMenu) {
    TGraphPlot plot;
    FillPlot(plot, 5);
    plot.GetLine(3)->Visible = false;
    TPlotForm* form = Open(plot);
    QListWidget* legend = form->Legend();
    QMenu* menu = form->PlotMenu();

    // The second curve made inactive.
    form->RunModal = [](QDialog& d) {
        dynamic_cast<TfrmActiveLines&>(d).ToggleRow(1);
        return int(QDialog::Accepted);
    };
    form->ActiveGraphsClick();
    EXPECT_FALSE(plot.GetLine(1)->Active);
    ASSERT_EQ(legend->count(), 4);
    ASSERT_EQ(menu->actions().size(), 18);
    EXPECT_EQ(menu->actions()[15]->text(), "Curve #3");
    EXPECT_EQ(menu->actions()[15]->data().toInt(), 2);

    // The third curve renamed: the second row and the second curve item.
    form->RunModal = [](QDialog& d) {
        auto& names = dynamic_cast<TfrmLineNames&>(d);
        names.lbLines->setCurrentRow(2);
        names.edLine->setText("ICP/MTD");
        names.CommitEdit();
        names.accept();
        return names.result();
    };
    form->mLineNameClick();
    EXPECT_EQ(plot.GetLine(2)->Name, "ICP/MTD");
    EXPECT_EQ(legend->item(0)->text(), "Curve #1");
    EXPECT_EQ(legend->item(1)->text(), "ICP/MTD");
    EXPECT_EQ(menu->actions()[14]->text(), "Curve #1");
    EXPECT_EQ(menu->actions()[15]->text(), "ICP/MTD");

    // Edits of a cancelled dialog change no name.
    form->RunModal = [](QDialog& d) {
        auto& names = dynamic_cast<TfrmLineNames&>(d);
        names.edLine->setText("lost");
        names.CommitEdit();
        names.reject();
        return names.result();
    };
    form->mLineNameClick();
    EXPECT_EQ(plot.GetLine(0)->GetName(), "Curve #1");
    EXPECT_EQ(legend->item(0)->text(), "Curve #1");

    // Every curve inactive: no rows, the menu ends with its separator.
    form->RunModal = [](QDialog& d) {
        dynamic_cast<TfrmActiveLines&>(d).SetAll(false);
        return int(QDialog::Accepted);
    };
    form->ActiveGraphsClick();
    EXPECT_EQ(legend->count(), 0);
    ASSERT_EQ(menu->actions().size(), 14);
    EXPECT_TRUE(menu->actions().back()->isSeparator());

    // All back: new items checked by their curves' visibility.
    form->RunModal = [](QDialog& d) {
        dynamic_cast<TfrmActiveLines&>(d).SetAll(true);
        return int(QDialog::Accepted);
    };
    form->ActiveGraphsClick();
    ASSERT_EQ(legend->count(), 5);
    EXPECT_EQ(legend->item(2)->text(), "ICP/MTD");
    EXPECT_TRUE(menu->actions()[16]->isChecked());
    EXPECT_FALSE(menu->actions()[17]->isChecked());
    EXPECT_EQ(legend->height(), 5 * 16 + 3);
}

TEST_F(PlotInteraction, TheGraphTitleTakesTheDialogsTextHoweverItCloses) {
    TGraphPlot plot;
    FillPlot(plot, 1);
    TPlotForm* form = Open(plot);
    const int top = form->DrawState().Layout.Plot.Top;
    form->RunModal = [](QDialog& d) {
        auto& c = dynamic_cast<TfrmGraphCaption&>(d);
        EXPECT_TRUE(c.rbBottom->isChecked());
        c.edtCaption->setText("Pile A, clay and sand");
        c.rbTop->setChecked(true);
        return int(QDialog::Rejected);
    };
    form->PlotCaptionClick();
    EXPECT_EQ(plot.Title, "Pile A, clay and sand");
    EXPECT_TRUE(plot.TitleAtTop);
    // 14-pixel text: the plot moves down by 14/8 + 14 = 15 pixels.
    ASSERT_EQ(form->logicalDpiY(), 96);
    EXPECT_EQ(form->DrawState().Layout.Plot.Top, top + 15);
}

// ---------------------------------------------------------------------------
// The dialogs' rules
// ---------------------------------------------------------------------------

TEST_F(PlotInteraction, TheLegendDialogRefusesAnEmptyName) {
    std::vector<std::string> names = {"FHWA", "API RP-2A"};
    TfrmLineNames d(nullptr, names, &msgs);
    d.show();
    EXPECT_EQ(d.edLine->text(), "FHWA");
    d.edLine->setText("");
    QTest::keyClick(d.edLine, Qt::Key_Return);
    ASSERT_EQ(msgs.entries.size(), 1u);
    EXPECT_EQ(msgs.last(), "The line must have a name!");
    EXPECT_EQ(d.edLine->text(), "FHWA");
    EXPECT_EQ(d.lbLines->item(0)->text(), "FHWA");
    // Leaving the edit empty is refused the same way.
    d.edLine->setText("");
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(d.edLine, &out);
    EXPECT_EQ(msgs.entries.size(), 2u);
    EXPECT_EQ(d.edLine->text(), "FHWA");
    // A second row takes the edit's text with its colour.
    d.lbLines->setCurrentRow(1);
    EXPECT_EQ(d.edLine->text(), "API RP-2A");
    EXPECT_EQ(d.edLine->palette().color(QPalette::Text), QColor(0, 0, 255));
    d.edLine->setText("API");
    QTest::keyClick(d.edLine, Qt::Key_Return);
    EXPECT_EQ(d.lbLines->item(1)->text(), "API");
    SaveImage(d.grab().toImage(), "dialog_legend");
    // Closing writes every row back into the list.
    d.reject();
    EXPECT_EQ(names, (std::vector<std::string>{"FHWA", "API"}));
    EXPECT_EQ(msgs.entries.size(), 2u);
}

TEST_F(PlotInteraction, TheActiveCurvesDialogTogglesTheSelectedRows) {
    const std::vector<std::string> names = {"FHWA", "USACE", "NGI"};
    std::vector<std::string> states = {" yes : ", " yes : ", " no  : "};
    TfrmActiveLines d(nullptr, names, states);
    d.show();
    EXPECT_EQ(d.lbLines->item(0)->text(), " yes :    FHWA");
    EXPECT_EQ(d.lbLines->item(2)->text(), " no  :    NGI");
    // Two rows selected: both toggle.
    d.lbLines->clearSelection();
    d.lbLines->item(0)->setSelected(true);
    d.lbLines->item(2)->setSelected(true);
    d.ActivateDesactivateButton->click();
    EXPECT_EQ(states, (std::vector<std::string>{" no  : ", " yes : ", " yes : "}));
    // One row: only it.
    d.lbLines->clearSelection();
    d.lbLines->setCurrentRow(1);
    d.ActivateDesactivateButton->click();
    EXPECT_EQ(states, (std::vector<std::string>{" no  : ", " no  : ", " yes : "}));
    EXPECT_EQ(d.lbLines->item(1)->text(), " no  :    USACE");
    d.ActivateButton->click();
    EXPECT_EQ(states, (std::vector<std::string>(3, " yes : ")));
    d.DesactivateButton->click();
    EXPECT_EQ(states, (std::vector<std::string>(3, " no  : ")));
    EXPECT_EQ(d.lbLines->item(0)->text(), " no  :    FHWA");
    SaveImage(d.grab().toImage(), "dialog_active_curves");
}

TEST_F(PlotInteraction, TheSaveAttributesDialogHasAFixedBorderWithoutButtons) {
    QImage bitmap;
    TdlgFormat d(nullptr, bitmap);
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    EXPECT_EQ(d.minimumSize(), d.maximumSize());
    const Qt::WindowFlags flags = d.windowFlags();
    EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                          Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint));
    d.reject();
}

TEST_F(PlotInteraction, TheSaveAttributesDialogSizesTheBitmapOrRefusesIt) {
    QImage bitmap;
    {
        TdlgFormat d(nullptr, bitmap);
        EXPECT_EQ(d.deHeight->text(), "4");
        EXPECT_EQ(d.deWidth->text(), "6");
        EXPECT_EQ(d.dePPI->text(), "72");
        EXPECT_TRUE(d.rb16->isChecked());
        d.OkClick();
        EXPECT_EQ(d.result(), QDialog::Accepted);
        EXPECT_EQ(bitmap.height(), 288);
        EXPECT_EQ(bitmap.width(), 432);
        EXPECT_TRUE(msgs.entries.empty());
    }
    const struct {
        const char* field;
        const char* entry;
        std::string message;
        const char* shown;  // the field's text afterwards
    } bad[] = {
        {"deHeight", "1", "Entry must be greater than or equal to 2", "2"},
        {"deWidth", "1.5", "Entry must be greater than or equal to 2", "2"},
        {"dePPI", "72.5", "Entry must be an integer.", "72.5"},
        {"dePPI", "abc", "Entry must be a valid integer.", "abc"},
        {"dePPI", "9", "Entry must be greater than or equal to 10", "10"},
        {"dePPI", "2147483648", "Entry must be less than or equal to 2147483647", "2147483647"},
    };
    for (const auto& c : bad) {
        SCOPED_TRACE(c.entry);
        msgs.clear();
        QImage image;
        TdlgFormat d(nullptr, image);
        d.setResult(-1);
        auto* edit = d.findChild<QLineEdit*>(c.field);
        edit->setText(c.entry);
        d.OkClick();
        EXPECT_EQ(msgs.last(), c.message);
        EXPECT_EQ(edit->text(), c.shown);
        EXPECT_EQ(d.result(), -1);  // still open
        EXPECT_TRUE(image.isNull());
    }
    // A formula the evaluator cannot read: its own message.
    msgs.clear();
    {
        QImage image;
        TdlgFormat d(nullptr, image);
        d.deWidth->setText("6*");
        d.OkClick();
        EXPECT_EQ(msgs.last().rfind("Entry could not be evaluated:", 0), 0u) << msgs.last();
    }
    {
        QImage image;
        TdlgFormat d(nullptr, image);
        SaveImage(d.grab().toImage(), "dialog_save_attributes");
        TfrmGraphCaption c(nullptr);
        SaveImage(c.grab().toImage(), "dialog_graph_caption");
    }
    // Far more pixels than memory: the dialog ends with abort, no bitmap.
    msgs.clear();
    QImage huge;
    TdlgFormat d(nullptr, huge);
    d.dePPI->setText("2147483647");
    d.OkClick();
    EXPECT_EQ(d.result(), ModalResultAbort);
    EXPECT_TRUE(huge.isNull());
    EXPECT_TRUE(msgs.entries.empty());
}

// ---------------------------------------------------------------------------
// Printing and saving
// ---------------------------------------------------------------------------

TEST_F(PlotInteraction, APrintedPageKeepsThePageSetupMargins) {
    TGraphPlot plot;
    plot.Caption = "Total Capacity";
    plot.XCaption = "Capacity";
    plot.YCaption = "Depth";
    FillPlot(plot, 3);
    TPlotForm* form = Open(plot);
    // A Letter page at 100 pixels per inch with quarter-inch offsets:
    // printable 800 x 1050. One-inch margins leave 75 .. 725 by 75 .. 975.
    const TPrinterPage page{100, 100, 25, 25, 800, 1050};
    QImage img(800, 1050, QImage::Format_RGB32);
    img.fill(Qt::green);
    {
        QPainter p(&img);
        form->PaintPage(p, page);
    }
    SaveImage(img, "plot_printed_page");
    const QRgb white = 0xFFFFFF;
    // The margins stay as they were (green); the area inside is painted.
    EXPECT_EQ(Rgb(img, 74, 500), 0x00FF00u);
    EXPECT_EQ(Rgb(img, 75, 500), white);
    EXPECT_EQ(Rgb(img, 400, 74), 0x00FF00u);
    EXPECT_EQ(Rgb(img, 726, 500), 0x00FF00u);
    EXPECT_EQ(Rgb(img, 400, 976), 0x00FF00u);
    // Text 15 pixels high: the plot starts 2 x 15 + 100/8 + 15/8 = 43
    // pixels inside the area's left and top and reaches its right and
    // bottom ends (725 and 975), where the frame is drawn.
    EXPECT_EQ(Rgb(img, 118, 500), 0x000000u);
    EXPECT_EQ(Rgb(img, 400, 118), 0x000000u);
    EXPECT_EQ(Rgb(img, 725, 300), 0x000000u);
    EXPECT_EQ(Rgb(img, 300, 975), 0x000000u);
    EXPECT_EQ(Rgb(img, 117, 500), white);

    // Margins set smaller than the offsets: the offsets.
    form->PageSetup().SetMarginLeft(100);
    QImage wide(800, 1050, QImage::Format_RGB32);
    wide.fill(Qt::green);
    {
        QPainter p(&wide);
        form->PaintPage(p, page);
    }
    EXPECT_EQ(Rgb(wide, 0, 500), white);
}

TEST_F(PlotInteraction, PrintingWithoutAPrinterWritesAPdfPage) {
    TGraphPlot plot;
    plot.Caption = "Load vs. Settlement";
    FillPlot(plot, 2);
    TPlotForm* form = Open(plot);
    // Cancelled: nothing printed.
    form->PlotPrintClick();
    EXPECT_EQ(printing.titles, (std::vector<std::string>{"Load vs. Settlement"}));

    const QString path = ImagePath("plot_printed.pdf");
    QFile::remove(path);
    printing.pdfPath = path.toStdString();
    form->PlotPrintClick();
    QFile pdf(path);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF-"));
    // One Letter page (612 x 792 points) with the plot drawn on it.
    EXPECT_TRUE(bytes.contains("/MediaBox [0 0 612.000000 792.000000]"));
    EXPECT_EQ(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r"), 1);
    EXPECT_GT(bytes.size(), 2000);
    EXPECT_TRUE(msgs.entries.empty());

    // The page the job painted on: 300 pixels per inch, the whole sheet printable.
    auto printer = printing.ChoosePrinter(nullptr, "page");
    const TPrinterPage page = PrinterPageOf(*printer);
    EXPECT_EQ(page.P, 300);
    EXPECT_EQ(page.Q, 300);
    EXPECT_EQ(page.OffsetX, 0);
    EXPECT_EQ(page.PrintableWidth, 2550);
    EXPECT_EQ(page.PrintableHeight, 3300);
}

TEST_F(PlotInteraction, SavingWritesABitmapOfTheChosenSize) {
    TGraphPlot plot;
    FillPlot(plot, 2);
    TPlotForm* form = Open(plot);
    ASSERT_EQ(form->logicalDpiX(), 96);
    const QString path = ImagePath("plot_saved.bmp");
    QFile::remove(path);
    files.answers.push_back(tarvo::TFileChoice{path.toStdString(), 1});
    int dialogs = 0;
    form->RunModal = [&dialogs](QDialog& d) {
        ++dialogs;
        auto& f = dynamic_cast<TdlgFormat&>(d);
        f.deHeight->setText("2");
        f.deWidth->setText("3");
        f.dePPI->setText("100");
        f.OkClick();
        return d.result();
    };
    form->PlotSaveClick();
    ASSERT_EQ(files.saves.size(), 1u);
    EXPECT_EQ(files.saves[0].filter, "Bitmap (*.bmp)|*.bmp");
    EXPECT_EQ(files.saves[0].defaultExt, "bmp");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.read(2), QByteArray("BM"));
    file.close();
    const QImage img(path, "BMP");
    ASSERT_EQ(img.width(), 300);
    ASSERT_EQ(img.height(), 200);
    EXPECT_EQ(img.dotsPerMeterX(), 3937);  // 100 pixels per inch
    // Laid out at the window's 96 pixels per inch, text 14 high: plot from
    // 28 + 12 + 1 = 41 to 300 - 24 - 7 = 269 across, 41 to 200 - 31 = 169 down.
    EXPECT_EQ(Rgb(img, 41, 100), 0x000000u);
    EXPECT_EQ(Rgb(img, 150, 41), 0x000000u);
    EXPECT_EQ(Rgb(img, 269, 100), 0x000000u);
    EXPECT_EQ(Rgb(img, 150, 169), 0x000000u);
    EXPECT_EQ(Rgb(img, 150, 185), 0xFFFFFFu);
    EXPECT_EQ(Rgb(img, 290, 100), 0xFFFFFFu);
    // The first curve in black and the second in blue inside the plot.
    EXPECT_GT(PixelsOf(img, QRect(42, 42, 227, 127), 0x0000FF), 20);
    // The legend box, sized for the bitmap, sits at the plot's corner like
    // the list in the window: nothing right of the frame below the labels.
    EXPECT_EQ(DarkPixels(img, QRect(270, 45, 30, 155)), 0);
    EXPECT_GT(DarkPixels(img, QRect(200, 120, 68, 48)), 40);

    // More pixels than the program holds: the memory message, no file.
    const QString none = ImagePath("plot_not_saved.bmp");
    QFile::remove(none);
    files.answers.push_back(tarvo::TFileChoice{none.toStdString(), 1});
    form->RunModal = [](QDialog& d) {
        auto& f = dynamic_cast<TdlgFormat&>(d);
        f.dePPI->setText("100000");
        f.OkClick();
        return d.result();
    };
    form->PlotSaveClick();
    EXPECT_EQ(msgs.last(), "There is not enough memory to complete this task.");
    EXPECT_FALSE(QFile::exists(none));

    // The file dialog cancelled: no attributes are asked.
    form->RunModal = [&dialogs](QDialog&) {
        ++dialogs;
        return int(QDialog::Rejected);
    };
    form->PlotSaveClick();
    EXPECT_EQ(dialogs, 1);
}

}  // namespace
