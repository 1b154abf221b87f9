/*
 * Gives a list box rows as high as its font and trims the list's height down to whole rows.
 * useFontHighRows installs a delegate whose size hint keeps the toolkit's width but takes the
 * font's line height. wholeRowsHeight does the trimming. ListBox reruns it after each geometry
 * change and each font change.
 */
#include "platform/forms/list_box_row_height.h"

#include "platform/forms/list_box.h"

#include <QFontMetrics>
#include <QListView>
#include <QStyledItemDelegate>

namespace forms {
namespace {

int rowHeight(const QFont& font) { return std::max(1, QFontMetrics(font).height()); }

class FontHighRows : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return {QStyledItemDelegate::sizeHint(option, index).width(), rowHeight(option.font)};
    }
};

} // namespace

void useFontHighRows(QListView* list)
{
    list->setItemDelegate(new FontHighRows(list));
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

int wholeRowsHeight(const QListView* list, int heightPixels)
{
    const int frame = 2 * list->frameWidth();
    const int row = rowHeight(list->font());
    const int rows = (heightPixels - frame) / row;
    // For example, with a frame of 2 on each side (4 in all), rows of 16 and 90 asked, 86/16 gives
    // 5 rows, so 84 is returned; with 15 asked there are 0 rows and 15 is kept.
    return rows < 1 ? heightPixels : rows * row + frame;
}

// ---- ListBox: whole rows -------------------------------------------------------

void ListBox::applyGeometry()
{
    Control::applyGeometry();
    if (widget_)
        widget_->resize(widget_->width(), wholeRowsHeight(list_, widget_->height()));
}

void ListBox::applyFont()
{
    Control::applyFont();
    applyGeometry();        // rows follow the font
}

} // namespace forms
