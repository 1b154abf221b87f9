#include "platform/forms/press_release.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>

namespace forms {

namespace {

int buttonCode(Qt::MouseButton b)
{
    switch (b) {
    case Qt::RightButton: return RightButton;
    case Qt::MiddleButton: return MiddleButton;
    default: return LeftButton;
    }
}

int shiftCode(Qt::KeyboardModifiers m)
{
    return (m & Qt::ShiftModifier ? ShiftKey : 0) | (m & Qt::ControlModifier ? CtrlKey : 0)
           | (m & Qt::AltModifier ? AltKey : 0);
}

// Watches the program's releases while a press is held.
class ReleaseKeeper : public QObject {
public:
    static ReleaseKeeper& instance()
    {
        static ReleaseKeeper* keeper = [] {
            auto* k = new ReleaseKeeper(QCoreApplication::instance());
            QCoreApplication::instance()->installEventFilter(k);
            return k;
        }();
        return *keeper;
    }

    void hold(QWidget* pressed, std::shared_ptr<Control*> control, Qt::MouseButton button)
    {
        pressed_ = pressed;
        control_ = std::move(control);
        button_ = button;
    }

protected:
    // Qt hands a release to the window first, then to the pressed widget; a
    // widget hidden since the press gets nothing. Such a release goes to the
    // held control from the window, and the widget that Qt may still pick for
    // it does not see it again.
    bool eventFilter(QObject* receiver, QEvent* e) override
    {
        if (e->type() != QEvent::MouseButtonRelease)
            return false;
        auto* me = static_cast<QMouseEvent*>(e);
        if (receiver->isWidgetType())
            return delivered_ && me->timestamp() == deliveredAt_ && me->button() == deliveredButton_;
        delivered_ = false;
        if (!control_ || me->button() != button_)
            return false;
        std::shared_ptr<Control*> control = std::move(control_);
        control_.reset();
        Control* c = *control;
        if (!c || !pressed_ || pressed_->isVisible())
            return false;       // Qt gives it to the pressed widget itself
        const QPointF at = pressed_->mapFromGlobal(me->globalPosition());
        const float tpp = c->twipsPerPixel();
        delivered_ = true;
        deliveredAt_ = me->timestamp();
        deliveredButton_ = me->button();
        c->fireMouse(c->MouseUp, {buttonCode(me->button()), shiftCode(me->modifiers()),
                                  float(at.x()) * tpp, float(at.y()) * tpp});
        return false;
    }

private:
    using QObject::QObject;
    QPointer<QWidget> pressed_;
    std::shared_ptr<Control*> control_;
    Qt::MouseButton button_ = Qt::NoButton;
    bool delivered_ = false;
    quint64 deliveredAt_ = 0;
    Qt::MouseButton deliveredButton_ = Qt::NoButton;
};

} // namespace

void holdReleaseFor(QWidget* pressed, std::shared_ptr<Control*> control, Qt::MouseButton button)
{
    if (QCoreApplication::instance())
        ReleaseKeeper::instance().hold(pressed, std::move(control), button);
}

} // namespace forms
