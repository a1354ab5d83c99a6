// The cable pulled while the editor waits for the radio's reply: the Qt port's wait sees the line
// go, the dialog reports the communication failure, and the editor stays usable.

#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <string>

#include "editor_under_test.h"
#include "person.h"
#include "support/sim_process.h"

namespace qx {
namespace {

using test::child;

TEST(EditorTransferCablePull, SimulatorGoneMidReadIsReportedAndTheEditorStaysUsable)
{
    test::SimProcess sim({"--no-pacing"});
    ASSERT_FALSE(sim.device().empty()) << sim.failure();
    // The compatible timing: every wait lasts its full time, so the pull lands inside one.
    test::EditorUnderTest editor(QString::fromStdString(sim.device()), "[open]\r\ncom=1\r\n");
    MainWindow& window = *editor.window;
    RwDialog& rw = *editor.rw;
    test::MessageRecorder& recorder = *editor.recorder;

    bool pulled = false, stillRunningAfterPull = false, closed = false;
    int progressAtEnd = -1;
    // Once channel 1 is read, the next event-loop turn is inside the reply wait after the alias
    // request: the simulator and its end of the line go there, so it is the Qt port's wait that
    // must notice the hang-up (the next write would fail too, in other words).
    QObject::connect(rw.gauge(), &QProgressBar::valueChanged, &rw, [&](int value) {
        if (value != 1 || pulled)
            return;
        QTimer::singleShot(0, &rw, [&] {
            pulled = sim.stop(SIGKILL) == 128 + SIGKILL;
            stillRunningAfterPull = rw.transferRunning();
        });
    });
    editor.onDialog = [&] {
        QTest::mouseClick(rw.startButton(), Qt::LeftButton);
        progressAtEnd = rw.gauge()->value();
        QTest::mouseClick(child<QPushButton>(rw, "bsSkinButton2"), Qt::LeftButton);
        closed = !rw.isVisible();
    };
    QTest::mouseClick(child<QToolButton>(window, "bsSkinSpeedButton4"), Qt::LeftButton);

    ASSERT_TRUE(pulled) << "progress " << progressAtEnd << " detail " << rw.lastReport().detail;
    EXPECT_TRUE(stillRunningAfterPull);
    ASSERT_EQ(recorder.shown.size(), 1u);
    EXPECT_EQ(recorder.shown.front().message, "与对讲机通信失败，请检查连接线及对讲机是否开机。");
    EXPECT_LT(progressAtEnd, 138) << "the read did not finish";
    EXPECT_NE(rw.lastReport().detail.find("line hung up"), std::string::npos)
        << "the wait saw the line go: " << rw.lastReport().detail;
    EXPECT_TRUE(closed) << "the dialog closes after the failure";
    EXPECT_FALSE(rw.transferRunning());

    // The editor still answers a person: a menu item chosen, a page shown.
    EXPECT_TRUE(test::clickMenuAction(window, "DTMF1"));
    EXPECT_EQ(window.pageControl()->currentIndex(), page::Dtmf);
}

}  // namespace
}  // namespace qx
