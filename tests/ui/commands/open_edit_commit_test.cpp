// A frequency typed in the grid and not yet confirmed is committed by Save, Open, Read and Write,
// whichever page is shown when the command starts.

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "model/codeplug.h"
#include "page_test_support.h"
#include "ui/commands/document_commands.h"
#include "ui/dialogs/message_dialog.h"
#include "ui/dialogs/rw_dialog.h"
#include "ui/grid/channel_grid.h"
#include "ui/shell/editor_app.h"
#include "ui/shell/main_window.h"

namespace qx {
namespace {

// Each test gets a fresh editor whose program folder is a temporary directory and whose COM1 names
// a device path that cannot be opened, so Read and Write stop at their port message once they have
// committed the edit.
class OpenEditCommitTest : public ::testing::Test, test::WithApplication {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        MainWindowOptions options;
        options.programDir = dir.path();
        options.com1Device = QStringLiteral("/dev/qx-no-such-port");
        // Opening links and error reports are swallowed, so nothing outside the window appears
        // during a test.
        options.openUrl = [](const QUrl&) {};
        options.showError = [](const QString&) {};
        editor = std::make_unique<EditorApp>(std::move(options));
        window = &editor->window();
        messages = &editor->messages();
        // The file chooser answers with whatever `chosen` holds when a command asks, so a test
        // sets it before pressing Save.
        editor->commands().setFileChooser([this](FileDialogKind) { return chosen; });
        window->codeplug().settings().setBandList(keys::BandRx, {"400-470MHz"}, 0);
        window->show();
        QApplication::setActiveWindow(window);
    }

    // Requires the Channels page's contents to be a ChannelGrid; otherwise qobject_cast yields
    // null.
    ChannelGrid& grid() { return *qobject_cast<ChannelGrid*>(window->pageContents(page::Channels)); }
    std::string cell(int column, int row) { return window->codeplug().channels().cell(column, row); }

    // Types "462.5" into the grid's RX cell of channel 1 and leaves the editor open.
    void typeWithoutConfirming()
    {
        GridView* view = grid().grid();
        // Model index (0, 0) is channel 1's RX cell: the grid counts rows and columns from 0,
        // channels from 1.
        const QModelIndex rx = view->model()->index(0, 0);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(rx).center());
        // The first key goes to the grid itself and opens its frequency editor; the rest of the
        // text is typed into that editor.
        QTest::keyClick(view, '4');
        QTest::keyClicks(grid().frequencyEditor(), "62.5");
        // The document already holds the raw, unnormalised text before any commit.
        ASSERT_EQ(cell(col::Rx, 1), "462.5");
    }

    void showTab(int index)
    {
        QTabBar* tabs = window->pageControl()->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(index).center());
        ASSERT_EQ(window->pageControl()->currentIndex(), index);
    }

    void pressToolButton(const char* name)
    {
        auto* button = window->findChild<QToolButton*>(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
    }

    QTemporaryDir dir;
    QString chosen;
    std::unique_ptr<EditorApp> editor;
    MainWindow* window = nullptr;
    MessageDialog* messages = nullptr;
};

TEST_F(OpenEditCommitTest, SaveFromAnotherPageSavesTheCommittedFrequency)
{
    typeWithoutConfirming();
    showTab(page::Functions);
    chosen = dir.filePath(QStringLiteral("saved.kt6"));
    pressToolButton("bsSkinSpeedButton3");
    // Save brings the Channels page back and commits first: RX becomes "462.50000" with five
    // decimals, and TX takes the same value.
    EXPECT_EQ(window->pageControl()->currentIndex(), page::Channels);
    EXPECT_EQ(cell(col::Rx, 1), "462.50000");
    EXPECT_EQ(cell(col::Tx, 1), "462.50000");
    QFile saved(chosen);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray text = saved.readAll();
    EXPECT_TRUE(text.contains("462.50000")) << "the file holds the committed text";
    EXPECT_FALSE(text.contains("462.5 ")) << "not the raw typing";
}

TEST_F(OpenEditCommitTest, ReadAndWriteFromAnotherPageCommitFirst)
{
    // The port cannot be opened, so each command ends at its port message; the commit comes first.
    for (const char* button : {"bsSkinSpeedButton4", "bsSkinSpeedButton5"}) {
        SCOPED_TRACE(button);
        // Cleared each round so the second button again starts from an empty channel 1.
        window->codeplug().clearAllChannels();
        typeWithoutConfirming();
        showTab(page::Dtmf);
        // Queued before the press so it runs inside the port message's wait and presses that
        // message's first button, ending the command.
        QTimer::singleShot(0, messages, [this] {
            QTest::mouseClick(test::child<QPushButton>(*messages, "bsSkinButton1"), Qt::LeftButton);
        });
        pressToolButton(button);
        EXPECT_EQ(cell(col::Rx, 1), "462.50000");
        // A filled RxTone shows the commit also filled the channel's defaults.
        EXPECT_EQ(cell(col::RxTone, 1), window->codeplug().words().off) << "completed with the defaults";
    }
}

}  // namespace
}  // namespace qx
