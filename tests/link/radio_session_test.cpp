/*
 * Checks RadioSession end to end over a fake radio. The session provides a transfer; the test runs
 * prepare and then start on it, and results come back through the text, label, progress and
 * channel callbacks given in RadioSessionOptions. SessionRig takes a raw pointer to the FakeRadio
 * before handing ownership to the session, so tests can still look at opens, sent frames and the
 * port state.
 */
#include "link/radio_session.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "transfer_rig.h"

namespace qx {
namespace {

using testing::FakeRadio;
using testing::loadDemo;

// A probe that always passes, so prepare's outcome rests on the document alone.
Status probeOk() { return success(); }

// A document with the rig's band ranges, and a session over a fake radio the test still sees.
struct SessionRig {
    Codeplug doc;
    FakeRadio* radio = nullptr;
    std::unique_ptr<RadioSession> session;

    explicit SessionRig(RadioSessionOptions options, FakeRadio::Echo echo = FakeRadio::Echo::Off)
    {
        for (auto band : {keys::BandRx, keys::BandTx, keys::BandRx1, keys::BandTx1})
            doc.settings().setBandList(band, {"400-470MHz"}, 0);
        auto port = std::make_unique<FakeRadio>();
        // Taken before std::move hands the unique_ptr to the session.
        radio = port.get();
        radio->setEcho(echo);
        loadDemo(radio->radio());
        session = std::make_unique<RadioSession>(doc, std::move(port), std::move(options));
    }
};

// echo is what the fake cable does and singleHead what the session is told; the third case tells
// the session to strip an echo that never comes, and the read must fail.
struct CableCase {
    const char* name;
    FakeRadio::Echo echo;  // what the cable does
    bool singleHead;       // what the session is told
    bool ok;
};

const CableCase kCableCases[] = {
    {"dual-head cable, dual-head link", FakeRadio::Echo::Off, false, true},
    {"single-head cable, echo removed", FakeRadio::Echo::Merged, true, true},
    {"echo removed where the cable sends none", FakeRadio::Echo::Off, true, false},
};

TEST(RadioSession, ReadsThroughTheLinkOfTheCablesModeAndReportsToTheCaller)
{
    for (const CableCase& c : kCableCases) {
        std::vector<int> progress;
        int channelsRead = 0;
        RadioSessionOptions options;
        options.singleHead = c.singleHead;
        // Returns "#" and the number, so a failed read shows which text numbers the session chose
        // for caption and message: 58 and 60.
        options.text = [](int number) { return "#" + std::to_string(number); };
        options.progress = [&progress](int value) { progress.push_back(value); };
        options.channelsRead = [&channelsRead] { ++channelsRead; };
        SessionRig rig(std::move(options), c.echo);

        Transfer& transfer = rig.session->transfer();
        ASSERT_TRUE(transfer.prepare(TransferMode::Read, probeOk).ok()) << c.name;
        transfer.showBandCheck();
        const TransferReport r = transfer.start();
        EXPECT_EQ(r.ok(), c.ok) << c.name << ": " << r.detail;
        // On success the caption is empty, progress ends at 208, channelsRead runs once, and
        // channel 1 takes the demo alias "AB".
        if (c.ok) {
            EXPECT_EQ(r.caption, "") << c.name;
            ASSERT_FALSE(progress.empty()) << c.name;
            EXPECT_EQ(progress.back(), 208) << c.name;
            EXPECT_EQ(channelsRead, 1) << c.name;
            EXPECT_EQ(rig.doc.channels().cell(col::Alias, 1), "AB") << c.name;
        } else {
            EXPECT_EQ(r.caption, "#58") << c.name;
            EXPECT_EQ(r.message, "#60") << c.name;
        }
        // close leaves the fake port closed after success and failure alike.
        EXPECT_TRUE(transfer.close());
        EXPECT_FALSE(rig.radio->isOpen()) << c.name;
    }
}

// BOT text "12X45" is refused before the probe runs, so probe, open and sending never happen. The
// caption is refusedCaption, and the message is text 147 with %1 replaced by the label of the BOT
// key, "<BOT>".
TEST(RadioSession, RefusedWriteIsCaptionedAsTheCallerSaysAndNeverTouchesThePort)
{
    RadioSessionOptions options;
    options.text = [](int number) {
        return number == 147 ? std::string("%1 cannot be written") : "#" + std::to_string(number);
    };
    options.labels = [](std::string_view key) { return "<" + std::string(key) + ">"; };
    options.refusedCaption = "Write to Radio";
    SessionRig rig(std::move(options));
    rig.doc.settings().assignText(keys::BOT, "12X45");

    int probes = 0;
    const TransferReport r = rig.session->transfer().prepare(TransferMode::Write, [&probes] {
        ++probes;
        return success();
    });
    EXPECT_EQ(r.outcome, Outcome::Refused);
    EXPECT_EQ(r.caption, "Write to Radio");
    EXPECT_EQ(r.message, "<BOT> cannot be written");
    EXPECT_EQ(probes, 0);
    EXPECT_EQ(rig.radio->opens(), 0);
    EXPECT_TRUE(rig.radio->sent().empty());
}

}  // namespace
}  // namespace qx
