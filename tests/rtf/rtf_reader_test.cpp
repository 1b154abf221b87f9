/*
 * Tests rtf::read, which fills a QTextDocument from bytes and treats them as RTF only when the RTF
 * header starts at the first byte; anything else is plain text. Whole documents shaped like real
 * saved files are read, along with single escapes, paragraph and group rules, code pages, raised
 * and lowered text, and damaged or random input. Each result is compared through rtf_test's
 * paragraphs, rawText and shownAt. readDoc reuses one static document, so every read has to
 * replace whatever the last one left; one test checks that the document's default font survives a
 * read and that reading leaves no undo history.
 */
#include "platform/rtf/rtf.h"
#include "rtf/shown_format.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTextDocument>
#include <gtest/gtest.h>

using rtf_test::paragraphs;
using rtf_test::shownAt;

namespace {

// One static document serves every test that calls readDoc, so the returned pointer stays valid
// after the call returns; each call overwrites what the previous call read.
QTextDocument* readDoc(const QByteArray& bytes)
{
    static QTextDocument doc;
    rtf::read(bytes, doc);
    return &doc;
}

// As the word processor of the desktop saves a short note.
const QByteArray wordPadNote = R"({\rtf1\ansi\ansicpg1252\deff0\deflang1033{\fonttbl{\f0\fswiss\fcharset0 Arial;}{\f1\froman\fprq2\fcharset0 Times New Roman;}}
{\colortbl ;\red255\green0\blue0;\red0\green128\blue0;}
\viewkind4\uc1\pard\qc\b\f0\fs28 Wild Garlic\b0\par
\pard\f1\fs20 Found in damp woods (\i Allium\i0 ). Caf\'e9 \cf1 red\cf0  text.\par
\pard\qr\ul under\ulnone\tab after\line next\par
}
)";

// As the office word processor of 1997 saves a page: style sheet, document
// information, list text, a picture in both of its forms and a link field.
const QByteArray word97Page = R"({\rtf1\ansi\ansicpg1252\uc1 \deff0\deflang1033\deflangfe1033{\fonttbl{\f0\froman\fcharset0\fprq2{\*\panose 02020603050405020304}Times New Roman;}
{\f1\fswiss\fcharset0\fprq2{\*\panose 020b0604020202020204}Arial;}{\f3\froman\fcharset2\fprq2{\*\panose 05050102010706020507}Symbol;}}
{\colortbl;\red0\green0\blue0;\red0\green0\blue255;}{\stylesheet{\widctlpar\adjustright \fs20\cgrid \snext0 Normal;}{\*\cs10 \additive Default Paragraph Font;}}
{\info{\title Ramsons}{\author A. Botanist}{\operator A. Botanist}{\creatim\yr1998\mo5\dy3\hr10\min2}{\version1}{\edmins3}{\nofpages1}{\*\company KALVERA}{\vern71}}
\widowctrl\ftnbj\aenddoc\formshade\viewkind1\viewscale100 \fet0\sectd \linex0\endnhere\sectdefaultcl {\*\pnseclvl1\pnucrm\pnstart1\pnindent720\pnhang{\pntxta .}}
\pard\plain \qc\widctlpar\adjustright \fs20\cgrid {\b\f1\fs32 Ramsons}{\b\f1\fs32 \par }\pard \widctlpar\adjustright {Leaves \'93broad\'94 \endash  smell of garlic.}{\par }
{\listtext\pard\plain\f3\fs20 \'b7\tab}\pard\plain \fi-360\li360\widctlpar\fs20 {Flowers white}{\par }
{\*\shppict{\pict{\*\picprop\shplid1025}\picscalex100\picscaley100\picw100\pich100\pngblip 89504e470d0a1a0a0000000d49484452}}{\nonshppict{\pict\picw100\pich100\wmetafile8 010009000003}}
\pard\plain \widctlpar\fs20 {See }{\field{\*\fldinst {\cs15\ul\cf2 HYPERLINK "http://example.org/" }}{\fldrslt {\cs15\ul\cf2 the flora}}}{.\par }}
)";

