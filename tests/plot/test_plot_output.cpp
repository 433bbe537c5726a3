// What leaves a plot window: the page setup's paper and orientation on the printed page and in
// the dialog when it opens again, the checked fields of "Save Attributes", and the soil-layer
// names of a saved bitmap drawn whole.
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFontMetrics>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrinter>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

#include "DataEdit.h"
#include "FileDialogs.h"
#include "Messages.h"
#include "PageSet.h"
#include "PlotDialogs.h"
#include "PlotForm.h"
#include "PlotPaint.h"
#include "Printing.h"
#include "plot_test_support.h"

namespace {

using namespace plottest;

// The Qt printing service on a machine without printers: every job goes to
// the PDF file the file dialog answers.
class TNoPrinterPrinting : public tarvo::TQtPrinting {
public:
    using TQtPrinting::TQtPrinting;
    bool PrinterInstalled() override { return false; }
};

// Width and height in points of the first page of a PDF file.
QSizeF MediaBox(const QString& path) {
    QFile pdf(path);
    if (!pdf.open(QIODevice::ReadOnly)) return {};
    const QString bytes = QString::fromLatin1(pdf.readAll());
    const QRegularExpressionMatch m =
        QRegularExpression(R"(/MediaBox \[0 0 ([0-9.]+) ([0-9.]+)\])").match(bytes);
    if (!m.hasMatch()) return {};
    return {m.captured(1).toDouble(), m.captured(2).toDouble()};
}

// Runs `act` on the next modal dialog of type D once it is up.
template <class D>
void OnNextDialog(std::function<void(D&)> act) {
    auto* timer = new QTimer;
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        if (auto* d = qobject_cast<D*>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            act(*d);
        }
    });
    timer->start();
}

// What the page setup dialog showed when it opened.
struct TShownPage {
    bool seen = false;
    QString paper;
    bool landscape = false;
};

QRadioButton* OrientationButton(QDialog& d, const char* name, const char* text) {
    if (auto* b = d.findChild<QRadioButton*>(name)) return b;
    for (QRadioButton* b : d.findChildren<QRadioButton*>())
        if (b->text().remove('&') == text) return b;
    return nullptr;
}

// Notes what the next page setup dialog shows; then picks the paper of that
// name and the orientation (none: leaves them) and
// confirms, or cancels.
void AnswerPageSetup(TShownPage& shown, const QString& paper, bool landscape, bool confirm) {
    OnNextDialog<QPageSetupDialog>([&shown, paper, landscape, confirm](QPageSetupDialog& d) {
        auto* sizes = d.findChild<QComboBox*>("pageSizeCombo");
        QRadioButton* land = OrientationButton(d, "landscape", "Landscape");
        QRadioButton* port = OrientationButton(d, "portrait", "Portrait");
        shown.seen = sizes && land && port;
        if (!shown.seen) {
            d.reject();
            return;
        }
        shown.paper = sizes->currentText();
        shown.landscape = land->isChecked();
        if (!paper.isEmpty()) {
            const int i = sizes->findText(paper);
            if (i >= 0) sizes->setCurrentIndex(i);
            (landscape ? land : port)->click();
        }
        if (confirm)
            d.accept();
        else
            d.reject();
    });
}

class PlotOutput : public PlotFormTest {
protected:
    PlotOutput() { services.printing = &printing; }

    TNoPrinterPrinting printing{&files};
};

void FillPlot(TGraphPlot& plot) {
    AddCurve(plot, {{0, 0}, {50, 20}, {100, 40}});
    AddCurve(plot, {{0, 0}, {40, 20}, {80, 40}});
}

// ---------------------------------------------------------------------------
// Page setup and the printed page
// ---------------------------------------------------------------------------

