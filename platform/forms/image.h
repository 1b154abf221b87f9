#pragma once
// The image: a picture, stretched to the control.
#include "platform/forms/control.h"
#include "platform/forms/picture.h"

namespace forms {

class Image : public Control {
public:
    Image(Page& page, const ControlDesign& d, QWidget* parent);
    bool hasFont() const override { return false; }
    const Picture& picture() const { return picture_; }
    void setPicture(const Picture& p);
    // The size in pixels the image shows its picture at, for LoadPicture:
    // none before the page is built.
    QSize shownPixels() const;

private:
    Picture picture_;
};

} // namespace forms
