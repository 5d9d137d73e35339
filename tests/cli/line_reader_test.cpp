// LineReader over blocks as a pipe hands them out: lines and the byte-order mark split
// anywhere between two reads.

#include "line_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Every line the reader gives for `blocks`, one block a read.
std::vector<std::string> Lines(const std::vector<std::string>& blocks) {
    std::size_t next = 0;
    LineReader reader([&](std::string& block, std::string&) {
        if (next == blocks.size()) return false;
        block = blocks[next++];
        return true;
    });
    std::vector<std::string> lines;
    std::string line;
    while (reader.Next(line) == ReadResult::Line) lines.push_back(line);
    return lines;
}

struct Case {
    const char* name;
    std::vector<std::string> blocks;
    std::vector<std::string> lines;
};

TEST(LineReader, LinesAndByteOrderMarkAcrossReads) {
    const Case cases[] = {
        // The mark that Notepad writes, whole or split as a slow pipe splits it.
        {"mark whole", {"\xEF\xBB\xBFincome\n"}, {"income"}},
        {"mark split 1+2", {"\xEF", "\xBB\xBFincome\n"}, {"income"}},
        {"mark split 2+1", {"\xEF\xBB", "\xBFincome\n"}, {"income"}},
        {"mark a byte a read", {"\xEF", "\xBB", "\xBF", "income\n"}, {"income"}},
        // Only a whole mark at the very start of the input is dropped.
        {"not a mark", {"\xEF\xBB", "x\n"}, {"\xEF\xBBx"}},
        {"mark on line 2", {"a\n\xEF\xBB\xBF", "x\n"}, {"a", "\xEF\xBB\xBFx"}},
        {"mark after an empty line", {"\n\xEF\xBB\xBF", "x"}, {"", "\xEF\xBB\xBFx"}},
        // A line split anywhere; its carriage return stays; the last needs no line feed.
        {"split line", {"inc", "ome\r", "\nfee"}, {"income\r", "fee"}},
        {"empty reads between", {"a", "", "b\n", ""}, {"ab"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Lines(c.blocks), c.lines) << c.name;
    }
}

}  // namespace
