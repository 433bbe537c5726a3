// PageSet: TPageSetupDialog, the page setup dialog for the current printer that keeps the page
// margins the user chose.
#include "PageSet.h"

#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScreen>

#include <cmath>
#include <exception>

#include "Messages.h"
#include "VelString.h"

namespace {

int32_t ToInt(double v) { return static_cast<int32_t>(std::lround(v)); }

}  // namespace

TPageSetupDialog::TPageSetupDialog(QWidget* owner)
    : Runner(RunQtPageSetupDialog), HasPrinter(PrinterInstalled), Owner(owner) {}

bool TPageSetupDialog::Execute() {
    IMessages& messages = MessageSink ? *MessageSink : Messages();
    try {
        if (!HasPrinter || !HasPrinter())
            throw Exception(Format("Error in %s\rPrinter not Assigned", "GetPrinter"));
        TPageSetupRequest r;
        // Without a measure in the flag word the margins are thousandths of an
        // inch whatever the user's locale: that is the measure the plot window
        // hands them in and prints them with.
        const uint32_t flags = FlagWord();
        r.ThousandthsOfInches =
            (flags & PageSetupFlagBit(TPageSetupFlags::poHundredthsOfMillimeters)) == 0;
        r.MarginLeft = MarginLeft();
        r.MarginTop = MarginTop();
        r.MarginRight = MarginRight();
        r.MarginBottom = MarginBottom();
        r.MinMarginLeft = MinMarginLeft();
        r.MinMarginTop = MinMarginTop();
        r.MinMarginRight = MinMarginRight();
        r.MinMarginBottom = MinMarginBottom();
        r.MarginsDisabled = flags & PageSetupFlagBit(TPageSetupFlags::poDisableMargins);
        r.OrientationDisabled = flags & PageSetupFlagBit(TPageSetupFlags::poDisableOrientation);
        r.PaperDisabled = flags & PageSetupFlagBit(TPageSetupFlags::poDisablePaper);
        r.PrinterDisabled = flags & PageSetupFlagBit(TPageSetupFlags::poDisablePrinter);
        if (!Runner || !Runner(Owner, r)) return false;
        Accept(r.PaperLength, r.PaperWidth, r.MarginLeft, r.MarginTop, r.MarginRight,
               r.MarginBottom);
        return true;
    } catch (const std::exception& e) {
        messages.plain(Format("Error in %s\r%s", "TPageSetupDialog.Execute", e.what()));
        return false;
    }
}

bool PrinterInstalled() { return !QPrinterInfo::availablePrinters().isEmpty(); }

bool RunQtPageSetupDialog(QWidget* owner, TPageSetupRequest& r) {
    QPrinter printer(QPrinterInfo::defaultPrinter().isNull()
                         ? QPrinterInfo::availablePrinters().value(0)
                         : QPrinterInfo::defaultPrinter());
    // The dialog shows inches or millimetres; the request counts thousandths
    // of an inch or hundredths of a millimetre.
    const QPageLayout::Unit unit =
        r.ThousandthsOfInches ? QPageLayout::Inch : QPageLayout::Millimeter;
    const double scale = r.ThousandthsOfInches ? 1000.0 : 100.0;
    printer.setPageMargins(QMarginsF(r.MarginLeft / scale, r.MarginTop / scale,
                                     r.MarginRight / scale, r.MarginBottom / scale),
                           unit);
    QPageSetupDialog dialog(&printer, owner);
    dialog.setWindowTitle("Page Setup");
    // Centred across the screen, a third of the free height from the top.
    dialog.adjustSize();
    if (const QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen()) {
        const QRect s = screen->availableGeometry();
        dialog.move(s.left() + (s.width() - dialog.width()) / 2,
                    s.top() + (s.height() - dialog.height()) / 3);
    }
    if (dialog.exec() != QDialog::Accepted) return false;
    const QPageLayout layout = printer.pageLayout();
    const QSizeF paper = layout.fullRect(unit).size();
    const QMarginsF m = layout.margins(unit);
    r.PaperLength = ToInt(paper.height() * scale);
    r.PaperWidth = ToInt(paper.width() * scale);
    r.MarginLeft = ToInt(m.left() * scale);
    r.MarginTop = ToInt(m.top() * scale);
    r.MarginRight = ToInt(m.right() * scale);
    r.MarginBottom = ToInt(m.bottom() * scale);
    return true;
}
