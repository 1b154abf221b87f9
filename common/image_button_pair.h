#pragma once
// A button drawn as two pictures at one place: the raised picture, shown, and
// the pressed picture, hidden, either a pressed-looking variant of the raised
// one or the raised picture itself a few twips away. The raised picture alone
// takes the mouse: any mouse button presses the pair, which swaps the pressed
// picture in; the release, which comes to the raised picture that took the
// press wherever the pointer then is and although it is hidden then, swaps
// the raised picture back. The page's action runs at the press or at the
// release, as the page says:
//
//     wireImageButtonPair(CONTENTS(), CONTENTSDOWN(), PairAction::atRelease([this] { leave(); }));
//     wireImageButtonPair(FORWARD(), forward1(),
//                         PairAction::atPress([this] { forward(); }).after([this] { stopHiding(); }));
//     wireImageButtonPair(FAMILYSEARCHUP(), FAMILYSEARCHDOWN(),
//                         PairAction::atRelease([this] { search(); }).keepingPressed());
//
// The pair is no object of its own: wiring it sets the raised picture's
// MouseDown and MouseUp, at each load of its page.
#include <functional>

namespace forms { class Image; }

class PairAction {
public:
    // The action runs at the press, once the pressed picture is shown.
    static PairAction atPress(std::function<void()> action);
    // The action runs at the release, once the raised picture is back.
    static PairAction atRelease(std::function<void()> action);
    // No action of its own: the pictures swap and nothing else.
    static PairAction none() { return {}; }

    // The page's own steps at the press, before the pictures swap.
    PairAction& after(std::function<void()> stepsBeforePress);
    // A release action that runs before the raised picture comes back (a long
    // action during which the button stays pressed); the raised picture comes
    // back even when the action fails.
    PairAction& keepingPressed();

    std::function<void()> beforePress;
    std::function<void()> onPress;
    std::function<void()> onRelease;
    bool restoreAfterRelease = false;
};

// The swaps themselves, for pages that put steps of their own between them.
void ShowPressedPicture(forms::Image& raised, forms::Image& pressed);   // raised hidden, pressed shown
void ShowRaisedPicture(forms::Image& raised, forms::Image& pressed);    // pressed hidden, raised shown

// Connects the raised picture's MouseDown and MouseUp (any mouse button; the
// arguments are not read) to the swaps and the page's action.
void wireImageButtonPair(forms::Image& raised, forms::Image& pressed, PairAction action);
