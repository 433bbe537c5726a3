// PageSet: TPageSetupDialog, the page setup dialog for the current printer that keeps the page
// margins the user chose.
#include "PageSet.h"

#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <exception>

#include "Messages.h"
#include "VelString.h"

namespace {

// Page settings travel from the stored rules into a request, through a replaceable runner that
// shows the dialog, and back into the rules only after OK. The default runner writes the request
// onto a temporary printer, lets the Qt dialog edit that printer, then reads the layout back.
// Sizes are integers in one of two measures, and the flag in the request selects both the Qt unit
// and the scale, so it must be set before either conversion.
int32_t ToInt(double v) { return static_cast<int32_t>(std::lround(v)); }

}  // namespace

// Both hooks start with the real dialog and printer query; a caller may replace them before
// Execute.
TPageSetupDialog::TPageSetupDialog(QWidget* owner)
    : Runner(RunQtPageSetupDialog), HasPrinter(PrinterInstalled), Owner(owner) {}

bool TPageSetupDialog::Execute() {
    IMessages& messages = MessageSink ? *MessageSink : Messages();
    try {
        // An empty HasPrinter counts as no printer, as calling an empty std::function would itself
        // throw.
        if (!HasPrinter || !HasPrinter())
            throw Exception(Format("Error in %s\rPrinter not Assigned", "GetPrinter"));
        TPageSetupRequest r;
        const uint32_t flags = FlagWord();
        r.ThousandthsOfInches = InThousandthsOfInches();
        // The dialog opens on the paper and orientation chosen last.
        r.PaperLength = PaperLength();
        r.PaperWidth = PaperWidth();
        r.Landscape = Landscape();
        r.MarginLeft = MarginLeft();
        r.MarginTop = MarginTop();
        r.MarginRight = MarginRight();
        r.MarginBottom = MarginBottom();
        r.MinMarginLeft = MinMarginLeft();
        r.MinMarginTop = MinMarginTop();
        r.MinMarginRight = MinMarginRight();
        r.MinMarginBottom = MinMarginBottom();
        // The masked bit becomes a bool, so any nonzero result reads as true whatever the bit's
        // position.
        r.MarginsDisabled = flags & PageSetupFlagBit(TPageSetupFlags::poDisableMargins);
        r.OrientationDisabled = flags & PageSetupFlagBit(TPageSetupFlags::poDisableOrientation);
        r.PaperDisabled = flags & PageSetupFlagBit(TPageSetupFlags::poDisablePaper);
        r.PrinterDisabled = flags & PageSetupFlagBit(TPageSetupFlags::poDisablePrinter);
        // The runner works on a local request, so leaving here on Cancel keeps the stored paper
        // and margins untouched.
        if (!Runner || !Runner(Owner, r)) return false;
        Accept(r.PaperLength, r.PaperWidth, r.MarginLeft, r.MarginTop, r.MarginRight,
               r.MarginBottom, r.Landscape);
        return true;
    } catch (const std::exception& e) {
        messages.plain(Format("Error in %s\r%s", "TPageSetupDialog.Execute", e.what()));
        return false;
    }
}

bool TPageSetupDialog::InThousandthsOfInches() const {
    // Without a measure in the flag word the margins are thousandths of an
    // inch whatever the user's locale: that is the measure the plot window
    // hands them in and prints them with.
    return (FlagWord() & PageSetupFlagBit(TPageSetupFlags::poHundredthsOfMillimeters)) == 0;
}

QPageSize TPageSetupDialog::ChosenPaper() const {
    return PageSetupPaper(PaperLength(), PaperWidth(), InThousandthsOfInches());
}

QPageLayout::Orientation TPageSetupDialog::ChosenOrientation() const {
    return Landscape() ? QPageLayout::Landscape : QPageLayout::Portrait;
}

bool PrinterInstalled() { return !QPrinterInfo::availablePrinters().isEmpty(); }

namespace {

// Must stay paired with MeasureScale: 1000 counts are 1 inch, while 2540 counts in the other
// measure are 25.4 millimetres.
QPageLayout::Unit MeasureUnit(bool thousandthsOfInches) {
    return thousandthsOfInches ? QPageLayout::Inch : QPageLayout::Millimeter;
}

// The request counts thousandths of an inch or hundredths of a millimetre.
double MeasureScale(bool thousandthsOfInches) { return thousandthsOfInches ? 1000.0 : 100.0; }

}  // namespace

