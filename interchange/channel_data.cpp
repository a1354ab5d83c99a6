/*
 * Turns a typed ChannelData into a document row and checks imported values against the document:
 * frequencies, CTCSS and DCS tones, and aliases. Each check returns either the accepted value or a
 * Reason, worded from the StringTable through fillIn. checkFrequency reads the text and passes on
 * to checkFrequencyHz, which an importer can also call directly with a frequency it has computed
 * itself. A frequency is accepted only when the document's normalisation gives back the same
 * number of hertz, so accepted text is already in the stored form.
 */
#include "interchange/channel_data.h"

#include <cctype>

#include "model/codec.h"
#include "model/frequency.h"
#include "model/string_ids.h"
#include "model/text_util.h"

namespace qx {

namespace {

constexpr std::int64_t kHzPerMHz = 1000000;
// 1000 MHz is 1 000 000 000 Hz; checkFrequencyHz refuses any value at or above this before it
// looks at the band.
constexpr std::int64_t kRadioCeilingHz = 1000 * kHzPerMHz;  // frequency texts have three whole digits

// Compander and Scrambler have their own words; Off, and any value the switch does not list, fall
// through to the document's off word.
const std::string& voiceWord(const DisplayWords& w, VoiceMode v)
{
    switch (v) {
    case VoiceMode::Compander: return w.compander;
    case VoiceMode::Scrambler: return w.scrambler;
    case VoiceMode::Off: break;
    }
    return w.off;
}

// Looks up the numbered text in the strings' language and fills its placeholders with args in
// order; most callers pass none.
Reason reason(const StringTable& strings, int number, std::initializer_list<std::string_view> args = {})
{
    return Reason{fillIn(strings.text(number), args)};
}

}  // namespace

void writeChannel(Codeplug& doc, int row, const ChannelData& c)
{
    const DisplayWords& w = doc.words();
    const auto onOff = [&w](bool on) { return on ? w.on : w.off; };
    ChannelTable& t = doc.channels();
    ChannelExtras& x = doc.extras();
    // Lives until the function returns, so every setCell below on both tables runs while it holds
    // them.
    TableUpdate update(t, x);
    t.setCell(col::Rx, row, c.rx);
    t.setCell(col::RxTone, row, doc.tones().text(c.rxTone));
    t.setCell(col::Tx, row, c.tx);
    t.setCell(col::TxTone, row, doc.tones().text(c.txTone));
    t.setCell(col::Power, row, c.highPower ? w.high : w.low);
    t.setCell(col::Bandwidth, row, c.wide ? w.wide : w.narrow);
    t.setCell(col::ScanAdd, row, onOff(c.scanAdd));
    t.setCell(col::Dtmf, row, onOff(c.dtmf));
    t.setCell(col::PttId, row, onOff(c.pttId));
    t.setCell(col::Alias, row, c.alias);
    x.setCell(xcol::TailElim, row, onOff(c.tailElim));
    x.setCell(xcol::Vox, row, onOff(c.vox));
    x.setCell(xcol::BusyLock, row, onOff(c.busyLock));
    // The code cells hold the decimal ToneList index (index 5 gives "5"), while RxTone and TxTone
    // hold the list's text for the same index.
    x.setCell(xcol::RxCode, row, std::to_string(c.rxTone));
    x.setCell(xcol::TxCode, row, std::to_string(c.txTone));
    x.setCell(xcol::VoiceMode, row, voiceWord(w, c.voice));
}

bool sameWord(std::string_view a, std::string_view b) { return equalsIgnoringCase(trim(a), trim(b)); }

std::variant<std::string, Reason> checkFrequency(std::string_view text, const Codeplug& doc, const StringTable& strings)
{
    const auto m = parseMegahertz(text, kHertzReading);
    if (!m)
        return reason(strings, msg::NotANumber);
    // A value finer than 1 Hz is named as written, not as its cut-down form.
    return checkFrequencyHz(m->units, m->finer, doc, strings, m->finer ? trim(text) : "");
}

std::variant<std::string, Reason> checkFrequencyHz(std::int64_t hz, bool finerThanHz, const Codeplug& doc,
                                                   const StringTable& strings, std::string_view shown)
{
    // Zero, negative and 1000 MHz or more are refused as unknown values, even for a range that has
    // no limits.
    if (hz <= 0 || hz >= kRadioCeilingHz)
        return reason(strings, msg::UnknownValue);
    // This text is used only to name the value in a reason.
    const std::string mhz = shown.empty() ? megahertzText(hz, 6, Decimals::All) : std::string(shown);
    const RadioSettings& s = doc.settings();
    const std::string& range = s.activeRxRange();
    if (const auto limits = bandLimits(range)) {
        // The limits are whole MHz. With limits 400..480, 480000000 Hz passes unless digits below
        // 1 Hz were cut off, so 480.0000005 is outside the band.
        if (hz < limits->first * kHzPerMHz || hz > limits->second * kHzPerMHz ||
            (hz == limits->second * kHzPerMHz && finerThanHz))
            return reason(strings, msg::OutsideBand, {mhz, range});
    }
    // Round trip: the six-decimal text goes through the range's and Step's normalisation and is
    // read back. A value the normalisation would move, or one with digits below 1 Hz, is off the
    // raster.
    const auto normalised = normaliseFrequency(megahertzText(hz, 6, Decimals::All), range, s.value(keys::Step));
    const auto back = normalised ? parseMegahertz(*normalised, kHertzReading) : std::nullopt;
    if (finerThanHz || !back || back->units != hz)
        return reason(strings, msg::OffRaster, {mhz});
    return *normalised;
}

std::variant<int, Reason> ctcssIndex(std::string_view hertz, const Codeplug& doc, const StringTable& strings)
{
    // Tenths of a hertz, through the megahertz reader: "88.5" is read as 88.5 "MHz".
    const auto m = parseMegahertz(hertz, kHertzReading);
    if (!m)
        return reason(strings, msg::NotANumber);
    // "88.5" is read as 88500000 units, a whole multiple of 100000 and so 885 tenths. "88.55" is
    // 88550000, which is not, and is refused.
    if (m->finer || m->units % 100000 != 0)
        return reason(strings, msg::NotInToneList);
    const std::int64_t tenths = m->units / 100000;
    // Rebuilds the list's one-decimal form, so "67" and "67.00" both look up "67.0".
    const std::string text = std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
    const int index = doc.tones().indexOf(text);
    // Only the CTCSS part of the list counts: index 0 and every DCS entry from kFirstDcsNormal on
    // are refused.
    if (index < 1 || index >= kFirstDcsNormal)
        return reason(strings, msg::NotInToneList);
    return index;
}

std::variant<int, Reason> dcsIndex(std::string_view code, bool inverted, const Codeplug& doc,
                                   const StringTable& strings)
{
    code = trim(code);
    if (code.empty() || code.find_first_not_of("0123456789") != std::string_view::npos)
        return reason(strings, msg::NotANumber);
    // Leading zeros beyond three digits are dropped ("0023" becomes "023"); a code still longer
    // than three digits is not a tone.
    while (code.size() > 3 && code.front() == '0')
        code.remove_prefix(1);
    if (code.size() > 3)
        return reason(strings, msg::NotInToneList);
    std::string digits(code);
    // Pads to three digits and looks up the list's form, so "23" with inverted set looks up
    // "D023I".
    digits.insert(0, 3 - digits.size(), '0');
    const int index = doc.tones().indexOf("D" + digits + (inverted ? "I" : "N"));
    // Covers a code the list lacks as well as any index below the DCS part.
    if (index < kFirstDcsNormal)
        return reason(strings, msg::NotInToneList);
    return index;
}

std::string aliasFrom(std::string_view text)
{
    // The radio's character table has one home (StrToHEX); a character has a code exactly when
    // it changes the all-space fill.
    static const std::string kFill = StrToHEX("");
    std::string alias;
    for (char c : trim(text)) {
        // The limit is checked before appending, so spaces count toward it. Spaces left at the cut
        // are trimmed afterwards, so the result can be shorter.
        if (alias.size() == kAliasBytes)
            break;
        const char up = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        // Upper-cased first. Bytes of 0x80 and above are always dropped, so "abéc" keeps "ABC".
        // Spaces are kept inside the alias.
        if (up == ' ' || (static_cast<unsigned char>(up) < 0x80 && StrToHEX(std::string(1, up)) != kFill))
            alias += up;
    }
    return std::string(trim(alias));
}

}  // namespace qx