TEST_F(PlotOutput, ThePrintedPageHasThePaperAndOrientationOfThePageSetup) {
    TGraphPlot plot;
    plot.Caption = "Total Capacity";
    FillPlot(plot);
    TPlotForm* form = Open(plot);
    TPageSetupDialog& setup = form->PageSetup();

    // A5 turned to landscape in the dialog.
    TShownPage first;
    AnswerPageSetup(first, "A5", true, true);
    form->PlotPageClick();
    ASSERT_TRUE(first.seen);
    EXPECT_FALSE(first.landscape);
    EXPECT_TRUE(setup.Landscape());
    // 210 by 148 mm lying on its side, in thousandths of an inch (Qt
    // gives the inches of A5 to two decimals).
    EXPECT_NEAR(setup.PaperWidth(), 8268, 5);
    EXPECT_NEAR(setup.PaperLength(), 5827, 5);
    EXPECT_EQ(setup.MarginLeft(), 1000);

    // The print job is on that page.
    const QString pdf = ImagePath("plot_page_setup_a5_landscape.pdf");
    QFile::remove(pdf);
    files.answers.push_back(tarvo::TFileChoice{pdf.toStdString(), 1});
    form->PlotPrintClick();
    ASSERT_EQ(files.saves.size(), 1u);
    const QSizeF page = MediaBox(pdf);
    EXPECT_NEAR(page.width(), 595.3, 0.5);
    EXPECT_NEAR(page.height(), 419.5, 0.5);
    EXPECT_TRUE(msgs.entries.empty()) << msgs.last();

    // The dialog opens again on that choice; Cancel keeps it.
    TShownPage second;
    AnswerPageSetup(second, "", false, false);
    form->PlotPageClick();
    ASSERT_TRUE(second.seen);
    EXPECT_TRUE(second.landscape);
    EXPECT_EQ(second.paper, "A5");
    EXPECT_TRUE(setup.Landscape());

    // Back to an upright Legal sheet: the next job follows.
    TShownPage third;
    AnswerPageSetup(third, "Legal", false, true);
    form->PlotPageClick();
    EXPECT_FALSE(setup.Landscape());
    const QString legal = ImagePath("plot_page_setup_legal.pdf");
    QFile::remove(legal);
    files.answers.push_back(tarvo::TFileChoice{legal.toStdString(), 1});
    form->PlotPrintClick();
    const QSizeF upright = MediaBox(legal);
    EXPECT_NEAR(upright.width(), 612, 0.5);
    EXPECT_NEAR(upright.height(), 1008, 0.5);
}

// The file dialogs of a plot window, the PDF file of a print without a
// printer and the bitmap file of "&Save To Disk...", start in the folder the
// program names for the plot, asked afresh each time; with none named they
// start where they will. The Qt dialogs themselves open in that folder.
TEST_F(PlotOutput, TheFileDialogsStartInTheFolderTheProgramNames) {
    const struct {
        const char* title;
        void (TPlotForm::*command)();
    } cases[] = {{"Print to PDF File", &TPlotForm::PlotPrintClick},
                 {"Save Plot", &TPlotForm::PlotSaveClick}};
    QTemporaryDir first;
    QTemporaryDir second;
    ASSERT_TRUE(first.isValid() && second.isValid());
    std::string folder;
    services.projectFolder = [&folder] { return folder; };
    InstallPlotWindows(nullptr, services);
    TGraphPlot plot;
    plot.Caption = "Total Capacity";
    FillPlot(plot);
    TPlotForm* form = Open(plot);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        files.saves.clear();
        // Each dialog is cancelled.
        folder = first.path().toStdString();
        (form->*c.command)();
        folder = second.path().toStdString();
        (form->*c.command)();
        folder.clear();
        (form->*c.command)();
        ASSERT_EQ(files.saves.size(), 3u);
        EXPECT_EQ(files.saves[0].title, c.title);
        EXPECT_EQ(files.saves[0].initialPath, first.path().toStdString() + "/");
        EXPECT_EQ(files.saves[1].initialPath, second.path().toStdString() + "/");
        EXPECT_EQ(files.saves[2].initialPath, "");
    }

    TNoPrinterPrinting qtDialogs;
    form->Services.printing = &qtDialogs;
    form->Services.fileDialogs = nullptr;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        // A folder of its own: a Qt dialog left alone opens where the last one was.
        QTemporaryDir own;
        ASSERT_TRUE(own.isValid());
        folder = own.path().toStdString();
        QString shown;
        OnNextDialog<QFileDialog>([&shown](QFileDialog& d) {
            shown = d.directory().absolutePath();
            d.reject();
        });
        (form->*c.command)();
        EXPECT_EQ(shown.toStdString(), QDir(own.path()).absolutePath().toStdString());
    }
    EXPECT_TRUE(msgs.entries.empty()) << msgs.last();
}

