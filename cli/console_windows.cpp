// Windows: the command line arrives in UTF-16 and becomes UTF-8 here. A console is written in
// UTF-16 with WriteConsoleW, so Chinese and "—" read right whatever its code page; a pipe or a
// file gets the UTF-8 bytes as they are, with LF line ends as on every other system. The
// standard handles are used directly, never through the C runtime's text mode.

#include <windows.h>

#include <algorithm>
#include <climits>
#include <string>

#include "console.h"

namespace {

std::string Narrow(std::wstring_view text) {
    std::string narrow;
    // Converted in pieces that fit an int, never splitting a surrogate pair.
    while (!text.empty()) {
        std::size_t size = std::min<std::size_t>(text.size(), INT_MAX / 4);
        if (size < text.size() && IS_HIGH_SURROGATE(text[size - 1])) --size;
        const int n = static_cast<int>(size);
        const int length =
            WideCharToMultiByte(CP_UTF8, 0, text.data(), n, nullptr, 0, nullptr, nullptr);
        const std::size_t at = narrow.size();
        narrow.resize(at + static_cast<std::size_t>(length));
        WideCharToMultiByte(CP_UTF8, 0, text.data(), n, narrow.data() + at, length, nullptr,
                            nullptr);
        text.remove_prefix(size);
    }
    return narrow;
}

// Widen turns UTF-8 into UTF-16; an invalid byte becomes U+FFFD. The caller hands it whole
// writes, which never end inside a character.
std::wstring Widen(std::string_view text) {
    std::wstring wide;
    while (!text.empty()) {
        std::size_t size = std::min<std::size_t>(text.size(), INT_MAX / 2);
        // Back up to the start of a character when the piece would split one.
        while (size < text.size() && size > 0 && (text[size] & 0xC0) == 0x80) --size;
        const int n = static_cast<int>(size);
        const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), n, nullptr, 0);
        const std::size_t at = wide.size();
        wide.resize(at + static_cast<std::size_t>(length));
        MultiByteToWideChar(CP_UTF8, 0, text.data(), n, wide.data() + at, length);
        text.remove_prefix(size);
    }
    return wide;
}

// The system's own words for an error code, in the user's language, or its number when the
// system has none.
std::string SystemMessage(DWORD code) {
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring_view message(text, length);
    while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r' ||
                                message.back() == L'.' || message.back() == L' ')) {
        message.remove_suffix(1);
    }
    std::string narrow =
        message.empty() ? "Windows error " + std::to_string(code) : Narrow(message);
    LocalFree(text);
    return narrow;
}

bool IsConsole(HANDLE handle) {
    DWORD mode;
    return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode);
}

bool WriteBytes(HANDLE handle, std::string_view text) {
    while (!text.empty()) {
        const DWORD size = static_cast<DWORD>(std::min<std::size_t>(text.size(), 1 << 20));
        DWORD written = 0;
        if (!WriteFile(handle, text.data(), size, &written, nullptr) || written == 0) return false;
        text.remove_prefix(written);
    }
    return true;
}

bool WriteToConsole(HANDLE handle, std::string_view text) {
    const std::wstring converted = Widen(text);
    std::wstring_view wide = converted;
    while (!wide.empty()) {
        // Consoles take a limited amount at a time; a piece ends between two characters.
        std::size_t size = std::min<std::size_t>(wide.size(), 8192);
        if (size < wide.size() && IS_HIGH_SURROGATE(wide[size - 1])) --size;
        DWORD written = 0;
        if (!WriteConsoleW(handle, wide.data(), static_cast<DWORD>(size), &written, nullptr) ||
            written == 0) {
            return false;
        }
        wide.remove_prefix(written);
    }
    return true;
}

// One standard output or error stream: a console, or bytes to a pipe, a file or NUL.
class Output {
public:
    explicit Output(DWORD which) : handle_(GetStdHandle(which)), console_(IsConsole(handle_)) {}

    bool Write(std::string_view text) {
        if (failed_) return false;
        if (console_) return Keep(WriteToConsole(handle_, text));
        // Lines to a pipe or a file are gathered, so that a long input is not one system
        // call a line; a long text goes out as it is, without a copy.
        if (text.size() >= kHeldMax) return Flush() && Keep(WriteBytes(handle_, text));
        held_.append(text);
        return held_.size() < kHeldMax || Flush();
    }

    bool Flush() {
        if (failed_) return false;
        const bool written = WriteBytes(handle_, held_);
        held_.clear();
        return Keep(written);
    }

private:
    static constexpr std::size_t kHeldMax = 1 << 16;

    bool Keep(bool written) {
        failed_ = !written;
        return written;
    }

    HANDLE handle_;
    bool console_;
    bool failed_ = false;
    std::string held_;
};

Output& StandardOutput() {
    static Output output(STD_OUTPUT_HANDLE);
    return output;
}

// Standard input, read in blocks. From a console it is UTF-16, turned into UTF-8; from a pipe
// or a file it is taken as UTF-8 bytes.
class Input {
public:
    Input() : handle_(GetStdHandle(STD_INPUT_HANDLE)), console_(IsConsole(handle_)) {}

    // Replaces `block` with the next bytes; false at the end of the input or when it cannot be
    // read, with `error` saying why then.
    bool Fill(std::string& block, std::string& error) {
        if (console_) return FillFromConsole(block);
        block.resize(1 << 16);
        DWORD read = 0;
        const bool ok =
            ReadFile(handle_, block.data(), static_cast<DWORD>(block.size()), &read, nullptr);
        if (ok && read > 0) {
            block.resize(read);
            return true;
        }
        // The end of a pipe's writer is ERROR_BROKEN_PIPE: the end of the input.
        const DWORD why = ok ? ERROR_SUCCESS : GetLastError();
        if (why != ERROR_SUCCESS && why != ERROR_BROKEN_PIPE && why != ERROR_HANDLE_EOF) {
            error = SystemMessage(why);
        }
        return false;
    }

private:
    bool FillFromConsole(std::string& block) {
        std::wstring wide(4096, L'\0');
        DWORD read = 0;
        if (!ReadConsoleW(handle_, wide.data(), static_cast<DWORD>(wide.size()), &read, nullptr) ||
            read == 0) {
            return false;
        }
        wide.resize(read);
        // Ctrl+Z at the start of a line ends typed input, as Windows programs expect.
        if (wide.front() == L'\x1A') return false;
        // A surrogate pair split between two reads is completed before it is converted.
        if (IS_HIGH_SURROGATE(wide.back())) {
            wchar_t low = 0;
            DWORD more = 0;
            if (ReadConsoleW(handle_, &low, 1, &more, nullptr) && more == 1) wide.push_back(low);
        }
        block = Narrow(wide);
        return true;
    }

    HANDLE handle_;
    bool console_;
};

}  // namespace

int wmain(int argc, wchar_t** argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.push_back(Narrow(argv[i]));
    return ZelmoCalc(args);
}

namespace console {

bool WriteOut(std::string_view text) { return StandardOutput().Write(text); }

bool FlushOut() { return StandardOutput().Flush(); }

void WriteError(std::string_view text) {
    // After the results before it.
    StandardOutput().Flush();
    static Output error(STD_ERROR_HANDLE);
    error.Write(text);
    error.Flush();
}

ReadResult ReadLine(std::string& line, std::string& error) {
    static Input source;
    static LineReader input([](std::string& block, std::string& why) {
        // What waits to be written goes out before the read waits for more.
        StandardOutput().Flush();
        return source.Fill(block, why);
    });
    const ReadResult result = input.Next(line);
    error = input.error();
    return result;
}

}  // namespace console
