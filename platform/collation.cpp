/*
 * Orders and matches names by comparing case-folded UTF-16 code units one by one, without any
 * locale rules. Hyphens and apostrophes are skipped in a first pass and counted in a tie-breaking
 * second pass. compareNames adds an exact, case-sensitive comparison last, so it returns 0 only
 * for identical strings.
 */
#include "platform/collation.h"

namespace platform {
namespace {

// Hyphens and apostrophes, also in their typographic forms (Windows-1252 text
// holds the right single quote U+2019 and the soft hyphen U+00AD).
bool ignoredAtFirst(QChar c)
{
    switch (c.unicode()) {
    case u'-': case u'\'': case 0x00AD: case 0x2010: case 0x2011: case 0x2018: case 0x2019:
        return true;
    default:
        return false;
    }
}

int comparePass(const QString& a, const QString& b, bool skipPunctuation)
{
    qsizetype i = 0, j = 0;
    for (;;) {
        if (skipPunctuation) {
            while (i < a.size() && ignoredAtFirst(a[i])) ++i;
            while (j < b.size() && ignoredAtFirst(b[j])) ++j;
        }
        const bool endA = i >= a.size(), endB = j >= b.size();
        // When one string runs out, the shorter one sorts first, so "ash" comes before "ashe"; if
        // both run out together, the pass is a tie.
        if (endA || endB)
            return endA == endB ? 0 : (endA ? -1 : 1);
        const char16_t ca = a[i].toCaseFolded().unicode();
        const char16_t cb = b[j].toCaseFolded().unicode();
        if (ca != cb)
            return ca < cb ? -1 : 1;
        ++i, ++j;
    }
}

} // namespace

int compareNameBeginning(const QString& text, const QString& name)
{
    qsizetype i = 0, j = 0;
    for (;;) {
        while (i < text.size() && ignoredAtFirst(text[i])) ++i;
        while (j < name.size() && ignoredAtFirst(name[j])) ++j;
        // If text runs out first, it is a prefix of name apart from punctuation and case, so "o'b"
        // against "OBrien" gives 0. If name runs out first, the result is 1.
        if (i >= text.size())
            return 0;
        if (j >= name.size())
            return 1;
        const char16_t ct = text[i].toCaseFolded().unicode();
        const char16_t cn = name[j].toCaseFolded().unicode();
        if (ct != cn)
            return ct < cn ? -1 : 1;
        ++i, ++j;
    }
}

int compareNamesIgnoringCase(const QString& a, const QString& b)
{
    if (int c = comparePass(a, b, true)) return c;
    return comparePass(a, b, false);
}

int compareNames(const QString& a, const QString& b)
{
    // For example, "Ox-eye" and "oxeye" tie in the first pass; the second pass meets '-' against
    // 'e' and returns -1.
    if (int c = comparePass(a, b, true)) return c;
    if (int c = comparePass(a, b, false)) return c;
    return a.compare(b);
}

} // namespace platform
