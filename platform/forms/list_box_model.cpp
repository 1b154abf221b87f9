/*
 * rowCount and data answer only from the first told_ rows, so the view never reads a row it was
 * not told of. append queues a single announce for each batch. insert and clear tell the view at
 * once, and insert announces the pending appends first so that row numbers line up.
 */
#include "platform/forms/list_box_model.h"

#include <QMetaObject>

namespace forms {

int ListBoxModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : told_; }

QVariant ListBoxModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= told_ || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return rows_[index.row()];
}

void ListBoxModel::append(const QString& text)
{
    rows_.append(text);
    if (announcing_)
        return;
    announcing_ = true;
    // Queued: this runs once the event loop is reached again, after the handler that is adding
    // rows.
    QMetaObject::invokeMethod(this, [this] { announce(); }, Qt::QueuedConnection);
}

void ListBoxModel::announce()
{
    announcing_ = false;
    const int n = count();
    if (told_ == n)
        return;
    beginInsertRows(QModelIndex(), told_, n - 1);
    told_ = n;
    endInsertRows();
}

void ListBoxModel::insert(int row, const QString& text)
{
    announce();
    beginInsertRows(QModelIndex(), row, row);
    rows_.insert(row, text);
    ++told_;
    endInsertRows();
}

void ListBoxModel::clear()
{
    beginResetModel();
    rows_.clear();
    told_ = 0;
    endResetModel();
}

} // namespace forms
