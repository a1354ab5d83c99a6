/*
 * Strips keyboard accelerators from menu captions so that a command's text can serve as a title.
 * Also gives the caption of a refused write from the Write command's string, falling back to the
 * built-in table.
 */
#include "document/command_caption.h"

#include "files/language.h"
#include "model/string_ids.h"

namespace qx {

std::string withoutAccelerator(std::string_view caption)
{
    std::string out;
    out.reserve(caption.size());
    for (std::size_t i = 0; i < caption.size(); ++i) {
        const char c = caption[i];
        // "(&W)": the Chinese-style accelerator in brackets goes with its brackets.
        if (c == '(' && i + 3 < caption.size() && caption[i + 1] == '&' && caption[i + 2] != '&' &&
            caption[i + 3] == ')') {
            i += 3;
            continue;
        }
        if (c == '&') {
            // A lone '&', including one at the very end, is dropped; "&&" becomes a single '&'.
            if (i + 1 < caption.size() && caption[i + 1] == '&') {
                out += '&';
                ++i;
            }
            continue;
        }
        out += c;
    }
    return out;
}

std::string writeCommandCaption(const std::function<std::string(int)>& text)
{
    std::string item = text(msg::WriteCommand);
    if (item.empty())
        item = StringTable::builtIn().text(msg::WriteCommand);
    return withoutAccelerator(item);
}

}  // namespace qx
