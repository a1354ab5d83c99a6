/*
 * Turns grid input into changes on the Codeplug. click makes a cell current, picks the editor for
 * it and flips the word in a toggle column. The key functions filter typed characters, empty cells
 * or swap a channel with its neighbour. The auto add entry points end in addAfter, which writes
 * the next row's RX one step above the current one. Every operation after click reads the
 * document's current cell, so the current cell must be set before them.
 */
#include "model/grid_editing.h"

#include <string_view>

#include "model/codeplug.h"
#include "model/frequency.h"

namespace qx::grid {

namespace {

// aliasKeyAccepted refuses any key found in this list; every other printable key passes, including
// characters above ASCII.
constexpr std::u32string_view kAliasRefusedSigns = U"\"\\!$%&'(),:;<=>?@[]^`{|}~";
// Auto add reads the RX cell in 10 Hz units; a text of more than 1 000 000 009 whole megahertz is
// no number to it, so it adds nothing.
constexpr MegahertzReading kAutoAddReading{5, 1000000009, false, {}};

// Any non-empty text counts as filled, even a lone space, so the test says nothing about whether
// the text is a valid value.
bool filled(const Codeplug& doc, int column, int row) { return !doc.channels().cell(column, row).empty(); }

// Power, bandwidth and the three switches: the word a click puts in, given what the cell holds.
std::optional<std::string> toggled(const Codeplug& doc, int column, const std::string& text)
{
    const DisplayWords& w = doc.words();
    // The match is exact against the current display words, so any other text moves to the first
    // word. An empty Power cell becomes w.high, and a Dtmf cell holding neither word becomes
    // w.off.
    switch (column) {
    case col::Power: return text == w.high ? w.low : w.high;
    case col::Bandwidth: return text == w.wide ? w.narrow : w.wide;
    case col::ScanAdd:
    case col::Dtmf:
    case col::PttId: return text == w.off ? w.on : w.off;
    default: return std::nullopt;
    }
}

// Row `row` + 1 gets RX = RX(row) + step (wrapping into the band-1 receive range), normalised,
// with defaults; it becomes the current row.
bool addAfter(Codeplug& doc, int row)
{
    // Row 0 is refused, and so is the last row, which has no row after it; rows 1 to kChannelCount
    // - 1 can be extended.
    if (row < 1 || row >= kChannelCount)
        return false;
    auto limits = bandLimits(doc.settings().text(keys::BandRx));
    // No blanks are skipped and large values are not held, so an RX text with spaces, or one too
    // large, stops auto add.
    const auto rx = parseMegahertz(doc.channels().cell(col::Rx, row), kAutoAddReading);
    if (!limits || !rx)
        return false;
    // RX "469.99" with Step index 4 gives 46999000 + 2500 = 47001500. With "400-470MHz" that is
    // above 47000000, so f wraps to 40000000. A value exactly on the high edge is kept.
    std::int64_t f = rx->units + stepUnits(doc.settings().value(keys::Step));
    if (f > limits->second * kUnitsPerMHz)
        f = limits->first * kUnitsPerMHz;
    const int next = row + 1;
    // The new row becomes current before its RX is written and sent, and defaults are filled last.
    doc.setCurrentRow(next);
    doc.channels().setCell(col::Rx, next, megahertzText(f));
    doc.sendcell(col::Rx, next);
    doc.fillDefaults(next);
    return true;
}

}  // namespace

bool frequencyKeyAccepted(std::string_view text, char32_t key)
{
    if (key == kBackspace || (key >= U'0' && key <= U'9'))
        return true;
    // "." needs three characters already typed and no earlier point: after "46" it is refused,
    // after "462" it is taken once.
    if (key == U'.')
        return text.size() >= 3 && text.find('.') == std::string_view::npos;
    return false;
}

bool aliasKeyAccepted(char32_t key)
{
    if (key == kBackspace || key == kEnter)
        return true;
    // Backspace (8) and Enter (13) have already passed, so all other codes below 32 are refused,
    // and so is DEL.
    if (key < 32 || key == 127)
        return false;
    return kAliasRefusedSigns.find(key) == std::u32string_view::npos;
}

Editor click(Codeplug& doc, int column, int row, bool& suppressToggle)
{
    // The column and row are read back because the editor and the toggle must follow the cell the
    // document actually made current.
    doc.setCurrent(column, row);
    column = doc.currentColumn();
    row = doc.currentRow();
    const bool hasRx = filled(doc, col::Rx, row);
    Editor editor = Editor::None;
    switch (column) {
    case col::Rx: editor = Editor::Frequency; break;
    // Only RX opens an editor on an empty row; TX, tones and alias wait until RX is filled.
    case col::Tx: editor = hasRx ? Editor::Frequency : Editor::None; break;
    case col::RxTone:
    case col::TxTone: editor = hasRx ? Editor::Tone : Editor::None; break;
    case col::Alias: editor = hasRx ? Editor::Alias : Editor::None; break;
    case col::Power:
    case col::Bandwidth:
    case col::ScanAdd:
    case col::Dtmf:
    case col::PttId:
        // suppressToggle skips one flip only: it is cleared below for every column, whether or not
        // it was used.
        if (hasRx && !suppressToggle) {
            if (auto word = toggled(doc, column, doc.channels().cell(column, row)))
                doc.channels().setCell(column, row, *word);
        }
        break;
    default: break;
    }
    suppressToggle = false;
    return editor;
}

void deleteKey(Codeplug& doc)
{
    const int row = doc.currentRow();
    if (row < 1)
        return;
    // The TableUpdate stays alive through the whole loop, so all the cleared columns of the row
    // are written inside it.
    TableUpdate update(doc.channels());
    for (int c = col::Rx; c <= col::Alias; ++c)
        doc.channels().setCell(c, row, {});
}

bool backspaceKey(Codeplug& doc)
{
    const int column = doc.currentColumn();
    const int row = doc.currentRow();
    if (column != col::Rx && column != col::Tx)
        return false;
    // Only a nine-character text is emptied, the width a normalised frequency has; anything
    // shorter is left alone.
    if (doc.channels().cell(column, row).size() != 9)
        return false;
    doc.channels().setCell(column, row, {});
    return true;
}

bool moveChannel(Codeplug& doc, int delta)
{
    // Pending edits are committed before the current cell and its neighbour are checked.
    doc.sendallcell();
    const int column = doc.currentColumn();
    const int row = doc.currentRow();
    const int target = row + delta;
    // The test is on the current column's cell, not on RX. Column 0 is refused, and the target
    // must lie between 1 and kChannelCount.
    if (column < 1 || !filled(doc, column, row) || target < 1 || target > kChannelCount)
        return false;
    // swapChannels gets the lower-numbered row of the pair: from row 5, delta +1 passes 5 and
    // delta -1 passes 4.
    doc.swapChannels(delta > 0 ? row : target);
    doc.setCurrentRow(target);
    return true;
}

AutoAddResult autoAddPress(Codeplug& doc)
{
    const std::string range = doc.settings().text(keys::BandRx);
    // Without band limits the result is the default one, which selects nothing.
    if (!bandLimits(range))
        return {};
    // Row 0 is moved to row 1 before anything is written.
    if (doc.currentRow() < 1)
        doc.setCurrentRow(1);
    const int row = doc.currentRow();
    if (!filled(doc, col::Rx, row)) {
        // bandLimits has just read digits there, so "400-470MHz" puts "400" into an empty RX.
        doc.channels().setCell(col::Rx, row, range.substr(0, 3));
        doc.sendcell(col::Rx, row);
        doc.fillDefaults(row);
        return {true};
    }
    // RX is filled but RX tone is not: the cells are committed and no new row is added.
    if (!filled(doc, col::RxTone, row)) {
        doc.sendallcell();
        return {};
    }
    return {addAfter(doc, row)};
}

// Unlike the button press, the current row is used as it is, so row 0 simply adds nothing.
AutoAddResult autoAddNext(Codeplug& doc) { return {addAfter(doc, doc.currentRow())}; }

}  // namespace qx::grid
