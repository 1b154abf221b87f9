#pragma once
// The rich-text box of the pages: a text view that shows an RTF document, read
// only unless a page lets the user type (setReadOnly(false)).
//
// Character positions (selStart, selLength) count as the pages count them:
// every character one, a paragraph break one and a line break one. That is
// exactly how QTextCursor counts positions in the box's QTextDocument (a block
// separator is one position, and the box holds no pictures or tables), so a
// position here is a QTextCursor position. The only position QTextCursor has
// beyond them is after the document's final block, which the box never selects:
// ranges are clipped to textLength().
//
// Font sizes show as the forms layer draws them: a point is 20 / twips per
// pixel pixels of the screen (forms::Screen, as it is when the box is made),
// whatever the X server's DPI, so a 12 pt line of a document is as tall as a
// 12 pt label.
#include <QByteArray>
#include <QFont>
#include <QString>
#include <QTextEdit>
#include <memory>

namespace platform {

class RichTextView : public QTextEdit {
    Q_OBJECT
public:
    explicit RichTextView(QWidget* parent = nullptr);
    ~RichTextView() override;

    // The box's own font (the design's), in which plain text shows. A font
    // the box takes from its page instead, sized in pixels as the forms layer
    // sizes fonts, becomes the same size in points.
    void setBaseFont(const QString& name, qreal pointSize, bool bold);
    QFont baseFont() const { return document()->defaultFont(); }

    // Loads a document file: RTF, or anything else as plain text. A file that
    // cannot be read leaves the box empty and gives false.
    bool loadFile(const QString& path);

    // The document as RTF (TextRTF). Setting it replaces text and formatting;
    // bytes that are not RTF show as plain text.
    void setTextRTF(const QByteArray& rtf);
    QByteArray textRTF() const;

    // The text without formatting (Text), paragraphs separated by "\n".
    // Setting it shows the text in the base font; CR LF, CR and LF each break
    // a paragraph.
    void setText(const QString& text);
    QString text() const;

    // Characters in the box, as selStart and selLength count them.
    int textLength() const;

    // The selection (SelStart, SelLength). Setting the start puts the caret
    // there with nothing selected; setting the length selects that many
    // characters from the start. Both are clipped to the text.
    int selStart() const;
    void setSelStart(int start);
    int selLength() const;
    void setSelLength(int length);

    // Formatting of the selected characters (SelFontSize, SelBold); with
    // nothing selected, of what is typed next at the caret.
    void setSelFontSize(qreal points);
    void setSelBold(bool bold);

    void setVerticalScrollBar(bool shown);

protected:
    void changeEvent(QEvent* event) override;

private:
    class ScreenFontDevice;
    void keepBaseFontInPoints();
    void mergeSelectionFormat(const QTextCharFormat& format);
    void showFromStart();

    std::unique_ptr<ScreenFontDevice> fontDevice_;
};

} // namespace platform
