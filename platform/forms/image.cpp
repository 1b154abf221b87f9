/*
 * Shows a picture in a plain widget that scales it smoothly to fill the whole control, ignoring
 * its shape. Image keeps the Picture and hands its image to the widget, which repaints. An empty
 * image paints nothing.
 */
#include "platform/forms/image.h"

#include "platform/forms/mouse_clicks.h"

#include <QPainter>
#include <QWidget>

namespace forms {
namespace {

class ImageWidget : public QWidget {
public:
    using QWidget::QWidget;
    QImage image;

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (image.isNull())
            return;
        QPainter p(this);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(rect(), image);
    }
};

} // namespace

Image::Image(Page& page, const ControlDesign& d, QWidget* parent)
    : Control(page, d)
{
    auto* w = new ImageWidget(parent);
    setWidget(w);
    mapMouseClicks(w, handle());
}

QSize Image::shownPixels() const { return widget() ? widget()->size() : QSize(); }

void Image::setPicture(const Picture& p)
{
    picture_ = p;
    // Without a widget the picture is still kept, for picture().
    if (auto* w = static_cast<ImageWidget*>(widget_.data())) {
        w->image = p.image();
        w->update();
    }
}

} // namespace forms
