/*
 * Drives the channel page as a user would and checks each effect on the Codeplug's two tables,
 * channels and extras, one row at a time. The fixture shows the page and makes it the active
 * window so focus, key and mouse events reach the widgets. setChannelNumber or the number spin box
 * picks the row that the fields edit. A row with no receive frequency is an empty channel.
 * Committing a typed frequency fills the row's other cells, and erasing it and then changing the
 * number empties them again. snapshot compares every cell to prove an action wrote nothing.
 */
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "model/codeplug.h"
#include "page_test_support.h"
#include "person.h"
#include "ui/pages/channel_page.h"

namespace qx {
namespace {

using test::child;
using test::shown;

// Every cell of both tables, to prove that something changed none of them.
std::vector<std::string> snapshot(const Codeplug& doc)
{
    std::vector<std::string> cells;
    // Rows run from 1 to kChannelCount inclusive, so channel rows here are one-based, as the
    // page's number is.
    for (int r = 1; r <= kChannelCount; ++r) {
        for (int c = 0; c < col::Count; ++c)
            cells.push_back(doc.channels().cell(c, r));
        // The extras loop starts at column 1, so extras column 0 is not part of the comparison.
        for (int c = 1; c < xcol::Count; ++c)
            cells.push_back(doc.extras().cell(c, r));
    }
    return cells;
}

class ChannelPageTest : public ::testing::Test, test::WithApplication {
protected:
    ChannelPageTest()
    {
        // This runs after doc and page exist, because members are constructed before the
        // constructor body.
        doc.settings().setBandList(keys::BandRx, {"400-470MHz"}, 0);
        page.show();
        // Making the page the active window lets setFocus and later key clicks reach the focused
        // widget.
        QApplication::setActiveWindow(&page);
    }

    // A completed channel in `row`, as the grid leaves one.
    void makeChannel(int row, const char* rx)
    {
        doc.channels().setCell(col::Rx, row, rx);
        // fillDefaults completes the row after its RX cell is set, so rows made here are not empty
        // channels.
        doc.fillDefaults(row);
    }
    void showChannel(int row) { page.setChannelNumber(row); }

    QLineEdit* edit(const char* name) { return child<QLineEdit>(page, name); }
    QComboBox* box(const char* name) { return child<QComboBox>(page, name); }
    QCheckBox* check(const char* name) { return child<QCheckBox>(page, name); }
    QSpinBox* number() { return child<QSpinBox>(page, "bsSkinSpinEdit20"); }

    // Opens a list by a click and picks entry `index` with the pointer, as a person does.
    void pick(QComboBox* list, int index)
    {
        QTest::mouseClick(list, Qt::LeftButton, {}, list->rect().center());
        QAbstractItemView* view = list->view();
        // QTRY_VERIFY keeps processing events until the popup is visible, or fails on timeout.
        QTRY_VERIFY(view->isVisible());
        const QModelIndex entry = view->model()->index(index, 0);
        // The view scrolls first because entries such as 160 of the tone list lie outside the
        // popup's visible rows.
        view->scrollTo(entry);
        const QPoint at = view->visualRect(entry).center();
        // The pointer moves to just above the entry and then onto it, so the view sees motion
        // before the click.
        QTest::mouseMove(view->viewport(), at - QPoint(0, 3));
        QTest::mouseMove(view->viewport(), at);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
        // Waiting for the popup to close shows that the click was taken as a choice.
        QTRY_VERIFY(!view->isVisible());
    }

    // A click on the channel number's up (or down) arrow.
    void stepNumber(bool up)
    {
        QSpinBox* spin = number();
        QStyleOptionSpinBox option;
        option.initFrom(spin);
        // The arrow rectangle comes from the spin box's own style with both arrows set, so the
        // click lands on the arrow whatever style is in use.
        option.subControls = QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown;
        option.frame = spin->hasFrame();
        const QRect arrow = spin->style()->subControlRect(QStyle::CC_SpinBox, &option,
                                                          up ? QStyle::SC_SpinBoxUp : QStyle::SC_SpinBoxDown, spin);
        QTest::mouseClick(spin, Qt::LeftButton, {}, arrow.center());
    }
    const std::string& cell(int column, int row) { return doc.channels().cell(column, row); }
    const std::string& extra(int column, int row) { return doc.extras().cell(column, row); }

