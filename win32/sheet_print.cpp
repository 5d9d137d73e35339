#include "sheet_print.h"

#include <commdlg.h>

#include <algorithm>
#include <string>
#include <vector>

#include "faces.h"
#include "utf16.h"

namespace win32 {
namespace {

constexpr const SheetLayout& kLayout = kSheetLayout;

// A colour value is a COLORREF already: 0x00BBGGRR.
COLORREF Tint(ColorValue colour) { return colour.value; }

UINT AlignOf(SheetAlign align) {
    return align == SheetAlign::Left ? DT_LEFT : align == SheetAlign::Right ? DT_RIGHT : DT_CENTER;
}

// Device units of a page, with the GDI objects its drawing uses. At a `scale` below 1 every
// size (faces, gaps, rules) is that much smaller; with `drawing` off the page measures alone.
class Page {
public:
    Page(HDC dc, const RECT& area, double scale, bool drawing)
        : dc_(dc),
          dpi_(static_cast<int>(GetDeviceCaps(dc, LOGPIXELSY) * scale)),
          left_(area.left),
          width_(area.right - area.left),
          drawing_(drawing) {
        SetBkMode(dc_, TRANSPARENT);
        SetTextColor(dc_, RGB(0, 0, 0));
        thin_ = CreatePen(PS_SOLID, std::max(1, Pt(kLayout.framePoints)), RGB(0, 0, 0));
        thick_ = CreatePen(PS_SOLID, std::max(1, Pt(kLayout.rulePoints)), RGB(0, 0, 0));
        oldPen_ = SelectObject(dc_, thin_);
        oldBrush_ = SelectObject(dc_, GetStockObject(NULL_BRUSH));
    }
    ~Page() {
        SelectObject(dc_, oldPen_);
        SelectObject(dc_, oldBrush_);
        if (oldFont_ != nullptr) SelectObject(dc_, oldFont_);
        DeleteObject(thin_);
        DeleteObject(thick_);
        for (HFONT font : fonts_) DeleteObject(font);
    }
    Page(const Page&) = delete;
    Page& operator=(const Page&) = delete;

    int Mm(double mm) const { return MulDiv(static_cast<int>(mm * 1000), dpi_, 25400); }
    int Pt(double points) const { return MulDiv(static_cast<int>(points * 100), dpi_, 7200); }
    int Left() const { return left_; }
    int Width() const { return width_; }

    // Lays `text` out in the face of `points` within `width`, wrapping at blanks or, for a long
    // run of digits, anywhere; gives its height, and draws it at (x, y) when `draw` is set.
    int Text(const std::string& text, double points, bool bold, int x, int y, int width, UINT align,
             bool draw) {
        Select(points, bold);
        const std::wstring wide = Widen(text);
        RECT box = {x, y, x + width, y};
        const UINT format = DT_WORDBREAK | DT_EDITCONTROL | DT_NOPREFIX | align;
        DrawTextW(dc_, wide.c_str(), static_cast<int>(wide.size()), &box, format | DT_CALCRECT);
        const int height = box.bottom - box.top;
        if (draw && drawing_) {
            box = {x, y, x + width, y + height};
            DrawTextW(dc_, wide.c_str(), static_cast<int>(wide.size()), &box, format);
        }
        return height;
    }

    void Fill(int x, int y, int width, int height, COLORREF colour) {
        if (!drawing_) return;
        const RECT box = {x, y, x + width, y + height};
        HBRUSH brush = CreateSolidBrush(colour);
        FillRect(dc_, &box, brush);
        DeleteObject(brush);
    }
    void Frame(int x, int y, int width, int height) {
        if (drawing_) Rectangle(dc_, x, y, x + width + 1, y + height + 1);
    }
    void Rule(int y) {
        if (!drawing_) return;
        SelectObject(dc_, thick_);
        MoveToEx(dc_, left_, y, nullptr);
        LineTo(dc_, left_ + width_, y);
        SelectObject(dc_, thin_);
    }

private:
    // The Song face at `points`, made once for each size and weight.
    void Select(double points, bool bold) {
        const int height = -Pt(points);
        for (std::size_t i = 0; i < keys_.size(); ++i) {
            if (keys_[i] == std::pair{height, bold}) {
                Use(fonts_[i]);
                return;
            }
        }
        HFONT font =
            CreateFontW(height, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
                        GB2312_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                        DEFAULT_PITCH | FF_DONTCARE, Widen(kSongFace).c_str());
        keys_.push_back({height, bold});
        fonts_.push_back(font);
        Use(font);
    }
    void Use(HFONT font) {
        HGDIOBJ old = SelectObject(dc_, font);
        if (oldFont_ == nullptr) oldFont_ = old;
    }

