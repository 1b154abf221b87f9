/*
 * Shows list rows in a QListView backed by a ListBoxModel, and turns Qt's selection, mouse and key
 * events into Click, DblClick, MouseDown and KeyDown. inCode_ is raised around every selection or
 * row change the code makes, so that selectionChanged from it does not run Click. Methods that
 * must run Click call fireFromCode themselves. Row reads go to the model's full list, so rows not
 * yet told to the view still count. view() makes the view catch up before selecting or scrolling
 * uses it.
 */
#include "platform/forms/list_box.h"

#include "platform/collation.h"
#include "platform/forms/errors.h"
#include "platform/forms/input_codes.h"
#include "platform/forms/list_box_model.h"
#include "platform/forms/list_box_row_height.h"
#include "platform/forms/steps.h"

#include <QKeyEvent>
#include <QItemSelectionModel>
#include <QListView>
#include <QMouseEvent>
#include <algorithm>

namespace forms {
namespace {

// Clicks on a list row: a click on the row that is already selected is a
// Click too (Qt reports only changes of the current row). A double click
// selects with its first press only: the list's Click handling may scroll
// another row under the pointer, and the second press, which Qt would take
// as a new selection, raises DblClick instead, for the row of the first.
class ListClickMapper : public QObject {
public:
    ListClickMapper(QListView* list, std::shared_ptr<Control*> target)
        : QObject(list), list_(list), target_(std::move(target))
    {
        // The viewport gets the mouse events and the list itself gets the keys. Both arrive in
        // eventFilter, told apart by watched.
        list->viewport()->installEventFilter(this);
        list->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        // Once the handle holds null, every event passes to the list untouched.
        auto* box = static_cast<ListBox*>(*target_);
        if (!box)
            return false;
        if (watched == list_) {
            if (e->type() == QEvent::KeyPress && box->KeyDown) {
                auto* ke = static_cast<QKeyEvent*>(e);
                int code = virtualKey(ke->key());
                const int shift = shiftState(ke->modifiers());
                // KeyDown runs before the list sees the key. Returning false still lets the list
                // move its selection.
                tryStep([&] { box->KeyDown(code, shift); });
            }
            return false;
        }
        switch (e->type()) {
        case QEvent::MouseButtonPress: {
            auto* me = static_cast<QMouseEvent*>(e);
            if (me->flags().testFlag(Qt::MouseEventCreatedDoubleClick) && me->button() == Qt::LeftButton) {
                // The second press of a double click: DblClick follows with
                // the event Qt makes of it; the selection stays.
                afterDouble_ = true;
                rowBefore_ = -1;
                // Swallowed, so the list does not select whatever row is now under the pointer.
                return true;
            }
            afterDouble_ = false;
            const float tpp = box->twipsPerPixel();
            box->fireMouse(box->MouseDown, {mouseButton(me->button()), shiftState(me->modifiers()),
                                            float(me->position().x()) * tpp, float(me->position().y()) * tpp});
            // The MouseDown handler may have removed the control, and then the press stops here.
            if (!*target_)
                return true;
            // The selection before the press lets the release tell a click on the row that was
            // already selected.
            rowBefore_ = box->ListIndex();
            selectedBefore_ = rowBefore_ >= 0;
            pressedOnRow_ = list_->indexAt(me->position().toPoint()).isValid();
            if (!pressedOnRow_) {
                // The blank below the rows takes the focus but leaves the selection.
                list_->setFocus(Qt::MouseFocusReason);
                return true;
            }
            return false;
        }
        case QEvent::MouseButtonDblClick:
            if (static_cast<QMouseEvent*>(e)->button() != Qt::LeftButton)
                return false;
            afterDouble_ = true;
            // DblClick only when the first press landed on a row. Returning true keeps the list
            // from its own double-click handling.
            if (pressedOnRow_)
                box->fire(box->DblClick);
            return true;
        case QEvent::MouseButtonRelease: {
            if (afterDouble_) {
                afterDouble_ = false;
                return true;        // ends the double click's press, which the list never saw
            }
            auto* me = static_cast<QMouseEvent*>(e);
            const QModelIndex row = list_->indexAt(me->position().toPoint());
            // Click runs here only for the row that was already selected. A press that changed the
            // row got its Click from selectionChanged.
            if (row.isValid() && row.row() == rowBefore_ && selectedBefore_)
                if (Control* c = *target_)
                    c->fire(c->Click);
            return false;
        }
        default:
            return false;
        }
    }

private:
    QListView* list_;
    // The control's shared handle, null once the control is gone.
    std::shared_ptr<Control*> target_;
    int rowBefore_ = -1;
    bool selectedBefore_ = false;
    bool pressedOnRow_ = false;
    // Set from a double click's second press until its release, which is swallowed.
    bool afterDouble_ = false;
};

} // namespace

ListBox::ListBox(Page& page, const ControlDesign& d, QWidget* parent) : Control(page, d)
{
    list_ = new QListView(parent);
    rows_ = new ListBoxModel(list_);
    list_->setModel(rows_);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Uniform rows let the view size every row from one, rather than measuring each.
    list_->setUniformItemSizes(true);
    useFontHighRows(list_);
    list_->setFocusPolicy(Qt::StrongFocus);
    auto h = handle();
    // Every selection change lands here, from the user or from code; userChangedRow drops those
    // from code.
    QObject::connect(list_->selectionModel(), &QItemSelectionModel::selectionChanged, list_, [h] {
        if (auto* c = static_cast<ListBox*>(*h))
            c->userChangedRow();
    });
    // Parented to the list, so the mapper lives exactly as long as the list.
    new ListClickMapper(list_, h);
    setWidget(list_);
}

void ListBox::userChangedRow()
{
    if (inCode_)
        return;
    fire(Click);
}

void ListBox::AddItem(const QString& text, int index)
{
    const int count = ListCount();
    // For an unsorted list, a negative index appends and a larger one is clamped: index 9 in 4
    // rows goes to 4.
    int at = index < 0 ? count : std::min(index, count);
    if (design_.sorted) {
        // After every row that does not sort after the new one. Rows mostly
        // come in order: a row that sorts with or after the last goes at the end.
        int lo = 0, hi = count;
        if (count > 0 && platform::compareNames(text, List(count - 1)) >= 0)
            lo = count;
        // Binary search for the first row that sorts after text. With rows ash, elm, oak in name
        // order, adding elm gives mid 1 (elm, not after, so lo 2), then mid 2 (oak, after, so hi
        // 2), and the new row goes at 2.
        while (lo < hi) {
            const int mid = (lo + hi) / 2;
            if (platform::compareNames(text, List(mid)) < 0)
                hi = mid;
            else
                lo = mid + 1;
        }
        at = lo;
    }
    inCode_ = true;
    // Appends take the model's deferred path; an insert in the middle is told to the view at once.
    if (at == count)
        rows_->append(text);
    else
        rows_->insert(at, text);
    inCode_ = false;
}

void ListBox::Clear()
{
    inCode_ = true;
    rows_->clear();
    inCode_ = false;
}

int ListBox::ListCount() const { return rows_->count(); }

QString ListBox::List(int index) const
{
    return index >= 0 && index < rows_->count() ? rows_->at(index) : QString();
}

int ListBox::ListIndex() const
{
    const QModelIndexList selected = list_->selectionModel()->selectedIndexes();
    // Read from the view's selection; -1 when nothing is selected.
    return selected.isEmpty() ? -1 : selected.first().row();
}

QListView* ListBox::view() const
{
    // Pending appends are told first, so that indexes for rows added in this same event exist in
    // the view.
    rows_->announce();
    return list_;
}

void ListBox::select(int index)
{
    inCode_ = true;
    QListView* v = view();
    // Any out-of-range index, -1 included, clears the selection.
    if (index < 0 || index >= ListCount()) {
        v->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::ClearAndSelect);
    } else {
        const QModelIndex row = rows_->index(index);
        v->selectionModel()->setCurrentIndex(row, QItemSelectionModel::ClearAndSelect);
        v->scrollTo(row);
    }
    inCode_ = false;
}

