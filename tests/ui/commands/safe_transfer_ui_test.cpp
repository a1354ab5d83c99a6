// Safe transfers in the editor as a person uses them: Cancel on the read/write dialog, the backup
// a read leaves with its status line, Options > Verify After Write, File > Compare With File and
// File > Open Backup, against the radio simulator.

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "editor_under_test.h"
#include "files/channel_file.h"
#include "model/codeplug.h"
#include "model/string_ids.h"
#include "person.h"
#include "support/data_home.h"
#include "support/sim_process.h"
#include "ui/commands/document_commands.h"
#include "ui/dialogs/compare_dialog.h"

namespace qx {
namespace {

namespace fs = std::filesystem;
using test::child;

// Counts the entries directly inside folder, files and subfolders alike, without recursing; a
// missing path or a non-directory gives 0.
std::size_t filesIn(const fs::path& folder)
{
    std::size_t n = 0;
    if (fs::is_directory(folder))
        for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder))
            ++n;
    return n;
}

// The editor with COM1 on the simulator's device and every step ending on its reply; the dialog is
// used by `use` once it is up.
class Editor : public test::EditorUnderTest {
public:
    explicit Editor(const QString& device) : EditorUnderTest(device, test::kFastTransferIni)
    {
        onDialog = [this] { use(); };
    }

    // Looks up a message by its id in the loaded language, so the expectations below match
    // whatever language the editor shows.
    QString text(int number) const { return QString::fromStdString(window->language().text(number)); }
    // The status panel's text with surrounding blanks removed.
    QString status() const { return child<QLabel>(*window, "bsSkinStatusPanel1")->text().trimmed(); }

    // Presses start; with cancelAt > 0 presses Cancel once the bar reaches it; then closes.
    void use()
    {
        // Connected before start is pressed so the first progress step is already watched;
        // cancelPressed keeps it to one click, although the bar goes on changing after the
        // threshold.
        if (cancelAt > 0) {
            QObject::connect(rw->gauge(), &QProgressBar::valueChanged, rw, [this](int value) {
                if (value >= cancelAt && !cancelPressed) {
                    cancelPressed = true;
                    // Taken just before the click: Cancel must be enabled and the transfer still
                    // running at that moment.
                    cancelOnWhileRunning = rw->cancelButton()->isEnabled() && rw->transferRunning();
                    QTest::mouseClick(rw->cancelButton(), Qt::LeftButton);
                }
            });
        }
        // Read before start, and again once the start click returns with the transfer over or
        // cancelled.
        cancelOffBefore = !rw->cancelButton()->isEnabled();
        QTest::mouseClick(rw->startButton(), Qt::LeftButton);
        cancelOffAfter = !rw->cancelButton()->isEnabled();
        // Closes the dialog with its close button so the command can finish.
        QTest::mouseClick(child<QPushButton>(*rw, "bsSkinButton2"), Qt::LeftButton);
    }

    int cancelAt = 0;
    bool cancelPressed = false;
    bool cancelOnWhileRunning = false;
    bool cancelOffBefore = false;
    bool cancelOffAfter = false;
};

// Reads the simulator log as whitespace-separated name/number pairs until a read fails; a later
// pair with the same name overwrites an earlier one, and a missing file gives an empty map, so the
// at() calls below throw on absent names.
std::map<std::string, int> simCounts(const std::string& log)
{
    std::map<std::string, int> counts;
    std::ifstream in(log);
    std::string name;
    int value = 0;
    while (in >> name >> value)
        counts[name] = value;
    return counts;
}

struct CancelCase {
    const char* name;
    bool write;
    int message;
};

