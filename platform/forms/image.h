#pragma once
// The image: a picture, stretched to the control or at its own size.
#include "platform/forms/control.h"
#include "platform/forms/picture.h"

namespace forms {

class Image : public Control {
public:
    Image(Page& page, const ControlDesign& d, QWidget* parent);
    bool hasFont() const override { return false; }
    const Picture& picture() const { return picture_; }
    void setPicture(const Picture& p);
    bool stretch() const { return stretch_; }
    // The size in pixels the image shows its picture at, for LoadPicture: none
    // before the page is built, nor for an image that shows its picture at
    // the picture's own size.
    QSize shownPixels() const { return widget() && stretch_ ? widget()->size() : QSize(); }

private:
    Picture picture_;
    bool stretch_;
};

} // namespace forms
