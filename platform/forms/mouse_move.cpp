/*
 * Passes a control's mouse moves to a page's handler. setMouseMove attaches a MoveWatcher parented
 * to the control's widget, so it lives as long as the widget. Each move becomes MouseArgs, with
 * held buttons and shift keys as bit flags and the position in twips. The event is never consumed,
 * so the widget still handles it.
 */
#include "platform/forms/mouse_move.h"

#include <QEvent>
#include <QMouseEvent>
#include <QWidget>

namespace forms {

namespace {

int heldButton(Qt::MouseButtons b)
{
    // Each held button sets its own bit, so left and right together give both flags.
    return (b & Qt::LeftButton ? LeftButton : 0) | (b & Qt::RightButton ? RightButton : 0)
           | (b & Qt::MiddleButton ? MiddleButton : 0);
}

int shiftOf(Qt::KeyboardModifiers m)
{
    return (m & Qt::ShiftModifier ? ShiftKey : 0) | (m & Qt::ControlModifier ? CtrlKey : 0)
           | (m & Qt::AltModifier ? AltKey : 0);
}

// Watches the widget's moves; Qt reports moves without a button held only to
// widgets that track the mouse.
class MoveWatcher : public QObject {
public:
    MoveWatcher(QWidget* w, std::shared_ptr<Control*> target, std::function<void(const MouseArgs&)> handler)
        : QObject(w), target_(std::move(target)), handler_(std::move(handler))
    {
        w->setMouseTracking(true);
        w->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() != QEvent::MouseMove)
            return false;
        Control* c = *target_;
        // With a null target there is no control to report to, and the move passes on unreported.
        if (!c)
            return false;
        auto* me = static_cast<QMouseEvent*>(e);
        // Positions arrive in widget pixels; at 15 twips per pixel, x = 10 becomes 150 twips.
        const float tpp = c->twipsPerPixel();
        c->fireMouse(handler_, {heldButton(me->buttons()), shiftOf(me->modifiers()),
                                float(me->position().x()) * tpp, float(me->position().y()) * tpp});
        return false;
    }

private:
    std::shared_ptr<Control*> target_;
    std::function<void(const MouseArgs&)> handler_;
};

} // namespace

void setMouseMove(Control& control, std::function<void(const MouseArgs&)> handler)
{
    if (QWidget* w = control.widget())
        new MoveWatcher(w, control.handle(), std::move(handler));
}

} // namespace forms
