// Undo and redo through the keys a person presses, on the real editor: each kind of edit taken back
// with Ctrl+Z and brought back with Ctrl+Y, the grid and the page shown where the step happened,
// the title's modified mark, and the Save / Discard / Cancel question before unsaved work is lost.

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "dialog_test_support.h"
#include "editor_under_test.h"
#include "files/channel_file.h"
#include "model/codeplug.h"
#include "page_test_support.h"
#include "person.h"
#include "ui/commands/document_commands.h"
#include "ui/commands/interchange_commands.h"
#include "ui/dialogs/message_dialog.h"
#include "ui/dialogs/preview_dialog.h"
#include "ui/grid/channel_grid.h"
#include "ui/pages/editor_pages.h"
#include "ui/shell/editor_app.h"
#include "ui/shell/main_window.h"

namespace qx {
namespace {

using test::child;

// Clicks the OK button of the preview dialog each time it shows.
class PreviewAccepter : public QObject {
public:
    // Watches the dialog through an event filter; TearDown and build drop it before the editor
    // that provides the dialog.
    explicit PreviewAccepter(QDialog& dialog) { dialog.installEventFilter(this); }
    // How many times the preview has been shown; a paste is expected to show it once.
    int shown = 0;

protected:
    // On each Show the OK click is queued for the next event-loop pass, after the dialog has come
    // up; the QPointer skips the click if the dialog is gone by then, and returning false lets the
    // Show event through.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            ++shown;
            QPointer<QDialog> dialog(static_cast<QDialog*>(watched));
            QTimer::singleShot(0, this, [dialog] {
                if (!dialog)
                    return;
                QPushButton* ok = child<QPushButton>(*dialog, "okButton");
                QTest::mouseClick(ok, Qt::LeftButton, {}, ok->rect().center());
            });
        }
        return false;
    }
};

class UndoCommandsTest : public ::testing::Test, private test::WithApplication {
protected:
    void SetUp() override { build(false); }
    // The preview accepter and the message recorder are tied to parts of the editor, so they are
    // released before it.
    void TearDown() override
    {
        preview.reset();
        recorder.reset();
        editor.reset();
    }

    // withLanguages: the three language files lie in the program folder.
    void build(bool withLanguages)
    {
        preview.reset();
        recorder.reset();
        editor.reset();
        if (withLanguages)
            test::copyLanguageFiles(dir.path());  // on a second build they are there already
        editor = std::make_unique<EditorApp>(test::editorOptions(dir.path()));
        window = &editor->window();
        recorder = std::make_unique<test::MessageRecorder>(editor->messages());
        preview = std::make_unique<PreviewAccepter>(editor->commands().interchange().previewDialog());
        editor->commands().setFileChooser([this](FileDialogKind) { return chosen; });
        window->show();
        window->activateWindow();
        // Waits for the window to be active so later key clicks reach its focused widget.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));

        // A document with two channels, as if just opened: nothing to undo, nothing unsaved.
        doc().settings().setBandList(keys::BandRx, {"400-470MHz"}, 0);
        doc().settings().assign(keys::Step, 3);  // 12.5 kHz
        channel(3, "438.50000", "ALPHA");
        channel(4, "440.00000", "BRAVO");
        // The history starts only after the two channels are set up, leaving nothing to undo and
        // nothing unsaved.
        doc().history().start();
        // Ctrl+Z and Ctrl+Y go to the focused widget, so the grid holds focus at the start.
        view()->setFocus();
    }

    Codeplug& doc() { return window->codeplug(); }
    ChannelGrid& grid() { return editor->grid(); }
    GridView* view() { return grid().grid(); }
    std::string cell(int column, int row) { return doc().channels().cell(column, row); }
    // The Edit menu's Undo and Redo actions; tests check their enabled state and captions.
    QAction* undoItem() { return window->commandItem(Command::Undo); }
    QAction* redoItem() { return window->commandItem(Command::Redo); }
    int currentPage() { return window->pageControl()->currentIndex(); }

