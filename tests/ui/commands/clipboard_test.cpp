// Channel interchange in the editor, driven as a person does: the grid's range selection, the Edit
// menu's shortcuts through the real clipboard, the preview dialog's buttons, and CHIRP CSV import
// and export through the menu items (files chosen through the commands' chooser seam).

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dialog_test_support.h"
#include "model/codeplug.h"
#include "model/radio_settings.h"
#include "page_test_support.h"
#include "ui/commands/document_commands.h"
#include "ui/commands/interchange_commands.h"
#include "ui/dialogs/preview_dialog.h"
#include "ui/dialogs/rw_dialog.h"
#include "ui/grid/channel_grid.h"
#include "ui/grid/channel_table_model.h"
#include "ui/shell/editor_app.h"
#include "ui/shell/main_window.h"

namespace qx {
namespace {

// Acts on each modal dialog of the given class the moment it shows, one scripted step per showing;
// a dialog shown with no step left is cancelled with Escape, so a test never blocks.
class ModalScript : public QObject {
public:
    using Step = std::function<void(QDialog&)>;
    // The filter sits on the application, so it sees a dialog shown from anywhere, including one
    // inside a modal loop the test cannot return from. The destructor removes it so a later test's
    // dialogs are not scripted by a dead object.
    ModalScript() { qApp->installEventFilter(this); }
    ~ModalScript() override { qApp->removeEventFilter(this); }
    void then(Step step) { steps_.push_back(std::move(step)); }
    // Counts every non-message dialog that shows, scripted or not; tests use it to assert that a
    // preview did or did not appear.
    int shown = 0;

protected:
    // Returns false in every case, so the dialog always shows normally. Only QEvent::Show on a
    // QDialog that is not a MessageDialog counts, so the recorder's message boxes neither use up
    // steps nor raise `shown`.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* dialog = qobject_cast<QDialog*>(watched);
        if (!dialog || event->type() != QEvent::Show || qobject_cast<MessageDialog*>(dialog))
            return false;
        ++shown;
        // Steps run first in, first out. With none queued, the fallback presses Escape, which
        // rejects the dialog and ends its loop.
        Step step = steps_.empty() ? Step([](QDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }) : steps_.front();
        if (!steps_.empty())
            steps_.erase(steps_.begin());
        // If the dialog is deleted before the queued call runs, the QPointer is null and the step
        // is skipped instead of touching a freed object.
        QPointer<QDialog> target(dialog);
        // Acts once the dialog's own show has finished, as a person would.
        QTimer::singleShot(0, this, [target, step] {
            if (target)
                step(*target);
        });
        return false;
    }

private:
    std::vector<Step> steps_;
};

// Filled by readPreviewAndClick; `refused` holds one vector per row of the refused table, with
// cells in column order.
struct PreviewSeen {
    QString title;
    QString count;
    QString refusedCaption;
    std::vector<std::vector<QString>> refused;
    std::vector<QString> warnings;
};

// A step that records the preview dialog and clicks one of its buttons.
ModalScript::Step readPreviewAndClick(PreviewSeen& seen, const char* button)
{
    // Captures `seen` by reference, so the PreviewSeen must outlive the dialog's showing.
    // Everything is read before the click because the click closes the dialog.
    return [&seen, button](QDialog& d) {
        seen.title = d.windowTitle();
        seen.count = test::child<QLabel>(d, "countLabel")->text();
        seen.refusedCaption = test::child<QLabel>(d, "refusedLabel")->text();
        auto* table = test::child<QTableWidget>(d, "refusedTable");
        for (int r = 0; r < table->rowCount(); ++r) {
            std::vector<QString> row;
            for (int c = 0; c < table->columnCount(); ++c)
                row.push_back(table->item(r, c) ? table->item(r, c)->text() : QString());
            seen.refused.push_back(row);
        }
        auto* list = test::child<QListWidget>(d, "warningList");
        for (int i = 0; i < list->count(); ++i)
            seen.warnings.push_back(list->item(i)->text());
        QPushButton* b = test::child<QPushButton>(d, button);
        QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
    };
}

// Each test gets its own EditorApp in a temporary program directory, with openUrl and showError as
// no-ops.
class ClipboardTest : public ::testing::Test, private test::WithApplication {
protected:
    void SetUp() override
    {
        MainWindowOptions options;
        options.programDir = dir.path();
        options.openUrl = [](const QUrl&) {};
        options.showError = [](const QString&) {};
        editor = std::make_unique<EditorApp>(std::move(options));
        window = &editor->window();
        messages = &editor->messages();
        commands = &editor->commands();
        recorder = std::make_unique<test::MessageRecorder>(*messages);
        // Shortcuts are typed into the focused grid, so SetUp waits for the window to become
        // active and focuses the view. Clearing the clipboard keeps an earlier run's text from
        // being pasted.
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        grid().grid()->setFocus();
        QApplication::clipboard()->clear();
    }
    void TearDown() override
    {
        // The recorder is built on the editor's message dialog, so it is destroyed first.
        recorder.reset();
        editor.reset();
    }

