#pragma once
// The forms runtime ends every press of a windowless control (image, label,
// frame) with a release on that same control, wherever the pointer is then
// and even when the press hid the control meanwhile (an image button swaps
// its raised picture for its pressed one at the press). Qt forgets the
// pressed widget once it is hidden and gives the release to whatever lies
// under the pointer; this keeps the forms rule.
#include "platform/forms/controls.h"

#include <Qt>
#include <memory>

class QWidget;

namespace forms {

// Called at the press of a control: the release of this mouse button goes to
// the control, whatever widget Qt hands it to.
void holdReleaseFor(QWidget* pressed, std::shared_ptr<Control*> control, Qt::MouseButton button);

} // namespace forms
