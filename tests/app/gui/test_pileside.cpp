// Tests of the elevation view window: opened from the main window, drawn to scale, the depth
// read-out, a minimised window, and the printed profile.
#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "PileSide.h"
#include "gui_test_support.h"

namespace {

// A 24 in pipe 30 ft long, sand to 20 ft and clay to 40 ft.
void FillProfile(TProgramData& p) {
    TProjectTables& t = p.Tables();
    p.Circular = true;
    p.OuterDiameter = 24;
    p.PileLength = 30;
    p.StickupLength = 0;
    t.D().SetRowCount(2);
    t.D().GetColumn(0)->SetInteger(0, 1);
    t.D().GetColumn(1)->SetFloat(0, 20);
    t.D().GetColumn(0)->SetInteger(1, 2);
    t.D().GetColumn(1)->SetFloat(1, 40);
}

// The drawing operations of a PDF file: its compressed streams inflated and
// joined; streams that are not compressed drawing (fonts) are left out.
std::string PageContent(const std::string& pdf) {
    std::string content;
    size_t at = 0;
    while ((at = pdf.find("stream\n", at)) != std::string::npos) {
        const size_t start = at + 7;
        const size_t end = pdf.find("endstream", start);
        if (end == std::string::npos) break;
        // qUncompress wants the inflated size first; it grows from there.
        QByteArray packed("\x00\x10\x00\x00", 4);
        packed += QByteArray(pdf.data() + start, static_cast<qsizetype>(end - start));
        const QByteArray inflated = qUncompress(packed);
        if (inflated.contains(" cm\n")) content += inflated.toStdString();
        at = end;
    }
    return content;
}

bool Dark(QRgb c) { return qRed(c) < 60 && qGreen(c) < 60 && qBlue(c) < 60; }

class SideViewTest : public MainFormFixture {
protected:
    TProjectTables tables;
    std::unique_ptr<TProgramData> data;
    void SetUp() override {
        MainFormFixture::SetUp();
        data = std::make_unique<TProgramData>(tables);
        FillProfile(*data);
    }
    std::unique_ptr<TDlgSideView> MakeView(TDlgSideView::TPrinterChooser chooser = {}) {
        auto view = std::make_unique<TDlgSideView>(
            [this]() -> const TProgramData* { return data.get(); }, std::move(chooser));
        view->resize(300, 300);
        return view;
    }
};

}  // namespace

TEST_F(SideViewTest, OpenedFromTheMenuAndTheToolButton) {
    TMainForm& f = Make();
    f.DataMenuClick();
    QAction* item = f.findChild<QAction*>("ViewSoilLayerCoordinates1");
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isEnabled());
    EXPECT_TRUE(f.findChild<QToolButton*>("SpeedButton6")->isEnabled());
    item->trigger();
    ASSERT_TRUE(f.DialogOpen(TDialogKind::SideView));
    QWidget* view = f.Dialog(TDialogKind::SideView);
    EXPECT_EQ(view->windowTitle(), "Elevation View");
    EXPECT_NE(view->findChild<QPushButton*>("Button1"), nullptr);
    view->parentWidget()->close();
    QTRY_VERIFY(!f.DialogOpen(TDialogKind::SideView));
    f.findChild<QToolButton*>("SpeedButton6")->click();
    EXPECT_TRUE(f.DialogOpen(TDialogKind::SideView));
}

TEST_F(SideViewTest, RenderedViewShowsPileAndLayers) {
    auto view = MakeView();
    // Bounds x -21..21 ft (widened to the square window), y 0..42 ft: the
    // pile spans x 143..157 and y 0..214, the layer bottoms lie at y 143 and 286.
    const QImage image = view->grab().toImage();
    ASSERT_EQ(image.width(), 300);
    EXPECT_TRUE(Dark(image.pixel(150, 100)));   // pile
    EXPECT_TRUE(Dark(image.pixel(145, 200)));   // pile, near its left edge
    EXPECT_FALSE(Dark(image.pixel(139, 200)));  // beside the pile
    EXPECT_FALSE(Dark(image.pixel(150, 250)));  // below the tip
    EXPECT_TRUE(Dark(image.pixel(250, 143)));   // sand bottom
    EXPECT_TRUE(Dark(image.pixel(250, 286)));   // clay bottom
    EXPECT_FALSE(Dark(image.pixel(250, 200)));  // inside the clay
    EXPECT_TRUE(Dark(image.pixel(250, 0)));     // ground line
}

TEST_F(SideViewTest, MinimisedWindowDrawsAgainWhenRestored) {
    auto view = MakeView();
    view->resize(300, 0);
    view->grab();
    view->resize(300, 300);
    const QImage image = view->grab().toImage();
    EXPECT_TRUE(Dark(image.pixel(150, 100)));
    EXPECT_TRUE(Dark(image.pixel(250, 143)));
}

