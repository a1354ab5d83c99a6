/*
 * Drives the read/write dialog against a port that cannot be opened and against the radio
 * simulator, and checks what a person would see. Each run builds an RwDialog over a codeplug and a
 * MessageDialog, whose MessageRecorder keeps every message shown. Hooks fire once the dialog
 * shows: they click start, try to close the dialog while the transfer runs, then close it. One
 * test writes a document and reads it back into a fresh codeplug to compare channels. Others cover
 * a failing transfer and the band check done before the dialog shows.
 */
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "dialog_test_support.h"
#include "files/language.h"
#include "model/codeplug.h"
#include "page_test_support.h"
#include "support/sim_process.h"
#include "ui/dialogs/message_dialog.h"
#include "ui/dialogs/rw_dialog.h"

namespace qx {
namespace {

// Being a base class, it is built before the fixture's members, so a QApplication exists before
// the Codeplug and the dialogs are constructed.
struct WithApplication {
    WithApplication() { test::ensureApplication(); }
};

// What the dialog looked like while it ran.
struct Observed {
    // Each field is filled from inside the dialog's own event loop and read after run returns.
    bool shown = false;
    bool closeButtonRefusedWhileRunning = false;
    bool escapeRefusedWhileRunning = false;
    bool startDisabledWhileRunning = false;
    // Both gauge readings are taken once the start click has returned, after the whole transfer,
    // so equal values mean the gauge ended full.
    int progressMax = 0;
    int progressEnd = 0;
    // Taken when the dialog shows, so it holds the check done before any transfer.
    std::string bandCheck;
    bool closedAfterwards = false;
};

enum class Closing { ByItsButton, ByEscape };

void clickCloseButton(RwDialog& dialog)
{
    QTest::mouseClick(test::child<QPushButton>(dialog, "bsSkinButton2"), Qt::LeftButton);
}

// The base is private and listed first so the application is created before doc, messages and
// recorder.
class RwDialogTest : public ::testing::Test, private WithApplication {
protected:
    void SetUp() override { doc.settings().setBandList(keys::BandRx, {"400-470MHz"}, 0); }

    // Rx is set before fillDefaults(row) and the alias after it; the order the tests' expectations
    // are built on.
    void channel(Codeplug& d, int row, const char* rx, const char* alias = "")
    {
        d.channels().setCell(col::Rx, row, rx);
        d.fillDefaults(row);
        d.channels().setCell(col::Alias, row, alias);
    }

    // Runs one command; once the dialog shows, clicks start (trying the close button and Escape
    // during the transfer), then closes it the given way.
    Observed transfer(Codeplug& d, TransferMode mode, const std::string& device, Closing closing = Closing::ByItsButton)
    {
        RwDialog dialog(d, messages);
        Observed seen;
        // The outer single-shot runs in the dialog's loop after it shows. The inner one is queued
        // before the start click, and that click only returns when the transfer has ended, so the
        // inner timer runs while the transfer is still going.
        dialog.setShownHook([&] {
            seen.shown = true;
            seen.bandCheck = dialog.bandCheckResult();
            QTimer::singleShot(0, &dialog, [&] {
                // Fires inside the transfer's first wait.
                QTimer::singleShot(0, &dialog, [&] {
                    seen.startDisabledWhileRunning = !dialog.startButton()->isEnabled();
                    clickCloseButton(dialog);
                    // A refused close is seen as the dialog still visible with the transfer still
                    // running.
                    seen.closeButtonRefusedWhileRunning = dialog.isVisible() && dialog.transferRunning();
                    QTest::keyClick(&dialog, Qt::Key_Escape);
                    seen.escapeRefusedWhileRunning = dialog.isVisible() && dialog.transferRunning();
                });
                QTest::mouseClick(dialog.startButton(), Qt::LeftButton);
                seen.progressMax = dialog.gauge()->maximum();
                seen.progressEnd = dialog.gauge()->value();
                if (closing == Closing::ByItsButton)
                    clickCloseButton(dialog);
                else
                    QTest::keyClick(&dialog, Qt::Key_Escape);
                // Read after the chosen close, so it records whether closing worked once the
                // transfer had ended.
                seen.closedAfterwards = !dialog.isVisible();
            });
        });
        TransferRequest request;
        request.mode = mode;
        request.device = device;
        request.fast = true;  // each step ends on its reply: the dialog, not the timing, is tested here
        request.title = mode == TransferMode::Read ? "频率读出(&R)" : "频率写入(&W)";
        request.startText = mode == TransferMode::Read ? "读频" : "写频";
        // run returns only when the dialog closes; if the port cannot be opened the dialog never
        // shows, so no hook runs.
        dialog.run(request);
        return seen;
    }

