// The bibliography the REFERENCES page carries: its fixed form, held whole.
#include "app/references_page.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

TEST(Bibliography, HasItsFixedSizeAndLines)
{
    const QString& text = bibliography();
    EXPECT_EQ(text.size(), 17780);
    ASSERT_TRUE(text.endsWith("\r\n"));
    // Every break is CR LF: no lone CR or LF anywhere.
    QString withoutBreaks = text;
    withoutBreaks.remove("\r\n");
    EXPECT_FALSE(withoutBreaks.contains('\r'));
    EXPECT_FALSE(withoutBreaks.contains('\n'));

    // chopped(2) drops the final CR LF, so the split yields no empty last element.
    const QStringList lines = text.chopped(2).split("\r\n");
    EXPECT_EQ(lines.size(), 655);
    qsizetype longest = 0;
    int trailingBlanks = 0;
    for (const QString& line : lines) {
        longest = std::max(longest, line.size());
        // The bool adds 1 for each line ending in a space.
        trailingBlanks += line.endsWith(' ');
    }
    EXPECT_EQ(longest, 80);
    EXPECT_GT(trailingBlanks, 0);
}

TEST(Bibliography, IsUpperCaseAsciiWithoutTabs)
{
    for (QChar c : bibliography()) {
        ASSERT_LT(c.unicode(), 128) << "not ASCII";
        ASSERT_NE(c, '\t');
        ASSERT_FALSE(c.isLower()) << "lower case";
    }
}

TEST(Bibliography, HasOneHundredAndSevenEntriesOfFourToNineLines)
{
    const QStringList lines = bibliography().chopped(2).split("\r\n");
    std::vector<int> entryLines;
    int emptyRun = 0;
    int doubleGaps = 0;
    // A non-empty line after a gap, or the very first one, opens a new entry; for example A, B,
    // empty, empty, C gives entries of 2 and 1 lines and one double gap.
    for (const QString& line : lines) {
        if (line.isEmpty()) {
            ++emptyRun;
            continue;
        }
        if (entryLines.empty() || emptyRun > 0)
            entryLines.push_back(0);
        // Gaps between entries are one or two empty lines, never more.
        EXPECT_LE(emptyRun, 2);
        doubleGaps += emptyRun == 2;
        emptyRun = 0;
        ++entryLines.back();
    }
    EXPECT_EQ(emptyRun, 0);                 // no empty line after the last entry
    EXPECT_FALSE(lines.front().isEmpty());
    EXPECT_EQ(entryLines.size(), 107u);
    EXPECT_EQ(doubleGaps, 2);
    for (int n : entryLines) {
        EXPECT_GE(n, 4);
        EXPECT_LE(n, 9);
    }
}

} // namespace
