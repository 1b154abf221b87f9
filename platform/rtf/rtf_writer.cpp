// RTF writer: a font table and a colour table, then one \pard per paragraph
// and one \plain run per stretch of like-formatted text, in the plain style
// the word processors of the time wrote.
#include "platform/rtf/rtf.h"

#include "platform/rtf/windows1252.h"

#include <QColor>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <vector>

namespace rtf {
namespace {

// The formatting of a character as it shows: what the character's format does
// not say comes from the document's default font.
struct Shown {
    QString family;
    int halfPoints = 24;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    std::optional<QColor> colour;
    QTextCharFormat::VerticalAlignment vertical = QTextCharFormat::AlignNormal;
};

Shown shown(const QTextCharFormat& format, const QFont& defaultFont)
{
    const QFont font = format.font().resolve(defaultFont);
    Shown s;
    s.family = font.family();
    if (font.pointSizeF() > 0)
        s.halfPoints = std::max(1, qRound(font.pointSizeF() * 2));
    s.bold = font.bold();
    s.italic = font.italic();
    s.underline = font.underline();
    if (format.foreground().style() != Qt::NoBrush)
        s.colour = format.foreground().color();
    s.vertical = format.verticalAlignment();
    return s;
}

// The place of value in the table, added at the end when new.
template <class T>
int indexOf(std::vector<T>& table, const T& value)
{
    for (std::size_t i = 0; i < table.size(); ++i)
        if (table[i] == value)
            return int(i);
    table.push_back(value);
    return int(table.size() - 1);
}

void appendEscaped(QByteArray& out, const QString& text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == '\\' || u == '{' || u == '}') {
            out += '\\';
            out += char(u);
        } else if (u == '\t') {
            out += "\\tab ";
        } else if (u == 0x2028) {
            out += "\\line ";
        } else if (u < 0x20) {
            continue;
        } else if (u < 0x7F) {
            out += char(u);
        } else if (const auto b = toWindows1252(c)) {
            out += "\\'" + QByteArray::number(*b, 16).rightJustified(2, '0');
        } else {
            // Signed 16-bit as RTF wants it, with "?" for readers without \u.
            out += "\\u" + QByteArray::number(int(static_cast<int16_t>(u))) + '?';
        }
    }
}

class Writer {
public:
    explicit Writer(const QTextDocument& doc) : doc_(doc) {}

    QByteArray run()
    {
        QByteArray body;  // first, as it fills the font and colour tables
        for (QTextBlock block = doc_.begin(); block.isValid(); block = block.next())
            writeParagraph(body, block);
        return header() + body + "}\r\n";
    }

private:
    QByteArray header()
    {
        QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl";
        for (std::size_t i = 0; i < fonts_.size(); ++i) {
            out += "{\\f" + QByteArray::number(qulonglong(i)) + "\\fnil\\fcharset0 ";
            appendEscaped(out, fonts_[i]);
            out += ";}";
        }
        out += "}\r\n";
        if (!colours_.empty()) {
            // Entry 0 is the automatic colour, so \cf0 keeps its usual meaning.
            out += "{\\colortbl ;";
            for (QRgb rgb : colours_)
                out += "\\red" + QByteArray::number(qRed(rgb)) + "\\green"
                       + QByteArray::number(qGreen(rgb)) + "\\blue"
                       + QByteArray::number(qBlue(rgb)) + ';';
            out += "}\r\n";
        }
        out += "\\viewkind4\\uc1";
        return out;
    }

    void writeParagraph(QByteArray& out, const QTextBlock& block)
    {
        out += "\\pard";
        const Qt::Alignment a = block.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
        if (a & Qt::AlignHCenter)
            out += "\\qc";
        else if (a & Qt::AlignRight)
            out += "\\qr";
        else if (a & Qt::AlignJustify)
            out += "\\qj";
        const QFont base = doc_.defaultFont();
        bool empty = true;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            writeFormat(out, shown(fragment.charFormat(), base));
            appendEscaped(out, fragment.text());
            empty = false;
        }
        if (empty)  // the line of an empty paragraph has the size of its mark
            writeFormat(out, shown(block.charFormat(), base));
        out += "\\par\r\n";
    }

    void writeFormat(QByteArray& out, const Shown& s)
    {
        out += "\\plain\\f" + QByteArray::number(indexOf(fonts_, s.family));
        out += "\\fs" + QByteArray::number(s.halfPoints);
        if (s.bold)
            out += "\\b";
        if (s.italic)
            out += "\\i";
        if (s.underline)
            out += "\\ul";
        if (s.colour)
            out += "\\cf" + QByteArray::number(indexOf(colours_, s.colour->rgb()) + 1);
        if (s.vertical == QTextCharFormat::AlignSuperScript)
            out += "\\super";
        else if (s.vertical == QTextCharFormat::AlignSubScript)
            out += "\\sub";
        out += ' ';
    }

    const QTextDocument& doc_;
    std::vector<QString> fonts_;
    std::vector<QRgb> colours_;
};

} // namespace

QByteArray write(const QTextDocument& doc)
{
    return Writer(doc).run();
}

} // namespace rtf
