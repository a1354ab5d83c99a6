/*
 * Frames commands with an XOR check byte, sends them through the Port, and collects replies as
 * upper-case hex text, removing the echo a single-head cable sends back. sendFrame resets the
 * buffer and echo count before writing, so delay and awaitReply, which feed every received chunk
 * through receive, see only traffic that follows the latest frame.
 */
#include "link/serial_link.h"

#include "model/codec.h"
#include "model/hex.h"

namespace qx {

Result<std::string> checksum(std::string_view hex)
{
    auto bytes = HexToBytes(hex);
    if (!bytes)
        return bytes.error();
    const std::uint8_t x = xorOf(bytes.value());
    return BytesToHex(std::span<const std::uint8_t>(&x, 1));
}

Status SerialLink::sendFrame(std::string_view commandHex)
{
    auto bytes = HexToBytes(commandHex);
    if (!bytes)
        return bytes.error().withContext("frame " + std::string(commandHex));
    std::vector<std::uint8_t> frame = std::move(bytes).value();
    frame.push_back(xorOf(frame));
    transmit_ = std::move(frame);
    // Counted in hex characters, two per byte: a five-byte command plus its check byte gives 12.
    echoCount_ = 2 * transmit_.size();
    buffer_.clear();
    // Input left over from an earlier exchange is thrown away before writing, so it cannot be
    // taken as part of this reply.
    port_.discardInput();
    return port_.write(transmit_);
}

Status SerialLink::delay(int delayMs)
{
    return port_.wait(delayMs, [this](ByteChunk bytes) { receive(bytes); }, {});
}

Status SerialLink::awaitReply(int boundMs, std::size_t replyBytes)
{
    return port_.wait(
        boundMs, [this](ByteChunk bytes) { receive(bytes); }, [this, replyBytes] { return holdsReply(replyBytes); });
}

bool SerialLink::holdsReply(std::size_t replyBytes) const
{
    // Until the echo is removed the buffer holds the echo and at most the reply's first bytes.
    if (singleHead_ && echoCount_ != 0)
        return false;
    // The size is in hex characters, hence twice the byte count.
    return buffer_.size() >= 2 * replyBytes;
}

void SerialLink::receive(ByteChunk bytes)
{
    buffer_ += BytesToHex(bytes);
    if (echoCount_ != 0 && singleHead_ && buffer_.size() > echoCount_) {
        buffer_.erase(0, echoCount_);
        echoCount_ = 0;
    }
}

}  // namespace qx