    Codeplug doc;
    ChannelPage page{doc};
};

TEST_F(ChannelPageTest, EmptyChannelOffersOnlyTheReceiveFieldAndShowsNewChannelValues)
{
    // Row 5 is never filled, so it is an empty channel.
    showChannel(5);
    EXPECT_TRUE(edit("bsSkinEdit11")->isEnabled());
    EXPECT_TRUE(child<QSpinBox>(page, "bsSkinSpinEdit20")->isEnabled());
    for (const char* name :
         {"bsSkinEdit13", "bsSkinEdit8", "bsSkinComboBox19", "bsSkinComboBox23", "bsSkinComboBox24", "bsSkinComboBox31",
          "bsSkinComboBox32", "bsSkinCheckRadioBox7", "bsSkinCheckRadioBox2", "bsSkinCheckRadioBox3",
          "bsSkinCheckRadioBox5", "bsSkinCheckRadioBox15", "bsSkinCheckRadioBox4"}) {
        EXPECT_FALSE(child<QWidget>(page, name)->isEnabled()) << name;
    }
    // Although they are disabled, the fields already show the values that a new channel would get.
    EXPECT_EQ(box("bsSkinComboBox19")->currentIndex(), 0);
    EXPECT_EQ(shown(box("bsSkinComboBox24")), "高功率");
    EXPECT_EQ(shown(box("bsSkinComboBox31")), "宽带");
    EXPECT_EQ(shown(box("bsSkinComboBox32")), "禁用");
    EXPECT_TRUE(check("bsSkinCheckRadioBox2")->isChecked());
    EXPECT_TRUE(check("bsSkinCheckRadioBox3")->isChecked());
    EXPECT_FALSE(check("bsSkinCheckRadioBox7")->isChecked());

    // A disabled tone selector opens nothing, takes no keys and changes no cell.
    const auto before = snapshot(doc);
    QComboBox* decode = box("bsSkinComboBox19");
    QTest::mouseClick(decode, Qt::LeftButton, {}, decode->rect().center());
    QTest::keyClick(decode, Qt::Key_Down);
    EXPECT_FALSE(decode->view()->isVisible());
    EXPECT_EQ(decode->currentIndex(), 0);
    EXPECT_EQ(snapshot(doc), before);
}

TEST_F(ChannelPageTest, AFrequencyTypedOnAnEmptyChannelCreatesIt)
{
    showChannel(7);
    QLineEdit* rx = edit("bsSkinEdit11");
    rx->setFocus();
    QTest::keyClicks(rx, "44x6.00625");  // "x" is refused
    // The RX cell takes the filtered text while it is typed, but the tone cell stays empty until
    // Enter commits.
    EXPECT_EQ(cell(col::Rx, 7), "446.00625");
    EXPECT_EQ(cell(col::RxTone, 7), "");
    // Enter commits the frequency: TX copies RX, every other column takes its default, and the
    // controls that were locked become enabled.
    QTest::keyClick(rx, Qt::Key_Return);

    EXPECT_EQ(cell(col::Tx, 7), "446.00625");
    EXPECT_EQ(cell(col::RxTone, 7), "禁用");
    EXPECT_EQ(cell(col::Power, 7), "高功率");
    EXPECT_EQ(extra(xcol::TailElim, 7), "启用");
    EXPECT_EQ(extra(xcol::RxCode, 7), "0");
    EXPECT_TRUE(edit("bsSkinEdit13")->isEnabled());
    EXPECT_EQ(edit("bsSkinEdit13")->text().toStdString(), "446.00625");
    EXPECT_TRUE(box("bsSkinComboBox19")->isEnabled());
    EXPECT_TRUE(check("bsSkinCheckRadioBox4")->isEnabled());
    EXPECT_TRUE(check("bsSkinCheckRadioBox2")->isChecked());
    // Focus on the RX field leaves the document's current column at Rx.
    EXPECT_EQ(doc.currentColumn(), col::Rx);
}

TEST_F(ChannelPageTest, ThePointIsRefusedUntilThreeCharactersAndAfterTheFirst)
{
    showChannel(2);
    QLineEdit* rx = edit("bsSkinEdit11");
    rx->setFocus();
    QTest::keyClicks(rx, "46.2.5.5");
    EXPECT_EQ(rx->text().toStdString(), "462.55");
    QTest::keyClick(rx, Qt::Key_Tab);  // leaving the field commits
    EXPECT_FALSE(rx->hasFocus()) << "Tab moves on to the next control";
    // Committing pads the fraction to five digits, so 462.55 becomes 462.55000, and TX copies it.
    EXPECT_EQ(cell(col::Rx, 2), "462.55000");
    EXPECT_EQ(cell(col::Tx, 2), "462.55000");
}

TEST_F(ChannelPageTest, LoadingShowsTheCellsAndChangesNone)
{
    struct Row {
        const char* name;
        const char* rxCode;
        const char* rxTone;
        int expectedIndex;
    };
    // The code cell wins when it is a number in range (160). Otherwise the tone text is looked up:
    // 67.0 at entry 2, D023N at entry 53. 266 is out of range and OFF matches no entry, giving
    // index 0.
    const Row rows[] = {
        {"code cell names the tone", "160", "D023I", 160},
        {"empty code cell: the entry with the tone's text", "", "67.0", 2},
        {"code cell not a number: by text", "x1", "D023N", 53},
        {"code cell out of range, unknown text: index 0", "266", "OFF", 0},
    };
    // Each row uses its own channel from 10 upwards, so no row sees cells left by another.
    int row = 10;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        makeChannel(row, "450.12500");
        doc.channels().setCell(col::RxTone, row, r.rxTone);
        doc.extras().setCell(xcol::RxCode, row, r.rxCode);
        // The remaining fields are set away from their defaults, so a match shows the page
        // displayed the cell and not a default.
        doc.channels().setCell(col::Power, row, "低功率");
        doc.channels().setCell(col::Bandwidth, row, "窄带");
        doc.channels().setCell(col::Alias, row, "AB12");
        doc.extras().setCell(xcol::VoiceMode, row, "扰频");
        doc.extras().setCell(xcol::BusyLock, row, "启用");
        doc.channels().setCell(col::ScanAdd, row, "禁用");
        const auto before = snapshot(doc);
        showChannel(row);
        // Showing the channel must write back no cell, not even a reformatted copy of what it
        // shows.
        EXPECT_EQ(snapshot(doc), before);
        EXPECT_EQ(box("bsSkinComboBox19")->currentIndex(), r.expectedIndex);
        // The transmit tone keeps the value fillDefaults gave it, which the encode list shows at
        // index 0.
        EXPECT_EQ(box("bsSkinComboBox23")->currentIndex(), 0);
        EXPECT_EQ(edit("bsSkinEdit11")->text().toStdString(), "450.12500");
        EXPECT_EQ(edit("bsSkinEdit8")->text().toStdString(), "AB12");
        EXPECT_EQ(shown(box("bsSkinComboBox24")), "低功率");
        EXPECT_EQ(shown(box("bsSkinComboBox31")), "窄带");
        EXPECT_EQ(shown(box("bsSkinComboBox32")), "扰频");
        // BusyLock set to 启用 ticks box 7, ScanAdd set to 禁用 clears box 2, and box 3 reflects the
        // TailElim default of 启用.
        EXPECT_TRUE(check("bsSkinCheckRadioBox7")->isChecked());
        EXPECT_FALSE(check("bsSkinCheckRadioBox2")->isChecked());
        EXPECT_TRUE(check("bsSkinCheckRadioBox3")->isChecked());
        ++row;
    }
}

TEST_F(ChannelPageTest, ChoicesAndTicksWriteTheirCells)
{
    makeChannel(3, "462.56250");
    showChannel(3);
    // Entry 160 is "D023I", entry 2 "67.0".
    pick(box("bsSkinComboBox19"), 160);
    EXPECT_EQ(cell(col::RxTone, 3), "D023I");
    // The index of the chosen entry goes to the extras table beside the tone text in the channel
    // table.
    EXPECT_EQ(extra(xcol::RxCode, 3), "160");
    pick(box("bsSkinComboBox23"), 2);
    EXPECT_EQ(cell(col::TxTone, 3), "67.0");
    EXPECT_EQ(extra(xcol::TxCode, 3), "2");

    struct Choice {
        const char* list;
        int index;
        bool extras;
        int column;
        const char* written;
    };
    const Choice choices[] = {
        {"bsSkinComboBox24", 0, false, col::Power, "低功率"},
        {"bsSkinComboBox31", 0, false, col::Bandwidth, "窄带"},
        {"bsSkinComboBox32", 1, true, xcol::VoiceMode, "压扩"},
    };
    for (const Choice& c : choices) {
        SCOPED_TRACE(c.list);
        pick(box(c.list), c.index);
        EXPECT_EQ(c.extras ? extra(c.column, 3) : cell(c.column, 3), c.written);
    }

    struct Tick {
        const char* box;
        bool extras;
        int column;
        const char* afterClick;
    };
    // One click toggles each box from the value fillDefaults set, so afterClick is the opposite of
    // that default; for example ScanAdd starts ticked and becomes 禁用.
    const Tick ticks[] = {
        {"bsSkinCheckRadioBox7", true, xcol::BusyLock, "启用"}, {"bsSkinCheckRadioBox2", false, col::ScanAdd, "禁用"},
        {"bsSkinCheckRadioBox3", true, xcol::TailElim, "禁用"}, {"bsSkinCheckRadioBox5", false, col::Dtmf, "启用"},
        {"bsSkinCheckRadioBox15", false, col::PttId, "启用"},   {"bsSkinCheckRadioBox4", true, xcol::Vox, "启用"},
    };
    for (const Tick& t : ticks) {
        SCOPED_TRACE(t.box);
        QCheckBox* b = check(t.box);
        // The click lands 8 pixels from the left edge at mid height.
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));
        EXPECT_EQ(t.extras ? extra(t.column, 3) : cell(t.column, 3), t.afterClick);
    }
}

