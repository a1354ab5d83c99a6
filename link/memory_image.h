#pragma once
// The radio's 4096-byte memory as one transfer saw it: the blocks read, at their addresses, with
// every byte not read left FF; and the list of blocks a write had acknowledged, in order.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qx {

inline constexpr std::size_t kMemoryImageBytes = 4096;

// One block as sent or received: its address and its data as HexText.
struct MemoryBlock {
    std::uint16_t address = 0;
    std::string data;
};

class MemoryImage {
public:
    MemoryImage() { bytes_.fill(0xFF); }

    // Stores the HexText data at address; bytes beyond the end of the memory and text that is no
    // HexText are left out (a reply has passed its check before it gets here).
    void store(std::uint16_t address, std::string_view dataHex);
    void clear() { bytes_.fill(0xFF); }

    std::span<const std::uint8_t, kMemoryImageBytes> bytes() const { return bytes_; }

private:
    std::array<std::uint8_t, kMemoryImageBytes> bytes_{};
};

}  // namespace qx
