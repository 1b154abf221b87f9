#pragma once
// Makes the control that a design row describes, of the row's kind, on the
// page and inside the parent widget (the page's window or a frame). For the
// page model only.
#include <memory>

class QWidget;

namespace forms {

class Control;
class Page;
struct ControlDesign;

std::unique_ptr<Control> makeControl(Page& page, const ControlDesign& d, QWidget* parent);

} // namespace forms
