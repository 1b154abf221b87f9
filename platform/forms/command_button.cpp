/*
 * Builds the command button on a QPushButton subclass that paints its own face and clicks on
 * Enter. The control keeps the caption and picture as its properties and copies them into the
 * widget whenever they change. The widget's clicked signal raises Click through the control's
 * handle, which is null once the control is destroyed. press raises Click from code without
 * touching the widget.
 */
#include "platform/forms/command_button.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>

namespace forms {
namespace {

// A command button of the graphical style: its back colour, its picture
// centred on the face under the caption, a raised or pressed edge. With the
// focus, Enter clicks it at once, as Space does when it comes up.
class ButtonWidget : public QPushButton {
public:
    using QPushButton::QPushButton;
    QImage picture;

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        // An auto-repeated Enter is ignored, so holding the key down clicks once. All other keys,
        // Space among them, keep QPushButton's own handling.
        if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !e->isAutoRepeat()) {
            click();
            return;
        }
        QPushButton::keyPressEvent(e);
    }

    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        const QRect r = rect();
        p.fillRect(r, palette().color(QPalette::Button));
        if (!picture.isNull()) {
            // The picture is centred by integer halves. A 32-pixel picture on a 75 by 23 face
            // starts at (21, -4) and overflows the top and bottom.
            const QPoint at((r.width() - picture.width()) / 2, (r.height() - picture.height()) / 2);
            p.drawImage(at, picture);
        }
        const bool down = isDown();
        // A raised edge is light on the top and left and black on the bottom and right. While
        // pressed, these become dark and light.
        p.setPen(down ? palette().color(QPalette::Dark) : palette().color(QPalette::Light));
        p.drawLine(r.topLeft(), r.topRight());
        p.drawLine(r.topLeft(), r.bottomLeft());
        p.setPen(down ? palette().color(QPalette::Light) : QColor(Qt::black));
        p.drawLine(r.bottomLeft(), r.bottomRight());
        p.drawLine(r.topRight(), r.bottomRight());
        p.setPen(isEnabled() ? palette().color(QPalette::ButtonText)
                             : palette().color(QPalette::Disabled, QPalette::ButtonText));
        p.setFont(font());
        // The caption keeps 3 pixels from each edge and shifts one pixel right and down while
        // pressed, so the face looks pushed in.
        const QRect textRect = r.adjusted(3, 3, -3, -3).translated(down ? 1 : 0, down ? 1 : 0);
        p.drawText(textRect, Qt::AlignCenter | Qt::TextWordWrap, text());
        if (hasFocus()) {
            QPen pen(Qt::black, 1, Qt::DotLine);
            p.setPen(pen);
            p.drawRect(r.adjusted(3, 3, -4, -4));
        }
    }
};

} // namespace

CommandButton::CommandButton(Page& page, const ControlDesign& d, QWidget* parent)
    : Control(page, d), caption_(d.text)
{
    auto* w = new ButtonWidget(caption_, parent);
    // StrongFocus lets both Tab and a mouse click give the button the keyboard focus.
    w->setFocusPolicy(Qt::StrongFocus);
    setWidget(w);
    auto h = handle();
    // The widget is the connection's context, so the connection ends with the widget. The handle
    // covers a control that is destroyed first.
    QObject::connect(w, &QPushButton::clicked, w, [h] {
        if (Control* c = *h)
            c->fire(c->Click);
    });
}

void CommandButton::setCaption(const QString& c)
{
    caption_ = c;
    // widget_ is a QPointer, so it reads null once the widget is deleted; the caption is then only
    // stored.
    if (auto* w = static_cast<QPushButton*>(widget_.data()))
        w->setText(c);
}

void CommandButton::setPicture(const Picture& p)
{
    picture_ = p;
    // The picture is copied into the widget and repainted; without update() the old face would
    // stay until the next paint.
    if (auto* w = static_cast<ButtonWidget*>(widget_.data())) {
        w->picture = p.image();
        w->update();
    }
}

// Goes through fire, so a failing handler is caught by tryStep instead of reaching the code that
// pressed the button.
void CommandButton::press() { fire(Click); }

} // namespace forms
