// The page's way into the form: a plain C interface that the page's script calls, and a
// FormView whose calls go out to the page (web/view_library.js). Every text crosses in the
// heap with its length, never on the stack, so a box may hold any amount of text.

#include <emscripten/emscripten.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

#include "calc_state.h"
#include "commands.h"
#include "edits.h"
#include "events.h"
#include "explanation.h"
#include "faces.h"
#include "fit.h"
#include "form_view.h"
#include "key_releases.h"
#include "layout.h"
#include "list_steps.h"
#include "long_text.h"
#include "sheet.h"
#include "usage_page.h"

// What the page implements: web/view_library.js hands each call to the page's view object.
// A text the page returns is a block it took with malloc, which the caller frees.
extern "C" {
std::uint32_t zelmo_view_back_color(int box);
char* zelmo_view_box_text(int box, std::size_t* length);
char* zelmo_view_combo_text(int setting, std::size_t* length);
void zelmo_view_show_amount(int box, const char* text, std::size_t textLength, const char* note,
                            std::size_t noteLength);
void zelmo_view_set_box_text(int box, const char* text, std::size_t length);
void zelmo_view_set_enabled(int box, int enabled);
void zelmo_view_set_look(int box, int look);
void zelmo_view_set_back_color(int box, std::uint32_t color);
void zelmo_view_focus(int box);
int zelmo_view_has_focus(int box);
void zelmo_view_set_note(const char* text, std::size_t length);
void zelmo_view_set_description(const char* control, std::size_t controlLength, const char* text,
                                std::size_t length);
void zelmo_view_announce_focus(int box);
// A message's parts come one call each (`link` 1 for a link), then the message itself.
void zelmo_view_message_part(int link, const char* text, std::size_t length);
void zelmo_view_show_message(const char* title, std::size_t titleLength);
// The width, in pixels, of the amount being fitted lettered at `pixels` (see zelmo_fit_amount).
int zelmo_view_measure_amount(int pixels);
// The height, in pixels, of the sheet laid out for print at `scale` (see zelmo_sheet_scale).
double zelmo_view_sheet_height(double scale);
}

