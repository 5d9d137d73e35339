#include "line_reader.h"

#include <new>

ReadResult LineReader::Next(std::string& line) {
    const ReadResult result = NextLine(line);
    // Notepad and PowerShell begin UTF-8 files with a byte-order mark. It is looked for in the
    // first line, not the first block: a pipe may hand it out a byte at a time.
    if (first_ && result == ReadResult::Line && line.starts_with("\xEF\xBB\xBF")) line.erase(0, 3);
    first_ = false;
    return result;
}

ReadResult LineReader::NextLine(std::string& line) {
    line.clear();
    bool tooLong = false;
    bool any = false;
    for (;;) {
        if (at_ == block_.size()) {
            block_.clear();
            at_ = 0;
            if (ended_ || !fill_(block_, error_)) {
                ended_ = true;
                block_.clear();
                if (!error_.empty()) return ReadResult::Failed;
                if (tooLong) return ReadResult::TooLong;
                return any ? ReadResult::Line : ReadResult::End;
            }
            continue;
        }
        any = true;
        const std::size_t end = block_.find('\n', at_);
        const std::size_t stop = end == std::string::npos ? block_.size() : end;
        if (!tooLong) {
            try {
                line.append(block_, at_, stop - at_);
            } catch (const std::bad_alloc&) {
                tooLong = true;
                std::string().swap(line);
            }
        }
        at_ = end == std::string::npos ? stop : end + 1;
        if (end != std::string::npos) return tooLong ? ReadResult::TooLong : ReadResult::Line;
    }
}
