#pragma once

// The calculation sheet through GDI: laid out on any device context (a printer's, or a
// metafile's for the tests), and printed through the common print dialog, which offers every
// printer the system has, "Microsoft Print to PDF" among them.

#include <windows.h>

#include "sheet.h"

namespace win32 {

// SheetArea gives the part of a page of `dc` inside the sheet's margins, in its device units,
// for a page whose top-left corner is at `pageOrigin` (a printer's unprintable edge lies
// before its origin, at minus its physical offset).
RECT SheetArea(HDC dc, POINT pageOrigin);

// DrawSheet lays the sheet out in `area` of `dc`: the title and the date, each section as a
// ruled table of captions and values with the lines under a value in a smaller face, and the
// band table with the band used in bold on a tint; in the Song face, sized for the device, and
// smaller when that is what it takes to fit `area`.
void DrawSheet(HDC dc, const RECT& area, const Sheet& sheet);

// PrintSheet asks for a printer in the common print dialog (A4 portrait proposed) and prints
// the sheet on one page; false when the user cancels or the printer fails.
bool PrintSheet(HWND owner, const Sheet& sheet);

}  // namespace win32
