// A window of plain values over the form's decisions, for the scenario table and the random
// walk. It does what a desktop toolkit does with each user action (the focus, the tab order, a
// line edit's cursor and selection, the combo lists, the menu bar, the message box) and hands
// the form exactly the wired events that action raises, with the form's own rule for which key
// releases count.

#include "fake_window.h"

#include <algorithm>
#include <functional>
#include <iostream>
#include <iterator>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "calculation.h"
#include "commands.h"
#include "edits.h"
#include "events.h"
#include "explanation.h"
#include "key_releases.h"
#include "known_field.h"
#include "layout.h"
#include "list_steps.h"
#include "long_text.h"
#include "menus.h"
#include "scenario_table.h"
#include "sheet.h"

namespace {

// The keys that step a setting combo's closed list.
std::optional<ListKey> ListKeyOf(const std::string& key) {
    if (key == "Up") return ListKey::Up;
    if (key == "Down") return ListKey::Down;
    if (key == "PageUp") return ListKey::PageUp;
    if (key == "PageDown") return ListKey::PageDown;
    return std::nullopt;
}

// A control as a toolkit holds it: a line edit's text with its cursor and selection, edited
// by the form's model as every front-end's are; a combo box's list and current item; enabled.
struct Control {
    const layout::Control* layout = nullptr;
    long_text::LongEdit edit;
    bool enabled = true;
    int item = -1;         // a combo box's current list item
    InputMethodDebt debt;  // what it owes for input-method events
    EditKeys keys;         // whether the change a key made has run

    bool Editable() const {
        return layout->kind == layout::Kind::TextBox || layout->kind == layout::Kind::ComboBox;
    }
    std::string Text() const { return long_text::Utf8(edit.Text()); }
    void SetText(std::string_view text) { edit.SetText(long_text::Utf16(text)); }
};

struct AmountBox {
    ColorValue color = kWindowBackground;
    Look look = Look::ThreeD;
    std::string tip;
};

class FakeWindow final : public FormView {
public:
    FakeWindow() {
        for (const layout::Control& control : layout::kControls) {
            Control& c = controls_[std::string(control.name)];
            c.layout = &control;
            c.SetText(control.text);
            c.enabled = control.enabled;
            const auto found = std::find(control.items.begin(), control.items.end(), control.text);
            if (!control.items.empty() && found != control.items.end()) {
                c.item = static_cast<int>(found - control.items.begin());
            }
        }
        for (std::size_t box = 0; box < kAmountCount; ++box) {
            boxes_[box].color = layout::BackColorOf(*Box(box).layout);
        }
        Load(*this);
        focus_ = FirstInTabOrder();
    }

    std::string Run(const scenarios::Step& step);

    // What the walk chooses its next action from.
    const std::string& FocusName() const { return focus_; }
    bool KeysInFormNow() const { return KeysInForm(); }
    bool FocusedEditable() const { return KeysInForm() && !focus_.empty() && Focused().Editable(); }
    bool FocusedCombo() const {
        return KeysInForm() && !focus_.empty() && Focused().layout->kind == layout::Kind::ComboBox;
    }
    // Whether Tab (Shift+Tab: `back`) goes from the last control round to the first.
    bool TabWraps(bool back) const {
        const std::vector<std::string> order = TabOrder();
        return KeysInForm() && !focus_.empty() && focus_ == (back ? order.front() : order.back());
    }
    std::string Texts() const { return BoxText(0) + " | " + BoxText(1) + " | " + BoxText(2); }
    // What a button changes beside the texts: the boxes' colours and enabled state, the note.
    std::vector<std::string> KnownBoxExpectations() const {
        std::string colours = "expect colours";
        std::string enabled = "expect enabled";
        for (std::size_t box = 0; box < kAmountCount; ++box) {
            colours += boxes_[box].color == KnownColor ? " known" : " window";
            enabled += Box(box).enabled ? " on" : " off";
        }
        return {colours, enabled, "expect note " + controls_.at("Label2").Text()};
    }

