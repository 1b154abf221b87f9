// A drop-down list shows its rows in the colours of the box: the back colour
// and the fore colour of the control apply to the open list as well.
#include "platform/forms/combo_box.h"

#include <QAbstractItemView>
#include <QComboBox>

namespace forms {

void ComboBox::applyColors()
{
    Control::applyColors();
    if (!combo_ || !widget_)
        return;
    QAbstractItemView* rows = combo_->view();
    const QPalette box = widget_->palette();
    QPalette pal = rows->palette();
    for (QPalette::ColorRole role : {QPalette::Base, QPalette::Window})
        pal.setColor(role, box.color(QPalette::Base));
    for (QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText})
        pal.setColor(role, box.color(QPalette::Text));
    rows->setPalette(pal);
    if (QWidget* popup = rows->parentWidget())
        popup->setPalette(pal);
}

} // namespace forms
