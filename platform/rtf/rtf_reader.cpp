// RTF reader: one pass over the bytes with an explicit stack of group states,
// so neither the nesting of the input nor its length can exhaust the call
// stack. Control words, numbers and nesting are bounded: a damaged or hostile
// file gives what could be read, never a crash or a hang.
#include "platform/rtf/rtf.h"

#include "platform/rtf/code_page.h"
#include "platform/rtf/windows1252.h"

#include <QColor>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <map>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace rtf {
namespace {

// Deeper groups are read as part of the deepest one kept. Real documents nest
// a dozen levels at most.
constexpr std::size_t maxGroupDepth = 200;
// RTF control words have at most 32 letters; a longer one is unknown.
constexpr std::size_t maxWordLength = 32;
// Numeric parameters saturate here instead of overflowing.
constexpr int maxParameter = 999'999'999;
constexpr int defaultHalfPoints = 24;  // 12 pt, the size RTF assumes
constexpr int maxHalfPoints = 3276;    // 1638 pt, the largest size a box shows
constexpr int maxFontNameLength = 256;
constexpr int maxFallbackCount = 16;

enum class Destination { Text, Skip, FontTable, ColourTable };

enum class Vertical { Normal, Super, Sub };

struct CharProps {
    int font = -1;  // number in the font table; -1 for the default font (\deff)
    int halfPoints = defaultHalfPoints;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int colour = -1;  // index in the colour table; -1 for the automatic colour
    Vertical vertical = Vertical::Normal;
    bool operator==(const CharProps&) const = default;
};

struct GroupState {
    Destination destination = Destination::Text;
    CharProps chars;
    Qt::Alignment alignment = Qt::AlignLeft;
    int fallbackCount = 1;  // \uc: characters that follow \u for old readers
};

enum class Op {
    Par, Line, Tab, Pard, Plain, Bold, Italic, Underline, UnderlineNone, FontSize,
    Font, Colour, AlignLeft, AlignCentre, AlignRight, AlignJustify, DefaultFont,
    FontTable, ColourTable, Red, Green, Blue, Unicode, FallbackCount, Binary,
    SkipGroup, Character, Super, Sub, NoSuperSub, Up, Down, DocumentCodePage,
    FontCharset, FontCodePage,
};

struct WordAction {
    Op op;
    char16_t character = 0;  // for Op::Character; the code page for Op::DocumentCodePage
};

const std::unordered_map<std::string_view, WordAction>& words()
{
    static const std::unordered_map<std::string_view, WordAction> table = [] {
        std::unordered_map<std::string_view, WordAction> t = {
            {"par", {Op::Par}}, {"page", {Op::Par}}, {"sect", {Op::Par}}, {"row", {Op::Par}},
            {"line", {Op::Line}}, {"tab", {Op::Tab}}, {"cell", {Op::Tab}},
            {"pard", {Op::Pard}}, {"plain", {Op::Plain}},
            {"b", {Op::Bold}}, {"i", {Op::Italic}},
            {"ulnone", {Op::UnderlineNone}}, {"fs", {Op::FontSize}}, {"f", {Op::Font}},
            {"cf", {Op::Colour}}, {"ql", {Op::AlignLeft}}, {"qc", {Op::AlignCentre}},
            {"qr", {Op::AlignRight}}, {"qj", {Op::AlignJustify}}, {"deff", {Op::DefaultFont}},
            {"fonttbl", {Op::FontTable}}, {"colortbl", {Op::ColourTable}},
            {"red", {Op::Red}}, {"green", {Op::Green}}, {"blue", {Op::Blue}},
            {"u", {Op::Unicode}}, {"uc", {Op::FallbackCount}}, {"bin", {Op::Binary}},
            {"emdash", {Op::Character, 0x2014}}, {"endash", {Op::Character, 0x2013}},
            {"emspace", {Op::Character, 0x2003}}, {"enspace", {Op::Character, 0x2002}},
            {"bullet", {Op::Character, 0x2022}}, {"lquote", {Op::Character, 0x2018}},
            {"rquote", {Op::Character, 0x2019}}, {"ldblquote", {Op::Character, 0x201C}},
            {"rdblquote", {Op::Character, 0x201D}},
            {"super", {Op::Super}}, {"sub", {Op::Sub}}, {"nosupersub", {Op::NoSuperSub}},
            {"up", {Op::Up}}, {"dn", {Op::Down}},
            {"ansicpg", {Op::DocumentCodePage}}, {"ansi", {Op::DocumentCodePage, 1252}},
            {"mac", {Op::DocumentCodePage, 10000}}, {"pc", {Op::DocumentCodePage, 437}},
            {"pca", {Op::DocumentCodePage, 850}},
            {"fcharset", {Op::FontCharset}}, {"cpg", {Op::FontCodePage}},
        };
        // Every kind of underline shows as the one underline the box has.
        for (std::string_view w : {"ul", "uld", "uldash", "uldashd", "uldashdd", "uldb",
                                   "ulhwave", "ulldash", "ulth", "ulthd", "ulthdash",
                                   "ulthdashd", "ulthdashdd", "ulthldash", "ululdbwave",
                                   "ulw", "ulwave"})
            t.emplace(w, WordAction{Op::Underline});
        // Destinations whose content is not text of the document.
        for (std::string_view w :
             {"stylesheet", "info", "pict", "object", "header", "headerl", "headerr",
              "headerf", "footer", "footerl", "footerr", "footerf", "footnote", "annotation",
              "nonshppict", "pn", "fldinst", "xe", "tc", "filetbl", "revtbl", "rsidtbl",
              "listtable", "listoverridetable", "generator", "themedata", "latentstyles",
              "colorschememapping", "datastore", "pgdsctbl"})
            t.emplace(w, WordAction{Op::SkipGroup});
        return t;
    }();
    return table;
}

// Characters that would change the structure of a QTextDocument if inserted
// as text (paragraph and frame marks, object placeholders).
bool isStructural(char16_t c)
{
    return c == 0x2029 || c == 0xFDD0 || c == 0xFDD1 || c == 0xFFFC;
}

class Reader {
public:
    Reader(const QByteArray& in, QTextDocument& doc) : in_(in), cursor_(&doc) {}

