#include "display.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "terminal_text.h"

namespace {

struct HeldMessage {
    QtMsgType type;
    const char* file;
    int line;
    const char* function;
    const char* category;
    QString text;
};

DisplaySettings settings;
void (*exitHook)() = nullptr;
std::vector<HeldMessage> held;

void WhileConnecting(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type != QtFatalMsg) {
        held.push_back(
            {type, context.file, context.line, context.function, context.category, text});
        return;
    }
    // No platform could be started: Qt aborts once this returns, so this does not.
    if (text.contains(QLatin1String("platform plugin"))) {
        // Which platform it did not find it has said on its way.
        for (const HeldMessage& message : held) {
            if (qstrcmp(message.category, "qt.qpa.plugin") == 0 &&
                message.text.startsWith(QLatin1String("Could not find"))) {
                settings.platformFound = false;
            }
        }
    } else {
        // The platform started and found no screen of its own (eglfs, say): its words say why.
        settings.failure = text.section(QLatin1Char('\n'), 0, 0).trimmed().toStdString();
    }
    std::fputs(NoDisplayMessage(settings).c_str(), stderr);
    if (exitHook != nullptr) exitHook();
    std::_Exit(1);  // nothing else to tidy: no window, and Qt is half set up
}

std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::string() : std::string(value);
}

std::string PlatformArgument(int argc, char** argv) {
    for (int i = 1; i + 1 < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "-platform" || arg == "--platform") return argv[i + 1];
    }
    return {};
}

// How a display variable stands: "DISPLAY=:1" or "DISPLAY unset".
std::string Named(std::string_view variable, const std::string& value) {
    return std::string(variable) + (value.empty() ? " unset" : "=" + value);
}

bool StartsWith(const std::string& text, std::string_view prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

std::string NoDisplayMessage(const DisplaySettings& s) {
    std::string chosen;  // which setting named the platform, and what it named
    std::string platform;
    if (!s.platformArgument.empty()) {
        chosen = "-platform " + s.platformArgument;
        platform = s.platformArgument;
    } else if (!s.platform.empty()) {
        chosen = "QT_QPA_PLATFORM=" + s.platform;
        platform = s.platform;
    }
    std::string why;
    if (platform.empty()) {
        // Qt's own choice: Wayland in a Wayland session, else (or when that fails) X11.
        why = Named("DISPLAY", s.display);
        if (s.sessionType == "wayland") {
            why = "XDG_SESSION_TYPE=wayland, " + Named("WAYLAND_DISPLAY", s.waylandDisplay) + ", " +
                  why;
        }
    } else if (!s.platformFound) {
        why = chosen + ", a platform that is not installed";
    } else if (StartsWith(platform, "xcb")) {
        why = chosen + ", " + Named("DISPLAY", s.display);
    } else if (StartsWith(platform, "wayland")) {
        why = chosen + ", " + Named("WAYLAND_DISPLAY", s.waylandDisplay);
    } else {
        why = chosen + ", which could not start";
        if (!s.failure.empty()) why += ": " + s.failure;
    }
    // The settings are the user's to write, and Qt's words may quote them: a DISPLAY holding an
    // escape sequence must not reach the terminal as one.
    return "zelmo: no display could be opened (" + TerminalEscaped(why) + ")\n";
}

std::unique_ptr<QApplication> OpenApplication(int& argc, char** argv, void (*atExit)()) {
    settings = {.platformArgument = PlatformArgument(argc, argv),
                .platform = Env("QT_QPA_PLATFORM"),
                .display = Env("DISPLAY"),
                .waylandDisplay = Env("WAYLAND_DISPLAY"),
                .sessionType = Env("XDG_SESSION_TYPE")};
    exitHook = atExit;
    const QtMessageHandler before = qInstallMessageHandler(WhileConnecting);
    auto app = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(before);
    for (const HeldMessage& message : held) {
        const QMessageLogContext context(message.file, message.line, message.function,
                                         message.category);
        qt_message_output(message.type, context, message.text);
    }
    held.clear();
    return app;
}
