#include "platform/db/jet_sql.h"

#include "platform/collation.h"
#include "platform/db/database.h"

#include <sqlite3.h>

namespace platform::db::sql {
namespace {

[[noreturn]] void syntaxError(const QString& what)
{
    throw Error(SyntaxError, QStringLiteral("Syntax error in query: %1.").arg(what));
}

bool isWordStart(QChar c) { return c.isLetter() || c == u'_'; }
bool isWordChar(QChar c) { return c.isLetterOrNumber() || c == u'_'; }

// Reads a quoted text from s[i] (the opening quote) with the quote doubled
// inside; returns the text and leaves i after the closing quote.
std::optional<QString> readQuoted(const QString& s, qsizetype& i)
{
    const QChar q = s[i];
    QString text;
    for (++i; i < s.size(); ++i) {
        if (s[i] == q) {
            if (i + 1 < s.size() && s[i + 1] == q) {
                text += q;
                ++i;
                continue;
            }
            ++i;
            return text;
        }
        text += s[i];
    }
    return std::nullopt;
}

// Reads [name] from s[i] (the '['); leaves i after the ']'.
std::optional<QString> readBracketed(const QString& s, qsizetype& i)
{
    const qsizetype close = s.indexOf(u']', i + 1);
    if (close < 0)
        return std::nullopt;
    QString name = s.mid(i + 1, close - i - 1);
    i = close + 1;
    return name;
}

QString readWord(const QString& s, qsizetype& i)
{
    const qsizetype start = i;
    while (i < s.size() && isWordChar(s[i])) ++i;
    return s.mid(start, i - start);
}

void skipSpace(const QString& s, qsizetype& i)
{
    while (i < s.size() && s[i].isSpace()) ++i;
}

QString quotedName(const QString& name)
{
    QString n = name;
    n.replace(u'"', QStringLiteral("\"\""));
    return u'"' + n + u'"';
}

// --- LIKE ------------------------------------------------------------------------

struct Token {
    enum Kind { Star, Any, Digit, Char, Class };
    explicit Token(Kind k, char16_t c = 0) : kind(k), ch(c) {}
    Kind kind;
    char16_t ch = 0;                       // Char (case-folded)
    bool negated = false;                  // Class
    std::vector<std::pair<char16_t, char16_t>> ranges;   // Class, case-folded
};

char16_t fold(QChar c) { return c.toCaseFolded().unicode(); }

std::vector<Token> parsePattern(QStringView p)
{
    std::vector<Token> tokens;
    for (qsizetype i = 0; i < p.size(); ++i) {
        const QChar c = p[i];
        if (c == u'*') {
            if (tokens.empty() || tokens.back().kind != Token::Star) tokens.emplace_back(Token::Star);
        } else if (c == u'?') {
            tokens.emplace_back(Token::Any);
        } else if (c == u'#') {
            tokens.emplace_back(Token::Digit);
        } else if (c == u'[') {
            const qsizetype close = p.indexOf(u']', i + 1);
            if (close < 0) {                       // an open bracket that never closes: itself
                tokens.emplace_back(Token::Char, fold(c));
                continue;
            }
            QStringView body = p.mid(i + 1, close - i - 1);
            i = close;
            if (body.isEmpty())
                continue;                          // [] stands for the empty text
            Token t(Token::Class);
            if (body[0] == u'!' && body.size() > 1) {
                t.negated = true;
                body = body.mid(1);
            }
            for (qsizetype k = 0; k < body.size(); ++k) {
                if (k + 2 < body.size() && body[k + 1] == u'-') {
                    t.ranges.emplace_back(fold(body[k]), fold(body[k + 2]));
                    k += 2;
                } else {
                    t.ranges.emplace_back(fold(body[k]), fold(body[k]));
                }
            }
            tokens.push_back(std::move(t));
        } else {
            tokens.emplace_back(Token::Char, fold(c));
        }
    }
    return tokens;
}

bool matchOne(const Token& t, QChar c)
{
    switch (t.kind) {
    case Token::Any: return true;
    case Token::Digit: return c >= u'0' && c <= u'9';
    case Token::Char: return fold(c) == t.ch;
    case Token::Class: {
        const char16_t f = fold(c);
        bool in = false;
        for (const auto& [lo, hi] : t.ranges)
            if (f >= lo && f <= hi) { in = true; break; }
        return in != t.negated;
    }
    case Token::Star: break;
    }
    return false;
}

// --- SQLite hooks ------------------------------------------------------------------

QString text(const void* p, int n) { return QString::fromUtf8(static_cast<const char*>(p), n); }

int compareJetText(void*, int na, const void* a, int nb, const void* b)
{
    return text(a, na).compare(text(b, nb), Qt::CaseInsensitive);
}

int compareKalveraNames(void*, int na, const void* a, int nb, const void* b)
{
    return platform::compareNames(text(a, na), text(b, nb));
}

void likeFunction(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    // X LIKE Y calls like(Y, X).
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto* pattern = sqlite3_value_text(argv[0]);
    const int np = sqlite3_value_bytes(argv[0]);
    const auto* value = sqlite3_value_text(argv[1]);
    const int nv = sqlite3_value_bytes(argv[1]);
    sqlite3_result_int(ctx, jetLike(text(value, nv), text(pattern, np)) ? 1 : 0);
}

// --- Translation -------------------------------------------------------------------

// Reads a name, [bracketed] or bare, from s[i]; nothing when there is none or it is empty.
std::optional<QString> readName(const QString& s, qsizetype& i)
{
    if (i < s.size() && s[i] == u'[') {
        auto name = readBracketed(s, i);
        return name && !name->isEmpty() ? name : std::nullopt;
    }
    if (i < s.size() && isWordStart(s[i]))
        return readWord(s, i);
    return std::nullopt;
}

// The terms of an ORDER BY clause as they are copied to out: each gets the
// collation of the name lists, unless it names a collation itself or is a
// column number.
class OrderByTerms {
public:
    explicit OrderByTerms(QString& output) : out(output) {}