TEST(PageSetupRequest, PaperAndOrientationGoOntoThePrinterAndBack) {
    const struct {
        bool inches;
        int32_t length, width;
        bool landscape;
        QPageSize::PageSizeId id;
    } cases[] = {
        {true, 11000, 8500, false, QPageSize::Letter}, {true, 8500, 11000, true, QPageSize::Letter},
        {true, 5827, 8268, true, QPageSize::A5},       {false, 29700, 21000, false, QPageSize::A4},
        {false, 21000, 29700, true, QPageSize::A4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.length << " x " << c.width);
        TPageSetupRequest r;
        r.ThousandthsOfInches = c.inches;
        r.PaperLength = c.length;
        r.PaperWidth = c.width;
        r.Landscape = c.landscape;
        r.MarginLeft = r.MarginTop = r.MarginRight = r.MarginBottom = c.inches ? 1000 : 2500;
        EXPECT_EQ(PageSetupPaper(c.length, c.width, c.inches).id(), c.id);
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        ApplyPageSetupRequest(printer, r);
        EXPECT_EQ(printer.pageLayout().pageSize().id(), c.id);
        EXPECT_EQ(printer.pageLayout().orientation() == QPageLayout::Landscape, c.landscape);
        TPageSetupRequest back;
        back.ThousandthsOfInches = c.inches;
        ReadPageSetupRequest(printer, back);
        // Qt keeps the inches of metric paper to two decimals.
        EXPECT_NEAR(back.PaperLength, c.length, 5);
        EXPECT_NEAR(back.PaperWidth, c.width, 5);
        EXPECT_EQ(back.Landscape, c.landscape);
        EXPECT_EQ(back.MarginLeft, r.MarginLeft);
        EXPECT_EQ(back.MarginBottom, r.MarginBottom);
    }
    // Nothing chosen yet: no paper of its own.
    EXPECT_FALSE(PageSetupPaper(0, 0, true).isValid());
}

// ---------------------------------------------------------------------------
// "Save Attributes"
// ---------------------------------------------------------------------------

TEST_F(PlotOutput, SaveAttributesFieldsAreNumericFieldsCheckedWhenLeft) {
    QImage bitmap;
    TdlgFormat d(nullptr, bitmap);
    d.show();
    d.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    for (const char* name : {"deHeight", "deWidth", "dePPI"})
        EXPECT_NE(d.findChild<TDataEdit*>(name), nullptr) << name;
    EXPECT_FALSE(d.deHeight->IntegerOnly());
    EXPECT_TRUE(d.dePPI->IntegerOnly());
    // The labels name their fields.
    auto* label = qobject_cast<QLabel*>(d.deWidth->EditLabel());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "&Width (in)");
    EXPECT_EQ(label->buddy(), d.deWidth);

    const struct {
        TDataEdit* field;
        const char* entry;
        const char* message;
        const char* shown;
    } cases[] = {
        {d.deHeight, "1", "Entry must be greater than or equal to 2", "2"},
        {d.deWidth, "2*4", nullptr, "8"},
        {d.dePPI, "96.5", "Entry must be an integer.", "96.5"},
        {d.dePPI, "5", "Entry must be greater than or equal to 10", "10"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        msgs.clear();
        c.field->setFocus();
        EXPECT_TRUE(QTest::qWaitFor([&] { return c.field->hasFocus(); }));
        c.field->setText(c.entry);
        // Leaving the field checks it; a failure brings the focus back.
        QWidget* next = c.field == d.deHeight ? static_cast<QWidget*>(d.deWidth) : d.deHeight;
        next->setFocus();
        static_cast<void>(QTest::qWaitFor([&] { return c.field->text() == QString(c.shown); }));
        EXPECT_EQ(c.field->text(), QString(c.shown));
        if (c.message) {
            ASSERT_EQ(msgs.entries.size(), 1u);
            EXPECT_EQ(msgs.last(), c.message);
            EXPECT_TRUE(QTest::qWaitFor([&] { return c.field->hasFocus(); }));
        } else {
            EXPECT_TRUE(msgs.entries.empty()) << msgs.last();
        }
        c.field->setText(c.field == d.dePPI ? "72" : "4");
    }
    EXPECT_TRUE(bitmap.isNull());
    d.OkClick();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(bitmap.width(), 288);
}

