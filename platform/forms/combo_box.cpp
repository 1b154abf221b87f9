/*
 * Builds the drop-down list control on a non-editable QComboBox subclass that calls back just
 * before its popup opens. Opening raises DropDown, and a row the user picks raises Click. Changes
 * made from code set inCode_ around the widget call. Only setListIndex raises Click from code, and
 * it does so through fireFromCode, so a handler's failure reaches the calling code.
 */
#include "platform/forms/combo_box.h"

#include "platform/forms/errors.h"

#include <QComboBox>

namespace forms {
namespace {

class DropDownCombo : public QComboBox {
public:
    using QComboBox::QComboBox;
    std::function<void()> beforePopup;

protected:
    void showPopup() override
    {
        // DropDown runs before Qt opens the list, so a handler can still change the rows that are
        // then shown.
        if (beforePopup)
            beforePopup();
        QComboBox::showPopup();
    }
};

} // namespace

ComboBox::ComboBox(Page& page, const ControlDesign& d, QWidget* parent) : Control(page, d)
{
    auto* w = new DropDownCombo(parent);
    w->setEditable(false);
    combo_ = w;
    auto h = handle();
    w->beforePopup = [h] {
        if (auto* c = static_cast<ComboBox*>(*h))
            c->aboutToDropDown();
    };
    // activated is emitted for a user's choice, even of the row that is already current, and not
    // for setCurrentIndex called from code.
    QObject::connect(w, &QComboBox::activated, w, [h](int) {
        if (auto* c = static_cast<ComboBox*>(*h))
            c->userChangedRow();
    });
    setWidget(w);
}

void ComboBox::aboutToDropDown() { fire(DropDown); }
void ComboBox::userChangedRow()
{
    if (!inCode_)
        fire(Click);
}
void ComboBox::AddItem(const QString& text) { combo_->addItem(text); }
void ComboBox::Clear()
{
    inCode_ = true;
    combo_->clear();
    // Leaves no current row, so ListIndex reads -1 and text() reads an empty string.
    combo_->setCurrentIndex(-1);
    inCode_ = false;
}
int ComboBox::ListCount() const { return combo_->count(); }
QString ComboBox::List(int index) const { return index >= 0 && index < ListCount() ? combo_->itemText(index) : QString(); }
int ComboBox::ListIndex() const { return combo_->currentIndex(); }

void ComboBox::setListIndex(int index)
{
    // -1 is accepted and clears the choice. With 3 rows, -1 to 2 pass and 3 throws.
    if (index < -1 || index >= ListCount())
        throw FormsError(380, QStringLiteral("Invalid property value"));
    inCode_ = true;
    combo_->setCurrentIndex(index);
    inCode_ = false;
    fireFromCode(Click);
}

QString ComboBox::text() const { return List(ListIndex()); }

void ComboBox::setHeight(float)
{
    // Every set fails; only the setter is overridden, so height() still returns the stored value.
    throw FormsError(383, QStringLiteral("Height of a drop-down list is read-only"));
}

} // namespace forms
