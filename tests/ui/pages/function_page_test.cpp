/*
 * Drives the function and side-key pages with real mouse and keyboard input against a live
 * RadioSettings. It checks that each list and check box shows its setting, writes choices back,
 * and follows assignments made to the settings from outside. The fixture builds one page over its
 * own settings object, shows it and makes it the active window so popups and clicks reach it.
 * Helpers find controls by object name. Dependent controls are covered too: the MR display list
 * locked by VFO, the band list unlocked by band expansion, the six-digit password field and the
 * VOX group hidden in one communication mode.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include "model/radio_settings.h"
#include "page_test_support.h"
#include "person.h"
#include "ui/pages/function_page.h"

namespace qx {
namespace {

using test::child;
using test::shown;

class FunctionPageTest : public ::testing::Test, test::WithApplication {
protected:
    // Base classes are built before members, so WithApplication's setup comes before the page
    // exists; the page must be shown and made the active window before list popups and clicks can
    // land on it.
    FunctionPageTest()
    {
        page.show();
        QApplication::setActiveWindow(&page);
    }
    // Opens the list and clicks the entry.
    void choose(QComboBox* list, const char* text)
    {
        // A failing ASSERT here only returns from this helper, so the calling test goes on after a
        // failed choice; the entry's text is streamed into the failure message.
        ASSERT_TRUE(test::chooseFromList(list, QString::fromUtf8(text))) << text;
    }

    // Declared before page, so it is constructed first and outlives the page that is built over
    // it.
    RadioSettings settings;
    FunctionPage page{settings};

    QComboBox* box(const char* name) { return child<QComboBox>(page, name); }
    QCheckBox* check(const char* name) { return child<QCheckBox>(page, name); }
};

TEST_F(FunctionPageTest, ListsShowTheirSettingsAndFollowAssignmentsFromOutside)
{
    EXPECT_EQ(shown(box("bsSkinComboBox1")), "禁用");
    EXPECT_EQ(shown(box("bsSkinComboBox8")), "25kHz");
    // The APO list holds sixteen entries. Assigning 9 to the setting afterwards must move the
    // shown entry with no user input at all.
    EXPECT_EQ(box("bsSkinComboBox1")->count(), 16);
    settings.assign(keys::APO, 9);
    EXPECT_EQ(shown(box("bsSkinComboBox1")), " 9H");
    settings.assign(keys::Beep, 0);
    EXPECT_FALSE(check("bsSkinCheckRadioBox8")->isChecked());
}

TEST_F(FunctionPageTest, ChoosingVfoLocksMemoryDisplayAtMrFreq)
{
    QComboBox* vfoMr = box("bsSkinComboBox7");
    QComboBox* mrFreq = box("bsSkinComboBox12");
    EXPECT_FALSE(mrFreq->isEnabled());  // VFO is the default

    choose(vfoMr, "MR");
    ASSERT_TRUE(mrFreq->isEnabled());
    choose(mrFreq, "MR CH");
    EXPECT_EQ(settings.value(keys::MrFreqMrCh), 0);

    // Going back to VFO both resets the shown entry to MR freq. and locks the list. Switching to
    // MR again unlocks it but keeps that reset entry rather than restoring MR CH.
    choose(vfoMr, "VFO");
    EXPECT_EQ(shown(mrFreq), "MR freq.");
    EXPECT_FALSE(mrFreq->isEnabled());

    choose(vfoMr, "MR");
    EXPECT_TRUE(mrFreq->isEnabled());
    EXPECT_EQ(shown(mrFreq), "MR freq.");
}

TEST_F(FunctionPageTest, BandExpansionUnlocksBandAndClearingItFallsBackToBandOne)
{
    QCheckBox* expand = check("bsSkinCheckRadioBox14");
    QComboBox* band = box("bsSkinComboBox22");
    EXPECT_FALSE(band->isEnabled());
    test::clickCheck(expand);
    ASSERT_TRUE(band->isEnabled());
    choose(band, "频段2");
    EXPECT_EQ(settings.value(keys::Band), 0);

    // Clearing the expansion locks the list again and makes it show its first entry.
    test::clickCheck(expand);
    EXPECT_FALSE(band->isEnabled());
    EXPECT_EQ(shown(band), "频段1");

    // A file assigning Band after Exp Freq.: the band stands, locked; showing it re-runs no rule.
    settings.assign(keys::Band, 0);
    EXPECT_EQ(band->currentIndex(), 0);
    EXPECT_EQ(settings.value(keys::Band), 0);
}

TEST_F(FunctionPageTest, PasswordFieldTakesDigitsAndFallsBackWhenLeftShort)
{
    QCheckBox* change = check("bsSkinCheckRadioBox21");
    QLineEdit* password = child<QLineEdit>(page, "bsSkinEdit15");
    EXPECT_FALSE(password->isEnabled());
    test::clickCheck(change);
    ASSERT_TRUE(password->isEnabled());

    struct Row {
        const char* name;
        const char* typed;
        const char* whileTyping;
        const char* afterLeaving;
    };
    // Each row types into the emptied field and checks both the field and the Password setting
    // twice. The field accepts only digits, at most six, and the setting mirrors each keystroke.
    // On leaving by Tab, text shorter than six digits, empty included, is replaced by 246810. For
    // example, 12a4 loses the letter to give 124, which is short and so becomes 246810 once the
    // field is left.
    const Row rows[] = {
        {"letters are dropped, short text falls back", "12a4", "124", "246810"},
        {"six digits stay", "000000", "000000", "000000"},
        {"a seventh digit cannot be typed", "1234567", "123456", "123456"},
        {"empty falls back", "", "", "246810"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        test::clickInto(password);
        // Selecting all and pressing Backspace empties the field through key input before each
        // row's typing.
        password->selectAll();
        QTest::keyClick(password, Qt::Key_Backspace);
        QTest::keyClicks(password, QString::fromLatin1(r.typed));
        EXPECT_EQ(password->text().toStdString(), r.whileTyping);
        EXPECT_EQ(settings.text(keys::Password), r.whileTyping);
        test::tabAway(password);
        EXPECT_FALSE(password->hasFocus());
        EXPECT_EQ(password->text().toStdString(), r.afterLeaving);
        EXPECT_EQ(settings.text(keys::Password), r.afterLeaving);
    }
    // Another window taking the focus is no leaving of the field.
    test::clickInto(password);
    password->selectAll();
    QTest::keyClick(password, Qt::Key_Backspace);
    QTest::keyClicks(password, "12");
    {
        QWidget other;
        other.show();
        QApplication::setActiveWindow(&other);
        // QTRY_VERIFY keeps processing events until the focus loss arrives, because window
        // activation is not delivered at once; the setting must still hold the short 12.
        QTRY_VERIFY(!password->hasFocus());
        EXPECT_EQ(settings.text(keys::Password), "12");
    }
    // Waiting until the page's window is active again, so that the following click is taken by it.
    QApplication::setActiveWindow(password->window());
    QTRY_VERIFY(password->window()->isActiveWindow());
    // Another control taking the focus by a click is leaving it.
    test::clickCheck(check("bsSkinCheckRadioBox8"));
    EXPECT_FALSE(password->hasFocus());
    EXPECT_EQ(settings.text(keys::Password), "246810");

    // Unchecking the change box locks the field and leaves the fallback value in the setting.
    test::clickCheck(change);
    EXPECT_FALSE(password->isEnabled());
    EXPECT_EQ(settings.text(keys::Password), "246810");
}

TEST_F(FunctionPageTest, SingleHeadHidesTheVoxGroupEachTimeThePageIsShownAndKeepsItsValues)
{
    // VoxSQL is set to 5 before the mode change, so the later checks show that hiding the group
    // keeps its values.
    auto* vox = child<QFrame>(page, "bsSkinPanel7");
    settings.assign(keys::VoxSQL, 5);
    page.show();
    EXPECT_TRUE(vox->isVisible());

    // Mode 12 hides the VOX panel at once; mode 13 shows it again.
    page.setCommunicationMode(12);
    EXPECT_FALSE(vox->isVisible());
    vox->show();  // whatever showed it, showing the page hides it again
    page.hide();
    page.show();
    EXPECT_FALSE(vox->isVisible());
    EXPECT_EQ(settings.value(keys::VoxSQL), 5);
    EXPECT_EQ(settings.value(keys::VoxDelay), 2);
    EXPECT_EQ(settings.value(keys::VoxRX), 1);

    page.setCommunicationMode(13);
    EXPECT_TRUE(vox->isVisible());
}

TEST(SideKeyPageTest, ShowsOnlyTheKeyAssignmentList)
{
    test::ensureApplication();
    RadioSettings settings;
    // A SideKeyPage shows only bsSkinComboBox5; bsSkinComboBox3 stays hidden but still holds its
    // list.
    SideKeyPage page(settings);
    page.show();
    QComboBox* key = child<QComboBox>(page, "bsSkinComboBox5");
    QComboBox* key2 = child<QComboBox>(page, "bsSkinComboBox3");
    EXPECT_TRUE(key->isVisible());
    EXPECT_FALSE(key2->isVisible());
    EXPECT_EQ(shown(key), "呼叫键");
    QApplication::setActiveWindow(&page);
    // Choosing the fourth entry writes 3 to KeyAssignment only; KeyAssignment2 and its hidden list
    // stay at their first entry.
    ASSERT_TRUE(test::chooseFromList(key, key->itemText(3)));
    ASSERT_EQ(key->currentIndex(), 3);
    EXPECT_EQ(settings.value(keys::KeyAssignment), 3);
    EXPECT_EQ(settings.value(keys::KeyAssignment2), 0);
    EXPECT_EQ(shown(key2), "呼叫键");
}

}  // namespace
}  // namespace qx
