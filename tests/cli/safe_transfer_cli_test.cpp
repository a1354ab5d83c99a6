// qx4100ctl's safe transfers against the simulator: the backup of every read, verify after write,
// diff, and a signal cancelling a transfer.

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <pty.h>
#include <set>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "cli/program_folder.h"
#include "files/channel_file.h"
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

// The simulator, unpaced: these tests time nothing. Their transfers take --fast (every step ends on
// its reply) for the same reason, except the cancelled ones, which stop early anyway.
using Simulator = test::UnpacedSimulator;

// Sorted, because directory order is unspecified; the tests rely on "<stem>.bin" coming before
// "<stem>.kt6". A folder that does not exist gives an empty list instead of an exception.
std::vector<std::string> namesIn(const fs::path& folder)
{
    std::vector<std::string> names;
    if (fs::exists(folder))
        for (const auto& entry : fs::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Splits text at each '\n'. A trailing newline adds no empty last line, but a blank line in the
// middle stays: "a\nb\n" gives {"a", "b"}, and "a\n\nb" gives {"a", "", "b"}. When no newline is
// left, find returns npos and substr takes the rest of the text.
std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> out;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = text.find('\n', at);
        out.push_back(text.substr(at, end - at));
        if (end == std::string::npos)
            break;
        at = end + 1;
    }
    return out;
}

// ---- backups ----

TEST(CliBackup, ReadLeavesOnePairTheFileAndTheMemoryAsRead)
{
    ProgramFolder folder;
    TempDir scratch;
    const fs::path image = scratch.path() / "radio.bin";
    const fs::path file = scratch.path() / "read.kt6";
    {
        // The simulator lives in this block, so it has stopped before its image file is read back
        // below.
        Simulator sim({"--image", image.string()});
        const Finished read = folder.ctl({"read", "--fast", "--port", sim.device(), file.string()});
        ASSERT_EQ(read.status, 0) << read.err;
        EXPECT_EQ(read.err, "");
    }
    const std::vector<std::string> names = namesIn(folder.backups());
    ASSERT_EQ(names.size(), 2u);
    // Dropping the last four characters, ".bin", gives the stem; since names are sorted, names[0]
    // is the .bin of the pair. The stem must have the shape of "20010101-000000": eight
    // characters, a dash, then six more.
    const std::string stem = names[0].substr(0, names[0].size() - 4);
    EXPECT_EQ(names[0], stem + ".bin");
    EXPECT_EQ(names[1], stem + ".kt6");
    EXPECT_EQ(stem.size(), 15u);
    EXPECT_EQ(stem[8], '-');

    // The .kt6 of the pair is byte for byte the file the read wrote.
    EXPECT_EQ(readFile(folder.backups() / names[1]), readFile(file)) << "the document as a channel file";
    const std::string radio = readFile(image);
    const std::string backup = readFile(folder.backups() / names[0]);
    ASSERT_EQ(backup.size(), 4096u);
    ASSERT_EQ(radio.size(), 4096u);
    // Blocks read hold the radio's bytes, the password block included; unread bytes are FF.
    struct Span {
        std::size_t from, to;
        bool read;
    };
    // Each span is either compared with the radio image or required to be all 0xFF; addresses
    // between the listed spans are checked neither way.
    for (const Span span : {Span{0x0000, 0x0010, false}, Span{0x0010, 0x0C10, true}, Span{0x0C80, 0x0CA0, true},
                            Span{0x0CC0, 0x0CE0, true}, Span{0x0D00, 0x0D80, false}, Span{0x0D80, 0x0DD0, true},
                            Span{0x0E00, 0x0E10, true}, Span{0x0E80, 0x0E90, true}, Span{0x0E90, 0x1000, false}}) {
        const std::string got = backup.substr(span.from, span.to - span.from);
        // On a mismatch, the span's start is printed in hex.
        EXPECT_EQ(got, span.read ? radio.substr(span.from, span.to - span.from) : std::string(got.size(), '\xFF'))
            << std::hex << span.from;
    }
}

