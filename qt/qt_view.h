#pragma once

#include <QPoint>
#include <QRect>
#include <array>
#include <map>
#include <string>

#include "form_view.h"
#include "known_field.h"

class AmountBox;
class QComboBox;
class QLabel;
class QWidget;

// LoadPosition gives where the window's frame goes on `screen`, a screen's geometry in pixels:
// LoadPositionTwips of its size, turned into pixels from the screen's origin.
QPoint LoadPosition(const QRect& screen);

// The form's view of the Qt window: the amount boxes, the note and the three setting combos.
// The window opens on the primary screen.
class QtView final : public FormView {
public:
    QtView(QWidget& window, const std::array<AmountBox*, kAmountCount>& boxes, QLabel* note,
           const std::array<QComboBox*, 3>& settings);

    ColorValue BackColor(std::size_t box) const override;
    std::string BoxText(std::size_t box) const override;
    std::string ComboText(Setting setting) const override;
    void ShowAmount(std::size_t box, std::string_view text, std::string_view reason) override;
    void SetBoxText(std::size_t box, std::string_view text) override;
    void SetEnabled(std::size_t box, bool enabled) override;
    void SetLook(std::size_t box, Look look) override;
    void SetBackColor(std::size_t box, ColorValue color) override;
    void Focus(std::size_t box) override;
    void SetNote(std::string_view note) override;
    TwipsSize ScreenSize() const override;
    void MoveWindow(TwipsPoint topLeft) override;
    void ShowMessage(std::string_view title, std::string_view text) override;
    void CloseWindow() override;
    void SetDescription(std::string_view control, std::string_view text) override;
    void AnnounceFocus(std::size_t box) override;

private:
    QWidget& window_;
    std::array<AmountBox*, kAmountCount> boxes_;
    QLabel* note_;
    std::array<QComboBox*, 3> settings_;  // indexed by Setting
    std::map<std::string, QWidget*, std::less<>> described_;  // found once, by name
};