// Covers font and colour tables, a centred bold title, \cf colours, an \'e9 escape that the
// expected text reads as é, \tab, and \line, which stays inside its paragraph as U+2028.
TEST(RtfReader, WordPadNote)
{
    const QTextDocument& doc = *readDoc(wordPadNote);
    EXPECT_EQ(paragraphs(doc),
              QStringList({"Wild Garlic", u"Found in damp woods (Allium). Café red text."_qs,
                           u"under\tafter\u2028next"_qs}));

    const auto title = shownAt(doc, 0);
    EXPECT_EQ(title.family, "Arial");
    // \fs28 counts half-points, so the title is 14 points.
    EXPECT_EQ(title.points, 14);
    EXPECT_TRUE(title.bold);
    EXPECT_EQ(title.alignment, int(Qt::AlignHCenter));

    const QString second = doc.findBlockByNumber(1).text();
    const int body = doc.findBlockByNumber(1).position();
    const auto allium = shownAt(doc, body + int(second.indexOf("Allium")));
    EXPECT_EQ(allium.family, "Times New Roman");
    EXPECT_EQ(allium.points, 10);
    EXPECT_FALSE(allium.bold);
    EXPECT_TRUE(allium.italic);
    EXPECT_EQ(allium.alignment, int(Qt::AlignLeft));
    EXPECT_FALSE(shownAt(doc, body + int(second.indexOf(")"))).italic);
    EXPECT_EQ(shownAt(doc, body + int(second.indexOf("red"))).colour, "#ff0000");
    EXPECT_EQ(shownAt(doc, body + int(second.indexOf(" text"))).colour, "");  // \cf0: automatic

    const int third = doc.findBlockByNumber(2).position();
    EXPECT_TRUE(shownAt(doc, third).underline);
    EXPECT_FALSE(shownAt(doc, third + 6).underline);
    EXPECT_EQ(shownAt(doc, third).alignment, int(Qt::AlignRight));
}

// The \info, \stylesheet, \*\panose, picture and field-instruction groups must all drop out, while
// the \listtext bullet and tab and the field's \fldrslt text remain.
TEST(RtfReader, Word97PageKeepsTextOnly)
{
    const QTextDocument& doc = *readDoc(word97Page);
    EXPECT_EQ(paragraphs(doc),
              QStringList({"Ramsons", u"Leaves \u201Cbroad\u201D \u2013 smell of garlic."_qs,
                           u"\u00B7\tFlowers white"_qs, "See the flora."}));
    EXPECT_TRUE(shownAt(doc, 0).bold);
    // \fs32 is 16 points.
    EXPECT_EQ(shownAt(doc, 0).points, 16);
    EXPECT_EQ(shownAt(doc, 0).alignment, int(Qt::AlignHCenter));
    const int leaves = doc.findBlockByNumber(1).position();
    EXPECT_EQ(shownAt(doc, leaves).family, "Times New Roman");  // \plain: the \deff font
    EXPECT_EQ(shownAt(doc, leaves).points, 10);
    EXPECT_EQ(shownAt(doc, leaves).alignment, int(Qt::AlignLeft));
    const int link = doc.findBlockByNumber(3).position() + 4;
    EXPECT_TRUE(shownAt(doc, link).underline);
    EXPECT_EQ(shownAt(doc, link).colour, "#0000ff");
}