    void run()
    {
        // One edit for the whole document: a view lays it out once, at the end,
        // instead of after every piece of text.
        struct EditBlock {
            QTextCursor& cursor;
            explicit EditBlock(QTextCursor& c) : cursor(c) { cursor.beginEditBlock(); }
            ~EditBlock() { cursor.endEditBlock(); }
        } block(cursor_);
        while (pos_ < in_.size() && !done_) {
            const char c = in_[pos_++];
            switch (c) {
            case '{': openGroup(); break;
            case '}': closeGroup(); break;
            case '\\': controlSequence(); break;
            case '\r':
            case '\n': break;  // line ends in the file are not text
            default: byte(static_cast<unsigned char>(c)); break;
            }
        }
        finish();
    }

private:
    GroupState& state() { return stack_.back(); }

    // --- groups -----------------------------------------------------------

    void openGroup()
    {
        pendingFallback_ = 0;
        leadByte_.reset();
        if (stack_.size() >= maxGroupDepth) {
            ++overflow_;
            return;
        }
        stack_.push_back(stack_.empty() ? GroupState{} : state());
    }

    void closeGroup()
    {
        pendingFallback_ = 0;
        leadByte_.reset();
        if (overflow_ > 0) {
            --overflow_;
            return;
        }
        if (stack_.empty()) {
            done_ = true;
            return;
        }
        if (state().destination == Destination::FontTable)
            commitFont();  // an entry may end with its group instead of ';'
        stack_.pop_back();
        if (stack_.empty())
            done_ = true;  // the document's own group has ended
    }

    // --- tokens -----------------------------------------------------------

    static bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
    static bool isDigit(char c) { return c >= '0' && c <= '9'; }

    void controlSequence()
    {
        if (pos_ >= in_.size())
            return;
        if (isLetter(in_[pos_]))
            controlWord();
        else
            controlSymbol(in_[pos_++]);
    }

    void controlWord()
    {
        leadByte_.reset();  // a lead byte needs its trail byte next
        const qsizetype start = pos_;
        while (pos_ < in_.size() && isLetter(in_[pos_]))
            ++pos_;
        const std::size_t length = std::size_t(pos_ - start);
        const std::string_view word = length <= maxWordLength
            ? std::string_view(in_.constData() + start, length)
            : std::string_view();

        std::optional<int> parameter;
        bool negative = false;
        if (pos_ + 1 < in_.size() && in_[pos_] == '-' && isDigit(in_[pos_ + 1])) {
            negative = true;
            ++pos_;
        }
        int value = 0;
        while (pos_ < in_.size() && isDigit(in_[pos_])) {
            const int digit = in_[pos_] - '0';
            value = value > (maxParameter - digit) / 10 ? maxParameter : value * 10 + digit;
            parameter = negative ? -value : value;
            ++pos_;
        }
        if (pos_ < in_.size() && in_[pos_] == ' ')
            ++pos_;  // the delimiter belongs to the control word

        if (stack_.empty())
            return;
        if (pendingFallback_ > 0) {  // a control word can stand in for a \u character
            --pendingFallback_;
            return;
        }
        const auto& table = words();
        if (const auto it = table.find(word); it != table.end())
            apply(it->second, parameter);
    }