TEST(CliBackup, AtTheCapTheOldestPairGoesAndNothingElse)
{
    ProgramFolder folder;
    fs::create_directories(folder.backups());
    // 500 backups of earlier years, two a year; the first second of 2001 holds two, and the one of
    // 2000 is the oldest.
    for (int i = 0; i < 500; ++i) {
        // i = 0 gives "20000101-000000", the single oldest; i = 1 is the special
        // "20010101-000000-2"; i = 2 gives "20010101-000000"; i = 3 gives "20010101-000001"; from
        // i = 4 the years run two at a time. That makes 500 pairs, 1000 files.
        const std::string stem =
            i == 1 ? "20010101-000000-2" : std::to_string(2000 + i / 2) + "0101-00000" + std::to_string(i % 2);
        writeFile(folder.backups() / (stem + ".kt6"), "x");
        writeFile(folder.backups() / (stem + ".bin"), "x");
    }
    // Each name differs from a backup name in one way: the extension, a seven-digit date, or a
    // non-numeric suffix. Pruning must leave all of them, even those that sort before every
    // backup.
    const char* const strangers[] = {"notes.txt", "20000101-000000.txt", "2000101-000000.kt6", "20000101-000000-x.kt6"};
    for (const char* name : strangers)
        writeFile(folder.backups() / name, "keep");

    TempDir scratch;
    Simulator sim;
    // With --no-backup the count stays at the 1000 backups plus 4 strangers.
    const Finished read = folder.ctl({"read", "--no-backup", "--fast", "--port", sim.device(), scratch.file("a.kt6")});
    ASSERT_EQ(read.status, 0) << read.err;
    EXPECT_EQ(namesIn(folder.backups()).size(), 1000u + 4) << "--no-backup leaves the folder alone";

    // A read with backup adds a pair at the cap, so exactly one pair must go and the count must
    // stay at 1004.
    const Finished again = folder.ctl({"read", "--fast", "--port", sim.device(), scratch.file("b.kt6")});
    ASSERT_EQ(again.status, 0) << again.err;
    const std::vector<std::string> names = namesIn(folder.backups());
    const std::set<std::string> present(names.begin(), names.end());
    EXPECT_EQ(names.size(), 1000u + 4);
    EXPECT_FALSE(present.count("20000101-000000.kt6"));
    EXPECT_FALSE(present.count("20000101-000000.bin"));
    // The two 2001 stems share the next-oldest second, but only the single 2000 pair is removed.
    EXPECT_TRUE(present.count("20010101-000000.kt6")) << "only the oldest one goes";
    EXPECT_TRUE(present.count("20010101-000000-2.kt6"));
    for (const char* name : strangers)
        EXPECT_TRUE(present.count(name)) << name;
}

TEST(CliBackup, BackupThatCannotBeWrittenNeverFailsTheRead)
{
    ProgramFolder folder;
    // A file where the folder should be: no one, root included, can create the backups in it.
    fs::create_directories(folder.dataHome() / "qx4100");
    writeFile(folder.backups(), "in the way");
    TempDir scratch;
    Simulator sim;
    // English is requested so the warning at the end can be matched as text.
    const Finished read =
        folder.ctl({"read", "--language", "english", "--fast", "--port", sim.device(), scratch.file("a.kt6")});
    EXPECT_EQ(read.status, 0) << read.err;
    EXPECT_TRUE(fs::exists(scratch.file("a.kt6")));
    // The read still exits with 0 and writes its file; the backup failure is only reported on
    // stderr.
    EXPECT_NE(read.err.find("qx4100ctl: The backup could not be saved: "), std::string::npos) << read.err;
}

// ---- verify after write ----

TEST(CliVerify, PassesOnAGoodWriteAndFailsOnAWrongStoreNamingIt)
{
    ProgramFolder folder;
    TempDir scratch;
    const std::string file = scratch.file("demo.kt6");
    {
        Simulator sim;
        // Reading first gives a file holding exactly what this simulator stores, so the verified
        // write below must match.
        ASSERT_EQ(folder.ctl({"read", "--fast", "--port", sim.device(), file}).status, 0);
        const Finished good = folder.ctl({"write", "--verify", "--fast", "--port", sim.device(), file});
        EXPECT_EQ(good.status, 0) << good.err;
        EXPECT_EQ(good.err, "");
    }
    // A new simulator with a write fault; as the expected lines show, it stores a different RX for
    // channel 005.
    Simulator garbling({"--fault", "garble:write@0050"});
    const Finished bad =
        folder.ctl({"write", "--verify", "--language", "english", "--fast", "--port", garbling.device(), file});
    // Exit status 1 for a failed verify. In each line the written value comes first and the value
    // the radio holds second.
    EXPECT_EQ(bad.status, 1);
    EXPECT_NE(bad.err.find("Verify Failed: The radio does not hold what was written:"), std::string::npos) << bad.err;
    EXPECT_NE(bad.err.find("\n  channel 005 RX Freq: 438.50000 → 438.40000\n"), std::string::npos) << bad.err;
    // Only fields that actually differ are listed, so channel 006 must not appear.
    EXPECT_EQ(bad.err.find("channel 006"), std::string::npos) << bad.err;

    // Without --verify the same radio takes the write silently.
    Simulator again({"--fault", "garble:write@0050"});
    // The same fault with no verify step goes unnoticed and the write exits with 0.
    EXPECT_EQ(folder.ctl({"write", "--fast", "--port", again.device(), file}).status, 0);
}