TEST_F(ChannelPageTest, ListsFollowTheKeyboard)
{
    makeChannel(3, "462.56250");
    showChannel(3);
    struct Row {
        const char* list;
        Qt::Key key;
        bool extras;
        int column;
        const char* written;
    };
    // Each key moves from the default: Down takes the tone list to entry 1, Up takes power and
    // bandwidth to entry 0, and End takes voice mode to its last entry.
    const Row rows[] = {
        {"bsSkinComboBox19", Qt::Key_Down, false, col::RxTone, "63.0"},  // entry 1
        {"bsSkinComboBox24", Qt::Key_Up, false, col::Power, "低功率"},
        {"bsSkinComboBox31", Qt::Key_Up, false, col::Bandwidth, "窄带"},
        {"bsSkinComboBox32", Qt::Key_End, true, xcol::VoiceMode, "扰频"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.list);
        QComboBox* list = box(r.list);
        list->setFocus();
        QTest::keyClick(list, r.key);
        EXPECT_EQ(r.extras ? extra(r.column, 3) : cell(r.column, 3), r.written);
    }
    // The keyboard path writes the code cell too, so entry 1 gives the code 1.
    EXPECT_EQ(extra(xcol::RxCode, 3), "1");
}

TEST_F(ChannelPageTest, TheToneListShowsFifteenEntriesAtATime)
{
    makeChannel(3, "462.56250");
    showChannel(3);
    QComboBox* decode = box("bsSkinComboBox19");
    QTest::mouseClick(decode, Qt::LeftButton, {}, decode->rect().center());
    QAbstractItemView* view = decode->view();
    QTRY_VERIFY(view->isVisible());
    // The rows hit just inside the top and bottom of the viewport are the first and last visible
    // entries, so 15 visible entries means bottom minus top is 14.
    const int top = view->indexAt(QPoint(4, 2)).row();
    const int bottom = view->indexAt(QPoint(4, view->viewport()->height() - 2)).row();
    EXPECT_EQ(bottom - top + 1, 15);
    // Escape closes the popup so it does not stay open after the test.
    QTest::keyClick(view, Qt::Key_Escape);
}