    Codeplug& doc() { return window->codeplug(); }
    ChannelGrid& grid() { return *qobject_cast<ChannelGrid*>(window->pageContents(page::Channels)); }
    GridView* view() { return grid().grid(); }
    // Rows and columns here are 1-based, as in the document.
    std::string cell(int column, int row) { return doc().channels().cell(column, row); }

    // Rx is set first and fillDefaults fills the rest of the row before the alias goes in; the
    // paste test relies on this, expecting Tx equal to Rx and high power.
    void channel(int row, const char* rx, const char* alias = "")
    {
        doc().channels().setCell(col::Rx, row, rx);
        doc().fillDefaults(row);
        doc().channels().setCell(col::Alias, row, alias);
    }

    QPoint cellCentre(int column, int row)
    {
        // Subtracts one for the model's 0-based indexes: row 20 in column Rx becomes index(19,
        // col::Rx - 1). Scrolling first matters because a row off screen has no usable visual
        // rect.
        const QModelIndex at = view()->model()->index(row - 1, column - 1);
        view()->scrollTo(at);
        return view()->visualRect(at).center();
    }
    void clickCell(int column, int row, Qt::KeyboardModifiers mods = {})
    {
        QTest::mouseClick(view()->viewport(), Qt::LeftButton, mods, cellCentre(column, row));
    }
    void clickRowNumber(int row, Qt::KeyboardModifiers mods = {})
    {
        QHeaderView* numbers = view()->verticalHeader();
        // Called only so that it scrolls, which puts the row's header section into view before its
        // position is measured.
        cellCentre(col::Rx, row);  // scrolled into view
        // sectionViewportPosition gives the row's top edge in header coordinates; adding half the
        // section size aims at the middle of the number.
        const QPoint at(numbers->width() / 2,
                        numbers->sectionViewportPosition(row - 1) + numbers->sectionSize(row - 1) / 2);
        QTest::mouseClick(numbers->viewport(), Qt::LeftButton, mods, at);
    }
    // After a modal dialog the main window is active again, as the desktop makes it.
    void backToWindow()
    {
        window->activateWindow();
        // Shortcuts typed before the main window is active again would reach no widget of it, so
        // this polls until it is.
        ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == window; }));
    }
    void key(int k, Qt::KeyboardModifiers mods = {})
    {
        // Falls back to the grid view when nothing has focus, as can happen right after a dialog
        // closes.
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : view();
        QTest::keyClick(target, Qt::Key(k), mods);
    }

    // Opens the menu-bar menu `menu` and clicks `items` in turn (a submenu, then its item).
    void chooseMenu(const char* menu, std::initializer_list<const char*> items)
    {
        QMenuBar* bar = window->menuBar();
        // Menus and items are found by objectName, not by their Chinese captions.
        auto* top = window->findChild<QMenu*>(QString::fromLatin1(menu));
        ASSERT_NE(top, nullptr);
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(top->menuAction()).center());
        // The popup opens asynchronously, so the helper waits for it to be visible before looking
        // up items.
        ASSERT_TRUE(QTest::qWaitFor([top] { return top->isVisible(); }));
        QMenu* current = top;
        for (const char* name : items) {
            QAction* item = nullptr;
            for (QAction* a : current->actions())
                if (a->objectName() == QLatin1String(name))
                    item = a;
            ASSERT_NE(item, nullptr) << name;
            QMenu* sub = item->menu();
            QTest::mouseClick(current, Qt::LeftButton, {}, current->actionGeometry(item).center());
            // Clicking an item that has a submenu opens it and the walk goes on inside it;
            // clicking a plain item triggers it, so that item must come last.
            if (sub) {
                ASSERT_TRUE(QTest::qWaitFor([sub] { return sub->isVisible(); })) << name;
                current = sub;
            }
        }
    }

    QTemporaryDir dir;
    std::unique_ptr<EditorApp> editor;
    MainWindow* window = nullptr;
    MessageDialog* messages = nullptr;
    DocumentCommands* commands = nullptr;
    std::unique_ptr<test::MessageRecorder> recorder;
};

