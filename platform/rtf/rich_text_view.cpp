#include "platform/rtf/rich_text_view.h"

#include "platform/forms/screen.h"
#include "platform/paths.h"
#include "platform/rtf/rtf.h"

#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QFile>
#include <QPaintDevice>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

namespace platform {

// The document layout turns point sizes into pixels with the DPI of its paint
// device. This device reports 1440 / twips per pixel, so a point becomes
// 20 / twips per pixel pixels, as the forms layer sizes its fonts. It is never
// painted on; the layout only asks for its metrics.
class RichTextView::ScreenFontDevice : public QPaintDevice {
public:
    ScreenFontDevice()
    {
        const float twipsPerPixel = forms::Screen::twipsPerPixelX();
        dpi_ = twipsPerPixel > 0 ? std::max(1, qRound(1440.0 / twipsPerPixel)) : 96;
    }

    QPaintEngine* paintEngine() const override { return nullptr; }

    qreal pointsPerPixel() const { return 72.0 / dpi_; }

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return dpi_;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
        case PdmDepth: return 32;
        default: return QPaintDevice::metric(m);
        }
    }

private:
    int dpi_ = 96;
};

RichTextView::RichTextView(QWidget* parent)
    : QTextEdit(parent), fontDevice_(std::make_unique<ScreenFontDevice>())
{
    document()->documentLayout()->setPaintDevice(fontDevice_.get());
    keepBaseFontInPoints();  // the font taken from the parent, if any
    setReadOnly(true);
    setLineWrapMode(QTextEdit::WidgetWidth);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBar(false);
}

RichTextView::~RichTextView()
{
    // The layout belongs to the document, which outlives this member.
    document()->documentLayout()->setPaintDevice(nullptr);
}

void RichTextView::setBaseFont(const QString& name, qreal pointSize, bool bold)
{
    QFont font(name);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    setFont(font);
    document()->setDefaultFont(font);
}

void RichTextView::changeEvent(QEvent* event)
{
    QTextEdit::changeEvent(event);  // gives the document the widget's font
    if (event->type() == QEvent::FontChange)
        keepBaseFontInPoints();
}

// The document keeps sizes in points: they are what its rich text says and
// what the layout turns into pixels.
void RichTextView::keepBaseFontInPoints()
{
    QFont font = document()->defaultFont();
    if (font.pixelSize() > 0) {
        font.setPointSizeF(font.pixelSize() * fontDevice_->pointsPerPixel());
        document()->setDefaultFont(font);
    }
}

bool RichTextView::loadFile(const QString& path)
{
    const std::unique_ptr<QFile> file = platform::openRegularFile(path);
    if (!file) {
        clear();
        return false;
    }
    setTextRTF(file->readAll());
    return true;
}

void RichTextView::setTextRTF(const QByteArray& rtf)
{
    rtf::read(rtf, *document());
    showFromStart();
}

QByteArray RichTextView::textRTF() const
{
    return rtf::write(*document());
}

void RichTextView::setText(const QString& text)
{
    QString paragraphs = text;
    paragraphs.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
    document()->setPlainText(paragraphs);
    showFromStart();
}

QString RichTextView::text() const
{
    return toPlainText();
}

int RichTextView::textLength() const
{
    return document()->characterCount() - 1;  // less the final block's end
}

int RichTextView::selStart() const
{
    return textCursor().selectionStart();
}

void RichTextView::setSelStart(int start)
{
    QTextCursor c = textCursor();
    c.setPosition(std::clamp(start, 0, textLength()));
    setTextCursor(c);
}

int RichTextView::selLength() const
{
    const QTextCursor c = textCursor();
    return c.selectionEnd() - c.selectionStart();
}

void RichTextView::setSelLength(int length)
{
    const int start = selStart();
    QTextCursor c = textCursor();
    c.setPosition(start);
    c.setPosition(start + std::clamp(length, 0, textLength() - start), QTextCursor::KeepAnchor);
    setTextCursor(c);
}

void RichTextView::setSelFontSize(qreal points)
{
    QTextCharFormat f;
    f.setFontPointSize(points);
    mergeSelectionFormat(f);
}

void RichTextView::setSelBold(bool bold)
{
    QTextCharFormat f;
    f.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    mergeSelectionFormat(f);
}

void RichTextView::mergeSelectionFormat(const QTextCharFormat& format)
{
    QTextCursor c = textCursor();
    c.mergeCharFormat(format);
    setTextCursor(c);
}

void RichTextView::setVerticalScrollBar(bool shown)
{
    setVerticalScrollBarPolicy(shown ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

void RichTextView::showFromStart()
{
    setTextCursor(QTextCursor(document()));
}

} // namespace platform
