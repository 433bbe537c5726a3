// PileSide: TDlgSideView, the "Elevation View" window: the soil profile with the pile to scale, the
// depth under the pointer in the caption, and the printed "Soil-Pile Profile".
#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <string>

#include "ElevationGeometry.h"
#include "Printing.h"

class QLabel;
class QPainter;
class QPrinter;
class QPushButton;

class TDlgSideView : public QWidget {
    Q_OBJECT

public:
    // The project the view shows, asked for each time it draws (New and Open
    // replace it).
    using TProjectSource = std::function<const TProgramData*()>;
    // A printer ready for a job of the given title on the requested page (or
    // what the user chose instead in the print dialog), or null when the user
    // cancelled; the program's printing service unless given.
    using TPrinterChooser = std::function<std::unique_ptr<QPrinter>(
        QWidget* parent, const std::string& jobTitle, const tarvo::TPageRequest& page)>;

    explicit TDlgSideView(TProjectSource project, TPrinterChooser choosePrinter = {},
                          QWidget* parent = nullptr);

    // Builds the profile and the pile outline again and fits the bounds to
    // the window.
    void FormActivate();
    // The "Print" button: the profile on a landscape page unless the user
    // turns it in the print dialog.
    void Button1Click();
    // Prints on the given printer's page as it is set, job "Soil-Pile Profile".
    void PrintTo(QPrinter& printer);
    // Draws the printed profile on a page of width x height pixels.
    static void PaintPrint(QPainter& painter, const TElevation& view, int width, int height,
                           const QFont& font);

    const TElevation& View() const { return FView; }
    const TViewBounds& Bounds() const { return FBounds; }
    // The part of the window the profile is drawn in, below the label and
    // the button.
    QRect DrawingArea() const { return FDrawing; }

    QSize sizeHint() const override { return {520, 440}; }

    // The folder the file dialog of a print to a PDF file starts in, asked
    // at each print; unset or empty: wherever the dialog starts by itself.
    std::function<std::string()> PrintFolder;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;

private:
    // Places the label and the button and finds the drawing area.
    void LayOut();
    void Fit();

    TProjectSource Project;
    TPrinterChooser ChoosePrinter;
    TElevation FView;
    TViewBounds FBounds;
    QRect FDrawing;
    QLabel* Label1 = nullptr;
    QPushButton* Button1 = nullptr;
};
