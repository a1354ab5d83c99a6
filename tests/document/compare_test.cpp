/*
 * Tests compareDocuments and formatDifference. Each case builds an English document with three
 * channels, copies it, edits the copy and compares the lines from formatDifference in the default
 * ChannelFile scope and in the Radio scope. The default scope leaves out settings a channel file
 * does not hold, and the Radio scope adds them. Two more tests check that word cells in another
 * language count as equal to their English words, and that channel and setting labels come out in
 * the language of the string table passed in.
 */
#include "document/compare.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "files/language.h"
#include "model/codeplug.h"

namespace qx {
namespace {

namespace fs = std::filesystem;

// On a load failure the test is marked failed and an empty table is returned, so the cases below
// fail on their expectations instead of stopping the run.
StringTable english()
{
    auto table = loadStringTable((fs::path(QX_LANG_DIR) / "english.lng").string());
    EXPECT_TRUE(table) << table.error().message;
    return table ? table.value() : StringTable();
}

// An English document with three channels.
Codeplug base(const StringTable& strings)
{
    // The language is applied before any cell is filled, so the document's words are English;
    // expected lines such as "High → Low" depend on that.
    Codeplug doc;
    applyLanguage(strings, doc);
    for (auto [row, rx] : {std::pair{1, "446.00625"}, std::pair{5, "438.50000"}, std::pair{9, "440.00000"}}) {
        doc.channels().setCell(col::Rx, row, rx);
        doc.fillDefaults(row);
    }
    return doc;
}

// Turns differences into text, in the order compareDocuments returns them, so a case's expected
// lines also check that order.
std::vector<std::string> lines(const std::vector<Difference>& differences)
{
    std::vector<std::string> out;
    for (const Difference& d : differences)
        out.push_back(formatDifference(d));
    return out;
}

// One edit applied to a copy of the base document, with the lines it should produce; an empty
// radio list means the Radio scope expects the same lines as the ChannelFile scope.
struct EditCase {
    const char* name;
    std::function<void(Codeplug&)> edit;
    std::vector<std::string> channelFile;  // the lines in scope ChannelFile
    std::vector<std::string> radio;        // in scope Radio, when they differ from the above
};

TEST(CompareDocuments, NamesEachDifferenceByChannelAndColumnOrByLabel)
{
    const StringTable strings = english();
    const EditCase cases[] = {
        {"nothing changed", [](Codeplug&) {}, {}, {}},
        {"a frequency",
         [](Codeplug& d) { d.channels().setCell(col::Rx, 5, "438.52500"); },
         {"channel 005 RX Freq: 438.50000 → 438.52500"},
         {}},
        {"a word cell and an extras cell",
         [](Codeplug& d) {
             // Both values come from d.words(), so they are the document's own English words and
             // not literal strings.
             d.channels().setCell(col::Power, 1, d.words().low);
             d.extras().setCell(xcol::BusyLock, 9, d.words().on);
         },
         {"channel 001 TX Power: High → Low", "channel 009 Busy Lock: OFF → ON"},
         {}},
        {"a channel emptied shows its RX only",
         [](Codeplug& d) { d.deleteChannel(9); },
         {"channel 009 RX Freq: 440.00000 → (empty)"},
         {}},
        {"a new channel with an alias",
         [](Codeplug& d) {
             d.channels().setCell(col::Rx, 2, "450.00000");
             d.fillDefaults(2);
             d.channels().setCell(col::Alias, 2, "NEW");
         },
         {"channel 002 RX Freq: (empty) → 450.00000", "channel 002 Alias: (empty) → NEW"},
         {}},
        {"an option, a flag and a text, in file order",
         [](Codeplug& d) {
             d.settings().assign(keys::Squelch, 5);
             d.settings().assign(keys::Beep, 0);
             d.settings().assignText(keys::Call3, "777");
         },
         {"Squelch (SQL): 2 → 5", "Beep: ON → OFF", "Auto-dial Number 3: (empty) → 777"},
         {}},
        {"what a channel file does not hold counts for the radio only",
         [](Codeplug& d) { d.settings().assignText(keys::Password, "123456"); },
         {},
         // The password's label is the same in every language.
         {"修改密码: 246810 → 123456"}},
    };
    for (const EditCase& c : cases) {
        // Each case starts from a fresh base, so no edit carries over into the next case.
        const Codeplug a = base(strings);
        Codeplug b = a;
        c.edit(b);
        EXPECT_EQ(lines(compareDocuments(a, b, strings)), c.channelFile) << c.name;
        // The Radio scope falls back to the ChannelFile lines when the case gives none of its own;
        // the password case is the only one where the two differ.
        EXPECT_EQ(lines(compareDocuments(a, b, strings, CompareScope::Radio)),
                  c.radio.empty() ? c.channelFile : c.radio)
            << c.name;
    }
}

TEST(CompareDocuments, WordsOfAnotherLanguageMeanTheSame)
{
    const StringTable strings = english();
    const Codeplug a = base(strings);
    Codeplug b = a;
    // As a file saved in Chinese and opened in English holds them.
    b.channels().setCell(col::ScanAdd, 1, "启用");
    b.channels().setCell(col::Power, 5, "高功率");
    b.extras().setCell(xcol::Vox, 9, "禁用");
    EXPECT_TRUE(compareDocuments(a, b, strings).empty());
    // A real change is reported with English words on both sides, "High → Low", even though b
    // holds the Chinese text.
    b.channels().setCell(col::Power, 5, "低功率");
    EXPECT_EQ(lines(compareDocuments(a, b, strings)), (std::vector<std::string>{"channel 005 TX Power: High → Low"}));
}

TEST(CompareDocuments, InTheLanguageOfTheStrings)
{
    // With the built-in table, both the channel label and the setting label come out in Chinese,
    // as the expected lines show.
    const StringTable& chinese = StringTable::builtIn();
    Codeplug a;
    applyLanguage(chinese, a);
    a.channels().setCell(col::Rx, 5, "438.50000");
    a.fillDefaults(5);
    Codeplug b = a;
    b.channels().setCell(col::Rx, 5, "438.52500");
    b.settings().assign(keys::Squelch, 5);
    EXPECT_EQ(lines(compareDocuments(a, b, chinese)),
              (std::vector<std::string>{"信道 005 接收频率: 438.50000 → 438.52500", "静噪等级(SQL): 2 → 5"}));
}

}  // namespace
}  // namespace qx
