/*
 * Picks a font size for a plant document from the screen's width and applies it, with an optional
 * bold step, to the opening characters of a hidden scratch rich text box.
 */
#include "common/fit_document.h"

#include "platform/forms/richtextbox.h"
#include "platform/forms/screen.h"

namespace {

// Characters the sizing reaches, counted as selStart and selLength count them.
constexpr int fittedCharacters = 2000;

} // namespace

std::optional<int> DocumentTierSize(float w)
{
    // Written as !(w > limit) so that a NaN width also falls into the first branch and gets no
    // size.
    if (!(w > 800.0f))
        return std::nullopt;
    // At w = 1024 this returns 12, and at w = 1025 it returns 16.
    if (!(w > 1024.0f))
        return 12;
    if (!(w > 1280.0f))
        return 16;
    if (!(w > 1600.0f))
        return 20;
    return 24;
}

void FitDocumentToScreen(forms::RichTextBox& scratch, bool boldStep)
{
    const std::optional<int> size = DocumentTierSize(forms::Screen::widthOver15());
    if (!size && !boldStep)
        return;
    // The selection must be set before any setSel call, since those calls act only on the selected
    // characters.
    scratch.setSelStart(0);
    scratch.setSelLength(fittedCharacters);
    if (size)
        scratch.setSelFontSize(float(*size));
    if (boldStep)
        scratch.setSelBold(scratch.baseFontBold());
    // Leaves the caret at 1 with nothing selected.
    scratch.setSelStart(1);
    scratch.setSelLength(0);
}
