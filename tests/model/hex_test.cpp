/*
 * Tests the hex helpers: converting between digits and values in both directions, checking that
 * text is upper-case hex, reading bytes out of hex text, writing two- and four-digit fields, and
 * the XOR check byte. Each test calls the functions directly with fixed inputs, and no state is
 * shared.
 */
#include "model/hex.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace qx {
namespace {

TEST(Hex, DigitsAreUpperCaseAndReadInEitherCase)
{
    std::string digits;
    for (unsigned v = 0; v < 16; ++v)
        digits += hexDigit(v);
    EXPECT_EQ(digits, "0123456789ABCDEF");
    // Only the low nibble counts, so 0x1A is read as 0xA and gives 'A'.
    EXPECT_EQ(hexDigit(0x1A), 'A') << "only the low four bits";

    struct Case {
        char c;
        int value;
    };
    // The cases sit just outside each accepted range: '/' before '0', ':' after '9', '@' before
    // 'A', and 'G' after 'F'. All of them give -1.
    for (const Case& c : {Case{'0', 0}, Case{'9', 9}, Case{'A', 10}, Case{'F', 15}, Case{'a', 10}, Case{'f', 15},
                          Case{'G', -1}, Case{'g', -1}, Case{' ', -1}, Case{'/', -1}, Case{':', -1}, Case{'@', -1}})
        EXPECT_EQ(hexValue(c.c), c.value) << c.c;

    EXPECT_TRUE(isUpperHex("0C80FF"));
    EXPECT_TRUE(isUpperHex(""));
    EXPECT_FALSE(isUpperHex("0c80ff")) << "HexText is upper case";
    EXPECT_FALSE(isUpperHex("0C8G"));
}

TEST(Hex, BytesAndFixedWidthNumbers)
{
    // The index counts bytes, not characters, so index 1 reads the characters "80".
    EXPECT_EQ(byteAt("0C80FF", 0), 0x0Cu);
    EXPECT_EQ(byteAt("0C80FF", 1), 0x80u);
    EXPECT_EQ(byteAt("0C80FF", 2), 0xFFu);
    EXPECT_EQ(hex2(0x0A), "0A");
    EXPECT_EQ(hex2(0x1FF), "FF") << "the low byte";
    EXPECT_EQ(hex4(0x0C80), "0C80");
    EXPECT_EQ(hex4(0x10010), "0010") << "the low 16 bits";
}

TEST(Hex, CheckByteIsTheXorOfAllBytes)
{
    EXPECT_EQ(xorOf(std::vector<std::uint8_t>{0x06, 0x00}), 0x06);
    // Worked: 0x64 ^ 0x01 = 0x65, and 0x65 ^ 0x6F = 0x0A.
    EXPECT_EQ(xorOf(std::vector<std::uint8_t>{0x64, 0x01, 0x6F}), 0x0A);  // the end command's
    EXPECT_EQ(xorOf(std::vector<std::uint8_t>{}), 0x00);
}

}  // namespace
}  // namespace qx
