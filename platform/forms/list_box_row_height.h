#pragma once
// The height of a list box's rows, as Windows list boxes have it by default:
// each row as high as the list's font, and the list's height snapped down to a whole
// number of rows, so no row shows cut at the bottom.
class QListView;

namespace forms {

// Gives the list its rows of the font's height; no horizontal scroll bar.
void useFontHighRows(QListView* list);

// The height in pixels at which the list shows whole rows: the largest that is
// not over the given one. A height under one row stays as it is.
int wholeRowsHeight(const QListView* list, int heightPixels);

} // namespace forms
