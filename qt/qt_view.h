#pragma once

#include <QPoint>
#include <QRect>
#include <array>
#include <string>

#include "form_view.h"
#include "known_field.h"
#include "layout.h"

class AmountBox;
class QComboBox;
class QLabel;
class QWidget;

// LoadPosition gives where the window's frame goes on `screen`, a screen's geometry in pixels:
// LoadPositionTwips of its size, turned into pixels from the screen's origin.
QPoint LoadPosition(const QRect& screen);

// The form's view of the Qt window over its controls, indexed as the layout's table: the
// amount boxes, the note, the three setting combos and what the form describes. The window
// opens on the primary screen.
class QtView final : public FormView {
public:
    using Controls = std::array<QWidget*, layout::kControls.size()>;
    QtView(QWidget& window, const Controls& controls);

    ColorValue BackColor(std::size_t box) const override;
    std::string BoxText(std::size_t box) const override;
    std::string ComboText(Setting setting) const override;
    void ShowAmount(std::size_t box, std::string_view text, std::string_view reason) override;
    void SetBoxText(std::size_t box, std::string_view text) override;
    void SetEnabled(std::size_t box, bool enabled) override;
    void SetLook(std::size_t box, Look look) override;
    void SetBackColor(std::size_t box, ColorValue color) override;
    void Focus(std::size_t box) override;
    bool HasFocus(std::size_t box) const override;
    void SetNote(std::string_view note) override;
    TwipsSize ScreenSize() const override;
    void MoveWindow(TwipsPoint topLeft) override;
    void ShowMessage(std::string_view title, std::span<const MessagePart> parts) override;
    void CloseWindow() override;
    void AnnounceFocus(std::size_t box) override;

private:
    void SetDescription(layout::ControlId control, std::string_view text) override;

    QWidget& window_;
    Controls controls_;
    std::array<AmountBox*, kAmountCount> boxes_;
    QLabel* note_;
    std::array<QComboBox*, 3> settings_;  // indexed by Setting
};
