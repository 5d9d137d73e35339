// Standard streams as bytes: the terminal and the files already speak UTF-8.

#include <cstdio>
#include <iostream>

#include "console.h"

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    return ZelmoCalc(std::vector<std::string>(argv + 1, argv + argc));
}

namespace console {

bool WriteOut(std::string_view text) {
    return std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
}

bool FlushOut() { return std::fflush(stdout) == 0 && !std::ferror(stdout); }

void WriteError(std::string_view text) { std::cerr << text; }

bool ReadLine(std::string& line) { return static_cast<bool>(std::getline(std::cin, line)); }

}  // namespace console
