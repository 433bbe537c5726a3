// Printing: choosing where a print job goes (a printer through the print dialog, or a PDF file
// when no printer is installed) behind a small interface, with a recording fake for tests.
#include "Printing.h"

#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include "FileDialogs.h"

namespace tarvo {

// A default-constructed paper size is invalid and leaves the printer's paper alone, but the
// orientation is set every time, so a default request still turns the printer to portrait.
void ApplyPageRequest(QPrinter& printer, const TPageRequest& page) {
    if (page.Paper.isValid()) printer.setPageSize(page.Paper);
    printer.setPageOrientation(page.Orientation);
}

// Run this after the page is settled, since the minimum margins are read from the current page
// layout. They come in that layout's units, which are therefore passed along with them.
void UsePhysicalOffsets(QPrinter& printer) {
    printer.setFullPage(false);
    printer.setPageMargins(printer.pageLayout().minimumMargins(), printer.pageLayout().units());
}

bool TQtPrinting::PrinterInstalled() { return !QPrinterInfo::availablePrinters().isEmpty(); }

std::unique_ptr<QPrinter> TQtPrinting::ChoosePrinter(QWidget* parent, const std::string& jobTitle,
                                                     const TPageRequest& page) {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setDocName(QString::fromStdString(jobTitle));
    if (PrinterInstalled()) {
        // Before the dialog, so that it offers the page the job asks for.
        ApplyPageRequest(*printer, page);
        QPrintDialog dialog(printer.get(), parent);
        if (dialog.exec() != QDialog::Accepted) return nullptr;
    } else {
        TQtFileDialogs qtFiles(parent);
        // File dialogs given to the constructor take precedence; the local ones, parented to this
        // call's window, serve only when there are none.
        TFileDialogs& files = files_ ? *files_ : qtFiles;
        // FolderProposal ends the folder with a separator: "/tmp/out" becomes "/tmp/out/", so the
        // dialog opens inside it with no file name proposed, rather than proposing "out" as the
        // name.
        const auto choice =
            files.Save({"Print to PDF File", kPdfFilter, "pdf", FolderProposal(page.Folder)});
        if (!choice) return nullptr;
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(QString::fromStdString(choice->path));
        ApplyPageRequest(*printer, page);
    }
    // Done last because the print dialog may have changed the paper or orientation.
    UsePhysicalOffsets(*printer);
    return printer;
}

std::unique_ptr<QPrinter> TRecordingPrinting::ChoosePrinter(QWidget*, const std::string& jobTitle,
                                                            const TPageRequest& page) {
    // The title is recorded before the cancel check, so cancelled jobs are listed too.
    titles.push_back(jobTitle);
    if (pdfPath.empty()) return nullptr;
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setDocName(QString::fromStdString(jobTitle));
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(QString::fromStdString(pdfPath));
    printer->setResolution(resolution);
    // Letter stays in force only when the request carries no valid paper; ApplyPageRequest below
    // overrides it otherwise.
    printer->setPageSize(QPageSize(QPageSize::Letter));
    printer->setPageOrientation(QPageLayout::Portrait);
    ApplyPageRequest(*printer, page);
    UsePhysicalOffsets(*printer);
    return printer;
}

namespace {
// Returns a reference to the one static pointer, so that SetPrinting can assign through it; null
// means nothing has been installed.
TPrinting*& Installed() {
    static TPrinting* printing = nullptr;
    return printing;
}
}  // namespace

TPrinting& Printing() {
    if (!Installed()) {
        static TQtPrinting qt;
        return qt;
    }
    return *Installed();
}

// The pointer is kept without taking ownership, so the object must outlive its use through
// Printing(). Passing null brings the Qt service back.
void SetPrinting(TPrinting* printing) { Installed() = printing; }

}  // namespace tarvo
