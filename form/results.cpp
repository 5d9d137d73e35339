/*
 * Maps each reason an amount cannot be computed to a fixed literal, so the returned view stays
 * valid for the whole run.
 */
#include "results.h"

std::string_view ReasonText(Uncomputable why) {
    switch (why) {
        case Uncomputable::None:
            break;
        case Uncomputable::ZeroDiscount:
            return "折扣或加成为零，无法计算";
        case Uncomputable::ZeroShare:
            return "分成比例为零，无法计算";
        case Uncomputable::DiscountNotANumber:
            return "折扣或加成不是一个数，无法计算";
        case Uncomputable::OutOfRange:
            return "数值超出范围，无法计算";
    }
    return {};
}
