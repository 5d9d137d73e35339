// zelmo-calc: the three amounts from the command line, over the same core as the window.
//
//   zelmo-calc KNOWN AMOUNT [--discount P] [--share P] [--level L] [--values]
//   zelmo-calc KNOWN AMOUNT [--discount P] [--share P] [--level L] --sheet [--date D]
//   zelmo-calc [--values] < lines of KNOWN<TAB>AMOUNT<TAB>DISCOUNT<TAB>SHARE<TAB>LEVEL
//
// Lines from standard input run in order on one CalcState, as the window's events do.

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calc_state.h"
#include "calculations.h"
#include "console.h"
#include "edits.h"
#include "explanation.h"
#include "fee_schedule.h"
#include "known_field.h"
#include "number_text.h"
#include "results.h"
#include "sheet.h"
#include "sheet_text.h"
#include "terminal_text.h"

namespace {

constexpr std::string_view kUsage =
    "Usage: zelmo-calc KNOWN AMOUNT [--discount P] [--share P] [--level L] [--values]\n"
    "                  [--capital] [--explain]\n"
    "       zelmo-calc KNOWN AMOUNT [--discount P] [--share P] [--level L] --sheet\n"
    "                  [--date YYYY-MM-DD]\n"
    "       zelmo-calc [--values] [--capital] [--explain] < lines\n"
    "\n"
    "Works out the fee base, the appraisal fee and the amount in hand from one of them.\n"
    "\n"
    "  KNOWN          which amount is given: income (计费基数), fee (评估费) or gain (到手金额)\n"
    "  AMOUNT         the given amount, as it would be typed\n"
    "  --discount P   discount or markup in percent (default 100)\n"
    "  --share P      share in percent (default 10)\n"
    "  --level L      fee level: 上限, 中间 or 下限 (default 上限)\n"
    "  --values       also print income, fee, gain, discount and share as stored\n"
    "  --capital      also print the two computed amounts in capitals (人民币…元整)\n"
    "  --explain      after each result, a line \"# NAME：…\" for each computed amount\n"
    "                 saying how it was reached\n"
    "  --sheet        print the fee calculation sheet (评估收费计算单) as plain text\n"
    "  --date D       the sheet's date, YYYY-MM-DD (default today's local date)\n"
    "  -h, --help     print this help\n"
    "  -V, --version  print the version\n"
    "  --             end of options\n"
    "\n"
    "An option's value may follow it or be joined to it: --share 5 or --share=5.\n"
    "AMOUNT, --discount and --share are read as typed into the window; one number as a\n"
    "whole with group separators (\"91,250\") reads as pasted, without them.\n"
    "\n"
    "Without KNOWN, each line of standard input is "
    "KNOWN<TAB>AMOUNT<TAB>DISCOUNT<TAB>SHARE<TAB>LEVEL,\n"
    "and all lines run in order on one set of working values, as in the window.\n"
    "Output: fee base, appraisal fee and amount in hand, tab-separated; the known one as given.\n";

// The English names of the known amounts, indexed by KnownField; each also goes by the
// window's name for it.
constexpr std::array<std::string_view, kAmountCount> kKnownKeys = {"income", "fee", "gain"};

std::optional<KnownField> KnownFromText(std::string_view text) {
    for (std::size_t i = 0; i < kAmountCount; ++i) {
        if (text == kKnownKeys[i] || text == kKnownFields[i].amount) {
            return static_cast<KnownField>(i);
        }
    }
    return std::nullopt;
}

struct Inputs {
    std::string_view given;   // the known amount as written out
    std::string_view amount;  // and as read
    std::string_view discount;
    std::string_view share;
    std::string_view level;
};

void AppendValue(std::string& out, double value) {
    out += '\t';
    out += ShortestText(value);
}

// The first character of `text` that a terminal must not be sent as it is (TerminalCharAt), if
// any: a control first, else a byte of no UTF-8 character, else an unseen format character.
std::optional<TerminalCharKind> Unprintable(std::string_view text) {
    std::optional<TerminalCharKind> found;
    for (std::size_t i = 0; i < text.size();) {
        const TerminalChar c = TerminalCharAt(text, i);
        if (c.kind == TerminalCharKind::Control) return c.kind;
        if (c.kind == TerminalCharKind::NotUtf8 || (c.kind == TerminalCharKind::Unseen && !found)) {
            found = c.kind;
        }
        i += c.length;
    }
    return found;
}

// Writes a field read from the input into the output as Shortened shows it in a message, but
// whole: a known amount of "5\r9999" would show on a terminal as 9999, one holding an escape
// sequence could rewrite the lines above it, and one holding a right-to-left override would
// show the amounts after it backwards. A field of printable characters is written as it
// is, without a copy; any other in pieces, so that it takes no more memory than its line.
bool WriteField(std::string_view text) {
    if (!Unprintable(text)) return console::WriteOut(text);
    std::string piece;
    for (std::size_t i = 0; i < text.size();) {
        piece.clear();
        i = AppendTerminalEscaped(piece, text, i, std::size_t{1} << 16);
        if (!console::WriteOut(piece)) return false;
    }
    return true;
}

// What each output line holds beyond the three amounts.
struct Extras {
    bool values = false;    // the five working values as stored
    bool capitals = false;  // the capitals of the two computed amounts
    bool explain = false;   // a line for each computed amount saying how it was reached
};

// Runs one calculation and writes its output line. The known amount is written as it was
// given, through WriteField: it may be as long as the line.
bool Calculate(CalcState& state, KnownField field, const Inputs& in, const Extras& extras) {
    CalcSteps steps;
    // The three display texts and why each is not computable, in the order of the window's
    // boxes (fee base, appraisal fee, amount in hand); the known one as given.
    const auto known = static_cast<std::size_t>(field);
    const CalculationRow& row = kCalculations[known];
    const CalcTexts t = row.run(state, in.amount, in.discount, in.share, in.level, &steps);
    std::array<std::string_view, kAmountCount> shown;
    std::array<Uncomputable, kAmountCount> why{};
    shown[known] = in.given;
    shown[row.first] = t.first.text;
    why[row.first] = t.first.why;
    shown[row.second] = t.second.text;
    why[row.second] = t.second.why;
    const auto computed = [known](std::size_t i) { return i != known; };
    std::string rest;  // what follows the three amounts
    if (extras.values) {
        for (double v : {state.income, state.fee, state.gain, state.discount, state.share}) {
            AppendValue(rest, v);
        }
    }
    if (extras.capitals) {
        for (std::size_t i = 0; i < shown.size(); ++i) {
            if (!computed(i)) continue;
            const std::string capitals = CapitalsOfShown(shown[i]);
            rest += '\t';
            rest += capitals.empty() ? kNotComputable : std::string_view(capitals);
        }
    }
    rest += '\n';
    if (extras.explain) {
        for (std::size_t i = 0; i < shown.size(); ++i) {
            if (!computed(i)) continue;
            rest += "# ";
            rest += kKnownFields[i].amount;
            rest += "：";
            rest += why[i] == Uncomputable::None ? Explain(field, i, steps, state)
                                                 : std::string(ReasonText(why[i]));
            rest += '\n';
        }
    }
    // The amounts, the known one as given, as WriteField writes a field of the input.
    for (std::size_t i = 0; i < shown.size(); ++i) {
        if (i > 0 && !console::WriteOut("\t")) return false;
        if (!(computed(i) ? console::WriteOut(shown[i]) : WriteField(shown[i]))) return false;
    }
    return console::WriteOut(rest);
}

// Runs one calculation and writes the calculation sheet of what it gave, as the window's
// sheet would be after the same calculation.
bool WriteSheet(KnownField field, const Inputs& in, SheetDate date) {
    CalcState state;
    CalcSteps steps;
    const auto known = static_cast<std::size_t>(field);
    const CalculationRow& row = kCalculations[known];
    const CalcTexts t = row.run(state, in.amount, in.discount, in.share, in.level, &steps);
    SheetSource source;
    source.known = field;
    source.boxes[known] = in.amount;
    source.boxes[row.first] = t.first.text;
    source.boxes[row.second] = t.second.text;
    source.settings[static_cast<std::size_t>(Setting::Level)] = in.level;
    source.settings[static_cast<std::size_t>(Setting::Discount)] = in.discount;
    source.settings[static_cast<std::size_t>(Setting::Share)] = in.share;
    source.shown = ShownCalculation{field, steps, state, t};
    // The sheet quotes a setting that it could not read as it was typed: each of its lines is
    // escaped as a field of the input is (WriteField).
    const std::string text = SheetText(MakeSheet(source, date));
    std::string shown;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        AppendTerminalEscaped(shown, std::string_view(text).substr(at, end - at), 0,
                              std::string::npos / 2);
        shown += '\n';
        at = end + 1;
    }
    return console::WriteOut(shown);
}

