#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "form_view.h"
#include "known_field.h"
#include "usage_page.h"

// The title of the help message, the application's own title.
inline constexpr std::string_view kAppTitle = "Zelmo评估收费计算器";

// The help message: where the usage instructions are, the address a link.
inline constexpr std::array<MessagePart, 3> kHelpMessage = {{
    {MessagePart::Kind::Text, "使用方法详见 "},
    {MessagePart::Kind::Link, UsagePageAddress},
    {MessagePart::Kind::Text, ""},
}};

// PlainText gives a message's parts as one text, each link as its address: what a view shows
// for a reader to select and copy.
std::string PlainText(std::span<const MessagePart> parts);

// HelpText is the help message as plain text.
inline std::string HelpText() { return PlainText(kHelpMessage); }

// Load readies the window once, after its controls exist and before it is first shown: it
// places the window at LoadPositionTwips of the screen, enables Text1 and writes "0" into it,
// then sets the descriptions of the fee base known (DescribeKnownField).
void Load(FormView& view);

// SelectKnownField makes `field` the known amount. Each setting goes to all three boxes before
// the next starts: enabled (its box alone), look (its box 3-D, the others flat), text (its box
// empty, the others "0", the whole number 0 as text and not a formatted amount), then the focus
// into its box, the back colours (its box KnownColor, the others the window colour), and the
// note. Only then does it set the descriptions (DescribeKnownField) and ask the screen reader
// to say the focused box afresh. It calculates nothing and touches neither the settings nor
// CalcState.
void SelectKnownField(FormView& view, KnownField field);