TEST(RtfReader, CharactersAndEscapes)
{
    struct Case {
        const char* rtf;
        QString text;
    };
    const Case cases[] = {
        {R"({\rtf1 a\'e9\'80\'93b})", u"aé€\u201Cb"_qs},
        {R"({\rtf1 x\u8364?y})", u"x€y"_qs},                  // \uc1: one fallback character
        {R"({\rtf1\uc2 x\u8364\'80\'80y})", u"x€y"_qs},       // \uc2: two, hex escapes count one each
        {R"({\rtf1\uc0 x\u8364 y})", u"x€y"_qs},              // no fallback
        {R"({\rtf1 x\u-3937?y})", u"x\uF09Fy"_qs},            // negative: signed 16 bit
        {R"({\rtf1 x{\u8364?}?y})", u"x€?y"_qs},              // the group end stops the fallback
        {R"({\rtf1 a\\b\{c\}d})", "a\\b{c}d"},
        {R"({\rtf1 a\~b\_c\-d})", u"a\u00A0b\u2011cd"_qs},
        {R"({\rtf1 a\emdash\endash\bullet\lquote\rquote\ldblquote\rdblquote b})",
         u"a\u2014\u2013\u2022\u2018\u2019\u201C\u201Db"_qs},
        {"{\\rtf1 line\r\none\nmore}", "lineonemore"},         // line ends in the file are not text
        {R"({\rtf1 a{\*\unknown hidden}b{\pntext shown}c})", "abshownc"},
        {R"({\rtf1 a\bin3 {}}b})", "ab"},                      // binary data is skipped unread
        {R"({\rtf1 a\unknownword42 b})", "ab"},
        {R"({\rtf1 a\cell b\row c})", "a\tb\nc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rtf);
        EXPECT_EQ(rtf_test::rawText(*readDoc(c.rtf)), c.text);
    }
}

TEST(RtfReader, FinalParagraphBreakMakesNoEmptyParagraph)
{
    struct Case {
        const char* rtf;
        QStringList paragraphs;
    };
    // A last \par closes its paragraph without opening an empty one, so "one\par" yields one
    // paragraph and "one\par\par" yields two; even an empty document keeps one empty paragraph.
    const Case cases[] = {
        {R"({\rtf1 one\par})", {"one"}},
        {R"({\rtf1 one\par\par})", {"one", ""}},
        {R"({\rtf1 one\par two})", {"one", "two"}},
        {R"({\rtf1 })", {""}},
        {R"({\rtf1 \par})", {""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rtf);
        EXPECT_EQ(paragraphs(*readDoc(c.rtf)), c.paragraphs);
    }
}

TEST(RtfReader, FormattingFollowsGroupsAndResets)
{
    const QTextDocument& doc = *readDoc(
        R"({\rtf1{\fonttbl{\f0 Arial;}{\f1 Courier New;}}a{\b\i\f1\fs40 b}c\b\ul d\plain e\b1 f\b0 g\fs0 h})");
    ASSERT_EQ(doc.toPlainText(), "abcdefgh");
    const auto a = shownAt(doc, 0), b = shownAt(doc, 1), c = shownAt(doc, 2);
    EXPECT_EQ(a.points, 12);  // no \fs: RTF's 12 pt
    EXPECT_EQ(a.family, "Arial");
    EXPECT_TRUE(b.bold && b.italic);
    EXPECT_EQ(b.family, "Courier New");
    EXPECT_EQ(b.points, 20);
    EXPECT_EQ(c, (rtf_test::ShownChar{u'c', "Arial", 12, false, false, false, {}, Qt::AlignLeft}));
    EXPECT_TRUE(shownAt(doc, 3).bold && shownAt(doc, 3).underline);
    EXPECT_FALSE(shownAt(doc, 4).bold || shownAt(doc, 4).underline);
    EXPECT_TRUE(shownAt(doc, 5).bold);
    EXPECT_FALSE(shownAt(doc, 6).bold);
    EXPECT_EQ(shownAt(doc, 7).points, 12);  // \fs0 is no size: the default
}

TEST(RtfReader, SkippedGroupsChangeNothing)
{
    // The skipped group holds \deff1, a font table of its own and a \bin whose bytes include
    // braces; none of these may emit text or change the fonts, so 'a' stays in Arial.
    const QTextDocument& doc = *readDoc(
        R"({\rtf1{\fonttbl{\f0 Arial;}{\f1 Courier New;}}{\*\x\deff1{\fonttbl{\f0 Symbol;}}\bin2 {}x}a})");
    EXPECT_EQ(doc.toPlainText(), "a");
    EXPECT_EQ(shownAt(doc, 0).family, "Arial");
}

TEST(RtfReader, ParagraphAlignmentIsTheOneInForceAtItsBreak)
{
    // In the second paragraph \qr comes after the text but still applies, because alignment is
    // taken at \par; the third has no \pard, so its \qj replaces the \qr it carried over; the last
    // \pard goes back to left.
    const QTextDocument& doc =
        *readDoc(R"({\rtf1\pard\qc centred\par\pard right\qr\par\qj justified\par\pard left\par})");
    EXPECT_EQ(paragraphs(doc), QStringList({"centred", "right", "justified", "left"}));
    const Qt::Alignment expected[] = {Qt::AlignHCenter, Qt::AlignRight, Qt::AlignJustify,
                                      Qt::AlignLeft};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(doc.findBlockByNumber(i).blockFormat().alignment() & Qt::AlignHorizontal_Mask,
                  expected[i])
            << i;
}

TEST(RtfReader, EmptyParagraphTakesTheSizeOfItsMark)
{
    // The \fs48 in force at the second \par gives the empty paragraph 24 points, even though it
    // holds no character.
    const QTextDocument& doc = *readDoc(R"({\rtf1\fs20 a\par\fs48\par b\par})");
    EXPECT_EQ(paragraphs(doc), QStringList({"a", "", "b"}));
    EXPECT_EQ(doc.findBlockByNumber(1).charFormat().fontPointSize(), 24);
}

TEST(RtfReader, TextThatIsNotRtfShowsAsPlainText)
{
    struct Case {
        QByteArray bytes;
        QStringList paragraphs;
    };
    // Bytes that do not begin with the RTF header are plain text: \r, \n and \r\n each end one
    // paragraph, a NUL byte ends the text, and empty input gives one empty paragraph.
    const Case cases[] = {
        {"Caf\xe9\r\nline two \x80\x93", {u"Café"_qs, u"line two €\u201C"_qs}},
        {"a\rb\nc\r\n\r\nd", {"a", "b", "c", "", "d"}},
        {QByteArray("ab\0cd", 5), {"ab"}},
        {" {\\rtf1 x}", {" {\\rtf1 x}"}},  // RTF must begin at the first byte
        {"", {""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes.toStdString());
        EXPECT_EQ(paragraphs(*readDoc(c.bytes)), c.paragraphs);
    }
}

TEST(RtfReader, ReadingReplacesTheDocumentButKeepsItsDefaultFont)
{
    // The second read must drop the paragraphs and formats of the first. The default font set
    // beforehand stays and sizes the plain text, and reading leaves nothing to undo.
    QTextDocument doc;
    QFont base("Times New Roman");
    base.setPointSizeF(11.25);
    base.setBold(true);
    doc.setDefaultFont(base);
    rtf::read(R"({\rtf1 first\par second})", doc);
    rtf::read("plain", doc);
    EXPECT_EQ(doc.toPlainText(), "plain");
    EXPECT_EQ(doc.defaultFont(), base);
    EXPECT_EQ(rtf_test::shownAt(doc, 0).points, 11.25);
    EXPECT_FALSE(doc.isUndoAvailable());
}

// Documents written on systems in other code pages. Text bytes are read in the
// code page of their font's character set, else in the document's; the bytes
// are written escaped (\'xx) or as they are, as the writers of each did.
TEST(RtfReader, TextIsReadInTheCodePageOfItsFontOrDocument)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        QStringList text;
    };
    // In the mixed-fonts case, f1 and f2 share \fcharset204 but read the same byte differently, so
    // the \cpg1250 on f2 must take precedence over its character set. A lead byte with no trail
    // byte yields nothing and does not swallow the next character, and an unknown \ansicpg or
    // \fcharset falls back to Windows-1252.
    const Case cases[] = {
        {"Polish, by the font's character set in a Western document",
         R"({\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0\fswiss\fcharset238 Arial CE;}}\f0 Za\'bf\'f3\'b3\'e6 g\'ea\'9cl\'b9 ja\'9f\'f1\par})",
         {u"Zażółć gęślą jaźń"_qs}},
        {"Cyrillic, by the document's code page, bytes as they are",
         "{\\rtf1\\ansi\\ansicpg1251\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}}\\f0 "
         "\xcf\xf0\xe8\xe2\xe5\xf2, \xec\xe8\xf0\\par}",
         {u"Привет, мир"_qs}},
        {"Thai, by the font's character set",
         R"({\rtf1\ansi\deff0{\fonttbl{\f0\fnil\fcharset222 Tahoma;}}\f0 \'c0\'d2\'c9\'d2\'e4\'b7\'c2 \'80\par})",
         {u"ภาษาไทย €"_qs}},
        {"Chinese, two bytes a character, escaped, as they are, and mixed",
         "{\\rtf1\\ansi\\ansicpg936\\deff0{\\fonttbl{\\f0\\fnil\\fcharset134 \\'cb\\'ce\\'cc\\'e5;}}\\f0 "
         "\\'d6\\'d0\\'ce\\'c4 \xd6\xb2\xce\xef \\'b2\xe2\\par}",
         {u"中文 植物 测"_qs}},
        {"Chinese trail bytes that RTF escapes",
         R"({\rtf1\ansi\ansicpg936 \'81\\\'81\{\'81\}\par})", {u"乗亄亇"_qs}},
        {"\\u wins over the fallback bytes, which \\uc counts",
         R"({\rtf1\ansi\ansicpg936{\fonttbl{\f0\fcharset134 SimSun;}}\f0\uc2\u20013\'d6\'d0\'ce\'c4\uc1\u25991?\par})",
         {u"中文文"_qs}},
        {"each font its own code page, the same byte",
         R"({\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0\fcharset0 Arial;}{\f1\fcharset204 Arial Cyr;}{\f2\cpg1250\fcharset204 Arial CE;}}\f0\'e9{\f1\'e9}{\f2\'e9}\'e9\par})",
         {u"éйéé"_qs}},
        {"a lead byte without its trail byte makes nothing",
         R"({\rtf1\ansi\ansicpg936 a\'d6 b\'d6{c}\'d6\par d\'d6})", {"a bc", "d"}},
        {"an unknown code page reads as Windows-1252",
         R"({\rtf1\ansi\ansicpg99999{\fonttbl{\f0\fcharset99 X;}}\f0 \'e9\'80\par})", {u"é€"_qs}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(paragraphs(*readDoc(c.bytes)), c.text);
    }

    // A font's name is in its own code page too.
    const QTextDocument& doc = *readDoc(cases[3].bytes);
    EXPECT_EQ(shownAt(doc, 0).family, u"宋体"_qs);
}

TEST(RtfReader, SuperscriptAndSubscript)
{
    const QTextDocument& doc =
        *readDoc(R"({\rtf1 H{\sub 2}O x\super 2\nosupersub  m\up6 3\up0  a\dn4 i\dn0  b\super c\plain d\par})");
    ASSERT_EQ(paragraphs(doc), QStringList({"H2O x2 m3 ai bcd"}));
    const QString vertical = [&] {
        QString v;
        for (const auto& c : rtf_test::shown(doc))
            v += c.vertical == QTextCharFormat::AlignSuperScript ? u'^'
                 : c.vertical == QTextCharFormat::AlignSubScript ? u'_'
                                                                 : u'.';
        return v;
    }();
    EXPECT_EQ(vertical, "._...^..^.._..^.");
}

// Damaged and hostile input: the reader keeps what it could read and returns
// promptly.
TEST(RtfReader, DamagedInputGivesWhatCouldBeRead)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        QString text;
    };
    // A control word 100000 letters long and 100000 nested groups must each still let the text
    // after them be read.
    const QByteArray longWord = "{\\rtf1 a\\" + QByteArray(100000, 'b') + " c}";
    const QByteArray deep = "{\\rtf1 " + QByteArray(100000, '{') + "deep" + QByteArray(100000, '}')
                            + " tail}";
    const Case cases[] = {
        {"unclosed groups", R"({\rtf1 {\b one {\i two)", "one two"},
        {"extra closing braces", R"({\rtf1 one}} two})", "one"},
        {"truncated hex escape", R"({\rtf1 one\'e)", "onee"},  // shown as text, like a bad one
        {"truncated control word", R"({\rtf1 one\)", "one"},
        {"bad hex escape", R"({\rtf1 one\'zz two})", "onezz two"},
        {"huge control word", longWord, "ac"},
        {"huge parameter", R"({\rtf1\fs99999999999999999999999 a\cf-99999999999999 b\u99999999999? c})",
         u"ab\uFFFD c"_qs},
        {"binary longer than the file", R"({\rtf1 a\bin999999999999 b})", "a"},
        {"negative binary length", R"({\rtf1 a\bin-5 b})", "ab"},
        {"deep nesting", deep, "deep tail"},
        {"unclosed font table", R"({\rtf1{\fonttbl{\f0 Arial;})", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QElapsedTimer timer;
        timer.start();
        EXPECT_EQ(rtf_test::rawText(*readDoc(c.bytes)), c.text);
        // Each damaged input must also be read within 5 s, so a reader that loops or backtracks on
        // it fails this check.
        EXPECT_LT(timer.elapsed(), 5000);
    }
}

TEST(RtfReader, BinaryGarbageNeverBreaksTheReader)
{
    // A fixed seed gives every run the same 200 inputs. About one byte in four is any value; the
    // rest come from the alphabet, where backslash appears three times so control words turn up
    // often.
    QRandomGenerator random(4711);
    for (int round = 0; round < 200; ++round) {
        QByteArray bytes = "{\\rtf1 ";
        const int length = int(random.bounded(4000));
        for (int i = 0; i < length; ++i) {
            // Mostly the characters RTF is made of, so the garbage reaches deep.
            static const char alphabet[] = "{}\\\\\\'*ubfsclpardqin0123456789- ;\x80\xff";
            bytes += random.bounded(4) == 0 ? char(random.bounded(256))
                                            : alphabet[random.bounded(int(sizeof alphabet) - 1)];
        }
        QTextDocument doc;
        rtf::read(bytes, doc);
        // A QTextDocument always counts at least its final paragraph separator, so this passes
        // whenever read returns and leaves the document usable.
        EXPECT_GE(doc.characterCount(), 1);
    }
}

} // namespace
