#pragma once

// What a window's driver keeps while it runs a scenario from its event loop: the steps, each
// expanded into operations that wait until the window can take them, and the first fault.

#include <algorithm>
#include <cctype>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "scenario_table.h"

namespace scenarios {

class OpQueue {
protected:
    using Op = std::function<bool()>;  // false: not ready yet, try again on the next tick

    // The next step, or none when every step has run.
    const Step* NextStep() {
        if (next_ == steps_->size()) return nullptr;
        step_ = next_++;
        return &(*steps_)[step_];
    }
    // Records the first fault, at the step that made it, and ends the run.
    void Fail(const std::string& fault) {
        if (fault_.empty()) {
            fault_ = fault;
            failedStep_ = step_;
        }
        done_ = true;
    }
    // Fails when an amount box shows what a double prints for no number (nan, inf).
    void CheckNoDoublePrint(const std::vector<std::string>& texts) {
        for (std::size_t box = 0; box < texts.size(); ++box) {
            std::string lower = texts[box];
            std::transform(lower.begin(), lower.end(), lower.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            if (lower.find("nan") != std::string::npos || lower.find("inf") != std::string::npos) {
                Fail("Text" + std::to_string(box + 1) + " shows " + texts[box]);
            }
        }
    }

    const std::vector<Step>* steps_ = nullptr;
    std::deque<Op> ops_;
    std::size_t next_ = 0;
    std::size_t step_ = 0;
    std::size_t failedStep_ = 0;
    std::string fault_;
    bool done_ = false;
};

}  // namespace scenarios