    // Fills a channel as if it had been loaded: RX, the defaults that follow from it, then an
    // alias.
    void channel(int row, const char* rx, const char* alias)
    {
        doc().channels().setCell(col::Rx, row, rx);
        doc().fillDefaults(row);
        doc().channels().setCell(col::Alias, row, alias);
    }

    // Returns the channel columns Rx to Alias followed by the extras TailElim to VoiceMode; an
    // empty row equals 16 empty strings, so those two ranges hold 16 columns together.
    std::vector<std::string> row(int r)
    {
        std::vector<std::string> cells;
        for (int c = col::Rx; c <= col::Alias; ++c)
            cells.push_back(doc().channels().cell(c, r));
        for (int c = xcol::TailElim; c <= xcol::VoiceMode; ++c)
            cells.push_back(doc().extras().cell(c, r));
        return cells;
    }

    // Column and channel count from 1, the model from 0; scrolling first keeps the cell on screen,
    // e.g. channel 20, so its rect can be clicked.
    QPoint cellCentre(int column, int r)
    {
        const QModelIndex at = view()->model()->index(r - 1, column - 1);
        view()->scrollTo(at);
        return view()->visualRect(at).center();
    }
    void clickCell(int column, int r)
    {
        QTest::mouseClick(view()->viewport(), Qt::LeftButton, {}, cellCentre(column, r));
    }
    // cellCentre is called only for its scroll; the click lands mid-width of the row-number header
    // and mid-height of section r-1, which selects the row without opening a cell editor.
    void clickRowNumber(int r)
    {
        QHeaderView* numbers = view()->verticalHeader();
        cellCentre(col::Rx, r);
        const QPoint at(numbers->width() / 2,
                        numbers->sectionViewportPosition(r - 1) + numbers->sectionSize(r - 1) / 2);
        QTest::mouseClick(numbers->viewport(), Qt::LeftButton, {}, at);
    }
    // The grid's current cell as (column, channel).
    std::pair<int, int> gridCell()
    {
        // Converted back to 1-based (column, channel) to match col:: values and channel numbers.
        const QModelIndex at = view()->currentIndex();
        return {at.column() + 1, at.row() + 1};
    }
    // Falls back to the window when nothing has focus, so every key has a receiver.
    QWidget* focused() { return QApplication::focusWidget() ? QApplication::focusWidget() : window; }
    // Keys go where a person's would, to the focused widget, whether that is the grid, a cell
    // editor or a page field.
    void keys(int key, Qt::KeyboardModifiers mods) { QTest::keyClick(focused(), Qt::Key(key), mods); }
    void ctrlZ() { keys(Qt::Key_Z, Qt::ControlModifier); }
    void ctrlY() { keys(Qt::Key_Y, Qt::ControlModifier); }
    void ctrlShiftZ() { keys(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier); }
    void pressButton(const char* name)
    {
        auto* b = child<QPushButton>(*window, name);
        QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
    }
    // Dialogs and menus take activation away; this waits until the window is active again so the
    // next keys reach it.
    void backToWindow()
    {
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == window; }));
    }

    QTemporaryDir dir;
    // Returned by the file chooser; an empty value stands for a cancelled file dialog.
    QString chosen;
    std::unique_ptr<EditorApp> editor;
    MainWindow* window = nullptr;
    std::unique_ptr<test::MessageRecorder> recorder;
    std::unique_ptr<PreviewAccepter> preview;
};

