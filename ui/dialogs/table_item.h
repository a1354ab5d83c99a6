#pragma once
// A cell of the dialogs' result tables: selectable and readable, never edited.

#include <QString>
#include <QTableWidgetItem>

#include <string>

namespace qx {

inline QTableWidgetItem* readOnlyItem(const QString& text)
{
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

inline QTableWidgetItem* readOnlyItem(const std::string& text) { return readOnlyItem(QString::fromStdString(text)); }

}  // namespace qx
