/*
 * Turns a channel range into tab-separated clipboard text and works out what pasting such text
 * would do, without changing the document. One table of fourteen column descriptions drives both
 * directions: it gives each column's table (channels or extras), column index, kind of value,
 * empty-cell default and accepted header spellings. Pasting either hands CHIRP text to the CHIRP
 * importer, or reads tab records with readCsv and maps header fields to columns (by position when
 * there is no header). It then lets a PasteRow turn each record into channel data, an emptied
 * channel or a refusal. Placed rows take consecutive channels from the start channel.
 */
#include "interchange/clipboard.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <variant>

#include "interchange/chirp_csv.h"
#include "interchange/csv.h"
#include "model/string_ids.h"
#include "model/text_util.h"

namespace qx {

namespace {

// How read() parses a cell. Rx and Tx share one case, and Tone serves both the decode and encode
// columns, told apart by the column index.
enum class Kind { Rx, Tone, Tx, Power, Bandwidth, Switch, Alias, Voice };

struct ClipColumn {
    bool extras;  // a ChannelExtras column
    // Column index into the table that extras selects, the same index formatClipboard reads and
    // row 0 holds the header of.
    int column;
    Kind kind;
    bool defaultOn;  // the new-channel value of a switch
    // Headers of the three languages' files and the English words, compared without ASCII case.
    std::initializer_list<std::string_view> headers;
};

// Order matters. Index 0 must be RX, because read() treats an empty cell 0 as an empty channel and
// previewPaste demands a header for column 0. Without a header, entry i reads field i. RX must
// come before TX, since a missing TX copies the RX already parsed. The array is built once, on
// first call.
const std::array<ClipColumn, kClipboardColumnCount>& clipColumns()
{
    static const std::array<ClipColumn, kClipboardColumnCount> kColumns = {{
        {false, col::Rx, Kind::Rx, false, {"接收频率", "RX Freq", "接收頻率", "RX"}},
        {false, col::RxTone, Kind::Tone, false, {"QT/DQT解码", "RX QT/DQT", "QT/DQT解碼", "Decode"}},
        {false, col::Tx, Kind::Tx, false, {"发射频率", "TX Freq", "發射頻率", "TX"}},
        {false, col::TxTone, Kind::Tone, false, {"QT/DQT编码", "TX QT/DQT", "QT/DQT編碼", "Encode"}},
        {false, col::Power, Kind::Power, false, {"发射功率", "TX Power", "發射功率", "Power"}},
        {false, col::Bandwidth, Kind::Bandwidth, false, {"宽/窄带", "Bandwidth", "寬/窄帶"}},
        {false, col::ScanAdd, Kind::Switch, true, {"扫描添加", "Scan Add", "掃描加入"}},
        {false, col::Dtmf, Kind::Switch, false, {"DTMF"}},
        {false, col::PttId, Kind::Switch, false, {"PTT ID"}},
        {false, col::Alias, Kind::Alias, false, {"信道别名", "Alias", "頻道名稱"}},
        {true, xcol::TailElim, Kind::Switch, true, {"尾音消除", "Tail Elim.", "Tail Elimination"}},
        {true, xcol::Vox, Kind::Switch, false, {"VOX"}},
        {true, xcol::BusyLock, Kind::Switch, false, {"繁忙锁定", "Busy Lock", "忙線鎖定"}},
        {true, xcol::VoiceMode, Kind::Voice, false, {"语音模式", "Voice Mode", "語音模式"}},
    }};
    return kColumns;
}

// The channel number column of the grid: recognised in a header and passed over.
constexpr std::string_view kNumberHeaders[] = {"信道", "CH", "頻道", "Channel"};

// Row 0 of each table holds the column's header in the document's language; formatClipboard writes
// it and previewPaste uses it as the default column name.
const std::string& headerText(const Codeplug& doc, const ClipColumn& c)
{
    return c.extras ? doc.extras().cell(c.column, 0) : doc.channels().cell(c.column, 0);
}

bool namesColumn(const Codeplug& doc, const ClipColumn& c, std::string_view field)
{
    // A blank or all-space header field never names a column, so empty fields between real headers
    // are passed over quietly.
    if (trim(field).empty())
        return false;
    if (sameWord(field, headerText(doc, c)))
        return true;
    return std::any_of(c.headers.begin(), c.headers.end(), [field](std::string_view h) { return sameWord(field, h); });
}

bool namesNumberColumn(const Codeplug& doc, std::string_view field)
{
    return sameWord(field, doc.channels().cell(col::Number, 0)) ||
           std::any_of(std::begin(kNumberHeaders), std::end(kNumberHeaders),
                       [field](std::string_view h) { return sameWord(field, h); });
}

// A word in the document's language or any recognised form.
bool isWord(const Codeplug& doc, Word w, std::string_view text)
{
    if (sameWord(text, doc.words().get(w)))
        return true;
    const auto forms = recognisedForms(w);
    return std::any_of(forms.begin(), forms.end(), [text](std::string_view f) { return sameWord(text, f); });
}

// Reads one pasted record against the column mapping. It keeps references to the caller's mapping,
// record, document, strings and names, so it must not outlive them; previewPaste builds one per
// record inside its loop.
class PasteRow {
public:
    PasteRow(const std::array<int, kClipboardColumnCount>& fieldOf, const CsvRecord& record, const Codeplug& doc,
             const StringTable& strings, const std::array<std::string, kClipboardColumnCount>& names)
        : fieldOf_(fieldOf), record_(record), doc_(doc), strings_(strings), names_(names)
    {}