    HDC dc_;
    int dpi_;
    int left_;
    int width_;
    bool drawing_;
    HPEN thin_;
    HPEN thick_;
    HGDIOBJ oldPen_;
    HGDIOBJ oldBrush_;
    HGDIOBJ oldFont_ = nullptr;
    std::vector<std::pair<int, bool>> keys_;
    std::vector<HFONT> fonts_;
};

int DrawSection(Page& page, int y, const SheetSection& section, int captionWidth) {
    const int pad = page.Mm(kLayout.cellPad);
    const int x0 = page.Left();
    y += page.Text(section.heading, kHeadingPoints, true, x0, y, page.Width(), DT_LEFT, true) +
         page.Mm(kLayout.headingGap);
    const int valueX = x0 + captionWidth + pad;
    const int valueWidth = page.Width() - captionWidth - 2 * pad;
    for (const SheetRow& row : section.rows) {
        const bool strong = row.emphasis == Emphasis::Strong;
        // Measured first, drawn once the cell's height is known.
        const auto content = [&](bool draw) {
            int h = pad;
            h +=
                page.Text(row.value, kBodyPoints, strong, valueX, y + h, valueWidth, DT_LEFT, draw);
            for (const std::string& line : row.lines) {
                h += page.Mm(kLayout.lineGap) +
                     page.Text(line, kLinePoints, false, valueX, y + h, valueWidth, DT_LEFT, draw);
            }
            return h + pad;
        };
        const int captionHeight = 2 * pad + page.Text(row.caption, kBodyPoints, false, 0, 0,
                                                      captionWidth - 2 * pad, DT_LEFT, false);
        const int height = std::max(content(false), captionHeight);
        page.Fill(x0, y, captionWidth, height, Tint(kLayout.captionTint));
        page.Text(row.caption, kBodyPoints, false, x0 + pad, y + pad, captionWidth - 2 * pad,
                  DT_LEFT, true);
        content(true);
        page.Frame(x0, y, captionWidth, height);
        page.Frame(x0 + captionWidth, y, page.Width() - captionWidth, height);
        y += height;
    }
    return y;
}

int DrawBands(Page& page, int y, const SheetTable& table) {
    const int pad = page.Mm(kLayout.bandPad);
    const int x0 = page.Left();
    y += page.Text(table.heading, kHeadingPoints, true, x0, y, page.Width(), DT_LEFT, true) +
         page.Mm(kLayout.headingGap);
    if (!table.note.empty()) {
        return y + page.Text(table.note, kBodyPoints, false, x0, y, page.Width(), DT_LEFT, true);
    }
    // The band, its range, rate, constant and mark: the range takes what the others leave.
    const auto& shares = kLayout.bandShares;
    const auto align = [](std::size_t c) { return AlignOf(kLayout.bandAligns[c]); };
    const auto drawRow = [&](const std::vector<std::string>& cells, bool heading, bool marked) {
        const bool bold = heading || marked;
        const std::size_t count = std::min(cells.size(), shares.size());
        int height = 0;
        for (std::size_t c = 0; c < count; ++c) {
            const int width = static_cast<int>(shares[c] * page.Width());
            height = std::max(height, page.Text(cells[c], kLinePoints, bold, 0, 0, width - 2 * pad,
                                                align(c), false));
        }
        height += 2 * pad;
        if (bold)
            page.Fill(x0, y, page.Width(), height,
                      Tint(heading ? kLayout.captionTint : kLayout.markTint));
        int x = x0;
        for (std::size_t c = 0; c < count; ++c) {
            const int width = static_cast<int>(shares[c] * page.Width());
            page.Text(cells[c], kLinePoints, bold, x + pad, y + pad, width - 2 * pad,
                      heading ? DT_CENTER : align(c), true);
            page.Frame(x, y, width, height);
            x += width;
        }
        y += height;
    };
    drawRow(table.columns, true, false);
    for (std::size_t i = 0; i < table.rows.size(); ++i) {
        drawRow(table.rows[i], false, table.marked == i);
    }
    return y;
}

}  // namespace

RECT SheetArea(HDC dc, POINT pageOrigin) {
    const int dpiX = GetDeviceCaps(dc, LOGPIXELSX);
    const int dpiY = GetDeviceCaps(dc, LOGPIXELSY);
    const auto mm = [](double value, int dpi) {
        return MulDiv(static_cast<int>(value * 1000), dpi, 25400);
    };
    return {pageOrigin.x + mm(kSheetPage.left, dpiX), pageOrigin.y + mm(kSheetPage.top, dpiY),
            pageOrigin.x + mm(kSheetPage.width - kSheetPage.right, dpiX),
            pageOrigin.y + mm(kSheetPage.height - kSheetPage.bottom, dpiY)};
}

namespace {

// Lays the sheet out in `area` at `scale`, drawing it when `drawing` is set; gives where it ends.
int LaySheet(HDC dc, const RECT& area, const Sheet& sheet, double scale, bool drawing) {
    Page page(dc, area, scale, drawing);
    const int x0 = page.Left();
    int y = area.top;
    y += page.Text(sheet.title, kTitlePoints, true, x0, y, page.Width(), DT_CENTER, true);
    y += page.Mm(kLayout.titleGap);
    y += page.Text(sheet.date.caption + "：" + sheet.date.value, kBodyPoints, false, x0, y,
                   page.Width(), DT_RIGHT, true);
    y += page.Mm(kLayout.ruleGap);
    page.Rule(y);
    y += page.Mm(kLayout.afterRule);

    // One caption column for every section, as wide as the widest caption.
    int captionWidth = page.Mm(kLayout.captionWidth);
    for (const SheetSection& section : sheet.sections) {
        for (const SheetRow& row : section.rows) {
            captionWidth =
                std::max(captionWidth, page.Mm(kLayout.captionRoom) +
                                           page.Text(row.caption, kBodyPoints, false, 0, 0,
                                                     page.Width(), DT_LEFT | DT_SINGLELINE, false));
        }
    }
    for (const SheetSection& section : sheet.sections) {
        y = DrawSection(page, y, section, captionWidth) + page.Mm(kLayout.sectionGap);
    }
    return DrawBands(page, y, sheet.bands);
}

}  // namespace

void DrawSheet(HDC dc, const RECT& area, const Sheet& sheet) {
    // Amounts of hundreds of digits wrap to many lines: a sheet taller than its area is
    // lettered smaller until it fits, so that every row and the band table stay on the page.
    const int room = area.bottom - area.top;
    double scale = 1;
    for (int height = LaySheet(dc, area, sheet, scale, false) - area.top;
         height > room && scale > 0.05;
         height = LaySheet(dc, area, sheet, scale, false) - area.top) {
        scale *= std::max(0.5, 0.98 * room / height);
    }
    LaySheet(dc, area, sheet, scale, true);
}

bool PrintSheet(HWND owner, const Sheet& sheet) {
    // A4 portrait proposed; the dialog may change both.
    HGLOBAL mode = GlobalAlloc(GHND, sizeof(DEVMODEW));
    if (auto* devMode = static_cast<DEVMODEW*>(GlobalLock(mode))) {
        devMode->dmSize = sizeof(DEVMODEW);
        devMode->dmFields = DM_PAPERSIZE | DM_ORIENTATION;
        devMode->dmPaperSize = DMPAPER_A4;
        devMode->dmOrientation = DMORIENT_PORTRAIT;
        GlobalUnlock(mode);
    }
    PRINTDLGW dialog = {};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    dialog.hDevMode = mode;
    dialog.Flags = PD_RETURNDC | PD_NOPAGENUMS | PD_NOSELECTION | PD_USEDEVMODECOPIESANDCOLLATE;
    const bool chosen = PrintDlgW(&dialog) != FALSE && dialog.hDC != nullptr;
    bool printed = false;
    if (chosen) {
        const std::wstring title = Widen(sheet.title);
        DOCINFOW document = {};
        document.cbSize = sizeof document;
        document.lpszDocName = title.c_str();
        if (StartDocW(dialog.hDC, &document) > 0) {
            if (StartPage(dialog.hDC) > 0) {
                // The page's edge lies before the printable area's origin.
                const POINT origin = {-GetDeviceCaps(dialog.hDC, PHYSICALOFFSETX),
                                      -GetDeviceCaps(dialog.hDC, PHYSICALOFFSETY)};
                DrawSheet(dialog.hDC, SheetArea(dialog.hDC, origin), sheet);
                printed = EndPage(dialog.hDC) > 0;
            }
            printed = EndDoc(dialog.hDC) > 0 && printed;
        }
        DeleteDC(dialog.hDC);
    }
    if (dialog.hDevMode != nullptr) GlobalFree(dialog.hDevMode);
    if (dialog.hDevNames != nullptr) GlobalFree(dialog.hDevNames);
    return printed;
}

}  // namespace win32
