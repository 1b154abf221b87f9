#pragma once
// The rich-text box control: an RTF document view with the operations the
// pages use (load a document file, its rich text and plain text, a selection
// and the selection's size and weight). Its design font is the box's base font.
#include "platform/forms/control.h"

namespace platform { class RichTextView; }

namespace forms {

class RichTextBox : public Control {
public:
    RichTextBox(Page& page, const ControlDesign& d, QWidget* parent);

    // Loads a document file named as the program names files. A missing or
    // unreadable file fails with FileNotFound and leaves the box empty.
    void LoadFile(const QString& name);
    QByteArray textRTF() const;
    void setTextRTF(const QByteArray& rtf);
    QString text() const;
    void setText(const QString& t);
    int selStart() const;
    void setSelStart(int start);
    int selLength() const;
    void setSelLength(int length);
    void setSelFontSize(float points);
    void setSelBold(bool bold);
    // The weight of the box's base font, in which plain text shows.
    bool baseFontBold() const;

    platform::RichTextView& view() const { return *view_; }

protected:
    void applyFont() override;

private:
    platform::RichTextView* view_;
};


} // namespace forms
