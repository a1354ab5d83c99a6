/*
 * Checks, before a write, that the document can be encoded. Channel rows 1 to kChannelCount are
 * checked in order, then the setting descriptions in settingSpecs() order, and the first failure
 * becomes a WriteProblem. An empty row has only its alias checked; a filled row has its main-table
 * cells checked in the order RX, RX tone, TX, TX tone, power, bandwidth, switches, alias, and then
 * its extras cells. The message names the channel and column, or the setting's label.
 */
#include "link/write_check.h"

#include <algorithm>
#include <vector>

#include "link/records.h"
#include "model/codec.h"
#include "model/codeplug.h"
#include "model/string_ids.h"
#include "model/text_util.h"

namespace qx {

namespace {

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so each character counts
// once: "ab中" is five bytes but three characters.
std::size_t codePoints(std::string_view utf8)
{
    return static_cast<std::size_t>(
        std::count_if(utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// An exact, case-sensitive match against the document's current display words.
bool oneOf(const std::string& cell, std::initializer_list<const std::string*> words)
{
    return std::any_of(words.begin(), words.end(), [&](const std::string* w) { return cell == *w; });
}

// The column of the first cell of a filled row that has no encoding, or nullopt.
struct BadCell {
    int column;
    bool extras;
};

std::optional<BadCell> badAlias(const Codeplug& doc, int row)
{
    // The length in characters is tested first; encodeAliasRecord then has to succeed as well.
    if (codePoints(doc.channels().cell(col::Alias, row)) > kAliasBytes || !encodeAliasRecord(doc, row))
        return BadCell{col::Alias, false};
    return std::nullopt;
}

std::optional<BadCell> firstBadCell(const Codeplug& doc, int row)
{
    const ChannelTable& t = doc.channels();
    const ChannelExtras& x = doc.extras();
    const DisplayWords& w = doc.words();
    auto cell = [&](int c) -> const std::string& { return t.cell(c, row); };
    auto extra = [&](int c) -> const std::string& { return x.cell(c, row); };

    if (!isRecordFrequency(cell(col::Rx)))
        return BadCell{col::Rx, false};
    if (!doc.writeRxcode(col::RxTone, row))
        return BadCell{col::RxTone, false};
    // An empty TX passes, but a filled TX must have the record frequency form.
    if (!cell(col::Tx).empty() && !isRecordFrequency(cell(col::Tx)))
        return BadCell{col::Tx, false};
    if (!doc.writeTxcode(col::TxTone, row))
        return BadCell{col::TxTone, false};
    if (!oneOf(cell(col::Power), {&w.high, &w.low}))
        return BadCell{col::Power, false};
    if (!oneOf(cell(col::Bandwidth), {&w.wide, &w.narrow}))
        return BadCell{col::Bandwidth, false};
    for (int c : {col::ScanAdd, col::Dtmf, col::PttId})
        if (!oneOf(cell(c), {&w.on, &w.off}))
            return BadCell{c, false};
    if (auto alias = badAlias(doc, row))
        return alias;
    // Tail elimination may be empty, but VOX and busy lock must hold On or Off, so an empty one
    // fails.
    if (!extra(xcol::TailElim).empty() && !oneOf(extra(xcol::TailElim), {&w.on, &w.off}))
        return BadCell{xcol::TailElim, true};
    for (int c : {xcol::Vox, xcol::BusyLock})
        if (!oneOf(extra(c), {&w.on, &w.off}))
            return BadCell{c, true};
    return std::nullopt;
}

// Every text setting is written as its description allows it, except the password, which is written
// only when Change Password is set.
bool settingWritable(const RadioSettings& s, const SettingSpec& desc)
{
    if (desc.kind != SettingKind::Text)
        return true;
    // With Change Password at 0 the password passes whatever its text is, because it is not
    // written then.
    if (desc.key == keys::Password && s.value(keys::ChangePassword) == 0)
        return true;
    return textFits(desc, s.text(desc.key));
}

}  // namespace

std::optional<WriteProblem> checkBeforeWrite(const Codeplug& doc, const TextLookup& text, const LabelLookup& label)
{
    for (int row = 1; row <= kChannelCount; ++row) {
        // The write sends every row's alias, an empty row's too, so every alias is checked.
        const std::optional<BadCell> bad = doc.isEmptyChannel(row) ? badAlias(doc, row) : firstBadCell(doc, row);
        if (bad) {
            // The column header comes from row 0 of whichever table holds the bad cell.
            const std::string& header =
                bad->extras ? doc.extras().cell(bad->column, 0) : doc.channels().cell(bad->column, 0);
            WriteProblem p;
            p.channel = row;
            p.column = bad->column;
            p.extras = bad->extras;
            // Filled in with the row's number text from column 0 (for example "007") and the
            // header.
            p.message = fillIn(text(msg::ChannelNotWritable), {doc.channels().cell(col::Number, row), header});
            return p;
        }
    }
    const RadioSettings& s = doc.settings();
    // Settings are reached only when no channel row failed.
    for (const SettingSpec& desc : settingSpecs()) {
        if (settingWritable(s, desc))
            continue;
        WriteProblem p;
        p.key = std::string(desc.key);
        // Without a label lookup, the raw key is shown.
        p.message = fillIn(text(msg::SettingNotWritable), {label ? label(desc.key) : std::string(desc.key)});
        return p;
    }
    return std::nullopt;
}

}  // namespace qx
