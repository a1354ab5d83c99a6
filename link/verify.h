#pragma once
// Verify after write: every block the radio acknowledged is read back over the same connection and
// its bytes compared with the bytes written. What differs is named through two scratch copies of
// the document, one with the block as written and one with it as read back; the open document is
// never touched, and no band list is merged.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "link/memory_image.h"
#include "link/write_check.h"
#include "model/result.h"

namespace qx {

class Codeplug;
class Protocol;

// One written block whose bytes the radio does not hold: the data written and the first as many
// bytes read back, both HexText.
struct BlockMismatch {
    std::uint16_t address = 0;
    std::string written;
    std::string readBack;
};

// Names, one line each in the current language, what differs between the document as written and
// as read back (document/compare.h gives it).
using DifferenceLookup = std::function<std::vector<std::string>(const Codeplug& written, const Codeplug& readBack)>;

// Reads back each written block (16 bytes, 8 for an alias record: as the read sequence asks for
// them) and compares the bytes written. onBlock is called after each block read. Fails as a read
// fails (the protocol's ok flag cleared); a difference is no failure here.
Result<std::vector<BlockMismatch>> readBackWritten(Protocol& protocol, const std::vector<MemoryBlock>& written,
                                                   const std::function<void()>& onBlock = {});

// Decodes data (as read, HexText) into doc by the block's address: channel or alias record, or a
// settings block. Addresses no document value comes from (band limits, the cleared area) change
// nothing.
Status decodeBlockAt(Codeplug& doc, std::uint16_t address, std::string_view data);

// One line per difference: for each mismatched block, the lines names gives for two scratch copies
// of doc with the block decoded as written and as read back; a block whose bytes differ where no
// document value lies (a constant bit, the cleared area) is named by its address (string 218),
// with both byte texts.
std::vector<std::string> describeMismatches(const Codeplug& doc, const std::vector<BlockMismatch>& mismatches,
                                            const DifferenceLookup& names, const TextLookup& text);

}  // namespace qx