TEST(EditorCancel, CancelStopsTheTransferSendsTheEndCommandAndSaysSo)
{
    // Both cases run the same steps; only the toolbar button, the channel set up for writing and
    // the expected message differ.
    for (const CancelCase c :
         {CancelCase{"read", false, msg::ReadCancelled}, CancelCase{"write", true, msg::WriteCancelled}}) {
        SCOPED_TRACE(c.name);
        QTemporaryDir scratch;
        const std::string log = scratch.filePath(QStringLiteral("sim.log")).toStdString();
        // Taken before the transfer so the count after it shows whether a backup was added.
        const std::size_t backups = filesIn(test::PrivateDataHome::backups());
        {
            // The simulator and the editor live in an inner block, so both are gone before the log
            // is read below.
            test::SimProcess sim({"--no-pacing", "--log", log});
            ASSERT_FALSE(sim.device().empty()) << sim.failure();
            Editor editor(QString::fromStdString(sim.device()));
            Codeplug& doc = editor.window->codeplug();
            doc.settings().setBandList(keys::BandRx, {"400-470MHz"}, 0);
            if (c.write) {
                doc.channels().setCell(col::Rx, 1, "438.50000");
                doc.fillDefaults(1);
            }
            // As opened from a file: nothing unsaved for the read to ask about.
            doc.history().markClean();
            // Cancel is pressed as soon as the progress bar reaches 5, early in the transfer.
            editor.cancelAt = 5;
            QTest::mouseClick(child<QToolButton>(*editor.window, c.write ? "bsSkinSpeedButton5" : "bsSkinSpeedButton4"),
                              Qt::LeftButton);

            EXPECT_TRUE(editor.cancelOffBefore) << "Cancel is for a running transfer";
            EXPECT_TRUE(editor.cancelPressed);
            EXPECT_TRUE(editor.cancelOnWhileRunning);
            EXPECT_TRUE(editor.cancelOffAfter);
            // Exactly one message appears, the cancellation, with its caption and the read or
            // write text.
            ASSERT_EQ(editor.recorder->shown.size(), 1u);
            EXPECT_EQ(editor.recorder->shown[0].caption, editor.text(msg::CancelledCaption).toStdString());
            EXPECT_EQ(editor.recorder->shown[0].message, editor.text(c.message).toStdString());
            if (!c.write) {
                EXPECT_EQ(doc.channels().cell(col::Alias, 1), "FRS1") << "what was read stays";
                // Channel 1 was read before the cancel; channel 12 was not reached, so it stays
                // empty.
                EXPECT_EQ(doc.channels().cell(col::Alias, 12), "") << "the read stopped";
            }
        }
        const auto counts = simCounts(log);
        // Cancelling still sends the end command exactly once, no programming command, and fewer
        // than 100 reads or writes.
        EXPECT_EQ(counts.at("end"), 1);
        EXPECT_EQ(counts.at("programming"), 0);
        EXPECT_LT(counts.at(c.write ? "write" : "read"), 100);
        EXPECT_EQ(filesIn(test::PrivateDataHome::backups()), backups) << "no backup of a cancelled read";
    }
}

