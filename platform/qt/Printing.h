// Printing: choosing where a print job goes (a printer through the print dialog, or a PDF file
// when no printer is installed) behind a small interface, with a recording fake for tests.
#pragma once

#include <QPageLayout>
#include <QPageSize>

#include <memory>
#include <string>
#include <vector>

class QPrinter;
class QWidget;

namespace tarvo {

class TFileDialogs;

// The PDF file choice offered when no printer is installed.
inline constexpr const char* kPdfFilter = "PDF document (*.pdf)|*.pdf";

// The page a job asks for: its paper (an invalid size: the printer's own)
// and its orientation; and the folder the file dialog starts in when the job
// goes to a PDF file (empty: wherever the dialog starts by itself).
struct TPageRequest {
    QPageSize Paper;
    QPageLayout::Orientation Orientation = QPageLayout::Portrait;
    std::string Folder;
};

class TPrinting {
public:
    virtual ~TPrinting() = default;
    // True when the system knows at least one printer.
    virtual bool PrinterInstalled() = 0;
    // A printer ready for a job with the given title, or null when the user
    // cancelled. The job's page is the requested one: the print dialog opens
    // on it and what the user chooses there is what the job prints on. Its
    // page margins are the page's physical offsets, so the painter's origin
    // is the top left of the printable region.
    virtual std::unique_ptr<QPrinter> ChoosePrinter(QWidget* parent, const std::string& jobTitle,
                                                    const TPageRequest& page = {}) = 0;
};

// Puts the requested paper and orientation on a printer.
void ApplyPageRequest(QPrinter& printer, const TPageRequest& page);

// Sets a printer's margins to the least its page allows (the physical
// offsets of a real printer, none for a PDF file).
void UsePhysicalOffsets(QPrinter& printer);

// The print dialog on the installed printers; without any, a save dialog for
// a PDF file through the given file dialogs.
class TQtPrinting : public TPrinting {
public:
    explicit TQtPrinting(TFileDialogs* files = nullptr) : files_(files) {}
    bool PrinterInstalled() override;
    std::unique_ptr<QPrinter> ChoosePrinter(QWidget* parent, const std::string& jobTitle,
                                            const TPageRequest& page = {}) override;

private:
    TFileDialogs* files_;
};

// Prints every job into the PDF file `pdfPath` at `resolution` pixels per
// inch without asking, on the requested page (Letter unless another paper is
// asked for); records the job titles. Cancels when pdfPath is empty.
class TRecordingPrinting : public TPrinting {
public:
    std::string pdfPath;
    int resolution = 300;
    bool printerInstalled = false;
    std::vector<std::string> titles;

    bool PrinterInstalled() override { return printerInstalled; }
    std::unique_ptr<QPrinter> ChoosePrinter(QWidget* parent, const std::string& jobTitle,
                                            const TPageRequest& page = {}) override;
};

// The program-wide printing service (the Qt one unless replaced).
TPrinting& Printing();
void SetPrinting(TPrinting* printing);

}  // namespace tarvo
