/*
 * Drives a ChannelGrid over a Codeplug with simulated mouse, key, wheel, paste and input-method
 * events, then checks the channel and extra cells, the current cell and which editor the grid
 * shows. Each test gets a fresh fixture: a Codeplug whose receive band list holds one entry,
 * 400-470MHz, with step option kStep12k5; a MessageDialog bound to it; and a shown, active grid
 * page. The helpers address cells by 1-based column then row, as doc.channels().cell does, and
 * convert to the model's 0-based indexes only when talking to the view. Parameterised suites cover
 * typed frequencies, the key filter, click toggles, moves and auto-add stepping, and the rest
 * cover tones, headers, skins and the held add button.
 */
#include <QAbstractItemView>
#include <QComboBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QImage>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "files/language.h"
#include "model/codeplug.h"
#include "page_test_support.h"
#include "person.h"
#include "ui/dialogs/message_dialog.h"
#include "ui/grid/channel_grid.h"
#include "ui/shell/skins.h"

namespace qx {
namespace {

// Step option indexes.
constexpr int kStep12k5 = 3;
// With this option the AutoAdd cases expect increments of 0.025 MHz, against 0.0125 MHz for
// kStep12k5.
constexpr int kStep25k = 4;

// The application exists before the fixture's widgets are built.
struct WithApplication {
    // Runs from the base-class constructor, so it finishes before any data member of a fixture
    // deriving from this struct is constructed.
    WithApplication() { test::ensureApplication(); }
};

// WithApplication is a base rather than a member because bases are built before data members, so
// doc and messages never exist without an application; a member declared after them would come too
// late.
class ChannelGridTest : public ::testing::Test, private WithApplication {
protected:
    void SetUp() override
    {
        // One receive band, 400-470MHz, selected at index 0: every clamp, wrap and low-edge value
        // the tests expect comes from these limits.
        doc.settings().setBandList(keys::BandRx, {"400-470MHz"}, 0);
        // Sets the step before the page exists, so the grid starts out with the 0.0125 MHz
        // increments the expected strings use.
        doc.settings().assign(keys::Step, kStep12k5);
        page = std::make_unique<ChannelGrid>(doc);
        // The page keeps this pointer, which is why messages is declared before page and outlives
        // it.
        page->setMessageDialog(&messages);
        // A fixed size keeps the visual rectangles and header positions the tests measure
        // independent of the platform's default window size.
        page->resize(900, 600);
        page->show();
        // Showing the page is not enough for the hasFocus assertions and for commits on leaving a
        // cell; the page must also be the active window.
        QApplication::setActiveWindow(page.get());
    }

    // Reads the channel table by column first, then 1-based row; an empty string means an empty
    // cell.
    std::string cell(int column, int row) const { return doc.channels().cell(column, row); }
    // Same addressing as cell, but for the table of per-channel extras such as tone codes and the
    // tail-elimination column.
    std::string extra(int column, int row) const { return doc.extras().cell(column, row); }

    // Swaps to the model's row-then-column order and subtracts one from each, so index(col::Rx, 1)
    // is model row 0, column col::Rx - 1.
    QModelIndex index(int column, int row) const { return page->grid()->model()->index(row - 1, column - 1); }

    // Clicks the centre of a cell as a user would, so the grid's own click handling (editors,
    // toggles, commits) runs rather than a direct model change.
    void click(int column, int row)
    {
        // Scrolling first keeps visualRect inside the viewport; for a row such as 128 the
        // rectangle would otherwise lie outside it and the click would miss.
        page->grid()->scrollTo(index(column, row));
        QTest::mouseClick(page->grid()->viewport(), Qt::LeftButton, {},
                          page->grid()->visualRect(index(column, row)).center());
    }

    // Sends a press and a release to the given widget; which widget receives it matters, since the
    // grid and its editors handle keys differently.
    void key(QWidget* target, Qt::Key k) { QTest::keyClick(target, k); }

    // Finds a push button among the page's children by object name; test::child is given the page,
    // not the message dialog.
    QPushButton* button(const char* name) { return test::child<QPushButton>(*page, name); }
    void press(const char* name) { QTest::mouseClick(button(name), Qt::LeftButton); }

    // Channels whose RX cell is filled.
    int filledRows() const
    {
        // Counts rows 1 to kChannelCount whose RX cell is not empty, so the result lies between 0
        // and kChannelCount.
        int n = 0;
        for (int r = 1; r <= kChannelCount; ++r)
            n += doc.channels().cell(col::Rx, r).empty() ? 0 : 1;
        return n;
    }

    // The grid's tone selector's list, opened by a click on the selector.
    QAbstractItemView* openToneList()
    {
        // The selector is a single shared widget that the page places over the current tone cell.
        QComboBox* tones = page->toneSelector();
        QTest::mouseClick(tones, Qt::LeftButton, {}, tones->rect().center());
        QAbstractItemView* list = tones->view();
        // QTRY_VERIFY ends its function with a plain return when it fails, which does not compile
        // in a function returning a pointer; the immediately called void lambda gives it a
        // function it can leave.
        [&] { QTRY_VERIFY(list->isVisible()); }();
        return list;
    }

    // A completed channel, as a commit leaves it.
    void channel(int row, const char* rx)
    {
        // Writes RX straight into the model, so no editor, filter or normalisation is involved;
        // the text must already be in the committed form.
        doc.channels().setCell(col::Rx, row, rx);
        // fillDefaults completes the other cells of the row the way a commit would, so toggle
        // columns hold their default words.
        doc.fillDefaults(row);
    }

    // Presses the message dialog's button as soon as the dialog runs modally.
    void answerNextQuestion(const char* buttonName)
    {
        // The dialog's question runs modally and blocks the press that shows it, so the answer is
        // queued first; a zero-delay timer fires once the modal loop starts processing events.
        QTimer::singleShot(0, &messages, [this, buttonName] {
            // buttonName is captured as a raw pointer, so only string literals or other long-lived
            // strings may be passed.
            QTest::mouseClick(test::child<QPushButton>(messages, buttonName), Qt::LeftButton);
        });
    }

