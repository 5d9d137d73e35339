#include "sheet_page.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>
#include <QMessageBox>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPicture>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>
#include <vector>

#include "fonts.h"
#include "pdf_text.h"
#include "print_job.h"
#include "qt_string.h"

namespace {

constexpr const SheetLayout& kLayout = kSheetLayout;

QColor Tint(ColorValue colour) {
    return QColor(colour.value & 0xFF, (colour.value >> 8) & 0xFF, (colour.value >> 16) & 0xFF);
}

Qt::Alignment AlignOf(SheetAlign align) {
    return align == SheetAlign::Left    ? Qt::AlignLeft
           : align == SheetAlign::Right ? Qt::AlignRight
                                        : Qt::AlignHCenter;
}

QFont Face(double points, bool bold = false) {
    QFont font = SongFont(points);
    font.setBold(bold);
    return font;
}

// Device units of the page: pixels at its resolution.
class Page {
public:
    Page(QPainter& painter, QPagedPaintDevice& device, double width)
        : painter_(painter), device_(device), dpi_(device.logicalDpiY()), width_(width) {}

    double Mm(double mm) const { return mm * dpi_ / 25.4; }
    double Pt(double points) const { return points * dpi_ / 72; }
    double Width() const { return width_; }
    QPainter& Painter() { return painter_; }

    // Lays `text` out within `width`, wrapping at word boundaries or, for a long run of
    // digits, anywhere; gives its height, and draws it at (x, y) when `draw` is set.
    double Text(const QString& text, const QFont& font, double x, double y, double width,
                Qt::Alignment align, bool draw) {
        QTextLayout layout(text, font, &device_);
        QTextOption option(align);
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        double height = 0;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            line.setPosition(QPointF(0, height));
            height += line.height();
        }
        layout.endLayout();
        if (draw) layout.draw(&painter_, QPointF(x, y));
        return height;
    }

private:
    QPainter& painter_;
    QPagedPaintDevice& device_;
    double dpi_;
    double width_;
};

// A section: a caption column as wide as its widest caption, the values and their lines
// beside, every cell ruled.
double PaintSection(Page& page, double y, const SheetSection& section, double captionWidth) {
    QPainter& painter = page.Painter();
    const double pad = page.Mm(kLayout.cellPad);
    y += page.Text(ToQString(section.heading), Face(kHeadingPoints, true), 0, y, page.Width(),
                   Qt::AlignLeft, true) +
         page.Mm(kLayout.headingGap);
    const double valueX = captionWidth + pad;
    const double valueWidth = page.Width() - captionWidth - 2 * pad;
    for (const SheetRow& row : section.rows) {
        const QFont valueFace = Face(kBodyPoints, row.emphasis == Emphasis::Strong);
        // Measured first, drawn once the cell's height is known.
        const auto content = [&](bool draw) {
            double h = pad;
            h += page.Text(ToQString(row.value), valueFace, valueX, y + h, valueWidth,
                           Qt::AlignLeft, draw);
            for (const std::string& line : row.lines) {
                h +=
                    page.Mm(kLayout.lineGap) + page.Text(ToQString(line), Face(kLinePoints), valueX,
                                                         y + h, valueWidth, Qt::AlignLeft, draw);
            }
            return h + pad;
        };
        const double captionHeight =
            2 * pad + page.Text(ToQString(row.caption), Face(kBodyPoints), pad, 0,
                                captionWidth - 2 * pad, Qt::AlignLeft, false);
        const double height = std::max(content(false), captionHeight);
        painter.fillRect(QRectF(0, y, captionWidth, height), Tint(kLayout.captionTint));
        page.Text(ToQString(row.caption), Face(kBodyPoints), pad, y + pad, captionWidth - 2 * pad,
                  Qt::AlignLeft, true);
        content(true);
        painter.drawRect(QRectF(0, y, captionWidth, height));
        painter.drawRect(QRectF(captionWidth, y, page.Width() - captionWidth, height));
        y += height;
    }
    return y;
}

