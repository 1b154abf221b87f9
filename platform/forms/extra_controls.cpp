/*
 * Builds a rich text box or a data control for a design, by its kind. Any other kind throws
 * logic_error naming the control.
 */
#include "platform/forms/controls.h"
#include "platform/forms/data_control.h"
#include "platform/forms/richtextbox.h"

#include <stdexcept>

namespace forms {

std::unique_ptr<Control> makeExtraControl(Page& page, const ControlDesign& d, QWidget* parent)
{
    switch (d.kind) {
    case Kind::RichTextBox:
        return std::make_unique<RichTextBox>(page, d, parent);
    case Kind::Data:
        return std::make_unique<DataControl>(page, d, parent);
    default:
        throw std::logic_error("no control of this kind yet: " + d.name.toStdString());
    }
}

} // namespace forms