TEST_F(UndoCommandsTest, ATypedFrequencyIsOneStepUndoneAndRedoneByTheKeys)
{
    // A fresh document has nothing to undo or redo.
    EXPECT_FALSE(undoItem()->isEnabled());
    EXPECT_FALSE(redoItem()->isEnabled());
    clickCell(col::Rx, 6);
    QTest::keyClick(view(), '4');
    QTest::keyClicks(grid().frequencyEditor(), "51.2");
    // Clicking another cell commits the typed text "451.2", normalised to five decimals.
    clickCell(col::Alias, 3);
    ASSERT_EQ(cell(col::Rx, 6), "451.20000");
    EXPECT_EQ(doc().history().undoCount(), 1u) << "five keys and a commit are one step";
    EXPECT_TRUE(undoItem()->isEnabled());
    // The caption names the step and the three-digit channel number.
    EXPECT_EQ(undoItem()->text().toStdString(), "撤销 编辑信道 006(&U)");

    ctrlZ();
    // Undo empties all 16 columns of channel 6 and returns the current cell to its RX.
    EXPECT_EQ(row(6), std::vector<std::string>(16));
    EXPECT_EQ(gridCell(), std::make_pair(col::Rx, 6)) << "the current cell is where the step happened";
    EXPECT_FALSE(undoItem()->isEnabled());
    EXPECT_TRUE(redoItem()->isEnabled());
    EXPECT_EQ(redoItem()->text().toStdString(), "重做 编辑信道 006(&D)");

    ctrlY();
    EXPECT_EQ(cell(col::Rx, 6), "451.20000");
    // The commit also filled TX from RX, and redo brings both back.
    EXPECT_EQ(cell(col::Tx, 6), "451.20000");
    ctrlZ();
    ctrlShiftZ();
    EXPECT_EQ(cell(col::Rx, 6), "451.20000") << "Ctrl+Shift+Z redoes too";
}

TEST_F(UndoCommandsTest, CtrlZInTheOpenCellEditorCommitsTheEditThenTakesItBack)
{
    clickCell(col::Rx, 3);
    QTest::keyClick(view(), '4');
    QTest::keyClicks(grid().frequencyEditor(), "62");
    // Precondition: the cell editor, a line edit, holds focus when Ctrl+Z is pressed.
    ASSERT_EQ(QApplication::focusWidget(), grid().frequencyEditor());
    ctrlZ();
    EXPECT_EQ(cell(col::Rx, 3), "438.50000") << "not the line edit's own undo of the last key";
    EXPECT_TRUE(grid().frequencyEditor()->isHidden());
    // The commit and its undo leave nothing more to undo.
    EXPECT_FALSE(undoItem()->isEnabled());
    ctrlY();
    EXPECT_EQ(cell(col::Rx, 3), "462.00000") << "the edit as committed: normalised";
}

// The single-channel page keeps a frequency field's text unnormalised until the field is left; a
// step must never keep that text.
TEST_F(UndoCommandsTest, CtrlZInASingleChannelFrequencyFieldCommitsItNormalisedThenTakesItBack)
{
    struct Case {
        const char* field;
        int column;
        int row;
    };
    // RX and TX of a channel, and RX of an empty row: a new channel, its defaults filled.
    for (const Case c :
         {Case{"bsSkinEdit11", col::Rx, 3}, Case{"bsSkinEdit13", col::Tx, 3}, Case{"bsSkinEdit11", col::Rx, 6}}) {
        SCOPED_TRACE(std::string(c.field) + " of channel " + std::to_string(c.row));
        // A snapshot to compare against after each undo.
        const auto before = row(c.row);
        clickRowNumber(c.row);  // no cell editor opens
        test::clickTab(window->pageControl(), page::SingleChannel);
        auto* field = child<QLineEdit>(*window, c.field);
        ASSERT_TRUE(field->isVisible());
        test::clickInto(field);
        // End and nine Backspaces erase a nine-character value such as "438.50000"; on the empty
        // row they erase nothing; "439.5" is then typed and left unconfirmed.
        QTest::keyClick(field, Qt::Key_End);
        for (int i = 0; i < 9; ++i)
            QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, "439.5");
        ctrlZ();
        EXPECT_EQ(row(c.row), before);
        ctrlY();
        EXPECT_EQ(cell(c.column, c.row), "439.50000") << "the edit as committed: normalised";
        // Redo restores the whole channel, so even row 6, which was empty before, gets its
        // defaults.
        EXPECT_FALSE(cell(col::Power, c.row).empty()) << "a channel, with its defaults";
        ctrlZ();
        // Undone again so the next case starts from the original document.
        ASSERT_EQ(row(c.row), before);
        // Back to the grid so the next row-number click reaches it.
        test::clickTab(window->pageControl(), page::Channels);
    }
}

