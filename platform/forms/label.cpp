/*
 * Shows a caption in a plain-text QLabel, with its wrapping, alignment and border taken from the
 * design. A self-sizing label refits itself whenever its caption or font changes. fitToCaption
 * measures the text with the widget's font and turns pixels into twips through twipsPerPixel, then
 * applyGeometry applies the new size. The caption is kept in caption_ as well, so it survives
 * without a widget.
 */
#include "platform/forms/label.h"

#include "platform/forms/mouse_clicks.h"
#include "platform/forms/twips.h"

#include <QFontMetrics>
#include <QLabel>
#include <algorithm>

namespace forms {

Label::Label(Page& page, const ControlDesign& d, QWidget* parent)
    : Control(page, d), caption_(d.text)
{
    auto* w = new QLabel(caption_, parent);
    // A label of fixed size breaks its caption between words where it does
    // not fit; a self-sizing one grows instead, across or (wrapping) down.
    w->setWordWrap(!d.autoSize || d.wordWrap);
    // The text sits at the top even when the label is taller than it.
    w->setAlignment((d.centredText ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
    // Plain text, so a caption holding markup characters shows them as typed.
    w->setTextFormat(Qt::PlainText);
    if (d.singleBorder)
        w->setFrameShape(QFrame::Box);
    setWidget(w);
    mapMouseClicks(w, handle());
}

void Label::setCaption(const QString& c)
{
    caption_ = c;
    if (auto* w = qobject_cast<QLabel*>(widget_.data()))
        w->setText(c);
    if (design_.autoSize)
        fitToCaption();
}

void Label::applyFont()
{
    // The base runs first, so that the refit measures with the new font.
    Control::applyFont();
    if (design_.autoSize)
        fitToCaption();
}

void Label::applyColors()
{
    Control::applyColors();
    // Background filling is turned off, so whatever lies behind a transparent label shows through.
    if (widget_ && design_.transparentBack)
        widget_->setAutoFillBackground(false);
}

void Label::fitToCaption()
{
    if (!widget_)
        return;
    const QFontMetrics fm(widget_->font());
    const float tpp = twipsPerPixel();
    // When wrapping, the width stays and the height becomes that of the wrapped text. The
    // 100000-pixel box leaves the height unbounded, and max(1, ...) keeps the width above zero.
    // With 15 twips per pixel, three lines of 16 pixels give 720 twips.
    if (design_.wordWrap) {
        const QRect r = fm.boundingRect(QRect(0, 0, std::max(1, toPixels(width_, tpp)), 100000),
                                        Qt::TextWordWrap, caption_);
        height_ = float(r.height()) * tpp;
    } else {
        // Without wrapping, the label takes the caption's one-line width and height.
        width_ = float(fm.horizontalAdvance(caption_)) * tpp;
        height_ = float(fm.height()) * tpp;
    }
    applyGeometry();
}

} // namespace forms
