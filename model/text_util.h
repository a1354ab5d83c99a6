#pragma once
// Small text helpers every layer shares: trimming, ASCII case-blind comparison and filling the
// numbered places of a language string.

#include <initializer_list>
#include <string>
#include <string_view>

namespace qx {

// `text` without the characters of `blanks` at either end.
std::string_view trim(std::string_view text, std::string_view blanks = " \t");

// Equal when ASCII letters are compared without case; other bytes compare exactly.
bool equalsIgnoringCase(std::string_view a, std::string_view b);

// Replaces "%1", "%2", ... by the arguments in order; other text is kept.
std::string fillIn(std::string_view pattern, std::initializer_list<std::string_view> args);

}  // namespace qx