TEST_F(UndoCommandsTest, ToggleDeleteAndDeleteKeyAreEachUndoneWithTheirCellShown)
{
    const auto channel3 = row(3);
    const auto channel4 = row(4);
    // A single click on the Power cell toggles it from High to Low and is a step of its own.
    clickCell(col::Power, 3);
    ASSERT_EQ(cell(col::Power, 3), doc().words().low);
    EXPECT_EQ(undoItem()->text().toStdString(), "撤销 切换信道 003 的发射功率(&U)");

    clickCell(col::Alias, 4);
    // The delete button removes the current channel, the one just clicked.
    pressButton("bsSkinButton5");  // delete channel
    ASSERT_EQ(cell(col::Rx, 4), "");
    EXPECT_EQ(undoItem()->text().toStdString(), "撤销 删除信道 004(&U)");

    clickCell(col::Bandwidth, 3);  // toggles bandwidth: a step
    // The Delete key on channel 3 clears all 16 columns.
    QTest::keyClick(view(), Qt::Key_Delete);
    ASSERT_EQ(row(3), std::vector<std::string>(16)) << "the key's deletion includes the extras";
    EXPECT_EQ(undoItem()->text().toStdString(), "撤销 删除信道 003(&U)");

    // Moves the current cell away, so each undo below has to bring it back to the step's own cell.
    clickCell(col::Alias, 10);
    ctrlZ();  // the Delete key
    EXPECT_EQ(cell(col::Rx, 3), "438.50000");
    EXPECT_EQ(gridCell(), std::make_pair(col::Bandwidth, 3));
    ctrlZ();  // the bandwidth toggle
    ctrlZ();  // the delete button
    EXPECT_EQ(row(4), channel4);
    EXPECT_EQ(gridCell(), std::make_pair(col::Alias, 4));
    ctrlZ();  // the power toggle
    EXPECT_EQ(row(3), channel3);
    EXPECT_EQ(gridCell(), std::make_pair(col::Power, 3));
    EXPECT_FALSE(undoItem()->isEnabled());
}

TEST_F(UndoCommandsTest, OneAutoAddHoldIsOneStep)
{
    clickCell(col::Rx, 4);
    QPushButton* add = child<QPushButton>(*window, "bsSkinButton6");
    // The button is held down; auto-add keeps adding channels until it is released.
    QTest::mousePress(add, Qt::LeftButton, {}, add->rect().center());
    // Channel 4 is 440.00000 and the step is 12.5 kHz, so channel 5 gets 440.01250 and channel 6
    // gets 440.02500; this waits up to 5000 ms for it.
    QTRY_COMPARE_WITH_TIMEOUT(cell(col::Rx, 6), std::string("440.02500"), 5000);
    QTest::mouseRelease(add, Qt::LeftButton, {}, add->rect().center());
    // More channels may be added before the release, so the last one is read from the current row.
    const int last = doc().currentRow();
    ASSERT_GE(last, 6);
    EXPECT_EQ(doc().history().undoCount(), 1u);
    // The whole hold is one step, and its caption spans channel 005 to the last one added.
    EXPECT_EQ(undoItem()->text().toStdString(), "撤销 自动添加 005-" + channelNumberText(last) + "(&U)");

    ctrlZ();
    for (int r = 5; r <= last; ++r)
        EXPECT_EQ(cell(col::Rx, r), "") << r;
    EXPECT_EQ(cell(col::Rx, 4), "440.00000");
    // After undo the current cell is the first added channel.
    EXPECT_EQ(gridCell(), std::make_pair(col::Rx, 5));
    ctrlY();
    EXPECT_EQ(cell(col::Rx, last), cell(col::Tx, last));
    EXPECT_FALSE(cell(col::Rx, last).empty());
}