// ---- copy and paste through the shortcuts and the system clipboard ------------------------------

TEST_F(ClipboardTest, ThreeChannelsCopiedByShortcutArePastedElsewhere)
{
    channel(2, "462.55000", "ALPHA");
    channel(3, "463.12500", "BRAVO");
    channel(4, "464.00000", "CHARLY");
    // Row 3 is set to low power so the paste can show the Power column travelling with its row;
    // row 21 expects 低功率.
    doc().channels().setCell(col::Power, 3, doc().words().low);
    clickRowNumber(2);
    // A click on row number 2 and a Shift-click on 4 select rows 2 to 4 inclusive.
    clickRowNumber(4, Qt::ShiftModifier);
    EXPECT_EQ(grid().selectionFirst(), 2);
    EXPECT_EQ(grid().selectionLast(), 4);
    key(Qt::Key_C, Qt::ControlModifier);

    // The copy is tab-separated, with a header line of column captions. SkipEmptyParts drops the
    // piece after the final newline, so three channels give four lines.
    const QStringList lines = QApplication::clipboard()->text().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 4) << "a header and three channels";
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("接收频率\t"))) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("462.55000\t"))) << lines[1].toStdString();

    ModalScript script;
    PreviewSeen seen;
    script.then(readPreviewAndClick(seen, "okButton"));
    // Pasted rows go downward from the current channel, so three lines land in rows 20, 21 and 22.
    clickRowNumber(20);
    key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(script.shown, 1);
    EXPECT_EQ(seen.title.toStdString(), "粘贴预览");
    EXPECT_EQ(seen.count.toStdString(), "将替换 3 个信道。");
    EXPECT_TRUE(seen.refused.empty());
    const std::pair<int, std::vector<std::string>> expected[] = {{20, {"462.55000", "ALPHA", "高功率"}},
                                                                 {21, {"463.12500", "BRAVO", "低功率"}},
                                                                 {22, {"464.00000", "CHARLY", "高功率"}}};
    for (const auto& [row, cells] : expected) {
        EXPECT_EQ(cell(col::Rx, row), cells[0]) << row;
        EXPECT_EQ(cell(col::Tx, row), cells[0]) << row;
        EXPECT_EQ(cell(col::Alias, row), cells[1]) << row;
        EXPECT_EQ(cell(col::Power, row), cells[2]) << row;
    }
    // Row 23 stays empty, so exactly as many rows were replaced as were copied.
    EXPECT_EQ(cell(col::Rx, 23), "") << "nothing past the pasted rows";
    backToWindow();

    // Cut takes the range off the grid in one step and leaves it on the clipboard.
    clickRowNumber(21);
    clickRowNumber(22, Qt::ShiftModifier);
    key(Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(cell(col::Rx, 21), "");
    EXPECT_EQ(cell(col::Rx, 22), "");
    EXPECT_EQ(cell(col::Rx, 20), "462.55000");
    // The header plus two channels, each ending in '\n', gives three newlines.
    EXPECT_EQ(QApplication::clipboard()->text().count(QLatin1Char('\n')), 3);
}

