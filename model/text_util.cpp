/*
 * Stateless helpers over string views: trimming a set of blank characters from both ends,
 * comparing with only ASCII A-Z folded to lower case, and substituting single-digit numbered
 * places in a pattern.
 */
#include "model/text_util.h"

#include <vector>

namespace qx {

std::string_view trim(std::string_view text, std::string_view blanks)
{
    // The result is a view into the caller's text, so it lives only as long as that text; an
    // all-blank input ends as an empty view.
    while (!text.empty() && blanks.find(text.front()) != std::string_view::npos)
        text.remove_prefix(1);
    while (!text.empty() && blanks.find(text.back()) != std::string_view::npos)
        text.remove_suffix(1);
    return text;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

std::string fillIn(std::string_view pattern, std::initializer_list<std::string_view> args)
{
    const std::vector<std::string_view> a(args);
    std::string out;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' && pattern[i + 1] <= '9') {
            // Only one digit is read, so "%10" gives the first argument followed by "0", and "%3"
            // with two arguments stays "%3" as text.
            const std::size_t n = static_cast<std::size_t>(pattern[i + 1] - '1');
            if (n < a.size()) {
                out.append(a[n]);
                ++i;
                continue;
            }
        }
        out += pattern[i];
    }
    return out;
}

}  // namespace qx