TEST_F(UndoCommandsTest, APageSettingIsUndoneOnItsPageFromAnotherPage)
{
    test::clickTab(window->pageControl(), page::Functions);
    auto* squelch = child<QComboBox>(*window, "bsSkinComboBox9");
    const int before = doc().settings().value(keys::Squelch);
    // Item 7 and then item 3 are chosen, each through the list as a person would choose them.
    ASSERT_TRUE(test::chooseFromList(squelch, squelch->itemText(7)));
    ASSERT_EQ(doc().settings().value(keys::Squelch), 7);
    EXPECT_TRUE(undoItem()->text().contains(QStringLiteral("修改")));
    ASSERT_TRUE(test::chooseFromList(squelch, squelch->itemText(3)));
    EXPECT_EQ(doc().history().undoCount(), 2u) << "each choice is a step";

    test::clickTab(window->pageControl(), page::Channels);
    view()->setFocus();
    ctrlZ();
    // Each undo of a setting shows that setting's page, so the grid is shown and focused again
    // before the second Ctrl+Z.
    EXPECT_EQ(doc().settings().value(keys::Squelch), 7);
    test::clickTab(window->pageControl(), page::Channels);
    view()->setFocus();
    ctrlZ();
    EXPECT_EQ(doc().settings().value(keys::Squelch), before);
    // The combo's index equals the squelch value, so it follows the undo.
    EXPECT_EQ(squelch->currentIndex(), before);
    EXPECT_EQ(currentPage(), page::Functions) << "the page of the setting is shown";
    ctrlY();
    EXPECT_EQ(squelch->currentIndex(), 7);
}

TEST_F(UndoCommandsTest, TypingInAPageFieldIsOneStepAndCtrlZThereTakesItBack)
{
    test::clickTab(window->pageControl(), page::Dtmf);
    auto* bot = child<QLineEdit>(*window, "bsSkinEdit3");
    ASSERT_NE(bot, nullptr);
    const std::string before = doc().settings().text(keys::BOT);
    test::clickInto(bot);
    // Everything is selected so the typed text replaces the field's value.
    bot->selectAll();
    QTest::keyClicks(bot, "789");
    ASSERT_EQ(doc().settings().text(keys::BOT), "789");
    // Ctrl+Z in the field reaches the editor's undo: the three keys were one step, and the field
    // shows the old text again.
    ctrlZ();
    EXPECT_EQ(doc().settings().text(keys::BOT), before);
    EXPECT_EQ(bot->text().toStdString(), before);
    EXPECT_FALSE(undoItem()->isEnabled()) << "the field's edit was a step, and it is undone";
    ASSERT_TRUE(redoItem()->isEnabled());
    EXPECT_EQ(redoItem()->text().toStdString(), "重做 修改发射开始(&D)");
    ctrlY();
    EXPECT_EQ(doc().settings().text(keys::BOT), "789");
}

TEST_F(UndoCommandsTest, APasteIsOneStep)
{
    // Two lines of tab-separated fields with the middle field empty; row 20 is then selected by
    // its number and Ctrl+V pastes there.
    QApplication::clipboard()->setText(QStringLiteral("462.56250\t\t462.56250\n462.60000\t\t462.60000\n"));
    clickRowNumber(20);
    keys(Qt::Key_V, Qt::ControlModifier);
    // The preview came up once and the preview accepter pressed its OK.
    ASSERT_EQ(preview->shown, 1);
    // The preview took activation; the window must be active again for the checks and keys below.
    backToWindow();
    ASSERT_EQ(cell(col::Rx, 20), "462.56250");
    ASSERT_EQ(cell(col::Rx, 21), "462.60000");
    EXPECT_EQ(undoItem()->text().toStdString(), "撤销 粘贴 020-021(&U)");
    view()->setFocus();
    ctrlZ();
    EXPECT_EQ(row(20), std::vector<std::string>(16));
    EXPECT_EQ(row(21), std::vector<std::string>(16));
    // One undo clears both pasted rows and puts the current row back at 20.
    EXPECT_EQ(gridCell().second, 20);
}

