#pragma once

#include <QString>

#include "sheet.h"

class QPainter;
class QPagedPaintDevice;
class QWidget;

// PaintSheet paints the calculation sheet as the form lays it out (LaySheet) on the one page of
// `device`, which `painter` paints on, its texts measured by the device's fonts.
void PaintSheet(QPainter& painter, QPagedPaintDevice& device, const Sheet& sheet);

// SetSheetPage gives a paged device the sheet's page: A4 portrait and its margins.
void SetSheetPage(QPagedPaintDevice& device);

// WriteSheetPdf writes the sheet as a one-page PDF at `path`, the Song face embedded; false
// when the file cannot be written.
bool WriteSheetPdf(const QString& path, const Sheet& sheet);

// PrintSheet prints the sheet through the system's print dialog, whose own "print to file"
// gives a PDF; with `outputFile` set, straight into that PDF without a dialog. The printing
// module is loaded on the first call, so that starting the window never loads it. Returns
// false when the module cannot be loaded or the printer fails (saying so in a message box
// under `parent`), and also when the user cancels the dialog.
bool PrintSheet(QWidget* parent, const Sheet& sheet, const QString& outputFile = {});
