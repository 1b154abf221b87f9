#pragma once
// The drop-down list: rows to choose one from, in a box that opens.
#include "platform/forms/control.h"

#include <QString>
#include <functional>

class QComboBox;

namespace forms {

class ComboBox : public Control {
public:
    ComboBox(Page& page, const ControlDesign& d, QWidget* parent);
    void AddItem(const QString& text);
    void Clear();
    int ListCount() const;
    QString List(int index) const;
    int ListIndex() const;
    void setListIndex(int index);       // runs Click
    QString text() const;
    // The height of a drop-down list follows its font; setting it fails.
    void setHeight(float twips) override;

    std::function<void()> DropDown;

    void userChangedRow();
    void aboutToDropDown();

protected:
    // The open list takes the colours of the box (combo_box_look.cpp).
    void applyColors() override;

private:
    QComboBox* combo_ = nullptr;
    bool inCode_ = false;
};

} // namespace forms
