#pragma once

// zelmo-calc's side of the operating system: its arguments, standard input, output and error,
// all in UTF-8. console_posix.cpp passes bytes through as they are; console_windows.cpp turns
// the UTF-16 command line into UTF-8 and writes to a console in UTF-16, where the console's
// code page would otherwise decide how the bytes read.

#include <string>
#include <string_view>
#include <vector>

#include "line_reader.h"

// ZelmoCalc is the program: it takes the arguments after the program's name, in UTF-8, and
// returns the exit status. zelmo_calc.cpp defines it; each platform's entry point calls it.
int ZelmoCalc(const std::vector<std::string>& args);

namespace console {

// WriteOut adds `text` to standard output. Returns false once the output cannot be written;
// nothing more is written after that.
bool WriteOut(std::string_view text);

// FlushOut writes what WriteOut holds back. Returns false if any of the output was lost.
bool FlushOut();

// WriteError writes `text` to standard error at once, in one piece, after what standard output
// holds. A failure is ignored: there is nowhere left to say it.
void WriteError(std::string_view text);

// ReadLine reads the next line of standard input into `line`, without its line feed (a
// carriage return before it stays; a byte-order mark at the very start is dropped). Before it
// waits for input, what standard output holds is written. On ReadResult::Failed, `error` says
// why the input cannot be read.
ReadResult ReadLine(std::string& line, std::string& error);

}  // namespace console