    bool endsAt(int depth) const { return active && depth == clauseDepth; }

    void begin(int depth)
    {
        active = true;
        clauseDepth = depth;
        beginTerm();
    }

    void beginTerm()
    {
        lastStart = lastEnd = -1;
        lastWord.clear();
        hasCollate = false;
        onlyNumber = true;
        empty = true;
    }

    // A token of the term, just copied to out from start on; word when it is a word.
    void note(qsizetype start, const QString& word, bool number)
    {
        if (!active) return;
        empty = false;
        if (!number) onlyNumber = false;
        lastStart = start;
        lastEnd = out.size();
        lastWord = word.toUpper();
        if (lastWord == u"COLLATE") hasCollate = true;
    }

    // Gives the term just copied its collation, before a closing ASC or DESC,
    // else right after its last token (spaces after it belong to what follows).
    void endTerm()
    {
        if (!active || empty || hasCollate || onlyNumber)
            return;
        const QString collate = QStringLiteral(" COLLATE KALVERA_NAMES");
        if (lastWord == u"ASC" || lastWord == u"DESC")
            out.insert(lastStart, collate.mid(1) + u' ');
        else
            out.insert(lastEnd, collate);
    }

    void end()
    {
        endTerm();
        active = false;
    }

private:
    QString& out;
    bool active = false;
    int clauseDepth = 0;           // the depth of parentheses the clause is at
    qsizetype lastStart = -1;      // where the term's last token begins in out
    qsizetype lastEnd = -1;        // and where it ends
    QString lastWord;              // that token in capitals when it is a word
    bool hasCollate = false, onlyNumber = true, empty = true;
};

// Copies a Jet statement token by token into SQLite's dialect.
class Translator {
public:
    explicit Translator(const QString& jetSql) : s(jetSql) {}

    Translation run()
    {
        skipSpace(s, i);
        readParameters();
        while (i < s.size()) copyToken();
        order.endTerm();
        if (depth != 0)
            syntaxError(QStringLiteral("unbalanced parentheses"));
        tr.text = out.toStdString();
        return std::move(tr);
    }

private:
    const QString& s;
    qsizetype i = 0;               // the next character of s to read
    Translation tr;
    QString out;
    int depth = 0;                 // parentheses open
    bool afterOrder = false;       // the last token was the word ORDER
    OrderByTerms order{out};