    void controlSymbol(char c)
    {
        if (stack_.empty())
            return;
        if (c == '\'') {
            hexCharacter();
            return;
        }
        if (leadByte_ && (c == '\\' || c == '{' || c == '}')) {
            textByte(static_cast<unsigned char>(c));  // the trail byte of a two-byte character
            return;
        }
        leadByte_.reset();
        switch (c) {
        case '\\':
        case '{':
        case '}': character(QChar(char16_t(c))); return;
        case '~': character(QChar(0x00A0)); return;
        case '_': character(QChar(0x2011)); return;
        default: break;
        }
        if (pendingFallback_ > 0) {
            --pendingFallback_;
            return;
        }
        if (c == '*')
            state().destination = Destination::Skip;  // nothing we read is marked ignorable
        else if (c == '\r' || c == '\n')
            paragraphBreak();
        // \- (optional hyphen), \: and the rest show nothing
    }

    static int hexValue(char c)
    {
        if (isDigit(c))
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    }

    void hexCharacter()
    {
        const int high = pos_ + 1 < in_.size() ? hexValue(in_[pos_]) : -1;
        const int low = pos_ + 1 < in_.size() ? hexValue(in_[pos_ + 1]) : -1;
        if (high < 0 || low < 0) {
            leadByte_.reset();
            return;
        }
        pos_ += 2;
        textByte(static_cast<unsigned char>(high * 16 + low));
    }

    void byte(unsigned char b)
    {
        if (stack_.empty())
            return;  // nothing before the document's group is text
        if (b < 0x20 && b != '\t') {
            leadByte_.reset();
            return;  // control characters in the file are not text
        }
        textByte(b);
    }

    // A byte of text, written as itself or as \'xx: a character of the code
    // page in force, or half of one in a double-byte code page (a lead byte,
    // then its trail byte, either written either way).
    void textByte(unsigned char b)
    {
        const std::optional<unsigned char> lead = leadByte_;
        leadByte_.reset();
        if (pendingFallback_ > 0) {  // the text for readers without \u, one byte each
            --pendingFallback_;
            return;
        }
        const CodePage& page = codePage();
        if (lead && b >= 0x40) {
            for (const QChar c : page.pair(*lead, b))
                character(c);
            return;
        }
        if (page.isLeadByte(b))
            leadByte_ = b;
        else if (b == '\t')
            character(QChar(u'\t'));
        else if (b >= 0x20)
            character(page.single(b));
    }

    // The code page of the text in hand: that of its font (or of the font table
    // entry being read), else the document's.
    const CodePage& codePage() const
    {
        int number = 0;
        if (stack_.back().destination == Destination::FontTable) {
            number = fontCodePage_ ? fontCodePage_ : fontCharsetCodePage_;
        } else {
            const int font = stack_.back().chars.font < 0 ? defaultFont_ : stack_.back().chars.font;
            if (const auto it = fonts_.find(font); it != fonts_.end())
                number = it->second.codePage;
        }
        return CodePage::get(number ? number : documentCodePage_);
    }

    // --- control words ----------------------------------------------------

    static bool toggle(const std::optional<int>& parameter) { return !parameter || *parameter != 0; }