// ---- diff ----

Codeplug fixture()
{
    // Three channels, rows 1, 5 and 9. Each gets RX, then defaults, then an alias.
    Codeplug doc;
    for (auto [row, rx, alias] : {std::tuple{1, "446.00625", "PMR1"}, std::tuple{5, "438.50000", "RPT-1"},
                                  std::tuple{9, "440.00000", "SITE"}}) {
        doc.channels().setCell(col::Rx, row, rx);
        doc.fillDefaults(row);
        doc.channels().setCell(col::Alias, row, alias);
    }
    return doc;
}

TEST(CliDiff, ListsExactlyTheChangedChannelsAndSettings)
{
    ProgramFolder folder;
    TempDir scratch;
    Codeplug a = fixture();
    Codeplug b = fixture();
    // Changes of every kind: an RX, an alias, a deleted row, a new row, an option setting and a
    // call list text.
    b.channels().setCell(col::Rx, 5, "438.52500");
    b.channels().setCell(col::Alias, 1, "PMR-1");
    b.deleteChannel(9);
    b.channels().setCell(col::Rx, 12, "450.00000");
    b.fillDefaults(12);
    b.settings().assign(keys::Squelch, 5);
    b.settings().assignText(keys::Call0, "555");
    test::saveDocument(a, scratch.file("a.kt6"));
    test::saveDocument(b, scratch.file("b.kt6"));
    test::saveDocument(a, scratch.file("same.kt6"));

    // Lines come by channel row, RX before Alias within a row, then settings. Only RX is listed
    // for the new row 12, so the defaulted cells are not expected to show, while deleted row 9
    // lists both of its filled cells.
    const Finished diff = folder.ctl({"diff", "--language", "english", scratch.file("a.kt6"), scratch.file("b.kt6")});
    // Exit status 5 means the two sides differ, 0 that they are equal, and 4 comes from a file
    // that does not exist.
    EXPECT_EQ(diff.status, 5) << diff.err;
    EXPECT_EQ(lines(diff.out), (std::vector<std::string>{
                                   "channel 001 Alias: PMR1 → PMR-1",
                                   "channel 005 RX Freq: 438.50000 → 438.52500",
                                   "channel 009 RX Freq: 440.00000 → (empty)",
                                   "channel 009 Alias: SITE → (empty)",
                                   "channel 012 RX Freq: (empty) → 450.00000",
                                   "Squelch (SQL): 2 → 5",
                                   "Auto-dial Number 0: 1000 → 555",
                               }))
        << diff.out;

    const Finished same = folder.ctl({"diff", scratch.file("a.kt6"), scratch.file("same.kt6")});
    EXPECT_EQ(same.status, 0) << same.err;
    EXPECT_EQ(same.out, "");

    const Finished missing = folder.ctl({"diff", scratch.file("a.kt6"), scratch.file("none.kt6")});
    EXPECT_EQ(missing.status, 4);
}

TEST(CliDiff, RadioAgainstAFileReadsWithoutChangingAnything)
{
    ProgramFolder folder;
    TempDir scratch;
    const fs::path image = scratch.path() / "radio.bin";
    const std::string file = scratch.file("radio.kt6");
    Simulator sim({"--image", image.string()});
    // --no-backup here, so the two backup files counted below come from the diff's own read.
    ASSERT_EQ(folder.ctl({"read", "--no-backup", "--fast", "--port", sim.device(), file}).status, 0);
    const std::string before = readFile(file);

    // Given only a port and one file, diff reads the radio and compares it with the file.
    const Finished same = folder.ctl({"diff", "--fast", "--port", sim.device(), file});
    EXPECT_EQ(same.status, 0) << same.err;
    EXPECT_EQ(same.out, "");
    EXPECT_EQ(namesIn(folder.backups()).size(), 2u) << "the read of a diff is backed up";

    Codeplug edited;
    // Opened with the built-in table, edited in row 5 and saved, so the radio and this file differ
    // in that one cell.
    auto opened = openChannelFile(file, edited, StringTable::builtIn());
    ASSERT_TRUE(opened);
    edited.channels().setCell(col::Rx, 5, "438.52500");
    test::saveDocument(edited, scratch.file("edited.kt6"));
    const Finished differ = folder.ctl(
        {"diff", "--fast", "--port", sim.device(), "--language", "english", "--no-backup", scratch.file("edited.kt6")});
    EXPECT_EQ(differ.status, 5) << differ.err;
    EXPECT_EQ(differ.out, "channel 005 RX Freq: 438.50000 → 438.52500\n") << "the radio's value, then the file's";
    // Neither the diff nor its read changes the file that was read earlier.
    EXPECT_EQ(readFile(file), before);
    EXPECT_EQ(namesIn(folder.backups()).size(), 2u);
}

