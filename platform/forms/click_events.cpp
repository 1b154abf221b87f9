/*
 * Raises a control's Click for left-button clicks on a typing box, without taking any mouse event
 * from the box. mapBoxClicks attaches a BoxClickMapper to the box, or to its viewport when the box
 * is a scroll area. The mapper records a left press. On a left release inside the watched widget,
 * it queues Click so that Click runs after the box has finished its own handling. The control is
 * reached through its shared handle, so a queued Click for a control destroyed in the meantime
 * does nothing.
 */
#include "platform/forms/click_events.h"

#include "platform/forms/controls.h"

#include <QAbstractScrollArea>
#include <QMouseEvent>

namespace forms {
namespace {

class BoxClickMapper : public QObject {
public:
    BoxClickMapper(QWidget* watched, std::shared_ptr<Control*> target)
        : QObject(watched), target_(std::move(target)) { watched->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::MouseButtonPress:
            // Any press other than the left one clears the flag, so a right press followed by a
            // left release raises no Click.
            pressed_ = static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton;
            break;
        case QEvent::MouseButtonDblClick:
            pressed_ = false;      // the second press of a double click is no click
            break;
        case QEvent::MouseButtonRelease: {
            auto* me = static_cast<QMouseEvent*>(e);
            // The position is in the watched widget's coordinates, so a release dragged off the
            // box (say at x = -5) fails this test and raises nothing.
            const bool inside = static_cast<QWidget*>(watched)->rect().contains(me->position().toPoint());
            if (pressed_ && me->button() == Qt::LeftButton && inside)
                // After the box's own handling of the release.
                QMetaObject::invokeMethod(this, [h = target_] {
                    // The handle is read when the queued call runs, not when it was queued,
                    // because the control may be gone by then.
                    if (Control* c = *h)
                        c->fire(c->Click);
                }, Qt::QueuedConnection);
            pressed_ = false;
            break;
        }
        default:
            break;
        }
        // Returning false passes every event on, so the box still moves its caret and selection as
        // usual.
        return false;
    }

private:
    std::shared_ptr<Control*> target_;
    bool pressed_ = false;
};

} // namespace

void mapBoxClicks(Control& c, QWidget* box)
{
    // A scroll area's mouse events arrive at its viewport, not at the area itself. Each mapper is
    // a child of the widget it watches and is deleted with it.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(box))
        new BoxClickMapper(area->viewport(), c.handle());
    else
        new BoxClickMapper(box, c.handle());
}

} // namespace forms
