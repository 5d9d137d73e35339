// The printing module: the system's print dialog and the printer, in a library of its own that
// the window loads on the first print, so that starting the window does not load Qt's print
// support.

#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include "print_job.h"

extern "C" Q_DECL_EXPORT int zelmo_print(QWidget* parent, const PrintJob* job) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(*job->docName);
    printer.setFontEmbeddingEnabled(true);
    job->setPage(printer);
    if (job->outputFile->isEmpty()) {
        QPrintDialog dialog(&printer, parent);
        // One page, printed whole: no page range or selection to offer.
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
        dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
        if (dialog.exec() != QDialog::Accepted) return kCancelled;
    } else {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(*job->outputFile);
    }
    QPainter painter;
    if (!painter.begin(&printer)) return kPrintFailed;
    job->paint(painter, printer, job->context);
    if (!painter.end()) return kPrintFailed;
    const bool pdf =
        printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty();
    return !pdf || job->finishPdf(printer.outputFileName(), job->context) ? kPrinted : kPrintFailed;
}
