// qx4100ctl import and export as a user runs them: the real program in a program folder of its
// own (configuration and language files beside it), files in a temporary folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cli/program_folder.h"
#include "files/channel_file.h"
#include "files/language.h"
#include "model/codeplug.h"
#include "support/run_program.h"

namespace qx {
namespace {

using test::Finished;

// The 400-470 MHz band for band 1, as the editor's configuration holds it.
constexpr const char* kBandConfig = "[list1_rx]\nlistcount=2\ncombo0=400-470MHz\ncombo1=136-174MHz\nlistnow=0\n";

// The program, the language files and a configuration in a fresh folder, removed at the end; the
// programmer runs inside it, so file names are relative to it.
class Folder {
public:
    // The band configuration is written before any run, so each import in this file checks
    // frequencies against 400-470 MHz (listnow=0 selects combo0), unless --into supplies a base
    // file with its own band.
    Folder() { program_.put("myini.ini", kBandConfig); }

    // Builds a full path inside the program folder, for tests that save or open files there
    // themselves rather than through the programmer.
    std::string operator/(const std::string& name) const { return (program_ / name).string(); }
    void put(const std::string& name, const std::string& bytes) const { program_.put(name, bytes); }
    std::string get(const std::string& name) const { return program_.get(name); }
    bool has(const std::string& name) const { return std::filesystem::exists(program_ / name); }
    // Runs with the folder as working directory, so names such as "in.csv" and "out.kt6" in the
    // tests resolve inside it.
    Finished ctl(const std::vector<std::string>& args) const { return program_.ctlInFolder(args); }