    // False both for a column the header did not map (index -1) and for a record with fewer fields
    // than the mapped index.
    bool present(int i) const { return fieldOf_[i] >= 0 && fieldOf_[i] < static_cast<int>(record_.fields.size()); }
    std::string raw(int i) const { return present(i) ? record_.fields[fieldOf_[i]] : std::string(); }
    // Goes through rawRef rather than raw, so the trimmed view points into the record (or a static
    // empty string) instead of a destroyed temporary.
    std::string_view cell(int i) const { return trim(rawRef(i)); }

    // Names the column as the header spelled it (or the document's header when pasting by
    // position) and keeps the untrimmed cell for display.
    Refusal refuse(int i, std::string reason) const
    {
        return Refusal{record_.line, names_[i], raw(i), std::move(reason)};
    }

    // Stops at the first bad cell, discarding what was parsed so far. An empty optional means the
    // target channel is to be deleted. Only alias changes add warnings, and the caller keeps them
    // only when the row is placed.
    std::variant<std::optional<ChannelData>, Refusal> read(std::vector<InterchangeWarning>& warnings) const
    {
        const auto& columns = clipColumns();
        if (cell(0).empty())
            return std::optional<ChannelData>();  // an empty channel
        ChannelData ch;
        for (int i = 0; i < kClipboardColumnCount; ++i) {
            const ClipColumn& c = columns[i];
            const std::string_view v = cell(i);
            switch (c.kind) {
            case Kind::Rx:
            case Kind::Tx: {
                // A TX column absent from the paste copies RX, giving a simplex channel; a present
                // but empty TX cell clears TX.
                if (c.kind == Kind::Tx && !present(i)) {
                    ch.tx = ch.rx;
                    break;
                }
                if (c.kind == Kind::Tx && v.empty()) {
                    ch.tx.clear();
                    break;
                }
                // Yields either the accepted frequency text or a Reason, which becomes this row's
                // refusal.
                auto f = checkFrequency(v, doc_, strings_);
                if (auto* r = std::get_if<Reason>(&f))
                    return refuse(i, r->text);
                (c.kind == Kind::Rx ? ch.rx : ch.tx) = std::get<std::string>(f);
                break;
            }
            case Kind::Tone: {
                auto t = toneIndex(v);
                if (auto* r = std::get_if<Reason>(&t))
                    return refuse(i, r->text);
                (c.column == col::RxTone ? ch.rxTone : ch.txTone) = std::get<int>(t);
                break;
            }
            case Kind::Power:
                if (!v.empty() && !isWord(doc_, Word::High, v) && !isWord(doc_, Word::Low, v))
                    return refuse(i, strings_.text(msg::UnknownValue));
                // An empty cell gives high power. Otherwise the word decides, so "low" in any
                // ASCII case gives false.
                ch.highPower = v.empty() || isWord(doc_, Word::High, v);
                break;
            case Kind::Bandwidth:
                if (!v.empty() && !isWord(doc_, Word::Wide, v) && !isWord(doc_, Word::Narrow, v))
                    return refuse(i, strings_.text(msg::UnknownValue));
                ch.wide = v.empty() || isWord(doc_, Word::Wide, v);
                break;
            case Kind::Switch: {
                if (!v.empty() && !isWord(doc_, Word::On, v) && !isWord(doc_, Word::Off, v))
                    return refuse(i, strings_.text(msg::UnknownValue));
                // An empty cell takes the column's defaultOn: an empty Scan Add or Tail Elim. cell
                // gives on, an empty DTMF cell off.
                const bool on = v.empty() ? c.defaultOn : isWord(doc_, Word::On, v);
                switchOf(ch, c) = on;
                break;
            }
            case Kind::Alias:
                // An alias that aliasFrom alters is still accepted; the warning carries both the
                // pasted and the stored text.
                ch.alias = aliasFrom(v);
                if (ch.alias != v)
                    warnings.push_back({record_.line, fillIn(strings_.text(msg::AliasChanged), {v, ch.alias})});
                break;
            case Kind::Voice:
                if (v.empty() || isWord(doc_, Word::Off, v))
                    ch.voice = VoiceMode::Off;
                else if (isWord(doc_, Word::Compander, v))
                    ch.voice = VoiceMode::Compander;
                else if (isWord(doc_, Word::Scrambler, v))
                    ch.voice = VoiceMode::Scrambler;
                else
                    return refuse(i, strings_.text(msg::UnknownValue));
                break;
            }
        }
        return std::optional<ChannelData>(ch);
    }

private:
    // The static empty string gives a reference that stays valid for views of missing cells.
    const std::string& rawRef(int i) const
    {
        static const std::string kEmpty;
        return present(i) ? record_.fields[fieldOf_[i]] : kEmpty;
    }

