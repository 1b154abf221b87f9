#include "platform/forms/image.h"

#include "platform/forms/mouse_clicks.h"

#include <QPainter>

namespace forms {
namespace {

class ImageWidget : public QWidget {
public:
    using QWidget::QWidget;
    QImage image;
    bool stretch = true;

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (image.isNull())
            return;
        QPainter p(this);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        if (stretch)
            p.drawImage(rect(), image);
        else
            p.drawImage(QPoint(0, 0), image);
    }
};

} // namespace

Image::Image(Page& page, const ControlDesign& d, QWidget* parent)
    : Control(page, d), stretch_(d.stretch)
{
    auto* w = new ImageWidget(parent);
    w->stretch = d.stretch;
    setWidget(w);
    mapMouseClicks(w, handle());
}

void Image::setPicture(const Picture& p)
{
    picture_ = p;
    if (!stretch_ && !p.isEmpty()) {
        // An image that does not stretch takes its picture's size.
        const float tpp = twipsPerPixel();
        width_ = float(p.pixelSize().width()) * tpp;
        height_ = float(p.pixelSize().height()) * tpp;
        applyGeometry();
    }
    if (auto* w = static_cast<ImageWidget*>(widget_.data())) {
        w->image = p.image();
        w->update();
    }
}

} // namespace forms
