#include "platform/forms/mouse_capture.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>

namespace forms {
namespace {

// Watches the releases of the whole program while a press is held.
class ReleaseRouter : public QObject {
public:
    QPointer<QWidget> pressed;

protected:
    bool eventFilter(QObject* receiver, QEvent* e) override
    {
        if (e->type() != QEvent::MouseButtonRelease || !pressed)
            return false;
        QWidget* target = pressed;
        if (receiver == target) {
            pressed = nullptr;
            return false;
        }
        // Qt lets go of a widget that is hidden while pressed: the window
        // then drops the release, or gives it to whatever lies under the
        // pointer. It belongs to the pressed control.
        const bool toOtherWidget = receiver->isWidgetType();
        if (!toOtherWidget && target->isVisible())
            return false;       // the window hands it to the pressed widget next
        pressed = nullptr;
        auto* me = static_cast<QMouseEvent*>(e);
        const QPointF local = target->mapFromGlobal(me->globalPosition());
        QMouseEvent copy(QEvent::MouseButtonRelease, local, me->scenePosition(), me->globalPosition(),
                         me->button(), me->buttons(), me->modifiers(), me->pointingDevice());
        QCoreApplication::sendEvent(target, &copy);
        return true;
    }
};

ReleaseRouter& router()
{
    static ReleaseRouter* r = [] {
        auto* made = new ReleaseRouter;
        qApp->installEventFilter(made);
        return made;
    }();
    return *r;
}

} // namespace

void captureMouseUntilRelease(QWidget* pressed) { router().pressed = pressed; }

} // namespace forms
