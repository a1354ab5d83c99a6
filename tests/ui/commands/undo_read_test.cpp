// A read from the radio replaces the document as one step: with unsaved changes it is asked about
// first, and Ctrl+Z brings the document from before the read back, unsaved changes included.

#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "editor_under_test.h"
#include "model/codeplug.h"
#include "support/sim_process.h"
#include "ui/grid/channel_grid.h"

namespace qx {
namespace {

using test::child;

// The answer "bsSkinButton3" (Discard) is given to the save question, so the read goes ahead
// without writing a file.
TEST(EditorTransferUndo, AReadAfterDiscardIsOneStepThatCtrlZTakesBack)
{
    // An empty device means the simulator did not start, and failure() says why.
    test::SimProcess sim({"--no-pacing"});
    ASSERT_FALSE(sim.device().empty()) << sim.failure();

    test::EditorUnderTest editor(QString::fromStdString(sim.device()), test::kFastTransferIni,
                                 "bsSkinButton3");  // Discard
    MainWindow& window = *editor.window;
    test::MessageRecorder& recorder = *editor.recorder;
    // The dialog: start, then close once the read has ended.
    RwDialog& rw = *editor.rw;
    // Runs in the dialog's own loop once it shows: the start click returns only after the read, so
    // the close button is clicked on a finished transfer.
    editor.onDialog = [&rw] {
        QTest::mouseClick(rw.startButton(), Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>(rw, "bsSkinButton2"), Qt::LeftButton);
    };
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    Codeplug& doc = window.codeplug();
    doc.settings().setBandList(keys::BandRx, {"400-470MHz"}, 0);
    doc.channels().setCell(col::Rx, 1, "438.50000");
    doc.fillDefaults(1);
    // The history starts only after the setup, so the click below is the one edit made before the
    // read.
    doc.history().start();
    // An unsaved toggle, made by a click.
    GridView* view = editor.editor->grid().grid();
    // Cells use one-based rows and columns while the model uses zero-based ones: cell row 1 is
    // model row 0, and column col::Power is model column col::Power - 1.
    const QModelIndex power = view->model()->index(0, col::Power - 1);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(power).center());
    ASSERT_EQ(doc.channels().cell(col::Power, 1), doc.words().low);
    const std::string marked = window.windowTitle().toStdString();
    // A leading '*' in the title marks unsaved changes.
    ASSERT_EQ(marked.front(), '*');

    // The whole read runs inside this click: the save question is answered, then the read dialog
    // runs its own loop until onDialog closes it.
    QTest::mouseClick(child<QToolButton>(window, "bsSkinSpeedButton4"), Qt::LeftButton);
    ASSERT_EQ(recorder.messages(), std::vector<std::string>{"当前数据已修改，是否保存？"});
    ASSERT_EQ(doc.channels().cell(col::Rx, 1), "462.56250") << "the demo radio's channel 1";
    EXPECT_NE(window.windowTitle().toStdString().front(), '*') << "the document is what the radio holds";
    EXPECT_EQ(window.commandItem(Command::Undo)->text().toStdString(), "撤销 频率读出(&U)");

    // The read dialog took the focus, so the window is made active again and the grid focused for
    // the shortcuts to reach it.
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    view->setFocus();
    QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(doc.channels().cell(col::Rx, 1), "438.50000");
    EXPECT_EQ(doc.channels().cell(col::Power, 1), doc.words().low) << "the unsaved toggle is back";
    EXPECT_EQ(window.windowTitle().toStdString().front(), '*');
    // Ctrl+Y redoes the read, restoring the radio's channel and the unmarked title.
    QTest::keyClick(view, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(doc.channels().cell(col::Rx, 1), "462.56250");
    EXPECT_NE(window.windowTitle().toStdString().front(), '*');
}

}  // namespace
}  // namespace qx
