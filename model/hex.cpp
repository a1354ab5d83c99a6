/*
 * Converts between single hex digits and their values, reads a byte from a pair of digits, writes
 * fixed-width upper-case hex, and XORs bytes into a check byte.
 */
#include "model/hex.h"

#include <algorithm>

namespace qx {

// Only the low four bits index the table, so 0x1F gives 'F'.
char hexDigit(unsigned value) { return "0123456789ABCDEF"[value & 0xFu]; }

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

bool isHexDigit(char c) { return hexValue(c) >= 0; }

bool isUpperHex(std::string_view text)
{
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); });
}

unsigned byteAt(std::string_view hex, std::size_t k)
{
    // An unchecked digit reads as 0 rather than as a value beyond a nibble.
    const auto nibble = [](char c) { return static_cast<unsigned>(std::max(hexValue(c), 0)); };
    // Byte k uses digits 2k and 2k+1; "A5" at k 0 gives 10 * 16 + 5 = 165. The text must hold at
    // least 2k + 2 characters.
    return nibble(hex[2 * k]) * 16 + nibble(hex[2 * k + 1]);
}

// hexDigit masks each nibble, so only the low byte shows: 0x1A5 gives "A5".
std::string hex2(unsigned value) { return {hexDigit(value >> 4), hexDigit(value)}; }

std::string hex4(unsigned value) { return hex2(value >> 8) + hex2(value); }

std::uint8_t xorOf(std::span<const std::uint8_t> bytes)
{
    std::uint8_t x = 0;
    for (std::uint8_t b : bytes)
        x ^= b;
    // An empty span gives 0.
    return x;
}

}  // namespace qx
