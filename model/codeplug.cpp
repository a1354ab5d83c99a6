/*
 * Keeps the editor's document and applies the channel operations to its two parallel tables:
 * ChannelTable columns Rx to Alias and ChannelExtras columns TailElim to VoiceMode, which every
 * row operation changes together. Edits reach the history through the tables' observers. Commands
 * that write many cells wrap them in a TableUpdate, and reword keeps the history quiet while it
 * rewrites words. A cell commit runs commitCurrentCell before EditHistory::commitEdit, so the step
 * it closes holds normalised and completed values. Switch cells hold the current DisplayWords
 * texts, and rewordedText maps older or recognised texts onto them.
 */
#include "model/codeplug.h"

#include <algorithm>
#include <span>
#include <utility>

#include "model/frequency.h"

namespace qx {
namespace {

// Row 0 is the header row; only rows 1..kChannelCount hold channels.
bool isChannelRow(int row) { return row >= 1 && row <= kChannelCount; }

// The words a switch-like column holds; none for the other columns.
std::span<const Word> wordsOf(bool extras, int column)
{
    // The arrays are static, so the returned spans stay valid after the call. Tone columns list
    // only Off, since any other tone text is a tone value rather than a word.
    static constexpr Word kOff[] = {Word::Off};
    static constexpr Word kSwitch[] = {Word::Off, Word::On};
    static constexpr Word kPower[] = {Word::High, Word::Low};
    static constexpr Word kBandwidth[] = {Word::Narrow, Word::Wide};
    static constexpr Word kVoice[] = {Word::Off, Word::Compander, Word::Scrambler};
    if (!extras) {
        switch (column) {
        case col::RxTone:
        case col::TxTone: return kOff;
        case col::Power: return kPower;
        case col::Bandwidth: return kBandwidth;
        case col::ScanAdd:
        case col::Dtmf:
        case col::PttId: return kSwitch;
        default: return {};
        }
    }
    switch (column) {
    case xcol::TailElim:
    case xcol::Vox:
    case xcol::BusyLock: return kSwitch;
    case xcol::VoiceMode: return kVoice;
    default: return {};
    }
}

// `text` refers into the table, so the new text is built as a separate string before setCell
// replaces it. A cell is written only when its text actually changes.
void rewordCell(TextTable& table, bool extras, int column, int row, const DisplayWords& previous,
                const DisplayWords& current)
{
    const std::string& text = table.cell(column, row);
    std::string reworded = rewordedText(extras, column, text, previous, current);
    if (reworded != text)
        table.setCell(column, row, std::move(reworded));
}

}  // namespace

std::string rewordedText(bool extras, int column, const std::string& text, const DisplayWords& previous,
                         const DisplayWords& current)
{
    // Empty cells stay empty, so unused channel rows never receive words.
    if (text.empty())
        return text;
    // The first word of the column whose recognised form or previous text matches wins. Example: a
    // Power cell holding "High", with simplified Chinese as current words, returns "高功率". A tone
    // cell holding "88.5" matches no Off form and is returned unchanged. Columns without words
    // skip the loop.
    for (Word w : wordsOf(extras, column)) {
        if (isRecognisedForm(w, text) || text == previous.get(w))
            return current.get(w);
    }
    return text;
}

// Members are built in declaration order, so tones_ is built before words_ and takes its Off word
// from a separate simplifiedChinese() rather than from words_.
Codeplug::Codeplug() : tones_(DisplayWords::simplifiedChinese().off), words_(DisplayWords::simplifiedChinese()) {}

// history_ is left out, so its default initialiser builds a fresh history bound to this object,
// not recording until started.
Codeplug::Codeplug(const Codeplug& other)
    : settings_(other.settings_), channels_(other.channels_), extras_(other.extras_), tones_(other.tones_),
      words_(other.words_), currentRow_(other.currentRow_), currentColumn_(other.currentColumn_)
{}

// The history stays this object's own; only the document data and the position are replaced.
Codeplug& Codeplug::operator=(const Codeplug& other)
{
    if (this == &other)
        return *this;
    settings_ = other.settings_;
    channels_ = other.channels_;
    extras_ = other.extras_;
    tones_ = other.tones_;
    words_ = other.words_;
    currentRow_ = other.currentRow_;
    currentColumn_ = other.currentColumn_;
    return *this;
}

// Out-of-range rows are clamped: 0 becomes 1, and kChannelCount + 5 becomes kChannelCount.
void Codeplug::setCurrentRow(int row) { currentRow_ = std::clamp(row, 1, kChannelCount); }

void Codeplug::setCurrentColumn(int column) { currentColumn_ = std::clamp(column, 0, col::Count - 1); }

void Codeplug::setCurrent(int column, int row)
{
    setCurrentColumn(column);
    setCurrentRow(row);
}

void Codeplug::sendcell(int column, int row)
{
    // The header row and rows past the last channel are never normalised.
    if (!isChannelRow(row))
        return;
    const auto normalised =
        normaliseFrequency(channels_.cell(column, row), settings_.activeRxRange(), settings_.value(keys::Step));
    // When normaliseFrequency yields nothing, the cell keeps the text as typed.
    if (normalised)
        channels_.setCell(column, row, *normalised);
}

void Codeplug::sendallcell()
{
    // The cell is completed before the history step is closed, so the step holds the normalised
    // and defaulted values rather than the raw typing.
    commitCurrentCell();
    history_.commitEdit();
}

void Codeplug::commitCurrentCell()
{
    const int r = currentRow_;
    const int c = currentColumn_;
    if (!isChannelRow(r))
        return;
    // fillDefaults always writes RxTone. A filled RX beside an empty RxTone therefore marks a row
    // not yet completed, whichever of its cells is current.
    if (!channels_.cell(col::Rx, r).empty() && channels_.cell(col::RxTone, r).empty()) {
        // A new channel. Its RX is normalised whichever field was left, so TX copies a clean value.
        sendcell(col::Rx, r);
        fillDefaults(r);
        return;
    }
    // Only a non-empty RX or TX is normalised; an emptied TX stays empty.
    if ((c == col::Rx || c == col::Tx) && !channels_.cell(c, r).empty()) {
        sendcell(c, r);
        return;
    }
    // Reached for a completed row. With its RX cleared the row no longer counts as a channel, so
    // its other cells are emptied too. Example: clearing RX of a full channel while RX is current
    // skips both cases above and deletes the row.
    if (channels_.cell(col::Rx, r).empty())
        deleteChannel(r);
}

void Codeplug::fillDefaults(int row)
{
    if (!isChannelRow(row))
        return;
    TableUpdate update(channels_, extras_);
    channels_.setCell(col::RxTone, row, words_.off);
    // TX copies RX after commitCurrentCell has already normalised RX.
    channels_.setCell(col::Tx, row, channels_.cell(col::Rx, row));
    channels_.setCell(col::TxTone, row, words_.off);
    channels_.setCell(col::Power, row, words_.high);
    channels_.setCell(col::Bandwidth, row, words_.wide);
    channels_.setCell(col::ScanAdd, row, words_.on);
    channels_.setCell(col::Dtmf, row, words_.off);
    channels_.setCell(col::PttId, row, words_.off);
    channels_.setCell(col::Alias, row, "");
    extras_.setCell(xcol::TailElim, row, words_.on);
    extras_.setCell(xcol::Vox, row, words_.off);
    extras_.setCell(xcol::BusyLock, row, words_.off);
    // Code index 0 goes with the Off tone words written above. sendCTC pairs tone and code cells
    // the same way, and reword keeps tone entry 0 on the Off word.
    extras_.setCell(xcol::RxCode, row, "0");
    extras_.setCell(xcol::TxCode, row, "0");
    extras_.setCell(xcol::VoiceMode, row, words_.off);
}

void Codeplug::clearAllChannels()
{
    // The outer update spans every deleteChannel, each of which opens its own update of the same
    // tables.
    TableUpdate update(channels_, extras_);
    for (int row = 1; row <= kChannelCount; ++row)
        deleteChannel(row);
}

void Codeplug::turnVoxOffEverywhere()
{
    // Only the extras table changes here.
    TableUpdate update(extras_);
    for (int row = 1; row <= kChannelCount; ++row) {
        // Cells holding the Off word, any other text or nothing are left alone.
        if (extras_.cell(xcol::Vox, row) == words_.on)
            extras_.setCell(xcol::Vox, row, words_.off);
    }
}

void Codeplug::deleteChannel(int row)
{
    if (!isChannelRow(row))
        return;
    TableUpdate update(channels_, extras_);
    // The two loops cover the full column ranges that make up a channel row, in the same order as
    // ChannelRow in the history.
    for (int c = col::Rx; c <= col::Alias; ++c)
        channels_.setCell(c, row, "");
    for (int c = xcol::TailElim; c <= xcol::VoiceMode; ++c)
        extras_.setCell(c, row, "");
}

void Codeplug::swapChannels(int row)
{
    // row + 1 must also be a channel, so the last row cannot be swapped down:
    // swapChannels(kChannelCount) does nothing.
    if (row < 1 || row >= kChannelCount)
        return;
    TableUpdate update(channels_, extras_);
    for (int c = col::Rx; c <= col::Alias; ++c) {
        // The upper cell is copied out before it is overwritten.
        std::string upper = channels_.cell(c, row);
        channels_.setCell(c, row, channels_.cell(c, row + 1));
        channels_.setCell(c, row + 1, std::move(upper));
    }
    for (int c = xcol::TailElim; c <= xcol::VoiceMode; ++c) {
        std::string upper = extras_.cell(c, row);
        extras_.setCell(c, row, extras_.cell(c, row + 1));
        extras_.setCell(c, row + 1, std::move(upper));
    }
}

void Codeplug::reword(const DisplayWords& words)
{
    // std::exchange hands back the old words, which are needed to recognise cells still holding
    // them.
    const DisplayWords previous = std::exchange(words_, words);
    tones_.setOffWord(words_.off);
    // The stored states are re-worded before the tables, so after the tables change they still
    // equal the history's states.
    history_.reword(previous, words_);
    // The guard keeps the table writes below from opening an edit. The update is declared after
    // it, so the update ends first while the guard still holds.
    EditHistory::Quiet quiet(history_);
    TableUpdate update(channels_, extras_);
    for (int row = 1; row <= kChannelCount; ++row) {
        for (int c = col::Rx; c <= col::Alias; ++c)
            rewordCell(channels_, false, c, row, previous, words_);
        for (int c = xcol::TailElim; c <= xcol::VoiceMode; ++c)
            rewordCell(extras_, true, c, row, previous, words_);
    }
}

Result<std::string> Codeplug::writeRxcode(int column, int row) const
{
    // The channel number is added to any error, so the message names the row whose tone text has
    // no code.
    return toneCode(channels_.cell(column, row), words_.off, ToneSide::Decode)
        .withContext("channel " + channelNumberText(row));
}

Result<std::string> Codeplug::writeTxcode(int column, int row) const
{
    return toneCode(channels_.cell(column, row), words_.off, ToneSide::Encode)
        .withContext("channel " + channelNumberText(row));
}

Status Codeplug::sendCTC(int column, int row, std::string_view code)
{
    // Every check comes before any write, so a failing call leaves both tables as they were.
    if (column != col::RxTone && column != col::TxTone)
        return makeError("column " + std::to_string(column) + " holds no tone");
    if (!isChannelRow(row))
        return makeError("row " + std::to_string(row) + " is no channel");
    // The reading supplies both the tone text to show and its index in tones_.
    auto reading = readToneCode(code, tones_);
    if (!reading.ok())
        return reading.error().withContext("channel " + channelNumberText(row));
    TableUpdate update(channels_, extras_);
    channels_.setCell(column, row, reading.value().text);
    // The index goes to the code cell paired with the tone column: RxTone with RxCode, TxTone with
    // TxCode.
    extras_.setCell(column == col::RxTone ? xcol::RxCode : xcol::TxCode, row, std::to_string(reading.value().index));
    return success();
}

void Codeplug::newDocument()
{
    settings_.resetToDefaults();
    clearAllChannels();
    // The position returns to the RX cell of the first channel.
    setCurrent(col::Rx, 1);
}

// Any text other than the current High word, an empty cell included, reads as low power; isWide
// works the same way.
bool Codeplug::isHighPower(int row) const { return channels_.cell(col::Power, row) == words_.high; }

bool Codeplug::isWide(int row) const { return channels_.cell(col::Bandwidth, row) == words_.wide; }

}  // namespace qx