    // Declared first so it is built first and destroyed last: messages and page are both
    // constructed from it.
    Codeplug doc;
    // Built from doc before page, and destroyed after page, which holds a pointer to it.
    MessageDialog messages{doc};
    std::unique_ptr<ChannelGrid> page;
};

// ---- typing and committing a frequency ----------------------------------------------------------

struct TypedFrequency {
    // Becomes the test's name through the naming lambda of the instantiation.
    const char* name;
    // Keys as typed: the first character goes to the grid, the rest to the frequency editor.
    const char* typed;
    // The RX text expected after the cell is left; TX is expected to receive the same value.
    const char* committed;
};

class TypedFrequencyTest : public ChannelGridTest, public ::testing::WithParamInterface<TypedFrequency> {};

TEST_P(TypedFrequencyTest, LeavingTheCellNormalisesAndCompletesTheChannel)
{
    const TypedFrequency& p = GetParam();
    // A click on the RX cell opens the frequency editor even on an empty channel, unlike the TX
    // column.
    click(col::Rx, 1);
    QLineEdit* editor = page->frequencyEditor();
    ASSERT_TRUE(editor->isVisible());
    // The first digit goes to the grid, which hands it to the editor; the rest is typed there.
    const std::string typed = p.typed;
    QTest::keyClick(page->grid(), typed[0]);
    QTest::keyClicks(editor, QString::fromStdString(typed.substr(1)));
    // Before the commit the cell holds the raw typed text, with no padding or clamping yet.
    EXPECT_EQ(cell(col::Rx, 1), typed) << "the cell follows the typing";

    // Clicking a cell in another row takes the focus away from the editor, and that departure is
    // what commits row 1.
    click(col::Alias, 2);
    EXPECT_EQ(cell(col::Rx, 1), p.committed);
    EXPECT_EQ(cell(col::Tx, 1), p.committed);
}

// Examples: "462.55" is padded to five decimals, "462.55000". "46255" has no point and lies above
// the band, so it ends as "469.98750", 0.0125 MHz under the 470 edge. "399" rises to the low edge
// "400.00000", and "470" on the edge is kept.
INSTANTIATE_TEST_SUITE_P(Grid, TypedFrequencyTest,
                         ::testing::Values(TypedFrequency{"PointTyped", "462.55", "462.55000"},
                                           TypedFrequency{"NoPointIsClampedBelowTheHighEdge", "46255", "469.98750"},
                                           TypedFrequency{"BelowTheBandRisesToTheLowEdge", "399", "400.00000"},
                                           TypedFrequency{"OnTheHighEdgeStays", "470", "470.00000"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChannelGridTest, ANewChannelGetsTheDefaultRow)
{
    // Row 5 starts empty; three digits, '4' then "50", make 450.
    click(col::Rx, 5);
    QTest::keyClick(page->grid(), '4');
    QTest::keyClicks(page->frequencyEditor(), "50");
    // Moving to the next RX cell commits row 5; the commit fills every other column of the row.
    click(col::Rx, 6);
    const DisplayWords& w = doc.words();
    // Columns 1 to 10 in order; column 3 matches column 1 in the expectation, and column 10 stays
    // empty.
    const std::vector<std::string> row = {cell(1, 5), cell(2, 5), cell(3, 5), cell(4, 5), cell(5, 5),
                                          cell(6, 5), cell(7, 5), cell(8, 5), cell(9, 5), cell(10, 5)};
    EXPECT_EQ(row, (std::vector<std::string>{"450.00000", w.off, "450.00000", w.off, w.high, w.wide, w.on, w.off, w.off,
                                             ""}));
    // The six extra columns of the same row, which the commit also fills: three words and two zero
    // codes.
    const std::vector<std::string> extras = {extra(1, 5), extra(2, 5), extra(3, 5),
                                             extra(4, 5), extra(5, 5), extra(6, 5)};
    EXPECT_EQ(extras, (std::vector<std::string>{w.on, w.off, w.off, "0", "0", w.off}));
}

TEST_F(ChannelGridTest, EnterInTheEditorCommitsAndShowsTheNormalisedText)
{
    click(col::Rx, 1);
    QTest::keyClick(page->grid(), '4');
    // With the '4' sent through the grid the editor holds "462.5625", four decimals, before
    // Return.
    QTest::keyClicks(page->frequencyEditor(), "62.5625");
    key(page->frequencyEditor(), Qt::Key_Return);
    // Return commits without leaving the cell and pads to five decimals: "462.5625" becomes
    // "462.56250".
    EXPECT_EQ(cell(col::Rx, 1), "462.56250");
    // The editor stays open on the cell and is refreshed with the normalised text rather than the
    // typed text.
    EXPECT_TRUE(page->frequencyEditor()->isVisible());
    EXPECT_EQ(page->frequencyEditor()->text().toStdString(), "462.56250");
}

TEST_F(ChannelGridTest, TxEditorOnlyForAFilledChannel)
{
    // TX on an empty channel gets no editor; the later call fills the row, after which the same
    // click opens it.
    click(col::Tx, 1);
    EXPECT_FALSE(page->frequencyEditor()->isVisible()) << "empty channel";
    channel(1, "462.55000");
    click(col::Tx, 1);
    EXPECT_TRUE(page->frequencyEditor()->isVisible());
    // The editor opens holding the cell's committed text.
    EXPECT_EQ(page->frequencyEditor()->text().toStdString(), "462.55000");
}

// ---- the frequency key filter ------------------------------------------------------------------

struct FilterCase {
    const char* name;
    const char* keys;
    const char* text;
};

class FrequencyFilterTest : public ChannelGridTest, public ::testing::WithParamInterface<FilterCase> {};

// Each case's keys go straight to the editor, so only the editor's filter decides which characters
// stay.
TEST_P(FrequencyFilterTest, OnlyDigitsAndOnePointAfterThreeCharacters)
{
    click(col::Rx, 1);
    // The click may leave the editor holding text, so it is cleared to make the case's keys the
    // whole input.
    page->frequencyEditor()->clear();
    QTest::keyClicks(page->frequencyEditor(), GetParam().keys);
    EXPECT_EQ(page->frequencyEditor()->text().toStdString(), GetParam().text);
}

// "46." loses the point because only two characters precede it; "462." keeps it. In "462.5.5" the
// second point is dropped, giving "462.55". "4a6-2+x" keeps only digits. "462.5625012" has eleven
// characters and the first nine, "462.56250", remain.
INSTANTIATE_TEST_SUITE_P(Grid, FrequencyFilterTest,
                         ::testing::Values(FilterCase{"PointRefusedAfterTwoDigits", "46.", "46"},
                                           FilterCase{"PointAcceptedAfterThreeDigits", "462.", "462."},
                                           FilterCase{"SecondPointRefused", "462.5.5", "462.55"},
                                           FilterCase{"LettersAndSignsRefused", "4a6-2+x", "462"},
                                           FilterCase{"AtMostNineCharacters", "462.5625012", "462.56250"}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- click toggles -----------------------------------------------------------------------------

struct ToggleCase {
    const char* name;
    int column;
    // The word written into the cell before the first click.
    Word start;
    // The word expected after one click; a second click must restore start.
    Word afterClick;
};

class ToggleTest : public ChannelGridTest, public ::testing::WithParamInterface<ToggleCase> {};

TEST_P(ToggleTest, AClickAlternatesTheTwoWords)
{
    const ToggleCase& p = GetParam();
    // Toggles act only on filled channels, so row 3 is completed first.
    channel(3, "462.55000");
    // Writes the starting word directly, independent of the default fillDefaults chose for the
    // column.
    doc.channels().setCell(p.column, 3, doc.words().get(p.start));
    click(p.column, 3);
    EXPECT_EQ(cell(p.column, 3), doc.words().get(p.afterClick));
    click(p.column, 3);
    EXPECT_EQ(cell(p.column, 3), doc.words().get(p.start));
}

// Each case names a column and its two words; the test checks both directions, so listing one
// direction per column covers the pair.
INSTANTIATE_TEST_SUITE_P(Grid, ToggleTest,
                         ::testing::Values(ToggleCase{"PowerHighToLow", col::Power, Word::High, Word::Low},
                                           ToggleCase{"BandwidthWideToNarrow", col::Bandwidth, Word::Wide,
                                                      Word::Narrow},
                                           ToggleCase{"ScanOnToOff", col::ScanAdd, Word::On, Word::Off},
                                           ToggleCase{"DtmfOffToOn", col::Dtmf, Word::Off, Word::On},
                                           ToggleCase{"PttIdOffToOn", col::PttId, Word::Off, Word::On}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChannelGridTest, ToggleIgnoresEmptyChannelsAndReplacesStrangeText)
{
    // Row 2 is empty, so the click must leave its power cell unchanged.
    click(col::Power, 2);
    EXPECT_EQ(cell(col::Power, 2), "") << "an empty channel stays empty";
    channel(2, "462.55000");
    doc.channels().setCell(col::Power, 2, "xyz");
    // Text that is neither of the column's two words is replaced by the high word on a click
    // rather than left as it was.
    click(col::Power, 2);
    EXPECT_EQ(cell(col::Power, 2), doc.words().high);
}

TEST_F(ChannelGridTest, ArrowKeysAndWheelNeverFlipAToggle)
{
    channel(1, "462.55000");
    channel(2, "462.56250");
    // Row 1's TX tone cell is chosen because the Right key from it lands on the power column.
    click(col::TxTone, 1);
    key(page->grid(), Qt::Key_Right);  // into the power column
    EXPECT_EQ(doc.currentColumn(), col::Power);
    // The arrow move selects the power cell without flipping it, even though the grid selects it
    // through a simulated click.
    EXPECT_EQ(cell(col::Power, 1), doc.words().high);
    EXPECT_FALSE(page->suppressToggle()) << "the flag is used up by the click of the move";

    // An angle delta of -120 is one standard wheel notch downwards; the pixel delta is left empty,
    // as from a plain wheel mouse.
    QWheelEvent down(QPointF(20, 20), page->grid()->viewport()->mapToGlobal(QPointF(20, 20)), QPoint(), QPoint(0, -120),
                     Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(page->grid()->viewport(), &down);
    // One notch moves the current row from 1 to 2, and the power cell it lands on keeps its word.
    EXPECT_EQ(doc.currentRow(), 2);
    EXPECT_EQ(cell(col::Power, 2), doc.words().high);

    // Checks that neither the key nor the wheel left the grid refusing the next genuine click.
    click(col::Power, 2);  // a real click still toggles
    EXPECT_EQ(cell(col::Power, 2), doc.words().low);
}

TEST_F(ChannelGridTest, ArrowAgainstTheEdgeLeavesNoFlagBehind)
{
    channel(1, "462.55000");
    // The click flips row 1's default high power to low.
    click(col::Power, 1);
    ASSERT_EQ(cell(col::Power, 1), doc.words().low);
    // If this Up key set the suppress flag but no move used it, the flag would swallow the next
    // click and power would stay low.
    key(page->grid(), Qt::Key_Up);  // row 1: nothing to move to
    click(col::Power, 1);
    EXPECT_EQ(cell(col::Power, 1), doc.words().high);
}

// ---- Delete and Backspace ----------------------------------------------------------------------

TEST_F(ChannelGridTest, DeleteEmptiesTheRowAndTheCommitEmptiesItsExtras)
{
    channel(4, "462.55000");
    doc.channels().setCell(col::Alias, 4, "BASE");
    click(col::Bandwidth, 4);
    // The Delete key acts on the whole row even though the current cell is the bandwidth column.
    key(page->grid(), Qt::Key_Delete);
    // Every column from RX to Alias must be empty afterwards, including the alias written above.
    for (int c = col::Rx; c <= col::Alias; ++c)
        EXPECT_EQ(cell(c, 4), "") << "column " << c;
    // The More column keeps its ">>" marker when the rest of the row is emptied.
    EXPECT_EQ(cell(col::More, 4), ">>");
    // The extras are not emptied by the key itself; they are emptied when leaving the row commits
    // it, which this click causes.
    click(col::Rx, 5);
    EXPECT_EQ(extra(xcol::TailElim, 4), "");
}

TEST_F(ChannelGridTest, BackspaceErasesOnlyACommittedFrequency)
{
    channel(1, "462.55000");
    // Row 1 is committed, so its TX cell holds "462.55000" when Backspace arrives.
    click(col::Tx, 1);
    key(page->grid(), Qt::Key_Backspace);
    EXPECT_EQ(cell(col::Tx, 1), "");

    click(col::Rx, 2);
    QTest::keyClick(page->grid(), '4');
    QTest::keyClicks(page->frequencyEditor(), "62");
    // Backspace goes to the grid here, not to the editor, so it must not act on the RX text of row
    // 2 while that text is being typed.
    key(page->grid(), Qt::Key_Backspace);
    EXPECT_EQ(cell(col::Rx, 2), "462") << "a frequency being typed is not erased";
}

// ---- moving channels ---------------------------------------------------------------------------

struct MoveCase {
    const char* name;
    int row;
    // True presses bsSkinButton4, false presses bsSkinButton3.
    bool down;
    int rowAfter;  // current row afterwards
    int movedTo;   // where the channel stands afterwards
};

class MoveTest : public ChannelGridTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(MoveTest, MovesWithinTheTableOnly)
{
    const MoveCase& p = GetParam();
    // Only row p.row is filled, so any move swaps the channel with an empty neighbour.
    channel(p.row, "445.00000");
    // The move buttons act on the current row and need a filled current cell, hence the click on
    // RX.
    click(col::Rx, p.row);
    press(p.down ? "bsSkinButton4" : "bsSkinButton3");
    // The current row follows the moved channel.
    EXPECT_EQ(doc.currentRow(), p.rowAfter);
    EXPECT_EQ(cell(col::Rx, p.movedTo), "445.00000");
    if (p.movedTo != p.row) {
        EXPECT_EQ(cell(col::Rx, p.row), "") << "swapped with the empty neighbour";
    }
}

// Row 128 is the last row and row 1 the first; moving past either end keeps the channel and the
// current row where they are.
INSTANTIATE_TEST_SUITE_P(Grid, MoveTest,
                         ::testing::Values(MoveCase{"DownFromRow1", 1, true, 2, 2},
                                           MoveCase{"UpFromRow2", 2, false, 1, 1},
                                           MoveCase{"DownFromRow128Stays", 128, true, 128, 128},
                                           MoveCase{"UpFromRow1Stays", 1, false, 1, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChannelGridTest, MoveNeedsTheCurrentCellFilled)
{
    channel(3, "445.00000");
    // The alias cell of row 3 is empty, so the move is refused even though the channel has an RX
    // value.
    click(col::Alias, 3);  // empty alias
    // bsSkinButton4 is the move-down button, as used by MoveTest.
    press("bsSkinButton4");
    EXPECT_EQ(cell(col::Rx, 3), "445.00000");
    EXPECT_EQ(doc.currentRow(), 3);
}

TEST_F(ChannelGridTest, DeleteChannelNeedsNoConfirmation)
{
    channel(7, "445.00000");
    click(col::Rx, 7);
    // bsSkinButton5 deletes the current channel at once; no answer is queued, so no modal dialog
    // can be expected.
    press("bsSkinButton5");
    EXPECT_EQ(cell(col::Rx, 7), "");
    // The delete also empties the row's extras, without the commit that Delete on the grid needs.
    EXPECT_EQ(extra(xcol::TailElim, 7), "");
    EXPECT_FALSE(page->frequencyEditor()->isVisible());
    // The editor is hidden and also emptied, so no stale frequency can be shown when it reopens.
    EXPECT_TRUE(page->frequencyEditor()->text().isEmpty());
}

// ---- clearing the channels ---------------------------------------------------------------------

TEST_F(ChannelGridTest, ClearAsksAndOkClears)
{
    channel(9, "445.00000");
    // A setting is changed beforehand so the test can show that clearing the channels leaves it as
    // it was.
    doc.settings().assign(keys::Squelch, 5);
    click(col::Tx, 9);
    // Queued before the press: bsSkinButton9 shows a modal question, and bsSkinButton1 answers it
    // with OK.
    answerNextQuestion("bsSkinButton1");
    press("bsSkinButton9");
    // The question text and title are compared with built-in string table entries, not with fixed
    // strings.
    EXPECT_EQ(messages.message().toStdString(), StringTable::builtIn().text(64));
    EXPECT_EQ(messages.windowTitle().toStdString(), StringTable::builtIn().text(62));
    EXPECT_EQ(cell(col::Rx, 9), "");
    EXPECT_EQ(extra(xcol::TailElim, 9), "");
    EXPECT_EQ(doc.settings().value(keys::Squelch), 5) << "settings are not touched";
    // After the clear the selection returns to the first RX cell, whatever cell was current
    // before.
    EXPECT_EQ(page->grid()->currentIndex(), index(col::Rx, 1));
    // Once the channels are cleared the dialog's pending action becomes Information.
    EXPECT_EQ(messages.pendingAction(), pending::Information);
}

TEST_F(ChannelGridTest, ClearCancelledChangesNothing)
{
    channel(9, "445.00000");
    click(col::Tx, 9);
    // bsSkinButton2 cancels, so the channels, the current cell and the pending action must all be
    // kept.
    answerNextQuestion("bsSkinButton2");
    press("bsSkinButton9");
    EXPECT_EQ(cell(col::Rx, 9), "445.00000");
    EXPECT_EQ(page->grid()->currentIndex(), index(col::Tx, 9));
    EXPECT_EQ(messages.pendingAction(), pending::ClearChannels) << "Cancel keeps the action";
}

// ---- auto add ----------------------------------------------------------------------------------

TEST_F(ChannelGridTest, AutoAddAddsAtOnceThenAfterASecondThenEvery200ms)
{
    channel(1, "462.55000");
    click(col::Rx, 1);
    // A press without a release: the button adds on the press and keeps adding while it is held.
    QTest::mousePress(button("bsSkinButton6"), Qt::LeftButton);
    // One step of 0.0125 MHz above the current channel: 462.55 + 0.0125 = 462.5625, with the
    // default row.
    EXPECT_EQ(cell(col::Rx, 2), "462.56250");
    EXPECT_EQ(cell(col::Power, 2), doc.words().high) << "with the defaults";
    EXPECT_EQ(doc.currentRow(), 2);
    EXPECT_EQ(page->grid()->currentIndex(), index(col::Rx, 2));
    // The editor shows the new channel's RX text, as it would after a commit there.
    EXPECT_EQ(page->frequencyEditor()->text().toStdString(), "462.56250");
    ASSERT_TRUE(page->autoAddTimer()->isActive());
    // The first repeat waits one second; each later repeat comes every 200 ms.
    EXPECT_EQ(page->autoAddTimer()->interval(), 1000);

    // The first tick adds row 3 at 462.575 and switches the interval to 200; the five-second
    // timeout leaves room for slow machines.
    QTRY_COMPARE_WITH_TIMEOUT(cell(col::Rx, 3), std::string("462.57500"), 5000);
    EXPECT_EQ(page->autoAddTimer()->interval(), 200);
    // The next 200 ms tick adds row 4 at 462.5875.
    QTRY_COMPARE_WITH_TIMEOUT(cell(col::Rx, 4), std::string("462.58750"), 5000);

    QTest::mouseRelease(button("bsSkinButton6"), Qt::LeftButton);
    EXPECT_FALSE(page->autoAddTimer()->isActive()) << "the release stops it";
}

struct AutoAddCase {
    const char* name;
    // An index into the step options, as for the keys::Step setting.
    int step;
    const char* first;               // RX of the current row, empty for an empty row
    std::vector<const char*> added;  // RX of the rows that press, tick, tick, ... fill
};

class AutoAddTest : public ChannelGridTest, public ::testing::WithParamInterface<AutoAddCase> {};

TEST_P(AutoAddTest, StepsAndWrapsInTheBand1ReceiveRange)
{
    const AutoAddCase& p = GetParam();
    // Replaces the fixture's step before the press, so the additions use the case's increment.
    doc.settings().assign(keys::Step, p.step);
    if (*p.first)
        channel(1, p.first);
    click(col::Rx, 1);
    // With row 1 filled the press adds below it into row 2; with row 1 empty the press fills row 1
    // itself.
    const int firstAdded = *p.first ? 2 : 1;
    QTest::mousePress(button("bsSkinButton6"), Qt::LeftButton);
    // The last row to wait for: for the wrap case, with row 1 filled and three values, firstAdded
    // is 2 and last is 4.
    const int last = firstAdded + int(p.added.size()) - 1;
    // Waiting for the last row ensures every expected addition has happened before the release
    // stops the timer.
    QTRY_VERIFY_WITH_TIMEOUT(!cell(col::Rx, last).empty(), 5000);
    QTest::mouseRelease(button("bsSkinButton6"), Qt::LeftButton);
    for (std::size_t i = 0; i < p.added.size(); ++i)
        EXPECT_EQ(cell(col::Rx, firstAdded + int(i)), p.added[i]) << "row " << firstAdded + int(i);
}

// With 0.025 MHz steps an empty row starts at the low edge, then adds 400.025. From 469.9875 a
// 0.0125 MHz step reaches exactly 470, which is kept; the next step would pass 470 and restarts at
// 400. Option 1 moves by 0.00625 MHz: 446.00625 becomes 446.0125, then 446.01875.
INSTANTIATE_TEST_SUITE_P(
    Grid, AutoAddTest,
    ::testing::Values(AutoAddCase{"EmptyRowStartsAtTheLowEdge", kStep25k, "", {"400.00000", "400.02500"}},
                      AutoAddCase{"PassingTheHighEdgeRestartsAtTheLowEdge",
                                  kStep12k5,
                                  "469.98750",
                                  {"470.00000", "400.00000", "400.01250"}},
                      AutoAddCase{"SixPointTwoFiveRaster", 1, "446.00625", {"446.01250", "446.01875"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChannelGridTest, AutoAddStopsAtChannel128AndOverwritesFilledRows)
{
    // Rows 127 and 128 are filled so the test can see both the overwrite of row 128 and the stop
    // at the end of the table.
    channel(127, "450.00000");
    channel(128, "460.00000");
    doc.channels().setCell(col::Alias, 128, "OLD");
    click(col::Rx, 127);
    QTest::mousePress(button("bsSkinButton6"), Qt::LeftButton);
    // The press adds 450 + 0.0125 into row 128, replacing its old frequency.
    EXPECT_EQ(cell(col::Rx, 128), "450.01250");
    // The overwritten row is rebuilt with the defaults, so its old alias is gone.
    EXPECT_EQ(cell(col::Alias, 128), "");
    // The first tick sets the repeat interval; at row 128 it adds nothing.
    QTRY_COMPARE_WITH_TIMEOUT(page->autoAddTimer()->interval(), 200, 5000);
    QTest::mouseRelease(button("bsSkinButton6"), Qt::LeftButton);
    EXPECT_EQ(doc.currentRow(), 128);
    EXPECT_EQ(cell(col::Rx, 128), "450.01250");
}

TEST_F(ChannelGridTest, AutoAddCompletesATypedChannelFirst)
{
    // Writes unnormalised text into the model with no editor involved and no click on the grid.
    doc.channels().setCell(col::Rx, 1, "462.5");  // typed, not committed
    QTest::mousePress(button("bsSkinButton6"), Qt::LeftButton);
    // The release follows at once, before the one-second timer can fire, so only what the press
    // does is measured.
    QTest::mouseRelease(button("bsSkinButton6"), Qt::LeftButton);
    // The press first completes row 1: "462.5" becomes "462.50000" and the row gets its defaults.
    EXPECT_EQ(cell(col::Rx, 1), "462.50000");
    EXPECT_EQ(cell(col::RxTone, 1), doc.words().off);
    // After completing a typed channel the press adds no new channel below it.
    EXPECT_EQ(cell(col::Rx, 2), "");
}

TEST_F(ChannelGridTest, AutoAddDoesNothingWithoutBandLimits)
{
    // An empty band list with index -1 leaves the receive range without limits.
    doc.settings().setBandList(keys::BandRx, {}, -1);
    channel(1, "462.55000");
    click(col::Rx, 1);
    QTest::mousePress(button("bsSkinButton6"), Qt::LeftButton);
    // Waiting for the 200 ms interval proves a tick ran even though nothing could be added.
    QTRY_COMPARE_WITH_TIMEOUT(page->autoAddTimer()->interval(), 200, 5000);
    QTest::mouseRelease(button("bsSkinButton6"), Qt::LeftButton);
    EXPECT_EQ(cell(col::Rx, 2), "");
    // And no flag is left to swallow the next real toggle.
    click(col::Power, 1);
    // The click flips high to low, so the press, tick and release left no suppress flag set.
    EXPECT_EQ(cell(col::Power, 1), doc.words().low);
}

// ---- tones, alias and the single-channel link --------------------------------------------------

TEST_F(ChannelGridTest, ToneListOpensByClickShowingFifteenEntriesAndAPickSetsTheCellAndItsCode)
{
    channel(2, "462.55000");
    // Clicking a tone cell of a filled channel places the tone selector over it.
    click(col::TxTone, 2);
    QComboBox* tones = page->toneSelector();
    ASSERT_TRUE(tones->isVisible());
    // A cell holding the Off word selects entry 0 of the selector.
    EXPECT_EQ(tones->currentIndex(), 0) << "the Off word is selected";

    QAbstractItemView* list = openToneList();
    EXPECT_TRUE(tones->isVisible()) << "opening its own list is not leaving the selector";
    // The rows under points just inside the top and bottom of the list viewport give the first and
    // last visible entries; their difference plus one counts the entries shown.
    const int top = list->indexAt(QPoint(4, 2)).row();
    const int bottom = list->indexAt(QPoint(4, list->viewport()->height() - 2)).row();
    EXPECT_EQ(bottom - top + 1, 15) << "entries shown at a time";

    // "D023N" is entry 53 of the tone list.
    const QModelIndex d023n = list->model()->index(53, 0);
    // Entry 53 lies out of view when the list opens, so it is scrolled in before its rectangle is
    // used.
    list->scrollTo(d023n);
    // The pointer goes over the entry (the list follows it), then clicks.
    const QPoint entry = list->visualRect(d023n).center();
    QTest::mouseMove(list->viewport(), entry - QPoint(0, 3));
    QTest::mouseMove(list->viewport(), entry);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, entry);
    EXPECT_EQ(cell(col::TxTone, 2), "D023N");
    // The extra TX code stores the chosen entry's index, 53, while the RX code stays at 0.
    EXPECT_EQ(extra(xcol::TxCode, 2), "53");
    EXPECT_EQ(extra(xcol::RxCode, 2), "0");
    EXPECT_TRUE(tones->isVisible()) << "still open until the focus leaves it";

    click(col::Rx, 3);  // the focus leaves it
    // Focus moving to another cell closes the selector without changing the tone already picked.
    EXPECT_FALSE(tones->isVisible());
    EXPECT_EQ(cell(col::TxTone, 2), "D023N");
}

TEST_F(ChannelGridTest, ToneListOpensFromTheKeyboardAndPicksByKeys)
{
    struct Row {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    const Row rows[] = {{"Alt+Down", Qt::Key_Down, Qt::AltModifier},
                        {"F4", Qt::Key_F4, Qt::NoModifier},
                        {"Space", Qt::Key_Space, Qt::NoModifier}};
    // Each key works on its own row, so each row starts with the Off tone and the same two Down
    // keys reach entry 2.
    int row = 1;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        channel(row, "462.55000");
        click(col::RxTone, row);
        QComboBox* tones = page->toneSelector();
        QAbstractItemView* list = openToneList();
        // The list opened by the click is closed with Escape, leaving the selector focused with
        // its list shut, so the key under test must reopen it.
        QTest::keyClick(list, Qt::Key_Escape);
        QTRY_VERIFY(!list->isVisible());
        ASSERT_TRUE(tones->isVisible());
        ASSERT_TRUE(tones->hasFocus());
        // Alt+Down, F4 and Space must each open the list on the focused selector.
        QTest::keyClick(tones, r.key, r.modifiers);
        QTRY_VERIFY(list->isVisible());
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Down);
        // Two Down keys from entry 0 reach entry 2, and Return picks it.
        QTest::keyClick(list, Qt::Key_Return);
        // Entry 2 is "67.0".
        EXPECT_EQ(cell(col::RxTone, row), "67.0");
        // The RX code stores the picked entry's index, 2.
        EXPECT_EQ(extra(xcol::RxCode, row), "2");
        ++row;
    }
}

TEST_F(ChannelGridTest, TheWheelOverTheToneSelectorMovesTheSelectionNotTheTone)
{
    channel(1, "462.55000");
    channel(2, "462.56250");
    click(col::RxTone, 1);
    QComboBox* tones = page->toneSelector();
    ASSERT_TRUE(tones->isVisible());
    const QPointF at = QPointF(tones->rect().center());
    // One notch downwards, as in the grid wheel test, but sent to the selector itself.
    QWheelEvent down(at, tones->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    // A combo box normally changes its current entry on a wheel notch; here the notch must move
    // the grid's selection instead.
    QApplication::sendEvent(tones, &down);
    EXPECT_EQ(cell(col::RxTone, 1), doc.words().off) << "the tone is unchanged";
    EXPECT_EQ(extra(xcol::RxCode, 1), "0");
    EXPECT_EQ(doc.currentRow(), 2);
    // The column stays the RX tone column while the row moves from 1 to 2.
    EXPECT_EQ(page->grid()->currentIndex(), index(col::RxTone, 2));
    EXPECT_TRUE(tones->isVisible()) << "the selector reopens on the next row";
}

TEST_F(ChannelGridTest, AliasTypedOnTheGridIsUpperCaseAndFiltered)
{
    channel(2, "462.55000");
    click(col::Alias, 2);
    ASSERT_TRUE(page->aliasEditor()->isVisible());
    // '!' sent to the grid is refused there and does not open typing in the alias cell.
    QTest::keyClick(page->grid(), '!');
    EXPECT_EQ(cell(col::Alias, 2), "") << "refused on the grid";
    // A letter accepted on the grid starts the alias and hands the following keys to the alias
    // editor.
    QTest::keyClick(page->grid(), 'b');
    // "$" is refused, letters are upper-cased and '-' is kept, so 'b' plus "a$s-e" gives "BAS-E".
    QTest::keyClicks(page->aliasEditor(), "a$s-e");
    EXPECT_EQ(cell(col::Alias, 2), "BAS-E");
    EXPECT_EQ(page->aliasEditor()->text().toStdString(), "BAS-E");
}

TEST_F(ChannelGridTest, DoubleClickOnMoreOpensTheSingleChannelPage)
{
    // Records each emission of openSingleChannel with its arguments.
    QSignalSpy open(page.get(), &ChannelGrid::openSingleChannel);
    page->grid()->scrollTo(index(col::More, 12));
    const QPoint at = page->grid()->visualRect(index(col::More, 12)).center();
    // A double click on the More cell of row 12 asks for the single-channel page.
    QTest::mouseDClick(page->grid()->viewport(), Qt::LeftButton, {}, at);
    ASSERT_EQ(open.count(), 1);
    // The first argument of the first emission carries the 1-based row number, 12.
    EXPECT_EQ(open.front().front().toInt(), 12);
    const QPoint alias = page->grid()->visualRect(index(col::Alias, 12)).center();
    // A double click on the alias cell of the same row must emit nothing more.
    QTest::mouseDClick(page->grid()->viewport(), Qt::LeftButton, {}, alias);
    EXPECT_EQ(open.count(), 1) << "other columns open nothing";
}

// ---- headers, keys and row commands ---------------------------------------------------------

TEST_F(ChannelGridTest, AColumnHeaderClickOrDragChangesNothing)
{
    channel(1, "462.55000");
    click(col::Alias, 1);
    QHeaderView* header = page->grid()->horizontalHeader();
    // Header sections are 0-based, so column c is section c - 1; the point is the section's middle
    // at half the header height.
    const auto centre = [header](int column) {
        const int x = header->sectionViewportPosition(column - 1) + header->sectionSize(column - 1) / 2;
        return QPoint(x, header->height() / 2);
    };
    // Only the toggle columns are clicked, since a header click toggling a whole column is what
    // the loop guards against.
    for (int column : {col::Power, col::Bandwidth, col::ScanAdd, col::Dtmf, col::PttId}) {
        SCOPED_TRACE(column);
        const std::string before = cell(column, 1);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, centre(column));
        EXPECT_EQ(cell(column, 1), before);
        // The header click does not move the current cell away from the alias cell either.
        EXPECT_EQ(page->grid()->currentIndex(), index(col::Alias, 1));
    }
    const std::vector<std::string> before = {cell(col::Power, 1), cell(col::Bandwidth, 1), cell(col::ScanAdd, 1),
                                             cell(col::Dtmf, 1), cell(col::PttId, 1)};
    // Press on the power header, pass over each following header up to PTT ID, and release there,
    // as a drag to select or move columns would.
    QTest::mousePress(header->viewport(), Qt::LeftButton, {}, centre(col::Power));
    for (int column = col::Bandwidth; column <= col::PttId; ++column)
        QTest::mouseMove(header->viewport(), centre(column));
    QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, centre(col::PttId));
    EXPECT_EQ((std::vector<std::string>{cell(col::Power, 1), cell(col::Bandwidth, 1), cell(col::ScanAdd, 1),
                                        cell(col::Dtmf, 1), cell(col::PttId, 1)}),
              before);
    EXPECT_EQ(page->grid()->currentIndex(), index(col::Alias, 1));
}

TEST_F(ChannelGridTest, ARowNumberClickCommitsAndMakesTheChannelCurrentWithoutAnEditor)
{
    channel(5, "450.00000");
    QSignalSpy selected(page.get(), &ChannelGrid::channelSelected);
    click(col::Rx, 3);
    // Row 3 is typed but not committed; the row-number click must commit it.
    QTest::keyClick(page->grid(), '4');
    QTest::keyClicks(page->frequencyEditor(), "62.5");
    QHeaderView* numbers = page->grid()->verticalHeader();
    // Section 4 of the vertical header is row 5; the point is the middle of that section.
    const QPoint row5(numbers->width() / 2, numbers->sectionViewportPosition(4) + numbers->sectionSize(4) / 2);
    // Captures two toggle cells of row 5 to show that the row-number click flips neither.
    const std::vector<std::string> switches = {cell(col::Power, 5), cell(col::ScanAdd, 5)};
    QTest::mouseClick(numbers->viewport(), Qt::LeftButton, {}, row5);
    EXPECT_EQ(cell(col::Rx, 3), "462.50000") << "the cell being left is committed";
    EXPECT_EQ(doc.currentRow(), 5);
    // The row-number click makes the RX column current, whatever column was current before.
    EXPECT_EQ(doc.currentColumn(), col::Rx);
    EXPECT_EQ(page->grid()->currentIndex(), index(col::Rx, 5));
    EXPECT_FALSE(page->frequencyEditor()->isVisible()) << "no editor opens";
    EXPECT_EQ((std::vector<std::string>{cell(col::Power, 5), cell(col::ScanAdd, 5)}), switches);
    ASSERT_FALSE(selected.isEmpty());
    // The last channelSelected emission carries row 5.
    EXPECT_EQ(selected.back().front().toInt(), 5) << "the single-channel page follows";
}

TEST_F(ChannelGridTest, PageKeysMoveWithoutToggling)
{
    // Filling all rows makes every cell hold a toggle word, so any flip during a page move would
    // show in the snapshot.
    for (int r = 1; r <= kChannelCount; ++r)
        channel(r, "450.00000");
    struct Row {
        const char* name;
        int column;
        int startRow;
        Qt::Key key;
    };
    // The three cases start in three toggle columns; PageUp starts from row 128, the last row.
    const Row rows[] = {{"PageDown onto a power cell", col::Power, 1, Qt::Key_PageDown},
                        {"PageUp onto a PTT ID cell", col::PttId, 128, Qt::Key_PageUp},
                        {"PageDown onto a scan cell", col::ScanAdd, 20, Qt::Key_PageDown}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        click(r.column, r.startRow);
        std::vector<std::string> before;
        for (int row = 1; row <= kChannelCount; ++row)
            before.push_back(cell(r.column, row));
        key(page->grid(), r.key);
        // A page key that did not move would prove nothing, so the test stops if the row is
        // unchanged.
        ASSERT_NE(doc.currentRow(), r.startRow) << "the key moved the selection";
        EXPECT_EQ(doc.currentColumn(), r.column);
        std::vector<std::string> after;
        for (int row = 1; row <= kChannelCount; ++row)
            after.push_back(cell(r.column, row));
        // The whole column is compared, since a page move may pass or land on any row.
        EXPECT_EQ(after, before);
        EXPECT_FALSE(page->suppressToggle());
    }
}

TEST_F(ChannelGridTest, TabInAnEditorCommitsAndMovesAlongTheRow)
{
    click(col::Rx, 1);
    QTest::keyClick(page->grid(), '4');
    QTest::keyClicks(page->frequencyEditor(), "62.5");
    // Tab from the frequency editor commits row 1, which also sets TX, and moves one column to the
    // right.
    key(page->frequencyEditor(), Qt::Key_Tab);
    EXPECT_EQ(cell(col::Rx, 1), "462.50000");
    EXPECT_EQ(cell(col::Tx, 1), "462.50000");
    EXPECT_EQ(page->grid()->currentIndex(), index(col::RxTone, 1));
    // Arriving on a tone cell by Tab opens the tone selector there.
    EXPECT_TRUE(page->toneSelector()->isVisible());

    click(col::Alias, 1);
    QTest::keyClick(page->grid(), 'k');
    QTest::keyClicks(page->aliasEditor(), "a9");
    const std::string pttId = cell(col::PttId, 1);
    // Shift+Tab from the alias editor commits "KA9" and moves one column to the left, onto the PTT
    // ID cell.
    QTest::keyClick(page->aliasEditor(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(cell(col::Alias, 1), "KA9");
    EXPECT_EQ(page->grid()->currentIndex(), index(col::PttId, 1));
    // The PTT ID value is read before the move, so any flip on arrival would show.
    EXPECT_EQ(cell(col::PttId, 1), pttId) << "moving by Tab flips no toggle";
    // Leaving the alias by Backtab closes its editor.
    EXPECT_FALSE(page->aliasEditor()->isVisible());

    click(col::Tx, 1);
    // Return on the grid opens the frequency editor on the committed TX cell and gives it the
    // focus.
    QTest::keyClick(page->grid(), Qt::Key_Return);
    ASSERT_TRUE(page->frequencyEditor()->hasFocus());
    key(page->frequencyEditor(), Qt::Key_Tab);
    // Tab from a TX editor moves right to the TX tone column.
    EXPECT_EQ(page->grid()->currentIndex(), index(col::TxTone, 1));
}

TEST_F(ChannelGridTest, AMovedChannelKeepsTheSelectionAndItsOpenEditor)
{
    click(col::Rx, 1);
    QTest::keyClick(page->grid(), '4');
    // Row 1 is typed, not committed, when the move button is pressed.
    QTest::keyClicks(page->frequencyEditor(), "62.5");
    // Moving the channel down commits it first, so row 2 receives the normalised "462.50000".
    press("bsSkinButton4");
    QApplication::processEvents();  // the grid repaints before anyone looks
    EXPECT_EQ(cell(col::Rx, 2), "462.50000");
    EXPECT_EQ(page->grid()->currentIndex(), index(col::Rx, 2));
    QLineEdit* editor = page->frequencyEditor();
    ASSERT_TRUE(editor->isVisible());
    // The open editor is moved with the channel: its geometry must equal row 2's RX cell
    // rectangle.
    EXPECT_EQ(editor->geometry(), page->grid()->visualRect(index(col::Rx, 2)));
    EXPECT_EQ(editor->text().toStdString(), "462.50000");

    channel(5, "450.00000");
    click(col::Power, 5);
    const std::string power = cell(col::Power, 5);
    // Moving row 5 up keeps the power column current, now on row 4.
    press("bsSkinButton3");
    EXPECT_EQ(page->grid()->currentIndex(), index(col::Power, 4));
    EXPECT_EQ(cell(col::Power, 4), power) << "following the channel toggles nothing";
}

// ---- what enters the editors -----------------------------------------------------------------

TEST_F(ChannelGridTest, TextEntersTheEditorsOnlyThroughTheirFilters)
{
    channel(1, "462.55000");
    for (int column : {col::Rx, col::Alias}) {
        // test::kPasteWays lists each way of pasting, with a name for the trace.
        for (const auto& [way, name] : test::kPasteWays) {
            SCOPED_TRACE(std::string(name) + (column == col::Rx ? " into the frequency" : " into the alias"));
            if (!test::platformCanPaste(way))
                continue;  // this platform has no selection to paste
            click(column, 1);
            QLineEdit* editor = column == col::Rx ? page->frequencyEditor() : page->aliasEditor();
            ASSERT_TRUE(editor->isVisible());
            editor->setFocus();
            const QString before = editor->text();
            // Whatever the paste route, the editor's text must be the same afterwards, so "9x9" is
            // not inserted at all, not even its digits.
            test::paste(editor, QStringLiteral("9x9"), way);
            EXPECT_EQ(editor->text(), before);
        }
    }
}

TEST_F(ChannelGridTest, InputMethodTextPassesTheFilterCharacterByCharacter)
{
    channel(1, "462.55000");
    struct Row {
        const char* name;
        int column;
        const char* committed;
        const char* cellAfter;
    };
    // "4a6.2.5" loses the letter and the second point: "462.5", with the point allowed after three
    // digits. "a!b$c" loses '!' and '$' and is upper-cased to "ABC".
    const Row rows[] = {{"frequency keeps digits and one point after three", col::Rx, "4a6.2.5", "462.5"},
                        {"alias refuses its signs and is upper-cased", col::Alias, "a!b$c", "ABC"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        click(r.column, 1);
        QLineEdit* editor = r.column == col::Rx ? page->frequencyEditor() : page->aliasEditor();
        editor->setFocus();
        editor->clear();
        // An input method commits a whole string in one event, with no key events, so the filter
        // must work through it character by character.
        QInputMethodEvent ime;
        ime.setCommitString(QString::fromUtf8(r.committed));
        QApplication::sendEvent(editor, &ime);
        EXPECT_EQ(cell(r.column, 1), r.cellAfter) << "the cell follows as after typed keys";
        EXPECT_EQ(editor->text().toStdString(), r.cellAfter);
    }
}

// ---- looks ----------------------------------------------------------------------------------

TEST_F(ChannelGridTest, TheCurrentCellIsMarkedInEverySkin)
{
    // The palette is saved so it can be restored after the skins have changed it.
    const QPalette palette = QApplication::palette();
    for (int skin = skins::kFirst; skin <= skins::kLast; ++skin) {
        SCOPED_TRACE(skin);
        // Applies the skin's style to the application, which is why the style sheet and palette
        // are reset after the loop.
        skins::apply(skin);
        click(col::Alias, 4);  // an empty channel: no editor covers the cell
        ASSERT_FALSE(page->aliasEditor()->isVisible());
        // Grabs the viewport as the user would see it after the skin and the click.
        const QImage shot = page->grid()->viewport()->grab().toImage();
        // Rows 4 and 7 share the shaded background; only the current one carries the mark.
        const QRect current = page->grid()->visualRect(index(col::Alias, 4));
        const QRect other = page->grid()->visualRect(index(col::Alias, 7));
        // The grab is in device pixels, so widget coordinates are multiplied by the device pixel
        // ratio on high-density screens.
        const qreal scale = shot.devicePixelRatio();
        const auto pixel = [&](const QRect& r) {
            // Samples one pixel inside the cell's left edge at its vertical centre, where a
            // current-cell mark would differ from a plain cell.
            return shot.pixelColor(QPoint(int((r.left() + 1) * scale), int(r.center().y() * scale)));
        };
        EXPECT_NE(pixel(current), pixel(other));
    }
    // Clearing the style sheet and restoring the palette keep the last skin from affecting later
    // tests in the same process.
    qApp->setStyleSheet(QString());
    QApplication::setPalette(palette);
}

TEST_F(ChannelGridTest, TheChannelNumberColumnShowsItsHeader)
{
    // The label is looked up by object name among the grid's children and sits over the corner
    // above the row numbers.
    auto* header = page->grid()->findChild<QLabel*>(QStringLiteral("channelNumberHeader"));
    ASSERT_NE(header, nullptr);
    EXPECT_TRUE(header->isVisible());
    EXPECT_EQ(header->text().toStdString(), "信道");
    const QHeaderView* numbers = page->grid()->verticalHeader();
    // The label matches the width of the row-number column and the height of the column headers,
    // so it covers the corner exactly.
    EXPECT_EQ(header->width(), numbers->width());
    EXPECT_EQ(header->height(), page->grid()->horizontalHeader()->height());
    // Row 0 of the channel table holds header words; changing its Number cell must re-word the
    // label at once.
    doc.channels().setCell(col::Number, 0, "CH");  // a language change re-words the headers
    EXPECT_EQ(header->text().toStdString(), "CH");
}

TEST_F(ChannelGridTest, AutoAddHoldsWithAnyButtonWhereverThePointerGoes)
{
    // The add button must repeat for the left, right and middle buttons alike.
    for (Qt::MouseButton held : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
        SCOPED_TRACE(held);
        // Each button starts from an empty table, so the additions of one iteration do not affect
        // the next.
        doc.clearAllChannels();
        channel(1, "462.55000");
        click(col::Rx, 1);
        QPushButton* add = button("bsSkinButton6");
        QTest::mousePress(add, held, {}, add->rect().center());
        EXPECT_EQ(cell(col::Rx, 2), "462.56250") << "one at once";
        ASSERT_TRUE(page->autoAddTimer()->isActive());
        // Moving off the button would cancel an ordinary push button's press; here the adding must
        // go on.
        QTest::mouseMove(add, add->rect().bottomRight() + QPoint(60, 60));  // off the button
        EXPECT_TRUE(page->autoAddTimer()->isActive()) << "leaving does not stop it";
        QTRY_COMPARE_WITH_TIMEOUT(cell(col::Rx, 3), std::string("462.57500"), 5000);
        // Counts filled rows after the first repeat, so anything the return onto the button adds
        // would raise the count.
        const int added = filledRows();
        QTest::mouseMove(add, add->rect().center());  // back on
        EXPECT_EQ(filledRows(), added) << "re-entering adds nothing";
        EXPECT_EQ(page->autoAddTimer()->interval(), 200) << "and does not restart the delay";
        // The release happens off the button and must still stop the timer.
        QTest::mouseRelease(add, held, {}, add->rect().bottomRight() + QPoint(60, 60));
        EXPECT_FALSE(page->autoAddTimer()->isActive()) << "the release stops it, wherever it happens";
    }
}

}  // namespace
}  // namespace qx
