/*
 * Draws a frame in its own widget: a two-tone edge, with the caption set into the top edge on a
 * patch of window colour. Frame keeps the caption and pushes each change into the widget, which
 * repaints. Mouse clicks on the widget reach the control's handle through mapMouseClicks.
 */
#include "platform/forms/frame.h"

#include "platform/forms/mouse_clicks.h"

#include <QFontMetrics>
#include <QPainter>
#include <QWidget>

namespace forms {
namespace {

class FrameWidget : public QWidget {
public:
    using QWidget::QWidget;
    QString caption;
    bool border = true;

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (!border)
            return;
        QPainter p(this);
        const QFontMetrics fm(font());
        // With a caption, the edge starts half a text line down so that the caption's middle sits
        // on it. Without one, it runs along the top.
        const int top = caption.isEmpty() ? 0 : fm.height() / 2;
        const QRect r = rect().adjusted(0, top, -1, -1);
        p.setPen(palette().color(QPalette::Dark));
        p.drawRect(r);
        p.setPen(palette().color(QPalette::Light));
        // The light rectangle sits one pixel down and right of the dark one, and the pair reads as
        // a groove.
        p.drawRect(r.adjusted(1, 1, 1, 1));
        if (!caption.isEmpty()) {
            const int w = fm.horizontalAdvance(caption) + 4;
            // The patch hides the edge behind the caption, two pixels wider on each side. For an
            // advance of 40, w is 44, the patch spans 6 to 50 and the text spans 8 to 48.
            p.fillRect(QRect(6, 0, w, fm.height()), palette().color(QPalette::Window));
            p.setPen(palette().color(QPalette::WindowText));
            p.drawText(QRect(8, 0, w, fm.height()), Qt::AlignLeft | Qt::AlignVCenter, caption);
        }
    }
};

} // namespace

Frame::Frame(Page& page, const ControlDesign& d, QWidget* parent)
    : Control(page, d), caption_(d.text)
{
    auto* w = new FrameWidget(parent);
    w->caption = caption_;
    w->border = d.border;
    setWidget(w);
    mapMouseClicks(w, handle());
}

void Frame::setCaption(const QString& c)
{
    caption_ = c;
    // Without a widget, only the stored caption changes.
    if (auto* w = static_cast<FrameWidget*>(widget_.data())) {
        w->caption = c;
        w->update();
    }
}

} // namespace forms
