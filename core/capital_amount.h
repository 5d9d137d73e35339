#pragma once

#include <optional>
#include <string>

// CapitalAmount gives the Chinese capital numerals of an amount in yuan, as bills and contracts
// write it: 1680.32 gives 壹仟陆佰捌拾元叁角贰分, 1409.5 gives 壹仟肆佰零玖元伍角, 10 gives
// 壹拾元整, 0 gives 零元整, and a negative amount has 负 before it. The amount is first rounded
// to the fen (0.01 yuan), halves away from zero, by its exact value. A zero between digits, and
// any run of them, is written once as 零; zeros at the end of the yuan are not written, and 整
// ends an amount with no 角 and no 分. Below one yuan the yuan are left out (0.5 gives 伍角).
// The capitals alone: where they are copied or shown, 人民币 stands before them.
//
// An amount of a trillion yuan or more after rounding, or one that is not finite, has no
// capital text: nullopt.
std::optional<std::string> CapitalAmount(double yuan);
