#pragma once
// The drive list: the program's drives as a drop-down list.
#include "platform/forms/control.h"

#include <QString>
#include <functional>

class QComboBox;

namespace forms {

class DriveListBox : public Control {
public:
    DriveListBox(Page& page, const ControlDesign& d, QWidget* parent);
    QString drive() const;              // e.g. "e: [KALVERA]"
    void setDrive(const QString& d);
    int ListCount() const;
    QString List(int index) const;
    // Its height follows the font; setting it changes nothing.
    void setHeight(float twips) override;

    std::function<void()> Change;

private:
    QComboBox* combo_;
};

} // namespace forms
