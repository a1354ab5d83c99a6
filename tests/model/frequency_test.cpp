/*
 * Tests reading and writing frequency text. normaliseFrequency turns typed text into a
 * nine-character megahertz form: it moves the value up to the nearer 5 kHz or 6.25 kHz multiple
 * and clamps it to the band range text, where the step choice sets the cut below the high edge.
 * stepUnits gives each step choice in 10 Hz units. parseMegahertz reads digits with one point into
 * integer units under a MegahertzReading, and megahertzText writes units back. In the tables a
 * null or nullopt result means the text is refused.
 */
#include "model/frequency.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <utility>

namespace qx {
namespace {

// Step indices 0 to 4, matching the first five rows of the stepUnits table.
constexpr int k5k = 0, k625 = 1, k10k = 2, k125 = 3, k25k = 4;

struct NormCase {
    const char* name;
    const char* text;
    const char* range;
    int step;
    const char* expected;  // nullptr: skipped
};

class Normalise : public ::testing::TestWithParam<NormCase> {};

// Decimals fill the text to nine characters, but at most six. "5" gives "5.000000" and "1000"
// gives "1000.0000", while a twelve-digit whole part keeps only the point.
TEST_P(Normalise, GivesTheNineCharacterForm)
{
    const auto& c = GetParam();
    const auto result = normaliseFrequency(c.text, c.range, c.step);
    if (c.expected == nullptr) {
        EXPECT_FALSE(result.has_value()) << *result;
    } else {
        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(*result, c.expected);
    }
}

// Worked cases: 462.5631 rises to 462.565, a 5 kHz multiple below the next 6.25 kHz one at
// 462.56875. Text "471" with step index 3 is above 470, so it becomes 470 minus 12.5 kHz,
// 469.98750. In the inverted "470-400MHz", 420 is first raised to 470 and then, being above 400,
// cut to 399.975. An empty or unprogrammed range sets no limits, and above 550 MHz no raster
// applies.
const NormCase kCases[] = {
    {"six_point_twenty_five_raster_is_padded", "462.5625", "400-470MHz", k25k, "462.56250"},
    {"whole_number_gets_point_and_zeros", "450", "400-470MHz", k25k, "450.00000"},
    {"rises_to_next_5k_before_next_6k25", "462.5631", "400-470MHz", k25k, "462.56500"},
    {"rises_to_next_6k25_before_next_5k", "400.0123", "400-470MHz", k25k, "400.01250"},
    {"below_low_edge_becomes_low_edge", "399", "400-470MHz", k25k, "400.00000"},
    {"fraction_below_low_edge_becomes_low_edge", "399.99999", "400-470MHz", k25k, "400.00000"},
    {"above_high_edge_is_high_minus_25k", "480", "400-470MHz", k25k, "469.97500"},
    {"inverted_range_raises_to_low_then_cuts_below_high", "420", "470-400MHz", k25k, "399.97500"},
    {"inverted_range_above_both_edges_cuts_below_high", "480", "470-400MHz", k25k, "399.97500"},
    {"above_high_edge_is_high_minus_12k5", "471", "400-470MHz", k125, "469.98750"},
    {"above_high_edge_is_high_minus_10k", "471", "400-470MHz", k10k, "469.99000"},
    {"above_high_edge_is_high_minus_5k", "471", "400-470MHz", k5k, "469.99500"},
    {"above_high_edge_is_high_minus_6k25", "471", "400-470MHz", k625, "469.99375"},
    {"just_above_high_edge_counts_as_above", "470.00001", "400-470MHz", k25k, "469.97500"},
    {"exactly_high_edge_stays", "470", "400-470MHz", k25k, "470.00000"},
    {"on_6k25_raster_stays", "446.00625", "400-470MHz", k25k, "446.00625"},
    {"digits_below_100hz_are_cut", "446.006249", "400-470MHz", k25k, "446.00625"},
    {"trailing_point_is_a_whole_number", "450.", "400-470MHz", k25k, "450.00000"},
    {"five_digit_text_is_megahertz_then_clamped", "46255", "400-470MHz", k25k, "469.97500"},
    {"no_limits_from_empty_range_no_clamp", "399", "", k25k, "399.00000"},
    {"no_limits_from_unprogrammed_range", "480.0031", "FFF-FFFMHz", k25k, "480.00500"},
    {"no_limits_still_raster", "430.0001", "", k25k, "430.00500"},
    {"huge_number_without_limits_stays_finite", "99999999999999999999", "", k25k, "999999999999."},
    {"above_550_mhz_no_raster", "600.0001", "", k25k, "600.00010"},
    {"small_number_gets_at_most_six_zeros", "5", "", k25k, "5.000000"},
    {"four_digit_megahertz_is_padded_to_nine", "1000", "", k25k, "1000.0000"},
    {"spaces_around_are_allowed", "  462.5625 ", "400-470MHz", k25k, "462.56250"},
    {"high_edge_zero_gives_a_negative_megahertz", "480", "000-000MHz", k25k, "-0.025000"},
    {"empty_text_is_skipped", "", "400-470MHz", k25k, nullptr},
    {"lone_point_is_skipped", ".", "400-470MHz", k25k, nullptr},
    {"two_points_are_skipped", "446.0.1", "400-470MHz", k25k, nullptr},
    {"letters_are_skipped", "abc", "400-470MHz", k25k, nullptr},
    {"alias_text_is_skipped", "CH-1", "400-470MHz", k25k, nullptr},
};

INSTANTIATE_TEST_SUITE_P(Examples, Normalise, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StepUnits, TenHertzUnitsOfEachStepOption)
{
    // Indices outside 0 to 4, such as 7 and -1, fall back to 2500, the 25 kHz step.
    const std::pair<int, std::int64_t> cases[] = {{0, 500},  {1, 625},  {2, 1000}, {3, 1250},
                                                  {4, 2500}, {7, 2500}, {-1, 2500}};
    for (auto [index, units] : cases)
        EXPECT_EQ(stepUnits(index), units) << "step index " << index;
}

// The readings the callers use: the grid and the link (the default), the normalisation (holds
// what is too large, spaces around), interchange (1 Hz, spaces and tabs, at most 99999 MHz).
constexpr MegahertzReading kTenHertz{};
// Holds a too-large whole part at 999999999999 MHz instead of refusing it, giving
// 99999999999900000 ten-hertz units in the "held at the cap" case.
constexpr MegahertzReading kHeld{5, 999999999999, true, " "};
// Six decimals make 1 Hz units, so "462.5625" reads as 462562500. Whole parts above 99999 are
// refused, not held.
constexpr MegahertzReading kHertz{6, 99999, false, " \t"};

struct ParseCase {
    const char* name;
    const char* text;
    const MegahertzReading* reading;
    std::optional<std::int64_t> units;
    // Set when nonzero digits below the unit were cut. Zeros there do not count.
    bool finer = false;
};

TEST(ParseMegahertz, ReadsDigitsAndOnePointIntoIntegerUnits)
{
    const ParseCase cases[] = {
        {"record form", "462.56250", &kTenHertz, 46256250},
        {"fewer decimals are filled", "462.5625", &kTenHertz, 46256250},
        {"whole number", "450", &kTenHertz, 45000000},
        {"trailing point", "450.", &kTenHertz, 45000000},
        {"leading point", ".5", &kTenHertz, 50000},
        {"digits below 10 Hz are cut and noted", "446.006249", &kTenHertz, 44600624, true},
        {"zeros below 10 Hz are not finer", "446.0062500", &kTenHertz, 44600625},
        {"no blanks unless allowed", " 450", &kTenHertz, std::nullopt},
        {"no exponent", "4.5e2", &kTenHertz, std::nullopt},
        {"no sign", "-1", &kTenHertz, std::nullopt},
        {"one point only", "1.2.3", &kTenHertz, std::nullopt},
        {"a digit is needed", ".", &kTenHertz, std::nullopt},
        {"empty", "", &kTenHertz, std::nullopt},
        {"an erased record", "FFF.FFF1593", &kTenHertz, std::nullopt},
        {"more whole digits than the cap", "1000000000000", &kTenHertz, std::nullopt},
        {"held at the cap", "99999999999999999999", &kHeld, 99999999999900000},
        {"spaces allowed", "  450 ", &kHeld, 45000000},
        {"hertz with tabs around", "\t462.5625 ", &kHertz, 462562500},
        {"hertz: a digit below 1 Hz", "1.0000005", &kHertz, 1000000, true},
        {"hertz: at the cap", "99999", &kHertz, 99999000000},
        {"hertz: above the cap", "100000", &kHertz, std::nullopt},
    };
    for (const ParseCase& c : cases) {
        const auto m = parseMegahertz(c.text, *c.reading);
        ASSERT_EQ(m.has_value(), c.units.has_value()) << c.name;
        if (m) {
            EXPECT_EQ(m->units, *c.units) << c.name;
            EXPECT_EQ(m->finer, c.finer) << c.name;
        }
    }
    // Gives the same ten-hertz units as the default reading, filling missing decimals: "438.1"
    // becomes 43810000.
    EXPECT_EQ(frequencyUnits("438.12500"), 43812500);
    EXPECT_EQ(frequencyUnits("438.1"), 43810000);
}

TEST(MegahertzText, ShortestOrAllDecimals)
{
    // The default form trims trailing zeros and a bare point from five decimals of ten-hertz
    // units, so 5 units read "0.00005". Decimals::All keeps the count asked for.
    EXPECT_EQ(megahertzText(46256250), "462.5625");
    EXPECT_EQ(megahertzText(45000000), "450");
    EXPECT_EQ(megahertzText(5), "0.00005");
    EXPECT_EQ(megahertzText(462562500, 6, Decimals::All), "462.562500");
    EXPECT_EQ(megahertzText(0, 6, Decimals::All), "0.000000");
    EXPECT_EQ(megahertzText(-2500), "-0.025") << "the sign before the digits";
}

}  // namespace
}  // namespace qx
