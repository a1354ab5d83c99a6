#pragma once
// Frequencies as integers: reading and writing decimal megahertz texts, the steps of the `Step`
// option, and the normalisation of a typed frequency into the nine-character megahertz form.
// Every layer computes with these, in units of 10 Hz unless a reader asks for other decimals, so
// no frequency is ever compared as a floating-point number.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qx {

// 10 Hz units: 1 MHz is 100000.
inline constexpr std::int64_t kUnitsPerMHz = 100000;

// Step of the `Step` option index in 10 Hz units: 0 5 kHz (500), 1 6.25 kHz, 2 10 kHz, 3 12.5 kHz,
// 4 25 kHz; any other index counts as 25 kHz.
std::int64_t stepUnits(int stepIndex);

// How a decimal megahertz text is read. The default reads 10 Hz units, nothing around the number.
struct MegahertzReading {
    int decimals = 5;                         // fraction digits counted: 5 gives 10 Hz units, 6 gives 1 Hz
    std::int64_t maxWholeMHz = 999999999999;  // more whole megahertz than this ...
    bool holdAtMax = false;                   // ... are held at it (true), else the text is no number
    std::string_view blanks = {};             // characters skipped before and after the number
};

struct Megahertz {
    std::int64_t units = 0;  // in units of 10^-decimals MHz; digits past `decimals` are cut
    bool finer = false;      // a digit past `decimals` is not zero
};

// Digits with at most one "." and at least one digit ("462.5625", "450", "450.", ".5"). nullopt
// for anything else (signs, exponents, spaces not allowed by `blanks`, several points) and for a
// number above the maximum that is not held.
std::optional<Megahertz> parseMegahertz(std::string_view text, const MegahertzReading& reading = {});

// The 10 Hz units of a text of digits and at most one "."; digits below 10 Hz are cut.
std::optional<std::int64_t> frequencyUnits(std::string_view text);

enum class Decimals {
    All,       // every decimal: 6 decimals give "462.562500"
    Shortest,  // trailing zeros and a bare "." dropped: "462.5625", "450"
};

// Units of 10^-decimals MHz as decimal megahertz text. A negative value gets a leading "-".
std::string megahertzText(std::int64_t units, int decimals = 5, Decimals form = Decimals::Shortest);

// Normalises `text` (decimal MHz, digits and at most one ".", spaces around it) against the band
// range text `bandRange` ("400-470MHz") and the `step` option index:
// below the low edge -> low edge; above the high edge -> high edge minus one step; then cut down to
// 100 Hz and raised to the next 5 kHz or 6.25 kHz raster below 550 MHz; formatted as the shortest
// decimal padded with "0" to nine characters ("462.5625" -> "462.56250", "450" -> "450.00000").
// A range without limits clamps nothing. Returns nullopt for an empty or non-numeric text: the
// cell is left as it is. Computes in 64-bit integers.
std::optional<std::string> normaliseFrequency(std::string_view text, std::string_view bandRange, int step);

}  // namespace qx