// A date written YYYY-MM-DD, if it is one that the calendar has: the years begin with 1 (the
// year before it is 1 BC, which a sheet does not write as 0年) and end with four digits.
std::optional<SheetDate> DateFromText(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    const auto number = [&](std::size_t from, std::size_t count) -> std::optional<unsigned> {
        unsigned value = 0;
        const char* first = text.data() + from;
        const auto [end, error] = std::from_chars(first, first + count, value);
        if (error != std::errc() || end != first + count) return std::nullopt;
        return value;
    };
    const std::optional<unsigned> year = number(0, 4);
    const std::optional<unsigned> month = number(5, 2);
    const std::optional<unsigned> day = number(8, 2);
    if (!year || !month || !day || *year == 0) return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year(static_cast<int>(*year)),
                                           std::chrono::month(*month), std::chrono::day(*day)};
    if (!date.ok()) return std::nullopt;
    return SheetDate{static_cast<int>(*year), *month, *day};
}

// The five fields of a line, or how many fields it has when they are not five.
struct Fields {
    std::array<std::string_view, 5> field;
    std::size_t count;
};

Fields SplitTabs(std::string_view line) {
    Fields f{{}, static_cast<std::size_t>(std::count(line.begin(), line.end(), '\t')) + 1};
    if (f.count != f.field.size()) return f;
    for (std::string_view& field : f.field) {
        const std::size_t tab = line.find('\t');
        field = line.substr(0, tab);
        line.remove_prefix(tab == std::string_view::npos ? line.size() : tab + 1);
    }
    return f;
}

