// PageSet: TPageSetupDialog, the page setup dialog for the current printer that keeps the page
// margins the user chose.
#pragma once

#include <QPageLayout>
#include <QPageSize>

#include <functional>
#include <string>

#include "PageSetupRules.h"

class QPrinter;
class QWidget;
class IMessages;

// What the page setup dialog shows and what it hands back, in the dialog's
// measure (thousandths of an inch or hundredths of a millimetre).
struct TPageSetupRequest {
    bool ThousandthsOfInches = true;
    int32_t MarginLeft = 0, MarginTop = 0, MarginRight = 0, MarginBottom = 0;
    int32_t MinMarginLeft = 0, MinMarginTop = 0, MinMarginRight = 0, MinMarginBottom = 0;
    bool MarginsDisabled = false, OrientationDisabled = false, PaperDisabled = false,
         PrinterDisabled = false;
    // The paper as it lies on the page and its orientation: the dialog opens
    // on them (on the printer's own paper while they are 0) and hands back
    // the user's choice on OK.
    int32_t PaperLength = 0, PaperWidth = 0;
    bool Landscape = false;
};

// Runs the dialog on the request; true on OK. Raises Exception with the
// system's text when the dialog cannot be run.
using TPageSetupRunner = std::function<bool(QWidget* owner, TPageSetupRequest& request)>;

class TPageSetupDialog : public TPageSetupRules {
public:
    explicit TPageSetupDialog(QWidget* owner = nullptr);

    // Shows the dialog for the current printer; on OK takes the paper size and
    // the margins (through the margin rules) and answers true. Cancel changes
    // nothing. Failures are shown in a message box and answer false.
    bool Execute();

    // Seams for tests: the dialog itself, whether a printer is installed, and
    // the message boxes (the program-wide sink when none is set).
    TPageSetupRunner Runner;
    std::function<bool()> HasPrinter;
    IMessages* MessageSink = nullptr;

    // The paper and orientation last confirmed, for the print job; an invalid
    // size while none was confirmed (the printer's own paper then).
    QPageSize ChosenPaper() const;
    QPageLayout::Orientation ChosenOrientation() const;

private:
    // The measure of the request: thousandths of an inch unless the flag word
    // asks for hundredths of a millimetre.
    bool InThousandthsOfInches() const;

    QWidget* Owner;
};

// The page setup dialog of Qt on the default printer, opened on the
// request's paper, orientation and margins.
bool RunQtPageSetupDialog(QWidget* owner, TPageSetupRequest& request);
// The standard paper of a size in the request's measure, given as it lies
// on the page (either way round); an invalid size for a size of 0.
QPageSize PageSetupPaper(int32_t length, int32_t width, bool thousandthsOfInches);
// The request's paper, orientation and margins onto a printer, and back.
void ApplyPageSetupRequest(QPrinter& printer, const TPageSetupRequest& request);
void ReadPageSetupRequest(const QPrinter& printer, TPageSetupRequest& request);
// True when the system knows at least one printer.
bool PrinterInstalled();
