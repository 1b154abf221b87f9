#pragma once
// The frame: an edge with a caption around other controls.
#include "platform/forms/control.h"

#include <QString>

namespace forms {

class Frame : public Control {
public:
    Frame(Page& page, const ControlDesign& d, QWidget* parent);
    QString caption() const { return caption_; }
    void setCaption(const QString& c);

private:
    QString caption_;
};

} // namespace forms