    // A channel file opened as the editor opens it (English strings, band lists of kBandConfig).
    Codeplug open(const std::string& name) const
    {
        Codeplug doc;
        // The band list mirrors kBandConfig, with index 0 selected, so the opened document sees
        // the same band the programmer used.
        doc.settings().setBandList(keys::BandRx, {"400-470MHz", "136-174MHz"}, 0);
        // Opened with the built-in string table, so cells hold the built-in Chinese words (see the
        // power and scan cells below), whatever language wrote the file.
        auto opened = openChannelFile(*this / name, doc, StringTable::builtIn());
        // A failed open only records a failure; the test goes on with the document as it stands.
        EXPECT_TRUE(opened.ok()) << (opened.ok() ? "" : opened.error().message);
        return doc;
    }

private:
    test::ProgramFolder program_;
};

// The 21-column header that export writes byte for byte before its rows.
constexpr const char* kHeader21 =
    "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,RxDtcsCode,"
    "CrossMode,Mode,TStep,Skip,Power,Comment,URCALL,RPT1CALL,RPT2CALL,DVCODE\r\n";

// Line 3 is outside the band of kBandConfig.
const std::string kMixedFile =
    std::string(kHeader21) +
    "5,Rep,462.550000,+,5.000000,Tone,100.0,88.5,023,NN,023,Tone->Tone,FM,12.50,,5.0W,,,,,\r\n"
    "6,Far,476.500000,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,12.50,,5.0W,,,,,\r\n"
    "9,base 2,462.575000,,0.000000,DTCS,88.5,88.5,754,NR,023,Tone->Tone,NFM,12.50,S,1.0W,desk,,,,\r\n";

TEST(InterchangeCli, RefusedRowWritesNothingUnlessPartial)
{
    Folder f;
    f.put("in.csv", kMixedFile);
    f.put("out.kt6", "left alone");
    const Finished refused = f.ctl({"import", "--language", "english", "in.csv", "out.kt6"});
    EXPECT_EQ(refused.status, 4);
    EXPECT_EQ(refused.err, "line 2: warning: \"Rep\" is stored as alias \"REP\"\n"
                           "line 3: Frequency \"476.500000\": 476.500000 MHz is outside the receive range 400-470MHz "
                           "of the selected band\n"
                           "line 4: warning: \"base 2\" is stored as alias \"BASE 2\"\n"
                           "line 4: warning: comment \"desk\" is not kept\n"
                           "qx4100ctl: in.csv: 1 rows refused; nothing is written.\n");
    EXPECT_EQ(f.get("out.kt6"), "left alone");

    // With --partial, the refused row is still reported on stderr, but the other rows are written
    // and the status is 0.
    const Finished partial = f.ctl({"import", "--partial", "--language", "english", "in.csv", "new.kt6"});
    EXPECT_EQ(partial.status, 0);
    EXPECT_NE(partial.err.find("line 3: Frequency"), std::string::npos);
    const Codeplug doc = f.open("new.kt6");
    // Without --by-location, Location is ignored and kept rows fill channels in order: "Rep" goes
    // to 1 and "base 2" to 2. Tx is 462.55 + 5.0 = 467.55 because Duplex is "+".
    EXPECT_EQ(doc.channels().cell(col::Rx, 1), "462.55000");
    EXPECT_EQ(doc.channels().cell(col::Tx, 1), "467.55000");
    EXPECT_EQ(doc.channels().cell(col::TxTone, 1), "100.0");
    EXPECT_EQ(doc.channels().cell(col::Alias, 1), "REP");
    EXPECT_EQ(doc.channels().cell(col::Rx, 2), "462.57500");
    // DTCS with polarity "NR" gives transmit D754N and receive D754I; the RxDtcsCode 023 does not
    // appear in either cell.
    EXPECT_EQ(doc.channels().cell(col::RxTone, 2), "D754I");
    EXPECT_EQ(doc.channels().cell(col::TxTone, 2), "D754N");
    // "1.0W" becomes low power and Skip "S" disables scan, both stored as built-in words.
    EXPECT_EQ(doc.channels().cell(col::Power, 2), "低功率");
    EXPECT_EQ(doc.channels().cell(col::ScanAdd, 2), "禁用");
    // The refused "Far" row takes no slot, so channel 3 stays empty.
    EXPECT_TRUE(doc.isEmptyChannel(3));
    // The file holds the words of --language english.
    EXPECT_NE(f.get("new.kt6").find("CH002 | 462.57500 | D754I | 462.57500 | D754N | Low | Narrow | OFF | OFF | OFF | "
                                    "BASE 2 | ON | OFF | OFF | 265 | 158 | OFF | \r\n"),
              std::string::npos);
}

// --by-location puts each row in the channel its Location names, starting from a copy of base.kt6.
TEST(InterchangeCli, ByLocationIntoABaseFileKeepsItsSettingsAndOtherChannels)
{
    Folder f;
    {
        // The base has APO 5 and a channel 50, so the test can see that settings and untouched
        // channels survive the import.
        Codeplug base;
        base.settings().setBandList(keys::BandRx, {"136-174MHz"}, 0);
        base.settings().assign(keys::APO, 5);
        base.channels().setCell(col::Rx, 50, "150.00000");
        base.fillDefaults(50);
        ASSERT_TRUE(saveChannelFile(f / "base.kt6", base).ok());
    }
    // The base file's band is 136-174 MHz: 146.52 fits, 462.55 does not.
    f.put("in.csv", "Location,Frequency\r\n7,146.520000\r\n8,462.550000\r\n");
    const Finished run = f.ctl(
        {"import", "--by-location", "--into", "base.kt6", "--partial", "--language", "english", "in.csv", "out.kt6"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "line 3: Frequency \"462.550000\": 462.550000 MHz is outside the receive range 136-174MHz of "
                       "the selected band\n");
    const Codeplug doc = f.open("out.kt6");
    EXPECT_EQ(doc.channels().cell(col::Rx, 7), "146.52000");
    // Row 8 was refused, so its channel stays empty while channel 7 is filled.
    EXPECT_TRUE(doc.isEmptyChannel(8));
    EXPECT_EQ(doc.channels().cell(col::Rx, 50), "150.00000");
    EXPECT_EQ(doc.settings().value(keys::APO), 5);
    // The band comes from the base file, not from kBandConfig in the folder.
    EXPECT_EQ(doc.settings().text(keys::BandRx), "136-174MHz");
}

TEST(InterchangeCli, MessagesFollowTheLanguage)
{
    Folder f;
    f.put("in.csv", "Frequency\r\nabc\r\n");
    const Finished run = f.ctl({"import", "--language", "chinese", "in.csv", "out.kt6"});
    EXPECT_EQ(run.status, 4);
    // Only the reason and the summary are translated, with a full-width colon; the column name and
    // the quoted value stay as written.
    EXPECT_EQ(run.err, "line 2: Frequency \"abc\"：不是数字\nqx4100ctl: in.csv: 1 行被拒绝，未写入任何内容。\n");
    EXPECT_FALSE(f.has("out.kt6"));
}

TEST(InterchangeCli, UnreadableInputIsRefusedWhole)
{
    Folder f;
    struct Case {
        const char* name;
        std::string csv;
        std::string message;
    } cases[] = {
        {"larger than 1 MiB", std::string(kHeader21) + std::string(1024 * 1024, '#'),
         "qx4100ctl: in.csv: The file is larger than 1 MiB.\n"},
        {"no Frequency column", "Location,Name\r\n1,A\r\n", "qx4100ctl: in.csv: The header has no Frequency column.\n"},
        {"a quote never closed", std::string(kHeader21) + "1,\"A,462.5\r\n",
         "qx4100ctl: in.csv: Line 2: a quoted field is not closed.\n"},
    };
    // One folder serves every case: in.csv is overwritten each time, and --partial must not let an
    // unreadable file produce out.kt6.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        f.put("in.csv", c.csv);
        const Finished run = f.ctl({"import", "--partial", "--language", "english", "in.csv", "out.kt6"});
        EXPECT_EQ(run.status, 4);
        EXPECT_EQ(run.err, c.message);
        EXPECT_FALSE(f.has("out.kt6"));
    }
    // An endless input is refused by its size before it is read whole.
    const Finished endless = f.ctl({"import", "--language", "english", "/dev/zero", "out.kt6"});
    EXPECT_EQ(endless.status, 4);
    EXPECT_EQ(endless.err, "qx4100ctl: /dev/zero: The file is larger than 1 MiB.\n");
    EXPECT_FALSE(f.has("out.kt6"));

    // A missing input also exits with 4; its message is not checked.
    const Finished missing = f.ctl({"import", "--language", "english", "none.csv", "out.kt6"});
    EXPECT_EQ(missing.status, 4);
    EXPECT_FALSE(f.has("out.kt6"));
}

TEST(InterchangeCli, ExportWritesTheCsvAndWarnsOfNonStandardTones)
{
    Folder f;
    Codeplug doc;
    doc.settings().setBandList(keys::BandRx, {"400-470MHz"}, 0);
    doc.settings().assign(keys::Step, 3);
    applyLanguage(StringTable::builtIn(), doc);
    doc.channels().setCell(col::Rx, 2, "462.56250");
    doc.fillDefaults(2);
    // 63.0 is outside CHIRP's standard tone lists, to provoke the warning; it is still written
    // unchanged as rToneFreq.
    doc.channels().setCell(col::TxTone, 2, "63.0");
    doc.extras().setCell(xcol::TxCode, 2, "1");
    doc.channels().setCell(col::Alias, 2, "CH-2");
    ASSERT_TRUE(saveChannelFile(f / "in.kt6", doc).ok());

    // The channel number, 2, becomes the Location column of the export.
    const Finished run = f.ctl({"export", "--language", "english", "in.kt6", "out.csv"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "warning: channel 2: tone 63.0 is not in CHIRP's standard lists; it is written as it is\n");
    EXPECT_EQ(f.get("out.csv"),
              std::string(kHeader21) +
                  "2,CH-2,462.562500,,0.000000,Tone,63.0,88.5,023,NN,023,Tone->Tone,FM,12.50,,5.0W,,,,,\r\n");

    // And back: the exported file imports into channel 1 with the same cells.
    const Finished back = f.ctl({"import", "--language", "chinese", "out.csv", "back.kt6"});
    EXPECT_EQ(back.status, 0);
    EXPECT_EQ(back.err, "");
    const Codeplug again = f.open("back.kt6");
    // The loop covers every column from Rx through Alias, which assumes those columns are numbered
    // contiguously.
    for (int c = col::Rx; c <= col::Alias; ++c)
        EXPECT_EQ(again.channels().cell(c, 1), doc.channels().cell(c, 2)) << "column " << c;
}

TEST(InterchangeCli, ExportOfABadChannelFileWritesNothing)
{
    Folder f;
    f.put("in.kt6", "not a channel file\r\n");
    const Finished run = f.ctl({"export", "--language", "english", "in.kt6", "out.csv"});
    EXPECT_EQ(run.status, 4);
    // The error names the kind of file, not its path, and no CSV is created.
    EXPECT_EQ(run.err, "qx4100ctl: Channel File: This file is not a channel file.\n");
    EXPECT_FALSE(f.has("out.csv"));
}

TEST(InterchangeCli, UsageErrors)
{
    Folder f;
    // Each case must exit with status 2: too few or too many file names, or an option given to a
    // command that does not take it (--partial on export, --by-location on show).
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"import", "in.csv"},
             {"export", "in.kt6"},
             {"import", "a.csv", "b.kt6", "c"},
             {"export", "--partial", "in.kt6", "out.csv"},
             {"import", "--into", "a.csv", "b.kt6"},
             {"show", "--by-location", "x.kt6"},
         }) {
        // The trace shows only the first two arguments, which are distinct for every case here.
        SCOPED_TRACE(args[0] + " " + args[1]);
        EXPECT_EQ(f.ctl(args).status, 2);
    }
}

}  // namespace
}  // namespace qx
