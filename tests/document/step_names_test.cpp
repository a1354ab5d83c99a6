/*
 * Checks that stepName turns each kind of history step into its display text from a loaded
 * language table. It also checks that the undo and redo menu items wrap that text with their
 * accelerator, or show only the verb when there is no step. languageFile loads a .lng file from
 * the test language folder. step builds a StepName from its kind and channel fields, so each case
 * states only what differs.
 */
#include "document/step_names.h"

#include <gtest/gtest.h>

#include <string>

#include "files/language.h"
#include "model/channel_table.h"
#include "model/codeplug.h"
#include "model/radio_settings.h"

namespace qx {
namespace {

// A load failure counts as a test failure naming the file. An empty table is then returned, so the
// checks that follow still run and fail on their texts.
StringTable languageFile(const char* name)
{
    auto loaded = loadStringTable(std::string(QX_LANG_DIR) + "/" + name);
    EXPECT_TRUE(loaded.ok()) << name;
    return loaded.ok() ? loaded.value() : StringTable();
}

// Fields not passed stay 0. The Toggle and Setting cases set column or key on the result
// afterwards.
StepName step(StepKind kind, int channel = 0, int first = 0, int last = 0)
{
    StepName s;
    s.kind = kind;
    s.channel = channel;
    s.firstChannel = first;
    s.lastChannel = last;
    return s;
}

TEST(StepNames, EveryKindOfStepIsNamedInEnglish)
{
    const StringTable en = languageFile("english.lng");
    Codeplug doc;
    // The toggle case names its column through doc's channel table, so the language has to be
    // applied to the document before stepName reads doc.channels().
    applyLanguage(en, doc);  // the grid's headers in English
    StepName toggle = step(StepKind::Toggle, 7);
    toggle.column = col::Bandwidth;
    StepName setting = step(StepKind::Setting);
    setting.key = std::string(keys::Squelch);
    // Channel numbers show with three digits, so 12 gives 012. A range with equal ends shows once
    // (Cut 002) and a wider one as first-last (020-022). ClearChannels shows no range although it
    // is given 1-128.
    const std::pair<StepName, std::string> cases[] = {
        {step(StepKind::Edit, 12), "edit channel 012"},
        {toggle, "change Bandwidth of channel 007"},
        {step(StepKind::Move, 3), "move channel 003"},
        {step(StepKind::Delete, 5), "delete channel 005"},
        {step(StepKind::ClearChannels, 0, 1, 128), "Clear All"},
        {step(StepKind::AutoAdd, 0, 4, 9), "Auto Add 004-009"},
        {step(StepKind::Cut, 0, 2, 2), "Cut 002"},
        {step(StepKind::Paste, 0, 20, 22), "Paste 020-022"},
        {step(StepKind::Import), "Import"},
        {setting, "change Squelch (SQL)"},
        {step(StepKind::NewDocument), "New"},
        {step(StepKind::Open), "Open"},
        {step(StepKind::Read), "Read from Radio"},
        {step(StepKind::VoxOff), "VOX off for the single-head cable"},
        {step(StepKind::BandCheck), "band check before writing"},
    };
    for (const auto& [name, text] : cases)
        EXPECT_EQ(stepName(name, en, doc.channels()), text);
}

TEST(StepNames, TheMenuItemsNameTheStepInEachLanguageAndStandAloneWithout)
{
    struct Case {
        const char* file;
        const char* undo;
        const char* redo;
        const char* plainUndo;
        const char* plainRedo;
    };
    // In the Chinese and Taiwan files the accelerator sits in parentheses at the end, so the step
    // name goes between the verb and the (&U) mark. English keeps the & inside the verb and
    // appends the step.
    const Case cases[] = {
        {"english.lng", "U&ndo delete channel 005", "Re&do delete channel 005", "U&ndo", "Re&do"},
        {"chinese.lng", "撤销 删除信道 005(&U)", "重做 删除信道 005(&D)", "撤销(&U)", "重做(&D)"},
        {"taiwan.lng", "復原 刪除頻道 005(&U)", "重做 刪除頻道 005(&D)", "復原(&U)", "重做(&D)"},
    };
    // An empty channel table is enough here, since a Delete step shows only its channel number.
    const ChannelTable table;
    for (const Case& c : cases) {
        const StringTable strings = languageFile(c.file);
        EXPECT_EQ(undoItemText(step(StepKind::Delete, 5), strings, table), c.undo) << c.file;
        EXPECT_EQ(redoItemText(step(StepKind::Delete, 5), strings, table), c.redo) << c.file;
        // std::nullopt stands for an empty undo or redo side; the item then shows only its verb
        // with its accelerator.
        EXPECT_EQ(undoItemText(std::nullopt, strings, table), c.plainUndo) << c.file;
        EXPECT_EQ(redoItemText(std::nullopt, strings, table), c.plainRedo) << c.file;
    }
    // The built-in texts are the Chinese file's.
    EXPECT_EQ(undoItemText(step(StepKind::Delete, 5), StringTable::builtIn(), table), "撤销 删除信道 005(&U)");
}

}  // namespace
}  // namespace qx
