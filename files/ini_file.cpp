/*
 * Keeps an INI file as its list of lines, so edits leave other sections, keys and comments in
 * place. fromLines splits the input into lines, decoding each from GB18030 when asked. A line that
 * fails to decode is marked opaque: lookups and edits skip it, and output copies its bytes
 * unchanged. value and set share one matching rule: only the first section whose name matches
 * (ignoring case) is used, and keys also match ignoring case. The output methods append the file's
 * line ending after every line. parseDecimal is the integer parse behind intValue.
 */
#include "files/ini_file.h"

#include <algorithm>
#include <charconv>

#include "files/encoding.h"
#include "model/text_util.h"

namespace qx {

namespace {

// A stray CR ("com1=/dev/ttyUSB0\r\r\n") counts as a blank too.
constexpr std::string_view kBlanks = " \t\r";

// "[name]" gives name; anything else nullopt.
std::optional<std::string_view> sectionName(std::string_view line)
{
    // After trimming, a section line must start with '['. Text after the first ']' is ignored, so
    // "[open] ; note" names "open", while "[open" with no ']' is not a section.
    line = trim(line, kBlanks);
    if (line.size() < 2 || line.front() != '[')
        return std::nullopt;
    const auto close = line.find(']');
    if (close == std::string_view::npos)
        return std::nullopt;
    return trim(line.substr(1, close - 1), kBlanks);
}

struct KeyValue {
    std::string_view key;
    std::string_view value;
};

std::optional<KeyValue> keyValue(std::string_view line)
{
    const std::string_view t = trim(line, kBlanks);
    // Comment lines starting with ';' and anything starting with '[' are never key lines.
    if (t.empty() || t.front() == ';' || t.front() == '[')
        return std::nullopt;
    const auto eq = t.find('=');
    if (eq == std::string_view::npos)
        return std::nullopt;
    // Only the first '=' splits the line, so "a=b=c" gives key "a" and value "b=c".
    return KeyValue{trim(t.substr(0, eq), kBlanks), trim(t.substr(eq + 1), kBlanks)};
}

}  // namespace

std::optional<int> parseDecimal(std::string_view text)
{
    text = trim(text, kBlanks);
    // The '+' is removed here because from_chars does not accept a plus sign. Examples: "+12"
    // gives 12 and " 7 " gives 7, while "12x", "", "+" and values out of int range all give
    // nullopt.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end)
        return std::nullopt;
    return value;
}

IniFile IniFile::fromLines(std::string_view data, bool gb18030)
{
    IniFile ini;
    // The loop removes repeated marks, not only the first one.
    while (data.substr(0, 3) == "\xEF\xBB\xBF")  // byte-order marks some editors write
        data.remove_prefix(3);
    bool sawCrLf = false;
    bool sawLf = false;
    std::size_t start = 0;
    while (start < data.size()) {
        auto nl = data.find('\n', start);
        const bool lastLine = nl == std::string_view::npos;
        std::string_view raw = data.substr(start, lastLine ? std::string_view::npos : nl - start);
        if (!raw.empty() && raw.back() == '\r') {
            raw.remove_suffix(1);
            // A CR counts as a CRLF ending only on a line that a LF follows. A final line ending
            // in a bare CR loses the CR but does not set sawCrLf.
            sawCrLf = !lastLine || sawCrLf;
        } else if (!lastLine) {
            sawLf = true;
        }
        Line line;
        if (gb18030) {
            auto decoded = gb18030ToUtf8(raw);
            // A line that does not decode keeps its raw bytes and is flagged opaque, so toGb18030
            // can write it back byte for byte.
            line.opaque = !decoded.ok();
            line.text = decoded.ok() ? std::move(decoded).value() : std::string(raw);
        } else {
            line.text = std::string(raw);
        }
        ini.lines_.push_back(std::move(line));
        // When the input ends with a LF, start reaches the end and no empty last line is added.
        // The output appends a line ending after every line, so that file reads and writes back
        // the same; a file without a final newline gains one.
        if (lastLine)
            break;
        start = nl + 1;
    }
    // The ending switches to LF only when LF-only lines were seen and no CRLF line was. A file
    // mixing both keeps the default ending.
    if (sawLf && !sawCrLf)
        ini.eol_ = "\n";
    return ini;
}

IniFile IniFile::fromGb18030(std::string_view bytes) { return fromLines(bytes, true); }
IniFile IniFile::fromUtf8(std::string_view text) { return fromLines(text, false); }

std::string IniFile::toUtf8() const
{
    std::string out;
    for (const Line& line : lines_)
        out += line.text + eol_;
    return out;
}

std::string IniFile::toGb18030() const
{
    std::string out;
    for (const Line& line : lines_) {
        if (line.opaque) {
            // Opaque text is still the original GB18030 bytes, so it is copied without
            // re-encoding.
            out += line.text;
        } else {
            // Every line was either decoded from GB18030 or built from valid UTF-8 by set(), and
            // GB18030 covers all of Unicode, so this cannot fail; keep the text if it ever does.
            auto encoded = utf8ToGb18030(line.text);
            out += encoded.ok() ? encoded.value() : line.text;
        }
        out += eol_;
    }
    return out;
}

std::optional<std::string> IniFile::value(std::string_view section, std::string_view key) const
{
    bool inSection = false;
    bool seenSection = false;
    for (const Line& line : lines_) {
        if (line.opaque)
            continue;
        if (auto name = sectionName(line.text)) {
            // The header after the matched section ends the search. A later section with the same
            // name is never entered, because seenSection stays true.
            if (inSection)
                return std::nullopt;  // only the first section of a name counts
            inSection = !seenSection && equalsIgnoringCase(*name, section);
            seenSection = seenSection || inSection;
            continue;
        }
        if (!inSection)
            continue;
        if (auto kv = keyValue(line.text); kv && equalsIgnoringCase(kv->key, key)) {
            // A CR inside a value reads as the blank set() would write for it, so a value
            // survives load, save and load unchanged.
            std::string found(kv->value);
            std::replace(found.begin(), found.end(), '\r', ' ');
            return found;
        }
    }
    return std::nullopt;
}

std::optional<int> IniFile::intValue(std::string_view section, std::string_view key) const
{
    const auto text = value(section, key);
    // A missing key and a value that is not a decimal integer both give nullopt.
    return text ? parseDecimal(*text) : std::nullopt;
}

void IniFile::set(std::string_view section, std::string_view key, std::string_view value)
{
    // CR and LF become spaces so the value stays on its one line, and value() then reads back the
    // same text.
    std::string clean(value);
    for (char& c : clean)
        if (c == '\r' || c == '\n')
            c = ' ';
    // Text that is not UTF-8 could not be written as GB18030; keep only what can be.
    if (!isValidUtf8(clean))
        clean.clear();
    std::string newLine = std::string(key) + "=" + clean;

    std::optional<std::size_t> sectionLine;
    std::size_t insertAt = 0;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const Line& line = lines_[i];
        if (line.opaque)
            continue;
        if (auto name = sectionName(line.text)) {
            // Reaching the next header ends the matched section; any later section with the same
            // name is ignored.
            if (sectionLine)
                break;  // end of the first section of that name
            if (equalsIgnoringCase(*name, section)) {
                sectionLine = i;
                insertAt = i + 1;
            }
            continue;
        }
        if (!sectionLine)
            continue;
        if (auto kv = keyValue(line.text)) {
            if (equalsIgnoringCase(kv->key, key)) {
                lines_[i].text = std::move(newLine);
                return;
            }
            // insertAt follows the last key line of the section, so a new key goes after the
            // existing keys and before any trailing comment or blank lines.
            insertAt = i + 1;
        }
    }
    // When the section is absent, its header and the key are appended at the end of the file.
    if (!sectionLine) {
        lines_.push_back(Line{"[" + std::string(section) + "]"});
        lines_.push_back(Line{std::move(newLine)});
        return;
    }
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(insertAt), Line{std::move(newLine)});
}

void IniFile::setInt(std::string_view section, std::string_view key, int value)
{
    set(section, key, std::to_string(value));
}

}  // namespace qx