TEST_F(SideViewTest, PointerDepthInTheCaption) {
    auto view = MakeView();
    view->grab();
    auto move = [&](int x, int y) {
        QMouseEvent e(QEvent::MouseMove, QPointF(x, y), QPointF(x, y), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
        QApplication::sendEvent(view.get(), &e);
        return view->windowTitle().toStdString();
    };
    EXPECT_EQ(move(150, 150), "  Depth: 21.0");  // 150 / 300 x 42
    EXPECT_EQ(move(10, 10), "  Depth: 1.4");
    // A stick-up of 10 ft puts the window's top above the ground line.
    data->StickupLength = 10;
    view->grab();
    EXPECT_EQ(move(0, 0), "  Depth: -10.5");
}

TEST_F(SideViewTest, EmptyProfileDrawsTheBackground) {
    tables.D().SetRowCount(0);
    auto view = MakeView();
    const QImage image = view->grab().toImage();
    EXPECT_FALSE(Dark(image.pixel(150, 100)));
    EXPECT_FALSE(Dark(image.pixel(250, 143)));
}

TEST_F(SideViewTest, PrintsALandscapeProfileToPdf) {
    const fs::path pdf = work / "profile.pdf";
    std::vector<std::string> titles;
    auto view = MakeView([&](QWidget*, const std::string& title) {
        titles.push_back(title);
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(QString::fromStdString(pdf.string()));
        printer->setResolution(300);
        printer->setPageSize(QPageSize(QPageSize::Letter));
        printer->setPageOrientation(QPageLayout::Portrait);
        printer->setFullPage(true);
        return printer;
    });
    view->findChild<QPushButton*>("Button1")->click();
    EXPECT_EQ(titles, std::vector<std::string>{"Soil-Pile Profile"});
    ASSERT_TRUE(fs::exists(pdf));
    const std::string bytes = ReadText(pdf);
    EXPECT_EQ(bytes.substr(0, 5), "%PDF-");
    // Letter turned to landscape: 792 by 612 points, titled in UTF-16.
    EXPECT_NE(bytes.find("/MediaBox [0 0 792.000000 612.000000]"), std::string::npos);
    std::string title = "\xfe\xff";
    for (char c : std::string("Soil-Pile Profile")) title += std::string("\0", 1) + c;
    EXPECT_NE(bytes.find("/Title (" + title + ")"), std::string::npos);
    // The page: 11 by 8.5 in at 300 pixels an inch, the profile over 0.8 x
    // 2550 pixels for 40 ft (51 pixels a foot) from the ground at 255.
    const std::string page = PageContent(bytes);
    // The layer bottoms at 20 and 40 ft across 0.1 to 0.9 of 3300 pixels.
    EXPECT_NE(page.find("330 1275 m\n2970 1275 l\nS"), std::string::npos);
    EXPECT_NE(page.find("330 2295 m\n2970 2295 l\nS"), std::string::npos);
    // The 2 ft pile, 51 pixels either side of 1650, 30 ft down, filled.
    EXPECT_NE(page.find("1599 255 m\n1701 255 l\n1701 1785 l\n1599 1785 l"), std::string::npos)
        << page;
}

TEST_F(SideViewTest, PrintedPagePixels) {
    auto view = MakeView();
    view->FormActivate();
    // A landscape Letter page at 300 dots per inch: 0 to 40 ft over 0.8 x
    // 2550 pixels is 51 pixels a foot, the ground at 255, the pile's axis at 1650.
    QImage page(3300, 2550, QImage::Format_RGB32);
    page.setDotsPerMeterX(11811);
    page.setDotsPerMeterY(11811);
    page.fill(Qt::white);
    {
        QPainter painter(&page);
        TDlgSideView::PaintPrint(painter, view->View(), page.width(), page.height(), view->font());
    }
    EXPECT_TRUE(Dark(page.pixel(1650, 1000)));                 // pile
    EXPECT_TRUE(Dark(page.pixel(1690, 1000)));                 // within the 51-pixel half-width
    EXPECT_FALSE(Dark(page.pixel(1720, 1000)));                // beyond it
    EXPECT_FALSE(Dark(page.pixel(1650, 1850)));                // below the tip at 1785
    EXPECT_TRUE(Dark(page.pixel(2900, 1275)));                 // sand bottom, 20 ft
    EXPECT_TRUE(Dark(page.pixel(2900, 2295)));                 // clay bottom, 40 ft
    EXPECT_TRUE(Dark(page.pixel(2900, 255)));                  // ground line
    EXPECT_FALSE(Dark(page.pixel(2900, 1800)));                // inside the clay
    EXPECT_EQ(page.pixel(100, 100), QColor(Qt::white).rgb());  // outside the profile
}