TEST_F(ChannelPageTest, TheChannelNumberIsTypedAndStepped)
{
    makeChannel(12, "450.00000");
    makeChannel(13, "451.00000");
    QSpinBox* spin = number();
    QLineEdit* rx = edit("bsSkinEdit11");
    spin->setFocus();
    // selectAll makes the typed 12 replace the current number instead of adding to it.
    spin->selectAll();
    QTest::keyClicks(spin, "12");
    // Return commits the typed number and loads channel 12 into the fields.
    QTest::keyClick(spin, Qt::Key_Return);
    EXPECT_EQ(doc.currentRow(), 12);
    EXPECT_EQ(rx->text().toStdString(), "450.00000");
    // The Up and Down keys step by one and load the new row each time, as the arrow clicks below
    // do.
    QTest::keyClick(spin, Qt::Key_Up);
    EXPECT_EQ(doc.currentRow(), 13);
    EXPECT_EQ(rx->text().toStdString(), "451.00000");
    QTest::keyClick(spin, Qt::Key_Down);
    EXPECT_EQ(doc.currentRow(), 12);
    stepNumber(true);
    EXPECT_EQ(doc.currentRow(), 13);
    stepNumber(false);
    // From 13, two down clicks reach 11, a row that was never filled, so the RX field is empty.
    stepNumber(false);
    EXPECT_EQ(doc.currentRow(), 11);
    EXPECT_TRUE(rx->text().isEmpty()) << "channel 11 is empty";
    spin->selectAll();
    // The test checks only that 128 is not exceeded, not which of the typed digits remain.
    QTest::keyClicks(spin, "1290");  // at most three characters, at most 128
    EXPECT_LE(spin->value(), 128);
}