    void apply(const WordAction& action, const std::optional<int>& parameter)
    {
        GroupState& s = state();
        if (s.destination == Destination::Skip && action.op != Op::Binary)
            return;  // nothing in a skipped group counts, but its binary data must be passed
        const int value = parameter.value_or(0);
        switch (action.op) {
        case Op::Par: paragraphBreak(); break;
        case Op::Line: character(QChar(0x2028)); break;
        case Op::Tab: character(QChar(u'\t')); break;
        case Op::Character: character(QChar(action.character)); break;
        case Op::Pard: s.alignment = Qt::AlignLeft; break;
        case Op::Plain: s.chars = CharProps{}; break;
        case Op::Bold: s.chars.bold = toggle(parameter); break;
        case Op::Italic: s.chars.italic = toggle(parameter); break;
        case Op::Underline: s.chars.underline = toggle(parameter); break;
        case Op::UnderlineNone: s.chars.underline = false; break;
        case Op::Super: s.chars.vertical = Vertical::Super; break;
        case Op::Sub: s.chars.vertical = Vertical::Sub; break;
        case Op::NoSuperSub: s.chars.vertical = Vertical::Normal; break;
        case Op::Up:
        case Op::Down: {
            // \upN raises the text by N half points, \dnN lowers it (6 unless given).
            const int by = parameter.value_or(6) * (action.op == Op::Up ? 1 : -1);
            s.chars.vertical = by > 0 ? Vertical::Super : by < 0 ? Vertical::Sub : Vertical::Normal;
            break;
        }
        case Op::DocumentCodePage:
            if (action.character != 0)
                documentCodePage_ = action.character;
            else if (value > 0)
                documentCodePage_ = value;
            break;
        case Op::FontCharset:
            if (s.destination == Destination::FontTable)
                fontCharsetCodePage_ = codePageOfCharset(value);
            break;
        case Op::FontCodePage:
            if (s.destination == Destination::FontTable)
                fontCodePage_ = std::max(value, 0);
            break;
        case Op::FontSize:
            s.chars.halfPoints = value > 0 ? std::min(value, maxHalfPoints) : defaultHalfPoints;
            break;
        case Op::Font:
            if (s.destination == Destination::FontTable) {
                commitFont();
                fontNumber_ = value;
            } else {
                s.chars.font = value;
            }
            break;
        case Op::Colour: s.chars.colour = value; break;
        case Op::AlignLeft: s.alignment = Qt::AlignLeft; break;
        case Op::AlignCentre: s.alignment = Qt::AlignHCenter; break;
        case Op::AlignRight: s.alignment = Qt::AlignRight; break;
        case Op::AlignJustify: s.alignment = Qt::AlignJustify; break;
        case Op::DefaultFont: defaultFont_ = value; break;
        case Op::FontTable:
            s.destination = Destination::FontTable;
            fontNumber_ = -1;
            fontName_.clear();
            fontCodePage_ = fontCharsetCodePage_ = 0;
            break;
        case Op::ColourTable:
            s.destination = Destination::ColourTable;
            newColour();
            break;
        case Op::Red: colourComponent(red_, value); break;
        case Op::Green: colourComponent(green_, value); break;
        case Op::Blue: colourComponent(blue_, value); break;
        case Op::Unicode: unicode(parameter); break;
        case Op::FallbackCount: s.fallbackCount = std::clamp(value, 0, maxFallbackCount); break;
        case Op::Binary:
            // Raw bytes of a picture or object: never text, skipped unread.
            pos_ += std::min<qsizetype>(std::max(value, 0), in_.size() - pos_);
            break;
        case Op::SkipGroup: s.destination = Destination::Skip; break;
        }
    }

    void unicode(const std::optional<int>& parameter)
    {
        if (!parameter)
            return;
        int code = *parameter;
        if (code < 0)
            code += 0x10000;  // written as a signed 16-bit number
        const char16_t c = (code >= 0 && code <= 0xFFFF) ? char16_t(code) : char16_t(0xFFFD);
        if (c == '\t' || c >= 0x20)
            character(QChar(c));
        pendingFallback_ = state().fallbackCount;
    }

    void colourComponent(int& component, int value)
    {
        if (state().destination != Destination::ColourTable)
            return;
        component = std::clamp(value, 0, 255);
        colourGiven_ = true;
    }

    void newColour()
    {
        red_ = green_ = blue_ = 0;
        colourGiven_ = false;
    }

    // Ends a font table entry. The first entry of a number counts; one without
    // a name or a code page of its own leaves the number free.
    void commitFont()
    {
        const QString name = fontName_.trimmed();
        const int page = fontCodePage_ ? fontCodePage_ : fontCharsetCodePage_;
        if (fontNumber_ >= 0 && (!name.isEmpty() || page != 0))
            fonts_.try_emplace(fontNumber_, Font{name, page});
        fontName_.clear();
        fontCodePage_ = fontCharsetCodePage_ = 0;
    }

    // --- text -------------------------------------------------------------

    void character(QChar c)
    {
        if (pendingFallback_ > 0) {
            --pendingFallback_;
            return;
        }
        switch (state().destination) {
        case Destination::Skip: return;
        case Destination::FontTable:
            if (c == u';')
                commitFont();
            else if (fontName_.size() < maxFontNameLength)
                fontName_ += c;
            return;
        case Destination::ColourTable:
            if (c == u';') {
                colours_.push_back(colourGiven_ ? std::optional(QColor(red_, green_, blue_))
                                                : std::nullopt);
                newColour();
            }
            return;
        case Destination::Text: break;
        }
        if (isStructural(c.unicode()))
            return;
        openPendingParagraph();
        if (!run_.isEmpty() && runProps_ != state().chars)
            flushRun();
        runProps_ = state().chars;
        run_ += c;
        paragraphAlignment_ = state().alignment;
    }