// `text` for a message: its start and "…" if it would not fit on a line of a terminal (a line
// or an argument may be any length), and each character a terminal must not take as it is
// escaped (AppendTerminalEscaped), so that what was read cannot send the terminal escape
// sequences, reorder the message or forge lines of its own.
std::string Shortened(std::string_view text) {
    constexpr std::size_t kMost = 80;
    std::size_t cut = text.size();
    if (cut > kMost) {
        cut = kMost;
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    }
    std::string shown;
    AppendTerminalEscaped(shown, text.substr(0, cut), 0, std::string::npos / 2);
    if (cut < text.size()) shown += "…";
    return shown;
}

void LineError(long number, std::string_view problem) {
    console::WriteError("line " + std::to_string(number) + ": " + std::string(problem) + "\n");
}

int CannotWrite() {
    console::WriteError("zelmo-calc: cannot write the output\n");
    return 1;
}

int RunLines(const Extras& extras) {
    CalcState state;
    std::string line;
    std::string error;
    bool allGood = true;
    for (long number = 1;; ++number) {
        const ReadResult read = console::ReadLine(line, error);
        if (read == ReadResult::End) break;
        if (read == ReadResult::Failed) {
            console::WriteError("zelmo-calc: cannot read standard input: " + error + "\n");
            allGood = false;
            break;
        }
        if (read == ReadResult::TooLong) {
            LineError(number, "too long to hold in memory");
            allGood = false;
            continue;
        }
        std::string_view text(line);
        if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
        if (text.empty()) continue;
        const Fields f = SplitTabs(text);
        if (f.count != f.field.size()) {
            LineError(number, "expected 5 tab-separated fields, found " + std::to_string(f.count));
            allGood = false;
            continue;
        }
        const std::optional<KnownField> known = KnownFromText(f.field[0]);
        if (!known) {
            LineError(number,
                      "unknown KNOWN \"" + Shortened(f.field[0]) + "\" (income, fee or gain)");
            allGood = false;
            continue;
        }
        try {
            if (!Calculate(state, *known,
                           {f.field[1], f.field[1], f.field[2], f.field[3], f.field[4]}, extras)) {
                break;
            }
        } catch (const std::bad_alloc&) {
            // The calculation reads each text once more; a line that fills memory can leave no
            // room for that.
            LineError(number, "too long to work out in memory");
            allGood = false;
        }
    }
    if (!console::FlushOut()) return CannotWrite();
    return allGood ? 0 : 1;
}

int Usage(std::string_view problem) {
    console::WriteError("zelmo-calc: " + std::string(problem) + "\n\n" + std::string(kUsage));
    return 2;
}

// Prints a text that --help or --version asked for.
int Print(std::string_view text) {
    return console::WriteOut(text) && console::FlushOut() ? 0 : CannotWrite();
}

}  // namespace

