/*
 * Tests three text helpers: fillIn, which replaces numbered %n placeholders; trim, which strips a
 * chosen set of blank characters at both ends; and equalsIgnoringCase, which folds only ASCII
 * letters.
 */
#include "model/text_util.h"

#include <gtest/gtest.h>

namespace qx {
namespace {

TEST(FillIn, NumberedPlaceholders)
{
    EXPECT_EQ(fillIn("%2 before %1", {"a", "b"}), "b before a");
    // A '%' not followed by a digit, and %3 when only one argument is given, are both left as they
    // stand.
    EXPECT_EQ(fillIn("100% %3 %1", {"x"}), "100% %3 x");
    // Every occurrence of a placeholder is replaced, not just the first.
    EXPECT_EQ(fillIn("%1%1", {"ab"}), "abab");
}

TEST(Trim, RemovesOnlyTheGivenBlanksAtEitherEnd)
{
    struct Case {
        const char* text;
        const char* blanks;
        const char* expected;
    };
    // With no blank characters given, nothing is stripped, and text made only of blanks trims to
    // empty.
    const Case cases[] = {
        {"  a b  ", " ", "a b"},
        {"\t a \t", " \t", "a"},
        {"\t a \t", " ", "\t a \t"},  // a tab is no blank when only spaces are
        {"x=1\r\r", " \t\r", "x=1"},  // the configuration's stray CRs
        {"   ", " ", ""},
        {"", " ", ""},
        {" a ", "", " a "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(trim(c.text, c.blanks), c.expected) << '"' << c.text << '"';
    // Called without a set, trim strips spaces and tabs.
    EXPECT_EQ(trim(" \ta\t "), "a") << "spaces and tabs by default";
}

TEST(EqualsIgnoringCase, OnlyAsciiLettersFoldTogether)
{
    EXPECT_TRUE(equalsIgnoringCase("List1_RX", "list1_rx"));
    EXPECT_TRUE(equalsIgnoringCase("", ""));
    EXPECT_FALSE(equalsIgnoringCase("open", "opens"));
    EXPECT_FALSE(equalsIgnoringCase("[", "{")) << "'[' and '{' differ by the case bit but are no letters";
    EXPECT_FALSE(equalsIgnoringCase("\xC3\xA9", "\xC3\x89")) << "é and É are not ASCII";
}

}  // namespace
}  // namespace qx
