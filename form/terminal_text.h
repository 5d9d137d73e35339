#pragma once

// Text from outside the program (a line of input, an argument, an environment variable) that
// is echoed to a terminal, which obeys some of what it is sent: a control character (an escape
// sequence, a carriage return that writes over the line, a bell), a byte that starts no UTF-8
// character (an 8-bit terminal may take 0x9b for the start of an escape sequence), and the
// unseen format characters (the direction overrides, embeddings and isolates, which reorder
// what the rest of the line shows; zero-width spaces and joiners; the line and paragraph
// separators). Each of those is written as an escape instead: the controls and bad bytes as
// \xNN (the C1 control's code point, or the byte), the format characters as \u{NNNN}.

#include <cstddef>
#include <string>
#include <string_view>

enum class TerminalCharKind {
    Printable,  // written as it is
    Control,    // C0, DEL or C1
    NotUtf8,    // a byte that starts no UTF-8 character, or an overlong form or a surrogate
    Unseen,     // a format character that shows nothing, or a line or paragraph separator
};

// TerminalCharAt gives the character of `text` that starts at byte `i` (i < text.size()): its
// length in bytes (1 for a bad byte) and its kind.
struct TerminalChar {
    std::size_t length;
    TerminalCharKind kind;
};
TerminalChar TerminalCharAt(std::string_view text, std::size_t i);

// AppendTerminalEscaped appends the characters of `text` from byte `i` on to `out`, each that
// is not Printable as its escape, until `out` has grown by `most` bytes or more or the text
// has ended; gives where it stopped, at the start of a character. A caller can so write a text
// of any length in pieces.
std::size_t AppendTerminalEscaped(std::string& out, std::string_view text, std::size_t i,
                                  std::size_t most);

// TerminalEscaped gives the whole of `text` with each character that is not Printable as its
// escape.
std::string TerminalEscaped(std::string_view text);
