#include "model/frequency.h"

#include <algorithm>

#include "model/radio_settings.h"
#include "model/text_util.h"

namespace qx {
namespace {

constexpr std::int64_t kRasterCeiling = 550 * kUnitsPerMHz;  // no raster above 550 MHz

// The normalisation reads any number of whole digits (held at the maximum, so its arithmetic
// cannot overflow) and spaces around the number.
constexpr MegahertzReading kTypedFrequency{5, 999999999999, true, " "};

std::int64_t powerOfTen(int exponent)
{
    std::int64_t p = 1;
    for (int i = 0; i < exponent; ++i)
        p *= 10;
    return p;
}

// The nine-character cell form: the shortest decimal with its ".", padded with at most six "0".
std::string cellText(std::int64_t units)
{
    std::string text = megahertzText(units);
    if (text.find('.') == std::string::npos)
        text += '.';
    for (int added = 0; text.size() < 9 && added < 6; ++added)
        text += '0';
    return text;
}

}  // namespace

std::int64_t stepUnits(int stepIndex)
{
    switch (stepIndex) {
    case 0: return 500;    // 5 kHz
    case 1: return 625;    // 6.25 kHz
    case 2: return 1000;   // 10 kHz
    case 3: return 1250;   // 12.5 kHz
    default: return 2500;  // 25 kHz
    }
}

std::optional<Megahertz> parseMegahertz(std::string_view text, const MegahertzReading& reading)
{
    text = trim(text, reading.blanks);
    std::int64_t whole = 0;
    std::int64_t fraction = 0;
    int fractionDigits = 0;
    bool seenPoint = false;
    bool seenDigit = false;
    Megahertz m;
    for (char c : text) {
        if (c == '.') {
            if (seenPoint)
                return std::nullopt;
            seenPoint = true;
            continue;
        }
        if (c < '0' || c > '9')
            return std::nullopt;
        seenDigit = true;
        const int d = c - '0';
        if (!seenPoint) {
            // One above the maximum marks "too large" without overflowing.
            whole = std::min(whole * 10 + d, reading.maxWholeMHz + 1);
        } else if (fractionDigits < reading.decimals) {
            fraction = fraction * 10 + d;
            ++fractionDigits;
        } else if (d != 0) {
            m.finer = true;
        }
    }
    if (!seenDigit)
        return std::nullopt;
    if (whole > reading.maxWholeMHz) {
        if (!reading.holdAtMax)
            return std::nullopt;
        whole = reading.maxWholeMHz;
    }
    for (; fractionDigits < reading.decimals; ++fractionDigits)
        fraction *= 10;
    m.units = whole * powerOfTen(reading.decimals) + fraction;
    return m;
}

std::optional<std::int64_t> frequencyUnits(std::string_view text)
{
    const auto m = parseMegahertz(text);
    if (!m)
        return std::nullopt;
    return m->units;
}

std::string megahertzText(std::int64_t units, int decimals, Decimals form)
{
    const std::int64_t perMHz = powerOfTen(decimals);
    // Digits from the magnitude, so a negative value reads "-0.025", not "0.-25".
    const std::uint64_t magnitude =
        units < 0 ? 0 - static_cast<std::uint64_t>(units) : static_cast<std::uint64_t>(units);
    std::string text = units < 0 ? "-" : "";
    text += std::to_string(magnitude / static_cast<std::uint64_t>(perMHz));
    std::string fraction = std::to_string(magnitude % static_cast<std::uint64_t>(perMHz));
    fraction.insert(0, static_cast<std::size_t>(decimals) - fraction.size(), '0');
    if (form == Decimals::Shortest) {
        while (!fraction.empty() && fraction.back() == '0')
            fraction.pop_back();
    }
    if (!fraction.empty())
        text += '.' + fraction;
    return text;
}

std::optional<std::string> normaliseFrequency(std::string_view text, std::string_view bandRange, int step)
{
    const auto parsed = parseMegahertz(text, kTypedFrequency);
    if (!parsed)
        return std::nullopt;
    const std::int64_t whole = parsed->units / kUnitsPerMHz;
    const bool fractionNonZero = parsed->units % kUnitsPerMHz != 0 || parsed->finer;

    // Digits below 100 Hz are cut.
    std::int64_t n = parsed->units / 10 * 10;
    if (const auto limits = bandLimits(bandRange)) {
        const auto [low, high] = *limits;
        // Two steps in this order, so an inverted range ("470-400MHz") ends below its high end.
        const bool belowLow = whole < low;
        if (belowLow)
            n = low * kUnitsPerMHz;
        const bool aboveHigh = belowLow ? low > high : whole > high || (whole == high && fractionNonZero);
        if (aboveHigh) {
            // Cut down to 100 Hz like a typed value.
            n = (high * kUnitsPerMHz - stepUnits(step)) / 10 * 10;
        }
    }
    while (n < kRasterCeiling && n % 500 != 0 && n % 625 != 0)
        n += 5;
    return cellText(n);
}

}  // namespace qx
