#pragma once
// The type-ahead name search shared by the two name pages: while the user
// types into a page's search box, the list selects (and so loads) a name that
// begins with the text and the box is completed to it, the completed tail
// highlighted; Backspace, Delete and Clear edit without completing; Enter
// takes the selected name; moving in the list writes the name into the box.
// One set of variables serves both pages; each key acts on its own page.
#include <QString>

namespace forms { class ListBox; class TextBox; }

namespace Search {

// 1: the user is typing in a search box; 2: moving in a name list; 0: neither yet.
extern int searchMode;
// Where the highlighted completion begins, counted from 0.
extern int completionStart;
// True while AutoCompleteSearch itself changes the list and the box.
extern bool searchBusy;
// False after Backspace, Clear or Delete; true after any other key.
extern bool completionAllowed;

void BeginListNavigation();
void SearchKeyDown(forms::ListBox& list, int keyCode);
void SearchKeyPress(forms::TextBox& box);
void AutoCompleteSearch(forms::ListBox& list, forms::TextBox& box);
// The row that begins with text (the selected one if it does, else the first),
// case ignored; -1 for none.
int FindListPrefix(const QString& text, forms::ListBox& list);
void SyncSearchBoxFromList(forms::ListBox& list, forms::TextBox& box);

// Tests: the state at the program's start.
void resetForTest();

} // namespace Search
