/*
 * Splits delimited text into records, each tagged with the line it starts on, and formats records
 * back. Reading rejects oversize text and invalid UTF-8 (reporting the first bad line). It then
 * drops a leading BOM and walks the text once. It accepts CR LF, LF and lone CR line ends, doubled
 * quotes inside quoted fields and line breaks within quotes. Empty lines, and '#' lines when the
 * dialect asks, are skipped. Formatting quotes exactly the fields that reading would otherwise
 * split, skip or unquote, so a formatted record reads back as the same fields.
 */
#include "interchange/csv.h"

#include <algorithm>

#include "files/encoding.h"
#include "model/string_ids.h"
#include "model/text_util.h"

namespace qx {

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

// Line of the first byte that is not part of valid UTF-8.
int firstBadUtf8Line(std::string_view text)
{
    int line = 1;
    std::size_t start = 0;
    // Using <= also checks the last line, even when it is empty after a final newline.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        if (!isValidUtf8(text.substr(start, end - start)))
            return line;
        start = end + 1;
        ++line;
    }
    return line;
}

}  // namespace

bool CsvRecord::blank() const
{
    // Only spaces count as blank; a field holding a tab or other whitespace makes the record
    // non-blank.
    return std::all_of(fields.begin(), fields.end(),
                       [](const std::string& f) { return f.find_first_not_of(' ') == std::string::npos; });
}

Result<std::vector<CsvRecord>> readCsv(std::string_view text, const CsvDialect& dialect, const StringTable& strings)
{
    // The size limit applies before the BOM is removed.
    if (text.size() > kMaxInterchangeBytes)
        return makeError(strings.text(msg::TooLarge));
    if (text.starts_with(kBom))
        text.remove_prefix(kBom.size());
    if (!isValidUtf8(text))
        return makeError(fillIn(strings.text(msg::NotUtf8), {std::to_string(firstBadUtf8Line(text))}));

    std::vector<CsvRecord> records;
    int line = 1;
    std::size_t i = 0;
    const std::size_t n = text.size();
    // Consumes a line end at i (CR LF, LF or a lone CR); true when there was one.
    const auto lineEnd = [&]() {
        if (i < n && text[i] == '\r') {
            ++i;
            if (i < n && text[i] == '\n')
                ++i;
            ++line;
            return true;
        }
        if (i < n && text[i] == '\n') {
            ++i;
            ++line;
            return true;
        }
        return false;
    };

    while (i < n) {
        // An empty line produces no record, but still advances the line count for later records.
        if (lineEnd())
            continue;  // an empty line
        // A '#' is a comment only as the first character of a line; later in a line it is data.
        if (dialect.commentLines && text[i] == '#') {
            while (i < n && text[i] != '\r' && text[i] != '\n')
                ++i;
            lineEnd();
            continue;
        }
        CsvRecord record;
        record.line = line;
        std::string field;
        bool recordDone = false;
        while (!recordDone) {
            // A quote opens a quoted part only at the start of a field; a quote in the middle of a
            // field is kept literally.
            if (i < n && text[i] == '"') {
                const int opened = line;
                ++i;
                bool closed = false;
                while (i < n) {
                    const char c = text[i];
                    if (c == '"') {
                        if (i + 1 < n && text[i + 1] == '"') {
                            field += '"';
                            i += 2;
                            continue;
                        }
                        ++i;
                        closed = true;
                        break;
                    }
                    // Counts a line break inside quotes once, so CR LF advances the line at the LF
                    // and a lone CR on its own.
                    if (c == '\n' || (c == '\r' && !(i + 1 < n && text[i + 1] == '\n')))
                        ++line;
                    field += c;
                    ++i;
                }
                // The error names the line where the quote opened, not the end of the text.
                if (!closed)
                    return makeError(fillIn(strings.text(msg::OpenQuote), {std::to_string(opened)}));
            }
            // The unquoted part (or what follows a closing quote) up to the delimiter or line end.
            while (i < n && text[i] != dialect.delimiter && text[i] != '\r' && text[i] != '\n')
                field += text[i++];
            record.fields.push_back(std::move(field));
            field.clear();
            // A delimiter right before the line end still adds an empty last field: "a\t" gives
            // two fields.
            if (i < n && text[i] == dialect.delimiter) {
                ++i;
                continue;
            }
            lineEnd();
            recordDone = true;
        }
        records.push_back(std::move(record));
    }
    return records;
}

std::string formatCsvRecord(const std::vector<std::string>& fields, char delimiter)
{
    std::string out;
    for (std::size_t f = 0; f < fields.size(); ++f) {
        if (f > 0)
            out += delimiter;
        const std::string& v = fields[f];
        // Also quotes a field starting with '#', so a reader with comment lines on does not skip
        // the line. A field He said "hi" is written as "He said ""hi""".
        const bool quote =
            v.find_first_of(std::string{delimiter, '"', '\r', '\n'}) != std::string::npos || v.starts_with('#');
        if (!quote) {
            out += v;
            continue;
        }
        out += '"';
        for (char c : v) {
            if (c == '"')
                out += '"';
            out += c;
        }
        out += '"';
    }
    return out;
}

}  // namespace qx
