#include "platform/forms/system_colors.h"

#include <QApplication>
#include <QPalette>

namespace forms {

std::optional<QColor> systemColor(SystemColor c)
{
    const QPalette scheme = QApplication::palette();
    switch (c) {
    case SystemColor::None: return std::nullopt;
    case SystemColor::ButtonFace: return scheme.color(QPalette::Button);
    case SystemColor::ButtonText: return scheme.color(QPalette::ButtonText);
    case SystemColor::Window: return scheme.color(QPalette::Base);
    case SystemColor::WindowText: return scheme.color(QPalette::Text);
    case SystemColor::Menu: return scheme.color(QPalette::Window);
    }
    return std::nullopt;
}

} // namespace forms