// First a normal read, then one whose data home cannot hold a backup folder.
TEST(EditorBackup, ReadLeavesABackupAndSaysWhereOrWhyNot)
{
    test::SimProcess sim({"--no-pacing"});
    ASSERT_FALSE(sim.device().empty()) << sim.failure();
    Editor editor(QString::fromStdString(sim.device()));
    const std::size_t before = filesIn(test::PrivateDataHome::backups());
    QTest::mouseClick(child<QToolButton>(*editor.window, "bsSkinSpeedButton4"), Qt::LeftButton);
    EXPECT_TRUE(editor.recorder->shown.empty());
    // One successful read adds two entries to the backup folder.
    EXPECT_EQ(filesIn(test::PrivateDataHome::backups()), before + 2);
    // Only the text before the first '%' is compared, the fixed part of a message that takes a
    // placeholder; the status must also end with the backup's .kt6 name.
    const QString saved = editor.text(msg::BackupSaved).section(QLatin1Char('%'), 0, 0);
    EXPECT_TRUE(editor.status().startsWith(saved)) << editor.status().toStdString();
    EXPECT_TRUE(editor.status().endsWith(QStringLiteral(".kt6"))) << editor.status().toStdString();

    // A data folder where nothing can be made: the read still succeeds, the status line says why.
    QTemporaryDir blocked;
    // A plain file named qx4100 inside the new data home keeps a folder of that name from being
    // made.
    ASSERT_TRUE(QFile(blocked.filePath(QStringLiteral("qx4100"))).open(QIODevice::WriteOnly));
    const std::string previous = std::getenv("XDG_DATA_HOME");
    // Only the second read sees the blocked data home; the previous value is put back right after
    // the click.
    setenv("XDG_DATA_HOME", blocked.path().toUtf8().constData(), 1);
    QTest::mouseClick(child<QToolButton>(*editor.window, "bsSkinSpeedButton4"), Qt::LeftButton);
    setenv("XDG_DATA_HOME", previous.c_str(), 1);
    EXPECT_TRUE(editor.recorder->shown.empty()) << "a backup never fails the read";
    const QString failed = editor.text(msg::BackupFailed).section(QLatin1Char('%'), 0, 0);
    EXPECT_TRUE(editor.status().startsWith(failed)) << editor.status().toStdString();
}

TEST(EditorVerify, MenuItemIsSavedAndAWrongStoreIsAFailedWrite)
{
    QTemporaryDir scratch;
    // The first write of channel 5 is stored wrongly, the next one right.
    test::SimProcess sim({"--no-pacing", "--fault", "garble:write@0050,times=1"});
    ASSERT_FALSE(sim.device().empty()) << sim.failure();
    Editor editor(QString::fromStdString(sim.device()));
    // Verify After Write starts unchecked and is ticked by a menu click, as a person would do it.
    QAction* verify = child<QAction>(*editor.window, "Verify1");
    EXPECT_FALSE(verify->isChecked());
    ASSERT_TRUE(test::clickMenuAction(*editor.window, "Verify1"));
    EXPECT_TRUE(verify->isChecked());

    Codeplug& doc = editor.window->codeplug();
    doc.settings().setBandList(keys::BandRx, {"400-470MHz"}, 0);
    doc.channels().setCell(col::Rx, 5, "438.50000");
    doc.fillDefaults(5);
    QTest::mouseClick(child<QToolButton>(*editor.window, "bsSkinSpeedButton5"), Qt::LeftButton);
    // The garbled store makes the verification fail: one message, under the verify caption.
    ASSERT_EQ(editor.recorder->shown.size(), 1u);
    EXPECT_EQ(editor.recorder->shown[0].caption, editor.text(msg::VerifyCaption).toStdString());
    const std::string& message = editor.recorder->shown[0].message;
    EXPECT_NE(message.find(editor.text(msg::VerifyFailed).toStdString()), std::string::npos) << message;
    // The message names channel 005, the RX column's header taken from row 0, the value written
    // and the value read back.
    EXPECT_NE(message.find("005 " + doc.channels().cell(col::Rx, 0) + ": 438.50000 → 438.40000"), std::string::npos)
        << message;
    EXPECT_EQ(doc.channels().cell(col::Rx, 5), "438.50000") << "the document keeps what was written";

    // Written again, the radio holds it: no message, the status line says so.
    QTest::mouseClick(child<QToolButton>(*editor.window, "bsSkinSpeedButton5"), Qt::LeftButton);
    // Still one message: the second write verified, and the status line shows the Verified text.
    EXPECT_EQ(editor.recorder->shown.size(), 1u);
    EXPECT_EQ(editor.status(), editor.text(msg::Verified));

    // Closing writes myini.ini in the program folder, which must now hold verify=1.
    editor.window->close();
    QFile ini(editor.dir.filePath(QStringLiteral("myini.ini")));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    EXPECT_TRUE(ini.readAll().contains("verify=1"));
}

