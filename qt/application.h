#pragma once

class QApplication;

// SetUpApplication readies `app` for the window: its name and desktop file name (the
// application id, by which the desktop finds its menu entry and icon), Qt's own texts (the
// message box's button, the text boxes' context menu) in Simplified Chinese, and a desktop font
// with Simplified Chinese fallbacks for the menus and the message box. Call it before creating
// the window. Returns false when Qt's Chinese translation is not installed; the window works
// without it.
bool SetUpApplication(QApplication& app);