    // Any extras column other than TailElim and Vox maps to busyLock, and any grid column other
    // than ScanAdd and Dtmf maps to pttId.
    static bool& switchOf(ChannelData& ch, const ClipColumn& c)
    {
        if (c.extras)
            return c.column == xcol::TailElim ? ch.tailElim : c.column == xcol::Vox ? ch.vox : ch.busyLock;
        return c.column == col::ScanAdd ? ch.scanAdd : c.column == col::Dtmf ? ch.dtmf : ch.pttId;
    }

    // A tone list text (any case), an Off form, a CTCSS value in hertz or "D" + code + "N"/"I".
    std::variant<int, Reason> toneIndex(std::string_view v) const
    {
        // Index 0 stands for no tone, so empty and Off cells both give 0.
        if (v.empty() || isWord(doc_, Word::Off, v))
            return 0;
        // Upper-casing lets "d023n" match like "D023N", both in the tone list and in the DCS form
        // below.
        std::string up(v);
        for (char& c : up)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        // Only a positive index counts as a match, since 0 is reserved for Off above.
        if (const int exact = doc_.tones().indexOf(up); exact > 0)
            return exact;
        if (up.size() >= 3 && up.front() == 'D' && (up.back() == 'N' || up.back() == 'I')) {
            // For "D023I" (size 5) the code is substr(1, 3) = "023" and the inverted flag is true.
            // Any dcsIndex failure is reported as not in the tone list.
            auto dcs = dcsIndex(std::string_view(up).substr(1, up.size() - 2), up.back() == 'I', doc_, strings_);
            if (std::holds_alternative<int>(dcs))
                return dcs;
            return Reason{strings_.text(msg::NotInToneList)};
        }
        // The text is tested only for reading as a number; ctcssIndex then gets the original text
        // and decides whether it names a listed CTCSS tone.
        if (parseMegahertz(v, kHertzReading))
            return ctcssIndex(v, doc_, strings_);
        return Reason{strings_.text(msg::NotInToneList)};
    }

