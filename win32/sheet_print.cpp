/*
 * Draws a sheet through GDI and prints it as a single page. PrintSheet gets a printer from the
 * common dialog, SheetArea turns the page's margins into a rectangle in device pixels, and
 * DrawSheet lays the sheet out in it and paints it. Layout and painting share one measure over one
 * device context, so the text is drawn with the same fonts it was measured by.
 */
#include "sheet_print.h"

#include <commdlg.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "faces.h"
#include "sheet_layout.h"
#include "utf16.h"

namespace win32 {
namespace {

// The sheet's texts measured by the fonts of a device context, in its device units: the Song
// face at each size and weight the layout asks for, made once for each.
class DcMeasure final : public SheetMeasure {
public:
    explicit DcMeasure(HDC dc) : dc_(dc) {}
    // The context's first font goes back before the deletions, since GDI does not delete a font
    // that is still selected.
    ~DcMeasure() override {
        if (old_ != nullptr) SelectObject(dc_, old_);
        for (const auto& [face, font] : fonts_) DeleteObject(font);
    }
    // A copy would delete the same fonts a second time.
    DcMeasure(const DcMeasure&) = delete;
    DcMeasure& operator=(const DcMeasure&) = delete;

    double UnitsPerInch() const override { return GetDeviceCaps(dc_, LOGPIXELSY); }
    // Height and ascent are the font's, not the text's, so an empty text still has a line's
    // height.
    SheetExtent Measure(std::string_view text, SheetFace face) const override {
        Select(face);
        const std::wstring wide = Widen(text);
        SIZE size = {};
        GetTextExtentPoint32W(dc_, wide.c_str(), static_cast<int>(wide.size()), &size);
        TEXTMETRICW metrics = {};
        GetTextMetricsW(dc_, &metrics);
        return {static_cast<double>(size.cx), static_cast<double>(metrics.tmHeight),
                static_cast<double>(metrics.tmAscent)};
    }

    // Const because Measure is, hence the mutable members. The font stays selected afterwards,
    // which DrawSheet relies on for its text.
    void Select(SheetFace face) const {
        auto found = std::find_if(fonts_.begin(), fonts_.end(),
                                  [&](const auto& entry) { return entry.first == face; });
        if (found == fonts_.end()) {
            // A negative height asks for the character height without internal leading: 9 points
            // at 600 units per inch give -75.
            const int height = -static_cast<int>(std::lround(face.points * UnitsPerInch() / 72));
            fonts_.emplace_back(
                face, CreateFontW(height, 0, 0, 0, face.bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE,
                                  FALSE, GB2312_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                  DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                                  Widen(kSongFace).c_str()));
            // Adding may have moved the vector's storage, so the iterator is taken anew.
            found = fonts_.end() - 1;
        }
        HGDIOBJ old = SelectObject(dc_, found->second);
        // Only the first call sees the context's own font; later ones get back a font made here.
        if (old_ == nullptr) old_ = old;
    }

private:
    HDC dc_;
    mutable std::vector<std::pair<SheetFace, HFONT>> fonts_;
    mutable HGDIOBJ old_ = nullptr;
};

}  // namespace

RECT SheetArea(HDC dc, POINT pageOrigin) {
    const int dpiX = GetDeviceCaps(dc, LOGPIXELSX);
    const int dpiY = GetDeviceCaps(dc, LOGPIXELSY);
    const auto mm = [](double value, int dpi) {
        // Thousandths of a millimetre, 25400 to the inch: 20 mm at 600 dpi is 20000 * 600 / 25400,
        // rounded to 472.
        return MulDiv(static_cast<int>(value * 1000), dpi, 25400);
    };
    return {pageOrigin.x + mm(kSheetPage.left, dpiX), pageOrigin.y + mm(kSheetPage.top, dpiY),
            pageOrigin.x + mm(kSheetPage.width - kSheetPage.right, dpiX),
            pageOrigin.y + mm(kSheetPage.height - kSheetPage.bottom, dpiY)};
}

void DrawSheet(HDC dc, const RECT& area, const Sheet& sheet) {
    DcMeasure measure(dc);
    const LaidSheet laid = LaySheet(sheet, measure, area.right - area.left, area.bottom - area.top);
    // Edges are rounded as absolute positions, so neighbours meet: a box from 10.4, 5.2 wide, ends
    // at 16, where one starting at 15.6 begins.
    const auto x = [&](double at) { return area.left + static_cast<int>(std::lround(at)); };
    const auto y = [&](double at) { return area.top + static_cast<int>(std::lround(at)); };
    const auto pen = [](double width) {
        return CreatePen(PS_SOLID, std::max(1, static_cast<int>(std::lround(width))), RGB(0, 0, 0));
    };
    // Tints come first, so that frames, rules and text lie over them.
    for (const SheetTint& tint : laid.tints) {
        const SheetRect& r = tint.rect;
        const RECT box = {x(r.x), y(r.y), x(r.x + r.width), y(r.y + r.height)};
        HBRUSH brush = CreateSolidBrush(tint.colour.value);  // a COLORREF already: 0x00BBGGRR
        FillRect(dc, &box, brush);
        DeleteObject(brush);
    }
    HPEN frame = pen(laid.framePen);
    const HGDIOBJ oldPen = SelectObject(dc, frame);
    // With the null brush the frames are outlines and leave the tints showing.
    const HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    // GDI's rectangle leaves out its right and bottom edges.
    for (const SheetRect& r : laid.frames) {
        Rectangle(dc, x(r.x), y(r.y), x(r.x + r.width) + 1, y(r.y + r.height) + 1);
    }
    for (const SheetRule& rule : laid.rules) {
        HPEN line = pen(rule.pen);
        SelectObject(dc, line);
        MoveToEx(dc, x(rule.x0), y(rule.y), nullptr);
        LineTo(dc, x(rule.x1), y(rule.y));
        // Putting the frame pen back frees the rule's pen to be deleted.
        SelectObject(dc, frame);
        DeleteObject(line);
    }
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    DeleteObject(frame);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    SetTextAlign(dc, TA_LEFT | TA_TOP | TA_NOUPDATECP);
    for (const SheetRun& run : laid.runs) {
        measure.Select(run.face);
        const std::wstring wide = Widen(run.text);
        ExtTextOutW(dc, x(run.x), y(run.top), 0, nullptr, wide.c_str(),
                    static_cast<UINT>(wide.size()), nullptr);
    }
}

// True only if the page and the document both ended without error; a cancelled dialog gives false.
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
                // With a printable area starting 100 pixels in, the origin is -100, and a margin
                // of 472 pixels falls at 372.
                DrawSheet(dialog.hDC, SheetArea(dialog.hDC, origin), sheet);
                printed = EndPage(dialog.hDC) > 0;
            }
            // EndDoc stands first in the condition, so the job is closed even when its page
            // failed.
            printed = EndDoc(dialog.hDC) > 0 && printed;
        }
        DeleteDC(dialog.hDC);
    }
    // Freed through the dialog's fields, as the dialog may have replaced the handle passed in.
    if (dialog.hDevMode != nullptr) GlobalFree(dialog.hDevMode);
    if (dialog.hDevNames != nullptr) GlobalFree(dialog.hDevNames);
    return printed;
}

}  // namespace win32
