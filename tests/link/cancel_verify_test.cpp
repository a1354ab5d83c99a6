// Cancel and verify after write, on the fake radio's virtual clock.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "link/blocks.h"
#include "link/records.h"
#include "link/transfer.h"
#include "transfer_rig.h"

namespace qx {
namespace {

using testing::fault;
using testing::loadDemo;
using testing::peek;
using testing::Rig;

// Message ids come back as "#" plus the number, so reports are checked by id, such as "#210".
std::string lang(int number) { return "#" + std::to_string(number); }
// A probe that always succeeds, so prepare never stops on the port check.
Status probeOk() { return success(); }

// A press of Cancel takes effect within this many milliseconds.
constexpr std::uint64_t kCancelWithinMs = 200;

// Adds a Transfer bound to the rig's document and protocol. It also adds queries over the frames
// the fake port recorded, together with their virtual send times.
struct TransferRig : Rig {
    Transfer transfer{doc, protocol, lang};

    // Virtual time of the end command, or nullopt when none was sent.
    std::optional<std::uint64_t> endSentAt() const
    {
        // The first end-command frame found wins; its index pairs it with its time in sentAtMs.
        for (std::size_t i = 0; i < port.sent().size(); ++i)
            if (port.sent()[i].starts_with(std::string(frames::kEndCommand)))
                return port.sentAtMs()[i];
        return std::nullopt;
    }
    // Frames other than the end command sent at or after atMs.
    int requestsFrom(std::uint64_t atMs) const
    {
        int n = 0;
        // A frame counts when it was sent at or after atMs and is not the end command; the bool
        // adds as 0 or 1.
        for (std::size_t i = 0; i < port.sent().size(); ++i)
            n += port.sentAtMs()[i] >= atMs && !port.sent()[i].starts_with(std::string(frames::kEndCommand));
        return n;
    }
};

// When the press lands: during the pauses of the port reset, the handshake, a channel record, an
// alias and a settings block. Times count from the start press: reset 300 ms, identification and
// confirmation 70 ms each, band block 80 ms, then 160 ms per channel (record and alias).
struct PressCase {
    const char* name;
    std::uint64_t atMs;
};
// Worked timing for channel 5: 300 + 140 + 80 = 520 ms reaches channel 1, and four channels take
// 640 ms. Channel 5's record therefore runs 1160 to 1240 and its alias 1240 to 1320, holding 1190
// and 1270. The call-list case is 520 + 20480 for 128 channels + 160 for two blocks + 40 = 21200.
const PressCase kPressCases[] = {
    {"in the pause after the port closes", 60},
    {"in the pause after it opens", 220},
    {"while identifying", 330},
    {"during the band block", 470},
    {"during channel 5's record", 1190},
    {"during channel 5's alias", 1270},
    {"during the call list", 300 + 140 + 80 + 128 * 160 + 2 * 80 + 40},
};

TEST(Cancel, ReadEndsWithinTheLimitAndSendsTheEndCommand)
{
    for (const PressCase& c : kPressCases) {
        TransferRig rig;
        loadDemo(rig.radio());
        ASSERT_TRUE(rig.transfer.prepare(TransferMode::Read, probeOk).ok()) << c.name;
        // The press runs inside the fake port's wait at that virtual time, so cancel is called in
        // the middle of the transfer.
        rig.port.pressAt(c.atMs, [&] { rig.transfer.cancel(); });
        const TransferReport r = rig.transfer.start();

        EXPECT_EQ(r.outcome, Outcome::Cancelled) << c.name;
        EXPECT_EQ(r.caption, "#210") << c.name;
        EXPECT_EQ(r.message, "#211") << c.name;
        const auto end = rig.endSentAt();
        ASSERT_TRUE(end) << c.name;
        // The end command must go out within 200 ms of the press, the clock must stop exactly its
        // pause later, and no other request may follow the press.
        EXPECT_LE(*end, c.atMs + kCancelWithinMs) << c.name;
        EXPECT_LE(rig.port.nowMs(), c.atMs + kCancelWithinMs) << c.name;
        EXPECT_EQ(rig.port.nowMs(), *end + waits::kEnd) << c.name << ": the end command's pause is not cut";
        EXPECT_EQ(rig.requestsFrom(c.atMs), 0) << c.name;
        EXPECT_FALSE(rig.radio().programming()) << c.name;
        EXPECT_FALSE(rig.transfer.running()) << c.name;
        EXPECT_FALSE(rig.transfer.cancelFlag().requested()) << c.name << ": cleared for the next start";
    }
}

// What a cancel leaves in the document is what a failure at the same request leaves.
TEST(Cancel, CancelledReadLeavesTheDocumentAsAFailureThere)
{
    TransferRig cancelled;
    TransferRig failed;
    // Both rigs get the same radio contents and OLD aliases, so any later difference in the
    // documents comes only from how each run stopped.
    for (TransferRig* rig : {&cancelled, &failed}) {
        loadDemo(rig->radio());
        for (int row = 1; row <= kChannelCount; ++row)
            rig->doc.channels().setCell(col::Alias, row, "OLD");
        ASSERT_TRUE(rig->transfer.prepare(TransferMode::Read, probeOk).ok());
    }
    // One rig cancels at 1190 ms, inside channel 5's record; the other gets a fault on every read
    // at 0050.
    cancelled.port.pressAt(1190, [&] { cancelled.transfer.cancel(); });
    failed.radio().addFault(fault("none:read@0050,times=all"));
    EXPECT_EQ(cancelled.transfer.start().outcome, Outcome::Cancelled);
    EXPECT_EQ(failed.transfer.start().outcome, Outcome::CommunicationFailure);

    // Every row is compared over columns 1 up to Count.
    for (int row = 1; row <= kChannelCount; ++row)
        for (int column = 1; column < col::Count; ++column)
            ASSERT_EQ(cancelled.doc.channels().cell(column, row), failed.doc.channels().cell(column, row))
                << "row " << row << " column " << column;
    // Row 2 was read, row 5's alias is empty and row 6 still holds OLD, the same state for both
    // runs.
    EXPECT_EQ(cancelled.doc.channels().cell(col::Rx, 2), "446.00625");
    EXPECT_EQ(cancelled.doc.channels().cell(col::Alias, 5), "");
    EXPECT_EQ(cancelled.doc.channels().cell(col::Alias, 6), "OLD");
}

TEST(Cancel, WriteStopsWritingSendsTheEndCommandAndWarns)
{
    // Presses fall in the first pause, in channel 5's record, and 40 ms past the 21000 ms point
    // where the channel records end.
    for (std::uint64_t at : {std::uint64_t{100}, std::uint64_t{1190}, std::uint64_t{21040}}) {
        TransferRig rig;
        loadDemo(rig.radio());
        rig.doc.channels().setCell(col::Rx, 1, "438.50000");
        rig.doc.setCurrent(col::Rx, 1);
        rig.doc.sendallcell();
        ASSERT_TRUE(rig.transfer.prepare(TransferMode::Write, probeOk).ok());
        rig.transfer.showBandCheck();
        rig.port.pressAt(at, [&] { rig.transfer.cancel(); });
        const TransferReport r = rig.transfer.start();

        EXPECT_EQ(r.outcome, Outcome::Cancelled) << at;
        EXPECT_EQ(r.message, "#212") << at;
        const auto end = rig.endSentAt();
        ASSERT_TRUE(end) << at;
        EXPECT_LE(*end, at + kCancelWithinMs) << at;
        EXPECT_EQ(rig.requestsFrom(at), 0) << at;
        // BotEot is written once when the write runs to its end, so zero writes there shows the
        // cancel cut the write short.
        EXPECT_EQ(rig.writesTo(block::BotEot), 0) << at << ": the write did not run to its end";
    }
}

TEST(Cancel, RequestBeforeStartSendsOnlyTheEndCommand)
{
    TransferRig rig;
    loadDemo(rig.radio());
    ASSERT_TRUE(rig.transfer.prepare(TransferMode::Read, probeOk).ok());
    // Cancel before start leaves the flag set, so start sends only the end command and lets its
    // pause pass.
    rig.transfer.cancel();
    EXPECT_EQ(rig.transfer.start().outcome, Outcome::Cancelled);
    ASSERT_EQ(rig.port.sent().size(), 1u);
    EXPECT_TRUE(rig.port.sent()[0].starts_with(std::string(frames::kEndCommand)));
    EXPECT_EQ(rig.port.nowMs(), std::uint64_t{waits::kEnd}) << "only the end command's pause passes";

    // The next start runs normally.
    EXPECT_TRUE(rig.transfer.start().ok());
}

// ---- verify after write ----

struct VerifyRig : TransferRig {
    std::vector<std::string> named;  // every call of the difference lookup, as "RX a -> b" lines