TEST_F(ChannelPageTest, TextEntersTheFieldsOnlyThroughTheirFilters)
{
    makeChannel(1, "462.55000");
    showChannel(1);
    for (const char* field : {"bsSkinEdit11", "bsSkinEdit13", "bsSkinEdit8"}) {
        // For each field and each way of pasting, a paste of 9x9 leaves the text as it was before.
        for (const auto& [way, name] : test::kPasteWays) {
            SCOPED_TRACE(std::string(name) + " into " + field);
            if (!test::platformCanPaste(way))
                continue;  // no selection on this platform
            QLineEdit* line = edit(field);
            line->setFocus();
            const QString before = line->text();
            test::paste(line, QStringLiteral("9x9"), way);
            EXPECT_EQ(line->text(), before);
        }
    }

    // Committed input-method text passes the filters character by character.
    struct Ime {
        const char* field;
        const char* committed;
        int column;
        const char* cellAfter;
    };
    const Ime imes[] = {{"bsSkinEdit11", "4a6.2.5", col::Rx, "462.5"},
                        {"bsSkinEdit13", "4x5x1", col::Tx, "451"},
                        {"bsSkinEdit8", "a!b$c", col::Alias, "ABC"}};
    for (const Ime& i : imes) {
        SCOPED_TRACE(i.field);
        QLineEdit* field = edit(i.field);
        field->setFocus();
        field->selectAll();
        // Backspace on the selection empties the field, so the commit string becomes the whole new
        // text.
        QTest::keyClick(field, Qt::Key_Backspace);
        QInputMethodEvent ime;
        ime.setCommitString(QString::fromUtf8(i.committed));
        QApplication::sendEvent(field, &ime);
        EXPECT_EQ(field->text().toStdString(), i.cellAfter);
        // Tracing "4a6.2.5": a is dropped, the point after "46" is refused, and the point after
        // "462" is kept, giving 462.5. The cell takes it at once and is not padded, since nothing
        // committed it.
        EXPECT_EQ(cell(i.column, 1), i.cellAfter);
    }
}

