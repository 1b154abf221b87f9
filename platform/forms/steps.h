#pragma once
// Load steps go on past a step that fails: a missing picture leaves its control
// empty, a control without a font keeps going, and the page still opens.
// Each such step is written as
//     tryStep([&] { Image1().setPicture(LoadPicture("BACK.jpg")); });
// which runs the step and passes over any failure of it silently.
#include <exception>
#include <utility>

namespace forms {

// Runs one step; a failure ends only that step. Returns whether it succeeded.
template <class Step>
bool tryStep(Step&& step) noexcept
{
    try {
        std::forward<Step>(step)();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace forms
