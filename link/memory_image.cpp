/*
 * Writes each pair of hex digits into the image, from address on. It stops at the image's end or
 * at the first pair that is not hex. A trailing odd digit is dropped: address 4094 with 8 digits
 * stores bytes 4094 and 4095 only.
 */
#include "link/memory_image.h"

#include "model/hex.h"

namespace qx {

void MemoryImage::store(std::uint16_t address, std::string_view dataHex)
{
    for (std::size_t i = 0; i + 1 < dataHex.size() && address + i / 2 < kMemoryImageBytes; i += 2) {
        if (!isHexDigit(dataHex[i]) || !isHexDigit(dataHex[i + 1]))
            return;
        bytes_[address + i / 2] = static_cast<std::uint8_t>(byteAt(dataHex, i / 2));
    }
}

}  // namespace qx
