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

// Text against the beginning of a row (a shorter row whole), case ignored:
// -1 when text sorts before it, 0 when equal, 1 when after.
int comparePrefix(const QString& text, const QString& row)
{
    const int c = platform::compareNamesIgnoringCase(text, row.left(text.size()));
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
    int c = comparePrefix(text, list.List(start));
    if (c == 0)
        return start;
    for (int r = c < 0 ? 0 : start + 1; r < rows; ++r) {
        c = comparePrefix(text, list.List(r));
        if (c == 0)
            return r;
        if (c < 0)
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
