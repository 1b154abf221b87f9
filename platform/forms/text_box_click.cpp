#include "platform/forms/text_box_click.h"

#include "platform/forms/control.h"

#include <QMouseEvent>
#include <QWidget>

namespace forms {
namespace {

class TextBoxClickMapper : public QObject {
public:
    TextBoxClickMapper(QWidget* w, std::shared_ptr<Control*> box) : QObject(w), box_(std::move(box))
    {
        w->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::MouseButtonPress) {
            pressed_ = static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton;
        } else if (e->type() == QEvent::MouseButtonRelease && pressed_) {
            pressed_ = false;
            const auto* me = static_cast<QMouseEvent*>(e);
            auto* w = static_cast<QWidget*>(watched);
            if (me->button() == Qt::LeftButton && w->rect().contains(me->position().toPoint()))
                if (Control* c = *box_)
                    c->fire(c->Click);
        }
        return false;
    }

private:
    std::shared_ptr<Control*> box_;
    bool pressed_ = false;
};

} // namespace

void mapTextBoxClicks(QWidget* mouseWidget, std::shared_ptr<Control*> box)
{
    new TextBoxClickMapper(mouseWidget, std::move(box));
}

} // namespace forms
