/*
 * Tests the grid's editing rules on a Codeplug: key filters for the frequency and alias editors,
 * what a click does in each column, the backspace, delete and move keys on channel rows, and
 * auto-add. Auto-add fills the next row one step above the current channel and stays within the
 * receive band. GridDoc gives a document with rows 3 and 4 filled.
 */
#include "model/grid_editing.h"

#include <gtest/gtest.h>

#include <string>

#include "model/codeplug.h"

namespace qx {
namespace {

TEST(GridKeys, FrequencyFilterLetsDigitsAndOnePointAfterThreeCharacters)
{
    struct Case {
        const char* text;
        char32_t key;
        bool accepted;
    };
    const Case cases[] = {
        {"", U'4', true},    {"462.5", U'9', true}, {"", grid::kBackspace, true},
        {"46", U'.', false}, {"462", U'.', true},   {"462.5", U'.', false},
        {"", U'a', false},   {"", U'-', false},     {"", grid::kEnter, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(grid::frequencyKeyAccepted(c.text, c.key), c.accepted)
            << '"' << c.text << "\" + " << static_cast<unsigned>(c.key);
}

TEST(GridKeys, AliasFilterRefusesControlsAndSigns)
{
    for (char32_t key : {U'A', U'z', U'7', U'-', U'*', U' ', U'中', grid::kBackspace, grid::kEnter})
        EXPECT_TRUE(grid::aliasKeyAccepted(key)) << static_cast<unsigned>(key);
    // Escape, delete and tab are refused as controls, though backspace and enter pass.
    for (char32_t key : {U'"', U'|', U'@', U'~', char32_t{27}, char32_t{127}, char32_t{9}})
        EXPECT_FALSE(grid::aliasKeyAccepted(key)) << static_cast<unsigned>(key);
}

struct GridDoc {
    Codeplug doc;
    GridDoc()
    {
        // A single receive range, the limits auto-add works within.
        doc.settings().assignText(keys::BandRx, "400-470MHz");
        fill(3, "438.50000");
        fill(4, "440.00000");
    }
    void fill(int row, const char* rx)
    {
        doc.channels().setCell(col::Rx, row, rx);
        // Fills the row's other cells with their defaults, so the row is a filled channel whose
        // switch cells a click can toggle.
        doc.fillDefaults(row);
    }
    const std::string& cell(int column, int row) const { return doc.channels().cell(column, row); }
};

TEST(GridClick, TogglesASwitchOfAFilledChannelUnlessSuppressedAndNamesTheEditor)
{
    GridDoc g;
    const std::string power = g.cell(col::Power, 3);
    bool suppress = false;
    // A switch click changes the cell in place and opens no editor, and the current cell moves to
    // the clicked one.
    EXPECT_EQ(grid::click(g.doc, col::Power, 3, suppress), grid::Editor::None);
    EXPECT_NE(g.cell(col::Power, 3), power);
    EXPECT_EQ(g.doc.currentColumn(), col::Power);
    EXPECT_EQ(g.doc.currentRow(), 3);

    // Set as for a move by an arrow key. The next click toggles nothing and clears the flag.
    suppress = true;
    EXPECT_EQ(grid::click(g.doc, col::Power, 3, suppress), grid::Editor::None);
    EXPECT_NE(g.cell(col::Power, 3), power) << "an arrow key's move toggles nothing";
    EXPECT_FALSE(suppress) << "the flag serves one click";

    const std::string emptyPower = g.cell(col::Power, 5);
    EXPECT_EQ(grid::click(g.doc, col::Power, 5, suppress), grid::Editor::None);
    EXPECT_EQ(g.cell(col::Power, 5), emptyPower) << "an empty channel has nothing to toggle";

    // On an empty row only Rx opens an editor. Tx and Alias open theirs only on a filled row.
    EXPECT_EQ(grid::click(g.doc, col::Rx, 5, suppress), grid::Editor::Frequency) << "RX starts a channel";
    EXPECT_EQ(grid::click(g.doc, col::Tx, 5, suppress), grid::Editor::None);
    EXPECT_EQ(grid::click(g.doc, col::Tx, 3, suppress), grid::Editor::Frequency);
    EXPECT_EQ(grid::click(g.doc, col::RxTone, 3, suppress), grid::Editor::Tone);
    EXPECT_EQ(grid::click(g.doc, col::Alias, 3, suppress), grid::Editor::Alias);
    EXPECT_EQ(grid::click(g.doc, col::Alias, 5, suppress), grid::Editor::None);
}

TEST(GridRows, DeleteBackspaceAndMove)
{
    GridDoc g;
    g.doc.setCurrent(col::Tx, 3);
    // Empties a committed Tx frequency while Rx keeps its own.
    EXPECT_TRUE(grid::backspaceKey(g.doc));
    EXPECT_EQ(g.cell(col::Tx, 3), "");
    EXPECT_EQ(g.cell(col::Rx, 3), "438.50000");
    g.doc.channels().setCell(col::Tx, 3, "438.5");
    // "438.5" is not the nine-character form, so backspace leaves it.
    EXPECT_FALSE(grid::backspaceKey(g.doc)) << "only a committed nine-character frequency";
    g.doc.setCurrent(col::Alias, 3);
    EXPECT_FALSE(grid::backspaceKey(g.doc));

    g.doc.setCurrent(col::Rx, 4);
    // Moving up swaps channel 4 with channel 3 above it.
    EXPECT_TRUE(grid::moveChannel(g.doc, -1));
    EXPECT_EQ(g.cell(col::Rx, 3), "440.00000");
    EXPECT_EQ(g.cell(col::Rx, 4), "438.50000");
    EXPECT_EQ(g.doc.currentRow(), 3) << "the position follows the moved channel";
    g.doc.setCurrent(col::Rx, 1);
    EXPECT_FALSE(grid::moveChannel(g.doc, -1)) << "an empty cell does not move";

    g.doc.setCurrent(col::Rx, 3);
    // Delete empties Rx through Alias but keeps the channel number "003" and the ">>" cell.
    grid::deleteKey(g.doc);
    for (int c = col::Rx; c <= col::Alias; ++c)
        EXPECT_EQ(g.cell(c, 3), "") << "column " << c;
    EXPECT_EQ(g.cell(col::Number, 3), "003");
    EXPECT_EQ(g.cell(col::More, 3), ">>");
}

TEST(GridAutoAdd, StartsAtTheLowEdgeAddsOneStepAboveAndWraps)
{
    Codeplug doc;
    doc.settings().assignText(keys::BandRx, "400-470MHz");
    doc.setCurrent(col::Rx, 1);
    // A press on an empty row puts the low edge there. A press with row 1 filled adds row 2 one
    // step above it.
    EXPECT_TRUE(grid::autoAddPress(doc).select);
    EXPECT_EQ(doc.channels().cell(col::Rx, 1), "400.00000");

    EXPECT_TRUE(grid::autoAddPress(doc).select);
    EXPECT_EQ(doc.currentRow(), 2);
    EXPECT_EQ(doc.channels().cell(col::Rx, 2), "400.02500") << "25 kHz, the default step";

    doc.settings().assign(keys::Step, 1);
    EXPECT_TRUE(grid::autoAddNext(doc).select);
    // 400.02500 plus 6.25 kHz gives 400.03125 in ten-hertz units: 40002500 + 625 = 40003125.
    EXPECT_EQ(doc.channels().cell(col::Rx, 3), "400.03125") << "6.25 kHz in integer units";

    doc.channels().setCell(col::Rx, 3, "469.99500");
    EXPECT_TRUE(grid::autoAddNext(doc).select);
    // 469.99500 plus 6.25 kHz is 470.00125, above the 470 edge, so it wraps to 400.00000.
    EXPECT_EQ(doc.channels().cell(col::Rx, 4), "400.00000") << "above the high edge wraps to the low edge";

    doc.setCurrent(col::Rx, kChannelCount);
    doc.channels().setCell(col::Rx, kChannelCount, "450.00000");
    EXPECT_FALSE(grid::autoAddNext(doc).select) << "nothing after channel 128";

    Codeplug noBand;
    // An empty range text gives no limits, so the press adds nothing and does not select.
    noBand.settings().setBandList(keys::BandRx, {""}, 0);
    noBand.setCurrent(col::Rx, 1);
    EXPECT_FALSE(grid::autoAddPress(noBand).select);
    EXPECT_EQ(noBand.channels().cell(col::Rx, 1), "") << "a range without limits adds nothing";
}

}  // namespace
}  // namespace qx