    // FormView
    ColorValue BackColor(std::size_t box) const override { return boxes_[box].color; }
    std::string BoxText(std::size_t box) const override { return Box(box).Text(); }
    std::string ComboText(Setting setting) const override {
        const std::string_view name = layout::kSettingCombos[static_cast<std::size_t>(setting)];
        return controls_.at(std::string(name)).Text();
    }
    void ShowAmount(std::size_t box, std::string_view text, std::string_view note) override {
        SetText(Box(box), text);
        boxes_[box].tip = note;
    }
    void SetBoxText(std::size_t box, std::string_view text) override {
        SetText(Box(box), text);
        boxes_[box].tip.clear();
    }
    void SetEnabled(std::size_t box, bool enabled) override { Box(box).enabled = enabled; }
    void SetLook(std::size_t box, Look look) override { boxes_[box].look = look; }
    void SetBackColor(std::size_t box, ColorValue color) override { boxes_[box].color = color; }
    void Focus(std::size_t box) override { MoveFocus(std::string(kKnownFields[box].box)); }
    bool HasFocus(std::size_t box) const override { return focus_ == kKnownFields[box].box; }
    void SetNote(std::string_view note) override { SetText(controls_.at("Label2"), note); }
    void AnnounceFocus(std::size_t box) override { announced_.emplace_back(kKnownFields[box].box); }
    TwipsSize ScreenSize() const override { return {15360, 11520}; }
    void MoveWindow(TwipsPoint) override {}
    // A message box is modal: the keys go to it until it is closed (see Press).
    void ShowMessage(std::string_view title, std::span<const MessagePart> parts) override {
        message_ = std::string(title) + " | " + PlainText(parts);
        links_.clear();
        for (const MessagePart& part : parts) {
            if (part.kind == MessagePart::Kind::Link) links_.emplace_back(part.text);
        }
    }
    void CloseWindow() override { closed_ = true; }

private:
    void SetDescription(layout::ControlId control, std::string_view text) override {
        descriptions_[std::string(layout::kControls[control.index].name)] = text;
    }
    const Control& Focused() const { return controls_.at(focus_); }
    Control& Box(std::size_t box) { return controls_.at(std::string(kKnownFields[box].box)); }
    const Control& Box(std::size_t box) const {
        return controls_.at(std::string(kKnownFields[box].box));
    }
    static void SetText(Control& control, std::string_view text) { control.SetText(text); }
    bool Focusable(const Control& control) const {
        return control.layout->kind != layout::Kind::Label && control.enabled;
    }
    // The layout's tab order, without the controls that are disabled now.
    std::vector<std::string> TabOrder() const {
        std::vector<std::string> names;
        for (const layout::ControlId id : layout::kTabOrder) {
            const std::string name(layout::kControls[id.index].name);
            if (Focusable(controls_.at(name))) names.push_back(name);
        }
        return names;
    }
    std::string FirstInTabOrder() const { return TabOrder().front(); }
    // No control has the keys (focus_ empty): a click on a computed box took them.
    void MoveFocus(const std::string& name) {
        if (name != focus_ && !focus_.empty()) {
            controls_.at(focus_).debt.FocusLost();
            controls_.at(focus_).keys.FocusLost();
        }
        focus_ = name;
    }
    // A change of `name`'s text by the user runs what it runs, once.
    void Edited(const std::string& name) {
        Control& control = controls_.at(name);
        control.keys.TextChanged();
        if (const auto event = EventOfEdit(name, control.Text())) {
            HandleEvent(state_, *this, *event);
        }
    }
    void Tab(bool back) {
        const std::vector<std::string> order = TabOrder();
        if (focus_.empty()) {
            MoveFocus(back ? order.back() : order.front());
            return;
        }
        auto at = std::find(order.begin(), order.end(), focus_);
        std::size_t i = at == order.end() ? 0 : static_cast<std::size_t>(at - order.begin());
        i = back ? (i + order.size() - 1) % order.size() : (i + 1) % order.size();
        MoveFocus(order[i]);
        // A line edit reached with the keyboard selects its whole text.
        Control& focused = controls_.at(focus_);
        if (focused.Editable()) focused.edit.Select(0, focused.edit.Text().size());
    }
    void Deliver(const std::string& control, EventKind kind) {
        for (const WiredEvent& wired : kWiring) {
            if (wired.control == control && wired.kind == kind) {
                HandleEvent(state_, *this, wired.event);
            }
        }
    }
    bool WiredKeyUp(const std::string& control) const {
        return std::any_of(kWiring.begin(), kWiring.end(), [&](const WiredEvent& w) {
            return w.control == control && w.kind == EventKind::KeyUp;
        });
    }
    // Where keys go now: the form's focused control, or another window that has them.
    bool KeysInForm() const { return !message_ && !menuActive_ && !copyMenu_; }

