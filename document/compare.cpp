/*
 * Lists how two documents differ, cell by cell and setting by setting, and names each difference
 * in the given language. Both documents are copied and reworded into the first one's On/Off words
 * before any comparison. Channels are then walked row by row, followed by the settings in
 * specification order. An empty value shows as the language's empty-value text. differenceLines
 * binds this to a language store for verify after write.
 */
#include "document/compare.h"

#include "document/setting_labels.h"
#include "files/language.h"
#include "model/codeplug.h"
#include "model/string_ids.h"
#include "model/text_util.h"

namespace qx {

namespace {

// A string number the table has no text for reads as its built-in text.
std::string textOf(const StringTable& strings, int number)
{
    const std::string& text = strings.text(number);
    return text.empty() ? StringTable::builtIn().text(number) : text;
}

constexpr int kChannelColumns[] = {col::Rx,        col::RxTone,  col::Tx,   col::TxTone, col::Power,
                                   col::Bandwidth, col::ScanAdd, col::Dtmf, col::PttId,  col::Alias};
constexpr int kExtrasColumns[] = {xcol::TailElim, xcol::Vox, xcol::BusyLock, xcol::VoiceMode};

std::string settingText(const Codeplug& doc, const SettingSpec& desc, const DisplayWords& words)
{
    if (desc.kind == SettingKind::Flag)
        return doc.settings().value(desc.key) != 0 ? words.on : words.off;
    return doc.settings().text(desc.key);
}

}  // namespace

std::vector<Difference> compareDocuments(const Codeplug& first, const Codeplug& second, const StringTable& strings,
                                         CompareScope scope)
{
    // A file saved under another language holds that language's words ("禁用" for OFF); both sides
    // are compared in the first document's words, so only meanings differ.
    Codeplug a = first;
    // Copies are needed because reword changes a document, and the callers' documents are const.
    Codeplug b = second;
    a.reword(first.words());
    b.reword(first.words());

    const std::string empty = textOf(strings, msg::EmptyValue);
    const std::string channelPattern = textOf(strings, msg::ChannelCell);
    std::vector<Difference> out;
    auto add = [&](std::string what, const std::string& left, const std::string& right) {
        out.push_back({std::move(what), left.empty() ? empty : left, right.empty() ? empty : right});
    };

    for (int row = 1; row <= kChannelCount; ++row) {
        const bool aEmpty = a.isEmptyChannel(row);
        const bool bEmpty = b.isEmptyChannel(row);
        // The first document's number names every cell of this row, whatever the second document
        // holds.
        const std::string& number = a.channels().cell(col::Number, row);
        auto cells = [&](const TextTable& ta, const TextTable& tb, int column) {
            const std::string& left = ta.cell(column, row);
            const std::string& right = tb.cell(column, row);
            if (left != right)
                add(fillIn(channelPattern, {number, ta.cell(column, 0)}), left, right);
        };
        if (aEmpty || bEmpty) {
            cells(a.channels(), b.channels(), col::Rx);
            cells(a.channels(), b.channels(), col::Alias);
            continue;
        }
        for (int column : kChannelColumns)
            cells(a.channels(), b.channels(), column);
        for (int column : kExtrasColumns)
            cells(a.extras(), b.extras(), column);
    }

    for (const SettingSpec& desc : settingSpecs()) {
        // ChannelFile scope skips the settings a channel file does not hold, so a diff of two
        // files never reports them.
        if (scope == CompareScope::ChannelFile && !desc.inFile)
            continue;
        const std::string left = settingText(a, desc, a.words());
        // Both sides render flags in the first document's words, so a flag differs only when its
        // value does.
        const std::string right = settingText(b, desc, a.words());
        if (left != right)
            add(settingLabel(strings, desc.key), left, right);
    }
    return out;
}

std::string formatDifference(const Difference& d) { return d.what + ": " + d.left + " → " + d.right; }

std::function<std::vector<std::string>(const Codeplug&, const Codeplug&)> differenceLines(const LanguageStore& store)
{
    // The lambda keeps a reference, so store must outlive the returned function; the strings are
    // fetched at each call, so a language switch takes effect.
    return [&store](const Codeplug& a, const Codeplug& b) {
        std::vector<std::string> lines;
        for (const Difference& d : compareDocuments(a, b, store.strings(), CompareScope::Radio))
            lines.push_back(formatDifference(d));
        return lines;
    };
}

}  // namespace qx
