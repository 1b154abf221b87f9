#pragma once
// The one order in which plant names sort. The sorted list boxes and the
// database's ORDER BY both use it, so row i of a name list and row i of the
// ordered record set are always the same plant.
#include <QString>

namespace platform {

// Word order without regard to letter case: hyphens and apostrophes (also the
// typographic ones: soft hyphen, U+2010, U+2011, U+2018, U+2019) are passed
// over at first (as a word sort does), then decide ties, and letter case
// decides only between names that are otherwise equal. Negative, zero or
// positive like strcmp; zero only for identical texts.
int compareNames(const QString& a, const QString& b);

// The same order with letter case left out: zero for names that differ only
// in case. The type-ahead search compares typed text with it.
int compareNamesIgnoringCase(const QString& a, const QString& b);

// Where text stands against the beginning of a name in the first step of that
// order (hyphens and apostrophes passed over, case left out): zero when the
// name so read begins with the text so read, negative when the text sorts
// before the name's beginning, positive when after. A name that begins with
// the text gives zero; in a list in name order, the names that give zero
// stand together, those that give a negative number after them.
int compareNameBeginning(const QString& text, const QString& name);

inline bool nameLess(const QString& a, const QString& b) { return compareNames(a, b) < 0; }

} // namespace platform
