/*
 * Lets the user pick a serial device for a port. Each row shows a device's node, a description and
 * its access, and Assign or a double click accepts the current row. The list comes from the Lister
 * given at construction. refresh reads it again when choose opens the dialog, and again whenever
 * the watched folder changes while the dialog is visible. devices_ keeps the devices in table
 * order, so choose can map the current row back to a node.
 */
#include "ui/dialogs/device_dialog.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "model/string_ids.h"
#include "model/text_util.h"
#include "ui/dialogs/dialog_parts.h"

namespace qx {

namespace {

QString utf8(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

DeviceDialog::DeviceDialog(Lister list, const QString& watchedFolder, LanguageText text, QWidget* parent)
    : QDialog(parent), list_(std::move(list)), text_(std::move(text))
{
    setObjectName("DeviceDialog");
    setModal(true);
    table_ = resultTable(3, "deviceTable", this);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    // The description takes what the device name and the access leave.
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Only the description column stretches; the node and access columns fit their contents.
    table_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    assign_ = namedButton("assignButton", this, true);
    cancel_ = namedButton("cancelButton", this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(table_, 1);
    layout->addLayout(buttonRow({assign_, cancel_}));
    resize(640, 280);

    connect(assign_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    connect(table_, &QTableWidget::cellDoubleClicked, this, &QDialog::accept);
    connect(table_, &QTableWidget::itemSelectionChanged, this,
            [this] { assign_->setEnabled(!table_->selectedItems().isEmpty()); });
    // A cable plugged in or out adds or removes its node there: the list follows without polling.
    watcher_.addPath(watchedFolder);
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, [this] {
        // Changes that arrive while the dialog is hidden are ignored, because choose refreshes
        // before showing it anyway.
        if (isVisible())
            refresh();
    });
}

void DeviceDialog::refresh()
{
    // Remembers the node in the current row, so that device is selected again after the list is
    // rebuilt, even if its row has moved.
    const QString selected = table_->currentRow() >= 0 && table_->item(table_->currentRow(), 0)
                                 ? table_->item(table_->currentRow(), 0)->text()
                                 : QString();
    devices_ = list_();
    table_->setRowCount(int(devices_.size()));
    const auto lookup = [this](int number) { return text_(number).toStdString(); };
    for (int i = 0; i < int(devices_.size()); ++i) {
        const SerialDevice& d = devices_[size_t(i)];
        // The description joins vendor, model and by-id name, with one space before the model and
        // two before the by-id name. An empty part adds no gap: an empty vendor with model M and
        // by-id B gives "M  B".
        std::string what = d.vendor;
        if (!d.model.empty())
            what += (what.empty() ? "" : " ") + d.model;
        if (!d.byId.empty())
            what += (what.empty() ? "" : "  ") + d.byId;
        table_->setItem(i, 0, readOnlyItem(utf8(d.node)));
        table_->setItem(i, 1, readOnlyItem(utf8(what)));
        table_->setItem(i, 2,
                        readOnlyItem(d.accessible ? text_(msg::DeviceAccessible)
                                                  : utf8(fillIn(lookup(msg::DeviceNoPermission), {d.group}))));
        if (utf8(d.node) == selected)
            table_->selectRow(i);
    }
    if (devices_.empty()) {
        // The one line that says why the list is empty.
        table_->setRowCount(1);
        table_->setItem(0, 0, readOnlyItem(text_(msg::NoSerialDevice)));
        table_->item(0, 0)->setFlags(Qt::ItemIsEnabled);
    }
    assign_->setEnabled(!table_->selectedItems().isEmpty());
}

QString DeviceDialog::choose(const QString& port)
{
    setWindowTitle(text_(msg::ChooseDeviceTitle));
    table_->setHorizontalHeaderLabels(
        {text_(msg::DeviceColumn), text_(msg::DescriptionColumn), text_(msg::AccessColumn)});
    assign_->setText(utf8(fillIn(text_(msg::AssignTo).toStdString(), {port.toStdString()})));
    cancel_->setText(text_(msg::Cancel));
    // Only the selection is cleared; the current row stays. refresh therefore selects the device
    // that was current before, if it is still listed.
    table_->clearSelection();
    refresh();
    if (exec() != QDialog::Accepted)
        return {};
    const int row = table_->currentRow();
    // The row is checked against devices_ because the table may hold only the no-device message
    // row.
    if (row < 0 || row >= int(devices_.size()))
        return {};
    return utf8(devices_[size_t(row)].node);
}

}  // namespace qx