QPageSize PageSetupPaper(int32_t length, int32_t width, bool thousandthsOfInches) {
    // The default QPageSize is invalid, which ApplyPageSetupRequest checks for to leave the
    // printer's own paper in place.
    if (length <= 0 || width <= 0) return QPageSize();
    const double scale = MeasureScale(thousandthsOfInches);
    // Upright, and matched to the standard sheet it was rounded from.
    const QSizeF upright(std::min(length, width) / scale, std::max(length, width) / scale);
    // Landscape Letter arrives as length 8500 and width 11000, becomes 8.5 by 11 inches, and
    // matches Letter. The fuzzy match absorbs the small error left by integer counts, as with A4
    // at 8268 by 11693.
    return QPageSize(upright, thousandthsOfInches ? QPageSize::Inch : QPageSize::Millimeter,
                     QString(), QPageSize::FuzzyMatch);
}

void ApplyPageSetupRequest(QPrinter& printer, const TPageSetupRequest& r) {
    const QPageSize paper = PageSetupPaper(r.PaperLength, r.PaperWidth, r.ThousandthsOfInches);
    if (paper.isValid()) printer.setPageSize(paper);
    printer.setPageOrientation(r.Landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    const double scale = MeasureScale(r.ThousandthsOfInches);
    // Margins come last because Qt checks them against the page they are set on, so paper and
    // orientation must already be in place.
    printer.setPageMargins(QMarginsF(r.MarginLeft / scale, r.MarginTop / scale,
                                     r.MarginRight / scale, r.MarginBottom / scale),
                           MeasureUnit(r.ThousandthsOfInches));
}

void ReadPageSetupRequest(const QPrinter& printer, TPageSetupRequest& r) {
    const QPageLayout layout = printer.pageLayout();
    const QPageLayout::Unit unit = MeasureUnit(r.ThousandthsOfInches);
    const double scale = MeasureScale(r.ThousandthsOfInches);
    // The full rectangle follows the orientation, so a landscape page gives a width greater than
    // its height. PageSetupPaper undoes this by sorting the two sides.
    const QSizeF paper = layout.fullRect(unit).size();
    const QMarginsF m = layout.margins(unit);
    // Rounding instead of truncating keeps a product such as 8499.9999 at 8500, so repeated trips
    // through the dialog do not shrink the values.
    r.PaperLength = ToInt(paper.height() * scale);
    r.PaperWidth = ToInt(paper.width() * scale);
    r.Landscape = layout.orientation() == QPageLayout::Landscape;
    r.MarginLeft = ToInt(m.left() * scale);
    r.MarginTop = ToInt(m.top() * scale);
    r.MarginRight = ToInt(m.right() * scale);
    r.MarginBottom = ToInt(m.bottom() * scale);
}

bool RunQtPageSetupDialog(QWidget* owner, TPageSetupRequest& r) {
    // Without a default printer the first available one is used; value(0) yields a null printer
    // info for an empty list instead of failing.
    QPrinter printer(QPrinterInfo::defaultPrinter().isNull()
                         ? QPrinterInfo::availablePrinters().value(0)
                         : QPrinterInfo::defaultPrinter());
    ApplyPageSetupRequest(printer, r);
    QPageSetupDialog dialog(&printer, owner);
    dialog.setWindowTitle("Page Setup");
    // Centred across the screen, a third of the free height from the top.
    dialog.adjustSize();
    // With no owner the primary screen is used, and without a screen the dialog stays where Qt
    // places it.
    if (const QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen()) {
        const QRect s = screen->availableGeometry();
        // On a 1920 by 1080 area at the origin, a 600 by 480 dialog goes to 660, 200.
        dialog.move(s.left() + (s.width() - dialog.width()) / 2,
                    s.top() + (s.height() - dialog.height()) / 3);
    }
    if (dialog.exec() != QDialog::Accepted) return false;
    // The accepted dialog has put its choices into the printer, so they are read from there, in
    // the measure the request came with.
    ReadPageSetupRequest(printer, r);
    return true;
}
