/*
 * Draws a sheet onto a paged device, either straight into a PDF or through the printing module,
 * which is looked for at the first print. Both ways set the page first and then reach PaintSheet,
 * which has LaySheet place the content by text sizes measured on that same device. Once a PDF is
 * complete, the sheet's texts are gathered to mend its text maps. The module's callbacks get the
 * sheet back as an untyped context pointer.
 */
#include "sheet_page.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>
#include <QMessageBox>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPalette>
#include <QPdfWriter>
#include <QPen>
#include <QTextLayout>
#include <string_view>

#include "fonts.h"
#include "pdf_text.h"
#include "print_job.h"
#include "qt_colour.h"
#include "qt_string.h"
#include "sheet_layout.h"

namespace {

// Serves measuring and drawing alike: a font set up differently in one of them would no longer fit
// the places LaySheet gave its text.
QFont FontOf(SheetFace face) {
    QFont font = SongFont(face.points);
    font.setBold(face.bold);
    return font;
}

// The sheet's texts measured by the fonts of the page's device, in its pixels.
class DeviceMeasure final : public SheetMeasure {
public:
    explicit DeviceMeasure(QPaintDevice& device) : device_(device) {}
    double UnitsPerInch() const override { return device_.logicalDpiY(); }
    SheetExtent Measure(std::string_view text, SheetFace face) const override {
        // The device goes into the layout so that the font's metrics come in its pixels rather
        // than the screen's. No line width is set, so the text is measured unbroken.
        QTextLayout layout(ToQString(text), FontOf(face), &device_);
        layout.beginLayout();
        const QTextLine line = layout.createLine();
        layout.endLayout();
        return {line.naturalTextWidth(), line.height(), line.ascent()};
    }

private:
    QPaintDevice& device_;
};

QRectF RectOf(const SheetRect& rect) { return {rect.x, rect.y, rect.width, rect.height}; }

// Every text the sheet draws, for the PDF's text maps.
QString AllText(const Sheet& sheet) {
    // Order and repeats do not matter, since the text only tells which characters to mend; a drawn
    // text left out here could copy as look-alikes.
    std::string all = sheet.title + sheet.date.caption + "：" + sheet.date.value;
    for (const SheetSection& section : sheet.sections) {
        all += section.heading;
        for (const SheetRow& row : section.rows) {
            all += row.caption + row.value;
            for (const std::string& line : row.lines) all += line;
        }
    }
    all += sheet.bands.heading + sheet.bands.note;
    for (const std::string& column : sheet.bands.columns) all += column;
    for (const auto& cells : sheet.bands.rows) {
        for (const std::string& cell : cells) all += cell;
    }
    return ToQString(all);
}

bool FinishPdf(const QString& path, const void* context) {
    return MendCopiedTextInFile(path, AllText(*static_cast<const Sheet*>(context)));
}

void PaintOnDevice(QPainter& painter, QPagedPaintDevice& device, const void* context) {
    PaintSheet(painter, device, *static_cast<const Sheet*>(context));
}

}  // namespace

void SetSheetPage(QPagedPaintDevice& device) {
    device.setPageLayout(
        QPageLayout(QPageSize(QSizeF(kSheetPage.width, kSheetPage.height), QPageSize::Millimeter),
                    QPageLayout::Portrait,
                    QMarginsF(kSheetPage.left, kSheetPage.top, kSheetPage.right, kSheetPage.bottom),
                    QPageLayout::Millimeter));
}

void PaintSheet(QPainter& painter, QPagedPaintDevice& device, const Sheet& sheet) {
    // Read from the device at each painting, since the print dialog may change the page after
    // SetSheetPage. Only the size is used: the painter's origin already lies inside the margins.
    const QRect paper = device.pageLayout().paintRectPixels(device.logicalDpiX());
    const LaidSheet laid = LaySheet(sheet, DeviceMeasure(device), paper.width(), paper.height());
    painter.save();
    // Tints go first, or they would cover the frames, rules and text.
    for (const SheetTint& tint : laid.tints) {
        painter.fillRect(RectOf(tint.rect), ToQColor(tint.colour, QPalette()));
    }
    QPen pen(Qt::black);
    pen.setWidthF(laid.framePen);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    for (const SheetRect& frame : laid.frames) painter.drawRect(RectOf(frame));
    for (const SheetRule& rule : laid.rules) {
        QPen rulePen = pen;
        rulePen.setWidthF(rule.pen);
        painter.setPen(rulePen);
        painter.drawLine(QPointF(rule.x0, rule.y), QPointF(rule.x1, rule.y));
    }
    painter.setPen(pen);
    for (const SheetRun& run : laid.runs) {
        painter.setFont(FontOf(run.face));
        painter.drawText(QPointF(run.x, run.baseline), ToQString(run.text));
    }
    painter.restore();
}

bool WriteSheetPdf(const QString& path, const Sheet& sheet) {
    QPdfWriter writer(path);
    writer.setTitle(ToQString(sheet.title));
    writer.setCreator(QCoreApplication::applicationName());
    writer.setResolution(600);
    SetSheetPage(writer);
    QPainter painter;
    if (!painter.begin(&writer)) return false;
    PaintSheet(painter, writer, sheet);
    // end() completes the file, so the mending waits for it and is skipped when it fails.
    return painter.end() && MendCopiedTextInFile(path, AllText(sheet));
}

bool PrintSheet(QWidget* parent, const Sheet& sheet, const QString& outputFile) {
    // Beside the program in the build, where the tests find it too, or where it is installed.
    static const PrintEntry entry = [] {
        const QString program = QCoreApplication::applicationDirPath();
        const QStringList places = {program + QStringLiteral("/" ZELMO_PRINT_MODULE_NAME),
                                    QStringLiteral(ZELMO_PRINT_MODULE_BUILT),
                                    program + QStringLiteral("/" ZELMO_PRINT_MODULE_INSTALLED)};
        // The first file that exists and exports kPrintEntry wins, and the outcome is kept for the
        // run, a failed search included. QLibrary unloads only on request, so the pointer stays
        // good after `library` goes out of scope.
        for (const QString& place : places) {
            if (!QFileInfo::exists(place)) continue;
            QLibrary library(place);
            if (auto found = reinterpret_cast<PrintEntry>(library.resolve(kPrintEntry))) {
                return found;
            }
        }
        return PrintEntry{};
    }();
    if (entry == nullptr) {
        if (parent != nullptr) {
            QMessageBox::warning(parent, ToQString(sheet.title),
                                 QStringLiteral("找不到打印模块 " ZELMO_PRINT_MODULE_NAME));
        }
        return false;
    }
    const QString docName = ToQString(sheet.title);
    // The job only points at docName, outputFile and sheet, which all outlive the call.
    const PrintJob job{&docName, &outputFile, SetSheetPage, PaintOnDevice, &sheet, FinishPdf};
    const int result = entry(parent, &job);
    if (result == kPrintFailed && parent != nullptr) {
        QMessageBox::warning(parent, docName, QStringLiteral("无法打印"));
    }
    // A cancelled dialog gives false as a failure does, but shows no message.
    return result == kPrinted;
}
