/*
 * Tests settingLabel, which turns a setting key into the label shown on its page in a string
 * table. An empty or missing string falls back to the built-in text, and an unknown key throws
 * std::invalid_argument. The last test takes the labels from settingLabels once. It then switches
 * the store's language and passes the labels to checkBeforeWrite, whose message names a refused
 * setting in the language applied at that moment.
 */
#include "document/setting_labels.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "files/language.h"
#include "link/write_check.h"
#include "model/codeplug.h"

namespace qx {
namespace {

namespace fs = std::filesystem;

// On failure, records it against the file name and returns an empty table, so the label then comes
// from the built-in text.
StringTable languageFile(const char* name)
{
    auto table = loadStringTable((fs::path(QX_LANG_DIR) / name).string());
    EXPECT_TRUE(table.ok()) << name;
    return table ? table.value() : StringTable{};
}

TEST(SettingLabel, IsThePageLabelInTheLanguage)
{
    struct Row {
        const char* why;
        const char* file;
        std::string_view key;
        std::string_view label;
    };
    // Call list entries add their number, and band ranges are named by group and row: BandTx1
    // becomes "Band 2 TX Range". Some labels stay the same in every language, such as the password
    // one.
    const Row kRows[] = {
        {"a code by its label string", "chinese.lng", keys::BOT, "发射开始"},
        {"the same code in English", "english.lng", keys::BOT, "BOT"},
        {"a key unlike its English label", "english.lng", keys::Private, "Own ID"},
        {"a number setting", "taiwan.lng", keys::DigitTime, "DTMF持續時間[毫秒]"},
        {"a call list entry adds its number", "english.lng", keys::Call3, "Auto-dial Number 3"},
        {"the first call list entry", "chinese.lng", keys::Call0, "自动拨号号码 0"},
        {"a band range goes by group and row", "english.lng", keys::BandTx1, "Band 2 TX Range"},
        {"a label no language replaces", "english.lng", keys::VfoMr, "VFO/ MR"},
        {"the password field by the box that unlocks it", "english.lng", keys::Password, "修改密码"},
        {"the side key by the tab's string", "english.lng", keys::KeyAssignment, "Side Key"},
    };
    for (const Row& r : kRows)
        EXPECT_EQ(settingLabel(languageFile(r.file), r.key), r.label) << r.why;
}

TEST(SettingLabel, EverySettingHasOneAndAMissingStringReadsAsBuiltIn)
{
    // With an empty table every setting still gets a non-empty label, taken from the built-in
    // text.
    const StringTable empty;
    for (const SettingSpec& desc : settingSpecs())
        EXPECT_FALSE(settingLabel(empty, desc.key).empty()) << desc.key;
    // A string that is present but empty counts as missing, so BOT's built-in label is used.
    EXPECT_EQ(settingLabel(StringTable::parse("118=\n"), keys::BOT), "发射开始");
    EXPECT_THROW(settingLabel(empty, "No Such Key"), std::invalid_argument);
}

TEST(SettingLabel, NamesARefusedSettingInTheStoresLanguage)
{
    struct Row {
        Language language;
        std::string_view message;
    };
    const Row kRows[] = {
        {Language::Chinese, "发射开始 无法写入对讲机。"},
        {Language::English, "BOT cannot be written to the radio."},
    };
    LanguageStore store(QX_LANG_DIR);
    Codeplug doc;
    // A text holding a letter, which checkBeforeWrite refuses, as the expected messages show.
    doc.settings().assignText(keys::BOT, "12X45");
    // Taken once, before any language is applied; each row's message still comes out in the
    // language applied in that row.
    const auto labels = settingLabels(store);
    for (const Row& r : kRows) {
        ASSERT_TRUE(applyLanguage(store, r.language, doc).ok());
        const auto problem = checkBeforeWrite(
            doc, [&store](int n) { return store.text(n); }, labels);
        ASSERT_TRUE(problem.has_value());
        EXPECT_EQ(problem->key, keys::BOT);
        EXPECT_EQ(problem->message, r.message);
    }
}

}  // namespace
}  // namespace qx
