#pragma once
// The label: a caption the page shows, fixed or self-sizing.
#include "platform/forms/control.h"

#include <QString>

namespace forms {

class Label : public Control {
public:
    Label(Page& page, const ControlDesign& d, QWidget* parent);
    QString caption() const { return caption_; }
    void setCaption(const QString& c);

protected:
    void applyFont() override;
    void applyColors() override;

private:
    void fitToCaption();
    QString caption_;
};

} // namespace forms
