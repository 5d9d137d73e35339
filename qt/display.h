#pragma once

#include <QApplication>
#include <memory>
#include <string>

// The settings that choose where the window opens, as Qt reads them.
struct DisplaySettings {
    std::string platformArgument;  // the value of a -platform argument; empty without one
    std::string platform;          // QT_QPA_PLATFORM
    std::string display;           // DISPLAY
    std::string waylandDisplay;    // WAYLAND_DISPLAY
    std::string sessionType;       // XDG_SESSION_TYPE
    bool platformFound = true;     // whether Qt found the platform it tried (its plugin)
    std::string failure = {};      // why the platform found could not start, in Qt's words
};

// The one line (with its line break) that says no display could be opened and which setting
// named the one that was tried; what the settings and Qt wrote in it escaped for a terminal
// (TerminalEscaped).
std::string NoDisplayMessage(const DisplaySettings& settings);

// Creates the application on the display that the environment and `argv` name. Where none can
// be opened, Qt would abort (a core file, and a message that blames the installation): this
// writes NoDisplayMessage to stderr instead, calls `atExit`, and ends the program with status 1.
// What Qt writes while it connects is held back, and passed on once it has connected.
std::unique_ptr<QApplication> OpenApplication(int& argc, char** argv, void (*atExit)());
