/*
 * Shows the channel table to Qt views with one fixed offset: table row 0 holds the column titles,
 * table column 0 holds the channel numbers, and every other cell moves down and left by one in the
 * view. The observer added in the constructor turns each table change notice into
 * headerDataChanged or dataChanged, and the destructor removes it.
 */
#include "ui/grid/channel_table_model.h"

#include <QColor>

#include "model/channel_table.h"

namespace qx {

QColor ChannelTableModel::shadeColour() { return QColor(241, 235, 241); }

ChannelTableModel::ChannelTableModel(ChannelTable& table, QObject* parent) : QAbstractTableModel(parent), table_(table)
{
    observerId_ = table_.addObserver([this](const TableChange& change) {
        // A changed cell in row 0 is a column title, so table column c refreshes horizontal header
        // section c - 1.
        if (change.kind == TableChange::Kind::Cell && change.row == 0) {
            emit headerDataChanged(Qt::Horizontal, change.column - 1, change.column - 1);
            return;
        }
        if (change.kind == TableChange::Kind::Cell && change.column > 0) {
            const QModelIndex i = indexOf(change.column, change.row);
            emit dataChanged(i, i, {Qt::DisplayRole});
            return;
        }
        if (change.firstRow == 0)
            emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
        // Rows are clamped to at least 1 because row 0 is no view row: firstRow 0 and lastRow 5
        // refresh view rows 0 to 4 and vertical headers 0 to 4.
        const int first = std::max(change.firstRow, 1);
        const int last = std::max(change.lastRow, 1);
        emit dataChanged(indexOf(1, first), indexOf(col::Count - 1, last), {Qt::DisplayRole});
        // The vertical headers show column 0 of the same rows, so they are refreshed with the
        // data.
        emit headerDataChanged(Qt::Vertical, first - 1, last - 1);
    });
}

ChannelTableModel::~ChannelTableModel() { table_.removeObserver(observerId_); }

int ChannelTableModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kChannelCount; }

int ChannelTableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : col::Count - 1; }

QVariant ChannelTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    switch (role) {
    case Qt::DisplayRole: return QString::fromStdString(table_.cell(tableColumn(index), tableRow(index)));
    case Qt::TextAlignmentRole: return int(Qt::AlignCenter);
    case Qt::BackgroundRole:
        // Table rows 1, 4 and 7 give (row - 1) % 3 == 0 and are shaded, while rows 2 and 3 are
        // not.
        if ((tableRow(index) - 1) % 3 == 0)
            return shadeColour();
        return {};
    default: return {};
    }
}

QVariant ChannelTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return QString::fromStdString(table_.cell(section + 1, 0));
    return QString::fromStdString(table_.cell(col::Number, section + 1));
}

QString ChannelTableModel::numberHeader() const { return QString::fromStdString(table_.cell(col::Number, 0)); }

}  // namespace qx