TEST_F(UndoCommandsTest, TheTitleMarksUnsavedChangesAndASaveClearsTheMark)
{
    const QString clean = window->windowTitle();
    // The modified mark is a leading '*'.
    EXPECT_FALSE(clean.startsWith(QLatin1Char('*')));
    clickCell(col::Power, 3);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("*") + clean);
    ctrlZ();
    EXPECT_EQ(window->windowTitle(), clean) << "back at the document as opened";
    ctrlY();
    chosen = dir.filePath(QStringLiteral("saved.kt6"));
    QTest::mouseClick(child<QToolButton>(*window, "bsSkinSpeedButton3"), Qt::LeftButton);
    // Saving makes the toggled state the clean one.
    EXPECT_EQ(window->windowTitle(), clean);
    ctrlZ();
    // Undoing past the save marks the title again.
    EXPECT_EQ(window->windowTitle(), QStringLiteral("*") + clean) << "the saved file holds the toggle";
}

TEST_F(UndoCommandsTest, ALanguageChangeKeepsTheHistoryAndTheMarkAndUndoSpeaksTheNewLanguage)
{
    // Rebuilds with the language files so that English1 is available.
    build(true);
    clickCell(col::Power, 3);  // High -> Low in the start-up language
    ASSERT_EQ(cell(col::Power, 3), doc().words().low);
    const QString marked = window->windowTitle();
    ASSERT_TRUE(marked.startsWith(QLatin1Char('*')));
    ASSERT_TRUE(test::clickMenuAction(*window, "English1"));
    backToWindow();
    // Stored words follow the language: the toggled power now reads "Low".
    EXPECT_EQ(cell(col::Power, 3), "Low");
    EXPECT_TRUE(window->windowTitle().startsWith(QLatin1Char('*')));
    // The history survives the switch, and its captions are rebuilt in English.
    EXPECT_EQ(undoItem()->text().toStdString(), "U&ndo change TX Power of channel 003");
    view()->setFocus();
    ctrlZ();
    EXPECT_EQ(cell(col::Power, 3), "High");
    EXPECT_FALSE(window->windowTitle().startsWith(QLatin1Char('*')));
    EXPECT_EQ(redoItem()->text().toStdString(), "Re&do change TX Power of channel 003");
}

TEST_F(UndoCommandsTest, TheVoxCellsASingleHeadCableTurnedOffComeBackByUndo)
{
    // VOX is turned on for channel 3, then the history is started again so that this setup is not
    // a step.
    doc().extras().setCell(xcol::Vox, 3, doc().words().on);
    doc().history().start();
    // Switching to single-head turns channel 3's VOX off as an undoable step.
    ASSERT_TRUE(test::clickMenuAction(*window, "N12"));  // single-head
    ASSERT_EQ(doc().extras().cell(xcol::Vox, 3), doc().words().off);
    EXPECT_EQ(undoItem()->text().toStdString(), "撤销 单头通信关闭 VOX(&U)");
    backToWindow();
    view()->setFocus();
    ctrlZ();
    EXPECT_EQ(doc().extras().cell(xcol::Vox, 3), doc().words().on);
    EXPECT_EQ(window->commMode(), kSingleHeadMode) << "the cable setting is no part of the document";
}

// ---- unsaved work --------------------------------------------------------------------------------

TEST_F(UndoCommandsTest, ClosingWithUnsavedChangesAsksAndCancelKeepsTheWindow)
{
    clickCell(col::Power, 3);
    // Cancelling the save question keeps the window, and the unsaved toggle with it.
    recorder->answerWith("bsSkinButton2");  // Cancel
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());
    ASSERT_EQ(recorder->shown.size(), 1u);
    EXPECT_EQ(recorder->shown[0].message, "当前数据已修改，是否保存？");
    // After the cancelled close no configuration file exists yet.
    EXPECT_FALSE(QFile::exists(window->configFile())) << "the configuration waits for the close";
    EXPECT_EQ(cell(col::Power, 3), doc().words().low);
}