    Codeplug doc;
    MessageDialog messages{doc};
    test::MessageRecorder recorder{messages};
};

TEST_F(RwDialogTest, PortThatCannotBeOpenedShowsThePortErrorAndNoDialog)
{
    const Observed seen = transfer(doc, TransferMode::Read, "/dev/qx-no-such-port");
    EXPECT_FALSE(seen.shown);
    // The message, then what to do about it: the missing device and the devices that exist.
    ASSERT_EQ(recorder.messages().size(), 1u);
    // Only the start is compared, since the list of devices that follow depends on the machine
    // running the test.
    EXPECT_TRUE(
        recorder.messages()[0].starts_with("无法打开串口，请检查端口设置。\n\n设备 /dev/qx-no-such-port 不存在。\n"))
        << recorder.messages()[0];
    EXPECT_EQ(recorder.shown.front().caption, "通信错误");
}

TEST_F(RwDialogTest, WriteThenReadBackThroughTheDialog)
{
    test::SimProcess sim({"--no-pacing"});
    ASSERT_FALSE(sim.device().empty()) << sim.failure();

    // SetUp sets the receive band to 400-470MHz, so 145.50000 lies outside it.
    channel(doc, 1, "145.50000");  // outside the band
    channel(doc, 2, "438.50000", "BASE");
    channel(doc, 3, "462.56250", "CAR7");
    doc.channels().setCell(col::Power, 3, doc.words().low);
    doc.channels().setCell(col::TxTone, 3, "D023N");
    // The extras TxCode column holds the tone's index in the tones list, kept in step with the
    // TxTone text.
    doc.extras().setCell(xcol::TxCode, 3, std::to_string(doc.tones().indexOf("D023N")));

    const Observed wrote = transfer(doc, TransferMode::Write, sim.device());
    EXPECT_TRUE(wrote.shown);
    EXPECT_EQ(wrote.bandCheck, "02");
    EXPECT_TRUE(wrote.startDisabledWhileRunning);
    EXPECT_TRUE(wrote.closeButtonRefusedWhileRunning);
    EXPECT_TRUE(wrote.escapeRefusedWhileRunning);
    EXPECT_EQ(wrote.progressMax, 148);
    EXPECT_EQ(wrote.progressEnd, 148);
    EXPECT_TRUE(wrote.closedAfterwards);
    // A successful write shows no message at all.
    EXPECT_TRUE(recorder.shown.empty()) << recorder.shown.front().message;

    // A fresh codeplug with its own message dialog and recorder, so everything compared below
    // comes from the radio.
    Codeplug back;
    MessageDialog backMessages{back};
    test::MessageRecorder backRecorder{backMessages};
    {
        RwDialog dialog(back, backMessages);
        bool channelsRead = false;
        dialog.setChannelsReadHook([&] { channelsRead = true; });
        dialog.setShownHook([&] {
            QTimer::singleShot(0, &dialog, [&] {
                QTest::mouseClick(dialog.startButton(), Qt::LeftButton);
                EXPECT_EQ(dialog.gauge()->maximum(), 138);
                EXPECT_EQ(dialog.gauge()->value(), 138);
                QTest::keyClick(&dialog, Qt::Key_Escape);
            });
        });
        // mode is left at its default; the channels-read hook firing confirms it was a read.
        TransferRequest request;
        request.device = sim.device();
        request.fast = true;
        request.title = "频率读出(&R)";
        request.startText = "读频";
        ASSERT_TRUE(dialog.run(request));
        EXPECT_FALSE(dialog.isVisible()) << "Escape closes the dialog after the transfer";
        EXPECT_EQ(dialog.windowTitle().toStdString(), "频率读出(&R)");
        EXPECT_EQ(dialog.startButton()->text().toStdString(), "读频");
        EXPECT_TRUE(channelsRead);
    }
    EXPECT_TRUE(backRecorder.shown.empty());
    // Row 4 was never set, so this also checks that the read adds no channel beyond the three
    // written, and that the out-of-band row 1 comes back unchanged.
    for (int row = 1; row <= 4; ++row) {
        for (int c = col::Rx; c <= col::Alias; ++c)
            EXPECT_EQ(back.channels().cell(c, row), doc.channels().cell(c, row)) << "row " << row << " col " << c;
    }
}

TEST_F(RwDialogTest, FailedTransferShowsTheFailureAfterTheEnd)
{
    // The simulator is started with a fault option, so the transfer fails.
    test::SimProcess sim({"--no-pacing", "--fault", "none:ident,times=all"});
    ASSERT_FALSE(sim.device().empty()) << sim.failure();
    // Escape is used here to check that it closes the dialog once the transfer has failed.
    const Observed seen = transfer(doc, TransferMode::Read, sim.device(), Closing::ByEscape);
    EXPECT_TRUE(seen.shown);
    EXPECT_EQ(recorder.messages(), std::vector<std::string>{"与对讲机通信失败，请检查连接线及对讲机是否开机。"});
    EXPECT_TRUE(seen.closedAfterwards) << "closing is allowed again after a failure";
}

TEST_F(RwDialogTest, BandCheckWithoutAChannelInTheBandSwitchesToVfo)
{
    // The simulator's device is not checked because the transfer is never started: only the band
    // check before the dialog shows is tested.
    test::SimProcess sim({"--no-pacing", "--fault", "none:ident,times=all"});
    channel(doc, 1, "145.50000");
    doc.settings().assign(keys::VfoMr, 0);
    RwDialog dialog(doc, messages);
    std::string result;
    dialog.setShownHook([&] {
        result = dialog.bandCheckResult();
        // The dialog is closed without a click on start.
        QTimer::singleShot(0, &dialog, [&] { clickCloseButton(dialog); });
    });
    TransferRequest request;
    request.device = sim.device();
    dialog.run(request);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(result, "FF");
    // With the only channel outside the band, the check moves the settings from 0 to VFO mode.
    EXPECT_EQ(doc.settings().value(keys::VfoMr), 1);
    EXPECT_EQ(doc.settings().value(keys::MrFreqMrCh), 1);
}

}  // namespace
}  // namespace qx