void ListBox::setListIndex(int index)
{
    // -1 is accepted and clears the selection. Any other out-of-range index fails with 380 and
    // changes nothing.
    if (index < -1 || index >= ListCount())
        throw FormsError(380, QStringLiteral("Invalid property value"));
    select(index);
    // select kept inCode_ up, so Click runs exactly once, here, even when the row was already
    // selected.
    fireFromCode(Click);
}

QString ListBox::text() const { return List(ListIndex()); }

void ListBox::setText(const QString& t)
{
    // When no row is equal, nothing changes and there is no error.
    for (int i = 0; i < ListCount(); ++i)
        if (List(i).compare(t, Qt::CaseInsensitive) == 0) {
            setListIndex(i);
            return;
        }
}

void ListBox::setSelected(int index, bool selected)
{
    if (index < 0 || index >= ListCount())
        throw FormsError(381, QStringLiteral("Invalid property array index"));
    // Unmarking any valid row clears the whole selection, since single selection allows at most
    // one row.
    select(selected ? index : -1);
    fireFromCode(Click);
}

int ListBox::TopIndex() const
{
    // The row under the view's top-left corner, or 0 when no row is there.
    const QModelIndex row = view()->indexAt(QPoint(1, 1));
    return row.isValid() ? row.row() : 0;
}

int ListBox::lbSelectString(int startAfter, const QString& prefix)
{
    const int n = ListCount();
    // Goes once over every row, starting after startAfter and wrapping. With 5 rows and startAfter
    // 3, it checks 4, 0, 1, 2, 3; startAfter -1 starts at 0. An empty list returns -1 without a
    // division.
    for (int k = 1; k <= n; ++k) {
        const int i = (startAfter + k) % n;
        if (List(i).startsWith(prefix, Qt::CaseInsensitive)) {
            select(i);
            return i;
        }
    }
    return -1;
}

void ListBox::lbSetCurSel(int index) { select(index); }

void ListBox::lbSetTopIndex(int index)
{
    // An out-of-range index is ignored without error.
    if (index < 0 || index >= ListCount())
        return;
    view()->scrollTo(rows_->index(index), QAbstractItemView::PositionAtTop);
}

QStringList ListBox::items() const { return rows_->all(); }

} // namespace forms
