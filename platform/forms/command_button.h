#pragma once
// The command button: a caption or a picture on a button face.
#include "platform/forms/control.h"
#include "platform/forms/picture.h"

#include <QString>

namespace forms {

class CommandButton : public Control {
public:
    CommandButton(Page& page, const ControlDesign& d, QWidget* parent);
    QString caption() const { return caption_; }
    void setCaption(const QString& c);
    const Picture& picture() const { return picture_; }
    void setPicture(const Picture& p);
    // Pressing the button in code (Value = True): runs its Click.
    void press();

private:
    QString caption_;
    Picture picture_;
};

} // namespace forms
