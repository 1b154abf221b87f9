#include "platform/forms/controls.h"

#include <stdexcept>

namespace forms {

std::unique_ptr<Control> makeExtraControl(Page&, const ControlDesign& d, QWidget*)
{
    throw std::logic_error("no control of this kind yet: " + d.name.toStdString());
}

} // namespace forms
