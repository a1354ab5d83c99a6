#pragma once
// The dialogs' result tables and their cells: selectable and readable, never edited.

#include <QHeaderView>
#include <QString>
#include <QTableWidget>
#include <QTableWidgetItem>

#include <string>

namespace qx {

// An empty table of `columns` columns named `name`: no cell editor, no row numbers, one line a cell.
inline QTableWidget* resultTable(int columns, const char* name, QWidget* parent)
{
    auto* table = new QTableWidget(0, columns, parent);
    table->setObjectName(QString::fromLatin1(name));
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->verticalHeader()->hide();
    table->setWordWrap(false);
    return table;
}

inline QTableWidgetItem* readOnlyItem(const QString& text)
{
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

inline QTableWidgetItem* readOnlyItem(const std::string& text) { return readOnlyItem(QString::fromStdString(text)); }

}  // namespace qx