    // Channel 5 gets a new RX so a garbled store has a value to change; the lookup reports only RX
    // differences, one line per row.
    VerifyRig()
    {
        loadDemo(radio());
        doc.channels().setCell(col::Rx, 5, "438.12500");
        doc.setCurrent(col::Rx, 5);
        doc.sendallcell();
        transfer.setVerify(true);
        // The lookup gets the written document and the one read back, and what it returns becomes
        // the report's difference list.
        transfer.setDifferenceLookup([](const Codeplug& written, const Codeplug& read) {
            std::vector<std::string> lines;
            for (int row = 1; row <= kChannelCount; ++row)
                if (written.channels().cell(col::Rx, row) != read.channels().cell(col::Rx, row))
                    lines.push_back("RX " + std::to_string(row) + ": " + written.channels().cell(col::Rx, row) +
                                    " -> " + read.channels().cell(col::Rx, row));
            return lines;
        });
    }
    TransferReport write()
    {
        EXPECT_TRUE(transfer.prepare(TransferMode::Write, probeOk).ok());
        transfer.showBandCheck();
        return transfer.start();
    }
};

TEST(Verify, GoodWriteReadsBackEveryWrittenBlockAndPasses)
{
    VerifyRig rig;
    const TransferReport r = rig.write();
    EXPECT_TRUE(r.ok()) << r.detail;
    // The first, fifth and last of 128 channels are sampled: each 16-byte record and 8-byte alias
    // is read back exactly once.
    for (int row : {1, 5, 128}) {
        EXPECT_EQ(rig.readsOf(channelRecordAddress(row), 16), 1) << row;
        EXPECT_EQ(rig.readsOf(aliasRecordAddress(row), 8), 1) << row;
    }
    EXPECT_EQ(rig.readsOf(block::Key, 16), 1);
    EXPECT_EQ(rig.readsOf(block::cleared(7), 16), 1);
    EXPECT_EQ(rig.readsOf(block::BotEot, 16), 1);
    // Not written without Change Password, so not read back.
    EXPECT_EQ(rig.readsOf(block::Password, 16), 0);
    // The read-back comes before the end command, over the same connection.
    EXPECT_TRUE(rig.port.sent().back().starts_with(std::string(frames::kEndCommand)));
    // A single identification frame means the read-back reused the write's connection rather than
    // a new handshake.
    EXPECT_EQ(rig.port.sentCount(std::string(frames::kIdentification)), 1);
}

TEST(Verify, WrongStoreIsAFailedWriteNamedByWhatDiffers)
{
    VerifyRig rig;
    // The fault garbles what the radio stores for the write at 0050, which the expected difference
    // shows as channel 5's RX.
    rig.radio().addFault(fault("garble:write@0050"));
    rig.doc.channels().setCell(col::Alias, 5, "KEEP");
    // A copy taken before the write, used to check that the read-back did not land in the open
    // document.
    const Codeplug before = rig.doc;
    const TransferReport r = rig.write();

    EXPECT_EQ(r.outcome, Outcome::VerifyFailed);
    EXPECT_EQ(r.caption, "#214");
    ASSERT_EQ(r.differences.size(), 1u);
    EXPECT_EQ(r.differences[0], "RX 5: 438.12500 -> 438.02500");
    // The message is the id followed by each difference on its own line.
    EXPECT_EQ(r.message, "#215\nRX 5: 438.12500 -> 438.02500");
    // The open document is not the scratch copy.
    for (int column = 0; column < col::Count; ++column)
        EXPECT_EQ(rig.doc.channels().cell(column, 5), before.channels().cell(column, 5));
    EXPECT_TRUE(rig.port.sent().back().starts_with(std::string(frames::kEndCommand)));
}

TEST(Verify, DifferenceNoValueNamesIsNamedByItsAddress)
{
    VerifyRig rig;
    // The cleared area holds no document value.
    rig.radio().addFault(fault("garble:write@0D30"));
    const TransferReport r = rig.write();
    EXPECT_EQ(r.outcome, Outcome::VerifyFailed);
    ASSERT_EQ(r.differences.size(), 1u);
    // With no document value to name, the line uses label #218 and the block's hex before and
    // after.
    EXPECT_EQ(r.differences[0], "#218: FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF → FFFEFFFFFFFFFFFFFFFFFFFFFFFFFFFF");
}

TEST(Verify, CancelDuringTheReadBackSaysTheWriteIsWhole)
{
    VerifyRig rig;
    // The write ends after 300 + 140 + 80 + 128 * 160 + 2 * 80 + 5 * 80 + 8 * 80 + 2 * 80 ms; the
    // read-back runs after it.
    const std::uint64_t at = 300 + 140 + 80 + 128 * 160 + 17 * 80 + 1000;
    rig.port.pressAt(at, [&] { rig.transfer.cancel(); });
    const TransferReport r = rig.write();
    EXPECT_EQ(r.outcome, Outcome::Cancelled);
    // The message is #230 rather than the #212 of a cut-short write, since the write had finished
    // before the cancel.
    EXPECT_EQ(r.message, "#230");
    EXPECT_EQ(rig.writesTo(block::BotEot), 1) << "the write had run to its end";
    EXPECT_GT(rig.readsOf(channelRecordAddress(1), 16), 0) << "the read-back had begun";
    EXPECT_EQ(rig.requestsFrom(at), 0);
    EXPECT_TRUE(rig.port.sent().back().starts_with(std::string(frames::kEndCommand)));
}

TEST(Verify, OffWritesNothingBack)
{
    VerifyRig rig;
    rig.transfer.setVerify(false);
    // The same garbling fault goes unnoticed with verify off: the write reports success and
    // channel 5's record is never read.
    rig.radio().addFault(fault("garble:write@0050"));
    EXPECT_TRUE(rig.write().ok());
    EXPECT_EQ(rig.readsOf(channelRecordAddress(5), 16), 0);
}

}  // namespace
}  // namespace qx
