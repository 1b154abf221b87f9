// Jet's SQL dialect on SQLite: the translation, Jet's LIKE and the FindFirst criterion.
#include "platform/db/database.h"
#include "platform/db/jet_sql.h"

#include <gtest/gtest.h>

using namespace platform::db;
using platform::db::sql::jetLike;

namespace {

// Keeps only the translated text and drops the parameter list and bindings.
std::string translated(const QString& s) { return sql::translate(s).text; }

// Returns the number of the Error that f throws, or 0 when it throws nothing; exceptions of other
// types pass through.
int errorOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const Error& e) {
        return e.number();
    }
    return 0;
}

} // namespace

TEST(JetSql, TheProgramsQueriesKeepTheirWords)
{
    // Plain queries keep their words; only ORDER BY terms gain the name collation, and a doubled
    // apostrophe inside a literal stays doubled.
    EXPECT_EQ(translated("SELECT * FROM KALVERA_DATA ORDER BY COMMON_NAMES"),
              "SELECT * FROM KALVERA_DATA ORDER BY COMMON_NAMES COLLATE KALVERA_NAMES");
    EXPECT_EQ(translated("SELECT SCIENTIFIC_NAMES FROM KALVERA_DATA WHERE FAMILY LIKE '*ROSACEAE*'"),
              "SELECT SCIENTIFIC_NAMES FROM KALVERA_DATA WHERE FAMILY LIKE '*ROSACEAE*'");
    EXPECT_EQ(translated("SELECT * FROM KALVERA_DATA WHERE COMMON_NAMES = 'O''Brien'"),
              "SELECT * FROM KALVERA_DATA WHERE COMMON_NAMES = 'O''Brien'");
}

TEST(JetSql, YesNoConstantsAreJetsNumbers)
{
    // True and False in any case become -1 and 0 outside quotes; 'True' in quotes stays text, and
    // the bracketed [True] becomes a double-quoted name that still gets the collation.
    EXPECT_EQ(translated("SELECT a FROM t WHERE b = True OR c = false AND d = 'True' ORDER BY [True]"),
              "SELECT a FROM t WHERE b = -1 OR c = 0 AND d = 'True' ORDER BY \"True\" COLLATE KALVERA_NAMES");
}

TEST(JetSql, OrderByTermsTakeTheNameCollation)
{
    // COLLATE goes before DESC or ASC, a bracketed name becomes double-quoted, and a bare column
    // position such as 2 gets no collation.
    EXPECT_EQ(translated("SELECT a FROM t ORDER BY a DESC, [b c] ASC, 2"),
              "SELECT a FROM t ORDER BY a COLLATE KALVERA_NAMES DESC, \"b c\" COLLATE KALVERA_NAMES ASC, 2");
    // The ORDER BY inside a subquery is collated too.
    EXPECT_EQ(translated("SELECT a FROM (SELECT a FROM t ORDER BY a) ORDER BY a;"),
              "SELECT a FROM (SELECT a FROM t ORDER BY a COLLATE KALVERA_NAMES) ORDER BY a COLLATE KALVERA_NAMES");
    // A term that already names a collation is left alone.
    EXPECT_EQ(translated("SELECT a FROM t ORDER BY a COLLATE BINARY"), "SELECT a FROM t ORDER BY a COLLATE BINARY");
    // The closing semicolon and the words after the clause are not part of its last term.
    EXPECT_EQ(translated("SELECT a FROM t ORDER BY a DESC;"), "SELECT a FROM t ORDER BY a COLLATE KALVERA_NAMES DESC");
    // LIMIT ends the last ORDER BY term, so the collation lands before it.
    EXPECT_EQ(translated("SELECT a FROM t ORDER BY a, b LIMIT 5"),
              "SELECT a FROM t ORDER BY a COLLATE KALVERA_NAMES, b COLLATE KALVERA_NAMES LIMIT 5");
}

