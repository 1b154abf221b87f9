#pragma once
// FitDocumentToScreen: the one rule by which a plant document's text is sized
// to the screen. The document is formatted in a hidden scratch box, whose rich
// text the caller then hands to the box it shows in one assignment, so the
// shown box never holds a half-fitted document.
#include <optional>

namespace forms { class RichTextBox; }

// The size the first characters of a document take at width w
// (forms::Screen::widthOver15), in points:
// none up to 800, then 12, 16, 20 and 24 above 800, 1024, 1280 and 1600. A w
// equal to a limit belongs to the tier below it.
std::optional<int> DocumentTierSize(float w);

// Sizes the first 2000 characters of the scratch box's document to the
// screen's tier and, with the bold step, gives them the weight of the scratch
// box's own base font; then leaves the caret after the first character with
// nothing selected. The rest of the document keeps its own formatting. With no
// tier size and no bold step the box is left as it is.
void FitDocumentToScreen(forms::RichTextBox& scratch, bool boldStep);
