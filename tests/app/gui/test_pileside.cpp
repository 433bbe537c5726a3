// Tests of the elevation view window: opened from the main window, drawn to scale, the depth
// read-out, a minimised window, and the printed profile.
#include <QAction>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>

#include "FileDialogs.h"
#include "PileSide.h"
#include "Printing.h"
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

// A printer writing the PDF file at 300 pixels an inch on Letter paper, or
// the page requested, as the print dialog offers it.
std::unique_ptr<QPrinter> PdfPrinter(const fs::path& pdf, const tarvo::TPageRequest& page) {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(QString::fromStdString(pdf.string()));
    printer->setResolution(300);
    printer->setPageSize(QPageSize(QPageSize::Letter));
    printer->setPageOrientation(QPageLayout::Portrait);
    tarvo::ApplyPageRequest(*printer, page);
    printer->setFullPage(true);
    return printer;
}

// Width and height in points of a PDF file's first page.
QSizeF MediaBox(const std::string& pdf) {
    const QRegularExpressionMatch m =
        QRegularExpression(R"(/MediaBox \[0 0 ([0-9.]+) ([0-9.]+)\])")
            .match(QString::fromLatin1(pdf.data(), static_cast<qsizetype>(pdf.size())));
    if (!m.hasMatch()) return {};
    return {m.captured(1).toDouble(), m.captured(2).toDouble()};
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
        // A drawing area of 300 by 300 pixels below the bar of the label and the button.
        bar = view->DrawingArea().top();
        view->resize(300, 300 + bar);
        return view;
    }
    int bar = 0;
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
    EXPECT_TRUE(QTest::qWaitFor([&] { return !f.DialogOpen(TDialogKind::SideView); }));
    f.findChild<QToolButton*>("SpeedButton6")->click();
    EXPECT_TRUE(f.DialogOpen(TDialogKind::SideView));
}

TEST_F(SideViewTest, RenderedViewShowsPileAndLayers) {
    auto view = MakeView();
    // Bounds x -21..21 ft (widened to the square window), y 0..42 ft: the
    // pile spans x 143..157 and y 0..214, the layer bottoms lie at y 143 and 286.
    const QImage image = view->grab().toImage();
    ASSERT_EQ(image.width(), 300);
    ASSERT_GT(bar, 0);
    EXPECT_EQ(view->DrawingArea(), QRect(0, bar, 300, 300));
    EXPECT_TRUE(Dark(image.pixel(150, bar + 100)));   // pile
    EXPECT_TRUE(Dark(image.pixel(145, bar + 200)));   // pile, near its left edge
    EXPECT_FALSE(Dark(image.pixel(139, bar + 200)));  // beside the pile
    EXPECT_FALSE(Dark(image.pixel(150, bar + 250)));  // below the tip
    EXPECT_TRUE(Dark(image.pixel(250, bar + 143)));   // sand bottom
    EXPECT_TRUE(Dark(image.pixel(250, bar + 286)));   // clay bottom
    EXPECT_FALSE(Dark(image.pixel(250, bar + 200)));  // inside the clay
    EXPECT_TRUE(Dark(image.pixel(250, bar)));         // ground line
}

TEST_F(SideViewTest, MinimisedWindowDrawsAgainWhenRestored) {
    auto view = MakeView();
    view->resize(300, 0);
    view->grab();
    view->resize(300, 300 + bar);
    const QImage image = view->grab().toImage();
    EXPECT_TRUE(Dark(image.pixel(150, bar + 100)));
    EXPECT_TRUE(Dark(image.pixel(250, bar + 143)));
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
    EXPECT_EQ(move(150, bar + 150), "  Depth: 21.0");  // 150 / 300 x 42
    EXPECT_EQ(move(10, bar + 10), "  Depth: 1.4");
    // Over the label and the button the caption stays.
    EXPECT_EQ(move(10, bar / 2), "  Depth: 1.4");
    // A stick-up of 10 ft puts the drawing's top above the ground line.
    data->StickupLength = 10;
    view->grab();
    EXPECT_EQ(move(0, bar), "  Depth: -10.5");
}

TEST_F(SideViewTest, EmptyProfileDrawsTheBackground) {
    tables.D().SetRowCount(0);
    auto view = MakeView();
    const QImage image = view->grab().toImage();
    EXPECT_FALSE(Dark(image.pixel(150, bar + 100)));
    EXPECT_FALSE(Dark(image.pixel(250, bar + 143)));
}

