// CHIRP CSV export, and export followed by import.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "interchange/chirp_csv.h"
#include "interchange/interchange_support.h"

namespace qx {
namespace {

// These are the 21 column names, and each expected row below follows this order and ends in CR LF.
constexpr const char* kHeader =
    "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,RxDtcsCode,"
    "CrossMode,Mode,TStep,Skip,Power,Comment,URCALL,RPT1CALL,RPT2CALL,DVCODE\r\n";

// A filled channel with the given cells; tones as tone list texts, "" for Off.
void setChannel(Codeplug& doc, int row, const std::string& rx, const std::string& tx, const std::string& decode = "",
                const std::string& encode = "")
{
    // Rx is set before fillDefaults and the other cells after it, so the defaults it writes cannot
    // overwrite Tx or the tones.
    doc.channels().setCell(col::Rx, row, rx);
    doc.fillDefaults(row);
    doc.channels().setCell(col::Tx, row, tx);
    // An empty tone text becomes the document's own word for Off.
    const auto tone = [&doc](const std::string& t) { return t.empty() ? doc.words().off : t; };
    doc.channels().setCell(col::RxTone, row, tone(decode));
    doc.channels().setCell(col::TxTone, row, tone(encode));
    // The extras hold each tone's index in the tone list, and this helper keeps them in step with
    // the tone texts.
    doc.extras().setCell(xcol::RxCode, row, std::to_string(doc.tones().indexOf(tone(decode))));
    doc.extras().setCell(xcol::TxCode, row, std::to_string(doc.tones().indexOf(tone(encode))));
}

TEST(ChirpExport, WritesTheTwentyOneColumnsWithCrLf)
{
    Codeplug doc = test::bandDocument(3);  // 12.5 kHz
    setChannel(doc, 1, "462.56250", "462.56250");
    doc.channels().setCell(col::Alias, 1, "GMRS1");
    setChannel(doc, 2, "462.55000", "467.55000", "", "88.5");
    doc.channels().setCell(col::Power, 2, doc.words().low);
    doc.channels().setCell(col::Bandwidth, 2, doc.words().narrow);
    doc.channels().setCell(col::ScanAdd, 2, doc.words().off);
    setChannel(doc, 4, "446.00625", "445.40625", "D023I", "D023N");
    setChannel(doc, 5, "450.00000", "", "67.0", "67.0");
    setChannel(doc, 128, "469.97500", "350.00000");
    const ChirpExport out = exportChirpCsv(doc, test::englishStrings());
    // Row 2 is 5 MHz above, giving + and 5.000000, and row 4 is 0.6 below, giving -. Row 5's empty
    // Tx writes off. Row 128 is 119.975 MHz apart, so it is split, with Tx itself in Offset.
    // Unused tone columns still carry 88.5, 023 and Tone->Tone. A low channel becomes 1.0W, narrow
    // becomes NFM and scan off becomes S. Channel 3 is empty and gives no row.
    EXPECT_EQ(out.csv, std::string(kHeader) +
                           "1,GMRS1,462.562500,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,12.50,,5.0W,,,,,\r\n"
                           "2,,462.550000,+,5.000000,Tone,88.5,88.5,023,NN,023,Tone->Tone,NFM,12.50,S,1.0W,,,,,\r\n"
                           "4,,446.006250,-,0.600000,DTCS,88.5,88.5,023,NR,023,Tone->Tone,FM,12.50,,5.0W,,,,,\r\n"
                           "5,,450.000000,off,0.000000,TSQL,88.5,67.0,023,NN,023,Tone->Tone,FM,12.50,,5.0W,,,,,\r\n"
                           "128,,469.975000,split,350.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,12.50,,5.0W,,,,,\r\n");
    // Every tone used here is in CHIRP's lists, so there is no warning.
    EXPECT_TRUE(out.warnings.empty());
}

TEST(ChirpExport, SplitOnlyFromOneHundredMegahertzApart)
{
    Codeplug doc;  // no band limits needed for export
    setChannel(doc, 1, "450.00000", "549.99375");
    setChannel(doc, 2, "450.00000", "550.00000");
    setChannel(doc, 3, "550.00000", "450.00000");
    const ChirpExport out = exportChirpCsv(doc, test::englishStrings());
    // 549.99375 - 450 = 99.99375 MHz stays below 100, so it is + with that offset. At exactly 100
    // MHz apart, in either direction, it becomes split with Tx in Offset.
    EXPECT_NE(out.csv.find("\r\n1,,450.000000,+,99.993750,"), std::string::npos);
    EXPECT_NE(out.csv.find("\r\n2,,450.000000,split,550.000000,"), std::string::npos);
    EXPECT_NE(out.csv.find("\r\n3,,550.000000,split,450.000000,"), std::string::npos);
}

TEST(ChirpExport, ToneColumnsFollowTheFirstRowThatFits)
{
    Codeplug doc = test::bandDocument();
    // encode is the Tx tone and decode the Rx tone; setChannel takes decode first, hence the
    // swapped order at its call.
    struct Case {
        const char* encode;
        const char* decode;
        const char* columns;  // Tone .. CrossMode
    } cases[] = {
        {"", "", ",88.5,88.5,023,NN,023,Tone->Tone"},
        {"100.0", "", "Tone,100.0,88.5,023,NN,023,Tone->Tone"},
        {"123.0", "123.0", "TSQL,88.5,123.0,023,NN,023,Tone->Tone"},
        {"D114I", "D114N", "DTCS,88.5,88.5,114,RN,023,Tone->Tone"},
        {"D114N", "D114N", "DTCS,88.5,88.5,114,NN,023,Tone->Tone"},
        {"100.0", "123.0", "Cross,100.0,123.0,023,NN,023,Tone->Tone"},
        {"100.0", "D754I", "Cross,100.0,88.5,023,NR,754,Tone->DTCS"},
        {"D114I", "123.0", "Cross,88.5,123.0,114,RN,023,DTCS->Tone"},
        {"D114N", "D754I", "Cross,88.5,88.5,114,NR,754,DTCS->DTCS"},
        {"", "123.0", "Cross,88.5,123.0,023,NN,023,->Tone"},
        {"D114I", "", "Cross,88.5,88.5,114,RN,023,DTCS->"},
        {"", "D754N", "Cross,88.5,88.5,023,NN,754,->DTCS"},
    };
    // No tones leaves Tone blank. Encode alone as CTCSS gives Tone, equal CTCSS gives TSQL, and
    // DTCS on both sides with one code gives DTCS even when the polarities differ. Anything else
    // gives Cross. DtcsPolarity is encode's letter then decode's, and an empty side leaves its
    // half of CrossMode blank.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.encode) + " / " + c.decode);
        // Each case gets its own copy, so each check sees only its one channel.
        Codeplug one = doc;
        setChannel(one, 1, "462.56250", "462.56250", c.decode, c.encode);
        const std::string csv = exportChirpCsv(one, test::englishStrings()).csv;
        // Matching from the row start up to ",FM," fixes every column from Tone to CrossMode.
        EXPECT_NE(csv.find(std::string("\r\n1,,462.562500,,0.000000,") + c.columns + ",FM,"), std::string::npos) << csv;
    }
}

TEST(ChirpExport, WarnsOfTonesMissingFromChirpsListsNamingTheChannels)
{
    Codeplug doc = test::bandDocument();
    // 63.0 in channels 3 and 7 gives one warning naming both; each distinct tone gets a line of
    // its own.
    setChannel(doc, 3, "462.56250", "462.56250", "63.0", "63.0");
    setChannel(doc, 7, "462.56250", "462.56250", "", "63.0");
    setChannel(doc, 8, "462.56250", "462.56250", "D017N", "D050I");
    setChannel(doc, 9, "462.56250", "462.56250", "D645I", "67.0");
    const ChirpExport out = exportChirpCsv(doc, test::englishStrings());
    EXPECT_EQ(out.warnings, (std::vector<std::string>{
                                "channel 3, 7: tone 63.0 is not in CHIRP's standard lists; it is written as it is",
                                "channel 8: tone D017N is not in CHIRP's standard lists; it is written as it is",
                                "channel 8: tone D050I is not in CHIRP's standard lists; it is written as it is",
                                "channel 9: tone D645I is not in CHIRP's standard lists; it is written as it is"}));
    EXPECT_NE(out.csv.find("\r\n3,,462.562500,,0.000000,TSQL,88.5,63.0,"), std::string::npos);
    // Encode D050I becomes DtcsCode 050 and decode D017N becomes RxDtcsCode 017, so the polarity
    // is RN.
    EXPECT_NE(out.csv.find("\r\n8,,462.562500,,0.000000,Cross,88.5,88.5,050,RN,017,DTCS->DTCS,"), std::string::npos);
}

TEST(ChirpExport, LeavesOutAChannelItCannotReadWithAWarning)
{
    Codeplug doc = test::bandDocument();
    setChannel(doc, 1, "462.56250", "462.56250");
    // 69.4 is not a tone the exporter can read, so the whole channel is dropped.
    doc.channels().setCell(col::RxTone, 1, "69.4");  // a hand-edited channel file
    setChannel(doc, 2, "4x2.5", "462.56250");
    setChannel(doc, 3, "462.56250", "462.56250");
    const ChirpExport out = exportChirpCsv(doc, test::englishStrings());
    // Rejected channels are left out entirely, and channel 3 after them is still written, so one
    // bad row does not stop the rest.
    EXPECT_EQ(out.csv.find("\r\n1,"), std::string::npos);
    EXPECT_EQ(out.csv.find("\r\n2,"), std::string::npos);
    EXPECT_NE(out.csv.find("\r\n3,"), std::string::npos);
    EXPECT_EQ(out.warnings, (std::vector<std::string>{"channel 1 is not written: RX QT/DQT \"69.4\" cannot be read",
                                                      "channel 2 is not written: RX Freq \"4x2.5\" cannot be read"}));
}

TEST(ChirpExport, ExportThenImportGivesBackEveryToneKindAndTheCellsTheFormatCarries)
{
    Codeplug doc = test::bandDocument(1);
    // Each pair is {encode, decode}. Together they cover every tone-column case, including tones
    // outside CHIRP's lists.
    const char* pairs[][2] = {
        {"", ""},           {"100.0", ""},      {"123.0", "123.0"}, {"D114I", "D114N"}, {"D023N", "D023I"},
        {"D754I", "D754I"}, {"100.0", "123.0"}, {"63.0", "D017N"},  {"D645I", "254.1"}, {"D050N", "D754I"},
        {"", "67.0"},       {"D114I", ""},      {"", "D754N"},      {"67.0", "D023N"},
    };
    int row = 1;
    for (const auto& p : pairs) {
        // Tx varies with the row: a multiple of 3 gives 467.5625, a multiple of 5 an empty Tx, and
        // a multiple of 7 gives 401.0125. Row 15 hits 3 first. Row 14 gives 446.00625 against
        // 401.0125, a - offset.
        const std::string rx = row % 2 ? "462.56250" : "446.00625";
        const std::string tx = row % 3 == 0 ? "467.56250" : row % 5 == 0 ? "" : row % 7 == 0 ? "401.01250" : rx;
        setChannel(doc, row * 3, rx, tx, p[1], p[0]);  // placed apart: import fills from channel 1
        doc.channels().setCell(col::Power, row * 3, row % 2 ? doc.words().high : doc.words().low);
        doc.channels().setCell(col::Bandwidth, row * 3, row % 4 ? doc.words().wide : doc.words().narrow);
        doc.channels().setCell(col::ScanAdd, row * 3, row % 3 ? doc.words().on : doc.words().off);
        doc.channels().setCell(col::Alias, row * 3, row % 2 ? "CH-" + std::to_string(row) : "");
        ++row;
    }
    const ChirpExport out = exportChirpCsv(doc, test::englishStrings());
    auto back = previewChirpImport(out.csv, doc, {1, true}, test::englishStrings());
    ASSERT_TRUE(back.ok());
    // Tones missing from CHIRP's lists must still import with no refusal or warning.
    EXPECT_TRUE(back.value().refused.empty());
    EXPECT_TRUE(back.value().warnings.empty());
    // Applying the preview to a fresh document means no matching cell can be left over from doc.
    Codeplug fresh = test::bandDocument(1);
    applyPreview(back.value(), fresh);
    // Every channel is compared, the empty ones too. With rows on channels 3, 6, 9 and so on, an
    // import that ignored Location would show here.
    for (int r = 1; r <= kChannelCount; ++r) {
        SCOPED_TRACE(r);
        for (int c = col::Rx; c <= col::Alias; ++c) {
            // The CSV header has no column for DTMF or PTT ID, so these two cells cannot come
            // back.
            if (c == col::Dtmf || c == col::PttId)
                continue;
            EXPECT_EQ(fresh.channels().cell(c, r), doc.channels().cell(c, r)) << "column " << c;
        }
        // The tone indexes must come back as well, not only the tone texts.
        EXPECT_EQ(fresh.extras().cell(xcol::RxCode, r), doc.extras().cell(xcol::RxCode, r));
        EXPECT_EQ(fresh.extras().cell(xcol::TxCode, r), doc.extras().cell(xcol::TxCode, r));
    }
}

}  // namespace
}  // namespace qx
