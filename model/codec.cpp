/*
 * Converts between radio field encodings and text, working on hex text. Alias characters map to
 * codes 00 to 2A through a table, DTMF digits map to one nibble each, and bytes, integers and
 * 16-nibble DTMF fields (up to 15 digits plus a length nibble) are converted to and from hex.
 * Decoders return an error that names the bad character and its position counted from 1.
 */
#include "model/codec.h"

#include <array>

namespace qx {
namespace {

// Radio alias code -> character, codes 00..2A.
constexpr std::string_view kAliasChars = "0123456789-+_/. ABCDEFGHIJKLMNOPQRSTUVWXYZ*";

// DTMF digit of each nibble value.
constexpr std::string_view kDtmfOfNibble = "D1234567890*#ABC";

// Control characters are shown as \x escapes so the message stays readable, and the position is
// reported counted from 1.
Error badHexDigit(char c, std::size_t position)
{
    std::string shown =
        (static_cast<unsigned char>(c) < 0x20) ? "\\x" + hex2(static_cast<unsigned char>(c)) : std::string(1, c);
    return makeError("'" + shown + "' at position " + std::to_string(position + 1) + " is not a hexadecimal digit");
}

// Nibble of a DTMF character, or -1.
int dtmfNibble(char c)
{
    // Lower-case a to d are taken as their upper-case DTMF letters; any character outside the
    // table gives -1.
    if (c >= 'a' && c <= 'd')
        c = static_cast<char>(c - 'a' + 'A');
    const auto at = kDtmfOfNibble.find(c);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

}  // namespace

// Characters outside the table, lower-case letters included, are dropped. Each character left
// gives two hex digits: "AB" gives "1011", since A sits at index 16. Short results are padded with
// "0F" up to kAliasHexChars; long ones are not cut.
std::string StrToHEX(std::string_view alias)
{
    std::string hex;
    for (char c : alias) {
        const auto code = kAliasChars.find(c);
        if (code == std::string_view::npos)
            continue;  // the radio has no code for it
        hex += hex2(static_cast<unsigned>(code));
    }
    while (hex.size() < kAliasHexChars)
        hex += "0F";
    return hex;
}

Result<std::string> HexToStr(std::string_view hex)
{
    // Only this exact all-FF text reads as an empty alias.
    if (hex == "FFFFFFFFFFFF")
        return std::string();
    auto bytes = HexToBytes(hex);
    if (!bytes.ok())
        return bytes.error();
    std::string text;
    for (std::uint8_t code : bytes.value())
        if (code < kAliasChars.size())
            text += kAliasChars[code];
    return text;
}

Result<std::string> DTMFToHex(std::string_view text, std::size_t count)
{
    // Only the first count characters are encoded; the rest of the text is ignored.
    if (count > text.size())
        return makeError("DTMF text \"" + std::string(text) + "\" is shorter than " + std::to_string(count) +
                         " characters");
    std::string hex;
    for (std::size_t i = 0; i < count; ++i) {
        const int nibble = dtmfNibble(text[i]);
        if (nibble < 0)
            return makeError("'" + std::string(1, text[i]) + "' in \"" + std::string(text) +
                             "\" is not a DTMF character");
        hex += hexDigit(static_cast<unsigned>(nibble));
    }
    return hex;
}

Result<std::string> HexToDTMF(std::string_view hex, std::size_t count)
{
    // Reads only the first count nibbles, each as one DTMF character.
    if (count > hex.size())
        return makeError("hex text \"" + std::string(hex) + "\" is shorter than " + std::to_string(count) + " digits");
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
        const int nibble = hexValue(hex[i]);
        if (nibble < 0)
            return badHexDigit(hex[i], i);
        text += kDtmfOfNibble[static_cast<std::size_t>(nibble)];
    }
    return text;
}

std::string BytesToHex(std::span<const std::uint8_t> bytes)
{
    std::string hex;
    hex.reserve(bytes.size() * 2);
    for (std::uint8_t b : bytes) {
        hex += hex2(b);
    }
    return hex;
}

Result<std::vector<std::uint8_t>> HexToBytes(std::string_view hex)
{
    // Odd lengths are refused before any digit is looked at.
    if (hex.size() % 2 != 0)
        return makeError("hex text of odd length " + std::to_string(hex.size()));
    std::vector<std::uint8_t> bytes;
    bytes.reserve(hex.size() / 2);
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int hi = hexValue(hex[i]);
        if (hi < 0)
            return badHexDigit(hex[i], i);
        const int lo = hexValue(hex[i + 1]);
        if (lo < 0)
            return badHexDigit(hex[i + 1], i + 1);
        bytes.push_back(static_cast<std::uint8_t>(hi << 4 | lo));
    }
    return bytes;
}

Result<std::uint64_t> hextoint(std::string_view hex)
{
    if (hex.empty())
        return makeError("empty hex text");
    // Sixteen digits fill 64 bits exactly; more would overflow.
    if (hex.size() > 16)
        return makeError("hex text \"" + std::string(hex) + "\" is too long for a number");
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < hex.size(); ++i) {
        const int digit = hexValue(hex[i]);
        if (digit < 0)
            return badHexDigit(hex[i], i);
        value = value << 4 | static_cast<std::uint64_t>(digit);
    }
    return value;
}

// Digits are padded with F to 15 nibbles, followed by a length nibble: "123" gives
// "123FFFFFFFFFFFF3", and the empty text gives fifteen F and then "0".
Result<std::string> encodeDtmfField(std::string_view text)
{
    if (text.size() > kDtmfMaxDigits)
        return makeError("DTMF code \"" + std::string(text) + "\" is longer than 15 digits");
    auto digits = DTMFToHex(text, text.size());
    if (!digits.ok())
        return digits.error();
    std::string field = std::move(digits).value();
    field.resize(kDtmfMaxDigits, 'F');
    field += hexDigit(static_cast<unsigned>(text.size()));
    return field;
}

Result<std::string> decodeDtmfField(std::string_view hex16)
{
    if (hex16.size() != kDtmfFieldHexChars)
        return makeError("DTMF field \"" + std::string(hex16) + "\" is not 16 hex digits");
    // The last nibble holds the number of digits; HexToDTMF then reads that many from the front.
    const int length = hexValue(hex16[kDtmfFieldHexChars - 1]);
    if (length < 0)
        return badHexDigit(hex16[kDtmfFieldHexChars - 1], kDtmfFieldHexChars - 1);
    // A length of F (an erased field) names all fifteen digit nibbles.
    auto text = HexToDTMF(hex16, static_cast<std::size_t>(length));
    if (!text.ok())
        return text.error();
    return text;
}

}  // namespace qx
