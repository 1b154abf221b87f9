/*
 * Checks that the RTF writer and reader agree. Each sample RTF, a plain-text document and a
 * document formatted through a cursor is written out and then read into a copy whose default font
 * differs. The copy must show every character with the same resolved formatting and alignment, and
 * it must hold the same paragraph text. Because the shown helpers resolve each character against
 * its own document's default font, any formatting the output leaves to the receiving document's
 * default shows up as a difference. A separate test checks that every written byte stays below
 * 0x80 and that non-ASCII characters are escaped.
 */
#include "platform/rtf/rtf.h"
#include "rtf/shown_format.h"

#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

using rtf_test::shown;

namespace {

// Builds a font from family, point size and weight. It is used for the source documents' defaults
// and for the copy's different one.
QFont font(const QString& family, qreal points, bool bold)
{
    QFont f(family);
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

// Writes a document and reads the result into a fresh document whose default
// font differs, as when one box's rich text is copied into another.
void expectRoundTrip(const QTextDocument& original)
{
    const QByteArray rtf = rtf::write(original);
    ASSERT_TRUE(rtf::isRtf(rtf));
    QTextDocument copy;
    // Courier New 8 normal differs from every default used here. A character whose family, size or
    // weight the RTF leaves unstated therefore resolves differently in the copy and fails the
    // comparison.
    copy.setDefaultFont(font("Courier New", 8, false));
    rtf::read(rtf, copy);
    // The written RTF is streamed on failure, so a mismatch can be read against the bytes that
    // caused it.
    EXPECT_EQ(shown(copy), shown(original)) << rtf.toStdString();
    EXPECT_EQ(rtf_test::rawText(copy), rtf_test::rawText(original));
}

const char* const documents[] = {
    R"({\rtf1\ansi\ansicpg1252\deff0\deflang1033{\fonttbl{\f0\fswiss\fcharset0 Arial;}{\f1\froman\fprq2\fcharset0 Times New Roman;}}
{\colortbl ;\red255\green0\blue0;\red0\green128\blue0;}
\viewkind4\uc1\pard\qc\b\f0\fs28 Wild Garlic\b0\par
\pard\f1\fs20 Found in damp woods (\i Allium\i0 ). Caf\'e9 \cf1 red\cf2 green\cf0  text.\par
\pard\qr\ul under\ulnone\tab after\line next\par
\pard\qj\fs48\par
\pard\fs20\b\i\ul\cf1 everything at once\par
})",
    R"({\rtf1 {\fonttbl{\f0 Times New Roman;}}\pard\plain\fs23 odd half point\par})",
    R"({\rtf1\ansi {\fonttbl{\f0 Brace\{Font\};}}\f0 braces \{ \} and \\ back\par})",
    R"({\rtf1\ansi\uc1 Greek \u937?\u945? euro \'80 quote \'93 nbsp\~x surrogate \u-10179?\u-8704?\par})",
    R"({\rtf1 H{\sub 2}O and x\super 2\nosupersub  or m\up6 3\up0 , a\dn4 i\plain  end\par})",
    R"({\rtf1 })",
    R"({\rtf1 \par\par\par})",
    R"({\rtf1 no final break})",
};

TEST(RtfWriter, WhatIsWrittenReadsBackTheSame)
{
    for (const char* rtf : documents) {
        SCOPED_TRACE(rtf);
        QTextDocument doc;
        // Text that a sample leaves unformatted resolves to this Times New Roman 12 default, which
        // the written RTF must then carry.
        doc.setDefaultFont(font("Times New Roman", 12, false));
        rtf::read(rtf, doc);
        expectRoundTrip(doc);
    }
}

TEST(RtfWriter, PlainTextTakesTheDefaultFontOfItsBox)
{
    // The special searches put plain text into a box with a bold base font and
    // hand the box's rich text on: the copy keeps that font.
    QTextDocument doc;
    // Bold comes only from the base font, because setPlainText adds no character formatting. The
    // check passes only if the written RTF states that font itself.
    doc.setDefaultFont(font("Times New Roman", 12, true));
    doc.setPlainText(u"first line\nsecond\tline é €"_qs);
    expectRoundTrip(doc);

    // The copy keeps Qt's default font here, so family, size and bold can come only from the RTF.
    QTextDocument copy;
    rtf::read(rtf::write(doc), copy);
    const auto c = rtf_test::shownAt(copy, 0);
    EXPECT_EQ(c.family, "Times New Roman");
    EXPECT_EQ(c.points, 12);
    EXPECT_TRUE(c.bold);
}

TEST(RtfWriter, FormattingSetThroughACursorSurvives)
{
    QTextDocument doc;
    doc.setDefaultFont(font("Arial", 10, false));
    QTextCursor c(&doc);
    QTextCharFormat big;
    big.setFontPointSize(24);
    big.setFontWeight(QFont::Bold);
    c.insertText("Big ", big);
    QTextCharFormat blue;
    blue.setForeground(QColor(0, 0, 255));
    blue.setFontItalic(true);
    c.insertText("blue", blue);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    c.insertBlock(centred);
    c.insertText("centred");
    expectRoundTrip(doc);
}

TEST(RtfWriter, WritesOnlySevenBitText)
{
    QTextDocument doc;
    doc.setPlainText(u"Café € Ω 𝄞 {x}"_qs);
    const QByteArray rtf = rtf::write(doc);
    // Every output byte must be 7-bit.
    for (const char ch : rtf)
        EXPECT_LT(static_cast<unsigned char>(ch), 0x80);
    EXPECT_TRUE(rtf.contains(R"(Caf\'e9 \'80 \u937? \u-10188?\u-8930? \{x\})")) << rtf.toStdString();
}

} // namespace