    // A \par ends its paragraph at once, but the next one is opened only when
    // something follows: the \par that ends the last paragraph of a file makes
    // no empty paragraph after it.
    void paragraphBreak()
    {
        if (state().destination != Destination::Text)
            return;
        flushRun();
        openPendingParagraph();
        cursor_.setBlockFormat(blockFormat(state().alignment));
        if (cursor_.block().length() == 1)  // empty: its line takes the mark's size
            cursor_.setBlockCharFormat(charFormat(state().chars));
        paragraphPending_ = true;
    }

    void openPendingParagraph()
    {
        if (!paragraphPending_)
            return;
        paragraphPending_ = false;
        cursor_.insertBlock(blockFormat(Qt::AlignLeft), charFormat(state().chars));
        paragraphAlignment_ = state().alignment;
    }

    void flushRun()
    {
        if (run_.isEmpty())
            return;
        cursor_.insertText(run_, charFormat(runProps_));
        run_.clear();
    }

    void finish()
    {
        flushRun();
        if (!paragraphPending_)
            cursor_.setBlockFormat(blockFormat(paragraphAlignment_));
    }

    static QTextBlockFormat blockFormat(Qt::Alignment alignment)
    {
        QTextBlockFormat f;
        f.setAlignment(alignment);
        return f;
    }

    QTextCharFormat charFormat(const CharProps& p) const
    {
        QTextCharFormat f;
        const auto font = fonts_.find(p.font < 0 ? defaultFont_ : p.font);
        if (font != fonts_.end() && !font->second.name.isEmpty())
            f.setFontFamilies(QStringList{font->second.name});
        f.setFontPointSize(p.halfPoints / 2.0);
        f.setFontWeight(p.bold ? QFont::Bold : QFont::Normal);
        f.setFontItalic(p.italic);
        f.setFontUnderline(p.underline);
        if (p.colour >= 0 && std::size_t(p.colour) < colours_.size() && colours_[p.colour])
            f.setForeground(*colours_[p.colour]);
        if (p.vertical == Vertical::Super)
            f.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
        else if (p.vertical == Vertical::Sub)
            f.setVerticalAlignment(QTextCharFormat::AlignSubScript);
        return f;
    }

    const QByteArray& in_;
    qsizetype pos_ = 0;
    bool done_ = false;
    std::vector<GroupState> stack_;
    int overflow_ = 0;
    int pendingFallback_ = 0;

    struct Font {
        QString name;
        int codePage = 0;  // 0: the document's
    };
    std::map<int, Font> fonts_;
    int defaultFont_ = 0;
    int fontNumber_ = -1;
    QString fontName_;
    int fontCharsetCodePage_ = 0;  // of the entry being read: from \fcharset
    int fontCodePage_ = 0;         // from \cpg, which wins
    int documentCodePage_ = 1252;
    std::optional<unsigned char> leadByte_;

    std::vector<std::optional<QColor>> colours_;
    int red_ = 0, green_ = 0, blue_ = 0;
    bool colourGiven_ = false;

    QTextCursor cursor_;
    QString run_;
    CharProps runProps_;
    bool paragraphPending_ = false;
    Qt::Alignment paragraphAlignment_ = Qt::AlignLeft;
};

QString plainText(const QByteArray& bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const unsigned char b = static_cast<unsigned char>(bytes[i]);
        if (b == 0)
            break;  // the box takes text up to its terminating NUL
        if (b == '\r') {
            if (i + 1 < bytes.size() && bytes[i + 1] == '\n')
                ++i;
            text += u'\n';
        } else {
            text += fromWindows1252(b);
        }
    }
    return text;
}

} // namespace

bool isRtf(const QByteArray& bytes)
{
    return bytes.startsWith("{\\rtf");
}

void read(const QByteArray& bytes, QTextDocument& doc)
{
    // Building the document is not an edit the user could undo.
    const bool undo = doc.isUndoRedoEnabled();
    doc.setUndoRedoEnabled(false);
    if (isRtf(bytes)) {
        doc.clear();
        Reader(bytes, doc).run();
    } else {
        doc.setPlainText(plainText(bytes));
    }
    doc.setUndoRedoEnabled(undo);
}

} // namespace rtf
