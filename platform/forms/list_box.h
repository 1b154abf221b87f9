#pragma once
// The list box: rows of text, sorted or in the order they are added.
#include "platform/forms/control.h"

#include <QString>
#include <QStringList>
#include <functional>

class QListView;

namespace forms {

class ListBoxModel;

class ListBox : public Control {
public:
    ListBox(Page& page, const ControlDesign& d, QWidget* parent);
    bool sorted() const { return design_.sorted; }
    // Adds a row: a sorted list puts it at its place by the name order (after
    // equal rows, so rows that arrive in order stay where they arrive); an
    // unsorted one at index, or at the end.
    void AddItem(const QString& text, int index = -1);
    void Clear();
    int ListCount() const;
    // The text of a row; a row at or past the end (or before the start) gives
    // an empty text without failure.
    QString List(int index) const;
    int ListIndex() const;              // -1: no row selected
    void setListIndex(int index);       // runs Click before it returns
    QString text() const;               // the selected row's text
    void setText(const QString& t);     // selects the first row equal to t (case ignored); runs Click
    void setSelected(int index, bool selected);  // marking a row runs Click
    int TopIndex() const;
    // The list-box messages: they change the selection without Click.
    int lbSelectString(int startAfter, const QString& prefix);   // LB_SELECTSTRING
    void lbSetCurSel(int index);                                  // LB_SETCURSEL
    void lbSetTopIndex(int index);                                // LB_SETTOPINDEX
    QStringList items() const;
    // The list's view, with every row added so far in it.
    QListView* view() const;

    // Keys reach KeyDown before the list moves its selection.
    std::function<void(int& keyCode, int shift)> KeyDown;

    void userChangedRow();

protected:
    // The list shows whole rows: its height snaps down to a whole number of them.
    void applyGeometry() override;
    void applyFont() override;

private:
    void select(int index);
    QListView* list_;
    ListBoxModel* rows_;
    bool inCode_ = false;
};

} // namespace forms
