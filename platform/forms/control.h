#pragma once
// The base of every control of a page: its name and index in the design, its
// place and size in twips, font, colours, visibility, focus, and the events
// that every kind of control raises. Each kind derives from it.
#include "platform/forms/design.h"
#include "platform/forms/errors.h"

#include <QColor>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace forms {

class Page;

// Mouse buttons and shift keys as the handlers get them.
enum MouseButtonCode { LeftButton = 1, RightButton = 2, MiddleButton = 4 };
enum ShiftCode { ShiftKey = 1, CtrlKey = 2, AltKey = 4 };

struct MouseArgs {
    int button = LeftButton;
    int shift = 0;
    float x = 0;    // twips from the control's left
    float y = 0;
};

// Virtual key codes of the keys the pages look at.
enum KeyCode {
    vbKeyBack = 8, vbKeyTab = 9, vbKeyClear = 12, vbKeyReturn = 13, vbKeyShift = 16, vbKeyControl = 17,
    vbKeyEscape = 27, vbKeySpace = 32, vbKeyPageUp = 33, vbKeyPageDown = 34,
    vbKeyEnd = 35, vbKeyHome = 36, vbKeyLeft = 37, vbKeyUp = 38, vbKeyRight = 39,
    vbKeyDown = 40, vbKeyDelete = 46
};

class Control {
public:
    Control(Page& page, const ControlDesign& design);
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    Kind kind() const { return design_.kind; }
    const QString& name() const { return design_.name; }
    int index() const { return design_.index; }
    Page& page() const { return page_; }
    const ControlDesign& design() const { return design_; }
    // The widget that shows the control; none for a timer.
    QWidget* widget() const;
    // A pointer to this control that becomes null when the control is gone;
    // the widgets' event hooks hold it, since a widget may outlive its control.
    std::shared_ptr<Control*> handle() const { return handle_; }

    // Place and size in twips, in the coordinates of the control's container.
    // A control without one of these (a timer) fails with NoSuchProperty.
    virtual float left() const;
    virtual float top() const;
    virtual float width() const;
    virtual float height() const;
    virtual void setLeft(float twips);
    virtual void setTop(float twips);
    virtual void setWidth(float twips);
    virtual void setHeight(float twips);

    // Font in points; images and timers have none (NoSuchProperty).
    virtual bool hasFont() const { return true; }
    FontSpec font() const;
    void setFont(const FontSpec& f);
    void setFontSize(float points);

    virtual bool visible() const { return visible_; }
    virtual void setVisible(bool v);
    virtual bool enabled() const { return enabled_; }
    virtual void setEnabled(bool e);
    QString toolTipText() const { return toolTip_; }
    void setToolTipText(const QString& t);
    void setBackColor(const QColor& c);
    // Gives the keyboard focus; a hidden control or one on a hidden page
    // cannot take it (InvalidProcedureCall).
    void SetFocus();
    bool hasFocus() const;

    std::function<void()> Click;
    std::function<void()> DblClick;
    std::function<void(const MouseArgs&)> MouseDown;
    std::function<void(const MouseArgs&)> MouseUp;

    // Called by the page when it is unloaded.
    virtual void kill();
    // Called once the widget exists: place, font, colours and visibility from the design.
    virtual void applyDesign();
    // Dispatch helpers used by the widgets (no-ops on a dead control).
    void fire(const std::function<void()>& handler);
    // An event raised by code: a failure of the handler reaches the caller.
    void fireFromCode(const std::function<void()>& handler);
    void fireMouse(const std::function<void(const MouseArgs&)>& handler, const MouseArgs& a);
    float twipsPerPixel() const;

protected:
    void setWidget(QWidget* w);
    virtual void applyGeometry();
    virtual void applyFont();
    virtual void applyColors();
    [[noreturn]] void noSuchProperty(const char* property) const;

    Page& page_;
    std::shared_ptr<Control*> handle_ = std::make_shared<Control*>(this);
    ControlDesign design_;
    QPointer<QWidget> widget_;
    bool alive_ = true;             // false once the page was unloaded: events for it are dropped
    float left_, top_, width_, height_;
    FontSpec font_;
    bool visible_;
    bool enabled_;
    QString toolTip_;
    std::optional<QColor> back_;
    std::optional<QColor> fore_;
};

} // namespace forms