    const std::array<int, kClipboardColumnCount>& fieldOf_;
    const CsvRecord& record_;
    const Codeplug& doc_;
    const StringTable& strings_;
    const std::array<std::string, kClipboardColumnCount>& names_;
};

}  // namespace

std::string formatClipboard(const Codeplug& doc, int firstChannel, int lastChannel)
{
    // Both ends are clamped separately; when first exceeds last after clamping, the text is the
    // header line alone.
    firstChannel = std::clamp(firstChannel, 1, kChannelCount);
    lastChannel = std::clamp(lastChannel, 1, kChannelCount);
    std::vector<std::string> fields;
    for (const ClipColumn& c : clipColumns())
        fields.push_back(headerText(doc, c));
    std::string text = formatCsvRecord(fields, '\t') + "\n";
    for (int row = firstChannel; row <= lastChannel; ++row) {
        fields.clear();
        const bool empty = doc.isEmptyChannel(row);
        for (const ClipColumn& c : clipColumns()) {
            // The cast gives both branches of the conditional the common TextTable type.
            const TextTable& table = c.extras ? static_cast<const TextTable&>(doc.extras()) : doc.channels();
            fields.push_back(empty ? std::string() : table.cell(c.column, row));
        }
        text += formatCsvRecord(fields, '\t') + "\n";
    }
    return text;
}

Result<Preview> previewPaste(std::string_view text, const Codeplug& doc, int startChannel, const StringTable& strings)
{
    if (isChirpHeader(text))
        return previewChirpImport(text, doc, ChirpImportOptions{startChannel, false}, strings);

    // Tab-delimited with comment lines off, so a pasted cell starting with '#' stays data.
    auto read = readCsv(text, CsvDialect{'\t', false}, strings);
    if (!read)
        return read.error();
    std::vector<CsvRecord> records = std::move(read.value());
    // Only trailing blank records go. A blank record in the middle reaches read() with an empty RX
    // cell and empties its channel, while a fully empty line yields no record at all.
    while (!records.empty() && records.back().blank())
        records.pop_back();

    const auto& columns = clipColumns();
    std::array<int, kClipboardColumnCount> fieldOf;
    std::array<std::string, kClipboardColumnCount> names;
    // The defaults assume a headerless paste in grid order, named by the document's own headers.
    for (int i = 0; i < kClipboardColumnCount; ++i) {
        fieldOf[i] = i;
        names[i] = headerText(doc, columns[i]);
    }

    Preview preview;
    std::size_t first = 0;
    if (!records.empty()) {
        const CsvRecord& head = records.front();
        // A single recognised field, even only the channel number header, makes the whole first
        // line a header.
        const bool isHeader = std::any_of(head.fields.begin(), head.fields.end(), [&](const std::string& f) {
            return namesNumberColumn(doc, f) || std::any_of(columns.begin(), columns.end(), [&](const ClipColumn& c) {
                       return namesColumn(doc, c, f);
                   });
        });
        if (isHeader) {
            first = 1;
            // Columns the header does not name become missing, so they take new-channel values and
            // a missing TX copies RX.
            fieldOf.fill(-1);
            for (std::size_t f = 0; f < head.fields.size(); ++f) {
                const std::string& name = head.fields[f];
                bool known = namesNumberColumn(doc, name);
                // Each header field claims the first still-unmapped column it names. A repeated
                // header finds its column taken and is warned as unknown, while the channel number
                // field is passed over with no warning.
                for (int i = 0; i < kClipboardColumnCount && !known; ++i) {
                    if (fieldOf[i] < 0 && namesColumn(doc, columns[i], name)) {
                        fieldOf[i] = static_cast<int>(f);
                        names[i] = std::string(trim(name));
                        known = true;
                    }
                }
                if (!known && !trim(name).empty())
                    preview.warnings.push_back({head.line, fillIn(strings.text(msg::UnknownColumn), {trim(name)})});
            }
            if (fieldOf[0] < 0)
                return makeError(fillIn(strings.text(msg::MissingColumn), {headerText(doc, columns[0])}));
        }
    }

    // A refused row takes no channel, so later rows move up. Starting at 127 with three good rows
    // places 127 and 128 and refuses the third for lack of a channel.
    int next = std::clamp(startChannel, 1, kChannelCount);
    for (std::size_t r = first; r < records.size(); ++r) {
        const PasteRow row(fieldOf, records[r], doc, strings, names);
        std::vector<InterchangeWarning> warnings;
        auto data = row.read(warnings);
        if (auto* refused = std::get_if<Refusal>(&data)) {
            preview.refused.push_back(*refused);
            continue;
        }
        if (next > kChannelCount) {
            preview.refused.push_back(Refusal{records[r].line, "", "", strings.text(msg::NoChannelLeft)});
            continue;
        }
        // Alias warnings of a refused row are dropped with it.
        preview.warnings.insert(preview.warnings.end(), warnings.begin(), warnings.end());
        preview.channels.push_back(
            PlacedChannel{next++, records[r].line, std::move(std::get<std::optional<ChannelData>>(data))});
    }
    return preview;
}

}  // namespace qx
