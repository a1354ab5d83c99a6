/*
 * Builds request frames and runs the dialogue with the radio over SerialLink. Every step goes
 * through exchange, which looks at the port's cancel flag around send. send marks the line lost on
 * any port failure, so later steps fail without touching the port. Failures pass through fail,
 * which clears ok and turns off reply-ended waits for the rest of the transfer. portReset resets
 * the per-transfer state first. handshake then sets ok, block reads and writes follow, and end
 * sends the end command even after a cancel.
 */
#include "link/protocol.h"

#include "model/codec.h"
#include "model/hex.h"

namespace qx {

namespace {

// What the radio said, for a message: long replies are cut, the start tells enough.
std::string describe(const std::string& buffer)
{
    if (buffer.empty())
        return "no reply";
    // Example: a 30-character buffer gives "reply " plus its first 24 characters and "...".
    if (buffer.size() > 24)
        return "reply " + buffer.substr(0, 24) + "...";
    return "reply " + buffer;
}

// compare on a buffer shorter than two characters compares only what is there, so an empty buffer
// gives false without throwing.
bool startsWith57(const std::string& buffer) { return buffer.compare(0, 2, "57") == 0; }

// A read reply: 57, three header bytes, count data bytes, the XOR of all before it.
bool readReplyIntact(const std::string& buffer, std::uint8_t count)
{
    // Length first: count 16 expects 21 bytes, 42 hex digits. A reply with extra trailing bytes is
    // damaged too.
    if (buffer.size() != 2 * readReplyBytes(count))
        return false;
    // The XOR of everything but the last two digits must equal those digits; a failed checksum
    // result counts as damaged.
    auto sum = checksum(std::string_view(buffer).substr(0, buffer.size() - 2));
    return sum && sum.value() == buffer.substr(buffer.size() - 2);
}

}  // namespace

// Example: address 0x0CC0, count 16 gives "52030CC010".
std::string readRequest(std::uint16_t address, std::uint8_t count) { return "5203" + hex4(address) + hex2(count); }

Result<std::string> writeRequest(std::uint16_t address, std::string_view dataHex)
{
    // At most 32 hex digits, which is 16 bytes; an odd count cannot form whole bytes.
    if (dataHex.size() % 2 != 0 || dataHex.size() > 32)
        return makeError("write data of " + std::to_string(dataHex.size()) + " hex digits");
    for (char c : dataHex)
        if (!isHexDigit(c))
            return makeError("write data holds " + std::string(1, c));
    // The length byte counts the two address bytes plus the data: 16 data bytes give hex2(18),
    // "12".
    return "57" + hex2(static_cast<unsigned>(2 + dataHex.size() / 2)) + hex4(address) + std::string(dataHex);
}

Error Protocol::fail(Error error)
{
    ok_ = false;
    fallBack();
    return error;
}

bool Protocol::stopCancelled()
{
    // Sticky: once set, cancelled_ stays true until portReset, even if the flag is cleared
    // meanwhile.
    if (link_.port().cancelRequested())
        cancelled_ = true;
    return cancelled_;
}

Status Protocol::send(std::string_view frame, int delayMs, std::size_t replyBytes)
{
    if (lineLost_)
        return makeError("line lost");
    Status s = link_.sendFrame(frame);
    // Ends on the reply only when a reply length is known and endsOnReply holds; otherwise the
    // full delay passes.
    if (s)
        s = replyBytes > 0 && endsOnReply() ? link_.awaitReply(delayMs, replyBytes) : link_.delay(delayMs);
    // Any failure of sendFrame or of the wait counts as a lost line, including the failure of a
    // single write.
    if (!s)
        lineLost_ = true;
    return s;
}

// A cancel request is looked at before a request goes out and after its wait, which the request
// cut short: the reply, if any came, is not judged.
Status Protocol::exchange(std::string_view frame, int delayMs, std::size_t replyBytes)
{
    if (stopCancelled())
        return makeError("cancelled");
    Status s = send(frame, delayMs, replyBytes);
    if (s && stopCancelled())
        return makeError("cancelled");
    return s;
}

Status Protocol::portReset()
{
    // Every per-transfer field is reset here, so portReset must come before a transfer's first
    // step.
    ok_ = false;
    lineLost_ = false;
    fellBack_ = false;
    cancelled_ = false;
    retries_ = kRetryCounterStart;
    readImage_.clear();
    written_.clear();
    Port& port = link_.port();
    port.close();
    // The port is closed at this point, so this wait only lets time pass; the handler is there
    // only because wait needs one.
    const ReceiveHandler ignore = [](ByteChunk) {};
    (void)port.wait(waits::kAfterClose, ignore, {});
    // Opened even when cancelled meanwhile, so the end command can still go out.
    if (Status s = port.open(); !s)
        return fail(s.error());
    if (Status s = link_.delay(waits::kAfterOpen); !s) {
        lineLost_ = true;
        return fail(s.error());
    }
    // Looked at only after the open, so a cancelled transfer still has an open port for end().
    if (stopCancelled())
        return fail(makeError("cancelled"));
    return success();
}

Status Protocol::handshake()
{
    ok_ = false;
    bool identified = false;
    // An exchange failure (cancel or lost line) stops at once. A wrong reply falls back and asks
    // again, up to 6 times.
    for (int attempt = 0; attempt < kIdentificationAttempts && !identified; ++attempt) {
        if (Status s = exchange(frames::kIdentification, waits::kHandshake, kIdentificationReplyBytes); !s)
            return fail(s.error().withContext("identification"));
        identified = link_.receiveBuffer() == frames::kIdentificationReply;
        if (!identified)
            fallBack();
    }
    if (!identified)
        return fail(makeError("identification: " + describe(link_.receiveBuffer()) + " after " +
                              std::to_string(kIdentificationAttempts) + " requests"));

    // Repeated while the radio answers with the wait reply; the 50th wait reply in a row fails.
    for (int sent = 1;; ++sent) {
        if (Status s = exchange(frames::kConfirmation, waits::kHandshake, kShortReplyBytes); !s)
            return fail(s.error().withContext("confirmation"));
        if (link_.receiveBuffer() != frames::kWaitReply)
            break;
        fallBack();
        if (sent == kMaxRepeats)
            return fail(makeError("confirmation: still waiting after " + std::to_string(kMaxRepeats) + " requests"));
    }
    if (link_.receiveBuffer() != frames::kAcknowledgement)
        return fail(makeError("confirmation: " + describe(link_.receiveBuffer())));
    ok_ = true;
    return success();
}

Result<std::string> Protocol::readBlock(std::uint16_t address, std::uint8_t count, Counting counting)
{
    const std::string request = readRequest(address, count);
    const std::string where = "read " + hex4(address);
    int repeats = 0;  // in a row, for wait replies and damaged replies
    for (;;) {
        if (Status s = exchange(request, waits::kBlock, readReplyBytes(count)); !s)
            return fail(s.error().withContext(where));
        const std::string& buffer = link_.receiveBuffer();
        const bool intact = startsWith57(buffer) && readReplyIntact(buffer, count);
        if (!intact)
            fallBack();
        // Wait replies and damaged 57 replies use repeats, not the shared counter; 50 in a row
        // fail.
        if (buffer == frames::kWaitReply || (startsWith57(buffer) && !intact)) {
            if (++repeats == kMaxRepeats)
                return fail(makeError(where + ": " + describe(buffer) + ", " + std::to_string(kMaxRepeats) +
                                      " times in a row"));
            continue;
        }
        if (!startsWith57(buffer)) {
            // The counter starts at 2: the first wrong reply leaves 1 and retries, the second
            // leaves 0 and fails. Uncounted reads fail at once.
            if (counting == Counting::Counted && --retries_ > 0) {
                repeats = 0;
                continue;
            }
            return fail(makeError(where + ": " + describe(buffer)));
        }
        if (counting == Counting::Counted)
            retries_ = kRetryCounterStart;
        // Skips 57 and the three header bytes (8 digits) and the check byte: for count 16,
        // substr(8, 32).
        std::string data = buffer.substr(8, buffer.size() - 10);
        readImage_.store(address, data);
        return data;
    }
}

Status Protocol::writeBlock(std::uint16_t address, std::string_view dataHex, Counting counting)
{
    const std::string where = "write " + hex4(address);
    auto request = writeRequest(address, dataHex);
    if (!request)
        return fail(request.error().withContext(where));
    int repeats = 0;
    for (;;) {
        if (Status s = exchange(request.value(), waits::kBlock, kShortReplyBytes); !s)
            return fail(s.error().withContext(where));
        const std::string& buffer = link_.receiveBuffer();
        if (buffer == frames::kAcknowledgement) {
            if (counting == Counting::Counted)
                retries_ = kRetryCounterStart;
            // Only acknowledged blocks are recorded, in order, for a later verify.
            written_.push_back({address, std::string(dataHex)});
            return success();
        }
        fallBack();
        if (buffer == frames::kWaitReply) {
            if (++repeats == kMaxRepeats)
                return fail(makeError(where + ": still waiting after " + std::to_string(kMaxRepeats) + " requests"));
            continue;
        }
        // Same shared-counter rule as readBlock: a counted write gets one retry per reset of the
        // counter.
        if (counting == Counting::Counted && --retries_ > 0) {
            repeats = 0;
            continue;
        }
        return fail(makeError(where + ": " + describe(buffer)));
    }
}

// No reply is awaited: the radio is given its full time to leave programming mode.
void Protocol::end()
{
    // Never cut by a cancel: the radio gets its pause to leave programming mode before the port
    // may close, and it costs at most 70 ms of the 200 a cancel may take.
    Port& port = link_.port();
    const CancelFlag* flag = port.cancelFlag();
    // With no flag the wait cannot be cut; the caller's flag is put back afterwards. send still
    // skips everything once the line is lost.
    port.setCancelFlag(nullptr);
    (void)send(frames::kEndCommand, waits::kEnd, 0);
    port.setCancelFlag(flag);
}

}  // namespace qx
