// Texts the shell shows: messages as plain text, captions without accelerators, and English menu
// accelerators that work as English ones do.

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "document/command_caption.h"
#include "files/language.h"
#include "model/codeplug.h"
#include "page_test_support.h"
#include "ui/dialogs/message_dialog.h"

namespace qx {
namespace {

// The checks run from a zero-delay timer that fires while ask is in progress: the timer reads the
// format and text of the label cap1, then clicks bsSkinButton1 so the dialog ends and the
// expectations below see what was read. The path holds tags and an entity, so it only comes back
// verbatim if the label shows it as plain text.
TEST(MessageDialogText, FileDerivedTextIsShownAsPlainText)
{
    test::ensureApplication();
    Codeplug doc;
    MessageDialog messages(doc);
    const QString path = QStringLiteral("/tmp/<b>bold</b>&amp;.kt6");
    Qt::TextFormat format = Qt::AutoText;
    QString shown;
    QTimer::singleShot(0, &messages, [&] {
        auto* label = test::child<QLabel>(messages, "cap1");
        format = label->textFormat();
        shown = label->text();
        QTest::mouseClick(test::child<QPushButton>(messages, "bsSkinButton1"), Qt::LeftButton);
    });
    messages.ask(QStringLiteral("caption"), path, pending::Information);
    EXPECT_EQ(format, Qt::PlainText);
    EXPECT_EQ(shown, path);
}

TEST(CommandCaption, TheAcceleratorIsDropped)
{
    struct Row {
        const char* caption;
        const char* title;
    };
    // The rows cover a bracketed Chinese accelerator, a leading English one, the Traditional
    // Chinese form, a doubled ampersand that must stay as one literal "&", an accelerator in
    // mid-word, and a caption with no accelerator at all.
    const Row rows[] = {{"频率写入(&W)", "频率写入"}, {"&Write to Radio", "Write to Radio"},
                        {"頻率寫入(&W)", "頻率寫入"}, {"Save && Quit", "Save & Quit"},
                        {"F&unctions", "Functions"},  {"DTMF", "DTMF"}};
    for (const Row& r : rows)
        EXPECT_EQ(withoutAccelerator(r.caption), r.title) << r.caption;
}

// The lookup maps string 18 to the English write caption, so "&Write to Radio" comes back without
// its ampersand as "Write to Radio". A lookup that returns empty for every number makes the
// caption fall back to the built-in Chinese text.
TEST(CommandCaption, ARefusedWriteIsCaptionedWithTheWriteCommand)
{
    const std::map<int, std::string> english = {{18, "&Write to Radio"}};
    const auto lookup = [&english](int n) {
        const auto it = english.find(n);
        return it == english.end() ? std::string() : it->second;
    };
    EXPECT_EQ(writeCommandCaption(lookup), "Write to Radio");
    EXPECT_EQ(writeCommandCaption([](int) { return std::string(); }), "频率写入") << "the built-in text";
}

// The English menus: each item's accelerator lies inside its word and is unique within its menu.
TEST(EnglishMenus, AcceleratorsAreInsideTheWordsAndUniquePerMenu)
{
    const auto loaded = loadStringTable(std::string(QX_LANG_DIR) + "/english.lng");
    ASSERT_TRUE(loaded.ok());
    const StringTable& english = loaded.value();
    // The menus' items by string number (items with a fixed text carry no language string).
    const std::map<std::string, std::vector<int>> menus = {
        {"menu bar", {9, 10, 11, 12}},       {"File", {13, 14, 15, 16}}, {"Edit", {17, 18, 19, 20, 99, 100, 21}},
        {"Options", {22, 141, 23, 24, 240}}, {"Help", {12, 1}},
    };
    for (const auto& [menu, numbers] : menus) {
        // The accelerator letters already taken in this menu; the set starts empty for each menu,
        // so the same letter may be used in two different menus.
        std::set<char> used;
        for (int n : numbers) {
            const std::string& t = english.text(n);
            SCOPED_TRACE(menu + " " + std::to_string(n) + " " + t);
            ASSERT_FALSE(t.empty());
            EXPECT_EQ(t.find("(&"), std::string::npos) << "no bracketed accelerator";
            const auto amp = t.find('&');
            // An item with no ampersand has no accelerator, so it takes no letter from the set.
            if (amp == std::string::npos)
                continue;
            // A trailing ampersand would leave no key letter to read.
            ASSERT_LT(amp + 1, t.size());
            // The letter is lowercased so "&File" and "&find" clash, since F and f are the same
            // key.
            const char key = char(std::tolower(static_cast<unsigned char>(t[amp + 1])));
            EXPECT_TRUE(std::isalpha(static_cast<unsigned char>(key))) << "inside a word";
            EXPECT_TRUE(used.insert(key).second) << "unique within the menu";
        }
    }
}

}  // namespace
}  // namespace qx
