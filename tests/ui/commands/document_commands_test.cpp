/*
 * Drives the editor's New, Open, Save, Read and Write commands through the toolbar buttons of a
 * fresh EditorApp. File dialogs are replaced by a chooser that returns the fixture's `chosen`
 * path, and message boxes are answered and recorded by a MessageRecorder. The Write cases show
 * that the document check runs before the serial port is opened, and that a refusal and a port
 * error are captioned differently. Read and Save first commit a cell still open in the grid's
 * editor. Open, Save and New are checked against a wrong file, a cancelled chooser, a system error
 * and the confirm question.
 */
#include <QFile>
#include <QLineEdit>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "dialog_test_support.h"
#include "files/language.h"
#include "link/write_check.h"
#include "model/codeplug.h"
#include "page_test_support.h"
#include "person.h"
#include "ui/commands/document_commands.h"
#include "ui/dialogs/rw_dialog.h"
#include "ui/grid/channel_grid.h"
#include "ui/pages/editor_pages.h"
#include "ui/shell/editor_app.h"
#include "ui/shell/main_window.h"

namespace qx {
namespace {

using test::child;

// As a base class it is constructed before the fixture's members, so the application exists before
// any widget is built.
struct WithApplication {
    WithApplication() { test::ensureApplication(); }
};

class DocumentCommandsTest : public ::testing::Test, private WithApplication {
protected:
    void SetUp() override { build({}); }

    // allPages: the five other pages as well, not only the grid.
    void build(const QString& com1Device, bool allPages = false)
    {
        // The show counter and recorder refer to the editor's widgets, so they go before the
        // editor. A test may call build again to replace the one made in SetUp.
        rwShown.reset();
        recorder.reset();
        editor.reset();
        MainWindowOptions options;
        options.programDir = dir.path();
        options.com1Device = com1Device;
        options.openUrl = [](const QUrl&) {};
        options.showError = [](const QString&) {};
        // Without installEditorPages only the channel grid page is built.
        if (allPages)
            installEditorPages(options);
        editor = std::make_unique<EditorApp>(std::move(options));
        window = &editor->window();
        recorder = std::make_unique<test::MessageRecorder>(editor->messages());
        rwShown = std::make_unique<test::ShowCounter>(editor->rw());
        // Answers with `chosen` as it is at the moment of the call, so tests set it before
        // pressing a button; an empty path acts as a cancelled dialog.
        editor->commands().setFileChooser([this](FileDialogKind) { return chosen; });
        window->show();
        QApplication::setActiveWindow(window);
    }

    // The toolbar buttons: New, Open, Save, Read, Write.
    void press(const char* button) { QTest::mouseClick(child<QToolButton>(*window, button), Qt::LeftButton); }
    void newButton() { press("bsSkinSpeedButton1"); }
    void openButton() { press("bsSkinSpeedButton2"); }
    void saveButton() { press("bsSkinSpeedButton3"); }
    void readButton() { press("bsSkinSpeedButton4"); }
    void writeButton() { press("bsSkinSpeedButton5"); }

    Codeplug& doc() { return window->codeplug(); }
    ChannelGrid& grid() { return *qobject_cast<ChannelGrid*>(window->pageContents(page::Channels)); }
    std::string cell(int column, int row) { return doc().channels().cell(column, row); }

    void channel(int row, const char* rx)
    {
        doc().channels().setCell(col::Rx, row, rx);
        doc().fillDefaults(row);
    }

    // The document as if it had just been opened: nothing unsaved.
    void asOpened() { doc().history().markClean(); }

