#include "wiring.h"

#include <QComboBox>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QString>
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "amount_box.h"
#include "calculations.h"

namespace {

using Calculation = CalcTexts (*)(CalcState&, std::string_view, std::string_view, std::string_view,
                                  std::string_view);

// Each known field's calculation and the boxes that its two texts go into, in that order;
// indexed by KnownField.
struct CalculationRow {
    Calculation run;
    std::size_t first;
    std::size_t second;
};
constexpr std::array<CalculationRow, kAmountCount> kCalculations = {{
    {CalcFromIncome, 1, 2},
    {CalcFromFee, 0, 2},
    {CalcFromGain, 1, 0},
}};

// The tooltip of a box that shows kNotComputable.
QString WhyText(Uncomputable why) {
    switch (why) {
        case Uncomputable::None:
            break;
        case Uncomputable::ZeroDiscount:
            return QStringLiteral("折扣或加成为零，无法计算");
        case Uncomputable::ZeroShare:
            return QStringLiteral("分成比例为零，无法计算");
        case Uncomputable::DiscountNotANumber:
            return QStringLiteral("折扣或加成不是一个数，无法计算");
        case Uncomputable::OutOfRange:
            return QStringLiteral("数值超出范围，无法计算");
    }
    return {};
}

void Show(AmountBox& box, const AmountText& amount) {
    box.showText(QString::fromStdString(amount.text), WhyText(amount.why));
}

// Runs `handler` when the watched control gets a key release, or an input-method commit
// (a Chinese input method commits typed text with no key release at all).
class KeyUpFilter : public QObject {
public:
    KeyUpFilter(QObject* control, std::function<void()> handler)
        : QObject(control), handler_(std::move(handler)) {
        control->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyRelease) {
            // A key held down releases once: the auto-repeated releases before it do not count.
            if (!static_cast<QKeyEvent*>(event)->isAutoRepeat()) {
                handler_();
            }
            return false;
        }
        if (event->type() == QEvent::InputMethod &&
            !static_cast<QInputMethodEvent*>(event)->commitString().isEmpty()) {
            // The handler must read the committed text, so the control takes the event first.
            watched->event(event);
            handler_();
            return true;
        }
        return false;
    }

private:
    std::function<void()> handler_;
};

}  // namespace

void RunCalculation(CalcState& state, const Controls& controls, KnownField field) {
    const auto known = static_cast<std::size_t>(field);
    const CalculationRow& row = kCalculations[known];
    const auto& boxes = controls.amounts.boxes;
    const std::string knownText = boxes[known]->text().toStdString();
    const std::string discountText = controls.discount->currentText().toStdString();
    const std::string shareText = controls.share->currentText().toStdString();
    const std::string levelText = controls.level->currentText().toStdString();
    const CalcTexts texts = row.run(state, knownText, discountText, shareText, levelText);
    Show(*boxes[row.first], texts.first);
    Show(*boxes[row.second], texts.second);
}

void Recalculate(CalcState& state, const Controls& controls) {
    const auto& boxes = controls.amounts.boxes;
    if (boxes[0]->backColor() == KnownColor) {
        RunCalculation(state, controls, KnownField::KnownIncome);
    } else if (boxes[1]->backColor() == KnownColor) {
        RunCalculation(state, controls, KnownField::KnownFee);
    } else {
        RunCalculation(state, controls, KnownField::KnownGain);
    }
}

void Wire(CalcState& state, const Controls& controls) {
    for (std::size_t i = 0; i < kAmountCount; ++i) {
        const auto field = static_cast<KnownField>(i);
        new KeyUpFilter(controls.amounts.boxes[i],
                        [&state, controls, field] { RunCalculation(state, controls, field); });
    }
    const auto recalculate = [&state, controls] { Recalculate(state, controls); };
    // An editable combo box gets its key releases itself, also for the keys that its line
    // edit types, and forwards them to the line edit without an event filter seeing them.
    new KeyUpFilter(controls.discount, recalculate);
    new KeyUpFilter(controls.share, recalculate);
    // activated is a pick from the list, by mouse, wheel or arrow key; the text holds the item.
    for (QComboBox* combo : {controls.level, controls.discount, controls.share}) {
        QObject::connect(combo, &QComboBox::activated, combo,
                         [recalculate](int) { recalculate(); });
    }
}