TEST(EditorCompare, ShowsTheDifferencesInATableAndChangesNothing)
{
    // With /dev/null as COM1, this test never talks to a radio.
    Editor editor(QStringLiteral("/dev/null"));
    Codeplug& doc = editor.window->codeplug();
    doc.channels().setCell(col::Rx, 5, "438.50000");
    doc.fillDefaults(5);
    QTemporaryDir scratch;
    const QString path = scratch.filePath(QStringLiteral("other.kt6"));
    // other differs from doc in exactly two places: channel 5's RX and the squelch setting.
    Codeplug other = doc;
    other.channels().setCell(col::Rx, 5, "438.52500");
    other.settings().assign(keys::Squelch, 5);
    ASSERT_TRUE(saveChannelFile(path.toStdString(), other));
    // A snapshot of the document as file text, compared at the end to show that the comparison
    // changed nothing.
    const auto before = formatChannelFile(doc);

    editor.editor->commands().setFileChooser([&](FileDialogKind kind) {
        EXPECT_EQ(kind, FileDialogKind::Compare);
        return path;
    });
    // The compare dialog exists before it is shown, so it is found by name and watched for its
    // Show event.
    auto* dialog = editor.window->findChild<CompareDialog*>(QStringLiteral("CompareDialog"));
    ASSERT_NE(dialog, nullptr);
    std::vector<std::vector<std::string>> rows;
    std::string title;
    test::ShowWatcher shown;
    dialog->installEventFilter(&shown);
    shown.onShow = [&] {
        // Deferred by one event-loop pass so the table is filled before its three columns are read
        // for every row; OK then closes the dialog.
        QTimer::singleShot(0, dialog, [&] {
            title = dialog->windowTitle().toStdString();
            QTableWidget* table = dialog->table();
            for (int r = 0; r < table->rowCount(); ++r)
                rows.push_back({table->item(r, 0)->text().toStdString(), table->item(r, 1)->text().toStdString(),
                                table->item(r, 2)->text().toStdString()});
            QTest::mouseClick(child<QPushButton>(*dialog, "okButton"), Qt::LeftButton);
        });
    };
    ASSERT_TRUE(test::clickMenuAction(*editor.window, "Compare1"));
    // Waits until the OK click has hidden the dialog.
    QTRY_VERIFY(!dialog->isVisible());

    EXPECT_NE(title.find("other.kt6"), std::string::npos) << title;
    // Two differences: row 0 is channel 5's RX, with the document's value in column 1 and the
    // file's in column 2; row 1 is squelch, with the file's value "5".
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0][1], "438.50000");
    EXPECT_EQ(rows[0][2], "438.52500");
    EXPECT_NE(rows[0][0].find("005"), std::string::npos);
    EXPECT_EQ(rows[1][2], "5");
    EXPECT_EQ(formatChannelFile(doc), before) << "nothing in the document changes";
}

TEST(EditorOpenBackup, OpensTheChosenBackupFromTheBackupFolder)
{
    Editor editor(QStringLiteral("/dev/null"));
    const fs::path folder = test::PrivateDataHome::backups();
    fs::create_directories(folder);
    Codeplug radio;
    radio.channels().setCell(col::Rx, 3, "440.00000");
    radio.fillDefaults(3);
    const std::string backup = (folder / "20200101-120000.kt6").string();
    ASSERT_TRUE(saveChannelFile(backup, radio));
    // Starts as Save so the check below shows the chooser was asked for OpenBackup.
    FileDialogKind asked = FileDialogKind::Save;
    editor.editor->commands().setFileChooser([&](FileDialogKind kind) {
        asked = kind;
        return QString::fromStdString(backup);
    });
    ASSERT_TRUE(test::clickMenuAction(*editor.window, "OpenBackup1"));
    EXPECT_EQ(asked, FileDialogKind::OpenBackup);
    // The opened backup replaced the document: channel 3 holds the saved RX.
    EXPECT_EQ(editor.window->codeplug().channels().cell(col::Rx, 3), "440.00000");
}

}  // namespace
}  // namespace qx