namespace {

std::string Take(char* block, std::size_t length) {
    std::string text(block, length);
    std::free(block);
    return text;
}

int Box(std::size_t box) { return static_cast<int>(box); }

// An amount box whose text is too long for the browser's own field to edit (a paste of
// megabytes) holds it here, in the form's editing model; the page's field shows a slice of it.
struct LongBox {
    bool on = false;
    long_text::LongEdit edit;
};
LongBox longBoxes[kAmountCount];
bool LongOn(int box) {
    return box >= 0 && box < static_cast<int>(kAmountCount) && longBoxes[box].on;
}
long_text::LongEdit& LongOf(int box) { return longBoxes[box].edit; }

class PageView final : public FormView {
public:
    ColorValue BackColor(std::size_t box) const override {
        return ColorValue{zelmo_view_back_color(Box(box))};
    }
    std::string BoxText(std::size_t box) const override {
        if (box < kAmountCount && longBoxes[box].on)
            return long_text::Utf8(longBoxes[box].edit.Text());
        std::size_t length = 0;
        char* text = zelmo_view_box_text(Box(box), &length);
        return Take(text, length);
    }
    std::string ComboText(Setting setting) const override {
        std::size_t length = 0;
        char* text = zelmo_view_combo_text(static_cast<int>(setting), &length);
        return Take(text, length);
    }
    void ShowAmount(std::size_t box, std::string_view text, std::string_view note) override {
        zelmo_view_show_amount(Box(box), text.data(), text.size(), note.data(), note.size());
    }
    void SetBoxText(std::size_t box, std::string_view text) override {
        zelmo_view_set_box_text(Box(box), text.data(), text.size());
    }
    void SetEnabled(std::size_t box, bool enabled) override {
        zelmo_view_set_enabled(Box(box), enabled ? 1 : 0);
    }
    void SetLook(std::size_t box, Look look) override {
        zelmo_view_set_look(Box(box), look == Look::ThreeD ? 0 : 1);
    }
    void SetBackColor(std::size_t box, ColorValue color) override {
        zelmo_view_set_back_color(Box(box), color.value);
    }
    void Focus(std::size_t box) override { zelmo_view_focus(Box(box)); }
    bool HasFocus(std::size_t box) const override { return zelmo_view_has_focus(Box(box)) != 0; }
    void SetNote(std::string_view note) override { zelmo_view_set_note(note.data(), note.size()); }
    void AnnounceFocus(std::size_t box) override { zelmo_view_announce_focus(Box(box)); }
    // A page is laid out by the browser: it has no screen to measure and no frame to place.
    TwipsSize ScreenSize() const override { return {0, 0}; }
    void MoveWindow(TwipsPoint) override {}
    void ShowMessage(std::string_view title, std::span<const MessagePart> parts) override {
        for (const MessagePart& part : parts) {
            zelmo_view_message_part(part.kind == MessagePart::Kind::Link ? 1 : 0, part.text.data(),
                                    part.text.size());
        }
        zelmo_view_show_message(title.data(), title.size());
    }
    // A page does not close its tab; the page offers no 退出.
    void CloseWindow() override {}

protected:
    void SetDescription(layout::ControlId control, std::string_view text) override {
        const std::string_view name = layout::kControls[control.index].name;
        zelmo_view_set_description(name.data(), name.size(), text.data(), text.size());
    }
};

CalcState state;
PageView view;

// For each wired control that takes key releases (by its row in the wiring table), what it
// owes for input-method events.
InputMethodDebt debts[kWiring.size()];
// And whether the change of the text that the key down made has run already.
EditKeys keys[kWiring.size()];
// Where each key held down was pressed, and in which wired control (its row) if in one.
KeyPresses presses;

bool TakesKeys(int control) {
    return control >= 0 && control < static_cast<int>(kWiring.size()) &&
           kWiring[static_cast<std::size_t>(control)].kind == EventKind::KeyUp;
}

// The tables as JSON, for the page to build its controls from.
class Json {
public:
    Json& Raw(std::string_view text) {
        out_ += text;
        return *this;
    }
    Json& Str(std::string_view text) {
        out_ += '"';
        for (const char c : text) {
            const auto u = static_cast<unsigned char>(c);
            if (c == '"' || c == '\\') {
                out_ += '\\';
                out_ += c;
            } else if (u < 0x20) {
                static constexpr char kHex[] = "0123456789abcdef";
                out_ += "\\u00";
                out_ += kHex[u >> 4];
                out_ += kHex[u & 15];
            } else {
                out_ += c;
            }
        }
        out_ += '"';
        return *this;
    }
    Json& Key(std::string_view key) {
        Comma();
        Str(key);
        out_ += ':';
        first_ = true;
        return *this;
    }
    Json& Num(double value) {
        Comma();
        std::string number = std::to_string(value);
        while (number.back() == '0') number.pop_back();
        if (number.back() == '.') number.pop_back();
        out_ += number;
        return *this;
    }
    Json& Value(std::string_view text) {
        Comma();
        return Str(text);
    }
    Json& Bool(bool value) {
        Comma();
        out_ += value ? "true" : "false";
        return *this;
    }
    Json& Open(char bracket) {
        Comma();
        out_ += bracket;
        first_ = true;
        return *this;
    }
    Json& Close(char bracket) {
        out_ += bracket;
        first_ = false;
        return *this;
    }
    const std::string& Text() const { return out_; }

private:
    void Comma() {
        if (!first_) out_ += ',';
        first_ = false;
    }
    std::string out_;
    bool first_ = true;
};

constexpr const char* KindName(layout::Kind kind) {
    switch (kind) {
        case layout::Kind::PictureBox:
            return "PictureBox";
        case layout::Kind::Label:
            return "Label";
        case layout::Kind::ComboBox:
            return "ComboBox";
        case layout::Kind::CommandButton:
            return "CommandButton";
        case layout::Kind::TextBox:
            return "TextBox";
    }
    return "";
}

std::string Tables() {
    Json j;
    j.Open('{');
    j.Key("form").Open('{');
    j.Key("name").Value(layout::kForm.name).Key("caption").Value(layout::kForm.caption);
    j.Key("clientWidth").Num(layout::kForm.clientWidth);
    j.Key("clientHeight").Num(layout::kForm.clientHeight);
    j.Key("backColor").Num(layout::kForm.backColor.value);
    j.Key("fontPoints").Num(layout::kForm.fontPoints);
    j.Close('}');
    j.Key("appTitle").Value(kAppTitle);
    // For each platform (Any: a platform the page does not know), the Song face and its
    // stand-ins, then the sans ones (the menus, the message).
    j.Key("faces").Open('[');
    for (auto [platform, name] :
         {std::pair{FacePlatform::Any, ""}, std::pair{FacePlatform::Windows, "windows"},
          std::pair{FacePlatform::MacOS, "macos"}, std::pair{FacePlatform::Linux, "linux"}}) {
        j.Open('{').Key("platform").Value(name);
        j.Key("song").Open('[').Value(kSongFace);
        for (std::string_view family : FacesFirstOn(platform, kSongFallbacks)) j.Value(family);
        j.Close(']');
        j.Key("sans").Open('[');
        for (std::string_view family : FacesFirstOn(platform, kSansFallbacks)) j.Value(family);
        j.Close(']');
        j.Close('}');
    }
    j.Close(']');
    j.Key("colourRoles").Open('[');
    for (const ColourRole& r : kColourRoles) {
        j.Open('{').Key("value").Num(ValueOf(r.role).value).Key("name").Value(r.name);
        if (r.role == SystemColor::ActiveBorder) j.Key("fallback").Num(kActiveBorderGrey.value);
        j.Close('}');
    }
    j.Close(']');
    j.Key("controls").Open('[');
    for (const layout::Control& c : layout::kControls) {
        j.Open('{');
        j.Key("name").Value(c.name).Key("kind").Value(KindName(c.kind));
        j.Key("rect").Open('[').Num(c.rect.left).Num(c.rect.top).Num(c.rect.width);
        j.Num(c.rect.height).Close(']');
        j.Key("fontPoints").Num(c.fontPoints).Key("text").Value(c.text);
        j.Key("items").Open('[');
        for (std::string_view item : c.items) j.Value(item);
        j.Close(']');
        j.Key("enabled").Bool(c.enabled);
        j.Key("backColor").Num(layout::BackColorOf(c).value);
        j.Key("foreColor").Num(layout::ForeColorOf(c).value);
        j.Key("tabIndex").Num(c.tabIndex);
        j.Key("accessibleName").Value(c.accessibleName).Key("buddy").Value(c.buddy);
        j.Key("heard").Bool(c.heard).Key("note").Bool(c.name == layout::kNoteLabel);
        j.Close('}');
    }
    j.Close(']');
    j.Key("menus").Open('[');
    for (const layout::Menu& m : layout::kMenus) {
        j.Open('{').Key("name").Value(m.name).Key("caption").Value(m.caption);
        j.Key("items").Open('[');
        for (const layout::MenuItem& item : m.items) {
            j.Open('{').Key("name").Value(item.name).Key("caption").Value(item.caption).Close('}');
        }
        j.Close(']').Close('}');
    }
    j.Close(']');
    j.Key("wiring").Open('[');
    for (const WiredEvent& w : kWiring) {
        j.Open('{').Key("control").Value(w.control);
        j.Key("kind").Value(w.kind == EventKind::KeyUp ? "KeyUp" : "Click");
        j.Key("event").Num(static_cast<int>(w.event));
        // The item that closes the window, which a page does not do to its tab.
        j.Key("closes").Bool(w.event == Event::QuitClick);
        j.Key("row").Num(static_cast<double>(&w - kWiring.data())).Close('}');
    }
    j.Close(']');
    j.Key("knownFields").Open('[');
    for (const KnownFieldRow& k : kKnownFields) {
        j.Open('{').Key("box").Value(k.box).Key("button").Value(k.button);
        j.Key("note").Value(k.note).Key("amount").Value(k.amount).Close('}');
    }
    j.Close(']');
    j.Key("settingCombos").Open('[');
    for (std::string_view name : layout::kSettingCombos) j.Value(name);
    j.Close(']');
    j.Key("sheetItems").Open('[');
    for (const layout::SheetMenuItem& item : layout::kSheetMenuItems) {
        j.Open('{').Key("name").Value(item.name).Key("caption").Value(item.caption);
        j.Key("keys").Value(item.keys).Close('}');
    }
    j.Close(']');
    j.Key("copyItems").Open('[');
    for (const CopyMenuItem& item : kCopyItems) {
        j.Open('{').Key("item").Num(static_cast<int>(item.item));
        j.Key("caption").Value(item.caption);
        // Whether the known box's menu offers it too, after its editing items.
        bool known = false;
        for (const CopyMenuItem& offered : CopyItemsOf(BoxRole::Known))
            known = known || offered.item == item.item;
        j.Key("knownBox").Bool(known).Close('}');
    }
    j.Close(']');
    j.Close('}');
    return j.Text();
}

// The calculation sheet as JSON, with the page it goes on, for the page to lay it out.
std::string SheetJson(const Sheet& sheet) {
    Json j;
    j.Open('{');
    j.Key("title").Value(sheet.title);
    j.Key("date").Open('{').Key("caption").Value(sheet.date.caption);
    j.Key("value").Value(sheet.date.value).Close('}');
    j.Key("sections").Open('[');
    for (const SheetSection& section : sheet.sections) {
        j.Open('{').Key("heading").Value(section.heading).Key("rows").Open('[');
        for (const SheetRow& row : section.rows) {
            j.Open('{').Key("caption").Value(row.caption).Key("value").Value(row.value);
            j.Key("strong").Bool(row.emphasis == Emphasis::Strong).Key("lines").Open('[');
            for (const std::string& line : row.lines) j.Value(line);
            j.Close(']').Close('}');
        }
        j.Close(']').Close('}');
    }
    j.Close(']');
    const SheetTable& bands = sheet.bands;
    j.Key("bands").Open('{').Key("heading").Value(bands.heading).Key("note").Value(bands.note);
    j.Key("columns").Open('[');
    for (const std::string& column : bands.columns) j.Value(column);
    j.Close(']').Key("rows").Open('[');
    for (const auto& cells : bands.rows) {
        j.Open('[');
        for (const std::string& cell : cells) j.Value(cell);
        j.Close(']');
    }
    j.Close(']');
    j.Key("marked").Num(bands.marked ? static_cast<double>(*bands.marked) : -1).Close('}');
    j.Key("page").Open('{');
    j.Key("width").Num(kSheetPage.width).Key("height").Num(kSheetPage.height);
    j.Key("left").Num(kSheetPage.left).Key("top").Num(kSheetPage.top);
    j.Key("right").Num(kSheetPage.right).Key("bottom").Num(kSheetPage.bottom);
    j.Key("titlePoints").Num(kTitlePoints).Key("headingPoints").Num(kHeadingPoints);
    j.Key("bodyPoints").Num(kBodyPoints).Key("linePoints").Num(kLinePoints).Close('}');
    const SheetLayout& l = kSheetLayout;
    j.Key("layout").Open('{');
    j.Key("titleGap").Num(l.titleGap).Key("ruleGap").Num(l.ruleGap);
    j.Key("afterRule").Num(l.afterRule).Key("headingGap").Num(l.headingGap);
    j.Key("sectionGap").Num(l.sectionGap).Key("captionWidth").Num(l.captionWidth);
    j.Key("cellPad").Num(l.cellPad).Key("lineGap").Num(l.lineGap).Key("bandPad").Num(l.bandPad);
    j.Key("rulePoints").Num(l.rulePoints).Key("framePoints").Num(l.framePoints);
    j.Key("bandShares").Open('[');
    for (double share : l.bandShares) j.Num(share);
    j.Close(']').Key("bandAligns").Open('[');
    for (SheetAlign align : l.bandAligns) {
        j.Value(align == SheetAlign::Left    ? "left"
                : align == SheetAlign::Right ? "right"
                                             : "center");
    }
    j.Close(']');
    j.Key("captionTint").Num(l.captionTint.value).Key("markTint").Num(l.markTint.value);
    j.Close('}');
    j.Close('}');
    return j.Text();
}

char* Give(const std::string& text, std::size_t* length) {
    auto* block = static_cast<char*>(std::malloc(text.size() + 1));
    std::memcpy(block, text.data(), text.size());
    block[text.size()] = '\0';
    *length = text.size();
    return block;
}

// Each setting combo's list (by its Setting): its last pick, whether it is open, its wheel's
// turns.
SettingList ListOf(std::size_t setting) {
    const layout::Control& combo =
        layout::kControls[layout::SettingCombo(static_cast<Setting>(setting)).index];
    return SettingList(combo.items, combo.text);
}
template <std::size_t... Settings>
std::array<SettingList, sizeof...(Settings)> ListsOf(std::index_sequence<Settings...>) {
    return {ListOf(Settings)...};
}
std::array<SettingList, layout::kSettingCombos.size()> lists =
    ListsOf(std::make_index_sequence<layout::kSettingCombos.size()>());

bool IsList(int setting) { return setting >= 0 && setting < static_cast<int>(lists.size()); }

}  // namespace

