/*
 * Verifies a write by reading blocks back and naming what differs. readBackWritten reads each
 * written block at the length the read sequence uses, compares only the hex characters that were
 * written, and collects mismatches. describeMismatches turns each mismatch into lines:
 * decodeBlockAt puts the written bytes into one copy of the document and the read-back bytes into
 * another, and the DifferenceLookup compares the two copies. When no lines come out of that, the
 * block is shown by its address with both byte texts.
 */
#include "link/verify.h"

#include "link/blocks.h"
#include "link/protocol.h"
#include "link/records.h"
#include "model/codeplug.h"
#include "model/hex.h"
#include "model/string_ids.h"
#include "model/text_util.h"

namespace qx {

namespace {

// Address ranges of the first and last channel record and alias record, for channels 1 to
// kChannelCount.
constexpr std::uint16_t kFirstChannel = channelRecordAddress(1);
constexpr std::uint16_t kLastChannel = channelRecordAddress(kChannelCount);
constexpr std::uint16_t kFirstAlias = aliasRecordAddress(1);
constexpr std::uint16_t kLastAlias = aliasRecordAddress(kChannelCount);

// True only for the start address of an alias record, which must lie in the alias range and sit on
// a kAliasRecordBytes stride from the first one; an address inside a record is not an alias.
bool isAlias(std::uint16_t address)
{
    return address >= kFirstAlias && address <= kLastAlias && (address - kFirstAlias) % kAliasRecordBytes == 0;
}

}  // namespace

Result<std::vector<BlockMismatch>> readBackWritten(Protocol& protocol, const std::vector<MemoryBlock>& written,
                                                   const std::function<void()>& onBlock)
{
    std::vector<BlockMismatch> mismatches;
    for (const MemoryBlock& block : written) {
        const std::uint8_t count = isAlias(block.address) ? kAliasRecordBytes : 16;
        auto data = protocol.readBlock(block.address, count, Counting::Counted);
        // The first failed read ends the whole verify, and mismatches already found are dropped
        // with it.
        if (!data)
            return data.error().withContext("verify");
        protocol.resetRetryCounter();
        // Only the bytes written are compared: 0C90 and 0CD0 are written shorter than they read.
        const std::string readBack = data.value().substr(0, block.data.size());
        if (readBack != block.data)
            mismatches.push_back({block.address, block.data, readBack});
        if (onBlock)
            onBlock();
    }
    // An empty list means every block matched.
    return mismatches;
}

Status decodeBlockAt(Codeplug& doc, std::uint16_t address, std::string_view data)
{
    RadioSettings& settings = doc.settings();
    // A channel record starts on a kChannelRecordBytes boundary, and its channel number is the
    // address divided by 0x10.
    if (address >= kFirstChannel && address <= kLastChannel && address % kChannelRecordBytes == 0)
        return decodeChannelRecord(doc, address / 0x10, data);
    if (isAlias(address))
        return decodeAliasRecord(doc, (address - 0x808) / 8, data);
    for (int i = 0; i < block::CallListBlocks; ++i)
        if (address == block::callList(i))
            return decodeCallListBlock(settings, i, data);
    switch (address) {
    case block::Function: return decodeFunctionBlock(settings, data);
    case block::Key: return decodeKeyBlock(settings, data);
    case block::Password: return decodePasswordBlock(settings, data);
    case block::Id: return decodeCodePair(settings, keys::Private, keys::StunCode, data);
    case block::BotEot: return decodeCodePair(settings, keys::BOT, keys::EOT, data);
    // Other addresses decode nothing and report success, so both copies stay equal and the caller
    // falls back to the address line.
    default: return success();
    }
}

std::vector<std::string> describeMismatches(const Codeplug& doc, const std::vector<BlockMismatch>& mismatches,
                                            const DifferenceLookup& names, const TextLookup& text)
{
    std::vector<std::string> lines;
    for (const BlockMismatch& m : mismatches) {
        std::vector<std::string> named;
        if (names) {
            // The decoders want the block as long as it reads; bytes beyond those written are the
            // same on both sides, so F fills them.
            const std::size_t full = 2 * (isAlias(m.address) ? kAliasRecordBytes : 16);
            auto padded = [full](std::string data) {
                // Only grows the text: a 24-character written text becomes 32 with eight 'F', and
                // a longer text is left as it is.
                data.resize(std::max(full, data.size()), 'F');
                return data;
            };
            Codeplug asWritten = doc;
            Codeplug asRead = doc;
            const Status a = decodeBlockAt(asWritten, m.address, padded(m.written));
            const Status b = decodeBlockAt(asRead, m.address, padded(m.readBack));
            // If either decode fails, named stays empty and the block is reported by its address.
            if (a && b)
                named = names(asWritten, asRead);
        }
        // Also reached when names finds no difference between the two copies, for example when the
        // bytes differ where no document value lies.
        if (named.empty())
            named.push_back(fillIn(text(msg::MemoryAt), {hex4(m.address)}) + ": " + m.written + " → " + m.readBack);
        lines.insert(lines.end(), named.begin(), named.end());
    }
    return lines;
}

}  // namespace qx
