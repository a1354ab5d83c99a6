/*
 * Renders a document as plain text for the show command. The channel-file settings come first, one
 * per line with their values aligned after the widest key. A table of the non-empty channels
 * follows, under a header row. Widths are measured in terminal cells: UTF-8 is decoded and wide
 * East Asian characters count as two, so mixed Chinese and Latin text lines up.
 */
#include "cli/show.h"

#include <algorithm>
#include <vector>

#include "model/codeplug.h"

namespace qx::cli {

namespace {

// The next code point of valid UTF-8 (the core's text always is); advances i.
char32_t nextCodePoint(std::string_view s, std::size_t& i)
{
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char b = byte(i);
    // The lead byte gives the count of continuation bytes: 0xF0 and up three, 0xE0 two, 0xC0 one.
    // Anything lower, including a stray continuation byte, is taken alone as its own value.
    int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
    char32_t cp = extra == 3 ? (b & 0x07) : extra == 2 ? (b & 0x0F) : extra == 1 ? (b & 0x1F) : b;
    ++i;
    // Stops at the end of s, so a cut-off sequence yields a partial code point instead of reading
    // past the end. Example: E4 B8 AD gives ((0x4 << 6 | 0x38) << 6) | 0x2D = 0x4E2D, which isWide
    // counts as two cells.
    while (extra-- > 0 && i < s.size()) {
        cp = (cp << 6) | (byte(i) & 0x3F);
        ++i;
    }
    return cp;
}

// East Asian wide and fullwidth ranges take two terminal cells; every other code point takes one.
bool isWide(char32_t cp)
{
    return (cp >= 0x1100 && cp <= 0x115F) || (cp >= 0x2E80 && cp <= 0x303E) || (cp >= 0x3041 && cp <= 0x33FF) ||
           (cp >= 0x3400 && cp <= 0x4DBF) || (cp >= 0x4E00 && cp <= 0x9FFF) || (cp >= 0xA000 && cp <= 0xA4CF) ||
           (cp >= 0xAC00 && cp <= 0xD7A3) || (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFE30 && cp <= 0xFE4F) ||
           (cp >= 0xFF00 && cp <= 0xFF60) || (cp >= 0xFFE0 && cp <= 0xFFE6) || (cp >= 0x20000 && cp <= 0x3FFFD);
}

// Text already as wide as width or wider gets no padding; min keeps the unsigned subtraction from
// wrapping.
void pad(std::string& out, std::string_view text, std::size_t width)
{
    out += text;
    out.append(width - std::min(width, displayWidth(text)), ' ');
}

// A table column: its index, and whether it is read from the extras table rather than the channel
// table.
struct Column {
    int column;
    bool extras;
};

constexpr Column kColumns[] = {
    {col::Number, false}, {col::Rx, false},       {col::RxTone, false},    {col::Tx, false},
    {col::TxTone, false}, {col::Power, false},    {col::Bandwidth, false}, {col::ScanAdd, false},
    {col::Dtmf, false},   {col::PttId, false},    {col::Alias, false},     {xcol::TailElim, true},
    {xcol::Vox, true},    {xcol::BusyLock, true}, {xcol::VoiceMode, true},
};

}  // namespace

std::size_t displayWidth(std::string_view utf8)
{
    std::size_t width = 0;
    for (std::size_t i = 0; i < utf8.size();)
        width += isWide(nextCodePoint(utf8, i)) ? 2 : 1;
    return width;
}

std::string formatDocument(const Codeplug& doc)
{
    const RadioSettings& settings = doc.settings();
    std::string out;

    // The widest key among the settings a channel file holds; every value then starts two cells
    // after it.
    std::size_t keyWidth = 0;
    for (const SettingSpec& desc : settingSpecs())
        if (desc.inFile)
            keyWidth = std::max(keyWidth, desc.key.size());
    for (const SettingSpec& desc : settingSpecs()) {
        if (!desc.inFile)
            continue;
        const std::string value = desc.kind == SettingKind::Flag
                                      ? (settings.value(desc.key) ? doc.words().on : doc.words().off)
                                      : settings.text(desc.key);
        out += "  ";
        // A key with an empty value is not padded, so its line has no trailing spaces.
        if (value.empty())
            out += desc.key;
        else
            pad(out, desc.key, keyWidth + 2);
        out += value + '\n';
    }

    std::vector<int> rows;
    for (int row = 1; row <= kChannelCount; ++row)
        if (!doc.isEmptyChannel(row))
            rows.push_back(row);
    // Row 0 of both tables holds the column headers.
    const auto cell = [&](const Column& c, int row) -> const std::string& {
        return c.extras ? doc.extras().cell(c.column, row) : doc.channels().cell(c.column, row);
    };
    std::vector<std::size_t> widths;
    for (const Column& c : kColumns) {
        // Each width starts from the header, so the header row aligns even when no channel is in
        // use.
        std::size_t w = displayWidth(cell(c, 0));
        for (int row : rows)
            w = std::max(w, displayWidth(cell(c, row)));
        widths.push_back(w);
    }
    out += '\n';
    const auto line = [&](int row) {
        std::string text = " ";
        for (std::size_t i = 0; i < std::size(kColumns); ++i) {
            text += ' ';
            // The last column is padded to width 0, and trailing spaces are stripped afterwards,
            // so each line ends at its last character.
            pad(text, cell(kColumns[i], row), i + 1 < std::size(kColumns) ? widths[i] + 1 : 0);
        }
        while (!text.empty() && text.back() == ' ')
            text.pop_back();
        out += text + '\n';
    };
    line(0);
    for (int row : rows)
        line(row);
    return out;
}

}  // namespace qx::cli
