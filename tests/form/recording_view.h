/*
 * Stands in for a window behind the FormView interface, so form decisions can run without a real
 * one. Setters append a line to `calls` and then store the new value in `boxes`, `note` or
 * `descriptions`; most getters append a line and return the stored value. A test can fill the
 * public fields beforehand, drive the form, then compare both the final state and the order of
 * `calls`.
 */
#pragma once

// A window made of plain values for the form's decisions: it holds what a front-end's controls
// would hold, and records every call, reads included, one line each, so a test can pin both the
// effects and their order.

#include <array>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "commands.h"
#include "form_view.h"
#include "known_field.h"
#include "layout.h"

struct FakeBox {
    std::string text;
    std::string reason;
    bool enabled = false;
    Look look = Look::ThreeD;
    ColorValue backColor = kWindowBackground;
};

class RecordingView final : public FormView {
public:
    // As the window is created: Text1 known and empty, the others "0", the opening settings.
    RecordingView() {
        // Fields are written directly, not through the setters, so `calls` starts empty. Boxes 1
        // and 2 keep FakeBox's defaults: disabled, 3-D, window background.
        boxes[0] = {"", "", true, Look::ThreeD, KnownColor};
        boxes[1].text = "0";
        boxes[2].text = "0";
    }

    std::array<FakeBox, kAmountCount> boxes;
    std::array<std::string, 3> settings = {"上限", "100", "10"};  // indexed by Setting
    std::string note{kKnownFields[0].note};
    TwipsSize screen = {15360, 11520};                             // 1024 x 768 pixels
    std::map<std::string, std::string, std::less<>> descriptions;  // by control name
    // Mutable because the const getters append to it through Record.
    mutable std::vector<std::string> calls;                        // reads are recorded too

    // Reads the boxes without recording, so checking the texts leaves `calls` as it was. A new
    // view gives " | 0 | 0".
    std::string Texts() const {
        return boxes[0].text + " | " + boxes[1].text + " | " + boxes[2].text;
    }

    ColorValue BackColor(std::size_t box) const override {
        Record("backColor " + Name(box));
        return boxes[box].backColor;
    }
    std::string BoxText(std::size_t box) const override {
        Record("text " + Name(box));
        return boxes[box].text;
    }
    std::string ComboText(Setting setting) const override {
        // One index picks both the combo's name and its value, so kSettingCombos has to keep the
        // order of Setting.
        const auto i = static_cast<std::size_t>(setting);
        Record("text " + std::string(layout::kSettingCombos[i]));
        return settings[i];
    }
    void ShowAmount(std::size_t box, std::string_view text, std::string_view reason) override {
        // The line holds the text but not the reason, which a test has to read from `boxes`.
        Record("show " + Name(box) + " " + std::string(text));
        boxes[box].text = text;
        boxes[box].reason = reason;
    }
    void SetBoxText(std::size_t box, std::string_view text) override {
        // The quotes keep an empty text visible in the line.
        Record("setText " + Name(box) + " \"" + std::string(text) + "\"");
        boxes[box].text = text;
        // Plain text carries no reason, so one left by an earlier ShowAmount is dropped.
        boxes[box].reason.clear();
    }
    void SetEnabled(std::size_t box, bool enabled) override {
        Record((enabled ? "enable " : "disable ") + Name(box));
        boxes[box].enabled = enabled;
    }
    void SetLook(std::size_t box, Look look) override {
        Record((look == Look::ThreeD ? "3-D " : "flat ") + Name(box));
        boxes[box].look = look;
    }
    void SetBackColor(std::size_t box, ColorValue color) override {
        // Any colour other than KnownColor is logged as "window"; the exact value is kept in
        // `backColor`.
        Record((color == KnownColor ? "known " : "window ") + Name(box));
        boxes[box].backColor = color;
    }
    void Focus(std::size_t box) override {
        Record("focus " + Name(box));
        focused = box;
    }
    // Adds no line to `calls`. Until the first Focus the optional is empty and equals no index, so
    // the answer is false for every box.
    bool HasFocus(std::size_t box) const override { return focused == box; }
    void SetNote(std::string_view text) override {
        Record("note " + std::string(text));
        note = text;
    }
    TwipsSize ScreenSize() const override {
        Record("screen");
        return screen;
    }
    void MoveWindow(TwipsPoint topLeft) override {
        // Only the line is kept: left 120 and top 240 give "move 120 240".
        Record("move " + std::to_string(topLeft.left) + " " + std::to_string(topLeft.top));
    }
    void ShowMessage(std::string_view title, std::span<const MessagePart> parts) override {
        Record("message " + std::string(title) + " / " + PlainText(parts));
    }
    void CloseWindow() override { Record("close"); }
    void AnnounceFocus(std::size_t box) override { Record("announce " + Name(box)); }

    std::optional<std::size_t> focused;  // the box Focus moved the focus into, if any

private:
    void SetDescription(layout::ControlId control, std::string_view text) override {
        const std::string name(layout::kControls[control.index].name);
        Record("describe " + name);
        descriptions[name] = text;
    }

    static std::string Name(std::size_t box) { return std::string(kKnownFields.at(box).box); }
    void Record(std::string call) const { calls.push_back(std::move(call)); }
};
