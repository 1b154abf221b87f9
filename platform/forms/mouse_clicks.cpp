#include "platform/forms/mouse_clicks.h"

#include "platform/forms/control.h"
#include "platform/forms/input_codes.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QStyleHints>
#include <QWidget>

namespace forms {
namespace {

// Turns Qt's mouse events on a windowless control into the forms order:
// press: MouseDown; release: MouseUp, Click; the second press of a double
// click: DblClick; its release: MouseUp. Click and DblClick come from the
// left button alone; the others give MouseDown and MouseUp only. Qt sends the
// release to the widget that got the press, as the pages expect.
class MouseMapper : public QObject {
public:
    MouseMapper(QWidget* w, std::shared_ptr<Control*> target)
        : QObject(w), target_(std::move(target)) { w->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        Control* c = *target_;
        if (!c)
            return false;
        auto* w = static_cast<QWidget*>(watched);
        switch (e->type()) {
        case QEvent::MouseButtonPress: {
            auto* me = static_cast<QMouseEvent*>(e);
            // The second press of a double click is the double click itself:
            // no MouseDown for it, DblClick comes with the event Qt makes of it.
            afterDouble_ = me->flags().testFlag(Qt::MouseEventCreatedDoubleClick);
            if (!afterDouble_)
                press(c, me);
            return true;
        }
        case QEvent::MouseButtonDblClick: {
            // Qt makes double clicks per window; one whose first press went to
            // another control is a press of this one. Only the button that
            // clicks double-clicks: the second press of any other is a press.
            auto* me = static_cast<QMouseEvent*>(e);
            afterDouble_ = me->button() == Qt::LeftButton && pressed_
                           && me->timestamp() - pressedAt_
                                  <= ulong(QGuiApplication::styleHints()->mouseDoubleClickInterval());
            pressed_ = false;
            if (afterDouble_)
                c->fire(c->DblClick);
            else
                press(c, me);
            return true;
        }
        case QEvent::MouseButtonRelease: {
            auto* me = static_cast<QMouseEvent*>(e);
            const bool single = !afterDouble_;
            afterDouble_ = false;
            c->fireMouse(c->MouseUp, args(c, me));
            if (single && me->button() == Qt::LeftButton && w->rect().contains(me->position().toPoint()))
                if (Control* still = *target_)
                    still->fire(still->Click);
            return true;
        }
        default:
            return false;
        }
    }

private:
    void press(Control* c, QMouseEvent* e)
    {
        pressed_ = true;
        pressedAt_ = e->timestamp();
        c->fireMouse(c->MouseDown, args(c, e));
    }
    static MouseArgs args(Control* c, QMouseEvent* e)
    {
        const float tpp = c->twipsPerPixel();
        return {mouseButton(e->button()), shiftState(e->modifiers()),
                float(e->position().x()) * tpp, float(e->position().y()) * tpp};
    }
    std::shared_ptr<Control*> target_;
    bool afterDouble_ = false;
    bool pressed_ = false;      // a first press went to this control, at pressedAt_
    ulong pressedAt_ = 0;
};

} // namespace

void mapMouseClicks(QWidget* w, std::shared_ptr<Control*> target)
{
    new MouseMapper(w, std::move(target));
}

} // namespace forms
