// Options > Port: the COM items name their devices, and Choose Device... lists the serial devices
// present, follows a cable plugged in while it is open, and assigns the chosen one to the selected
// COM item, which the configuration keeps.

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "page_test_support.h"
#include "person.h"
#include "ui/dialogs/device_dialog.h"
#include "ui/shell/editor_app.h"
#include "ui/shell/main_window.h"

namespace qx {
namespace {

SerialDevice device(const char* node, const char* vendor, bool accessible)
{
    SerialDevice d;
    d.node = node;
    d.vendor = vendor;
    d.group = "dialout";
    d.accessible = accessible;
    return d;
}

QString itemText(MainWindow& w, const char* name)
{
    return w.findChild<QAction*>(QString::fromLatin1(name))->text();
}

// Acts on the device dialog once it is shown (it runs its own event loop inside the menu click).
void whenDeviceDialogShows(const std::function<void(DeviceDialog&)>& act)
{
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [act, poll = std::weak_ptr(poll)] {
        if (auto* dialog = qobject_cast<DeviceDialog*>(QApplication::activeModalWidget()))
            act(*dialog);
        else if (auto again = poll.lock())
            QTimer::singleShot(10, [again] { (*again)(); });
    };
    QTimer::singleShot(0, [poll] { (*poll)(); });
}

void clickRow(QTableWidget& table, int row)
{
    const QPoint at = table.visualItemRect(table.item(row, 0)).center();
    QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, at);
}

TEST(DeviceChoice, TheChosenDeviceIsAssignedToTheSelectedComItemAndSaved)
{
    test::ensureApplication();
    QTemporaryDir dir;
    QTemporaryDir nodes;  // where the test's device nodes appear
    ASSERT_TRUE(dir.isValid() && nodes.isValid());
    std::vector<SerialDevice> present{device("/dev/ttyS0", "", false), device("/dev/ttyUSB0", "Prolific", true)};
    MainWindowOptions options;
    options.programDir = dir.path();
    options.com1Device = QStringLiteral("/dev/pts/9");  // given on the command line for this run
    options.openUrl = [](const QUrl&) {};
    options.showError = [](const QString&) {};
    options.listDevices = [&present] { return present; };
    options.deviceFolder = nodes.path();
    auto owned = std::make_unique<EditorApp>(std::move(options));
    MainWindow& window = owned->window();
    window.show();
    QApplication::setActiveWindow(&window);

    EXPECT_EQ(itemText(window, "COM11"), QStringLiteral("COM(&1)\t/dev/pts/9"));
    EXPECT_EQ(itemText(window, "COM21"), QStringLiteral("COM(&2)\t/dev/ttyUSB1"));
    ASSERT_TRUE(test::clickMenuAction(window, "COM21"));

    // Cancel assigns nothing.
    bool cancelled = false;
    whenDeviceDialogShows([&](DeviceDialog& dialog) {
        EXPECT_EQ(dialog.table()->rowCount(), 2);
        clickRow(*dialog.table(), 1);
        QTest::mouseClick(test::child<QPushButton>(dialog, "cancelButton"), Qt::LeftButton);
        cancelled = true;
    });
    ASSERT_TRUE(test::clickMenuAction(window, "ChooseDevice1"));
    QTRY_VERIFY(cancelled);
    EXPECT_EQ(itemText(window, "COM21"), QStringLiteral("COM(&2)\t/dev/ttyUSB1"));

    // A cable plugged in while the list is open joins it; it is chosen and assigned to COM2.
    bool assigned = false;
    whenDeviceDialogShows([&](DeviceDialog& dialog) {
        QPushButton* assign = test::child<QPushButton>(dialog, "assignButton");
        EXPECT_EQ(assign->text(), QStringLiteral("分配给 COM2"));
        EXPECT_FALSE(assign->isEnabled()) << "nothing chosen yet";
        EXPECT_EQ(dialog.table()->item(0, 2)->text(), QStringLiteral("无权打开（属于组 dialout）"));
        present.push_back(device("/dev/ttyACM0", "Silicon Labs", true));
        QFile node(nodes.filePath(QStringLiteral("ttyACM0")));
        EXPECT_TRUE(node.open(QIODevice::WriteOnly));
        EXPECT_TRUE(QTest::qWaitFor([&dialog] { return dialog.table()->rowCount() == 3; }));
        EXPECT_EQ(dialog.table()->item(2, 0)->text(), QStringLiteral("/dev/ttyACM0"));
        clickRow(*dialog.table(), 2);
        EXPECT_TRUE(assign->isEnabled());
        QTest::mouseClick(assign, Qt::LeftButton);
        assigned = true;
    });
    ASSERT_TRUE(test::clickMenuAction(window, "ChooseDevice1"));
    QTRY_VERIFY(assigned);
    EXPECT_EQ(itemText(window, "COM21"), QStringLiteral("COM(&2)\t/dev/ttyACM0"));
    EXPECT_EQ(window.portDevice(), QStringLiteral("/dev/ttyACM0"));

    owned.reset();  // writes myini.ini
    QFile ini(QDir(dir.path()).filePath(QStringLiteral("myini.ini")));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    const QByteArray saved = ini.readAll();
    EXPECT_TRUE(saved.contains("com2=/dev/ttyACM0")) << saved.toStdString();
    EXPECT_TRUE(saved.contains("com1=/dev/ttyUSB0")) << "the run's own COM1 device is never saved";
}

}  // namespace
}  // namespace qx
