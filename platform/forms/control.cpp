/*
 * Provides the behaviour shared by every control. Construction copies place, size, font, colours
 * and flags from the design row. A derived class then hands over its widget with setWidget, and
 * applyDesign pushes the stored values onto it. Each setter stores its value and reapplies it at
 * once, so the fields stay correct even while no widget exists. Events run through fire, fireMouse
 * or fireFromCode, which drop every call once kill has marked the control dead. The destructor
 * nulls the shared handle, so widget hooks that outlive the control find nothing.
 */
#include "platform/forms/control.h"

#include "platform/forms/errors.h"
#include "platform/forms/page.h"
#include "platform/forms/screen.h"
#include "platform/forms/steps.h"
#include "platform/forms/system_colors.h"
#include "platform/forms/twips.h"

#include <QFont>
#include <QPalette>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace forms {
namespace {

// The static flag makes the substitutions register once per process, however many controls are
// built. insertSubstitution applies globally to every QFont.
void registerFontSubstitutes()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    // The designs name the fonts of the machines they were made on; these are
    // metric-compatible stand-ins, so captions fit their designed boxes.
    QFont::insertSubstitution(QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"));
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
}

} // namespace

// With no font of its own, a control takes the page's design font. A back colour set in the design
// wins over the system colour named by backSystem.
Control::Control(Page& page, const ControlDesign& design)
    : page_(page), design_(design), left_(design.left), top_(design.top),
      width_(design.width), height_(design.height),
      font_(design.fontSpec ? *design.fontSpec : page.design().font),
      visible_(design.visible), enabled_(design.enabled), toolTip_(design.toolTip),
      back_(design.back ? design.back : systemColor(design.backSystem)), fore_(design.fore)
{
    registerFontSubstitutes();
}

// Every widget hook that copied handle() sees null from here on, even if its widget lives longer
// than the control.
Control::~Control() { *handle_ = nullptr; }

float Control::twipsPerPixel() const { return Screen::twipsPerPixelX(); }

void Control::noSuchProperty(const char* property) const
{
    // The message names the control and the property, so a failure shows where it happened.
    throw FormsError(NoSuchProperty, name() + QStringLiteral(" has no ") + QLatin1String(property));
}

float Control::left() const { return left_; }
float Control::top() const { return top_; }
float Control::width() const { return width_; }
float Control::height() const { return height_; }
// Each coordinate setter moves the widget at once, so setting left and then top moves it twice.
void Control::setLeft(float v) { left_ = v; applyGeometry(); }
void Control::setTop(float v) { top_ = v; applyGeometry(); }
void Control::setWidth(float v) { width_ = v; applyGeometry(); }
void Control::setHeight(float v) { height_ = v; applyGeometry(); }

FontSpec Control::font() const
{
    // Controls whose hasFont returns false throw here instead of returning a font.
    if (!hasFont())
        noSuchProperty("font");
    return font_;
}

void Control::setFont(const FontSpec& f)
{
    if (!hasFont())
        noSuchProperty("font");
    font_ = f;
    applyFont();
}

// Goes through font() and setFont, so a control without a font throws before any field changes.
void Control::setFontSize(float points)
{
    FontSpec f = font();
    f.size = points;
    setFont(f);
}

void Control::setVisible(bool v)
{
    visible_ = v;
    if (widget_)
        widget_->setVisible(v);
}

void Control::setEnabled(bool e)
{
    enabled_ = e;
    if (widget_)
        widget_->setEnabled(e);
}

void Control::setToolTipText(const QString& t)
{
    toolTip_ = t;
    if (widget_)
        widget_->setToolTip(t);
}

void Control::setBackColor(const QColor& c)
{
    back_ = c;
    // An explicit back colour ends a transparent design background, so applyColors then fills the
    // widget with the colour.
    design_.transparentBack = false;
    applyColors();
}

void Control::SetFocus()
{
    // Decided from the stored visible_ and enabled_ flags and from the page's visibility. A
    // control that fails any check throws instead of taking the focus.
    if (!widget_ || !visible_ || !enabled_ || !page_.visible())
        throw FormsError(InvalidProcedureCall, QStringLiteral("Invalid procedure call: focus to ") + name());
    widget_->setFocus(Qt::OtherFocusReason);
}

bool Control::hasFocus() const { return widget_ && widget_->hasFocus(); }

void Control::kill() { alive_ = false; }

// A failure that a handler of a user's event does not handle itself ends that
// handler, not the program: the page stays usable, and no message is shown.
void Control::fire(const std::function<void()>& handler)
{
    // Only for events the user caused; tryStep catches the handler's failure so the page stays
    // usable.
    if (alive_ && handler)
        tryStep(handler);
}

void Control::fireFromCode(const std::function<void()>& handler)
{
    // There is no tryStep here, so a handler's failure propagates to the code that raised the
    // event.
    if (alive_ && handler)
        handler();
}

void Control::fireMouse(const std::function<void(const MouseArgs&)>& handler, const MouseArgs& a)
{
    // The lambda captures a by reference. This is sound only because tryStep calls it at once,
    // while a is still alive.
    if (alive_ && handler)
        tryStep([&] { handler(a); });
}

QWidget* Control::widget() const { return widget_; }

void Control::setWidget(QWidget* w) { widget_ = w; }

void Control::applyDesign()
{
    // A control without a widget has nothing to show, so the stored design values stay as they
    // are.
    if (!widget_)
        return;
    applyFont();
    applyColors();
    applyGeometry();
    widget_->setToolTip(toolTip_);
    widget_->setEnabled(enabled_);
    widget_->setVisible(visible_);
}

void Control::applyGeometry()
{
    if (!widget_)
        return;
    const float tpp = twipsPerPixel();
    // Twips are rounded to whole pixels: at 15 twips per pixel, left 1000 becomes 67 (from 66.67).
    // Negative sizes are clamped to 0, while negative positions are kept.
    widget_->setGeometry(toPixels(left_, tpp), toPixels(top_, tpp),
                         std::max(0, toPixels(width_, tpp)), std::max(0, toPixels(height_, tpp)));
}

void Control::applyFont()
{
    if (!widget_ || !hasFont())
        return;
    // For example, 8 points at 15 twips per pixel gives 8 * 20 / 15 = 10.67, rounded to 11 pixels.
    // Anything that rounds below 1 becomes 1.
    QFont f(font_.name);
    // Points are twentieths of an inch of 1440 twips: the size in pixels
    // follows the screen's twips per pixel, not the window system's DPI.
    f.setPixelSize(std::max(1, int(std::lround(font_.size * 20.0f / twipsPerPixel()))));
    f.setBold(font_.bold);
    f.setItalic(font_.italic);
    f.setUnderline(font_.underline);
    widget_->setFont(f);
}

void Control::applyColors()
{
    if (!widget_)
        return;
    QPalette pal = widget_->palette();
    // An absent colour leaves the widget's own palette roles untouched.
    if (back_) {
        pal.setColor(QPalette::Window, *back_);
        pal.setColor(QPalette::Base, *back_);
        pal.setColor(QPalette::Button, *back_);
    }
    if (fore_) {
        pal.setColor(QPalette::WindowText, *fore_);
        pal.setColor(QPalette::Text, *fore_);
        pal.setColor(QPalette::ButtonText, *fore_);
    }
    widget_->setPalette(pal);
    // The background is filled only when a back colour exists and the design does not ask for a
    // transparent back.
    widget_->setAutoFillBackground(!design_.transparentBack && back_.has_value());
}

} // namespace forms
