// Standard streams as bytes: the terminal and the files already speak UTF-8.

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "console.h"
#include "line_reader.h"

int main(int argc, char** argv) {
    return ZelmoCalc(std::vector<std::string>(argv + 1, argv + argc));
}

namespace {

bool ReadBlock(std::string& block, std::string& error) {
    // Whatever is waiting to be written goes out before the read waits: a program that
    // writes a line and waits for its answer gets it.
    std::fflush(stdout);
    block.resize(1 << 16);
    for (;;) {
        const ssize_t got = ::read(STDIN_FILENO, block.data(), block.size());
        if (got > 0) {
            block.resize(static_cast<std::size_t>(got));
            return true;
        }
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) error = std::strerror(errno);
        return false;
    }
}

}  // namespace

namespace console {

bool WriteOut(std::string_view text) {
    return std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
}

bool FlushOut() { return std::fflush(stdout) == 0 && !std::ferror(stdout); }

void WriteError(std::string_view text) {
    // After the results before it, and in one piece.
    std::fflush(stdout);
    std::fwrite(text.data(), 1, text.size(), stderr);
}

ReadResult ReadLine(std::string& line, std::string& error) {
    static LineReader input(ReadBlock);
    const ReadResult result = input.Next(line);
    error = input.error();
    return result;
}

}  // namespace console
