#pragma once

// Standard input as lines, whatever the platform reads it with: blocks of bytes come in through
// a function the platform gives, and each line is handed out whole, however long, or skipped
// to its end when it cannot be held in memory. Lines never use more memory than their own.

#include <functional>
#include <string>

enum class ReadResult {
    Line,     // a line, without its line feed (a carriage return before it stays)
    TooLong,  // a line that could not be held in memory; it was read to its end and dropped
    End,      // no more input
    Failed,   // the input could not be read; error() says why
};

class LineReader {
public:
    // Fill replaces `block` with the next bytes of the input. It returns false at the end of
    // the input, or when the input cannot be read, and then sets `error` to why (empty at the
    // end). It may wait for input; the reader calls it only when it has no whole line left.
    using Fill = std::function<bool(std::string& block, std::string& error)>;

    explicit LineReader(Fill fill) : fill_(std::move(fill)) {}

    ReadResult Next(std::string& line);
    const std::string& error() const { return error_; }

private:
    ReadResult NextLine(std::string& line);

    Fill fill_;
    std::string block_;
    std::size_t at_ = 0;
    bool ended_ = false;
    bool first_ = true;
    std::string error_;
};