// ---- a signal cancels ----

struct SignalCase {
    int signal;
    const char* command;
};

TEST(CliSignal, CancelsTheTransferSendsTheEndCommandAndLeavesNoFile)
{
    for (const SignalCase c : {SignalCase{SIGINT, "read"}, SignalCase{SIGTERM, "read"}, SignalCase{SIGHUP, "write"}}) {
        SCOPED_TRACE(std::string(c.command) + " signal " + std::to_string(c.signal));
        ProgramFolder folder;
        TempDir scratch;
        const std::string log = scratch.file("sim.log");
        const std::string file = scratch.file("out.kt6");
        // A write needs a file to send, so it first reads one from a separate simulator.
        const bool write = std::string(c.command) == "write";
        if (write) {
            Simulator source;
            ASSERT_EQ(folder.ctl({"read", "--fast", "--port", source.device(), file}).status, 0);
        }
        const std::string before = write ? readFile(file) : std::string();
        // Counted before, so a cancelled read can be shown to add no backup.
        const std::size_t backupsBefore = namesIn(folder.backups()).size();
        {
            Simulator sim({"--log", log});
            ASSERT_FALSE(sim.device().empty()) << sim.failure();

            // Stderr on a terminal, so the progress bar tells when the transfer is under way.
            int master = -1, slave = -1;
            ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
            // Marked close-on-exec, so the launched program keeps only the descriptors it is given
            // and not these copies.
            fcntl(master, F_SETFD, FD_CLOEXEC);
            fcntl(slave, F_SETFD, FD_CLOEXEC);
            const pid_t pid = test::detail::launch(folder.program(), {c.command, "--port", sim.device(), file}, {},
                                                   slave, slave, folder.environment());
            // The parent's copy of the slave is closed; once the child exits, read on the master
            // fails and the loop ends.
            close(slave);
            std::string shown;
            bool signalled = false;
            char buffer[256];
            for (;;) {
                pollfd p{master, POLLIN, 0};
                // Up to 30 seconds for each chunk of output; a timeout or a poll error ends the
                // loop.
                if (poll(&p, 1, 30000) != 1)
                    break;
                // Zero or an error, which is what the master gives once the child has exited.
                const ssize_t n = read(master, buffer, sizeof buffer);
                if (n <= 0)
                    break;
                shown.append(buffer, static_cast<std::size_t>(n));
                // A few channels in: the transfer is running.
                if (!signalled && shown.find("  2%") != std::string::npos) {
                    kill(pid, c.signal);
                    signalled = true;
                }
            }
            close(master);
            int status = 0;
            ASSERT_EQ(waitpid(pid, &status, 0), pid);
            ASSERT_TRUE(signalled) << shown;
            // The program handles the signal and exits by itself with 128 plus the signal number,
            // for example 130 for SIGINT, 143 for SIGTERM and 129 for SIGHUP.
            ASSERT_TRUE(WIFEXITED(status)) << "ended by its own exit, not by the signal";
            EXPECT_EQ(WEXITSTATUS(status), 128 + c.signal) << shown;
        }
        // The simulator has stopped and written its log.
        const std::string counts = readFile(log);
        // The log has one "name count" per line; the test expects "end 1" and "programming 0".
        EXPECT_NE(counts.find("end 1\n"), std::string::npos) << counts;
        EXPECT_NE(counts.find("programming 0\n"), std::string::npos) << counts;
        if (write) {
            EXPECT_EQ(readFile(file), before);
        } else {
            EXPECT_FALSE(fs::exists(file)) << "no output file for a cancelled read";
            EXPECT_EQ(namesIn(folder.backups()).size(), backupsBefore) << "no backup of a cancelled read";
        }
        // The scratch folder should hold only sim.log, plus out.kt6 for a write; any extra entry
        // is a temporary file left behind.
        EXPECT_EQ(namesIn(scratch.path()).size(), write ? 2u : 1u) << "no temporary file stays";
    }
}

}  // namespace
}  // namespace qx
