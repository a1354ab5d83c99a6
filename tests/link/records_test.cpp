/*
 * Checks the codecs between channel-table rows and the radio's hex records: record addresses, the
 * eight-digit frequency field, the 16-byte channel record with its tone and switch bytes, and the
 * 8-byte alias record. Tests fill a Codeplug row through put, using the document's own display
 * words from word. They then compare encodeChannelRecord or encodeAliasRecord with expected hex,
 * or decode hex and read the cells back. Decode-then-encode and encode-then-decode checks hold
 * both directions to the same records.
 */
#include "link/records.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "model/codeplug.h"

namespace qx {
namespace {

// The words of a row, written with single letters so the tables stay readable.
enum W { Off, On, High, Low, Wide, Narrow, Comp, Scr, Empty, Other };

// Maps W to the document's own display words, so expectations follow whatever words the Codeplug
// uses; Empty gives "" and Other gives "?", text that matches no word.
std::string word(const Codeplug& doc, W w)
{
    const DisplayWords& d = doc.words();
    switch (w) {
    case Off: return d.off;
    case On: return d.on;
    case High: return d.high;
    case Low: return d.low;
    case Wide: return d.wide;
    case Narrow: return d.narrow;
    case Comp: return d.compander;
    case Scr: return d.scrambler;
    case Empty: return "";
    case Other: return "?";
    }
    // Reached only by a W value outside the listed enumerators.
    return "";
}

struct Row {
    std::string rx, rxTone, tx, txTone;
    W power, bandwidth, scan, dtmf, ptt;
    std::string alias;
    W tail, vox, busy, voice;
};

// The example channel: both tones off, high, wide, scan on, DTMF and PTT ID off, tail on, VOX and
// busy lock off, voice off.
Row example() { return {"438.12500", "OFF", "438.12500", "OFF", High, Wide, On, Off, Off, "", On, Off, Off, Off}; }

void put(Codeplug& doc, int r, const Row& row)
{
    // Tone text "OFF" stands for the document's off word, so the Row tables can be written without
    // a Codeplug at hand.
    auto tone = [&](const std::string& t) { return t == "OFF" ? doc.words().off : t; };
    ChannelTable& t = doc.channels();
    ChannelExtras& x = doc.extras();
    t.setCell(col::Rx, r, row.rx);
    t.setCell(col::RxTone, r, tone(row.rxTone));
    t.setCell(col::Tx, r, row.tx);
    t.setCell(col::TxTone, r, tone(row.txTone));
    t.setCell(col::Power, r, word(doc, row.power));
    t.setCell(col::Bandwidth, r, word(doc, row.bandwidth));
    t.setCell(col::ScanAdd, r, word(doc, row.scan));
    t.setCell(col::Dtmf, r, word(doc, row.dtmf));
    t.setCell(col::PttId, r, word(doc, row.ptt));
    t.setCell(col::Alias, r, row.alias);
    x.setCell(xcol::TailElim, r, word(doc, row.tail));
    x.setCell(xcol::Vox, r, word(doc, row.vox));
    x.setCell(xcol::BusyLock, r, word(doc, row.busy));
    x.setCell(xcol::VoiceMode, r, word(doc, row.voice));
}

// Channel records are 16 bytes at row*0x10 and alias records 8 bytes from 0x0810, so row 128 gives
// 0x0810 + 127*8 = 0x0C08.
TEST(RecordAddress, FirstAndLastChannel)
{
    EXPECT_EQ(channelRecordAddress(1), 0x0010);
    EXPECT_EQ(aliasRecordAddress(1), 0x0810);
    EXPECT_EQ(channelRecordAddress(128), 0x0800);
    EXPECT_EQ(aliasRecordAddress(128), 0x0C08);
}

struct FreqCase {
    const char* name;
    const char* text;
    const char* field;  // nullptr: refused
};

// The field keeps the first six digits and turns the last two decimals into a count byte: 25 → 04,
// 50 → 08, 75 → 0C, 06 rounds to 01 and 99 is held at 0F. Any text but three digits, a point and
// five digits is refused; an empty cell writes FFFFFFFF.
const FreqCase kFreqCases[] = {
    {"whole kHz", "438.12500", "43812500"},
    {"6.25 kHz raster", "446.00625", "44600604"},
    {"fraction 50", "438.12550", "43812508"},
    {"fraction 75", "438.12575", "4381250C"},
    {"fraction 06 rounds to 01", "438.12506", "43812501"},
    {"fraction 99 stays at 0F", "438.12599", "4381250F"},
    {"empty cell", "", "FFFFFFFF"},
    {"too few digits", "438.125", nullptr},
    {"four digits before the point", "4381.2500", nullptr},
    {"comma for point", "438,12500", nullptr},
    {"leading blank", " 438.1250", nullptr},
    {"letter", "43A.12500", nullptr},
};

TEST(FrequencyField, Write)
{
    for (const FreqCase& c : kFreqCases) {
        auto field = WriteFre(c.text);
        if (c.field == nullptr) {
            EXPECT_FALSE(field.ok()) << c.name;
        } else {
            ASSERT_TRUE(field.ok()) << c.name;
            EXPECT_EQ(field.value(), c.field) << c.name;
        }
    }
}

TEST(FrequencyField, Read)
{
    // The shown pairs match the count byte times 6.25 with the fraction cut: 0C → 75, 04 → 25, 0F
    // → 93, FF → 1593. So an erased field reads "FFF.FFF1593", which the TX outside the form case
    // shows encode refuses.
    EXPECT_EQ(ReadFre("4381250C"), "438.12575");
    EXPECT_EQ(ReadFre("44600604"), "446.00625");
    EXPECT_EQ(ReadFre("43812500"), "438.12500");
    EXPECT_EQ(ReadFre("FFFFFFFF"), "FFF.FFF1593");
}

TEST(FrequencyField, EveryFractionByteReadWritesBackItself)
{
    for (unsigned v = 0; v <= 0xF; ++v) {
        char field[9];
        // %.2X gives two upper-case digits, e.g. v = 10 makes "4381250A"; the buffer holds eight
        // digits and the terminator.
        std::snprintf(field, sizeof field, "438125%.2X", v);
        const std::string text = ReadFre(field);
        auto back = WriteFre(text);
        ASSERT_TRUE(back.ok()) << text;
        EXPECT_EQ(back.value(), field) << text;
    }
}

// By the same pattern 16 × 6.25 = 100 needs three digits, so the text no longer fits the form.
TEST(FrequencyField, FractionByteOf10ReadsOutsideTheForm) { EXPECT_FALSE(isRecordFrequency(ReadFre("43812510"))); }

struct EncodeCase {
    const char* name;
    Row row;
    const char* record;  // nullptr: refused
};

// Edits a copy and returns it, so each case starts from an untouched example(); the capture-free
// lambdas below convert to this function pointer.
Row with(Row r, void (*edit)(Row&))
{
    edit(r);
    return r;
}

// As these rows fix it, a record holds the RX field, the TX field, tone bytes and switch bytes.
// The last byte goes from 70 to 72 when RX is above TX and to 71 when below. An empty TX writes
// FFFFFFFF with no offset. An empty RX writes all F whatever the other cells hold. Voice text that
// is no word writes 0, and power and bandwidth text that is no word writes low and narrow.
const EncodeCase kEncodeCases[] = {
    {"example channel", example(), "4381250043812500FF00FF00FFFFFF70"},
    {"RX above TX", with(example(), [](Row& r) { r.tx = "433.12500"; }), "4381250043312500FF00FF00FFFFFF72"},
    {"RX below TX", with(example(), [](Row& r) { r.tx = "443.12500"; }), "4381250044312500FF00FF00FFFFFF71"},
    {"empty TX: FF and no offset", with(example(), [](Row& r) { r.tx = ""; }), "43812500FFFFFFFFFF00FF00FFFFFF70"},
    {"empty RX: all FF whatever else",
     with(example(),
          [](Row& r) {
              r.rx = "";
              r.tx = "bad";
              r.rxTone = "bad";
          }),
     "FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF"},
    {"tones and every switch on",
     {"446.00625", "67.0", "446.00625", "D023I", Low, Narrow, On, On, On, "", Off, On, On, Comp},
     "4460060444600604028202E3FFFF2600"},
    {"scrambler, empty tail counts as on",
     {"446.00625", "100.0", "446.00625", "D754N", High, Narrow, Off, On, Off, "", Empty, Off, On, Scr},
     "44600604446006040E826BC3FFFFABD0"},
    {"voice text of no word writes 0", with(example(), [](Row& r) { r.voice = Other; }),
     "4381250043812500FF00FF00FFFFF370"},
    {"power and bandwidth of no word: low, narrow",
     with(example(),
          [](Row& r) {
              r.power = Other;
              r.bandwidth = Empty;
          }),
     "4381250043812500FF00FF00FFFF3F70"},
    {"tone outside the list", with(example(), [](Row& r) { r.txTone = "67.5x"; }), nullptr},
    {"RX outside the form", with(example(), [](Row& r) { r.rx = "438.125"; }), nullptr},
    {"TX outside the form", with(example(), [](Row& r) { r.tx = "FFF.FFF1593"; }), nullptr},
};

TEST(ChannelRecord, Encode)
{
    for (const EncodeCase& c : kEncodeCases) {
        Codeplug doc;
        put(doc, 7, c.row);
        auto record = encodeChannelRecord(doc, 7);
        // Refusals are written into row 7, so the message must name the row as "007".
        if (c.record == nullptr) {
            ASSERT_FALSE(record.ok()) << c.name;
            EXPECT_NE(record.error().message.find("007"), std::string::npos)
                << c.name << ": " << record.error().message;
        } else {
            ASSERT_TRUE(record.ok()) << c.name << ": " << record.error().message;
            EXPECT_EQ(record.value(), c.record) << c.name;
        }
    }
}

TEST(ChannelRecord, DecodedRowEncodesToTheSameRecord)
{
    const char* records[] = {
        "4381250043812500FF00FF00FFFFFF70",
        "4460060444600604028202E3FFFF2600",
        "44600604446006040E826BC3FFFFABD0",
        "4460060644500108338241E3FFFFFE92",
    };
    // Decoding then encoding must give each record back, so decode keeps every bit encode needs.
    for (const char* r : records) {
        Codeplug doc;
        ASSERT_TRUE(decodeChannelRecord(doc, 3, r).ok()) << r;
        auto back = encodeChannelRecord(doc, 3);
        ASSERT_TRUE(back.ok()) << r << ": " << back.error().message;
        EXPECT_EQ(back.value(), r);
    }
}

struct DecodeCase {
    const char* name;
    const char* record;
    std::vector<std::pair<int, W>> cells;   // ChannelTable column, word
    std::vector<std::pair<int, W>> extras;  // ChannelExtras column, word
};

const DecodeCase kDecodeCases[] = {
    {"byte 14 A2: high, narrow, busy on, tail off, voice kept",
     "4381250043812500FF00FF00FFFFA200",
     {{col::Power, High}, {col::Bandwidth, Narrow}},
     {{xcol::BusyLock, On}, {xcol::TailElim, Off}, {xcol::VoiceMode, Other}}},
    {"byte 14 7F: low, wide, busy off, tail on, voice off",
     "4381250043812500FF00FF00FFFF7F00",
     {{col::Power, Low}, {col::Bandwidth, Wide}},
     {{xcol::BusyLock, Off}, {xcol::TailElim, On}, {xcol::VoiceMode, Off}}},
    {"voice 2 scrambler", "4381250043812500FF00FF00FFFF2A00", {}, {{xcol::VoiceMode, Scr}}},
    {"voice 1 compander", "4381250043812500FF00FF00FFFF2600", {}, {{xcol::VoiceMode, Comp}}},
    {"byte 15 F0: four switches off",
     "4381250043812500FF00FF00FFFFFFF0",
     {{col::ScanAdd, Off}, {col::Dtmf, Off}, {col::PttId, Off}},
     {{xcol::Vox, Off}}},
    {"byte 15 00: four switches on",
     "4381250043812500FF00FF00FFFFFF00",
     {{col::ScanAdd, On}, {col::Dtmf, On}, {col::PttId, On}},
     {{xcol::Vox, On}}},
    {"byte 15 A0: scan and DTMF off",
     "4381250043812500FF00FF00FFFFFFA0",
     {{col::ScanAdd, Off}, {col::Dtmf, Off}, {col::PttId, On}},
     {{xcol::Vox, On}}},
};

TEST(ChannelRecord, DecodeSwitchBytes)
{
    // Voice mode is preset to "?" in row 9, so the A2 case proves decode leaves a voice mode it
    // does not know as it was. As the names give it, byte 15 has a set bit for off: F0 turns all
    // four switches off, 00 turns them on, A0 turns off scan and DTMF only.
    for (const DecodeCase& c : kDecodeCases) {
        Codeplug doc;
        doc.extras().setCell(xcol::VoiceMode, 9, "?");
        ASSERT_TRUE(decodeChannelRecord(doc, 9, c.record).ok()) << c.name;
        for (auto [column, w] : c.cells)
            EXPECT_EQ(doc.channels().cell(column, 9), word(doc, w)) << c.name << " column " << column;
        for (auto [column, w] : c.extras)
            EXPECT_EQ(doc.extras().cell(column, 9), word(doc, w)) << c.name << " extras " << column;
    }
}

TEST(ChannelRecord, DecodeFrequenciesAndTones)
{
    Codeplug doc;
    // TX ending in 0C reads with fraction 75; decoding tones also fills the code columns in the
    // extras.
    ASSERT_TRUE(decodeChannelRecord(doc, 2, "438125004331250C028202E3FFFFFF70").ok());
    EXPECT_EQ(doc.channels().cell(col::Rx, 2), "438.12500");
    EXPECT_EQ(doc.channels().cell(col::Tx, 2), "433.12575");
    EXPECT_EQ(doc.channels().cell(col::RxTone, 2), "67.0");
    EXPECT_EQ(doc.extras().cell(xcol::RxCode, 2), "2");
    EXPECT_EQ(doc.channels().cell(col::TxTone, 2), "D023I");
    EXPECT_EQ(doc.extras().cell(xcol::TxCode, 2), "160");
}

TEST(ChannelRecord, FilledRecordWithoutTxReadsEmptyTx)
{
    Codeplug doc;
    // A filled RX with TX FFFFFFFF clears the old TX text instead of keeping it.
    doc.channels().setCell(col::Tx, 4, "old");
    ASSERT_TRUE(decodeChannelRecord(doc, 4, "43812500FFFFFFFFFF00FF00FFFFFF70").ok());
    EXPECT_EQ(doc.channels().cell(col::Rx, 4), "438.12500");
    EXPECT_EQ(doc.channels().cell(col::Tx, 4), "");
}

// Erased or damaged memory: fields that are no frequency read as empty, so the row writes back.
TEST(ChannelRecord, FieldThatIsNoFrequencyReadsEmpty)
{
    struct Case {
        const char* name;
        const char* record;
        const char* rx;
        const char* tx;
    } const cases[] = {
        {"TX with hex digits", "4400440044000FF1FF00FF00FFFFFF70", "440.04400", ""},
        {"TX fraction byte 10", "43812500438125 10FF00FF00FFFFFF70", "438.12500", ""},
        {"TX fraction byte 0F still a frequency", "438125004381250FFF00FF00FFFFFF70", "438.12500", "438.12593"},
        {"RX with a hex digit: no channel", "4A812500438125 00FF00FF00FFFFFF70", "", ""},
        {"RX fraction byte 80: no channel", "4381258043812500FF00FF00FFFFFF70", "", ""},
    };
    for (const Case& c : cases) {
        std::string record = c.record;
        // std::erase drops the space that marks where a field is split. An RX that is no frequency
        // makes the whole row no channel: power empty and 32 F on encode. Otherwise the row must
        // encode again, and a TX fraction byte of 0F still reads while 10 does not.
        std::erase(record, ' ');
        Codeplug doc;
        ASSERT_TRUE(decodeChannelRecord(doc, 7, record).ok()) << c.name;
        EXPECT_EQ(doc.channels().cell(col::Rx, 7), c.rx) << c.name;
        EXPECT_EQ(doc.channels().cell(col::Tx, 7), c.tx) << c.name;
        if (*c.rx == '\0') {
            EXPECT_EQ(doc.channels().cell(col::Power, 7), "") << c.name;
            EXPECT_EQ(encodeChannelRecord(doc, 7).value(), std::string(32, 'F')) << c.name;
        } else {
            auto back = encodeChannelRecord(doc, 7);
            ASSERT_TRUE(back.ok()) << c.name << ": " << back.error().message;
        }
    }
}

TEST(ChannelRecord, EmptyRecordEmptiesTheRowButKeepsVoiceMode)
{
    Codeplug doc;
    put(doc, 5, {"438.12500", "67.0", "438.12500", "OFF", High, Wide, On, Off, Off, "AB", On, Off, Off, Comp});
    doc.extras().setCell(xcol::RxCode, 5, "2");
    // 32 F digits empty the columns Rx to Alias and TailElim to TxCode, following the column order
    // of those ranges. Voice mode stays compander, and the number column keeps "005".
    ASSERT_TRUE(decodeChannelRecord(doc, 5, std::string(32, 'F')).ok());
    for (int c = col::Rx; c <= col::Alias; ++c)
        EXPECT_EQ(doc.channels().cell(c, 5), "") << "column " << c;
    for (int c = xcol::TailElim; c <= xcol::TxCode; ++c)
        EXPECT_EQ(doc.extras().cell(c, 5), "") << "extras " << c;
    EXPECT_EQ(doc.extras().cell(xcol::VoiceMode, 5), doc.words().compander);
    EXPECT_EQ(doc.channels().cell(col::Number, 5), "005");
}

TEST(ChannelRecord, MalformedDataChangesNothing)
{
    // 31 digits and a non-hex G are refused, and the row keeps its RX, so decode checks the record
    // before writing cells.
    for (const char* data : {"4381250043812500FF00FF00FFFFFF7", "4381250043812500FF00FF00FFFFFF7G"}) {
        Codeplug doc;
        doc.channels().setCell(col::Rx, 1, "400.00000");
        EXPECT_FALSE(decodeChannelRecord(doc, 1, data).ok()) << data;
        EXPECT_EQ(doc.channels().cell(col::Rx, 1), "400.00000") << data;
    }
}

TEST(AliasRecord, EncodeAndDecode)
{
    struct Case {
        const char* name;
        const char* alias;
        const char* record;  // nullptr: refused
        const char* readBack;
    } cases[] = {
        {"two letters padded with spaces", "AB", "10110F0F0F0FFFFF", "AB"},
        {"empty alias: six space codes", "", "0F0F0F0F0F0FFFFF", ""},
        {"six characters, no fill", "CH-1/*", "12170A010D2AFFFF", "CH-1/*"},
        {"inner space kept, outer trimmed", " A B", "0F100F110F0FFFFF", "A B"},
        {"seven characters refused", "ABCDEFG", nullptr, nullptr},
    };
    // Six character codes then FFFF: shorter aliases are filled with space codes 0F, and a seventh
    // character is refused. Reading trims the outer spaces but keeps inner ones. Each record
    // decodes into a fresh Codeplug, so the read-back cannot come from the encoded row.
    for (const Case& c : cases) {
        Codeplug doc;
        doc.channels().setCell(col::Alias, 12, c.alias);
        auto record = encodeAliasRecord(doc, 12);
        if (c.record == nullptr) {
            EXPECT_FALSE(record.ok()) << c.name;
            continue;
        }
        ASSERT_TRUE(record.ok()) << c.name;
        EXPECT_EQ(record.value(), c.record) << c.name;
        Codeplug back;
        ASSERT_TRUE(decodeAliasRecord(back, 12, record.value()).ok()) << c.name;
        EXPECT_EQ(back.channels().cell(col::Alias, 12), c.readBack) << c.name;
    }
}

TEST(AliasRecord, ErasedAliasReadsEmpty)
{
    Codeplug doc;
    doc.channels().setCell(col::Alias, 1, "OLD");
    // An all-F record clears the old alias text.
    ASSERT_TRUE(decodeAliasRecord(doc, 1, "FFFFFFFFFFFFFFFF").ok());
    EXPECT_EQ(doc.channels().cell(col::Alias, 1), "");
}

}  // namespace
}  // namespace qx
