#pragma once
// The model of a list box: the texts of its rows, as its view reads them.
//
// Rows added at the end are taken at once but told to the view together, at
// the next use of the view or once the event that added them is handled: a
// list filled row by row (five hundred plant names) then costs the view one
// insertion instead of one per row. Until then the view shows the rows it was
// told of, which is a consistent list of its own.
#include <QAbstractListModel>
#include <QStringList>

namespace forms {

class ListBoxModel : public QAbstractListModel {
public:
    explicit ListBoxModel(QObject* parent) : QAbstractListModel(parent) {}

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // Every row, told to the view or not.
    int count() const { return int(rows_.size()); }
    const QString& at(int row) const { return rows_[row]; }
    const QStringList& all() const { return rows_; }

    void append(const QString& text);   // told to the view later
    void insert(int row, const QString& text);
    void clear();

    // Tells the view of the rows added since it last heard.
    void announce();

private:
    QStringList rows_;
    int told_ = 0;          // the rows the view knows of: the first told_ of rows_
    bool announcing_ = false;
};

} // namespace forms