TEST(JetSql, ParametersBecomeBoundValues)
{
    // The PARAMETERS clause is cut, leaving the leading space. Each use becomes ?1, ?2, ?3 in
    // order of appearance, and bindings maps each use to its declared parameter, matched without
    // case: PSTRSTATE is the third use and binds to parameter 0. The & operator becomes ||.
    const sql::Translation t = sql::translate(
        "PARAMETERS pstrState Text, [other one] Text (50); SELECT COMMON_NAMES FROM KALVERA_DATA "
        "WHERE COMMON_NAMES LIKE pstrState OR KIND = [Other One] OR FAMILY LIKE '*' & PSTRSTATE & '*'");
    EXPECT_EQ(t.parameters, (QStringList{"pstrState", "other one"}));
    EXPECT_EQ(t.text, " SELECT COMMON_NAMES FROM KALVERA_DATA WHERE COMMON_NAMES LIKE ?1 OR KIND = ?2 OR "
                      "FAMILY LIKE '*' || ?3 || '*'");
    EXPECT_EQ(t.bindings, (std::vector<int>{0, 1, 0}));
    // A double-quoted literal turns into a single-quoted one, with its apostrophe doubled.
    EXPECT_EQ(translated("SELECT \"it's\" & 'x'"), "SELECT 'it''s' || 'x'");
}

TEST(JetSql, WhatItCannotReadFails)
{
    // Unclosed quotes, brackets and parentheses, date literals, PARAMETERS without its semicolon
    // and names repeated in another case are syntax errors; a second statement is
    // CharactersAfterEnd, while a closing semicolon followed only by whitespace is accepted.
    EXPECT_EQ(errorOf([] { sql::translate("SELECT 'open"); }), SyntaxError);
    EXPECT_EQ(errorOf([] { sql::translate("SELECT [open"); }), SyntaxError);
    EXPECT_EQ(errorOf([] { sql::translate("SELECT (1"); }), SyntaxError);
    EXPECT_EQ(errorOf([] { sql::translate("SELECT #1/1/2000#"); }), SyntaxError);
    EXPECT_EQ(errorOf([] { sql::translate("PARAMETERS p Text SELECT 1"); }), SyntaxError);
    EXPECT_EQ(errorOf([] { sql::translate("PARAMETERS p Text, P Text; SELECT 1"); }), SyntaxError);
    EXPECT_EQ(errorOf([] { sql::translate("SELECT 1; SELECT 2"); }), CharactersAfterEnd);
    EXPECT_EQ(errorOf([] { sql::translate("SELECT 1;  \n"); }), 0);
}

TEST(JetLike, WildcardsAndCase)
{
    // Matching ignores case, and * matches any run of characters, including none.
    EXPECT_TRUE(jetLike(u"ROSE RED", u"*RED*"));
    EXPECT_TRUE(jetLike(u"purple-red", u"*RED*"));
    EXPECT_TRUE(jetLike(u"RED", u"*red*"));
    EXPECT_FALSE(jetLike(u"ROSE", u"*RED*"));
    // An empty pattern matches only empty text.
    EXPECT_TRUE(jetLike(u"", u"**"));
    EXPECT_TRUE(jetLike(u"", u""));
    EXPECT_FALSE(jetLike(u"a", u""));
    // ? matches exactly one character, so a pattern one character short fails.
    EXPECT_TRUE(jetLike(u"Yucca", u"Y?cc?"));
    EXPECT_FALSE(jetLike(u"Yucca", u"Y?cc"));
    // # matches one digit only.
    EXPECT_TRUE(jetLike(u"Agave 12", u"*##"));
    EXPECT_FALSE(jetLike(u"Agave 1x", u"*##"));
    // Case folding reaches beyond ASCII: è matches È.
    EXPECT_TRUE(jetLike(u"Crème", u"CRÈ*"));
    // Brackets give a range, ! negates it, a leading - is literal, and * inside brackets is a
    // plain asterisk.
    EXPECT_TRUE(jetLike(u"aXb", u"a[x-z]b"));
    EXPECT_FALSE(jetLike(u"awb", u"a[x-z]b"));
    EXPECT_TRUE(jetLike(u"awb", u"a[!x-z]b"));
    EXPECT_TRUE(jetLike(u"a-b", u"a[-x]b"));
    EXPECT_TRUE(jetLike(u"a*b", u"a[*]b"));
    EXPECT_FALSE(jetLike(u"axb", u"a[*]b"));
    EXPECT_TRUE(jetLike(u"100%", u"100%"));            // SQLite's wildcards are plain here
    EXPECT_FALSE(jetLike(u"100x", u"100%"));
    // The underscore is plain text as well.
    EXPECT_TRUE(jetLike(u"a_b", u"a_b"));
    EXPECT_FALSE(jetLike(u"axb", u"a_b"));
    EXPECT_TRUE(jetLike(u"[x", u"[x"));                // an open bracket that never closes
    // Empty brackets consume no character, so "ab" matches "a[]b".
    EXPECT_TRUE(jetLike(u"ab", u"a[]b"));
    // Nine stars over 32 characters, checked both ways: a matcher that tries every split of the
    // stars would make a great many attempts here.
    EXPECT_TRUE(jetLike(u"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaab", u"*a*a*a*a*a*a*a*a*b"));
    EXPECT_FALSE(jetLike(u"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", u"*a*a*a*a*a*a*a*a*b"));
}