    // PARAMETERS name type [, name type ...];
    void readParameters()
    {
        qsizetype k = i;
        if (k >= s.size() || !isWordStart(s[k]) ||
            readWord(s, k).compare(u"PARAMETERS", Qt::CaseInsensitive) != 0)
            return;
        i = k;
        while (!readParameterDeclaration()) {}
    }

    // One "name type" of the clause; true when it ends the clause.
    bool readParameterDeclaration()
    {
        skipSpace(s, i);
        const std::optional<QString> name = readName(s, i);
        if (!name)
            syntaxError(QStringLiteral("a parameter without a name"));
        if (parameterIndex(*name) >= 0)
            syntaxError(QStringLiteral("parameter %1 declared twice").arg(*name));
        tr.parameters << *name;
        skipParameterType();
        if (i >= s.size())
            syntaxError(QStringLiteral("a PARAMETERS clause without its semicolon"));
        return s[i++] == u';';
    }

    // The type, e.g. Text or Text (255), up to the comma or semicolon after it.
    void skipParameterType()
    {
        int open = 0;
        while (i < s.size() && !(open == 0 && (s[i] == u',' || s[i] == u';'))) {
            if (s[i] == u'(') ++open;
            if (s[i] == u')') --open;
            ++i;
        }
    }

    int parameterIndex(const QString& name) const
    {
        for (int k = 0; k < tr.parameters.size(); ++k)
            if (tr.parameters[k].compare(name, Qt::CaseInsensitive) == 0) return k;
        return -1;
    }

    // The SQLite parameter that takes the value of the declared parameter index.
    QString slotFor(int index)
    {
        tr.bindings.push_back(index);
        return QStringLiteral("?%1").arg(tr.bindings.size());
    }

    void copyToken()
    {
        const QChar c = s[i];
        if (c.isSpace()) {
            copyCharacter();
        } else if (isWordStart(c)) {
            copyWord();
        } else {
            copySymbol();
            afterOrder = false;
        }
    }

    void copyCharacter()
    {
        out += s[i];
        ++i;
    }

    // Everything that is neither a space nor a word.
    void copySymbol()
    {
        const QChar c = s[i];
        const qsizetype start = out.size();
        switch (c.unicode()) {
        case u'\'': copySingleQuoted(); break;
        case u'"': copyDoubleQuoted(); break;
        case u'[': copyBracketedName(); break;
        case u'#': syntaxError(QStringLiteral("date literals are not supported"));
        case u';': endStatement(); return;
        case u'&':
            out += QStringLiteral("||");
            ++i;
            break;
        case u'(':
            ++depth;
            copyCharacter();
            break;
        case u')': closeParenthesis(); break;
        case u',':
            if (order.endsAt(depth)) {
                nextOrderTerm();
                return;
            }
            copyCharacter();
            break;
        default:
            if (c.isDigit()) {
                copyNumber();
                order.note(start, {}, true);
                return;
            }
            copyCharacter();
            break;
        }
        order.note(start, {}, false);
    }

    void copySingleQuoted()
    {
        const qsizetype from = i;
        if (!readQuoted(s, i))
            syntaxError(QStringLiteral("a text without its closing quote"));
        out += s.mid(from, i - from);
    }

    // A "double-quoted" text becomes a 'single-quoted' one.
    void copyDoubleQuoted()
    {
        const auto t = readQuoted(s, i);
        if (!t)
            syntaxError(QStringLiteral("a text without its closing quote"));
        QString lit = *t;
        lit.replace(u'\'', QStringLiteral("''"));
        out += u'\'' + lit + u'\'';
    }

    // A [name] is a declared parameter or a "quoted" name.
    void copyBracketedName()
    {
        const auto name = readBracketed(s, i);
        if (!name)
            syntaxError(QStringLiteral("a name without its closing bracket"));
        const int p = parameterIndex(*name);
        out += p >= 0 ? slotFor(p) : quotedName(*name);
    }

