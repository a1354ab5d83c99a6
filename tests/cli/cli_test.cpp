// qx4100ctl as a user runs it: the real program in its own program folder (configuration,
// installer log, language files beside it) against the radio simulator over a pseudo-terminal.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <iterator>
#include <poll.h>
#include <pty.h>
#include <string>
#include <unistd.h>
#include <vector>

#include "cli/program_folder.h"
#include "files/channel_file.h"
#include "files/language.h"
#include "link/write_check.h"
#include "model/codeplug.h"
#include "support/file_bytes.h"
#include "support/run_program.h"
#include "support/sim_process.h"
#include "support/temp_dir.h"

namespace qx {
namespace {

namespace fs = std::filesystem;
using test::Finished;
using test::ProgramFolder;
using test::readFile;
using test::TempDir;
using test::writeFile;

// Size of a full radio image; images of any other size are treated as unusable by the asserts
// below.
constexpr std::size_t kImageSize = 4096;
// Channel records start here, 16 bytes each: the record for channel 2 begins at 0x0020.
constexpr std::size_t kFirstChannelRecord = 0x0010;
// The half-open range up to here covers every channel record and alias, 0x0C00 bytes in all.
constexpr std::size_t kAfterLastAlias = 0x0C10;
// Six bytes here hold the write password.
constexpr std::size_t kPasswordBlock = 0x0CD0;

using Simulator = test::UnpacedSimulator;

// The demo radio's memory with every channel and alias erased: a radio that differs from the
// demo everywhere a channel file can show it.
std::string erasedRadio(const TempDir& scratch)
{
    const fs::path demo = scratch.path() / "demo.bin";
    // The simulator runs only to be stopped. Reading demo.bin right after stop() relies on it
    // saving its memory to the --image path when it stops.
    Simulator(std::vector<std::string>{"--image", demo.string()}).stop();
    std::string image = readFile(demo);
    // An image of the wrong size is returned as it is, unerased. Every caller asserts a size of
    // 4096 before using it.
    if (image.size() == kImageSize)
        std::fill(image.begin() + kFirstChannelRecord, image.begin() + kAfterLastAlias, '\xFF');
    return image;
}

// A small document: two filled channels.
Codeplug smallDocument()
{
    Codeplug doc;
    // Rows 1 and 5 leave rows 2 to 4 empty, so tests can check that empty channels are skipped.
    // Each row gets its frequency first, then defaults for the other cells, then its alias.
    for (auto [row, rx, alias] : {std::tuple{1, "446.00625", "PMR1"}, std::tuple{5, "438.50000", "RPT-1"}}) {
        doc.channels().setCell(col::Rx, row, rx);
        doc.fillDefaults(row);
        doc.channels().setCell(col::Alias, row, alias);
    }
    return doc;
}

// The demo radio's channels as its designer filled them, from the file a read saved.
void expectDemoChannels(const fs::path& file)
{
    // The saved file is parsed with the built-in strings and applied to a fresh document, so only
    // what the file holds can show up in the cells.
    auto staged = parseChannelFile(readFile(file), StringTable::builtIn());
    ASSERT_TRUE(staged) << staged.error().message;
    Codeplug doc;
    applyChannelFile(staged.value(), doc);
    const ChannelTable& t = doc.channels();
    struct Cell {
        int column;
        int row;
        const char* text;
    };
    // A sample of the demo: CTCSS and DCS tones, a transmit frequency set apart from receive, and
    // an alias with a '*'. Channel 13's empty receive cell checks that nothing is filled past
    // channel 12.
    const Cell cells[] = {
        {col::Rx, 1, "462.56250"}, {col::Alias, 1, "FRS1"},    {col::RxTone, 1, "67.0"},   {col::Tx, 5, "431.10000"},
        {col::TxTone, 5, "123.0"}, {col::Alias, 5, "RPT-1"},   {col::RxTone, 8, "D754I"},  {col::Rx, 10, "409.75000"},
        {col::TxTone, 10, "63.0"}, {col::TxTone, 11, "D047I"}, {col::Alias, 12, "DEPOT*"}, {col::Rx, 13, ""},
    };
    for (const Cell& c : cells)
        EXPECT_EQ(t.cell(c.column, c.row), c.text) << "channel " << c.row << " column " << c.column;
}

// ---- the round trip ----

struct CableMode {
    const char* name;
    bool echo;          // the simulator repeats every byte, as a single-head cable does
    const char* myini;  // nullptr: no configuration file
    std::vector<std::string> flags;
    // When true, the port named on the command line is COM2, and each transfer rewrites myini.ini
    // to map it to the current simulator.
    bool portFromConfig;   // --port COM2, mapped by myini.ini
    const char* password;  // nullptr: no --password
};

class CliRoundTrip : public ::testing::TestWithParam<CableMode> {};

TEST_P(CliRoundTrip, DemoRadioReadWrittenIntoAnotherAndReadBackIsIdentical)
{
    const CableMode& mode = GetParam();
    ProgramFolder folder;
    TempDir scratch;
    if (mode.myini)
        folder.put("myini.ini", mode.myini);
    // The file's text before any transfer, kept up to date by transfer(). The last check compares
    // against it, so the program must leave myini.ini exactly as the test last wrote it.
    std::string config = readFile(folder / "myini.ini");

    const auto transfer = [&](const char* command, const std::string& device, const fs::path& file,
                              std::vector<std::string> extra = {}) {
        std::string port = device;
        if (mode.portFromConfig) {
            // Each simulator opens a new pseudo-terminal, so the COM2 mapping is rewritten before
            // every run with that run's device.
            config = std::string(mode.myini) + "[ports]\ncom2=" + device + "\n";
            folder.put("myini.ini", config);
            port = "COM2";
        }
        // Every step ends on its reply: the compatible timing is CliFastTransfer's reference.
        std::vector<std::string> args{command, "--fast", "--port", port};
        args.insert(args.end(), mode.flags.begin(), mode.flags.end());
        args.insert(args.end(), extra.begin(), extra.end());
        args.push_back(file.string());
        return folder.ctl(args);
    };
    std::vector<std::string> echo;
    if (mode.echo)
        echo.push_back("--echo");

    const fs::path first = scratch.path() / "demo.kt6";
    {
        // The scope ends the simulator before the saved file is checked.
        Simulator demo(echo);
        const Finished read = transfer("read", demo.device(), first);
        ASSERT_EQ(read.status, 0) << read.err;
        EXPECT_EQ(read.err, "") << "no progress bar or message when stderr is no terminal";
    }
    expectDemoChannels(first);

    // The target radio starts with every channel and alias erased, so the read-back can only match
    // if the write stored each one.
    const std::string erased = erasedRadio(scratch);
    ASSERT_EQ(erased.size(), kImageSize);
    const fs::path image = scratch.path() / "other.bin";
    writeFile(image, erased);
    const fs::path second = scratch.path() / "again.kt6";
    {
        std::vector<std::string> args = echo;
        args.insert(args.end(), {"--image", image.string()});
        // One simulator serves both the write and the read-back, so the read sees exactly what the
        // write left in its memory.
        Simulator other(args);
        std::vector<std::string> extra;
        if (mode.password)
            extra = {"--password", mode.password};
        const Finished write = transfer("write", other.device(), first, extra);
        ASSERT_EQ(write.status, 0) << write.err;
        const Finished read = transfer("read", other.device(), second);
        ASSERT_EQ(read.status, 0) << read.err;
    }
    // Byte for byte: what was read from the demo radio comes back unchanged after being written
    // into another radio.
    EXPECT_EQ(readFile(second), readFile(first));

    const std::string written = readFile(image);
    ASSERT_EQ(written.size(), kImageSize);
    // Password "123456" is stored as one byte per digit, 01 to 06. Without --password the block
    // must still equal the erased image's.
    const std::string passwordBlock = written.substr(kPasswordBlock, 6);
    if (mode.password)
        EXPECT_EQ(passwordBlock, std::string("\x01\x02\x03\x04\x05\x06", 6));
    else
        EXPECT_EQ(passwordBlock, erased.substr(kPasswordBlock, 6)) << "the password block is left alone";

    EXPECT_EQ(readFile(folder / "myini.ini"), config) << "the programmer never writes myini.ini";
}

// The two modes differ in every way at once: echo, configuration file, cable flag, port mapping
// and password. The name field becomes the test's name.
INSTANTIATE_TEST_SUITE_P(
    Cables, CliRoundTrip,
    ::testing::Values(
        CableMode{"dual_head_by_default_port_COM2_from_myini", false, "[open]\ncom=1\n", {}, true, nullptr},
        CableMode{"single_head_flag_with_password", true, nullptr, {"--single-head"}, false, "123456"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- fast transfers ----

// --fast reads the same file from a radio and leaves the same bytes in a radio as the compatible
// timing, in both cable modes. Unpaced like the rest (a busy machine must not make a paced reply
// miss its bound); replies cut in pieces at line-rate times are the fake radio's tests, and the
// paced simulator is the benchmark's.
TEST(CliFastTransfer, ReadsAndWritesTheSameBytesAsTheCompatibleTiming)
{
    ProgramFolder folder;
    TempDir scratch;
    const std::string erased = erasedRadio(scratch);
    ASSERT_EQ(erased.size(), kImageSize);

    // The reference file and image come from runs without --fast, that is, with the compatible
    // timing.
    const fs::path reference = scratch.path() / "reference.kt6";
    const fs::path referenceImage = scratch.path() / "reference.bin";
    {
        Simulator demo;
        const Finished read = folder.ctl({"read", "--port", demo.device(), reference.string()});
        ASSERT_EQ(read.status, 0) << read.err;
    }
    writeFile(referenceImage, erased);
    {
        Simulator other({"--image", referenceImage.string()});
        const Finished write = folder.ctl({"write", "--port", other.device(), reference.string()});
        ASSERT_EQ(write.status, 0) << write.err;
    }
    const std::string written = readFile(referenceImage);
    ASSERT_EQ(written.size(), kImageSize);
    // Makes sure the write changed the radio, so the equal images below prove that --fast wrote
    // something.
    ASSERT_NE(written, erased);

    for (const bool singleHead : {false, true}) {
        SCOPED_TRACE(singleHead ? "single-head" : "dual-head");
        // The cable mode is named by flag every time, so no configuration file decides it.
        const std::vector<std::string> cable{singleHead ? "--single-head" : "--dual-head", "--fast"};
        const auto run = [&](const char* command, const std::string& device, const fs::path& file) {
            std::vector<std::string> args{command, "--port", device};
            args.insert(args.end(), cable.begin(), cable.end());
            args.push_back(file.string());
            return folder.ctl(args);
        };
        std::vector<std::string> echo;
        if (singleHead)
            echo.push_back("--echo");

        const fs::path read = scratch.path() / "fast.kt6";
        {
            Simulator demo(echo);
            const Finished r = run("read", demo.device(), read);
            ASSERT_EQ(r.status, 0) << r.err;
        }
        EXPECT_EQ(readFile(read), readFile(reference));

        const fs::path image = scratch.path() / "fast.bin";
        writeFile(image, erased);
        {
            std::vector<std::string> args = echo;
            args.insert(args.end(), {"--image", image.string()});
            Simulator other(args);
            const Finished w = run("write", other.device(), reference);
            ASSERT_EQ(w.status, 0) << w.err;
        }
        // EXPECT_TRUE on the comparison means a failure prints only the message, not two 4096-byte
        // images.
        EXPECT_TRUE(readFile(image) == written) << "the radio holds other bytes after a fast write";
    }
}

// ---- which cable mode is used ----

struct ModeChoice {
    const char* name;
    const char* myini;  // nullptr: none
    std::vector<std::string> flags;
    bool echo;
    bool talks;  // the handshake succeeds, so channel 1 reaches the radio
};

class CliCableModeChoice : public ::testing::TestWithParam<ModeChoice> {};

TEST_P(CliCableModeChoice, DecidesWhetherTheRadioIsReached)
{
    const ModeChoice& c = GetParam();
    ProgramFolder folder;
    TempDir scratch;
    if (c.myini)
        folder.put("myini.ini", c.myini);
    const fs::path file = scratch.path() / "small.kt6";
    test::saveDocument(smallDocument(), file);
    const fs::path image = scratch.path() / "radio.bin";
    const std::string erased = erasedRadio(scratch);
    writeFile(image, erased);

    // The write stops at channel 2, so a good handshake shows as channel 1 written and nothing more.
    std::vector<std::string> simArgs{"--image", image.string(), "--fault", "refuse:write@0020,times=all"};
    if (c.echo)
        simArgs.push_back("--echo");
    // Refusing every write at 0x0020 fails the write at channel 2 in every row, so only the first
    // record shows whether the handshake worked.
    Simulator sim(simArgs);
    std::vector<std::string> args{"write", "--port", sim.device()};
    args.insert(args.end(), c.flags.begin(), c.flags.end());
    args.push_back(file.string());
    const Finished run = folder.ctl(args);
    // Stopping the simulator makes it save its memory to the image before the image is read back.
    sim.stop();

    // Status 1 is expected whether the handshake failed or channel 2 was refused.
    EXPECT_EQ(run.status, 1) << run.err;
    const std::string after = readFile(image);
    ASSERT_EQ(after.size(), kImageSize);
    // Channel 1's 16-byte record differs from the erased image exactly when the handshake
    // succeeded, and that is compared with the row's expectation.
    EXPECT_EQ(after.substr(kFirstChannelRecord, 16) != erased.substr(kFirstChannelRecord, 16), c.talks);
}

// Echo describes the simulated cable. The radio is reached only when the mode the program picks,
// from flag or commode, matches it. A flag beats commode, and without myini the program uses the
// mode that fails against an echoing cable.
INSTANTIATE_TEST_SUITE_P(
    Modes, CliCableModeChoice,
    ::testing::Values(
        ModeChoice{"commode_12_means_single_head", "[open]\ncommode=12\n", {}, true, true},
        ModeChoice{"dual_head_flag_overrides_commode_12", "[open]\ncommode=12\n", {"--dual-head"}, false, true},
        ModeChoice{"single_head_flag_overrides_commode_13", "[open]\ncommode=13\n", {"--single-head"}, true, true},
        ModeChoice{"without_myini_an_echoing_cable_fails", nullptr, {}, true, false},
        ModeChoice{"single_head_on_a_dual_head_cable_fails", nullptr, {"--single-head"}, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- failures and their exit statuses ----

struct UsageCase {
    const char* name;
    std::vector<std::string> args;
};

class CliUsage : public ::testing::TestWithParam<UsageCase> {};

TEST_P(CliUsage, ExitsWithStatus2AndTheUsage)
{
    ProgramFolder folder;
    TempDir scratch;
    // "FILE" marks where the output path goes, so each row can be checked for leaving no out.kt6
    // behind.
    std::vector<std::string> args = GetParam().args;
    for (std::string& a : args)
        if (a == "FILE")
            a = (scratch.path() / "out.kt6").string();
    const Finished run = folder.ctl(args);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("usage:"), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(scratch.path() / "out.kt6"));
}

// Every row is refused before any port is opened, which is why /dev/null is enough as a port.
INSTANTIATE_TEST_SUITE_P(
    Arguments, CliUsage,
    ::testing::Values(
        UsageCase{"no_command", {}}, UsageCase{"unknown_command", {"erase", "FILE"}},
        UsageCase{"read_without_port", {"read", "FILE"}},
        UsageCase{"read_without_file", {"read", "--port", "/dev/null"}},
        UsageCase{"two_files", {"show", "FILE", "FILE"}}, UsageCase{"port_without_value", {"read", "FILE", "--port"}},
        UsageCase{"password_of_five_digits", {"write", "--port", "/dev/null", "--password", "12345", "FILE"}},
        UsageCase{"password_of_seven_digits", {"write", "--port", "/dev/null", "--password", "1234567", "FILE"}},
        UsageCase{"password_with_a_letter", {"write", "--port", "/dev/null", "--password", "12a456", "FILE"}},
        UsageCase{"password_on_read", {"read", "--port", "/dev/null", "--password", "123456", "FILE"}},
        UsageCase{"port_on_show", {"show", "--port", "/dev/null", "FILE"}},
        UsageCase{"unknown_language", {"show", "--language", "klingon", "FILE"}},
        UsageCase{"both_cable_modes", {"read", "--port", "/dev/null", "--single-head", "--dual-head", "FILE"}},
        UsageCase{"unknown_option", {"read", "--port", "/dev/null", "--faster", "FILE"}},
        UsageCase{"fast_on_show", {"show", "--fast", "FILE"}},
        UsageCase{"fast_with_a_value", {"read", "--port", "/dev/null", "--fast=1", "FILE"}}),
    [](const auto& info) { return std::string(info.param.name); });

struct PortCase {
    const char* name;
    const char* myini;
    const char* port;  // "@file": a regular file of the scratch folder
};

class CliPortError : public ::testing::TestWithParam<PortCase> {};

TEST_P(CliPortError, ExitsWithStatus3AndWritesNothing)
{
    const PortCase& c = GetParam();
    ProgramFolder folder;
    TempDir scratch;
    if (c.myini)
        folder.put("myini.ini", c.myini);
    std::string port = c.port;
    // "@file" is replaced by an empty regular file, which exists but must still be refused as a
    // serial port.
    if (port == "@file") {
        port = (scratch.path() / "not-a-tty").string();
        writeFile(port, "");
    }
    const Finished run =
        folder.ctl({"read", "--port", port, "--language", "english", (scratch.path() / "out.kt6").string()});
    EXPECT_EQ(run.status, 3);
    EXPECT_NE(run.err.find("Unable to open the COM port. Check the port setting."), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(scratch.path() / "out.kt6"));
}

INSTANTIATE_TEST_SUITE_P(Ports, CliPortError,
                         ::testing::Values(PortCase{"missing_device_path", nullptr, "/dev/qx-no-such-port"},
                                           PortCase{"COM3_mapped_to_a_missing_device",
                                                    "[ports]\ncom3=/dev/qx-no-such-port\n", "COM3"},
                                           PortCase{"a_regular_file_is_no_serial_port", nullptr, "@file"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A pseudo-terminal the test holds itself, to see whether anything at all was sent.
class QuietLine {
public:
    // When openpty fails, device_ stays empty, and the test asserts on that before using the line.
    QuietLine()
    {
        char name[256] = {};
        if (openpty(&master_, &slave_, name, nullptr, nullptr) == 0)
            device_ = name;
    }
    ~QuietLine()
    {
        close(master_);
        close(slave_);
    }
    const std::string& device() const { return device_; }
    // Whether any byte is waiting; the writer has exited, so what it sent is already here.
    bool received() const
    {
        pollfd p{master_, POLLIN, 0};
        // A zero timeout only asks whether bytes are already waiting; it never waits for any.
        return poll(&p, 1, 0) == 1 && (p.revents & POLLIN);
    }

private:
    int master_ = -1;
    int slave_ = -1;
    std::string device_;
};

struct RefusedCase {
    const char* name;
    std::function<void(Codeplug&)> spoil;
    const char* message;  // english.lng's words
};

class CliRefusedWrite : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(CliRefusedWrite, ExitsWithStatus4AndSendsNothing)
{
    const RefusedCase& c = GetParam();
    ProgramFolder folder;
    TempDir scratch;
    Codeplug doc = smallDocument();
    // Each row damages one value of an otherwise valid document, and the document is saved only
    // after that.
    c.spoil(doc);
    const fs::path file = scratch.path() / "bad.kt6";
    test::saveDocument(doc, file);
    QuietLine line;
    ASSERT_FALSE(line.device().empty());

    const Finished run = folder.ctl({"write", "--port", line.device(), "--language", "english", file.string()});
    EXPECT_EQ(run.status, 4);
    // Under the Write command's caption without its accelerator.
    EXPECT_NE(run.err.find(std::string("qx4100ctl: Write to Radio: ") + c.message + "\n"), std::string::npos)
        << run.err;
    EXPECT_FALSE(line.received()) << "not even the handshake";

    // The same damaged file without --language: the message comes in Chinese, so only its start is
    // checked.
    const Finished chinese = folder.ctl({"write", "--port", line.device(), file.string()});
    EXPECT_EQ(chinese.status, 4);
    EXPECT_EQ(chinese.err.rfind("qx4100ctl: 频率写入: ", 0), 0u) << chinese.err;
    EXPECT_FALSE(line.received());

    const Finished noPort =
        folder.ctl({"write", "--port", "/dev/qx-no-such-port", "--language", "english", file.string()});
    // The port does not exist, yet the status is still 4, not the 3 of a port error. The document
    // is refused before the port is opened.
    EXPECT_EQ(noPort.status, 4) << "the document is checked before the port: " << noPort.err;
}

INSTANTIATE_TEST_SUITE_P(
    Checks, CliRefusedWrite,
    ::testing::Values(RefusedCase{"alias_of_seven_characters_names_channel_and_column",
                                  [](Codeplug& d) { d.channels().setCell(col::Alias, 5, "TOOLONG"); },
                                  "Channel 005: Alias cannot be written to the radio."},
                      RefusedCase{"BOT_with_a_character_DTMF_lacks_names_the_setting",
                                  [](Codeplug& d) { d.settings().assignText(keys::BOT, "12X45"); },
                                  "BOT cannot be written to the radio."},
                      RefusedCase{"own_ID_with_a_character_DTMF_lacks_names_its_page_label",
                                  [](Codeplug& d) { d.settings().assignText(keys::Private, "10X0"); },
                                  "Own ID cannot be written to the radio."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CliChannelFile, NotAChannelFileExitsWithStatus4InTheChosenLanguage)
{
    struct Row {
        const char* name;
        const char* unwise;  // nullptr: no installer log
        std::vector<std::string> flags;
        const char* message;  // the language file's words
    };
    // The language comes from the --language flag, else from an installer log naming English, else
    // it is Simplified Chinese.
    const Row rows[] = {
        {"no installer log: Simplified Chinese", nullptr, {}, "该文件不是信道文件。"},
        {"installer log names English", "[Language]\nmsg1=Installation Logs\n", {}, "This file is not a channel file."},
        {"the flag beats the installer log",
         "[Language]\nmsg1=Installation Logs\n",
         {"--language", "taiwan"},
         "此檔案不是頻道檔案。"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ProgramFolder folder;
        TempDir scratch;
        if (row.unwise)
            folder.put("UNWISE.INI", row.unwise);
        const fs::path file = scratch.path() / "notes.kt6";
        // Plain text with CRLF, which the program must refuse as a channel file.
        writeFile(file, "QX-4100 MEMORY CHANNELS\r\n");
        for (std::string command : {"show", "write"}) {
            std::vector<std::string> args{command};
            if (command == "write")  // the file is checked before the port is touched
                args.insert(args.end(), {"--port", "/dev/qx-no-such-port"});
            args.insert(args.end(), row.flags.begin(), row.flags.end());
            args.push_back(file.string());
            const Finished run = folder.ctl(args);
            EXPECT_EQ(run.status, 4) << command;
            EXPECT_NE(run.err.find(row.message), std::string::npos) << command << ": " << run.err;
        }
    }
}

TEST(CliChannelFile, ShowListsSettingsAndOnlyTheFilledChannelsInTheChosenWords)
{
    ProgramFolder folder;
    TempDir scratch;
    Codeplug doc = smallDocument();
    doc.settings().assignText(keys::call(3), "5551234");
    const fs::path file = scratch.path() / "small.kt6";
    test::saveDocument(doc, file);

    const Finished run = folder.ctl({"show", "--language", "english", file.string()});
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<std::string> lines;
    // Splits stdout on newlines; any text after the last newline is dropped.
    for (std::size_t at = 0, end; (end = run.out.find('\n', at)) != std::string::npos; at = end + 1)
        lines.push_back(run.out.substr(at, end - at));
    // Returns the first line that starts with the given text, or an empty string when none does.
    const auto lineStarting = [&](const std::string& start) -> std::string {
        for (const std::string& l : lines)
            if (l.rfind(start, 0) == 0)
                return l;
        return {};
    };
    EXPECT_NE(lineStarting("  Call3 ").find("5551234"), std::string::npos) << run.out;
    const std::string one = lineStarting("  001 ");
    const std::string five = lineStarting("  005 ");
    // "OFF" together with the absence of 禁用 shows that the default cell is worded in the chosen
    // language.
    for (const std::string& expected : {std::string("446.00625"), std::string("PMR1"), std::string("OFF")})
        EXPECT_NE(one.find(expected), std::string::npos) << expected << " in: " << one;
    EXPECT_NE(five.find("RPT-1"), std::string::npos) << five;
    EXPECT_EQ(one.find("禁用"), std::string::npos) << "cells re-worded into English";
    EXPECT_EQ(lineStarting("  002 "), "") << "empty channels are not listed";
    EXPECT_NE(lineStarting("  CH ").find("RX Freq"), std::string::npos) << "the header row in English";
}

TEST(CliTransfer, CommunicationFailuresExitWithStatus1)
{
    struct Row {
        const char* name;
        const char* command;
        std::vector<std::string> simArgs;
    };
    // One row per kind of failure: missing band data, no answer to identification, and a refused
    // channel record at 0x0030. Each must end with status 1 and the same message.
    const Row rows[] = {
        {"write into a radio without band data", "write", {"--no-band"}},
        {"radio never identifies itself", "read", {"--fault", "none:ident,times=all"}},
        {"radio refuses a channel record", "write", {"--fault", "refuse:write@0030,times=all"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ProgramFolder folder;
        TempDir scratch;
        const fs::path file = scratch.path() / "small.kt6";
        test::saveDocument(smallDocument(), file);
        Simulator sim(row.simArgs);
        const Finished run = folder.ctl({row.command, "--port", sim.device(), "--language", "english", file.string()});
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.err.find("Communication with the radio failed. Check the cable and that the radio is on."),
                  std::string::npos)
            << run.err;
    }
}

TEST(CliTransfer, FailedReadLeavesNoFileAndAnExistingFileAsItWas)
{
    for (bool existing : {false, true}) {
        SCOPED_TRACE(existing ? "existing file" : "no file");
        ProgramFolder folder;
        TempDir scratch;
        const fs::path file = scratch.path() / "out.kt6";
        if (existing)
            writeFile(file, "kept as it was\r\n");
        // Every read at 0x0050 goes unanswered, so the read fails partway, after several records
        // have arrived.
        Simulator sim({"--fault", "none:read@0050,times=all"});
        const Finished run = folder.ctl({"read", "--port", sim.device(), file.string()});
        EXPECT_EQ(run.status, 1) << run.err;
        EXPECT_EQ(fs::exists(file), existing);
        if (existing) {
            EXPECT_EQ(readFile(file), "kept as it was\r\n");
        }
        // Counts every entry in the folder: only the existing file may remain.
        EXPECT_EQ(std::distance(fs::directory_iterator(scratch.path()), fs::directory_iterator()), existing ? 1 : 0)
            << "no temporary file stays";
    }
}

TEST(CliTransfer, ReadWhoseSaveFailsExitsWithStatus4NamingThePathAndTheReason)
{
    ProgramFolder folder;
    TempDir scratch;
    // The parent folder does not exist, so the read succeeds and only the save fails.
    const fs::path file = scratch.path() / "no-such-folder" / "out.kt6";
    Simulator sim;
    const Finished run = folder.ctl({"read", "--fast", "--port", sim.device(), file.string()});
    EXPECT_EQ(run.status, 4) << run.err;
    // Without --language the messages are in Chinese; the path and the system's error text follow
    // the caption.
    EXPECT_NE(run.err.find("qx4100ctl: 信道文件: "), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(file.string()), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("No such file or directory"), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(file));
}

TEST(CliTransfer, ProgressBarIsDrawnOnATerminalOnly)
{
    ProgramFolder folder;
    TempDir scratch;
    Simulator sim;
    const fs::path onTerminal = scratch.path() / "terminal.kt6";
    const Finished shown = folder.ctlOnTerminal({"read", "--fast", "--port", sim.device(), onTerminal.string()});
    ASSERT_EQ(shown.status, 0) << shown.err;
    // Each redraw starts with a carriage return, so the bar overwrites itself on one line.
    EXPECT_NE(shown.err.find("\r["), std::string::npos) << shown.err;
    EXPECT_NE(shown.err.find("[########################################] 100%"), std::string::npos) << shown.err;
    EXPECT_NE(shown.err.find("] 100%\r\n"), std::string::npos) << "the bar's line is ended: " << shown.err;

    const fs::path inFile = scratch.path() / "file.kt6";
    // The same simulator serves a second read, and the saved file must match the one from the
    // terminal run.
    const Finished quiet = folder.ctl({"read", "--fast", "--port", sim.device(), inFile.string()});
    ASSERT_EQ(quiet.status, 0) << quiet.err;
    EXPECT_EQ(quiet.err, "");
    EXPECT_EQ(readFile(inFile), readFile(onTerminal));
}

TEST(CliUsageText, HelpPrintsTheUsageAndSucceeds)
{
    for (const char* flag : {"--help", "-h", "help"}) {
        SCOPED_TRACE(flag);
        ProgramFolder folder;
        const Finished run = folder.ctl({flag});
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.out.rfind("usage:\n", 0), 0u) << run.out;
        EXPECT_NE(run.out.find("  qx4100ctl read  --port PORT"), std::string::npos) << run.out;
        EXPECT_NE(run.out.find("Exit status: 0 success, 1 communication failure, 2 usage error"), std::string::npos)
            << run.out;
        EXPECT_EQ(run.err, "");
    }
}

// Help for one command, by `help COMMAND` and by `COMMAND --help`, names that command's options.
TEST(CliUsageText, EachCommandHasItsOwnHelp)
{
    ProgramFolder folder;
    struct Row {
        const char* command;
        std::vector<const char*> options;
    } const rows[] = {
        {"read", {"--port", "--single-head", "--dual-head", "--fast", "--language", "--no-backup", "FILE"}},
        {"write", {"--port", "--password", "--verify", "FILE"}},
        {"diff", {"--port", "--no-backup", "FILES"}},
        {"show", {"--language", "FILE"}},
        {"import", {"--by-location", "--into", "--partial", "IN.csv", "OUT.kt6"}},
        {"export", {"IN.kt6", "OUT.csv"}},
        {"ports", {"--language"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.command);
        const Finished byHelp = folder.ctl({"help", r.command});
        const Finished byFlag = folder.ctl({r.command, "--help"});
        EXPECT_EQ(byHelp.status, 0) << byHelp.err;
        EXPECT_EQ(byFlag.status, 0) << byFlag.err;
        EXPECT_EQ(byHelp.out, byFlag.out);
        EXPECT_NE(byHelp.out.find(std::string("Usage: qx4100ctl ") + r.command + " [OPTIONS]"), std::string::npos)
            << byHelp.out;
        for (const char* option : r.options)
            EXPECT_NE(byHelp.out.find(option), std::string::npos) << option << " in\n" << byHelp.out;
        // The --password absence is checked for every command but write.
        if (std::string(r.command) != "write") {
            EXPECT_EQ(byHelp.out.find("--password"), std::string::npos) << "only write takes a password";
        }
    }
    const Finished unknown = folder.ctl({"help", "erase"});
    EXPECT_EQ(unknown.status, 2);
    EXPECT_NE(unknown.err.find("unknown command 'erase'"), std::string::npos) << unknown.err;
}

// --version of the three programs: the project's version, and nothing else to do.
TEST(CliUsageText, EveryProgramTellsItsVersion)
{
    ProgramFolder folder;
    const Finished ctl = folder.ctl({"--version"});
    EXPECT_EQ(ctl.status, 0);
    EXPECT_EQ(ctl.out.rfind("qx4100ctl 1.0", 0), 0u) << ctl.out;
    // QX_BIN_DIR names the build's output folder for the programs.
    const Finished sim = test::runProgram(QX_BIN_DIR "/qx4100-sim", {"--version"});
    EXPECT_EQ(sim.status, 0);
    EXPECT_EQ(sim.out.rfind("qx4100-sim 1.0", 0), 0u) << sim.out;
    const Finished simHelp = test::runProgram(QX_BIN_DIR "/qx4100-sim", {"--help"});
    EXPECT_EQ(simHelp.status, 0);
    EXPECT_NE(simHelp.out.find("--turnaround MS"), std::string::npos) << simHelp.out;
    // The editor's checks run only when its binary exists here; the other two programs are checked
    // first.
    if (!fs::exists(QX_BIN_DIR "/qx4100d"))
        GTEST_SKIP() << "the editor is not built here";
    const Finished editor = test::runProgram(QX_BIN_DIR "/qx4100d", {"--version"});
    EXPECT_EQ(editor.status, 0) << editor.err;
    EXPECT_EQ(editor.out.rfind("QX-4100D 1.0", 0), 0u) << editor.out;
    const Finished editorHelp = test::runProgram(QX_BIN_DIR "/qx4100d", {"--help"});
    EXPECT_EQ(editorHelp.status, 0) << editorHelp.err;
    EXPECT_NE(editorHelp.out.find("--port <DEVICE>"), std::string::npos) << editorHelp.out;
}

// `ports` lists what this machine has: device lines, or the line that says there is none.
TEST(CliUsageText, PortsListsTheSerialDevicesPresent)
{
    ProgramFolder folder;
    const Finished run = folder.ctl({"ports", "--language", "english"});
    EXPECT_EQ(run.status, 0) << run.err;
    ASSERT_FALSE(run.out.empty());
    // Output either lists /dev devices or consists only of the line saying there are none.
    EXPECT_TRUE(run.out.rfind("/dev/", 0) == 0 || run.out == "No serial device found: is the cable plugged in?\n")
        << run.out;
    for (std::size_t at = 0; at < run.out.size(); at = run.out.find('\n', at) + 1) {
        const std::string line = run.out.substr(at, run.out.find('\n', at) - at);
        if (line.rfind("/dev/", 0) == 0) {
            // Each device line ends in one of two ways: the device can be opened, or the line
            // names the group that lacks permission.
            EXPECT_TRUE(line.ends_with("can be opened") || line.find("no permission (group ") != std::string::npos)
                << line;
        }
    }
}

}  // namespace
}  // namespace qx
