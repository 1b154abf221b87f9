/*
 * Shows rich text as a forms control, in a platform::RichTextView created under the given parent
 * and set up from the control's design (locked, vertical scroll bar, border). The text, RTF,
 * selection and font calls pass straight to the view. LoadFile resolves the name as other file
 * names are resolved and turns a failed load into the forms FileNotFound error.
 */
#include "platform/forms/richtextbox.h"

#include "platform/forms/errors.h"
#include "platform/forms/text_box_click.h"
#include "platform/paths.h"
#include "platform/rtf/rich_text_view.h"

namespace forms {

RichTextBox::RichTextBox(Page& page, const ControlDesign& d, QWidget* parent)
    : Control(page, d), view_(new platform::RichTextView(parent))
{
    view_->setReadOnly(d.locked);
    view_->setVerticalScrollBar(d.verticalScroll);
    view_->setFocusPolicy(Qt::StrongFocus);
    if (!d.border)
        view_->setFrameShape(QFrame::NoFrame);
    // Clicks are taken from the viewport, the area the text is drawn in, and handed to
    // mapTextBoxClicks with this control's handle.
    mapTextBoxClicks(view_->viewport(), handle());
    setWidget(view_);
}

void RichTextBox::applyFont()
{
    view_->setBaseFont(font_.name, font_.size, font_.bold);
}

void RichTextBox::LoadFile(const QString& name)
{
    // Any load the view reports as failed, not only a missing file, becomes FileNotFound, and its
    // text gives the name as it was passed in rather than the resolved path.
    if (!view_->loadFile(platform::resolvePath(name)))
        throw FormsError(FileNotFound, QStringLiteral("File not found: ") + name);
}

QByteArray RichTextBox::textRTF() const { return view_->textRTF(); }
void RichTextBox::setTextRTF(const QByteArray& rtf) { view_->setTextRTF(rtf); }
QString RichTextBox::text() const { return view_->text(); }
void RichTextBox::setText(const QString& t) { view_->setText(t); }
int RichTextBox::selStart() const { return view_->selStart(); }
void RichTextBox::setSelStart(int start) { view_->setSelStart(start); }
int RichTextBox::selLength() const { return view_->selLength(); }
void RichTextBox::setSelLength(int length) { view_->setSelLength(length); }
void RichTextBox::setSelFontSize(float points) { view_->setSelFontSize(points); }
void RichTextBox::setSelBold(bool bold) { view_->setSelBold(bold); }
bool RichTextBox::baseFontBold() const { return view_->baseFont().bold(); }

} // namespace forms
