/*
 * Checks that the band page's range lists follow the settings of a Codeplug. A choice made in a
 * list writes its setting. Ranges merged in from a channel file or from a radio's band-limit block
 * are appended to a list and selected. Each test drives real widgets found by object name and
 * reads results back through doc.settings(), the same settings object the page was built on.
 */
#include <QComboBox>
#include <QTest>

#include <gtest/gtest.h>

#include "files/channel_file.h"
#include "files/language.h"
#include "link/blocks.h"
#include "model/codeplug.h"
#include "page_test_support.h"
#include "person.h"
#include "ui/pages/band_page.h"

namespace qx {
namespace {

using test::child;
using test::shown;

// WithApplication is a base, so its constructor runs before the members doc and page are built.
class BandPageTest : public ::testing::Test, test::WithApplication {
protected:
    BandPageTest()
    {
        // Each of the four band lists starts with the single entry 400-470MHz at index 0, so every
        // test begins from a one-entry list with a known shown text.
        for (auto key : {keys::BandRx, keys::BandTx, keys::BandRx1, keys::BandTx1})
            doc.settings().setBandList(key, {"400-470MHz"}, 0);
    }
    // doc is declared before page, so it is built first and destroyed after the page that holds
    // its settings.
    Codeplug doc;
    BandPage page{doc.settings()};
    QComboBox* list(const char* name) { return child<QComboBox>(page, name); }
};

TEST_F(BandPageTest, ChoosingAnEntrySetsItsSetting)
{
    enum class Way { PopupClick, KeyDown };
    for (Way way : {Way::PopupClick, Way::KeyDown}) {
        SCOPED_TRACE(way == Way::PopupClick ? "popup click" : "Down key");
        // Both ways of choosing run on the same fixture, so each pass resets TX1 to two entries at
        // index 0 and starts where the first pass did.
        doc.settings().setBandList(keys::BandTx1, {"400-470MHz", "430-440MHz"}, 0);
        page.show();
        QComboBox* tx1 = list("bsSkinComboBox11");
        ASSERT_TRUE(tx1->isVisible());
        ASSERT_EQ(tx1->count(), 2);
        ASSERT_EQ(shown(tx1), "400-470MHz");
        if (way == Way::PopupClick) {
            ASSERT_TRUE(test::chooseFromList(tx1, QStringLiteral("430-440MHz")));
        } else {
            tx1->setFocus();
            // Down on the focused list moves the current index from 0 to 1 without opening the
            // popup.
            QTest::keyClick(tx1, Qt::Key_Down);
        }
        EXPECT_EQ(shown(tx1), "430-440MHz");
        EXPECT_EQ(doc.settings().text(keys::BandTx1), "430-440MHz");
        // Only the TX1 setting changes; the RX list keeps its fixture entry.
        EXPECT_EQ(doc.settings().text(keys::BandRx), "400-470MHz");
    }
}

TEST_F(BandPageTest, ARangeFromAChannelFileIsAppendedAndSelected)
{
    Codeplug source;
    // source gives band RX a range that doc lacks, and gives the other three bands the range doc
    // already has.
    source.settings().setBandList(keys::BandRx, {"136-174MHz"}, 0);
    for (auto key : {keys::BandTx, keys::BandRx1, keys::BandTx1})
        source.settings().setBandList(key, {"400-470MHz"}, 0);
    // Encoding and parsing stand in for opening a file; applyChannelFile merges it into doc, and
    // the page is never called directly.
    auto bytes = encodeChannelFile(source);
    ASSERT_TRUE(bytes.ok()) << bytes.error().message;
    auto staged = parseChannelFile(bytes.value(), StringTable::builtIn());
    ASSERT_TRUE(staged.ok()) << staged.error().message;
    applyChannelFile(staged.value(), doc);

    QComboBox* rx = list("bsSkinComboBox20");
    // The new range is appended after the existing one instead of replacing it, so the list grows
    // from 1 to 2 entries with index 1 current.
    ASSERT_EQ(rx->count(), 2);
    EXPECT_EQ(rx->itemText(0).toStdString(), "400-470MHz");
    EXPECT_EQ(shown(rx), "136-174MHz");
    EXPECT_EQ(rx->currentIndex(), 1);
    // A range that is already in a list adds no entry.
    EXPECT_EQ(list("bsSkinComboBox21")->count(), 1);
}

TEST_F(BandPageTest, ARadioReadSelectsKnownRangesAndAppendsNewOnes)
{
    struct Row {
        const char* name;
        const char* block;  // 0CC0: per range the upper then the lower limit, three digits and a 0
        int rxCount;
        const char* rx;
        const char* rx1;
    };
    // The rows run in order on one doc, so each starts from what the row before left; the third
    // row's rx1 is the range the second row appended.
    const Row rows[] = {
        {"known ranges add nothing", "47004000470040004700400047004000", 1, "400-470MHz", "400-470MHz"},
        {"a new band 2 range is appended", "47004000470040004400430044004300", 1, "400-470MHz", "430-440MHz"},
        {"a radio without band data changes nothing", "FFF0FFF0FFF0FFF0FFF0FFF0FFF0FFF0", 1, "400-470MHz",
         "430-440MHz"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        ASSERT_TRUE(mergeBandLimits(doc.settings(), r.block).ok());
        EXPECT_EQ(list("bsSkinComboBox20")->count(), r.rxCount);
        EXPECT_EQ(shown(list("bsSkinComboBox20")), r.rx);
        EXPECT_EQ(shown(list("bsSkinComboBox6")), r.rx1);
    }
    // After all rows, band 2 holds its fixture entry plus the one appended range, so the third row
    // added nothing.
    EXPECT_EQ(list("bsSkinComboBox6")->count(), 2);
}

}  // namespace
}  // namespace qx
