/*
 * Simulates a serial port to the radio on a virtual millisecond clock. write records each frame as
 * hex with its send time, lets the radio model answer, and may replace that answer with a reply
 * scripted for the frame's index or the next canned hex. The echo and reply are then queued as
 * timed arrivals, split into pieces if chunking is set. wait advances the clock through those
 * arrivals in time order and hands each to the receive handler. It also fires a scheduled press at
 * its moment, so a cancel can cut the wait short. close drops undelivered arrivals.
 */
#include "link/fake_radio.h"

#include <algorithm>

#include "model/codec.h"

namespace qx::testing {

Status FakeRadio::open()
{
    // A forced open failure happens once: the flag is cleared, so the next open succeeds.
    if (failOpen_) {
        failOpen_ = false;
        return makeError("fake port: cannot open");
    }
    open_ = true;
    ++opens_;
    return success();
}

void FakeRadio::close()
{
    open_ = false;
    pending_.clear();
}

int FakeRadio::sentCount(std::string_view prefix) const
{
    return static_cast<int>(
        std::count_if(sent_.begin(), sent_.end(), [&](const std::string& s) { return s.starts_with(prefix); }));
}

std::uint64_t FakeRadio::queue(std::vector<std::uint8_t> bytes, std::uint64_t atMs)
{
    // Chunk size 0 means one piece. Example: 10 bytes, chunk 4, gap 2 ms, starting at 100 give
    // pieces of 4, 4 and 2 bytes at 100, 102 and 104, and 104 is returned. Empty bytes queue
    // nothing and return atMs.
    const std::size_t piece = chunkBytes_ == 0 ? bytes.size() : chunkBytes_;
    std::uint64_t last = atMs;
    for (std::size_t at = 0; at < bytes.size(); at += piece, atMs += static_cast<std::uint64_t>(chunkGapMs_)) {
        last = atMs;
        const auto end = bytes.begin() + static_cast<std::ptrdiff_t>(std::min(bytes.size(), at + piece));
        Arrival arrival{atMs, std::vector<std::uint8_t>(bytes.begin() + static_cast<std::ptrdiff_t>(at), end)};
        // After everything due no later, so pieces keep their order.
        auto later = std::find_if(pending_.begin(), pending_.end(), [&](const Arrival& a) { return a.atMs > atMs; });
        pending_.insert(later, std::move(arrival));
    }
    return last;
}

void FakeRadio::discardInput()
{
    // Only arrivals already due are dropped; ones timed after the current clock still arrive
    // later.
    while (!pending_.empty() && pending_.front().atMs <= nowMs_)
        pending_.pop_front();
}

Status FakeRadio::write(ByteChunk bytes)
{
    if (!open_)
        return makeError("fake port: not open");
    if (radio_.hungUp())
        return makeError("fake port: line hung up");
    const std::size_t frame = sent_.size();
    sent_.push_back(BytesToHex(bytes));
    sentAtMs_.push_back(nowMs_);
    // Each write is one whole frame: nothing half-heard before it counts.
    radio_.dropPartialFrame();
    std::vector<std::uint8_t> echo(bytes.begin(), bytes.end());
    // The radio model hears every frame even when a scripted or canned reply replaces its answer,
    // so its state still advances.
    std::vector<std::uint8_t> reply = radio_.receive(bytes);
    // A reply scripted for this frame index wins over the canned queue; a canned entry is used up
    // only when no script matches.
    if (auto it = scripted_.find(frame); it != scripted_.end()) {
        reply = it->second;
    } else if (!canned_.empty()) {
        reply = HexToBytes(canned_.front()).value();
        canned_.pop_front();
    }
    // A negative reply delay counts as zero.
    std::uint64_t replyAt = nowMs_ + static_cast<std::uint64_t>(std::max(replyAfterMs_, 0));
    if (echo_ == Echo::Merged) {
        echo.insert(echo.end(), reply.begin(), reply.end());
        queue(std::move(echo), replyAt);
        return success();
    }
    // The echo comes back as the frame goes out, so the answer can only follow it.
    if (echo_ == Echo::Separate)
        replyAt = std::max(replyAt, queue(std::move(echo), nowMs_));
    // In any echo mode other than the two above, only the reply is queued.
    queue(std::move(reply), replyAt);
    return success();
}

Status FakeRadio::wait(int delayMs, const ReceiveHandler& onReceive, const WaitComplete& complete)
{
    // A hung-up line fails the wait only while the port is open.
    if (open_ && radio_.hungUp())
        return makeError("fake port: line hung up");
    const std::uint64_t start = nowMs_;
    const std::uint64_t end = start + static_cast<std::uint64_t>(std::max(delayMs, 0));
    const auto endAt = [this, start](std::uint64_t at) {
        nowMs_ = at;
        waits_.push_back(static_cast<int>(at - start));
        return success();
    };
    // A wait that honours the port's cancel flag ends at once when it is set, or when a press
    // inside the wait sets it; arrivals before the press are taken in first.
    if (cancelRequested())
        return endAt(nowMs_);
    for (;;) {
        // Arrivals are taken only while the port is open and the wait is positive, and only up to
        // its end.
        const bool arrivalDue = open_ && delayMs > 0 && !pending_.empty() && pending_.front().atMs <= end;
        // A press strictly before the end fires first when no arrival is due or the arrival comes
        // later; on a tie the arrival is taken first.
        if (pressAtMs_ && *pressAtMs_ < end && (!arrivalDue || *pressAtMs_ < pending_.front().atMs)) {
            nowMs_ = std::max(nowMs_, *pressAtMs_);
            pressAtMs_.reset();
            press_();
            if (cancelRequested())
                return endAt(nowMs_);
            // A press that did not cancel leaves the wait running.
            continue;
        }
        if (!arrivalDue)
            break;
        Arrival arrival = std::move(pending_.front());
        pending_.pop_front();
        nowMs_ = std::max(nowMs_, arrival.atMs);
        // An empty arrival only moves the clock forward.
        if (arrival.bytes.empty())
            continue;
        onReceive(arrival.bytes);
        // complete returning true ends the wait at this arrival's time rather than at end.
        if (complete && complete())
            return endAt(nowMs_);
    }
    // Otherwise the clock lands on end even when the last arrival came earlier; waits_ records the
    // elapsed time.
    return endAt(end);
}

}  // namespace qx::testing
