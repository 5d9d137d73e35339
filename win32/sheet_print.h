#pragma once

// The calculation sheet through GDI: drawn on any device context (a printer's, or a
// metafile's for the tests), and printed through the common print dialog, which offers every
// printer the system has, "Microsoft Print to PDF" among them.

#include <windows.h>

#include "sheet.h"

namespace win32 {

// SheetArea gives the part of a page of `dc` inside the sheet's margins, in its device units,
// for a page whose top-left corner is at `pageOrigin` (a printer's unprintable edge lies
// before its origin, at minus its physical offset).
RECT SheetArea(HDC dc, POINT pageOrigin);

// DrawSheet draws the sheet as the form lays it out (LaySheet) in `area` of `dc`, its texts
// measured by the device's fonts.
void DrawSheet(HDC dc, const RECT& area, const Sheet& sheet);

// PrintSheet asks for a printer in the common print dialog (A4 portrait proposed) and prints
// the sheet on one page; false when the user cancels or the printer fails.
bool PrintSheet(HWND owner, const Sheet& sheet);

}  // namespace win32