TEST_F(SideViewTest, PrintsALandscapeProfileToPdf) {
    const fs::path pdf = work / "profile.pdf";
    std::vector<std::string> titles;
    auto view = MakeView([&](QWidget*, const std::string& title, const tarvo::TPageRequest& page) {
        titles.push_back(title);
        return PdfPrinter(pdf, page);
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

TEST_F(SideViewTest, LabelAndPrintButtonStandClearOfEachOtherAndOfTheDrawing) {
    for (int units : {1, 2}) {
        if (units == 2) {
            // The same profile in SI: longer depth texts.
            data->Units = 2;
            data->OuterDiameter = 609.6;
            data->PileLength = 9.144;
            tables.D().GetColumn(1)->SetFloat(0, 6.096);
            tables.D().GetColumn(1)->SetFloat(1, 12.192);
        }
        for (const QSize size : {QSize(300, 300), QSize(520, 440), QSize(1600, 1000)}) {
            SCOPED_TRACE(testing::Message()
                         << "units " << units << ", " << size.width() << " x " << size.height());
            auto view = MakeView();
            view->resize(size);
            view->grab();
            const QRect label = view->findChild<QLabel*>("Label1")->geometry();
            const QRect button = view->findChild<QPushButton*>("Button1")->geometry();
            EXPECT_EQ(view->findChild<QLabel*>("Label1")->text(), "Pile Geometry");
            EXPECT_FALSE(label.intersects(button));
            EXPECT_TRUE(view->rect().contains(label));
            EXPECT_TRUE(view->rect().contains(button));
            // The profile alone, without the label and the button over it:
            // nothing of it lies under them.
            QImage drawing(view->size(), QImage::Format_RGB32);
            drawing.fill(Qt::white);
            view->render(&drawing, QPoint(), QRegion(), QWidget::DrawWindowBackground);
            int under = 0;
            for (const QRect& r : {label, button})
                for (int y = r.top(); y <= r.bottom(); ++y)
                    for (int x = r.left(); x <= r.right(); ++x)
                        if (Dark(drawing.pixel(x, y))) ++under;
            EXPECT_EQ(under, 0);
            // The first layer's text is drawn, below the label.
            const QRect area = view->DrawingArea();
            EXPECT_FALSE(area.intersects(label));
            EXPECT_FALSE(area.intersects(button));
            int text = 0;
            for (int y = area.top() + 2; y < area.top() + 40; ++y)
                for (int x = 0; x < 60; ++x)
                    if (Dark(drawing.pixel(x, y))) ++text;
            EXPECT_GT(text, 20);
        }
    }
}

TEST_F(SideViewTest, ThePageChosenInThePrintDialogIsThePrintedPage) {
    const fs::path pdf = work / "profile-turned.pdf";
    std::vector<tarvo::TPageRequest> asked;
    auto view = MakeView([&](QWidget*, const std::string&, const tarvo::TPageRequest& page) {
        asked.push_back(page);
        auto printer = PdfPrinter(pdf, page);
        // The user turns the page upright and takes A4 in the print dialog.
        printer->setPageSize(QPageSize(QPageSize::A4));
        printer->setPageOrientation(QPageLayout::Portrait);
        return printer;
    });
    view->findChild<QPushButton*>("Button1")->click();
    ASSERT_EQ(asked.size(), 1u);
    // The dialog offers a landscape page on the printer's own paper.
    EXPECT_EQ(asked[0].Orientation, QPageLayout::Landscape);
    EXPECT_FALSE(asked[0].Paper.isValid());
    const QSizeF box = MediaBox(ReadText(pdf));
    EXPECT_NEAR(box.width(), 595.3, 0.5);
    EXPECT_NEAR(box.height(), 841.9, 0.5);
}

TEST_F(SideViewTest, WithoutAPrinterTheProfileGoesToALandscapePdf) {
    const fs::path pdf = work / "profile-service.pdf";
    tarvo::TRecordingFileDialogs files;
    files.answers.push_back(tarvo::TFileChoice{pdf.string(), 1});
    struct TNoPrinter : tarvo::TQtPrinting {
        using TQtPrinting::TQtPrinting;
        bool PrinterInstalled() override { return false; }
    } printing(&files);
    tarvo::SetPrinting(&printing);
    auto view = MakeView();
    view->PrintFolder = [this] { return work.string(); };
    view->findChild<QPushButton*>("Button1")->click();
    tarvo::SetPrinting(nullptr);
    ASSERT_EQ(files.saves.size(), 1u);
    // The file dialog starts in the folder the program names.
    EXPECT_EQ(files.saves[0].initialPath, work.string() + "/");
    // The default paper turned on its side.
    QPrinter defaults;
    const QSizeF paper = defaults.pageLayout().pageSize().size(QPageSize::Point);
    const QSizeF box = MediaBox(ReadText(pdf));
    EXPECT_NEAR(box.width(), paper.height(), 0.5);
    EXPECT_NEAR(box.height(), paper.width(), 0.5);
}
