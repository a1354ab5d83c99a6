// Fast timing on the virtual clock: a step that awaits a reply ends when the reply is whole, the
// fixed wait stays its bound, and everything the radio sees is the same as with the full waits.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "link/radio_session.h"
#include "transfer_rig.h"

namespace qx {
namespace {

using testing::FakeRadio;
using testing::fault;
using testing::loadDemo;
using testing::Rig;

// The rig with its radio answering after replyAfterMs, its link and protocol in the given mode.
struct TimedRig : Rig {
    TimedRig(bool fast, FakeRadio::Echo echo, int replyAfterMs)
    {
        loadDemo(radio());
        port.setEcho(echo);
        port.setReplyAfterMs(replyAfterMs);
        link.setSingleHead(echo != FakeRadio::Echo::Off);
        protocol.setFastTiming(fast);
    }
    int lastWait() const { return port.waits().empty() ? -1 : port.waits().back(); }
};

TEST(FastTiming, AStepEndsWhenItsReplyIsWholeAndNotBefore)
{
    enum class Step { Read, Write };
    struct Row {
        const char* name;
        bool fast;
        Step step;
        FakeRadio::Echo echo;
        int replyAfterMs;
        std::size_t chunkBytes;  // 0: the reception whole
        int chunkGapMs;
        int waitMs;  // how long the step's wait took
    };
    const auto Off = FakeRadio::Echo::Off;
    const auto Separate = FakeRadio::Echo::Separate;
    const auto Merged = FakeRadio::Echo::Merged;
    const Row rows[] = {
        {"read answered after 20 ms, fast: 20", true, Step::Read, Off, 20, 0, 0, 20},
        {"read answered after 20 ms, compatible: the full 80", false, Step::Read, Off, 20, 0, 0, 80},
        {"write acknowledged after 20 ms, fast: 20", true, Step::Write, Off, 20, 0, 0, 20},
        {"write acknowledged after 20 ms, compatible: 80", false, Step::Write, Off, 20, 0, 0, 80},
        {"read reply in two pieces, 20 and 35 ms: waits for the second", true, Step::Read, Off, 20, 11, 15, 35},
        {"acknowledgement in two pieces: waits for the second", true, Step::Write, Off, 20, 2, 15, 35},
        {"single head, the 21-byte echo at once is no acknowledgement", true, Step::Write, Separate, 20, 0, 0, 20},
        {"single head, echo and the reply's first byte, then the rest", true, Step::Write, Merged, 20, 22, 15, 35},
        {"single head, echo apart, read reply in pieces", true, Step::Read, Separate, 20, 8, 5, 30},
    };
    for (const Row& r : rows) {
        TimedRig rig(r.fast, r.echo, 20);
        ASSERT_TRUE(rig.connect()) << r.name;
        rig.port.setReplyAfterMs(r.replyAfterMs);
        rig.port.setChunkBytes(r.chunkBytes);
        rig.port.setChunkGapMs(r.chunkGapMs);
        const std::uint64_t before = rig.port.nowMs();
        if (r.step == Step::Read) {
            const auto data = rig.protocol.readBlock(0x0010, 16, Counting::Counted);
            ASSERT_TRUE(data) << r.name;
            EXPECT_EQ(data.value(), testing::peek(rig.radio(), 0x0010, 16)) << r.name;
        } else {
            EXPECT_TRUE(rig.protocol.writeBlock(0x0C80, "00112233445566778899AABBCCDDEEFF", Counting::Uncounted))
                << r.name;
        }
        EXPECT_EQ(rig.lastWait(), r.waitMs) << r.name;
        EXPECT_EQ(rig.port.nowMs() - before, static_cast<std::uint64_t>(r.waitMs)) << r.name;
    }
}

TEST(FastTiming, HandshakeEndsOnItsRepliesWhilePausesWithoutAReplyKeepTheirTime)
{
    for (const bool fast : {false, true}) {
        TimedRig rig(fast, FakeRadio::Echo::Off, 12);
        ASSERT_TRUE(rig.connect());
        rig.protocol.end();
        const int replyWait = fast ? 12 : 70;
        // Close 150, open 150, identification, confirmation, end command (no reply) 70.
        EXPECT_EQ(rig.port.waits(), (std::vector<int>{150, 150, replyWait, replyWait, 70})) << fast;
    }
}

// After a repeated or failed step the rest of the transfer keeps the full waits; the next
// transfer starts fast again.
TEST(FastTiming, AnyRepeatFallsBackToTheFullWaitsForTheRestOfTheTransfer)
{
    struct Row {
        const char* name;
        const char* fault;
        bool write;
    };
    const Row rows[] = {
        {"read answered with a wait reply", "wait:read@0020", false},
        {"read with a damaged check byte", "badcheck:read@0020", false},
        {"counted read answered with nothing", "none:read@0020", false},
        {"write answered with a wait reply", "wait:write@0020", true},
        {"counted write answered with nothing", "none:write@0020", true},
    };
    for (const Row& r : rows) {
        TimedRig rig(true, FakeRadio::Echo::Off, 20);
        rig.radio().addFault(fault(r.fault));
        ASSERT_TRUE(rig.connect()) << r.name;
        const auto step = [&](std::uint16_t address) {
            if (r.write)
                return rig.protocol.writeBlock(address, "00112233445566778899AABBCCDDEEFF", Counting::Counted).ok();
            return rig.protocol.readBlock(address, 16, Counting::Counted).ok();
        };
        ASSERT_TRUE(step(0x0010)) << r.name;
        EXPECT_EQ(rig.lastWait(), 20) << r.name << ": fast before the fault";
        const std::size_t before = rig.port.waits().size();
        ASSERT_TRUE(step(0x0020)) << r.name;
        ASSERT_TRUE(step(0x0030)) << r.name;
        const std::vector<int> after(rig.port.waits().begin() + static_cast<std::ptrdiff_t>(before),
                                     rig.port.waits().end());
        ASSERT_EQ(after.size(), 3u) << r.name << ": the faulty step sent twice, the next once";
        EXPECT_EQ(after[1], 80) << r.name << ": the repeat waits in full";
        EXPECT_EQ(after[2], 80) << r.name << ": so does every later step";
        EXPECT_FALSE(rig.protocol.endsOnReply()) << r.name;

        rig.protocol.end();
        ASSERT_TRUE(rig.connect()) << r.name;
        EXPECT_EQ(rig.lastWait(), 20) << r.name << ": a new transfer is fast again";
    }
}

// Bytes after a complete reply, in a reception of their own, belong to no reply: the next request
// flushes them. The full wait takes them into the reply and refuses it.
TEST(FastTiming, BytesAfterACompleteReplyAreFlushedBeforeTheNextRequest)
{
    for (const bool fast : {false, true}) {
        TimedRig rig(fast, FakeRadio::Echo::Off, 20);
        ASSERT_TRUE(rig.connect());
        rig.port.setChunkBytes(3);
        rig.port.answerNextWith("060006FF");
        const Status first = rig.protocol.writeBlock(0x0C80, "00112233445566778899AABBCCDDEEFF", Counting::Uncounted);
        EXPECT_EQ(first.ok(), fast);
        if (fast) {
            EXPECT_TRUE(rig.protocol.writeBlock(0x0C90, "0011223344556677889900", Counting::Uncounted));
            EXPECT_EQ(rig.link.receiveBuffer(), "060006");
        }
    }
}

// A whole read and a whole write through the session: the radio hears the same frames in the
// same order and ends with the same memory, and the document reads the same, in either timing.
TEST(FastTiming, WholeTransfersSendTheSameFramesInBothTimings)
{
    struct Outcome {
        std::vector<std::string> frames;
        std::string document;
        RadioMemory memory{};
        std::uint64_t ms = 0;
        bool ok = false;
    };
    // One transfer through a session over a fake radio with the demo memory.
    const auto transfer = [](Codeplug& doc, TransferMode mode, bool fast, FakeRadio::Echo echo) {
        auto port = std::make_unique<FakeRadio>();
        FakeRadio& radio = *port;
        loadDemo(radio.radio());
        radio.setEcho(echo);
        radio.setReplyAfterMs(9);
        radio.setChunkBytes(4);
        radio.setChunkGapMs(4);
        RadioSessionOptions options;
        options.singleHead = echo != FakeRadio::Echo::Off;
        options.fast = fast;
        options.text = [](int number) { return std::to_string(number); };
        RadioSession session(doc, std::move(port), std::move(options));
        Outcome out;
        const TransferReport prepared = session.transfer().prepare(mode, [] { return success(); });
        EXPECT_TRUE(prepared.ok()) << prepared.detail;
        if (!prepared.ok())
            return out;
        session.transfer().showBandCheck();
        const TransferReport report = session.transfer().start();
        EXPECT_TRUE(report.ok()) << report.detail;
        out.ok = report.ok();
        out.frames = radio.sent();
        out.memory = radio.radio().memory();
        out.ms = radio.nowMs();
        out.document = doc.channels().cell(col::Rx, 1) + "|" + doc.channels().cell(col::Alias, 128) + "|" +
                       doc.settings().text(keys::BOT);
        return out;
    };
    const auto run = [&transfer](TransferMode mode, bool fast, FakeRadio::Echo echo) {
        Codeplug doc;
        for (auto band : {keys::BandRx, keys::BandTx, keys::BandRx1, keys::BandTx1})
            doc.settings().setBandList(band, {"400-470MHz"}, 0);
        if (mode == TransferMode::Read)
            return transfer(doc, mode, fast, echo);
        // A write sends what a read brought, with a change the radio does not hold yet.
        transfer(doc, TransferMode::Read, false, FakeRadio::Echo::Off);
        doc.channels().setCell(col::Alias, 1, "FAST");
        return transfer(doc, mode, fast, echo);
    };
    for (const auto echo : {FakeRadio::Echo::Off, FakeRadio::Echo::Separate, FakeRadio::Echo::Merged}) {
        for (const TransferMode mode : {TransferMode::Read, TransferMode::Write}) {
            SCOPED_TRACE(std::string(mode == TransferMode::Read ? "read" : "write") + ", echo " +
                         std::to_string(static_cast<int>(echo)));
            const Outcome compatible = run(mode, false, echo);
            const Outcome fast = run(mode, true, echo);
            ASSERT_TRUE(compatible.ok);
            ASSERT_TRUE(fast.ok);
            EXPECT_EQ(fast.frames, compatible.frames);
            EXPECT_EQ(fast.memory, compatible.memory);
            EXPECT_EQ(fast.document, compatible.document);
            // The whole point: the same conversation in far less time.
            EXPECT_LT(fast.ms * 2, compatible.ms);
        }
    }
}

}  // namespace
}  // namespace qx
