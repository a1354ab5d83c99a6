// The File and Edit menus with the interchange items: in every language file each item's
// accelerator key is unique within its menu, so a key never picks two commands.

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "files/language.h"

namespace qx {
namespace {

TEST(InterchangeMenus, AcceleratorsAreUniqueWithinFileAndEditInEveryLanguage)
{
    // Items by string number; the fixed items (DTMF, the CHIRP CSV items) carry no language string.
    const std::map<std::string, std::vector<int>> menus = {
        {"File", {13, 14, 15, 173, 174, 16}},
        {"Edit", {190, 191, 170, 171, 172, 17, 18, 19, 20, 99, 100, 21}},
        // The Undo and Redo items with a step's name keep their keys.
        {"Edit with steps", {192, 193, 170, 171, 172, 17, 18, 19, 20, 99, 100, 21}},
    };
    for (const char* language : {"chinese.lng", "english.lng", "taiwan.lng"}) {
        const auto loaded = loadStringTable(std::string(QX_LANG_DIR) + "/" + language);
        ASSERT_TRUE(loaded.ok()) << language;
        const StringTable& texts = loaded.value();
        for (const auto& [menu, numbers] : menus) {
            std::set<char> used;
            for (int n : numbers) {
                ASSERT_TRUE(texts.contains(n)) << language << " " << n;
                const std::string& t = texts.text(n);
                SCOPED_TRACE(std::string(language) + " " + menu + " " + t);
                const auto amp = t.find('&');
                if (amp == std::string::npos || amp + 1 >= t.size())
                    continue;
                const char key = char(std::tolower(static_cast<unsigned char>(t[amp + 1])));
                EXPECT_TRUE(used.insert(key).second) << "unique within the menu";
            }
        }
    }
}

}  // namespace
}  // namespace qx
