#pragma once

#include <QMainWindow>
#include <QPoint>
#include <QRect>

#include "calc_state.h"
#include "wiring.h"

class QShowEvent;

// The title of the help message, the application's own title.
inline constexpr char kAppTitle[] = "Zelmo评估收费计算器";

// The window's left and top, in twips, for a screen of the given width and height in twips:
// (width - 9500) / 2 and (height - 5760) / 2 in single precision. The constants do not follow
// the window's size, so it stands somewhat right of and below the middle.
struct TwipsPoint {
    float left;
    float top;
};
TwipsPoint LoadPositionTwips(float screenWidth, float screenHeight);

// LoadPosition gives the window's top-left corner (its frame's) in pixels on `screen`, the
// primary screen's geometry in pixels: LoadPositionTwips rounded to the nearest pixel, from
// the screen's origin. It is not clamped: on a small screen the window starts partly off it.
QPoint LoadPosition(const QRect& screen);

// The calculator window. It builds its controls from layout.h, named as there; runs Load
// (position, Text1 enabled with "0") once, just before it is first shown; and owns the one
// CalcState, which nothing resets.
class Form1 : public QMainWindow {
    Q_OBJECT

public:
    explicit Form1(QWidget* parent = nullptr);

    const CalcState& calcState() const { return state_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void BuildControls();
    void BuildMenus();
    void Load();
    void ShowHelp();

    CalcState state_;
    Controls controls_{};
    bool loaded_ = false;
};