    QTemporaryDir dir;
    QString chosen;
    std::unique_ptr<EditorApp> editor;
    MainWindow* window = nullptr;
    std::unique_ptr<test::MessageRecorder> recorder;
    std::unique_ptr<test::ShowCounter> rwShown;
};

// ---- write: the document check comes before the port -------------------------------------------

struct WriteCase {
    const char* name;
    const char* badTone;  // nullptr: a writable document
    bool refused;         // expect the refusal, else the port error
    const char* message;
};

class WriteCommandTest : public DocumentCommandsTest, public ::testing::WithParamInterface<WriteCase> {};

TEST_P(WriteCommandTest, NoDialogOpensWithoutAWritableDocumentAndAPort)
{
    // A port that does not exist, so any attempt to open it ends in the port error.
    build(QStringLiteral("/dev/qx-no-such-port"));
    channel(3, "462.55000");
    if (GetParam().badTone)
        doc().channels().setCell(col::TxTone, 3, GetParam().badTone);
    // Confirms with checkBeforeWrite that each case is what it claims: "77.7" is refused, while
    // the default tone passes.
    const auto problem = checkBeforeWrite(doc(), [](int n) { return StringTable::builtIn().text(n); });
    ASSERT_EQ(problem.has_value(), GetParam().refused);

    writeButton();
    // In both cases no transfer dialog opens; only one message is shown.
    EXPECT_EQ(rwShown->count, 0);
    ASSERT_EQ(recorder->shown.size(), 1u);
    // A refusal is the document's fault, not the cable's: it is captioned by the Write command.
    EXPECT_EQ(recorder->shown[0].caption, GetParam().refused ? "频率写入" : "通信错误");
    // A port error goes on with advice after a blank line.
    const std::string& shown = recorder->shown[0].message;
    // Compares only the text before the first blank line, since a port error is followed by
    // advice.
    EXPECT_EQ(shown.substr(0, shown.find("\n\n")), GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(Commands, WriteCommandTest,
                         ::testing::Values(WriteCase{"BadToneIsRefusedBeforeTheProbe", "77.7", true,
                                                     "信道 003：QT/DQT编码 无法写入对讲机。"},
                                           WriteCase{"WritableDocumentMeetsThePortError", nullptr, false,
                                                     "无法打开串口，请检查端口设置。"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DocumentCommandsTest, ARefusedSettingIsNamedByItsPageLabel)
{
    build(QStringLiteral("/dev/qx-no-such-port"));
    // The refusal names the setting by its page label 发射开始, not by its key.
    doc().settings().assignText(keys::BOT, "12X45");
    writeButton();
    EXPECT_EQ(rwShown->count, 0);
    EXPECT_EQ(recorder->messages(), std::vector<std::string>{"发射开始 无法写入对讲机。"});
}

TEST_F(DocumentCommandsTest, ReadCommitsTheOpenCellBeforeTheProbe)
{
    build(QStringLiteral("/dev/qx-no-such-port"));
    grid().selectCell(col::Rx, 2);
    QTest::keyClick(grid().grid(), '4');
    // "4" opens the editor and "46" is typed into it; the Read commits "446" as 446.00000.
    QTest::keyClicks(grid().frequencyEditor(), "46");
    // The committed cell is an unsaved change: Discard lets the read go on.
    recorder->answerWith("bsSkinButton3");
    readButton();
    EXPECT_EQ(cell(col::Rx, 2), "446.00000");
    EXPECT_FALSE(grid().frequencyEditor()->isVisible());
    const std::vector<std::string> messages = recorder->messages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0], "当前数据已修改，是否保存？");
    EXPECT_TRUE(messages[1].starts_with("无法打开串口，请检查端口设置。\n\n")) << messages[1];
}

// ---- channel files -----------------------------------------------------------------------------

TEST_F(DocumentCommandsTest, SaveCommitsTheCellAndOpenBringsTheDocumentBack)
{
    channel(1, "462.55000");
    doc().channels().setCell(col::Alias, 1, "BASE");
    grid().selectCell(col::Rx, 2);
    QTest::keyClick(grid().grid(), '4');
    QTest::keyClicks(grid().frequencyEditor(), "50.5");
    // Used exactly as typed; the test checks that this path, with no extension added, exists.
    chosen = dir.filePath(QStringLiteral("set"));  // used as typed, no extension added
    saveButton();
    ASSERT_TRUE(QFile::exists(chosen));
    EXPECT_EQ(cell(col::Rx, 2), "450.50000") << "committed before saving";

    // bsSkinButton1 is OK for the New question. The Open that follows raises no message, so the
    // recorder keeps just that one.
    recorder->answerWith("bsSkinButton1");
    newButton();  // OK
    ASSERT_EQ(cell(col::Rx, 1), "");
    openButton();
    EXPECT_TRUE(recorder->shown.size() == 1) << "only the New question";
    EXPECT_EQ(cell(col::Rx, 1), "462.55000");
    EXPECT_EQ(cell(col::Alias, 1), "BASE");
    EXPECT_EQ(cell(col::Tx, 2), "450.50000");
    EXPECT_FALSE(grid().frequencyEditor()->isVisible());
}

TEST_F(DocumentCommandsTest, OpeningAFileThatIsNoChannelFileSaysSoAndChangesNothing)
{
    channel(1, "462.55000");
    chosen = dir.filePath(QStringLiteral("other.kt6"));
    QFile file(chosen);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The file has a .kt6 name, but its contents are not a channel file; the refusal leaves row 1
    // as it was.
    file.write("qx-4100 memory channel\r\n");
    file.close();
    asOpened();
    openButton();
    ASSERT_EQ(recorder->shown.size(), 1u);
    EXPECT_EQ(recorder->shown[0].caption, std::string("信道文件"));
    EXPECT_EQ(recorder->shown[0].message, std::string("该文件不是信道文件。"));
    EXPECT_EQ(cell(col::Rx, 1), "462.55000");
}

TEST_F(DocumentCommandsTest, CancelledFileDialogDoesNothing)
{
    channel(1, "462.55000");
    asOpened();
    // An empty answer from the chooser makes both Open and Save do nothing and show nothing.
    chosen.clear();
    openButton();
    saveButton();
    EXPECT_TRUE(recorder->shown.empty());
    EXPECT_EQ(cell(col::Rx, 1), "462.55000");
}

TEST_F(DocumentCommandsTest, SaveIntoAMissingFolderShowsTheSystemError)
{
    chosen = dir.filePath(QStringLiteral("no-such-folder/set.kt6"));
    saveButton();
    ASSERT_EQ(recorder->shown.size(), 1u);
    EXPECT_EQ(recorder->shown[0].caption, std::string("信道文件"));
    const std::string& message = recorder->shown[0].message;
    // The message carries both the chosen path and the system's error text.
    EXPECT_NE(message.find(chosen.toStdString()), std::string::npos) << message;
    EXPECT_NE(message.find("No such file or directory"), std::string::npos) << message;
}

// ---- New -----------------------------------------------------------------------------------------

TEST_F(DocumentCommandsTest, NewAsksAndOnlyOkStartsANewDocument)
{
    channel(5, "462.55000");
    doc().settings().assign(keys::Squelch, 7);
    grid().selectCell(col::Rx, 5);
    asOpened();

    // bsSkinButton2 is Cancel: the document, including row 5, is kept.
    recorder->answerWith("bsSkinButton2");
    newButton();
    EXPECT_EQ(cell(col::Rx, 5), "462.55000") << "Cancel";
    EXPECT_EQ(recorder->shown.back().message, std::string("当前数据将被清除，是否继续？"));
    EXPECT_EQ(recorder->shown.back().caption, std::string("确认"));

    recorder->answerWith("bsSkinButton1");
    newButton();
    EXPECT_EQ(cell(col::Rx, 5), "");
    // After New, squelch is back to 2, row 1 is current, and the grid's editor is empty.
    EXPECT_EQ(doc().settings().value(keys::Squelch), 2);
    EXPECT_EQ(doc().currentRow(), 1);
    EXPECT_TRUE(grid().frequencyEditor()->text().isEmpty());
    EXPECT_EQ(editor->messages().pendingAction(), pending::Information);
}

TEST_F(DocumentCommandsTest, NewHidesTheCallListEditorOfTheDtmfPageBeforeAsking)
{
    build({}, true);
    test::clickTab(window->pageControl(), page::Dtmf);
    auto* list = child<QTableWidget>(*window, "bsSkinStringGrid1");
    auto* callEditor = child<QLineEdit>(*window, "bsSkinEdit14");
    ASSERT_TRUE(list->isVisible());
    // Clicking row 3, column 1 of the call list opens its line editor.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(3, 1)).center());
    ASSERT_TRUE(callEditor->isVisible());

    bool hiddenWhileAsking = false;
    test::ShowWatcher watcher;
    editor->messages().installEventFilter(&watcher);
    // Runs as the message dialog shows, recording whether the call editor was already hidden at
    // that moment.
    watcher.onShow = [&] { hiddenWhileAsking = !callEditor->isVisible(); };
    recorder->answerWith("bsSkinButton2");  // Cancel keeps the document, not the open editor
    newButton();
    ASSERT_EQ(recorder->shown.size(), 1u);
    EXPECT_TRUE(hiddenWhileAsking);
    EXPECT_FALSE(callEditor->isVisible());
}

}  // namespace
}  // namespace qx
