/*
 * Runs the whole editor, with its grid and five pages in one window, over a temporary program
 * folder that holds copies of the language files. It checks what the pages show as languages,
 * files and modes change. Menu items are chosen by real clicks through the menu bar. Results are
 * compared through two snapshots that do not depend on the language: the meaning of every filled
 * channel and the selected index of every list. Standalone pages are also built without the editor
 * to check their built-in and English captions.
 */
#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "editor_under_test.h"
#include "files/channel_file.h"
#include "files/language.h"
#include "link/blocks.h"
#include "page_test_support.h"
#include "person.h"
#include "ui/grid/channel_grid.h"
#include "ui/pages/band_page.h"
#include "ui/pages/channel_page.h"
#include "ui/pages/dtmf_page.h"
#include "ui/pages/editor_pages.h"
#include "ui/pages/function_page.h"
#include "ui/shell/editor_app.h"
#include "ui/shell/main_window.h"

namespace qx {
namespace {

using test::child;

// The editor as it runs: the grid and the five pages in a window over a program folder of its own.
class EditorPagesTest : public ::testing::Test, test::WithApplication {
protected:
    // A fatal failure in SetUp skips the test body, so no test opens an editor over a folder
    // without its language files.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(test::copyLanguageFiles(dir.path()));
    }

    void open()
    {
        // The editor is built only when a test calls open, after SetUp copied the language files,
        // so each editor reads its languages from this test's own folder.
        editor = std::make_unique<EditorApp>(test::editorOptions(dir.path()));
        window = &editor->window();
        window->show();
        QApplication::setActiveWindow(window);
    }

    Codeplug& doc() { return window->codeplug(); }
    // A failing ASSERT only returns from this helper; the item name goes into the failure message.
    void choose(const char* item) { ASSERT_TRUE(test::clickMenuAction(*window, item)) << item; }
    template <typename W>
    W* find(const char* name)
    {
        return child<W>(*window, name);
    }
    // Labels and buttons give their text. Any other widget is taken to be a group box and its
    // title is read.
    QString caption(const char* name)
    {
        QWidget* w = find<QWidget>(name);
        if (auto* l = qobject_cast<QLabel*>(w))
            return l->text();
        if (auto* b = qobject_cast<QAbstractButton*>(w))
            return b->text();
        return qobject_cast<QGroupBox*>(w)->title();
    }

    // What a cell means, whatever language its words are in.
    std::vector<std::string> meanings()
    {
        const Codeplug& d = doc();
        const DisplayWords& w = d.words();
        std::vector<std::string> m;
        // Walks rows 1 through kChannelCount and skips empty channels. Each filled channel becomes
        // one line: its number, the RX and TX text, the indices of both tones in the tone list,
        // one letter per flag (H or L, W or N, then S, D, P, T, V, B or a dash), a voice-mode
        // letter with ? for an unknown text, the two codes and the alias. Flags come from isOn or
        // from comparing with the current language's words, so a language change alone leaves each
        // line unchanged.
        for (int r = 1; r <= kChannelCount; ++r) {
            if (d.isEmptyChannel(r))
                continue;
            const ChannelTable& ch = d.channels();
            const ChannelExtras& ex = d.extras();
            const std::string& voice = ex.cell(xcol::VoiceMode, r);
            m.push_back(std::to_string(r) + " " + ch.cell(col::Rx, r) + " " + ch.cell(col::Tx, r) + " " +
                        std::to_string(d.tones().indexOf(ch.cell(col::RxTone, r))) + " " +
                        std::to_string(d.tones().indexOf(ch.cell(col::TxTone, r))) + " " +
                        (d.isHighPower(r) ? "H" : "L") + (d.isWide(r) ? "W" : "N") +
                        (d.isOn(ch.cell(col::ScanAdd, r)) ? "S" : "-") + (d.isOn(ch.cell(col::Dtmf, r)) ? "D" : "-") +
                        (d.isOn(ch.cell(col::PttId, r)) ? "P" : "-") +
                        (ex.cell(xcol::TailElim, r) == w.on ? "T" : "-") + (d.isOn(ex.cell(xcol::Vox, r)) ? "V" : "-") +
                        (d.isOn(ex.cell(xcol::BusyLock, r)) ? "B" : "-") +
                        (voice == w.off         ? "0"
                         : voice == w.compander ? "C"
                         : voice == w.scrambler ? "S"
                                                : "?") +
                        " " + ex.cell(xcol::RxCode, r) + " " + ex.cell(xcol::TxCode, r) + " " + ch.cell(col::Alias, r));
        }
        return m;
    }