int ZelmoCalc(const std::vector<std::string>& args) {
    std::vector<std::string_view> positional;
    // Read as the window reads a paste: a copied "91,250" is 91250.
    std::string discount = "100";
    std::string share = "10";
    std::string_view level = "上限";
    bool settingGiven = false;
    bool sheet = false;
    std::optional<std::string_view> dateText;
    Extras extras;
    bool optionsEnded = false;
    const std::size_t argc = args.size();
    for (std::size_t i = 0; i < argc; ++i) {
        // Echoed into the output, a tab or a line break would forge a column or a line, and
        // an escape sequence anything on the terminal. An unseen format character is passed
        // over where a number is read, as in a paste, and escaped where it is echoed.
        const std::optional<TerminalCharKind> kind = Unprintable(args[i]);
        if (kind == TerminalCharKind::Control || kind == TerminalCharKind::NotUtf8) {
            return Usage("argument " + std::to_string(i + 1) +
                         (kind == TerminalCharKind::Control ? " holds a control character"
                                                            : " is not UTF-8"));
        }
    }
    for (std::size_t i = 0; i < argc; ++i) {
        const std::string_view arg = args[i];
        if (optionsEnded || !arg.starts_with("-") || arg == "-" ||
            (!arg.starts_with("--") && arg != "-h" && arg != "-V")) {
            // "-5" is an amount, not an option.
            positional.push_back(arg);
            continue;
        }
        // --option=value, or --option value.
        const std::size_t equals = arg.find('=');
        const std::string_view name = arg.substr(0, equals);
        const bool joined = equals != std::string_view::npos;
        const bool takesValue =
            name == "--discount" || name == "--share" || name == "--level" || name == "--date";
        if (joined && !takesValue) return Usage(Shortened(name) + " takes no value");
        if (name == "--") {
            optionsEnded = true;
        } else if (name == "--help" || name == "-h") {
            return Print(kUsage);
        } else if (name == "--version" || name == "-V") {
            return Print("zelmo-calc " ZELMO_VERSION "\n");
        } else if (name == "--values") {
            extras.values = true;
        } else if (name == "--capital") {
            extras.capitals = true;
        } else if (name == "--explain") {
            extras.explain = true;
        } else if (name == "--sheet") {
            sheet = true;
        } else if (takesValue) {
            if (!joined && i + 1 >= argc) return Usage(Shortened(name) + " needs a value");
            const std::string_view value = joined ? arg.substr(equals + 1) : args[++i];
            if (name == "--date") {
                dateText = value;
                continue;
            }
            if (name == "--discount") {
                discount = PastedText(value);
            } else if (name == "--share") {
                share = PastedText(value);
            } else {
                level = value;
            }
            settingGiven = true;
        } else {
            return Usage("unknown option " + Shortened(arg));
        }
    }

    if (dateText && !sheet) return Usage("--date goes with --sheet");
    if (sheet && (extras.values || extras.capitals || extras.explain)) {
        return Usage(
            "--sheet holds the capitals and explanations; it takes no other output option");
    }
    std::optional<SheetDate> date;
    if (dateText) {
        date = DateFromText(*dateText);
        if (!date)
            return Usage(
                "--date needs a date of the calendar written YYYY-MM-DD (0001-01-01 to "
                "9999-12-31), not \"" +
                Shortened(*dateText) + "\"");
    }
    if (positional.empty()) {
        if (sheet) return Usage("--sheet needs KNOWN AMOUNT");
        if (settingGiven) return Usage("--discount, --share and --level need KNOWN AMOUNT");
        return RunLines(extras);
    }
    if (positional.size() != 2) return Usage("expected KNOWN AMOUNT");
    const std::optional<KnownField> known = KnownFromText(positional[0]);
    if (!known) return Usage("unknown KNOWN \"" + Shortened(positional[0]) + "\"");
    // One run has no last result to carry over: a level must be one of the three.
    if (!LevelFromText(level)) {
        return Usage("unknown level \"" + Shortened(level) + "\" (上限, 中间 or 下限)");
    }

    CalcState state;
    try {
        // The known amount is written as given, and read as pasted.
        const std::string amount = PastedText(positional[1]);
        if (sheet) {
            const Inputs in{positional[1], amount, discount, share, level};
            if (!WriteSheet(*known, in, date ? *date : LocalToday()) || !console::FlushOut()) {
                return CannotWrite();
            }
            return 0;
        }
        if (!Calculate(state, *known, {positional[1], amount, discount, share, level}, extras) ||
            !console::FlushOut()) {
            return CannotWrite();
        }
    } catch (const std::bad_alloc&) {
        console::WriteError("zelmo-calc: the amount is too long to work out in memory\n");
        return 1;
    }
    return 0;
}
