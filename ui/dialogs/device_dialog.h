#pragma once
// Options > Port > Choose Device...: the serial devices present (node, description, whether the user
// may open it), listed again whenever a device appears or goes; the chosen one is assigned to the
// selected COM item.

#include <QDialog>
#include <QFileSystemWatcher>

#include <functional>
#include <vector>

#include "link/serial_devices.h"
#include "ui/binding/language_text.h"

class QPushButton;
class QTableWidget;

namespace qx {

class DeviceDialog : public QDialog {
    Q_OBJECT
public:
    using Lister = std::function<std::vector<SerialDevice>()>;

    // list: the devices present now; watchedFolder: where device nodes appear and go (/dev).
    DeviceDialog(Lister list, const QString& watchedFolder, LanguageText text, QWidget* parent = nullptr);

    // Shows the list modally for the item named port ("COM2"); the chosen device's node, or empty
    // when the dialog was cancelled or nothing was chosen.
    QString choose(const QString& port);

    QTableWidget* table() const { return table_; }

private:
    void refresh();

    Lister list_;
    LanguageText text_;
    QFileSystemWatcher watcher_;
    std::vector<SerialDevice> devices_;
    QTableWidget* table_ = nullptr;
    QPushButton* assign_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

}  // namespace qx