TEST_F(ChannelPageTest, AliasIsUpperCasedAndFiltered)
{
    makeChannel(4, "450.00000");
    showChannel(4);
    QLineEdit* alias = edit("bsSkinEdit8");
    alias->setFocus();
    // Only focusing the alias field sets the current column to Alias.
    EXPECT_EQ(doc.currentColumn(), col::Alias);
    QTest::keyClicks(alias, "ab!c-1\"9z");
    // From ab!c-1"9z, letters are upper-cased, the hyphen and digits stay, and the ! and the quote
    // are refused. The final z does not enter, leaving six characters with the cursor at their
    // end.
    EXPECT_EQ(alias->text().toStdString(), "ABC-19");
    EXPECT_EQ(cell(col::Alias, 4), "ABC-19");
    EXPECT_EQ(alias->cursorPosition(), 6);
}

TEST_F(ChannelPageTest, ChangingTheNumberNormalisesTheChannelEditedOnThePage)
{
    makeChannel(1, "450.00000");
    makeChannel(2, "451.00000");
    showChannel(1);
    QLineEdit* rx = edit("bsSkinEdit11");
    QLineEdit* tx = edit("bsSkinEdit13");
    // The TX field does nothing when it loses the focus, so only the number change can normalise it.
    tx->setFocus();
    tx->selectAll();
    QTest::keyClick(tx, Qt::Key_Backspace);
    QTest::keyClicks(tx, "455.1");
    // Stepping up commits row 1's TX text, padded to 455.10000, before row 2 is loaded.
    stepNumber(true);
    EXPECT_EQ(cell(col::Tx, 1), "455.10000");
    // The TX commit leaves row 1's RX cell as it was.
    EXPECT_EQ(cell(col::Rx, 1), "450.00000");
    EXPECT_EQ(doc.currentRow(), 2);
    EXPECT_EQ(rx->text().toStdString(), "451.00000");
}

TEST_F(ChannelPageTest, ErasingTheFrequencyOfAChannelAndChangingTheNumberEmptiesIt)
{
    makeChannel(6, "450.00000");
    showChannel(6);
    QLineEdit* rx = edit("bsSkinEdit11");
    rx->setFocus();
    rx->selectAll();
    QTest::keyClick(rx, Qt::Key_Backspace);
    // The empty RX cell is written at once, but the other cells keep their values until the number
    // changes.
    EXPECT_EQ(cell(col::Rx, 6), "");
    QSpinBox* spin = number();
    spin->setFocus();
    spin->selectAll();
    QTest::keyClicks(spin, "8");
    QTest::keyClick(spin, Qt::Key_Return);
    ASSERT_EQ(doc.currentRow(), 8);
    // Leaving a channel with an empty RX empties its other cells too, so row 6 becomes an empty
    // channel again.
    EXPECT_EQ(cell(col::Tx, 6), "");
    EXPECT_EQ(cell(col::Power, 6), "");
    EXPECT_EQ(extra(xcol::TailElim, 6), "");
}

TEST_F(ChannelPageTest, SingleHeadKeepsVoxDisabledForEveryChannelShowingItsTick)
{
    makeChannel(1, "450.00000");
    makeChannel(2, "451.00000");
    doc.extras().setCell(xcol::Vox, 2, "启用");
    QCheckBox* vox = check("bsSkinCheckRadioBox4");
    // With setCommunicationMode(12), VOX stays disabled on every row, filled or empty, while its
    // tick still shows the row's cell.
    page.setCommunicationMode(12);
    for (int row : {1, 2, 3}) {
        SCOPED_TRACE(row);
        showChannel(row);
        EXPECT_FALSE(vox->isEnabled());
        EXPECT_EQ(vox->isChecked(), row == 2);
        // Busy lock is enabled only on the filled rows 1 and 2; row 3 is an empty channel.
        EXPECT_EQ(check("bsSkinCheckRadioBox7")->isEnabled(), row != 3);
    }
    showChannel(2);
    // Switching to 13 while row 2 is shown enables VOX again and leaves the row's VOX cell
    // unchanged.
    page.setCommunicationMode(13);
    EXPECT_TRUE(vox->isEnabled());
    EXPECT_EQ(extra(xcol::Vox, 2), "启用");
}

}  // namespace
}  // namespace qx
