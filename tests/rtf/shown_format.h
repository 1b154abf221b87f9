#pragma once
// What a reader sees of a document, character by character: the text and, for
// each character, its formatting as shown (resolved against the document's
// default font) and its paragraph's alignment. Paragraph breaks appear as '\n',
// with a format only before an empty paragraph, whose line height it sets.
#include <QColor>
#include <QFont>
#include <QString>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <ostream>
#include <vector>

namespace rtf_test {

struct ShownChar {
    QChar ch;
    QString family;
    double points = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    QString colour;  // empty for the automatic colour
    int alignment = 0;
    int vertical = QTextCharFormat::AlignNormal;  // superscript, subscript
    bool operator==(const ShownChar&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const ShownChar& c)
{
    return os << "'" << QString(c.ch).toStdString() << "' " << c.family.toStdString() << ' '
              << c.points << (c.bold ? " b" : "") << (c.italic ? " i" : "")
              << (c.underline ? " u" : "") << ' ' << c.colour.toStdString() << " a"
              << c.alignment << " v" << c.vertical;
}

inline ShownChar shownChar(QChar ch, const QTextCharFormat& f, const QTextBlock& block,
                           const QFont& base)
{
    const QFont font = f.font().resolve(base);
    ShownChar c;
    c.ch = ch;
    c.family = font.family();
    c.points = font.pointSizeF();
    c.bold = font.bold();
    c.italic = font.italic();
    c.underline = font.underline();
    if (f.foreground().style() != Qt::NoBrush)
        c.colour = f.foreground().color().name();
    c.alignment = int(block.blockFormat().alignment() & Qt::AlignHorizontal_Mask);
    c.vertical = int(f.verticalAlignment());
    return c;
}

inline std::vector<ShownChar> shown(const QTextDocument& doc)
{
    std::vector<ShownChar> out;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        if (b != doc.begin()) {
            // A break's own format shows only as the height of an empty line.
            ShownChar brk = shownChar(u'\n', b.charFormat(), b, doc.defaultFont());
            if (b.length() > 1)
                brk = ShownChar{u'\n', {}, 0, false, false, false, {}, brk.alignment};
            out.push_back(brk);
        }
        for (auto it = b.begin(); !it.atEnd(); ++it)
            for (QChar ch : it.fragment().text())
                out.push_back(shownChar(ch, it.fragment().charFormat(), b, doc.defaultFont()));
    }
    return out;
}

// The character at a position counted as the box counts it.
inline ShownChar shownAt(const QTextDocument& doc, int position)
{
    return shown(doc).at(std::size_t(position));
}

inline QStringList paragraphs(const QTextDocument& doc)
{
    QStringList out;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        out << b.text();
    return out;
}

// The text with paragraphs joined by '\n', no-break spaces left as they are.
inline QString rawText(const QTextDocument& doc)
{
    return paragraphs(doc).join(u'\n');
}

} // namespace rtf_test