// ---------------------------------------------------------------------------
// The soil strip of a saved bitmap
// ---------------------------------------------------------------------------

// The columns of dark pixels in rows top .. bottom and columns left .. right
// (first and last), or (-1, -1) when there are none.
std::pair<int, int> DarkColumns(const QImage& img, int left, int right, int top, int bottom) {
    int first = -1, last = -1;
    for (int x = left; x <= right; ++x)
        for (int y = top; y <= bottom; ++y)
            if (qGray(img.pixel(x, y)) < 128) {
                if (first < 0) first = x;
                last = x;
                break;
            }
    return {first, last};
}

TEST_F(PlotOutput, ASavedBitmapShowsTheSoilLayerNamesWhole) {
    TGraphPlot plot;
    plot.XOnTop = true;
    FillPlot(plot);
    // Empty boxes, so that only the names are dark inside them.
    AddLayer(plot, 0, 20, " CLAY ");
    AddLayer(plot, 0, 40, " SAND ");
    plot.ShowLayers = true;
    TPlotForm* form = Open(plot);
    const QString path = ImagePath("plot_saved_layers.bmp");
    QFile::remove(path);
    files.answers.push_back(tarvo::TFileChoice{path.toStdString(), 1});
    form->RunModal = [](QDialog& dialog) {
        auto& f = dynamic_cast<TdlgFormat&>(dialog);
        f.dePPI->setText("96");
        f.OkClick();
        return f.result();
    };
    form->PlotSaveClick();
    const QImage img(path, "BMP");
    ASSERT_FALSE(img.isNull());
    SaveImage(img, "plot_saved_layers");

    // Each name drawn alone at the strip's font, for its width in pixels.
    QFont font(PlotFontFamily);
    font.setPixelSize(SurfaceFontHeight(form->logicalDpiY()));
    const TPlotDrawState s =
        WindowDrawState(plot, form->Range(), {0, 0, img.width(), img.height()}, form->logicalDpiX(),
                        form->logicalDpiY(), TPlotSurfaceKind::Bitmap);
    const TPlotRect strip = s.Layout.Strip;
    const std::vector<TLayerBox> boxes = LayerBoxes(plot, s.Range, s.Layout.Plot, strip);
    ASSERT_EQ(boxes.size(), 2u);
    for (const TLayerBox& b : boxes) {
        SCOPED_TRACE(b.Name);
        QImage alone(200, 60, QImage::Format_RGB32);
        alone.fill(Qt::white);
        {
            QPainter p(&alone);
            p.setFont(font);
            p.setPen(Qt::black);
            p.drawText(20, 40, QString::fromStdString(b.Name));
        }
        const auto [aloneFirst, aloneLast] = DarkColumns(alone, 0, 199, 0, 59);
        ASSERT_GE(aloneFirst, 0);
        // Inside the box's borders, the name has the width it has alone
        // and stays clear of the borders.
        // (The box's outline runs along Box.Left and Box.Right - 1.)
        const int left = b.Box.Left + 1, right = b.Box.Right - 2;
        const int top = b.Box.Top + 2, bottom = b.Box.Bottom - 3;
        const auto [first, last] = DarkColumns(img, left, right, top, bottom);
        ASSERT_GE(first, 0);
        EXPECT_NEAR(last - first, aloneLast - aloneFirst, 1);
        EXPECT_GT(first, left);
        EXPECT_LT(last, right);
    }
}

}  // namespace
