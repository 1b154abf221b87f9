#include "platform/forms/mouse_capture.h"

#include "platform/forms/control.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace forms {
namespace {

// Once the pressed widget is hidden, Qt hands the release to no widget at all;
// the window that took the press still gets it. So the capture watches the
// program's windows for the first release, gives it to the control, and then
// drops the copy Qt may still hand to the control's own widget (when it was
// not hidden after all) until the next press.
class ReleaseCapture : public QObject {
public:
    explicit ReleaseCapture(std::shared_ptr<Control*> target) : target_(std::move(target))
    {
        if (Control* c = *target_)
            widget_ = c->widget();
        qApp->installEventFilter(this);
    }

    static void start(std::shared_ptr<Control*> target)
    {
        if (current_)
            current_->finish();
        current_ = new ReleaseCapture(std::move(target));
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::MouseButtonPress && released_) {
            finish();
            return false;
        }
        if (e->type() != QEvent::MouseButtonRelease)
            return false;
        if (released_)
            return watched == widget_.data();      // the same release, once more, to the widget
        if (!watched->isWindowType())
            return false;
        released_ = true;
        const auto* me = static_cast<QMouseEvent*>(e);
        if (Control* c = *target_)
            c->fireMouse(c->MouseUp, args(*c, *me));
        return false;
    }

private:
    static MouseArgs args(const Control& c, const QMouseEvent& me)
    {
        MouseArgs a;
        a.button = me.button() == Qt::RightButton ? RightButton
                 : me.button() == Qt::MiddleButton ? MiddleButton : LeftButton;
        const Qt::KeyboardModifiers m = me.modifiers();
        a.shift = (m & Qt::ShiftModifier ? ShiftKey : 0) | (m & Qt::ControlModifier ? CtrlKey : 0)
                | (m & Qt::AltModifier ? AltKey : 0);
        if (QWidget* w = c.widget()) {
            const QPointF at = w->mapFromGlobal(me.globalPosition());
            a.x = float(at.x()) * c.twipsPerPixel();
            a.y = float(at.y()) * c.twipsPerPixel();
        }
        return a;
    }

    void finish()
    {
        qApp->removeEventFilter(this);
        if (current_ == this)
            current_ = nullptr;
        deleteLater();
    }

    std::shared_ptr<Control*> target_;
    QPointer<QWidget> widget_;
    bool released_ = false;
    static inline QPointer<ReleaseCapture> current_;
};

} // namespace

void CaptureMouseUntilRelease(Control& control) { ReleaseCapture::start(control.handle()); }

} // namespace forms
