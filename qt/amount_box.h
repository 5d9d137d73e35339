#pragma once

#include "colour.h"
#include "edit_field.h"
#include "form_view.h"

// One of the three amount boxes: a single-line, right-aligned field that keeps its back colour
// as a ColorValue and has one of two looks, drawn by the box itself so that they stay the same
// under every style: 3-D, a sunken two-pixel frame; flat, a thin one-pixel border in the text
// colour. Its editing, of a text of any length, is EditField's; its menu adds the copy items.
class AmountBox : public EditField {
    Q_OBJECT

public:
    explicit AmountBox(QWidget* parent = nullptr);

    ColorValue backColor() const { return backColor_; }
    // Sets the back colour and paints the box with it, enabled or not.
    void setBackColor(ColorValue color);

    Look look() const { return look_; }
    void setLook(Look look);

    // Shows `text`, with `toolTip` as the box's tooltip (none when it is empty).
    void showText(const QString& text, const QString& toolTip = {});

    // The width, in pixels, of the area the box letters its text in.
    int textAreaWidth() const;

protected:
    void addMenuItems(QMenu& menu) override;
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // A computed amount wider than the box is lettered smaller until it fits (FitAmountPixels);
    // the known box, whose text scrolls to its cursor, keeps the box's own font.
    void fitText();
    QFont ownFont_;         // the font the box was given, which a fitted one is made from
    bool fitting_ = false;  // the box is setting a fitted font of its own

    void updateLift();
    void updateMargins();

    ColorValue backColor_;
    Look look_ = Look::ThreeD;
    int lift_ = 0;  // InkLift of the digits in the box's font
};