    void Press(const std::string& key, bool autoRepeat = false);
    void Release(const std::string& key, bool autoRepeat = false);
    void KeyInMenuBar(const std::string& key);
    void ReleaseInForm(const std::string& key, bool autoRepeat);
    // An input method's commit of `commit`, or (`commits` false) a changed composition.
    void InputMethod(std::string_view commit, bool commits);
    // A chord's edit of `name`'s text, or an editing menu's item.
    void Edit(const std::string& name, const long_text::EditChord& chord);
    // Runs what a change by the user runs, if `change` changed the text.
    void Changed(const std::string& name, long_text::Change change);
    void Pick(const std::string& combo, int item);
    void StepCombo(const std::string& combo, ListKey key);
    std::string Check(const scenarios::Step& step);
    std::optional<std::string> CopyItemText(const std::string& box, std::string_view caption,
                                            bool& known) const;

    CalcState state_{};
    std::map<std::string, Control> controls_;
    std::array<AmountBox, kAmountCount> boxes_;
    std::map<std::string, std::string> descriptions_;
    std::vector<std::string> announced_;  // since the last action
    std::string focus_;
    std::string clipboard_;
    std::optional<std::string> message_;  // the message box open, "title | text"
    std::vector<std::string> links_;      // the addresses its links open
    bool closed_ = false;
    KeyPresses presses_;
    std::map<std::string, bool> down_;  // the modifiers held
    MenuBarKeys menuKeys_;
    bool menuActive_ = false;  // the menu bar has the keys
    bool menuOpen_ = false;
    bool copyMenu_ = false;  // the known box's editing menu has the keys
    int menu_ = 0;           // the highlighted menu, in layout::kMenus
};

int KeyCode(const std::string& key) {
    // Any code per name will do: the rule compares them only with each other.
    return static_cast<int>(std::hash<std::string>{}(key)&0x7FFFFFFF);
}

// The chord table's name of a key of the table's.
std::optional<long_text::ChordKey> ChordKeyNamed(const std::string& key) {
    using long_text::ChordKey;
    static const std::map<std::string, ChordKey, std::less<>> kKeys = {
        {"Left", ChordKey::Left},
        {"Right", ChordKey::Right},
        {"Home", ChordKey::Home},
        {"End", ChordKey::End},
        {"Backspace", ChordKey::Backspace},
        {"Delete", ChordKey::Delete},
        {"A", ChordKey::A},
        {"a", ChordKey::A},
        {"C", ChordKey::C},
        {"c", ChordKey::C},
        {"V", ChordKey::V},
        {"v", ChordKey::V},
        {"X", ChordKey::X},
        {"x", ChordKey::X},
        {"Y", ChordKey::Y},
        {"y", ChordKey::Y},
        {"Z", ChordKey::Z},
        {"z", ChordKey::Z},
    };
    const auto found = kKeys.find(key);
    if (found == kKeys.end()) return std::nullopt;
    return found->second;
}

// The position in `text` of the character a scenario counts as `index` (from 0, a code point
// each); none past the text's end.
std::optional<std::size_t> CharacterAt(std::u16string_view text, const std::string& index) {
    std::size_t position = 0;
    for (int n = std::stoi(index); n > 0; --n) {
        if (position >= text.size()) return std::nullopt;
        position = long_text::NextPosition(text, position);
    }
    if (position >= text.size()) return std::nullopt;
    return position;
}

bool IsModifier(const std::string& key) { return key == "Shift" || key == "Ctrl" || key == "Alt"; }

// Which of the menu bar's keys `key` is, with the modifiers `down` held.
MenuKey MenuKeyNamed(const std::string& key, std::map<std::string, bool>& down) {
    if (key == "Alt") return MenuKey::Alt;
    const bool alone = !down["Shift"] && !down["Ctrl"] && !down["Alt"];
    return key == "F10" && alone ? MenuKey::F10 : MenuKey::Other;
}

void FakeWindow::Press(const std::string& key, bool autoRepeat) {
    const MenuKey menuKey = MenuKeyNamed(key, down_);
    presses_.Pressed(KeyCode(key), KeysInForm() && !MenuBarOwnsPress(menuKey), autoRepeat);
    // The keys of the window and its menu bar; an open menu or message box is a window of its own.
    if (!message_ && !copyMenu_ && !menuOpen_) menuKeys_.Pressed(menuKey, autoRepeat);
    if (IsModifier(key)) down_[key] = true;
    if (message_) {
        // The message box's one button takes Enter and Escape; the box closes at once.
        if (key == "Return" || key == "Escape") message_.reset();
        return;
    }
    if (copyMenu_) {
        if (key == "Escape") copyMenu_ = false;
        return;
    }
    if (menuActive_) return KeyInMenuBar(key);
    if (focus_.empty()) {
        if (key == "Tab") Tab(down_["Shift"]);
        return;  // no control has the keys
    }
    Control& focused = controls_.at(focus_);
    focused.keys.KeyDown();
    if (WiredKeyUp(focus_)) focused.debt.KeyPressed();
    const bool shift = down_["Shift"];
    const bool ctrl = down_["Ctrl"];
    if (key == "Tab") return Tab(shift);
    if (MenuBarOwnsPress(menuKey)) return;  // the menu bar's key, which types nothing
    // The Menu key opens the known box's editing menu, which takes the keys until Escape.
    if (key == "Menu" && focused.layout->kind == layout::Kind::TextBox) {
        copyMenu_ = true;
        return;
    }
    if (IsModifier(key) || key == "Return" || key == "Escape") return;
    if (focused.layout->kind == layout::Kind::ComboBox && ListKeyOf(key)) {
        // Alt+Down and Alt+Up open and close the list, which picks nothing; the arrows in the
        // open list pick as in the closed box.
        if (down_["Alt"]) return;
        StepCombo(focus_, *ListKeyOf(key));
        return;
    }
    if (!focused.Editable()) return;
    // A key named by its one character types it; the others (Left, Backspace) type nothing.
    const std::u16string text = long_text::Utf16(key == "Space" ? " " : key);
    const bool character = long_text::NextPosition(text, 0) == text.size();
    const long_text::KeyEffect effect = long_text::EffectOfKey(
        ChordKeyNamed(key), ctrl, shift, down_["Alt"], false, character ? text : u"", character);
    if (effect.kind == long_text::KeyEffect::Kind::Chord) {
        Edit(focus_, *effect.chord);
    } else if (effect.kind == long_text::KeyEffect::Kind::Type) {
        Changed(focus_, focused.edit.Type(text));
    }
}

// The window's clipboard, for the model's copies, cuts and pastes.
struct FakeClipboard final : long_text::Clipboard {
    explicit FakeClipboard(std::string& text) : text(text) {}
    std::optional<std::u16string> Text() override { return long_text::Utf16(text); }
    void Put(std::u16string_view put) override { text = long_text::Utf8(put); }
    std::string& text;
};

void FakeWindow::Edit(const std::string& name, const long_text::EditChord& chord) {
    FakeClipboard clipboard(clipboard_);
    Changed(name, controls_.at(name).edit.Run(chord, clipboard));
}

void FakeWindow::Changed(const std::string& name, long_text::Change change) {
    if (change != long_text::Change::Text) return;
    Edited(name);
}

void FakeWindow::KeyInMenuBar(const std::string& key) {
    const int count = static_cast<int>(layout::kMenus.size());
    if (key == "Left" || key == "Right") {
        menu_ = (menu_ + (key == "Right" ? 1 : count - 1)) % count;
    } else if (key == "Escape") {
        (menuOpen_ ? menuOpen_ : menuActive_) = false;
    } else if (key == "Down" || (key == "Return" && !menuOpen_)) {
        menuOpen_ = true;
    } else if (key == "Return") {
        menuActive_ = menuOpen_ = false;
        // The menu opens on its first item.
        Deliver(std::string(layout::kMenus[static_cast<std::size_t>(menu_)].items.front().name),
                EventKind::Click);
    }
}

void FakeWindow::Release(const std::string& key, bool autoRepeat) {
    const bool window = !message_ && !copyMenu_ && !menuOpen_;
    const bool menuBar = !autoRepeat && window && menuKeys_.Released(MenuKeyNamed(key, down_));
    ReleaseInForm(key, autoRepeat);
    // The menu bar takes the keys, or gives them back, after the control has had the release.
    if (menuBar) {
        menuActive_ = !menuActive_;
        menuOpen_ = false;
        menu_ = 0;
    }
}

void FakeWindow::ReleaseInForm(const std::string& key, bool autoRepeat) {
    const KeyPress press = autoRepeat ? KeyPress::InForm : presses_.Released(KeyCode(key));
    if (IsModifier(key) && !autoRepeat) down_[key] = false;
    if (!KeysInForm()) return;  // the other window takes it
    if (focus_.empty()) return;
    Control& focused = controls_.at(focus_);
    // A key whose change of the text has run runs nothing more.
    if (WiredKeyUp(focus_) && focused.debt.ReleaseRuns(press, autoRepeat) &&
        (press != KeyPress::InForm || focused.keys.KeyUp())) {
        Deliver(focus_, EventKind::KeyUp);
    }
    if (focused.layout->kind == layout::Kind::CommandButton && key == "Space" &&
        press == KeyPress::InForm) {
        Deliver(focus_, EventKind::Click);
    }
}

void FakeWindow::InputMethod(std::string_view commit, bool commits) {
    if (focus_.empty()) return;
    Control& focused = controls_.at(focus_);
    if (!focused.Editable()) return;
    // A composition is the input method's to show: the control's text holds none of it.
    if (commits) focused.edit.Type(long_text::Utf16(commit));
    if (!WiredKeyUp(focus_)) {
        // Runs what a change runs (a level once named); its key runs nothing.
        if (commits && !commit.empty()) Edited(focus_);
        return;
    }
    const InputMethodEdit edit = commits ? InputMethodEdit::Committed : InputMethodEdit::Composed;
    if (focused.debt.InputMethodRuns(edit)) Deliver(focus_, EventKind::KeyUp);
}

void FakeWindow::StepCombo(const std::string& combo, ListKey key) {
    const Control& control = controls_.at(combo);
    const auto& items = control.layout->items;
    const std::optional<std::size_t> picked =
        control.item >= 0 ? std::optional<std::size_t>(control.item) : std::nullopt;
    const std::optional<std::size_t> to =
        StepList(key, items.size(), NamedItem(items, control.Text()), picked);
    if (to) Pick(combo, static_cast<int>(*to));
}

void FakeWindow::Pick(const std::string& combo, int item) {
    Control& control = controls_.at(combo);
    control.item = item;
    SetText(control, control.layout->items[static_cast<std::size_t>(item)]);
    Deliver(combo, EventKind::Click);
}

// What a copy menu's item copies: a computed box's three items, or the capitals in the known
// box's editing menu; nothing for an item that is off.
std::optional<std::string> FakeWindow::CopyItemText(const std::string& box,
                                                    std::string_view caption, bool& known) const {
    const Control& control = controls_.at(box);
    known = control.enabled;
    for (const CopyMenuItem& item : kCopyItems) {
        if (item.caption != caption) continue;
        if (known) {
            if (item.item != CopyItem::Capitals) return std::nullopt;
            return CapitalsOfTyped(control.Text());
        }
        return CopyText(item.item, control.Text());
    }
    return std::nullopt;
}

std::string FakeWindow::Run(const scenarios::Step& step) {
    if (step.verb == "expect") return Check(step);
    if (!step.continued) announced_.clear();
    if (closed_) return "the window is closed";
    const std::string& name = step.names.empty() ? std::string() : step.names[0];
    static const std::set<std::string, std::less<>> kButtons = {
        "click", "pick", "copy", "edit-menu", "double-click", "middle"};
    if (kButtons.count(step.verb) != 0) menuKeys_.ButtonPressed();
    if (step.verb == "click") {
        if (!controls_.count(name)) return "no control " + name;
        if (!Focusable(controls_.at(name))) {
            // A computed box is disabled; its click takes the keys from the control that had
            // them.
            if (controls_.at(name).layout->kind == layout::Kind::TextBox) MoveFocus({});
            return {};
        }
        MoveFocus(name);
        if (controls_.at(name).layout->kind == layout::Kind::CommandButton) {
            Deliver(name, EventKind::Click);
        }
    } else if (step.verb == "focus") {
        if (!controls_.count(name)) return "no control " + name;
        MoveFocus(name);
    } else if (step.verb == "set") {
        if (!controls_.count(name) || !controls_.at(name).Editable())
            return "no text field " + name;
        controls_.at(name).SetText(step.text);
    } else if (step.verb == "press") {
        Press(step.text);
    } else if (step.verb == "release") {
        Release(step.text);
    } else if (step.verb == "repeat") {
        Release(step.text, true), Press(step.text, true);
    } else if (step.verb == "pick") {
        const Control& combo = controls_.at(name);
        const auto& items = combo.layout->items;
        const auto found = std::find(items.begin(), items.end(), step.text);
        if (found == items.end()) return name + " has no item " + step.text;
        MoveFocus(name);
        Pick(name, static_cast<int>(found - items.begin()));
    } else if (step.verb == "wheel") {
        if (!controls_.count(name)) return "no control " + name;
        // The wheel steps a list only while it has the focus.
        if (name == focus_ && KeysInForm() &&
            controls_.at(name).layout->kind == layout::Kind::ComboBox) {
            StepCombo(name, step.text == "up" ? ListKey::WheelUp : ListKey::WheelDown);
        }
    } else if (step.verb == "clip") {
        clipboard_ = step.text;
    } else if (step.verb == "edit-menu") {
        if (!controls_.count(name)) return "no control " + name;
        Control& control = controls_.at(name);
        if (!control.Editable() || !control.enabled) return name + " has no editing menu";
        MoveFocus(name);  // the right-click gives it the focus
        // The item of the form's table named by its caption without the access key.
        const auto item = std::find_if(kEditItems.begin(), kEditItems.end(), [&](const auto& each) {
            return each.caption.substr(0, each.caption.find('(')) == step.text;
        });
        if (item == kEditItems.end()) return "no editing item " + step.text;
        FakeClipboard clipboard(clipboard_);
        Changed(name, control.edit.Run(item->item, clipboard));
    } else if (step.verb == "double-click") {
        if (!controls_.count(name) || !controls_.at(name).Editable())
            return "no text field " + name;
        Control& control = controls_.at(name);
        if (!control.enabled) return name + " is disabled";
        MoveFocus(name);
        const std::optional<std::size_t> at = CharacterAt(control.edit.Text(), step.text);
        if (!at) return name + " has no character " + step.text;
        control.edit.SelectWordAt(*at);
    } else if (step.verb == "drop" || step.verb == "middle") {
        if (!controls_.count(name)) return "no control " + name;
        Control& control = controls_.at(name);
        if (!control.Editable() || !control.enabled) return name + " takes no text";
        // A middle-button click gives the control the focus, as any click does; a drop leaves
        // the focus where it was. The text goes in where it lands: at the end of the fields
        // the table drops onto, which are empty.
        const std::size_t end = control.edit.Text().size();
        if (step.verb == "middle") {
            MoveFocus(name);
            control.edit.Place(end);
            Changed(name, control.edit.Paste(long_text::Utf16(step.text)));
        } else {
            Changed(name, control.edit.Drop(end, long_text::Utf16(step.text)));
        }
    } else if (step.verb == "commit") {
        InputMethod(step.text, true);
    } else if (step.verb == "compose") {
        InputMethod(step.text, false);
    } else if (step.verb == "copy") {
        bool known = false;
        const std::optional<std::string> copied = CopyItemText(name, step.text, known);
        if (!copied || copied->empty()) return name + "'s menu has no " + step.text + " on";
        clipboard_ = *copied;
    } else {
        return "the form driver has no action " + step.verb;
    }
    return {};
}

std::string FakeWindow::Check(const scenarios::Step& step) {
    const std::string name = step.names.empty() ? std::string() : step.names[0];
    scenarios::Snapshot shown;
    for (std::size_t box = 0; box < kAmountCount; ++box) {
        shown.boxes[box] = {BoxText(box), Box(box).enabled, fake::ColourWord(boxes_[box].color),
                            boxes_[box].look == Look::ThreeD, boxes_[box].tip};
    }
    shown.focus = message_         ? "message"
                  : menuActive_    ? "menu"
                  : copyMenu_      ? "copymenu"
                  : focus_.empty() ? "none"
                                   : focus_;
    shown.note = controls_.at("Label2").Text();
    if (step.aspect == "combo") shown.combo = controls_.at(name).Text();
    if (step.aspect == "heard") shown.heard = descriptions_[name];
    shown.announced = announced_;
    shown.clipboard = clipboard_;
    if (step.aspect == "copy-items") {
        std::vector<std::string> items;
        for (const CopyMenuItem& item : kCopyItems) {
            bool known = false;
            const auto copied = CopyItemText(name, item.caption, known);
            if (known) break;
            items.push_back(std::string(item.caption) + (copied && !copied->empty() ? "" : " off"));
        }
        if (!controls_.at(name).enabled) shown.copyItems = items;
    }
    shown.message = message_;
    shown.links = links_;
    if (step.aspect == "edit-items") {
        const Control& control = controls_.at(name);
        if (control.Editable() && control.enabled) {
            const EditState state = control.edit.MenuState(!clipboard_.empty());
            std::vector<std::string> items;
            for (const EditMenuItem& item : kEditItems) {
                const std::string caption(item.caption.substr(0, item.caption.find("(&")));
                items.push_back(caption + (EditItemEnabled(item.item, state) ? "" : " off"));
            }
            if (control.layout->kind == layout::Kind::TextBox) {
                for (const CopyMenuItem& item : CopyItemsOf(BoxRole::Known)) {
                    const bool on = !CopiedText(BoxRole::Known, item.item, control.Text()).empty();
                    items.push_back(std::string(item.caption) + (on ? "" : " off"));
                }
            }
            shown.editItems = items;
        }
    }
    if (step.aspect == "sheet-row")
        shown.sheetRow = SheetRowText(MakeSheet(*this, {2027, 1, 4}), name);
    return scenarios::Compare(step, shown);
}

}  // namespace

