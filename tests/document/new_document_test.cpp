/*
 * Tests what PendingAction::ok does to a document once an action is pending, and the wording of
 * newDocumentRequest. fillDocument first moves every setting away from its default and fills a few
 * channels. A call to set followed by ok then applies the action. NewDocument resets settings and
 * channels but keeps band lists, the second key function and headers, and ClearChannels empties
 * channels only. Any other value changes nothing. The two tables give the values, texts and
 * enabled states a new document must have.
 */
#include "document/new_document.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "files/language.h"
#include "model/codeplug.h"
#include "support/temp_dir.h"

namespace qx {
namespace {

// Every setting away from its default, channels of several kinds in the first and last rows, the
// band lists filled and the editing position elsewhere.
void fillDocument(Codeplug& doc)
{
    // Each kind is pushed off its default. An option moves to the next index and wraps: a default
    // of 2 among 5 options becomes 3, and a default of 4 becomes 0. A flag is flipped, a number
    // goes to its maximum, a text is set to "999999" and a band gets a two-entry list with index 1
    // selected.
    RadioSettings& s = doc.settings();
    for (const SettingSpec& desc : settingSpecs()) {
        switch (desc.kind) {
        case SettingKind::Option:
            s.assign(desc.key, (desc.defaultValue + 1) % static_cast<int>(desc.options.size()));
            break;
        case SettingKind::Flag: s.assign(desc.key, desc.defaultValue == 0 ? 1 : 0); break;
        case SettingKind::Number: s.assign(desc.key, desc.max); break;
        case SettingKind::Text: s.assignText(desc.key, "999999"); break;
        case SettingKind::Band: s.setBandList(desc.key, {"400-470MHz", "136-174MHz"}, 1); break;
        }
    }
    // Set after the loop, so these two values replace whatever the loop gave them.
    s.assign(keys::ExpFreq, 1);
    s.assign(keys::Band, 0);
    // Rows 1, 64 and 128 get an RX frequency, then sendallcell with the position on that row, then
    // an alias and a Vox word in the extras.
    for (int row : {1, 64, 128}) {
        doc.channels().setCell(col::Rx, row, "462.56250");
        doc.setCurrent(col::Rx, row);
        doc.sendallcell();
        doc.channels().setCell(col::Alias, row, "ALIAS");
        doc.extras().setCell(xcol::Vox, row, doc.words().on);
    }
    // The position is left on row 64, Alias; the reset tests expect row 1, Rx, and the no-op test
    // expects row 64 to remain.
    doc.setCurrent(col::Alias, 64);
}

// A setting's expected numeric value and whether it is enabled in a new document.
struct Expected {
    std::string_view key;
    int value;
    bool enabled;
};

// The contents of a new document.
const Expected kNewDocumentValues[] = {
    {keys::APO, 0, true},         {keys::ScanKind, 1, true},      {keys::VfoMr, 1, true},
    {keys::Step, 4, true},        {keys::Squelch, 2, true},       {keys::TOT, 3, true},
    {keys::MrFreqMrCh, 1, false}, {keys::VoxSQL, 2, true},        {keys::VoxDelay, 2, true},
    {keys::Monitor, 2, true},     {keys::Band, 1, false},         {keys::VoxRX, 1, true},
    {keys::ExpFreq, 0, true},     {keys::Beep, 1, true},          {keys::KeyLock, 0, true},
    {keys::Save, 1, true},        {keys::EMG, 1, true},           {keys::FMEnable, 1, true},
    {keys::DigitTime, 100, true}, {keys::DigitSpace, 100, true},  {keys::FirstDigit, 0, true},
    {keys::Pretime, 400, true},   {keys::StarHashDelay, 0, true}, {keys::AckDecode, 1, true},
    {keys::DtmfSide, 1, true},    {keys::DisplayPttId, 1, true},  {keys::PttId, 0, true},
    {keys::Group, 0, true},       {keys::AutoReset, 10, true},    {keys::AutoAck, 1, true},
    {keys::DtmfBeep, 1, true},    {keys::Strip, 1, true},         {keys::Stun, 1, true},
    {keys::StunType, 1, true},    {keys::KeyAssignment, 1, true}, {keys::ChangePassword, 0, true},
};

struct ExpectedText {
    std::string_view key;
    std::string_view text;
    bool enabled;
};

// No language is applied in these tests, so option texts such as the TOT entry are the built-in
// Chinese ones.
const ExpectedText kNewDocumentTexts[] = {
    {keys::BOT, "12345", true},        {keys::EOT, "12345", false},
    {keys::Private, "1000", true},     {keys::StunCode, "", true},
    {keys::Password, "246810", false}, {keys::Call0, "1000", true},
    {keys::Call1, "", true},           {keys::Call5, "", true},
    {keys::Call9, "", true},           {keys::TOT, "3分钟", true},
    {keys::Band, "频段1", false},      {keys::Monitor, "CTC/DCS与DTMF", true},
    {keys::StunType, "遥晕", true},    {keys::KeyAssignment, "呼叫键", true},
    {keys::PttId, "发射开始", true},
};

// Data columns Rx..Alias and extras TailElim..VoiceMode must be empty, while the Number and More
// columns keep their fixed texts. An ASSERT failure here returns from this helper only, and the
// calling test goes on.
void expectChannelsEmpty(const Codeplug& doc)
{
    for (int row = 1; row <= kChannelCount; ++row) {
        for (int c = col::Rx; c <= col::Alias; ++c)
            ASSERT_EQ(doc.channels().cell(c, row), "") << "column " << c << " row " << row;
        for (int c = xcol::TailElim; c <= xcol::VoiceMode; ++c)
            ASSERT_EQ(doc.extras().cell(c, row), "") << "extras column " << c << " row " << row;
        ASSERT_EQ(doc.channels().cell(col::Number, row), channelNumberText(row));
        ASSERT_EQ(doc.channels().cell(col::More, row), ">>");
    }
    EXPECT_EQ(doc.currentRow(), 1);
    EXPECT_EQ(doc.currentColumn(), col::Rx);
}

TEST(NewDocument, OkOnActionTwoGivesTheDefaultsAndKeepsBandsAndHeaders)
{
    Codeplug doc;
    fillDocument(doc);
    // Captured before the reset and required to be non-zero, so the check further down can tell
    // that the reset left it alone rather than that it was 0 all along.
    const int keyAssignment2 = doc.settings().value(keys::KeyAssignment2);
    ASSERT_NE(keyAssignment2, 0);
    // A freshly built table gives the header row that the reset must leave in place.
    const ChannelTable headers;

    PendingAction pending;
    pending.set(pending::NewDocument);
    // ok returns the action it carried out and sets the pending value back to Information.
    EXPECT_EQ(pending.ok(doc), pending::NewDocument);
    EXPECT_EQ(pending.value(), pending::Information);

    for (const auto& e : kNewDocumentValues) {
        EXPECT_EQ(doc.settings().value(e.key), e.value) << e.key;
        EXPECT_EQ(doc.settings().enabled(e.key), e.enabled) << e.key;
    }
    for (const auto& e : kNewDocumentTexts) {
        EXPECT_EQ(doc.settings().text(e.key), e.text) << e.key;
        EXPECT_EQ(doc.settings().enabled(e.key), e.enabled) << e.key;
    }
    // Not part of a new document: the band ranges, the second key function, the headers.
    for (auto band : {keys::BandRx, keys::BandTx, keys::BandRx1, keys::BandTx1}) {
        EXPECT_EQ(doc.settings().bandList(band), (std::vector<std::string>{"400-470MHz", "136-174MHz"})) << band;
        EXPECT_EQ(doc.settings().text(band), "136-174MHz") << band;
    }
    EXPECT_EQ(doc.settings().value(keys::KeyAssignment2), keyAssignment2);
    for (int c = 0; c < col::Count; ++c)
        EXPECT_EQ(doc.channels().cell(c, 0), headers.cell(c, 0));
    expectChannelsEmpty(doc);
}

TEST(NewDocument, OkOnActionThreeClearsChannelsOnly)
{
    Codeplug doc;
    fillDocument(doc);
    // A copy taken before ok, so every setting can be compared afterwards key by key.
    const RadioSettings before = doc.settings();

    PendingAction pending;
    pending.set(pending::ClearChannels);
    EXPECT_EQ(pending.ok(doc), pending::ClearChannels);
    EXPECT_EQ(pending.value(), pending::Information);

    expectChannelsEmpty(doc);
    for (const SettingSpec& desc : settingSpecs()) {
        EXPECT_EQ(doc.settings().value(desc.key), before.value(desc.key)) << desc.key;
        EXPECT_EQ(doc.settings().text(desc.key), before.text(desc.key)) << desc.key;
        EXPECT_EQ(doc.settings().enabled(desc.key), before.enabled(desc.key)) << desc.key;
    }
}

TEST(NewDocument, OkOnAnyOtherActionChangesNothing)
{
    // Includes the two non-reset values and two out-of-range values, 4 and -1. For every one of
    // them, ok must return Nothing and leave the pending value as it was.
    for (pending::Action action :
         {pending::Information, pending::Nothing, static_cast<pending::Action>(4), static_cast<pending::Action>(-1)}) {
        SCOPED_TRACE(action);
        Codeplug doc;
        fillDocument(doc);
        const Codeplug before = doc;

        PendingAction pending;
        pending.set(action);
        EXPECT_EQ(pending.ok(doc), pending::Nothing);
        EXPECT_EQ(pending.value(), action);
        // Row 0, the headers, is included, so neither cells nor headers may change.
        for (int row = 0; row <= kChannelCount; ++row) {
            for (int c = 0; c < col::Count; ++c)
                ASSERT_EQ(doc.channels().cell(c, row), before.channels().cell(c, row));
            for (int c = 0; c < xcol::Count; ++c)
                ASSERT_EQ(doc.extras().cell(c, row), before.extras().cell(c, row));
        }
        for (const SettingSpec& desc : settingSpecs())
            EXPECT_EQ(doc.settings().text(desc.key), before.settings().text(desc.key)) << desc.key;
        EXPECT_EQ(doc.currentRow(), 64);
    }
}

// The question New asks follows the loaded language.
TEST(NewDocument, RequestIsWordedInTheLoadedLanguage)
{
    // The folder holds only english.lng. Before load the caption is the built-in one, and after
    // loading English it follows the file.
    test::TempDir dir;
    std::filesystem::copy_file(std::filesystem::path(QX_LANG_DIR) / "english.lng", dir.path() / "english.lng");
    LanguageStore store(dir.path().string());
    EXPECT_EQ(newDocumentRequest(store).caption, "确认");
    ASSERT_TRUE(store.load(Language::English).ok());
    const MessageRequest request = newDocumentRequest(store);
    EXPECT_EQ(request.caption, "Confirm");
    EXPECT_EQ(request.action, pending::NewDocument);
}

}  // namespace
}  // namespace qx
