#pragma once
// Parts the compare, preview and device dialogs share: their result tables and cells (selectable
// and readable, never edited) and their row of buttons.

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QString>
#include <QTableWidget>
#include <QTableWidgetItem>

#include <initializer_list>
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

// A button named `name`, its text set when the dialog is re-texted; the default one takes Enter.
inline QPushButton* namedButton(const char* name, QWidget* parent, bool isDefault = false)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setDefault(isDefault);
    return button;
}

// The buttons in order at the dialog's bottom right.
inline QHBoxLayout* buttonRow(std::initializer_list<QPushButton*> buttons)
{
    auto* row = new QHBoxLayout;
    row->addStretch();
    for (QPushButton* button : buttons)
        row->addWidget(button);
    return row;
}

}  // namespace qx