    // The selected position of every list on the pages (the grid's tone selector is not kept).
    std::map<std::string, int> selections()
    {
        std::map<std::string, int> s;
        // findChildren reaches every list on every page. The map is keyed by object name, so lists
        // that share a name would fold into one entry.
        for (QComboBox* box : window->findChildren<QComboBox*>()) {
            if (box->objectName() != QLatin1String("ComboBox1"))
                s[box->objectName().toStdString()] = box->currentIndex();
        }
        return s;
    }

    QTemporaryDir dir;
    std::unique_ptr<EditorApp> editor;
    MainWindow* window = nullptr;
};

TEST_F(EditorPagesTest, SwitchingLanguagesKeepsEveryCellsMeaningAndEveryListsSelection)
{
    open();
    RadioSettings& s = doc().settings();
    // Giving these lists chosen values means that a list reset by a language switch would show up
    // as a changed selection.
    const std::pair<std::string_view, int> options[] = {
        {keys::TOT, 3},      {keys::APO, 9},   {keys::Monitor, 3},       {keys::PttId, 1},
        {keys::StunType, 0}, {keys::Group, 4}, {keys::KeyAssignment, 2}, {keys::VoxDelay, 1},
    };
    for (const auto& [key, value] : options)
        s.assign(key, value);
    // Band expansion is switched on before Band is assigned, so the band list is unlocked and its
    // selection is part of what the switches must keep.
    s.assign(keys::ExpFreq, 1);
    s.assign(keys::Band, 0);

    ChannelTable& ch = doc().channels();
    ChannelExtras& ex = doc().extras();
    // Channels 1 to 3 get a receive frequency and the defaults. The cells below are then written
    // in the built-in texts, so the first switch has to translate them.
    for (int r : {1, 2, 3}) {
        ch.setCell(col::Rx, r, "450.12500");
        doc().fillDefaults(r);
    }
    // Channel 1 ends up with low power, narrow band, DTMF on, busy lock on and compander, plus
    // tone D023I and RX code 160; its line therefore reads L, N, D, B and C among its letters.
    // Channel 2 gets VOX and the scrambler. Channel 3 has scan add and tail elimination off.
    ch.setCell(col::RxTone, 1, "D023I");
    ex.setCell(xcol::RxCode, 1, "160");
    ch.setCell(col::Power, 1, "低功率");
    ch.setCell(col::Bandwidth, 1, "窄带");
    ch.setCell(col::Dtmf, 1, "启用");
    ex.setCell(xcol::VoiceMode, 1, "压扩");
    ex.setCell(xcol::BusyLock, 1, "启用");
    ex.setCell(xcol::Vox, 2, "启用");
    ex.setCell(xcol::VoiceMode, 2, "扰频");
    ch.setCell(col::ScanAdd, 3, "禁用");
    ex.setCell(xcol::TailElim, 3, "禁用");

    // The single-channel page is shown on channel 1, so its lists write back as they are re-texted.
    window->showPage(page::SingleChannel);
    find<ChannelPage>("channelPage")->setChannelNumber(1);

    // Snapshots taken in the built-in language; every step below must reproduce both of them
    // exactly.
    const auto cells = meanings();
    const auto lists = selections();
    ASSERT_EQ(cells.size(), 3u);

    struct Step {
        const char* item;
        const char* power1;   // channel 1's power cell in the new language
        const char* rxLabel;  // single-channel RX label
        const char* header1;  // grid header of column 1
    };
    // Each step chooses a menu item and lists the texts the new language must bring: channel 1's
    // power cell, the single-channel RX label, and row 0 of the RX column, which holds the grid
    // header. Choosing English1 twice in a row checks that choosing the current language again
    // leaves every check unchanged.
    const Step steps[] = {
        {"English1", "Low", "RX Freq[MHz]", "RX Freq"},      {"Chinese2", "低功率", "接收頻率[MHz]", "接收頻率"},
        {"Chinese1", "低功率", "接收频率[MHz]", "接收频率"}, {"English1", "Low", "RX Freq[MHz]", "RX Freq"},
        {"English1", "Low", "RX Freq[MHz]", "RX Freq"},  // the same language again changes nothing
        {"Chinese1", "低功率", "接收频率[MHz]", "接收频率"},
    };
    for (const Step& st : steps) {
        SCOPED_TRACE(st.item);
        choose(st.item);
        EXPECT_EQ(meanings(), cells);
        EXPECT_EQ(selections(), lists);
        EXPECT_EQ(ch.cell(col::Power, 1), st.power1);
        EXPECT_EQ(caption("bsSkinStdLabel50").toStdString(), st.rxLabel);
        EXPECT_EQ(ch.cell(col::Rx, 0), st.header1);
        const std::string off = doc().words().off;
        // The first entry of bsSkinComboBox10 and bsSkinComboBox19 must be the current language's
        // off word. bsSkinComboBox32 must show the compander word, because the page shows channel
        // 1.
        EXPECT_EQ(find<QComboBox>("bsSkinComboBox10")->itemText(0).toStdString(), off);
        EXPECT_EQ(find<QComboBox>("bsSkinComboBox19")->itemText(0).toStdString(), off);
        EXPECT_EQ(find<QComboBox>("bsSkinComboBox32")->currentText().toStdString(), doc().words().compander);
    }
}

TEST_F(EditorPagesTest, EnglishReachesEveryPagesCaptionsAndLists)
{
    open();
    choose("English1");
    const LanguageStore& store = window->language();
    struct Row {
        const char* name;
        int number;
        const char* suffix;
    };
    // Each row names a control and the language-store text number its caption must equal, plus any
    // suffix the page appends, such as [MHz] after text 28.
    const Row rows[] = {
        {"bsSkinNotebook1", 20, ""},   {"bsSkinStdLabel48", 103, ""},     {"bsSkinCheckRadioBox9", 47, ""},
        {"bsSkinNotebook10", 100, ""}, {"bsSkinNotebook2", 106, ""},      {"bsSkinStdLabel47", 108, ""},
        {"bsSkinNotebook9", 140, ""},  {"bsSkinStdLabel88", 132, ""},     {"bsSkinGroupBox1", 70, ""},
        {"bsSkinStdLabel29", 91, ""},  {"bsSkinStdLabel51", 28, "[MHz]"}, {"bsSkinNotebook3", 99, ""},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(caption(r.name).toStdString(), store.text(r.number) + r.suffix) << r.name;
    }
    // List entries are checked the same way; some are built from a prefix and a store text, such
    // as 3 followed by text 48.
    EXPECT_EQ(find<QComboBox>("bsSkinComboBox10")->itemText(3).toStdString(), "3" + store.text(48));
    EXPECT_EQ(find<QComboBox>("bsSkinComboBox27")->itemText(2).toStdString(), store.text(120));
    EXPECT_EQ(find<QComboBox>("bsSkinComboBox5")->itemText(3).toStdString(), store.text(139));
    EXPECT_EQ(find<QComboBox>("bsSkinComboBox22")->itemText(0).toStdString(), store.text(89));
    EXPECT_EQ(find<QComboBox>("bsSkinComboBox24")->itemText(1).toStdString(), "High");
    auto* dtmfTabs = find<QTabWidget>("bsSkinPageControl5");
    EXPECT_EQ(dtmfTabs->tabText(1).toStdString(), store.text(107));
    // Texts that stay in every language.
    EXPECT_EQ(caption("labelVfoMr").toStdString(), "VFO/ MR");
    EXPECT_EQ(caption("bsSkinCheckRadioBox21").toStdString(), "修改密码");
    EXPECT_EQ(caption("groupPttId").toStdString(), "PTT ID");
}

// The captions of the settings' controls, built in and in English: labels, check boxes and the band
// groups take their texts from the settings' descriptions, group titles of their own stay the pages'.
TEST(SettingCaptions, BuiltInAndInEnglish)
{
    test::ensureApplication();
    RadioSettings settings;
    // The four pages are built over one settings object without an editor window, so they start in
    // their built-in texts.
    FunctionPage functions(settings);
    SideKeyPage sideKeys(settings);
    DtmfPage dtmf(settings);
    BandPage bands(settings);
    struct Row {
        QWidget* page;
        const char* name;
        const char* builtIn;
        const char* english;
    };
    const Row rows[] = {
        {&functions, "bsSkinStdLabel18", "APO功能", "APO"},
        {&functions, "labelVfoMr", "VFO/ MR", "VFO/ MR"},
        {&functions, "bsSkinCheckRadioBox8", "提示音", "Beep"},
        {&functions, "bsSkinCheckRadioBox14", "按键扩频", "Band Expand"},
        {&functions, "bsSkinStdLabel15", "频段", "Band"},
        {&functions, "bsSkinCheckRadioBox21", "修改密码", "修改密码"},
        {&functions, "bsSkinNotebook1", "基本功能", "&Functions"},
        {&sideKeys, "bsSkinNotebook10", "键设定", "Side Key"},
        {&sideKeys, "bsSkinNotebook8", "键设定", "键设定"},
        {&dtmf, "bsSkinStdLabel47", "DTMF持续时间[毫秒]", "DTMF Duration [ms]"},
        {&dtmf, "bsSkinStdLabel36", "发射开始", "BOT"},
        {&dtmf, "bsSkinCheckRadioBox6", "提示音", "Beep"},
        {&dtmf, "bsSkinStdLabel88", "遥控码", "Stun Code"},
        {&dtmf, "bsSkinNotebook2", "系统", "System"},
        {&bands, "bsSkinNotebook6", "频段2", "Band 2"},
        {&bands, "bsSkinStdLabel29", "发射范围", "TX Range"},
        {&bands, "bsSkinGroupBox1", "频段", "Band"},
    };
    // A widget with no caption yields a message naming it, so the failure output names that widget
    // instead of comparing an empty text.
    const auto captionOf = [](QWidget* page, const char* name) {
        QWidget* w = child<QWidget>(*page, name);
        if (auto* l = qobject_cast<QLabel*>(w))
            return l->text().toStdString();
        if (auto* b = qobject_cast<QAbstractButton*>(w))
            return b->text().toStdString();
        if (auto* g = qobject_cast<QGroupBox*>(w))
            return g->title().toStdString();
        return std::string("(no caption: ") + name + ")";
    };
    auto* callList = child<QTableWidget>(dtmf, "bsSkinStringGrid1");
    for (const Row& r : rows)
        EXPECT_EQ(captionOf(r.page, r.name), r.builtIn) << r.name;
    EXPECT_EQ(callList->item(0, 1)->text().toStdString(), "自动拨号号码");

    // The English file is read from QX_LANG_DIR and turned into a LanguageText that is handed to
    // each page's retranslate. labelVfoMr, bsSkinCheckRadioBox21 and bsSkinNotebook8 are expected
    // to keep their built-in texts.
    LanguageStore store(QX_LANG_DIR);
    ASSERT_TRUE(store.load(Language::English).ok());
    const LanguageText english = languageTextOf(store);
    functions.retranslate(english);
    sideKeys.retranslate(english);
    dtmf.retranslate(english);
    bands.retranslate(english);
    for (const Row& r : rows)
        EXPECT_EQ(captionOf(r.page, r.name), r.english) << r.name;
    EXPECT_EQ(callList->item(0, 1)->text().toStdString(), "Auto-dial Number");
}

TEST_F(EditorPagesTest, AMissingLanguageFileMarksItsItemAndChangesNothing)
{
    open();
    choose("English1");
    // The file is removed after the editor has already started in English, so it is missing only
    // when Chinese2 is chosen.
    ASSERT_TRUE(QFile::remove(dir.filePath(QStringLiteral("taiwan.lng"))));
    doc().channels().setCell(col::Rx, 1, "450.00000");
    doc().fillDefaults(1);
    const auto cells = meanings();
    const QString power = find<QComboBox>("bsSkinComboBox24")->itemText(1);
    const QString label = caption("bsSkinStdLabel50");
    choose("Chinese2");
    // The chosen item becomes checked and English1 unchecked. Even so, the power list, the RX
    // label, channel 1's power cell and the meanings snapshot all stay in English.
    EXPECT_TRUE(find<QAction>("Chinese2")->isChecked());
    EXPECT_FALSE(find<QAction>("English1")->isChecked());
    EXPECT_EQ(find<QComboBox>("bsSkinComboBox24")->itemText(1), power);
    EXPECT_EQ(caption("bsSkinStdLabel50"), label);
    EXPECT_EQ(doc().channels().cell(col::Power, 1), "High");
    EXPECT_EQ(meanings(), cells);
}

TEST_F(EditorPagesTest, MergedBandRangesAreSelectedOnTheBandPageAndTheTitleFollows)
{
    open();
    RadioSettings& s = doc().settings();
    // Setting all four lists to the single range 400-470MHz at index 0 changes the document. The
    // title therefore gains the modified mark and shows the band-1 receive range in brackets.
    for (auto key : {keys::BandRx, keys::BandTx, keys::BandRx1, keys::BandTx1})
        s.setBandList(key, {"400-470MHz"}, 0);
    // Selecting the ranges changed the document shown since the first show: the title marks it.
    EXPECT_EQ(window->windowTitle().toStdString(), "*QX-4100D    [400-470MHz]");

    // A channel file holding another band-1 receive range.
    Codeplug source;
    source.settings().setBandList(keys::BandRx, {"136-174MHz"}, 0);
    for (auto key : {keys::BandTx, keys::BandRx1, keys::BandTx1})
        source.settings().setBandList(key, {"400-470MHz"}, 0);
    // The source is encoded and parsed back with the built-in string table before it is applied to
    // the open document.
    auto bytes = encodeChannelFile(source);
    ASSERT_TRUE(bytes.ok());
    auto staged = parseChannelFile(bytes.value(), StringTable::builtIn());
    ASSERT_TRUE(staged.ok()) << staged.error().message;
    applyChannelFile(staged.value(), doc());
    auto* rx = find<QComboBox>("bsSkinComboBox20");
    // Applying the file merges rather than replaces: the receive list holds both ranges and
    // selects the file's range, and the title's bracket follows it.
    EXPECT_EQ(rx->count(), 2);
    EXPECT_EQ(rx->currentText().toStdString(), "136-174MHz");
    EXPECT_EQ(window->windowTitle().toStdString(), "*QX-4100D    [136-174MHz]");

    // A radio whose band-1 receive range is already listed, and a new band-2 transmit range.
    ASSERT_TRUE(mergeBandLimits(s, "47004000470040004700400044004300").ok());
    EXPECT_EQ(rx->count(), 2);
    EXPECT_EQ(rx->currentIndex(), 0);
    EXPECT_EQ(find<QComboBox>("bsSkinComboBox11")->currentText().toStdString(), "430-440MHz");
    EXPECT_EQ(window->windowTitle().toStdString(), "*QX-4100D    [400-470MHz]");

    // Choosing a band-1 transmit range on the page leaves the title.
    s.setBandList(keys::BandTx, {"400-470MHz", "410-420MHz"}, 0);
    test::clickTab(window->pageControl(), page::Bands);
    ASSERT_TRUE(test::chooseFromList(find<QComboBox>("bsSkinComboBox21"), QStringLiteral("410-420MHz")));
    EXPECT_EQ(s.text(keys::BandTx), "410-420MHz");
    EXPECT_EQ(window->windowTitle().toStdString(), "*QX-4100D    [400-470MHz]");
}

TEST_F(EditorPagesTest, TheSingleChannelPageFollowsTheGrid)
{
    open();
    auto* grid = qobject_cast<ChannelGrid*>(window->pageContents(page::Channels));
    ASSERT_NE(grid, nullptr);
    auto* number = find<QSpinBox>("bsSkinSpinEdit20");
    GridView* view = grid->grid();
    // Grid columns and rows count from 1 while the model counts from 0. The cell is scrolled into
    // view first, so that its visual rectangle lies inside the viewport that receives the click.
    const auto cellCentre = [view](int column, int row) {
        const QModelIndex at = view->model()->index(row - 1, column - 1);
        view->scrollTo(at);
        return view->visualRect(at).center();
    };
    // A single click on a row's RX cell must move the single-channel page's number to that row.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cellCentre(col::Rx, 9));
    EXPECT_EQ(number->value(), 9);
    // A double click on the "more" column opens the page for that channel.
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cellCentre(col::More, 12));
    EXPECT_EQ(window->pageControl()->currentIndex(), page::SingleChannel);
    EXPECT_EQ(number->value(), 12);
    EXPECT_EQ(doc().currentRow(), 12);
}

TEST_F(EditorPagesTest, TheCommunicationModeReachesTheVoxControls)
{
    open();
    // Choosing N12 hides the VOX panel on the function page and disables bsSkinCheckRadioBox4 on
    // the single-channel page; choosing N13 undoes both.
    choose("N12");
    window->showPage(page::Functions);
    EXPECT_FALSE(find<QWidget>("bsSkinPanel7")->isVisible());
    // Channel 1 is filled first so the single-channel page has a filled channel to show.
    doc().channels().setCell(col::Rx, 1, "450.00000");
    doc().fillDefaults(1);
    window->showPage(page::SingleChannel);
    EXPECT_FALSE(find<QWidget>("bsSkinCheckRadioBox4")->isEnabled());
    choose("N13");
    EXPECT_TRUE(find<QWidget>("bsSkinCheckRadioBox4")->isEnabled());
    window->showPage(page::Functions);
    EXPECT_TRUE(find<QWidget>("bsSkinPanel7")->isVisible());
}

}  // namespace
}  // namespace qx