double PaintBands(Page& page, double y, const SheetTable& table) {
    QPainter& painter = page.Painter();
    const double pad = page.Mm(kLayout.bandPad);
    y += page.Text(ToQString(table.heading), Face(kHeadingPoints, true), 0, y, page.Width(),
                   Qt::AlignLeft, true) +
         page.Mm(kLayout.headingGap);
    if (!table.note.empty()) {
        return y + page.Text(ToQString(table.note), Face(kBodyPoints), 0, y, page.Width(),
                             Qt::AlignLeft, true);
    }
    // The band, its range, rate, constant and mark: the range takes what the others leave.
    const auto& shares = kLayout.bandShares;
    const auto align = [](std::size_t c) { return AlignOf(kLayout.bandAligns[c]); };
    const auto paintRow = [&](const std::vector<std::string>& cells, bool heading, bool marked) {
        const QFont face = Face(kLinePoints, heading || marked);
        double height = 0;
        for (std::size_t c = 0; c < cells.size() && c < shares.size(); ++c) {
            height =
                std::max(height, page.Text(ToQString(cells[c]), face, 0, 0,
                                           shares[c] * page.Width() - 2 * pad, align(c), false));
        }
        height += 2 * pad;
        if (heading || marked) {
            painter.fillRect(QRectF(0, y, page.Width(), height),
                             Tint(heading ? kLayout.captionTint : kLayout.markTint));
        }
        double x = 0;
        for (std::size_t c = 0; c < cells.size() && c < shares.size(); ++c) {
            const double width = shares[c] * page.Width();
            page.Text(ToQString(cells[c]), face, x + pad, y + pad, width - 2 * pad,
                      heading ? Qt::AlignHCenter : align(c), true);
            painter.drawRect(QRectF(x, y, width, height));
            x += width;
        }
        y += height;
    };
    paintRow(table.columns, true, false);
    for (std::size_t i = 0; i < table.rows.size(); ++i) {
        paintRow(table.rows[i], false, table.marked == i);
    }
    return y;
}

// Every text the sheet draws, for the PDF's text maps.
QString AllText(const Sheet& sheet) {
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

namespace {

// Lays the sheet out `width` device units wide from the top of the page; gives where it ends.
double LaySheet(QPainter& painter, QPagedPaintDevice& device, const Sheet& sheet, double width) {
    Page page(painter, device, width);
    QPen rule(Qt::black);
    rule.setWidthF(page.Pt(kLayout.framePoints));
    painter.setPen(rule);

    double y = page.Text(ToQString(sheet.title), Face(kTitlePoints, true), 0, 0, page.Width(),
                         Qt::AlignHCenter, true);
    y += page.Mm(kLayout.titleGap);
    y += page.Text(ToQString(sheet.date.caption + "：" + sheet.date.value), Face(kBodyPoints), 0, y,
                   page.Width(), Qt::AlignRight, true);
    y += page.Mm(kLayout.ruleGap);
    QPen thick = rule;
    thick.setWidthF(page.Pt(kLayout.rulePoints));
    painter.setPen(thick);
    painter.drawLine(QPointF(0, y), QPointF(page.Width(), y));
    painter.setPen(rule);
    y += page.Mm(kLayout.afterRule);

    // One caption column for every section, as wide as the widest caption.
    double captionWidth = page.Mm(kLayout.captionWidth);
    for (const SheetSection& section : sheet.sections) {
        for (const SheetRow& row : section.rows) {
            captionWidth =
                std::max(captionWidth, page.Mm(kLayout.captionRoom) +
                                           page.Text(ToQString(row.caption), Face(kBodyPoints), 0,
                                                     0, page.Width(), Qt::AlignLeft, false));
        }
    }
    for (const SheetSection& section : sheet.sections) {
        y = PaintSection(page, y, section, captionWidth) + page.Mm(kLayout.sectionGap);
    }
    return PaintBands(page, y, sheet.bands);
}

}  // namespace

void PaintSheet(QPainter& painter, QPagedPaintDevice& device, const Sheet& sheet) {
    // Amounts of hundreds of digits wrap to many lines: a sheet taller than its page is
    // lettered smaller, laid out anew as much wider as it is smaller, so that every row and
    // the band table stay on the one page rather than running off its foot.
    const QRect paper = device.pageLayout().paintRectPixels(device.logicalDpiX());
    QPicture scratch;
    QPainter measure(&scratch);
    const double height = LaySheet(measure, device, sheet, paper.width());
    measure.end();
    const double scale = height > paper.height() ? paper.height() / height : 1.0;
    painter.save();
    painter.scale(scale, scale);
    LaySheet(painter, device, sheet, paper.width() / scale);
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
    return painter.end() && MendCopiedTextInFile(path, AllText(sheet));
}

bool PrintSheet(QWidget* parent, const Sheet& sheet, const QString& outputFile) {
    // Beside the program in the build, where the tests find it too, or where it is installed.
    static const PrintEntry entry = [] {
        const QString program = QCoreApplication::applicationDirPath();
        const QStringList places = {program + QStringLiteral("/" ZELMO_PRINT_MODULE_NAME),
                                    QStringLiteral(ZELMO_PRINT_MODULE_BUILT),
                                    program + QStringLiteral("/" ZELMO_PRINT_MODULE_INSTALLED)};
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
    const PrintJob job{&docName, &outputFile, SetSheetPage, PaintOnDevice, &sheet, FinishPdf};
    const int result = entry(parent, &job);
    if (result == kPrintFailed && parent != nullptr) {
        QMessageBox::warning(parent, docName, QStringLiteral("无法打印"));
    }
    return result == kPrinted;
}
