#pragma once
// A scripted radio behind a Port, on a virtual clock: waits take no real time. What the link
// writes goes to a SimulatedRadio; its answer (and the cable's echo) arrives during the next wait,
// at once or at the virtual times set, and a wait that is told its reply is complete ends there.

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "link/port.h"
#include "sim/radio.h"

namespace qx::testing {

class FakeRadio : public Port {
public:
    enum class Echo {
        Off,       // dual-head cable
        Separate,  // single-head: the echo arrives as one reception, the answer as the next
        Merged,    // single-head: echo and answer in one reception
    };

    SimulatedRadio& radio() { return radio_; }
    void setEcho(Echo echo) { echo_ = echo; }
    /// Splits every reception into pieces of at most this many bytes (0: whole).
    void setChunkBytes(std::size_t bytes) { chunkBytes_ = bytes; }
    /// Virtual milliseconds from a write to the arrival of the answer (a separate echo arrives at
    /// once; a merged one with the answer).
    void setReplyAfterMs(int ms) { replyAfterMs_ = ms; }
    /// Virtual milliseconds between one piece of a split reception and the next.
    void setChunkGapMs(int ms) { chunkGapMs_ = ms; }
    /// The next open fails (a port that vanished after the probe).
    void failNextOpen() { failOpen_ = true; }
    /// The next frame written is answered with these bytes (HexText) instead of the radio's answer.
    void answerNextWith(std::string hex) { canned_.push_back(std::move(hex)); }
    /// The frame-th frame written (counted from 0 over the port's life) is answered with these
    /// bytes instead of the radio's answer; the radio still hears the frame.
    void answerFrameWith(std::size_t frame, std::vector<std::uint8_t> reply) { scripted_[frame] = std::move(reply); }

    Status open() override;
    void close() override;
    bool isOpen() const override { return open_; }
    Status write(ByteChunk bytes) override;
    Status wait(int delayMs, const ReceiveHandler& onReceive, const WaitComplete& complete) override;
    /// Throws away what has arrived by now; what is still on its way arrives later.
    void discardInput() override;

    /// At virtual time atMs, inside whichever wait spans it, press runs (a person pressing
    /// Cancel, a signal arriving). A wait that honours the port's cancel flag ends there.
    void pressAt(std::uint64_t atMs, std::function<void()> press)
    {
        pressAtMs_ = atMs;
        press_ = std::move(press);
    }

    /// Virtual milliseconds passed in waits.
    std::uint64_t nowMs() const { return nowMs_; }
    /// Each wait's virtual length in milliseconds, in order: the delay asked for, or less when the
    /// wait ended on a complete reply or a cancel.
    const std::vector<int>& waits() const { return waits_; }
    /// The virtual time at which each frame of sent() was written.
    const std::vector<std::uint64_t>& sentAtMs() const { return sentAtMs_; }
    /// Every frame written, as HexText, in order.
    const std::vector<std::string>& sent() const { return sent_; }
    /// Frames written that begin with the given HexText.
    int sentCount(std::string_view prefix) const;
    int opens() const { return opens_; }

private:
    struct Arrival {
        std::uint64_t atMs;
        std::vector<std::uint8_t> bytes;
    };
    // Returns when the last piece arrives.
    std::uint64_t queue(std::vector<std::uint8_t> bytes, std::uint64_t atMs);

    SimulatedRadio radio_;
    Echo echo_ = Echo::Off;
    std::size_t chunkBytes_ = 0;
    int replyAfterMs_ = 0;
    int chunkGapMs_ = 0;
    bool open_ = false;
    bool failOpen_ = false;
    int opens_ = 0;
    std::uint64_t nowMs_ = 0;
    std::vector<std::string> sent_;
    std::vector<int> waits_;
    std::vector<std::uint64_t> sentAtMs_;
    std::optional<std::uint64_t> pressAtMs_;
    std::function<void()> press_;
    std::deque<Arrival> pending_;  // in order of arrival
    std::deque<std::string> canned_;
    std::map<std::size_t, std::vector<std::uint8_t>> scripted_;
};

}  // namespace qx::testing