TEST_F(ClipboardTest, SpreadsheetTextWithARefusedRowIsPreviewedAndCancelChangesNothing)
{
    channel(5, "440.00000", "KEEP");
    // As a spreadsheet copies three rows of RX, decode tone, TX: the second RX is not a number.
    QApplication::clipboard()->setText(QStringLiteral("462.56250\t67.0\t467.56250\nabc\t\t\n462.60000\t\t462.60000\n"));
    clickRowNumber(5);

    ModalScript script;
    PreviewSeen cancelled;
    script.then(readPreviewAndClick(cancelled, "cancelButton"));
    // The first showing is cancelled; the following checks prove that row 5 and the row after it
    // are unchanged.
    key(Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(script.shown, 1);
    EXPECT_EQ(cancelled.count.toStdString(), "将替换 2 个信道。");
    EXPECT_EQ(cancelled.refusedCaption.toStdString(), "被拒绝的行：1");
    ASSERT_EQ(cancelled.refused.size(), 1u);
    // Columns of a refused row: line number, column caption, rejected value, reason.
    EXPECT_EQ(cancelled.refused[0][0].toStdString(), "2") << "line";
    EXPECT_EQ(cancelled.refused[0][1].toStdString(), "接收频率") << "column";
    EXPECT_EQ(cancelled.refused[0][2].toStdString(), "abc") << "value";
    EXPECT_EQ(cancelled.refused[0][3].toStdString(), "不是数字") << "reason";
    EXPECT_EQ(cell(col::Rx, 5), "440.00000") << "Cancel changes nothing";
    EXPECT_EQ(cell(col::Alias, 5), "KEEP");
    EXPECT_EQ(cell(col::Rx, 6), "");

    backToWindow();
    PreviewSeen accepted;
    // A second step is queued for the second showing; `shown` keeps counting, so it reaches 2.
    script.then(readPreviewAndClick(accepted, "okButton"));
    key(Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(script.shown, 2);
    EXPECT_EQ(cell(col::Rx, 5), "462.56250");
    EXPECT_EQ(cell(col::RxTone, 5), "67.0");
    EXPECT_EQ(cell(col::Tx, 5), "467.56250");
    // The refused line is skipped without leaving a gap: the third line lands in row 6, straight
    // after row 5.
    EXPECT_EQ(cell(col::Rx, 6), "462.60000") << "the accepted rows go in order from the current channel";
    EXPECT_EQ(cell(col::Rx, 7), "");
}

// The shortcuts belong to the grid: in the open frequency editor Ctrl+V pastes nothing anywhere.
TEST_F(ClipboardTest, ShortcutsDoNotActInAnInPlaceEditor)
{
    QApplication::clipboard()->setText(QStringLiteral("462.56250\n"));
    clickCell(col::Rx, 9);
    // Typing a digit on the Rx cell opens the frequency editor holding that digit.
    key(Qt::Key_4);  // the digit moves the focus into the frequency editor
    ASSERT_EQ(QApplication::focusWidget(), grid().frequencyEditor());
    ModalScript script;
    key(Qt::Key_V, Qt::ControlModifier);
    key(Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(script.shown, 0) << "no preview";
    // The editor still holds just "4": neither Ctrl+V nor Ctrl+X touched it, and the clipboard's
    // frequency went nowhere.
    EXPECT_EQ(grid().frequencyEditor()->text().toStdString(), "4");
    EXPECT_EQ(cell(col::Rx, 9), "4");
}

// ---- range selection never toggles, edits or moves the current cell -----------------------------

TEST_F(ClipboardTest, ShiftClicksAndShiftArrowsExtendTheRangeWithoutToggling)
{
    // Rows 5 to 9 are filled with defaults, so each has high power and scan on. The loop below
    // uses this to detect any toggle.
    for (int row = 5; row <= 9; ++row)
        channel(row, "462.55000");
    struct Case {
        const char* name;
        std::function<void()> extend;
        int first;
        int last;
    };
    // Every case starts from a click on row number 6. A Shift-click on row 8 gives 6 to 8. A
    // Shift-click on row 5 gives 5 to 6, so the range is ordered whichever way it grows. A
    // Shift+double click on row 7 leaves 6 to 6.
    const Case cases[] = {
        {"Shift+click on a power cell", [this] { clickCell(col::Power, 8, Qt::ShiftModifier); }, 6, 8},
        {"Shift+click on a scan cell above", [this] { clickCell(col::ScanAdd, 5, Qt::ShiftModifier); }, 5, 6},
        {"Shift+Down twice",
         [this] {
             key(Qt::Key_Down, Qt::ShiftModifier);
             key(Qt::Key_Down, Qt::ShiftModifier);
         },
         6, 8},
        {"Shift+Up", [this] { key(Qt::Key_Up, Qt::ShiftModifier); }, 5, 6},
        {"Shift+click on a row number", [this] { clickRowNumber(9, Qt::ShiftModifier); }, 6, 9},
        {"Shift+double click on a cell",
         [this] {
             QTest::mouseDClick(view()->viewport(), Qt::LeftButton, Qt::ShiftModifier, cellCentre(col::More, 7));
         },
         6, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clickRowNumber(6);
        const QModelIndex before = view()->currentIndex();
        c.extend();
        EXPECT_EQ(grid().selectionFirst(), c.first);
        EXPECT_EQ(grid().selectionLast(), c.last);
        EXPECT_EQ(view()->currentIndex(), before) << "the current cell stays";
        EXPECT_EQ(doc().currentRow(), 6);
        EXPECT_EQ(window->pageControl()->currentIndex(), page::Channels) << "no single-channel page";
        // Power and scan cells still hold their starting values in all five rows, so a Shift-click
        // on a toggling cell changed nothing.
        for (int row = 5; row <= 9; ++row) {
            EXPECT_EQ(cell(col::Power, row), doc().words().high) << row;
            EXPECT_EQ(cell(col::ScanAdd, row), doc().words().on) << row;
        }
        EXPECT_TRUE(grid().frequencyEditor()->isHidden());
        EXPECT_TRUE(grid().toneSelector()->isHidden());
    }
    // A plain click afterwards leaves just its own channel for Copy, and toggles as ever.
    clickCell(col::Power, 7);
    EXPECT_EQ(grid().selectionFirst(), 7);
    EXPECT_EQ(grid().selectionLast(), 7);
    EXPECT_EQ(cell(col::Power, 7), doc().words().low);
}

// ---- CHIRP CSV through the File menu --------------------------------------

TEST_F(ClipboardTest, ImportAndExportGoThroughTheFileMenu)
{
    const QString in = dir.filePath(QStringLiteral("in.csv"));
    {
        QFile f(in);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,Mode,TStep,"
                "Skip,Power,Comment,URCALL,RPT1CALL\r\n"
                "1,Base,462.5625,,0.000000,Tone,100.0,88.5,023,NN,FM,12.50,,5.0W,,,\r\n"
                "2,Far,146.52,,0.000000,,88.5,88.5,023,NN,FM,5.00,,5.0W,,,\r\n"
                "3,Repeat,462.6,+,5.0,,88.5,88.5,023,NN,NFM,12.50,S,1.0W,,,\r\n");
    }
    doc().settings().assignText(keys::BandRx, "400-470MHz");
    clickRowNumber(10);

    // Qt's file dialog cannot be confirmed reliably offscreen; the commands' chooser seam answers.
    const QString out = dir.filePath(QStringLiteral("out.csv"));
    std::vector<FileDialogKind> asked;
    // Records each kind of dialog asked for, and answers with `in` for the import and `out` for
    // the export.
    commands->setFileChooser([&](FileDialogKind kind) {
        asked.push_back(kind);
        return kind == FileDialogKind::ImportChirp ? in : out;
    });
    ModalScript script;
    PreviewSeen seen;
    script.then(readPreviewAndClick(seen, "okButton"));
    chooseMenu("fefs1", {"Import1", "ImportChirp1"});
    ASSERT_EQ(asked, std::vector<FileDialogKind>{FileDialogKind::ImportChirp});
    ASSERT_EQ(script.shown, 1) << "the preview";
    EXPECT_EQ(seen.title.toStdString(), "导入预览");
    EXPECT_EQ(seen.count.toStdString(), "将替换 2 个信道。");
    ASSERT_EQ(seen.refused.size(), 1u);
    EXPECT_EQ(seen.refused[0][0].toStdString(), "3") << "146.52 MHz lies outside the band";
    // Imported rows start at the current channel 10. The refused entry is skipped, so "Repeat"
    // lands in 11: Tx 467.60000 is 462.6 plus the + offset of 5.0, and 1.0W maps to low power.
    EXPECT_EQ(cell(col::Rx, 10), "462.56250");
    EXPECT_EQ(cell(col::TxTone, 10), "100.0");
    EXPECT_EQ(cell(col::Alias, 10), "BASE");
    EXPECT_EQ(cell(col::Rx, 11), "462.60000");
    EXPECT_EQ(cell(col::Tx, 11), "467.60000");
    EXPECT_EQ(cell(col::Power, 11), doc().words().low);
    EXPECT_EQ(cell(col::Rx, 12), "");

    backToWindow();
    chooseMenu("fefs1", {"Export1", "ExportChirp1"});
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[1], FileDialogKind::ExportChirp);
    // Still 1 after the export: no second dialog was shown.
    EXPECT_EQ(script.shown, 1) << "an export shows no preview";
    QFile f(out);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray csv = f.readAll();
    // The exported header has more columns than the imported one. Rows carry their channel numbers
    // (10, 11) and frequencies to six decimals.
    EXPECT_TRUE(csv.startsWith("Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,"
                               "DtcsPolarity,RxDtcsCode,CrossMode,Mode,TStep,Skip,Power,Comment,URCALL,RPT1CALL,"
                               "RPT2CALL,DVCODE\r\n"))
        << csv.toStdString();
    EXPECT_TRUE(csv.contains("\r\n10,BASE,462.562500,,0.000000,Tone,100.0,")) << csv.toStdString();
    EXPECT_TRUE(csv.contains("\r\n11,REPEAT,462.600000,+,5.000000,")) << csv.toStdString();
    EXPECT_TRUE(recorder->shown.empty()) << "no warnings, no message";
}

TEST_F(ClipboardTest, ImportOfAnEndlessFileIsRefusedAfterTheCap)
{
    // /dev/zero reports no size: only a capped read stops it before memory runs out.
    commands->setFileChooser([](FileDialogKind) { return QStringLiteral("/dev/zero"); });
    ModalScript script;
    chooseMenu("fefs1", {"Import1", "ImportChirp1"});
    // Polls for the message instead of assuming it is shown before the menu click returns.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !recorder->shown.empty(); }));
    EXPECT_EQ(script.shown, 0) << "no preview";
    EXPECT_EQ(recorder->shown[0].caption, "导入 CHIRP CSV");
    EXPECT_EQ(recorder->shown[0].message, "文件大于 1 MiB。");
    // Channel 1 stays empty, so nothing from the refused file reached the document.
    EXPECT_EQ(cell(col::Rx, 1), "");
}

}  // namespace
}  // namespace qx