TEST_F(UndoCommandsTest, ClosingWithUnsavedChangesAndDiscardCloses)
{
    clickCell(col::Power, 3);
    recorder->answerWith("bsSkinButton3");  // Discard
    EXPECT_TRUE(window->close());
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(recorder->shown.size(), 1u);
    // A discard closes the window and writes the configuration.
    EXPECT_TRUE(QFile::exists(window->configFile()));
}

TEST_F(UndoCommandsTest, ClosingWithUnsavedChangesAndSaveWritesTheFileThenCloses)
{
    clickCell(col::Power, 3);
    chosen = dir.filePath(QStringLiteral("closing.kt6"));
    recorder->answerWith("bsSkinButton1");  // Save
    EXPECT_TRUE(window->close());
    EXPECT_FALSE(window->isVisible());
    ASSERT_TRUE(QFile::exists(chosen));
    Codeplug reopened;
    // The saved file is reopened with the same band list the editor had, then read with the
    // built-in strings.
    reopened.settings().setBandList(keys::BandRx, {"400-470MHz"}, 0);
    ASSERT_TRUE(openChannelFile(chosen.toStdString(), reopened, StringTable::builtIn()).ok());
    EXPECT_EQ(reopened.channels().cell(col::Power, 3), reopened.words().low);
}

TEST_F(UndoCommandsTest, SaveCancelledInTheFileDialogKeepsTheWindow)
{
    clickCell(col::Power, 3);
    // An empty `chosen` makes the file chooser return nothing, so the Save answer cannot complete
    // and close returns false.
    chosen.clear();
    recorder->answerWith("bsSkinButton1");  // Save, then the file dialog is cancelled
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());
}

TEST_F(UndoCommandsTest, ClosingWithoutChangesAsksNothing)
{
    // Clicking an Alias cell is not a step, so nothing is unsaved.
    clickCell(col::Alias, 3);
    EXPECT_TRUE(window->close());
    EXPECT_TRUE(recorder->shown.empty());
}

TEST_F(UndoCommandsTest, NewWithUnsavedChangesAsksOneQuestionAndIsOneStep)
{
    clickCell(col::Power, 3);
    recorder->answerWith("bsSkinButton3");  // Discard
    // New with a discard: one question, an empty document, an unmarked title, and New itself can
    // be undone.
    QTest::mouseClick(child<QToolButton>(*window, "bsSkinSpeedButton1"), Qt::LeftButton);
    ASSERT_EQ(recorder->shown.size(), 1u) << "one question, not two";
    EXPECT_EQ(recorder->shown[0].message, "当前数据已修改，是否保存？");
    EXPECT_EQ(cell(col::Rx, 3), "");
    EXPECT_FALSE(window->windowTitle().startsWith(QLatin1Char('*')));
    EXPECT_EQ(undoItem()->text().toStdString(), "撤销 新建(&U)");
    backToWindow();
    view()->setFocus();
    ctrlZ();
    EXPECT_EQ(cell(col::Rx, 3), "438.50000");
    // Undoing New returns the document as it was, the unsaved toggle included.
    EXPECT_EQ(cell(col::Power, 3), doc().words().low) << "the unsaved toggle is back too";

    recorder->answerWith("bsSkinButton2");  // Cancel
    QTest::mouseClick(child<QToolButton>(*window, "bsSkinSpeedButton1"), Qt::LeftButton);
    // Cancel asks the question once more, and New leaves the document untouched.
    EXPECT_EQ(recorder->shown.size(), 2u);
    EXPECT_EQ(cell(col::Rx, 3), "438.50000");
}

}  // namespace
}  // namespace qx
