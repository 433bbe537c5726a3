// PageSet: TPageSetupDialog, the page setup dialog for the current printer that keeps the page
// margins the user chose.
#pragma once

#include <functional>
#include <string>

#include "PageSetupRules.h"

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
    // Filled on OK.
    int32_t PaperLength = 0, PaperWidth = 0;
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

private:
    QWidget* Owner;
};

// The page setup dialog of Qt on the default printer.
bool RunQtPageSetupDialog(QWidget* owner, TPageSetupRequest& request);
// True when the system knows at least one printer.
bool PrinterInstalled();