extern "C" {

// The tables the page builds its controls from, as JSON in a block the caller frees.
EMSCRIPTEN_KEEPALIVE char* zelmo_tables(std::size_t* length) { return Give(Tables(), length); }

// The calculation sheet of what the page shows, dated as the page's local date gives it, as
// JSON in a block the caller frees.
EMSCRIPTEN_KEEPALIVE char* zelmo_sheet(int year, unsigned month, unsigned day,
                                       std::size_t* length) {
    return Give(SheetJson(MakeSheet(view, {year, month, day})), length);
}

// The scale at which the page's sheet stands on `room` pixels of its page's height (SheetScale),
// measured by the page (zelmo_view_sheet_height).
EMSCRIPTEN_KEEPALIVE double zelmo_sheet_scale(double room) {
    return SheetScale(room, [](double scale) { return zelmo_view_sheet_height(scale); });
}

// Readies the window, once, after the page has built its controls.
EMSCRIPTEN_KEEPALIVE void zelmo_load() { Load(view); }

// Runs what a wired event runs; `event` is an Event's value, as the wiring table gives it.
EMSCRIPTEN_KEEPALIVE void zelmo_event(int event) {
    if (event >= 0 && event <= static_cast<int>(Event::QuitClick)) {
        HandleEvent(state, view, static_cast<Event>(event));
    }
}

// A key went down: in the form or elsewhere, and in wired control `control` (its row in the
// wiring table) or in none (-1); `key` is the page's number for it. Not for a key an input
// method took, which has no press.
EMSCRIPTEN_KEEPALIVE void zelmo_key_down(int key, int inForm, int autoRepeat, int control) {
    const bool takesKeys = TakesKeys(control);
    presses.Pressed(key, inForm != 0, autoRepeat != 0,
                    takesKeys ? control : KeyPresses::kNoControl);
    if (!takesKeys) return;
    debts[static_cast<std::size_t>(control)].KeyPressed();
    keys[static_cast<std::size_t>(control)].KeyDown();
}

// Key `key` came up where no wired control takes it: its press is forgotten.
EMSCRIPTEN_KEEPALIVE void zelmo_key_up(int key) { presses.Released(key); }

// The page lost the keyboard to another program: the keys held down come up there.
EMSCRIPTEN_KEEPALIVE void zelmo_keys_gone() { presses.Forget(); }

// Whether a key whose press went to wired control `control` is still down.
EMSCRIPTEN_KEEPALIVE int zelmo_key_held_in(int control) {
    return TakesKeys(control) && presses.HeldIn(control) ? 1 : 0;
}

// Whether the release of key `key` that reaches wired control `control` (its row in the wiring
// table) runs its handler; the key's press is forgotten.
EMSCRIPTEN_KEEPALIVE int zelmo_release_runs(int control, int key, int autoRepeat) {
    const KeyPress press = presses.Released(key);
    if (!TakesKeys(control)) return 0;
    const auto row = static_cast<std::size_t>(control);
    if (!debts[row].ReleaseRuns(press, autoRepeat != 0)) return 0;
    // A key whose change of the text has run runs nothing more.
    return press != KeyPress::InForm || keys[row].KeyUp() ? 1 : 0;
}

// The user changed the text of wired control `control` (typed, pasted, dropped): the change
// runs its handler now, and the release of the key that made it, if one is down, runs nothing
// more.
EMSCRIPTEN_KEEPALIVE void zelmo_text_changed(int control) {
    if (TakesKeys(control)) keys[static_cast<std::size_t>(control)].TextChanged();
}

// The focus left wired control `control`: the release of its key down goes elsewhere.
EMSCRIPTEN_KEEPALIVE void zelmo_focus_lost(int control) {
    if (!TakesKeys(control)) return;
    keys[static_cast<std::size_t>(control)].FocusLost();
    debts[static_cast<std::size_t>(control)].FocusLost();
}

// The menu bar's keys (MenuBarKeys): `key` 0 for any other key, 1 Alt, 2 F10.
MenuBarKeys menuBarKeys;
MenuKey MenuKeyOf(int key) {
    return key == 1 ? MenuKey::Alt : key == 2 ? MenuKey::F10 : MenuKey::Other;
}
EMSCRIPTEN_KEEPALIVE void zelmo_menu_key_down(int key, int autoRepeat) {
    menuBarKeys.Pressed(MenuKeyOf(key), autoRepeat != 0);
}
EMSCRIPTEN_KEEPALIVE void zelmo_menu_button_down() { menuBarKeys.ButtonPressed(); }
// Whether the release of `key` takes the menu bar.
EMSCRIPTEN_KEEPALIVE int zelmo_menu_key_up(int key) {
    return menuBarKeys.Released(MenuKeyOf(key)) ? 1 : 0;
}

// Whether a key with Alt held types nothing (AltTypesNothing).
EMSCRIPTEN_KEEPALIVE int zelmo_alt_types_nothing(int alt, int ctrlOrCommand, int typesCharacter) {
    return AltTypesNothing(alt != 0, ctrlOrCommand != 0, typesCharacter != 0) ? 1 : 0;
}

// The event that a change by the user of control `name`'s text to `text` runs (EventOfEdit), or
// -1 for none: for the level, its Click once the text names a level.
EMSCRIPTEN_KEEPALIVE int zelmo_edit_event(const char* name, const char* text, std::size_t length) {
    const auto event = EventOfEdit(name, {text, length});
    return event ? static_cast<int>(*event) : -1;
}

// What a paste or a drop of [text, text + textLength) puts in (PastedText).
EMSCRIPTEN_KEEPALIVE char* zelmo_pasted_text(const char* text, std::size_t textLength,
                                             std::size_t* length) {
    return Give(PastedText({text, textLength}), length);
}

// An edit that no key released ran the handler of `control`: the release of the key behind
// it, if one comes, is paid for.
EMSCRIPTEN_KEEPALIVE void zelmo_edit_ran(int control) {
    if (TakesKeys(control)) debts[static_cast<std::size_t>(control)].EditRan();
}

// An input method changed its composition in wired control `control` (`committed` 0) or
// committed it: whether that runs the control's handler (InputMethodDebt). `keyOwed`: the
// change before, which the browser told as a composition's, was this commit's.
EMSCRIPTEN_KEEPALIVE int zelmo_input_method(int control, int committed, int keyOwed) {
    if (!TakesKeys(control)) return 0;
    const InputMethodEdit edit =
        committed != 0 ? InputMethodEdit::Committed : InputMethodEdit::Composed;
    return debts[static_cast<std::size_t>(control)].InputMethodRuns(edit, keyOwed != 0) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void zelmo_list_opened(int setting) {
    if (IsList(setting)) lists[setting].Opened();
}
EMSCRIPTEN_KEEPALIVE void zelmo_list_closed(int setting) {
    if (IsList(setting)) lists[setting].Closed();
}

// The list's selection moved to `item` (a click in the open list, Enter on its highlighted
// item): whether that is a pick.
EMSCRIPTEN_KEEPALIVE int zelmo_list_selected(int setting, int item) {
    if (!IsList(setting) || item < 0) return 0;
    return lists[setting].Selected(static_cast<std::size_t>(item)) ? 1 : 0;
}

// The item that list key `key` (a ListKey: 0 Up, 1 Down, 2 PageUp, 3 PageDown, 4 and 5 the
// wheel's notch up and down) takes the closed list to from the combo's text
// [text, text + textLength), now its pick; -1 when nothing changes.
EMSCRIPTEN_KEEPALIVE int zelmo_list_step(int setting, int key, const char* text,
                                         std::size_t textLength) {
    if (!IsList(setting) || key < 0 || key > static_cast<int>(ListKey::WheelDown)) return -1;
    const std::optional<std::size_t> to =
        lists[setting].Step(static_cast<ListKey>(key), {text, textLength});
    return to ? static_cast<int>(*to) : -1;
}

// The notches a wheel turn of `deltaY` (in `unit`, a WheelUnit, as the event's deltaMode)
// completes: each a step of WheelUp when positive, else of WheelDown.
EMSCRIPTEN_KEEPALIVE int zelmo_list_turn(int setting, double deltaY, int unit) {
    if (!IsList(setting) || unit < 0 || unit > static_cast<int>(WheelUnit::Pages)) return 0;
    return lists[setting].Turn(PageWheelDelta(deltaY, static_cast<WheelUnit>(unit)));
}

// What copy item `item` of a box's menu copies from the box's text [text, text + textLength):
// `known` for the known box, whose menu copies what was typed.
EMSCRIPTEN_KEEPALIVE char* zelmo_copy_text(int item, int known, const char* text,
                                           std::size_t textLength, std::size_t* length) {
    if (item < 0 || item > static_cast<int>(CopyItem::Capitals)) return Give({}, length);
    return Give(CopiedText(known != 0 ? BoxRole::Known : BoxRole::Computed,
                           static_cast<CopyItem>(item), {text, textLength}),
                length);
}

// ---- a long text in an amount box: the form's editing model, and the slice the page shows ----

// The state the page shows after each call: the slice [first, last) of the text, the anchor and
// the cursor, and the text's length, all in UTF-16 code units.
std::uint32_t longShown[5] = {};
EMSCRIPTEN_KEEPALIVE std::uint32_t* zelmo_long_shown() { return longShown; }

// Takes box `box` into the long path with `text`, its selection from `anchor` to `cursor`.
EMSCRIPTEN_KEEPALIVE void zelmo_long_begin(int box, const char* text, std::size_t length,
                                           std::size_t anchor, std::size_t cursor, int readOnly) {
    if (box < 0 || box >= Box(kAmountCount)) return;
    LongBox& held = longBoxes[box];
    held.on = true;
    held.edit.SetText(long_text::Utf16({text, length}));
    held.edit.SetReadOnly(readOnly != 0);
    held.edit.Select(anchor, cursor);
}

// Gives the whole text back and leaves the long path.
EMSCRIPTEN_KEEPALIVE char* zelmo_long_end(int box, std::size_t* length) {
    if (!LongOn(box)) return Give({}, length);
    longBoxes[box].on = false;
    const std::string text = long_text::Utf8(LongOf(box).Text());
    LongOf(box).SetText({});
    return Give(text, length);
}

EMSCRIPTEN_KEEPALIVE void zelmo_long_read_only(int box, int readOnly) {
    if (LongOn(box)) LongOf(box).SetReadOnly(readOnly != 0);
}

// The selection as the page's field has it, in the whole text.
EMSCRIPTEN_KEEPALIVE void zelmo_long_select(int box, std::size_t anchor, std::size_t cursor) {
    if (LongOn(box)) LongOf(box).Select(anchor, cursor);
}

// A chord (ChordKey's number, with Ctrl, Shift and Alt): what it does, as EditChordOf says:
// -1 for a chord that edits nothing; else the change (0 none, 1 the selection, 2 the text)
// plus 4 times the clipboard's part for the page (1 copy, 2 cut, 3 paste), which the page
// makes with the selection (a cut's erasing through zelmo_long_erase).
EMSCRIPTEN_KEEPALIVE int zelmo_long_chord(int box, int key, int ctrl, int shift, int alt) {
    if (!LongOn(box) || key < 0 || key > static_cast<int>(long_text::ChordKey::Z)) return -1;
    const auto chord = long_text::EditChordOf(static_cast<long_text::ChordKey>(key), ctrl != 0,
                                              shift != 0, alt != 0);
    if (!chord) return -1;
    int change = 0;
    if (chord->key) change = static_cast<int>(LongOf(box).Press(*chord->key, chord->shift));
    return change + 4 * static_cast<int>(chord->clipboard);
}

// Typed text or a commit (kind 0), a paste (1) or a drop at `position` (2): the change.
EMSCRIPTEN_KEEPALIVE int zelmo_long_put(int box, int kind, const char* text, std::size_t length,
                                        std::size_t position) {
    if (!LongOn(box)) return 0;
    const std::u16string typed = long_text::Utf16({text, length});
    long_text::Change change = long_text::Change::None;
    if (kind == 0) change = LongOf(box).Type(typed);
    if (kind == 1) change = LongOf(box).Paste(typed);
    if (kind == 2) change = LongOf(box).Drop(position, typed);
    return static_cast<int>(change);
}

EMSCRIPTEN_KEEPALIVE int zelmo_long_erase(int box) {
    return LongOn(box) ? static_cast<int>(LongOf(box).EraseSelection()) : 0;
}

// What the browser's field made of the slice [first, last) on its own (an input method's
// composition ended there): the slice now reads `text`, the selection from `anchor` to
// `cursor` in the whole text.
EMSCRIPTEN_KEEPALIVE int zelmo_long_adopt(int box, std::size_t first, std::size_t last,
                                          const char* text, std::size_t length, std::size_t anchor,
                                          std::size_t cursor) {
    if (!LongOn(box)) return 0;
    const std::u16string& whole = LongOf(box).Text();
    if (first > last || last > whole.size()) return 0;
    std::u16string adopted = whole.substr(0, first);
    adopted += long_text::Utf16({text, length});
    adopted.append(whole, last);
    return static_cast<int>(LongOf(box).Adopt(std::move(adopted), anchor, cursor));
}

EMSCRIPTEN_KEEPALIVE int zelmo_long_limit() { return static_cast<int>(long_text::kLongText); }

// The whole text, for the page's own copy items.
EMSCRIPTEN_KEEPALIVE char* zelmo_long_text(int box, std::size_t* length) {
    if (!LongOn(box)) return Give({}, length);
    return Give(long_text::Utf8(LongOf(box).Text()), length);
}

// The selected text, for a copy.
EMSCRIPTEN_KEEPALIVE char* zelmo_long_selected(int box, std::size_t* length) {
    if (!LongOn(box)) return Give({}, length);
    return Give(long_text::Utf8(LongOf(box).Selected()), length);
}

// The slice to show in a field `width` pixels wide, its text given back, its place and the
// selection in zelmo_long_shown.
EMSCRIPTEN_KEEPALIVE char* zelmo_long_slice(int box, int width, std::size_t* length) {
    if (!LongOn(box)) return Give({}, length);
    const long_text::LongEdit& edit = LongOf(box);
    const std::u16string& text = edit.Text();
    const long_text::Slice slice = long_text::SliceAround(text, edit.Cursor(), width);
    longShown[0] = static_cast<std::uint32_t>(slice.first);
    longShown[1] = static_cast<std::uint32_t>(slice.last);
    longShown[2] = static_cast<std::uint32_t>(edit.Anchor());
    longShown[3] = static_cast<std::uint32_t>(edit.Cursor());
    longShown[4] = static_cast<std::uint32_t>(text.size());
    return Give(
        long_text::Utf8(std::u16string_view(text).substr(slice.first, slice.last - slice.first)),
        length);
}

// The size, in pixels, to letter a computed amount at in a box whose font is `pixels` high and
// whose text area is `area` pixels wide (FitAmountPixels); the page measures the amount it is
// fitting at each size the rule asks for.
EMSCRIPTEN_KEEPALIVE int zelmo_fit_amount(int pixels, int area) {
    return FitAmountPixels(pixels, area, [](int size) { return zelmo_view_measure_amount(size); });
}
}
