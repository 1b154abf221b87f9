/*
 * Turns two images into a button: the raised image's MouseDown and MouseUp swap which picture is
 * visible and run the steps stored in a PairAction. The factory methods and the chained setters
 * only fill in that PairAction's fields.
 */
#include "common/image_button_pair.h"

#include "platform/forms/controls.h"
#include "platform/forms/mouse_capture.h"

#include <memory>

using namespace forms;

PairAction PairAction::atPress(std::function<void()> action)
{
    PairAction a;
    a.onPress = std::move(action);
    return a;
}

PairAction PairAction::atRelease(std::function<void()> action)
{
    PairAction a;
    a.onRelease = std::move(action);
    return a;
}

PairAction& PairAction::after(std::function<void()> stepsBeforePress)
{
    beforePress = std::move(stepsBeforePress);
    return *this;
}

PairAction& PairAction::keepingPressed()
{
    restoreAfterRelease = true;
    return *this;
}

void ShowPressedPicture(Image& raised, Image& pressed)
{
    raised.setVisible(false);
    pressed.setVisible(true);
}

void ShowRaisedPicture(Image& raised, Image& pressed)
{
    pressed.setVisible(false);
    raised.setVisible(true);
}

void wireImageButtonPair(Image& raised, Image& pressed, PairAction action)
{
    // The PairAction is held in a shared pointer so that both handlers share one copy. The
    // handlers keep references to the two images, so those images must live as long as the
    // handlers do.
    auto a = std::make_shared<PairAction>(std::move(action));
    raised.MouseDown = [&raised, &pressed, a](const MouseArgs&) {
        // The raised picture is hidden from here to the release, which must come to it all the same.
        CaptureMouseUntilRelease(raised);
        if (a->beforePress)
            a->beforePress();
        ShowPressedPicture(raised, pressed);
        if (a->onPress)
            a->onPress();
    };
    raised.MouseUp = [&raised, &pressed, a](const MouseArgs&) {
        // Without keepingPressed the raised picture comes back first and the release action runs
        // after it.
        if (!a->restoreAfterRelease) {
            ShowRaisedPicture(raised, pressed);
            if (a->onRelease)
                a->onRelease();
            return;
        }
        // With keepingPressed the action runs while the pressed picture shows. If it throws, the
        // raised picture is restored before the exception goes on, so a failure never leaves the
        // button looking pressed.
        try {
            if (a->onRelease)
                a->onRelease();
        } catch (...) {
            ShowRaisedPicture(raised, pressed);
            throw;
        }
        ShowRaisedPicture(raised, pressed);
    };
}