TEST(JetLike, LikeLiteralMatchesTheTextItself)
{
    // LikeLiteral must escape every wildcard, so typed text matches itself both alone and inside
    // longer text.
    for (const char* t : {"*", "?", "#", "[", "]", "[*]", "a[!b]c", "'", "100%", "x_y", "!"}) {
        const QString typed = QString::fromUtf8(t);
        const QString pattern = "*" + LikeLiteral(typed) + "*";
        EXPECT_TRUE(jetLike(QString("before " + typed + " after"), pattern)) << typed.toStdString();
        EXPECT_TRUE(jetLike(typed, pattern)) << typed.toStdString();
    }
    // Once escaped, ?, # and [a-z] no longer match other characters.
    EXPECT_FALSE(jetLike(u"abc", QString("*" + LikeLiteral("?") + "*")));
    EXPECT_FALSE(jetLike(u"a1c", QString("*" + LikeLiteral("#") + "*")));
    EXPECT_FALSE(jetLike(u"abc", QString("*" + LikeLiteral("[a-z]") + "*")));
    // QuoteText wraps the text in apostrophes and doubles each one inside.
    EXPECT_EQ(QuoteText("O'Brien's"), "'O''Brien''s'");
}

TEST(JetCriterion, TheFormsOfLoadPlantRecord)
{
    // A criterion is only "field = quoted value"; doubled quotes in the value are undone.
    auto c = sql::parseCriterion("COMMON_NAMES = 'O''Brien''s rose'");
    EXPECT_EQ(c.field, "COMMON_NAMES");
    EXPECT_EQ(c.value, "O'Brien's rose");
    // A bracketed field name, a double-quoted value with doubled double quotes, and surrounding
    // spaces are all accepted.
    c = sql::parseCriterion("  [SCIENTIFIC NAMES]=\"say \"\"hi\"\"\"  ");
    EXPECT_EQ(c.field, "SCIENTIFIC NAMES");
    EXPECT_EQ(c.value, "say \"hi\"");
    // An empty quoted value is valid and gives empty text.
    EXPECT_EQ(sql::parseCriterion("COMMON_NAMES = ''").value, "");
    // Anything else is refused: no value, an unquoted or unclosed value, a missing field, LIKE, or
    // a second condition joined with AND.
    for (const char* bad : {"", "COMMON_NAMES", "COMMON_NAMES = ", "COMMON_NAMES = 'a' AND KIND = 'b'",
                            "COMMON_NAMES LIKE 'a'", "= 'a'", "COMMON_NAMES = a", "COMMON_NAMES = 'a"})
        EXPECT_EQ(errorOf([&] { sql::parseCriterion(bad); }), CriterionSyntaxError) << bad;
}