    void copyNumber()
    {
        const qsizetype from = i;
        while (i < s.size() && (s[i].isLetterOrNumber() || s[i] == u'.')) ++i;
        out += s.mid(from, i - from);
    }

    void closeParenthesis()
    {
        if (order.endsAt(depth))
            order.end();
        --depth;
        copyCharacter();
    }

    void nextOrderTerm()
    {
        order.endTerm();
        copyCharacter();
        order.beginTerm();
    }

    // Only spaces may follow the closing semicolon.
    void endStatement()
    {
        ++i;
        skipSpace(s, i);
        if (i < s.size())
            throw Error(CharactersAfterEnd, QStringLiteral("Characters found after end of SQL statement."));
    }

    void copyWord()
    {
        const qsizetype start = out.size();
        const QString word = readWord(s, i);
        if (const int p = parameterIndex(word); p >= 0) {
            out += slotFor(p);
            order.note(start, {}, false);
            afterOrder = false;
        } else if (const QString upper = word.toUpper(); upper == u"TRUE" || upper == u"FALSE") {
            // Jet's yes/no constants, as its yes/no values are loaded.
            out += upper == u"TRUE" ? QStringLiteral("-1") : QStringLiteral("0");
            order.note(start, {}, true);
            afterOrder = false;
        } else {
            copyKeywordOrName(start, word);
        }
    }

    // ORDER BY begins the clause of sorted terms; UNION, LIMIT and HAVING end it.
    void copyKeywordOrName(qsizetype start, const QString& word)
    {
        const QString upper = word.toUpper();
        if (order.endsAt(depth) && (upper == u"UNION" || upper == u"LIMIT" || upper == u"HAVING"))
            order.end();
        out += word;
        if (afterOrder && upper == u"BY") {
            order.begin(depth);
            afterOrder = false;
            return;
        }
        afterOrder = upper == u"ORDER";
        order.note(start, word, false);
    }
};

} // namespace

bool jetLike(QStringView value, QStringView pattern)
{
    const std::vector<Token> tokens = parsePattern(pattern);
    const qsizetype n = value.size(), m = qsizetype(tokens.size());
    qsizetype i = 0, t = 0, starT = -1, starI = 0;
    while (i < n) {
        if (t < m && tokens[t].kind == Token::Star) {
            starT = t++;
            starI = i;
        } else if (t < m && matchOne(tokens[t], value[i])) {
            ++i;
            ++t;
        } else if (starT >= 0) {
            t = starT + 1;
            i = ++starI;
        } else {
            return false;
        }
    }
    while (t < m && tokens[t].kind == Token::Star) ++t;
    return t == m;
}

Translation translate(const QString& jetSql)
{
    return Translator(jetSql).run();
}

Criterion parseCriterion(const QString& criterion)
{
    const auto bad = [&]() -> Criterion {
        throw Error(CriterionSyntaxError,
                    QStringLiteral("Syntax error in criterion '%1'.").arg(criterion));
    };
    const QString& s = criterion;
    qsizetype i = 0;
    skipSpace(s, i);
    Criterion c;
    const std::optional<QString> name = readName(s, i);
    if (!name) return bad();
    c.field = *name;
    skipSpace(s, i);
    if (i >= s.size() || s[i] != u'=') return bad();
    ++i;
    skipSpace(s, i);
    if (i >= s.size() || (s[i] != u'\'' && s[i] != u'"')) return bad();
    const auto value = readQuoted(s, i);
    if (!value) return bad();
    c.value = *value;
    skipSpace(s, i);
    if (i != s.size()) return bad();
    return c;
}

bool registerDialect(sqlite3* db)
{
    return sqlite3_create_collation_v2(db, "JETTEXT", SQLITE_UTF8, nullptr, compareJetText, nullptr) == SQLITE_OK &&
           sqlite3_create_collation_v2(db, "KALVERA_NAMES", SQLITE_UTF8, nullptr, compareKalveraNames, nullptr) == SQLITE_OK &&
           sqlite3_create_function_v2(db, "like", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                      likeFunction, nullptr, nullptr, nullptr) == SQLITE_OK;
}

} // namespace platform::db::sql
