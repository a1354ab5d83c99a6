#pragma once
// The digits of HexText (upper-case hexadecimal, two digits per byte) and the link's check byte.
// The conversions between texts and HexText are in model/codec.h.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace qx {

// The upper-case digit of the low four bits of value.
char hexDigit(unsigned value);
// 0..15 for "0"-"9", "A"-"F" and "a"-"f"; -1 for any other character.
int hexValue(char c);
bool isHexDigit(char c);
// True when every character is "0"-"9" or "A"-"F" (also for an empty text).
bool isUpperHex(std::string_view text);
// Byte k (0-based) of HexText whose digits the caller has checked.
unsigned byteAt(std::string_view hex, std::size_t k);
// Two and four upper-case digits of the low 8 and 16 bits ("%.2X", "%.4X").
std::string hex2(unsigned value);
std::string hex4(unsigned value);

// The check byte of a frame: the XOR of its bytes.
std::uint8_t xorOf(std::span<const std::uint8_t> bytes);

}  // namespace qx
