#include "catalogue/search.h"

#include "platform/collation.h"
#include "platform/forms/controls.h"
#include "platform/forms/steps.h"

using forms::tryStep;

namespace Search {

int searchMode = 0;
int completionStart = 0;
bool searchBusy = false;
bool completionAllowed = false;

namespace {

constexpr int keyBack = 8;
constexpr int keyClear = 12;
constexpr int keyDelete = 46;

// Whether a row begins with the text, case ignored.
bool beginsWith(const QString& row, const QString& text)
{
    return row.size() >= text.size() && platform::compareNamesIgnoringCase(row.left(text.size()), text) == 0;
}

// Text against the beginning of a row in the list's order: -1 when the text
// sorts before it (and so before every later row), 0 when the row may begin
// with it, 1 when after. The order passes over hyphens and apostrophes at
// first, so a row that compares equal need not begin with the text itself
// ("EMORY'" against "EMORY OAK"), and a row that begins with it may follow.
int compareBeginning(const QString& text, const QString& row)
{
    const int c = platform::compareNameBeginning(text, row);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

} // namespace

void BeginListNavigation()
{
    searchMode = 2;
    completionStart = 0;
}

void SearchKeyDown(forms::ListBox& list, int keyCode)
{
    if (keyCode == keyBack) {
        completionAllowed = false;
        list.setListIndex(-1);
    } else if (keyCode == keyClear || keyCode == keyDelete) {
        completionAllowed = false;
    } else {
        completionAllowed = true;
    }
}

void SearchKeyPress(forms::TextBox& box)
{
    searchMode = 1;
    if (completionAllowed)
        completionStart = int(box.text().size()) + 1;
}

void AutoCompleteSearch(forms::ListBox& list, forms::TextBox& box)
{
    if (!(searchMode == 1 && completionAllowed && !searchBusy))
        return;
    const int n = int(box.text().size());
    if (n == 0)
        return;
    completionStart = std::min(completionStart, n);
    int row = -1;
    tryStep([&] { row = FindListPrefix(box.text(), list); });
    searchBusy = true;
    if (row == -1) {
        tryStep([&] { list.setListIndex(-1); });
    } else {
        tryStep([&] { list.setListIndex(row); });
        tryStep([&] { box.setText(list.text()); });
        tryStep([&] {
            box.setSelStart(completionStart);
            box.setSelLength(int(box.text().size()) - completionStart);
        });
    }
    searchBusy = false;
}

int FindListPrefix(const QString& text, forms::ListBox& list)
{
    const int n = int(text.size());
    const int rows = list.ListCount();
    if (rows == 0 || n == 0)
        return -1;
    const int start = list.ListIndex() >= 0 ? list.ListIndex() : 0;
    if (beginsWith(list.List(start), text))
        return start;
    // Rows before the start can begin with the text only when it does not
    // sort after the start's beginning.
    for (int r = compareBeginning(text, list.List(start)) <= 0 ? 0 : start + 1; r < rows; ++r) {
        const QString row = list.List(r);
        if (beginsWith(row, text))
            return r;
        if (compareBeginning(text, row) < 0)
            return -1;      // the list is sorted: no later row begins with it
    }
    return -1;
}

void SyncSearchBoxFromList(forms::ListBox& list, forms::TextBox& box)
{
    tryStep([&] {
        if (list.ListIndex() >= 0 && searchMode == 2)
            box.setText(list.text());
    });
}

void resetForTest()
{
    searchMode = 0;
    completionStart = 0;
    searchBusy = false;
    completionAllowed = false;
}

} // namespace Search
