#pragma once
// The conversation with the radio: frames, handshake, block reads and writes with their
// repetitions, and the end command. Every step is one exchange (send a frame, wait, then judge the
// whole receive buffer).

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "link/memory_image.h"
#include "link/serial_link.h"
#include "model/result.h"

namespace qx {

namespace frames {
// Commands, without their check byte (sendFrame appends it).
inline constexpr std::string_view kIdentification = "020545596C6965";
inline constexpr std::string_view kConfirmation = "0600";
inline constexpr std::string_view kEndCommand = "64016F";
// Replies, as the whole receive buffer holds them.
inline constexpr std::string_view kIdentificationReply = "06066B456D76617226";  // 06 06 "kEmvar"
inline constexpr std::string_view kAcknowledgement = "060006";
inline constexpr std::string_view kWaitReply = "090009";
}  // namespace frames

namespace waits {  // milliseconds
inline constexpr int kAfterClose = 150;
inline constexpr int kAfterOpen = 150;
inline constexpr int kHandshake = 70;  // after each identification request and confirmation
inline constexpr int kBlock = 80;      // after each read or write request
inline constexpr int kEnd = 70;
}  // namespace waits

// Reply lengths in bytes, known from the request alone (a read reply: 57, three header bytes, the
// data, the check byte).
inline constexpr std::size_t kIdentificationReplyBytes = frames::kIdentificationReply.size() / 2;
inline constexpr std::size_t kShortReplyBytes = frames::kAcknowledgement.size() / 2;  // also the wait reply
constexpr std::size_t readReplyBytes(std::uint8_t count) { return 5 + std::size_t{count}; }

inline constexpr int kIdentificationAttempts = 6;
inline constexpr int kRetryCounterStart = 2;
/// A request answered with wait replies or wrong check bytes is sent at most this often in a row.
inline constexpr int kMaxRepeats = 50;

/// Read request: 52 03, address high, address low, count ("52030CC010").
std::string readRequest(std::uint16_t address, std::uint8_t count);
/// Write request: 57, 2 + data length, address high, address low, data. At most 16 data bytes.
Result<std::string> writeRequest(std::uint16_t address, std::string_view dataHex);

/// Counted blocks share the transfer's retry counter: two replies of the wrong kind fail them.
/// Uncounted blocks fail on the first.
enum class Counting { Uncounted, Counted };

class Protocol {
public:
    explicit Protocol(SerialLink& link) : link_(link) {}

    SerialLink& link() { return link_; }

    /// Starts a transfer (retry counter 2, ok cleared, line assumed good), then closes the port,
    /// waits 150 ms, opens it and waits 150 ms. Fails when the port cannot be opened.
    Status portReset();

    /// Identification (up to 6 times), then the confirmation, repeated on wait replies, which must
    /// be acknowledged. Sets ok on success, clears it on failure.
    Status handshake();

    /// Reads count bytes at address; the data as HexText (2 × count characters).
    Result<std::string> readBlock(std::uint16_t address, std::uint8_t count, Counting counting);

    /// Writes the data (HexText, at most 16 bytes) at address; acknowledged or failed.
    Status writeBlock(std::uint16_t address, std::string_view dataHex, Counting counting);

    /// Sends the end command and waits 70 ms, also after a cancel; the reply is ignored. Skipped
    /// only when the line is already known to be gone.
    void end();

    /// The transfer's outcome flag: set by the handshake, cleared by every failed step.
    bool ok() const { return ok_; }
    void clearOk() { ok_ = false; }

    int retryCounter() const { return retries_; }
    void resetRetryCounter() { retries_ = kRetryCounterStart; }

    /// True once the port's cancel flag stopped a step: the step failed without a line failure, and
    /// every later step fails at once without sending; end() still sends the end command.
    bool cancelled() const { return cancelled_; }

    /// The blocks read since the transfer started, at their addresses (the rest FF): a backup
    /// keeps them as read, since a channel file cannot hold everything the radio holds.
    const MemoryImage& readImage() const { return readImage_; }
    /// The blocks the radio acknowledged since the transfer started, in order: what a verify
    /// reads back.
    const std::vector<MemoryBlock>& writtenBlocks() const { return written_; }

    /// True once a write or wait of the port failed (cable pulled, device gone): every later step
    /// fails at once without touching the port.
    bool lineLost() const { return lineLost_; }

    /// Fast timing: a step that awaits a reply ends as soon as the reply's length has arrived, its
    /// fixed wait only the bound. Off: every step waits its full time. The end command, the port
    /// reset's pauses and the bytes judged are the same either way.
    void setFastTiming(bool on) { fast_ = on; }
    bool fastTiming() const { return fast_; }
    /// Whether the next step ends on its reply: fast timing, and no step of this transfer has been
    /// repeated or failed yet (a radio that needs repeats gets the full waits it was built for).
    bool endsOnReply() const { return fast_ && !fellBack_; }

private:
    // replyBytes: the length of the reply the request expects; 0 when none is awaited. exchange
    // looks at a cancel request before and after; send does not.
    Status exchange(std::string_view frame, int delayMs, std::size_t replyBytes);
    Status send(std::string_view frame, int delayMs, std::size_t replyBytes);
    bool stopCancelled();
    Error fail(Error error);
    // A reply other than the one hoped for: the rest of the transfer keeps the full waits.
    void fallBack() { fellBack_ = true; }

    SerialLink& link_;
    bool ok_ = false;
    int retries_ = kRetryCounterStart;
    bool lineLost_ = false;
    bool fast_ = false;
    bool fellBack_ = false;
    bool cancelled_ = false;
    MemoryImage readImage_;
    std::vector<MemoryBlock> written_;
};

}  // namespace qx
