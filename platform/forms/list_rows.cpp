/*
 * A list model whose appends reach views in batches. rows_ holds every text, while told_ counts
 * only the rows views have been told of, and rowCount and data show only those. Appends queue a
 * single announce on the event loop.
 */
#include "platform/forms/list_rows.h"

#include <QMetaObject>

namespace forms {

int ListRows::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : told_; }

QVariant ListRows::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= told_ || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return rows_[index.row()];
}

void ListRows::append(const QString& text)
{
    rows_.append(text);
    if (announcing_)
        return;
    announcing_ = true;
    QMetaObject::invokeMethod(this, [this] { announce(); }, Qt::QueuedConnection);
}

void ListRows::announce()
{
    announcing_ = false;
    const int n = count();
    if (told_ == n)
        return;
    beginInsertRows(QModelIndex(), told_, n - 1);
    told_ = n;
    endInsertRows();
}

void ListRows::insert(int row, const QString& text)
{
    // Pending appends are announced first, so the row numbers match what views already know.
    announce();
    beginInsertRows(QModelIndex(), row, row);
    rows_.insert(row, text);
    ++told_;
    endInsertRows();
}

void ListRows::clear()
{
    beginResetModel();
    rows_.clear();
    told_ = 0;
    endResetModel();
}

} // namespace forms