namespace fake {

std::string ColourWord(ColorValue colour) {
    return colour == KnownColor ? "known" : colour == kWindowBackground ? "window" : "other";
}

struct Session::Impl {
    FakeWindow window;
};

Session::Session() : impl_(std::make_unique<Impl>()) {}
Session::~Session() = default;
std::string Session::Run(const scenarios::Step& step) { return impl_->window.Run(step); }

namespace {

// A text as a line of the table writes it: backslashes and line breaks escaped.
std::string Escaped(std::string_view text) {
    std::string out;
    for (const char c : text) {
        if (c == '\\') {
            out += "\\\\";
        } else if (c == '\n') {
            out += "\\n";
        } else {
            out += c;
        }
    }
    return out;
}

// The steps of one line of the walk, as the table's reader makes them.
std::vector<scenarios::Step> Line(std::uint32_t seed, int index, const std::string& source) {
    std::string error;
    std::vector<scenarios::Scenario> read =
        scenarios::ReadTable("scenario walk\n" + source + "\n", "walk", error);
    std::vector<scenarios::Step> steps = read.at(0).steps;
    for (scenarios::Step& step : steps) {
        step.file = "walk seed " + std::to_string(seed);
        step.line = index;
    }
    return steps;
}

}  // namespace

std::vector<scenarios::Step> RandomWalk(std::uint32_t seed, int actions, bool inputMethod) {
    // The engine's numbers are the same in every standard library, its distributions' are
    // not: each window, built with its own, must get the same walk.
    std::mt19937 random(seed);
    const auto below = [&random](int n) {
        return static_cast<int>(random() % static_cast<unsigned>(n));
    };
    const auto any = [&below](const auto& choices) {
        return choices[static_cast<std::size_t>(below(static_cast<int>(std::size(choices))))];
    };
    // What the user types: digits, the signs and separators of numbers in ASCII and in the
    // forms a Chinese input method gives, letters, and other characters (each a key no
    // modifier goes with: a Shift released in a box would run once more).
    const std::string characters[] = {"0",  "1",  "2",  "3",  "4",  "5",  "6",  "7",
                                      "8",  "9",  "0",  "0",  "0",  ".",  "-",  ",",
                                      "a",  "x",  "e",  "１", "２", "５", "０", "。",
                                      "．", "－", "＋", "，", "　", "元", "上", "下"};
    // Whole texts put into a setting, typed over it: levels, texts that name none,
    // percentages of 0 and others.
    const std::string retyped[] = {"上限", "中间", "下限", "上限\\s", "下",   "",
                                   "0",    "0.0",  "90",   "９０",    "1,000"};
    // What another program leaves on the clipboard: a copied amount, blanks around a number,
    // texts that are no number as a whole, a spreadsheet's column of several lines.
    const std::string pasted[] = {"91,250", "\\s1,234.5\\s", "2000 0000",    "90%",
                                  "abc",    "１，０００",    "20000000\\n5", "\\n\\n90\\n80"};
    const std::string commits[] = {"１２。５", "０"};
    const std::array<std::string, 3> combos = {"Combo1_0", "Combo2", "Combo3"};
    FakeWindow model;
    std::vector<scenarios::Step> steps;
    for (int i = 0; i < actions; ++i) {
        std::string action;
        const int choice = below(100);
        if (choice < 34) {
            action = "type " + any(characters);
        } else if (choice < 43) {
            action = "key Backspace";
        } else if (choice < 47) {
            action = "key Shift";
        } else if (choice < 52) {
            action = below(2) ? "key Home" : "key End";
        } else if (choice < 62) {
            action = "key Tab";
        } else if (choice < 67) {
            action = "key Shift+Tab";
        } else if (choice < 74) {
            action = "click Command" + std::to_string(below(3) + 1);
        } else if (choice < 80) {
            const std::string& combo = combos[static_cast<std::size_t>(below(3))];
            const auto& items = [&] {
                for (const layout::Control& c : layout::kControls) {
                    if (c.name == combo) return c.items;
                }
                return std::span<const std::string_view>{};
            }();
            action = "pick " + combo + " " +
                     std::string(items[static_cast<std::size_t>(below(int(items.size())))]);
        } else if (choice < 84) {
            // An input method commits into a text field alone, and a window with none gets no
            // commit: the walk goes on as for the others.
            const std::string& commit = any(commits);
            if (!inputMethod || !model.FocusedEditable()) continue;
            action = "commit " + commit;
        } else if (choice < 88) {
            action = "paste " + any(pasted);
        } else if (choice < 92) {
            const std::string& text = any(retyped);
            action = model.FocusedCombo() ? "retype " + text : "key Tab";
        } else if (model.FocusedCombo()) {
            // An arrow or page key steps a list from the item its text names, or from a typed
            // text from the last pick (StepList), in every window alike.
            const char* const listKeys[] = {"key Down", "key Up", "key PageDown", "key PageUp"};
            action = listKeys[static_cast<std::size_t>(below(below(3) == 0 ? 4 : 2))];
        } else {
            action = "key Tab";
        }
        // The focus goes round the tab order in a window, but from its last control a page's
        // goes on to the browser's own: the walk turns back there.
        if (action == "key Tab" && model.TabWraps(false)) action = "key Shift+Tab";
        if (action == "key Shift+Tab" && model.TabWraps(true)) action = "key Tab";
        std::vector<std::string> actions = {action};
        // Where the cursor stands after a list selection, by the mouse or an arrow key, is
        // each toolkit's own (Windows selects the text): End puts it at the end in every one.
        if (action.rfind("pick ", 0) == 0 || action == "key Up" || action == "key Down" ||
            action.rfind("key Page", 0) == 0) {
            actions.emplace_back("key End");
        }
        for (const std::string& each : actions) {
            for (const scenarios::Step& step : Line(seed, i + 1, each)) {
                model.Run(step);
                steps.push_back(step);
            }
            std::vector<std::string> expectations = {"expect texts " + Escaped(model.Texts()),
                                                     "expect focus " + model.FocusName()};
            if (each.rfind("click Command", 0) == 0) {
                for (const std::string& more : model.KnownBoxExpectations())
                    expectations.push_back(more);
            }
            for (const std::string& expected : expectations) {
                const std::vector<scenarios::Step> expect = Line(seed, i + 1, expected);
                steps.insert(steps.end(), expect.begin(), expect.end());
            }
        }
    }
    return steps;
}

int RunWalk(std::string_view driver, int argc, char** argv, bool inputMethod,
            const std::function<std::string()>& setUp, const scenarios::RunSteps& run) {
    const std::uint32_t seed = scenarios::WalkSeed(argc > 2 ? argv[2] : nullptr);
    const int actions = argc > 3 ? std::atoi(argv[3]) : 400;
    std::cout << "walk seed " << seed << ", " << actions << " actions" << std::endl;
    if (const std::string why = setUp(); !why.empty()) {
        std::cerr << "walk, driver " << driver << ": " << why << "\n";
        return 1;
    }
    const std::vector<scenarios::Step> steps = RandomWalk(seed, actions, inputMethod);
    std::size_t failed = 0;
    if (const std::string fault = run(steps, failed); !fault.empty()) {
        std::cerr << "walk seed " << seed << ", driver " << driver;
        if (failed < steps.size()) {
            // The action is the first step of its line: the lines before it, as the form
            // printed them, replay it.
            std::size_t first = failed;
            while (first > 0 && steps[first - 1].line == steps[failed].line) --first;
            std::cerr << ", action " << steps[failed].line << " (" << steps[first].source
                      << "), step " << scenarios::Where(steps[failed]);
        }
        std::cerr << ": " << fault << "\n";
        return 1;
    }
    std::cout << "the " << driver << " window showed what the form shows after every action\n";
    return 0;
}

}  // namespace fake
