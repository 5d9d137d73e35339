#pragma once

// What the window hands the printing module (print_module.cpp), which it loads only when the
// user first prints: the module brings the print dialog and the printer, the window the page.
// Both sides are built from this header in the same build.

class QPagedPaintDevice;
class QPainter;
class QString;
class QWidget;

struct PrintJob {
    const QString* docName;     // the job's name in the print queue
    const QString* outputFile;  // a PDF to print into without a dialog, or empty
    void (*setPage)(QPagedPaintDevice& device);
    void (*paint)(QPainter& painter, QPagedPaintDevice& device, const void* context);
    const void* context;
    // Called with the file when the job went into a PDF rather than to a printer.
    bool (*finishPdf)(const QString& path, const void* context);
};

enum PrintResult : int { kPrinted = 1, kCancelled = 0, kPrintFailed = -1 };

// The module's one entry point, looked up by this name.
inline constexpr char kPrintEntry[] = "zelmo_print";
using PrintEntry = int (*)(QWidget* parent, const PrintJob* job);
