/*
 * Keeps a list of labels and text boxes bound to field names, and paints its face as a caption
 * between record-button arrows. Refresh runs the engine, then writes the current record's fields
 * into every bound control that still exists. On a failed Refresh the controls are still updated
 * before the failure goes back to the caller.
 */
#include "platform/forms/data_control.h"

#include <QPainter>
#include <QWidget>

namespace forms {
namespace {

// The control's face: its caption between the record buttons' arrows.
class DataWidget : public QWidget {
public:
    DataWidget(QString caption, QWidget* parent) : QWidget(parent), caption_(std::move(caption)) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        const QRect r = rect();
        p.fillRect(r, palette().color(QPalette::Button));
        p.setPen(palette().color(QPalette::Dark));
        p.drawRect(r.adjusted(0, 0, -1, -1));
        // Each arrow area is twice the smaller of the height and a sixth of the width: 120 by 30
        // pixels gives min(30, 20) * 2 = 40 on each side, leaving 40 for the caption.
        const int arrows = std::min(r.height(), r.width() / 6) * 2;
        p.setPen(palette().color(QPalette::ButtonText));
        p.drawText(r.adjusted(arrows, 0, -arrows, 0), Qt::AlignCenter, caption_);
        p.drawText(QRect(0, 0, arrows, r.height()), Qt::AlignCenter, QStringLiteral("|\u25C0 \u25C0"));
        p.drawText(QRect(r.width() - arrows, 0, arrows, r.height()), Qt::AlignCenter, QStringLiteral("\u25B6 \u25B6|"));
    }

private:
    QString caption_;
};

} // namespace

DataControl::DataControl(Page& page, const ControlDesign& d, QWidget* parent) : Control(page, d)
{
    setWidget(new DataWidget(d.text, parent));
}

void DataControl::bind(Label& label, const QString& field) { bindings_.push_back({label.handle(), field}); }
void DataControl::bind(TextBox& box, const QString& field) { bindings_.push_back({box.handle(), field}); }

void DataControl::Refresh()
{
    try {
        engine_.Refresh();
    } catch (...) {
        // Updates the bound controls to whatever the engine holds after the failure, then
        // rethrows.
        showCurrentRecord();
        throw;
    }
    showCurrentRecord();
}

void DataControl::showCurrentRecord()
{
    const platform::db::Recordset rs = engine_.recordset();
    // Outside a record, every bound control gets empty text.
    const bool onRecord = !rs.IsNothing() && !rs.IsEOF() && !rs.IsBOF();
    for (const Binding& b : bindings_) {
        Control* c = *b.control;
        // A null target is a bound control that no longer exists, so it is skipped.
        if (!c)
            continue;
        QString value;
        if (onRecord)
            value = rs.Fields(b.field).ValueOrNull().value_or(QString());
        if (auto* label = dynamic_cast<Label*>(c))
            label->setCaption(value);
        else if (auto* box = dynamic_cast<TextBox*>(c))
            box->setText(value);
    }
}

} // namespace forms
