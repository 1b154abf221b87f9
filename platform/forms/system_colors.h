#pragma once
// The colours of the user's colour scheme that designs name instead of an RGB
// value: the button face, the background of text windows (white in the usual
// scheme), and so on. Read when a control is made, so a page follows the
// scheme that is in force when it loads.
#include "platform/forms/design.h"

#include <QColor>
#include <optional>

namespace forms {

// The colour for a system colour of a design; none for SystemColor::None.
std::optional<QColor> systemColor(SystemColor c);

} // namespace forms
