/*
 * Tests MainWindow on its own, without the editor around it. Each test gets a fresh temporary
 * program folder and builds an OwnWindow there. That window owns its document and configuration,
 * and it records URLs it opens and errors it reports in the fixture. Menus are worked through
 * clickMenuAction as a person would work them. Whatever a run leaves behind is read from the
 * myini.ini that the window writes when it is destroyed, so most checks close a scope before
 * calling saved().
 */
#include <QAction>
#include <QActionGroup>
#include <QDir>
#include <QFile>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "files/ini_file.h"
#include "page_test_support.h"
#include "person.h"
#include "ui/dialogs/about_dialog.h"
#include "ui/shell/main_window.h"
#include "ui/shell/skins.h"

namespace qx {
namespace {

using test::child;

// A window over a document and a configuration of its own, which end after it (as the editor's owner
// gives them).
struct OwnParts {
    // Owned by OwnWindow and handed to MainWindow by reference.
    Codeplug doc;
    Configuration config;
};

// OwnParts is listed before MainWindow, and base classes are built in the order they are listed.
// So doc and config exist before the window's constructor uses them and are destroyed after the
// window's destructor writes the configuration.
class OwnWindow : private OwnParts, public MainWindow {
public:
    explicit OwnWindow(MainWindowOptions options) : MainWindow(OwnParts::doc, OwnParts::config, std::move(options)) {}
};

// A program folder of its own per test: myini.ini, UNWISE.INI, language files and the help file are
// looked for there, and the window writes its configuration there when it is destroyed.
class ShellTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::ensureApplication();
        ASSERT_TRUE(dir.isValid());
    }

    // Writes the bytes unchanged. The file closes at the end of the scope, so the content is on
    // disk before open() reads it.
    void writeFile(const char* name, const std::string& content)
    {
        QFile file(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content.data(), static_cast<qint64>(content.size()));
    }

    void copyLanguages()
    {
        ASSERT_TRUE(test::copyLanguageFiles(dir.path()));
    }

    // com1Device is empty unless a test gives a device for COM1 in this run. The callbacks only
    // record URLs and errors, so nothing reaches the desktop or a real message box.
    std::unique_ptr<MainWindow> open(const QString& com1Device = {})
    {
        MainWindowOptions options;
        options.programDir = dir.path();
        options.com1Device = com1Device;
        options.openUrl = [this](const QUrl& url) { opened.push_back(url); };
        options.showError = [this](const QString& text) { errors.push_back(text); };
        return std::make_unique<OwnWindow>(std::move(options));
    }

    // What the last run wrote into myini.ini.
    std::optional<std::string> saved(const char* section, const char* key)
    {
        // Nothing is reported if the file does not exist yet. The contents are decoded from
        // GB18030 before the key is looked up.
        QFile file(dir.filePath(QStringLiteral("myini.ini")));
        if (!file.open(QIODevice::ReadOnly))
            return std::nullopt;
        return IniFile::fromGb18030(file.readAll().toStdString()).value(section, key);
    }

    QTemporaryDir dir;
    // Every URL the window asked to open, in order.
    std::vector<QUrl> opened;
    // Every error text the window reported.
    QStringList errors;
};

QAction* item(QWidget& w, const char* name) { return child<QAction>(w, name); }

// Chooses a menu item as a person does: the window shown, the menus opened and the item clicked.
void choose(MainWindow& w, const char* name)
{
    // Showing and activating the window first lets clickMenuAction open its menus as a person
    // would.
    if (!w.isVisible())
        w.show();
    QApplication::setActiveWindow(&w);
    EXPECT_TRUE(test::clickMenuAction(w, name)) << name;
}

// The marked items of a check group, by component name.
QStringList marked(QWidget& w, const char* group)
{
    // Checked actions in the group's order, by object name. For the exclusive groups tested here,
    // exactly one name is expected.
    QStringList names;
    for (QAction* a : child<QActionGroup>(w, group)->actions())
        if (a->isChecked())
            names << a->objectName();
    return names;
}

QStringList itemsOf(QMenu* menu)
{
    // Separators are named actions (N1, N3, …), so they appear in the list in their places.
    QStringList names;
    for (QAction* a : menu->actions())
        names << a->objectName();
    return names;
}

TEST_F(ShellTest, MenuBarHoldsEveryItemInOrderWithItsAccelerator)
{
    auto w = open();
    struct Row {
        const char* menu;
        QStringList items;
    };
    const Row rows[] = {
        {"MainMenu1", {"fefs1", "sgse1", "N7", "H1"}},
        {"fefs1", {"fsef1", "rsgg1", "OpenBackup1", "segs1", "N14", "Compare1", "Import1", "Export1", "N1", "E1"}},
        {"sgse1",
         {"Undo1", "Redo1", "N16", "Copy1", "Cut1", "Paste1", "N15", "gs1", "N2", "N3", "N4", "N5", "DTMF1", "N6", "N8",
          "N9", "N10", "T1"}},
        {"N7", {"gsegs1", "N11", "Language1", "S1", "N17", "Fast1", "Verify1"}},
        {"gsegs1", {"COM11", "COM21", "COM31", "COM41", "N18", "ChooseDevice1"}},
        {"N11", {"N12", "N13"}},
        {"Language1", {"Chinese1", "English1", "Chinese2"}},
        {"S1", {"sk1", "sk2", "sk3"}},
        {"H1", {"H2", "A1"}},
    };
    for (const Row& row : rows) {
        // The menu bar is not a QMenu, so its items are read from menuBar()->actions(); every
        // other row looks its QMenu up by name.
        const QStringList items = QLatin1String(row.menu) == QLatin1String("MainMenu1")
                                  ? [&] {
                                      QStringList top;
                                      for (QAction* a : w->menuBar()->actions()) top << a->objectName();
                                      return top;
                                    }()
                                  : itemsOf(child<QMenu>(*w, row.menu));
        EXPECT_EQ(items, row.items) << row.menu;
    }
    for (const char* separator : {"N1", "N3", "N6", "N10", "N16", "N17"})
        EXPECT_TRUE(item(*w, separator)->isSeparator());
    // Verify1 is checkable but belongs to no action group, so ticking it moves no other mark.
    EXPECT_TRUE(item(*w, "Verify1")->isCheckable()) << "a check item of its own";
    EXPECT_FALSE(item(*w, "Verify1")->isChecked()) << "off by default";
    EXPECT_EQ(item(*w, "Verify1")->actionGroup(), nullptr);

    struct Caption {
        const char* name;
        const char* text;
    };
    // These are the captions shown when no language file is present in the folder. The COM31
    // caption shows that port 3 names /dev/ttyUSB2.
    const Caption captions[] = {
        {"fefs1", "文件(&F)"},
        {"sgse1", "编辑(&P)"},
        {"E1", "退出(&E)"},
        {"gs1", "频率读出(&R)"},
        {"N2", "频率写入(&W)"},
        {"DTMF1", "DTMF"},
        {"COM31", "COM(&3)\t/dev/ttyUSB2"},
        {"N13", "双头通信"},
        {"Chinese2", "中文(繁體)"},
        {"sk2", "钢板"},
        {"H2", "帮助(&H)..."},
        {"A1", "关于(&A)..."},
        {"Fast1", "快速传输(&F)"},
        {"OpenBackup1", "打开备份(&B)..."},
        {"Compare1", "与文件比较(&M)..."},
        {"Verify1", "写频后校验(&V)"},
    };
    for (const Caption& c : captions)
        EXPECT_EQ(item(*w, c.name)->text(), QString::fromUtf8(c.text)) << c.name;
}

TEST_F(ShellTest, EachCheckGroupMarksExactlyTheChosenItem)
{
    auto w = open();
    struct Row {
        const char* choose;
        const char* group;
        // A getter, called through a pointer to member below, that must return the expected number
        // after the choice.
        int (MainWindow::*value)() const;
        int expected;
    };
    const Row rows[] = {
        {"COM31", "gsegs1", &MainWindow::portNumber, 3},
        {"COM41", "gsegs1", &MainWindow::portNumber, 4},
        {"COM11", "gsegs1", &MainWindow::portNumber, 1},
        {"N12", "N11", &MainWindow::commMode, 12},
        {"N13", "N11", &MainWindow::commMode, 13},
        {"sk3", "S1", &MainWindow::skin, 3},
        {"sk2", "S1", &MainWindow::skin, 2},
    };
    for (const Row& row : rows) {
        choose(*w, row.choose);
        EXPECT_EQ(marked(*w, row.group), QStringList{QString::fromLatin1(row.choose)}) << row.choose;
        // For example, choosing COM41 must mark only COM41 in the gsegs1 group and make
        // portNumber() return 4.
        EXPECT_EQ(((*w).*row.value)(), row.expected) << row.choose;
    }
    // Choosing the marked item again keeps it marked.
    choose(*w, "sk2");
    EXPECT_EQ(marked(*w, "S1"), QStringList{QStringLiteral("sk2")});
    choose(*w, "English1");
    choose(*w, "Chinese2");
    EXPECT_EQ(marked(*w, "Language1"), QStringList{QStringLiteral("Chinese2")});
}

TEST_F(ShellTest, FirstStartWithoutConfigurationUsesDefaultsAndWritesThemAtTheEnd)
{
    {
        // The inner scope destroys the window, which writes myini.ini before the checks that
        // follow.
        auto w = open();
        EXPECT_EQ(marked(*w, "gsegs1"), QStringList{QStringLiteral("COM11")});
        EXPECT_EQ(marked(*w, "N11"), QStringList{QStringLiteral("N13")});
        EXPECT_EQ(marked(*w, "S1"), QStringList{QStringLiteral("sk1")});
        EXPECT_EQ(qApp->styleSheet(), skins::styleSheet(1));
        EXPECT_EQ(w->windowTitle(), QStringLiteral("QC4100"));
        EXPECT_TRUE(w->codeplug().settings().bandList(keys::BandRx).empty());
        // Nothing is written before the window is destroyed, so there is no value yet.
        EXPECT_FALSE(saved("open", "com")) << "nothing is written before the window is destroyed";
    }
    const std::pair<const char*, const char*> expected[] = {
        {"com", "1"}, {"commode", "13"}, {"skin", "1"}, {"fast", "0"}};
    for (const auto& [key, value] : expected)
        EXPECT_EQ(saved("open", key), value) << key;
    // An empty band list is saved with a count of 0 and a current index of -1. The fourth list
    // uses its own numbered key name.
    EXPECT_EQ(saved("list1_rx", "listnow"), "-1");
    EXPECT_EQ(saved("list1_rx", "listcount"), "0");
    EXPECT_EQ(saved("list2_tx", "list4now"), "-1");
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(ShellTest, StoredSettingsCarryOutTheirMenuActionsAndComeBackNextRun)
{
    // Port 3, mode 12 and skin 2 are stored, with one receive range and one transmit range in band
    // 1.
    writeFile("myini.ini", "[open]\r\ncom=3\r\ncommode=12\r\nskin=2\r\n"
                           "[list1_rx]\r\nlistnow=0\r\nlistcount=1\r\ncombo0=400-470MHz\r\n"
                           "[list1_tx]\r\nlist2now=0\r\nlist2count=1\r\ncom2bo0=410-460MHz\r\n");
    {
        auto w = open();
        EXPECT_EQ(marked(*w, "gsegs1"), QStringList{QStringLiteral("COM31")});
        // Port 3 maps to /dev/ttyUSB2.
        EXPECT_EQ(w->portDevice(), QStringLiteral("/dev/ttyUSB2"));
        EXPECT_EQ(marked(*w, "N11"), QStringList{QStringLiteral("N12")});
        EXPECT_EQ(marked(*w, "S1"), QStringList{QStringLiteral("sk2")});
        EXPECT_EQ(qApp->styleSheet(), skins::styleSheet(2));
        EXPECT_EQ(w->windowTitle(), QStringLiteral("QX-4100D    [400-470MHz]"));
        // This run's choices are what the next start shows.
        choose(*w, "COM21");
        choose(*w, "N13");
        choose(*w, "sk3");
        // Assigning a range that is not in the list yet adds it after the stored one and makes it
        // the current entry, as the next run shows.
        w->codeplug().settings().assignText(keys::BandRx, "350-390MHz");
    }
    auto next = open();
    EXPECT_EQ(next->portNumber(), 2);
    EXPECT_EQ(next->commMode(), kDualHeadMode);
    EXPECT_EQ(next->skin(), 3);
    EXPECT_EQ(qApp->styleSheet(), skins::styleSheet(3));
    EXPECT_EQ(next->codeplug().settings().bandList(keys::BandRx),
              (std::vector<std::string>{"400-470MHz", "350-390MHz"}));
    EXPECT_EQ(next->codeplug().settings().text(keys::BandTx), "410-460MHz");
    EXPECT_EQ(next->windowTitle(), QStringLiteral("QX-4100D    [350-390MHz]"));
}

// Options > Fast Transfer is a switch of its own: a click ticks it, the next click unticks it, and
// what it shows at the end of a run is what the next run starts with.
TEST_F(ShellTest, FastTransferTickedFromTheMenuIsSavedAndComesBack)
{
    {
        auto w = open();
        QAction* fast = item(*w, "Fast1");
        EXPECT_TRUE(fast->isCheckable());
        EXPECT_FALSE(fast->isChecked()) << "off by default";
        // The menu tick and fastTransfer() must agree both before and after the click.
        EXPECT_FALSE(w->fastTransfer());
        choose(*w, "Fast1");
        EXPECT_TRUE(fast->isChecked());
        EXPECT_TRUE(w->fastTransfer());
        EXPECT_EQ(marked(*w, "N11"), QStringList{QStringLiteral("N13")}) << "no other option moves";
    }
    // Saved as 1 while ticked and 0 when unticked, under [open].
    EXPECT_EQ(saved("open", "fast"), "1");
    {
        auto w = open();
        EXPECT_TRUE(item(*w, "Fast1")->isChecked());
        EXPECT_TRUE(w->fastTransfer());
        choose(*w, "Fast1");
        EXPECT_FALSE(w->fastTransfer());
    }
    EXPECT_EQ(saved("open", "fast"), "0");
    auto next = open();
    EXPECT_FALSE(item(*next, "Fast1")->isChecked());
}

TEST_F(ShellTest, StoredNumbersThatNameNoItemKeepTheDefaultsAndStartNothing)
{
    struct Row {
        const char* name;
        const char* ini;
    };
    // Mode 2 forms the name "n2", which is also the Write item.
    const Row rows[] = {
        {"mode 2 is not the Write item", "[open]\r\ncommode=2\r\n"},
        {"mode 4 is not a page item", "[open]\r\ncommode=4\r\n"},
        {"port 7", "[open]\r\ncom=7\r\n"},
        {"skin 0", "[open]\r\nskin=0\r\n"},
    };
    for (const Row& row : rows) {
        // Each row rewrites the file before the window opens, so the previous row's window
        // destroying and writing its own configuration does not matter.
        writeFile("myini.ini", row.ini);
        auto w = open();
        EXPECT_EQ(w->portNumber(), 1) << row.name;
        EXPECT_EQ(w->commMode(), kDualHeadMode) << row.name;
        EXPECT_EQ(w->skin(), 1) << row.name;
        // The current page staying on Channels shows that commode=4 switched no page either.
        EXPECT_EQ(w->pageControl()->currentIndex(), page::Channels) << row.name;
    }
}

TEST_F(ShellTest, PortGivenForTheRunIsComOneAndIsNeverSaved)
{
    {
        // The device given for the run stands for COM1 until another port is chosen, and it comes
        // back when COM1 is chosen again.
        auto w = open(QStringLiteral("/dev/pts/77"));
        EXPECT_EQ(w->portDevice(), QStringLiteral("/dev/pts/77"));
        choose(*w, "COM21");
        EXPECT_EQ(w->portDevice(), QStringLiteral("/dev/ttyUSB1"));
        choose(*w, "COM11");
        EXPECT_EQ(w->portDevice(), QStringLiteral("/dev/pts/77"));
    }
    QFile file(dir.filePath(QStringLiteral("myini.ini")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_FALSE(file.readAll().contains("/dev/pts/77"));
    // Only the port number 1 is saved, so the next run's COM1 is /dev/ttyUSB0 again.
    EXPECT_EQ(saved("open", "com"), "1");
    auto next = open();
    EXPECT_EQ(next->portDevice(), QStringLiteral("/dev/ttyUSB0"));
}

TEST_F(ShellTest, TitleFollowsTheBandOneReceiveRangeOnly)
{
    auto w = open();
    RadioSettings& settings = w->codeplug().settings();
    struct Step {
        const char* name;
        std::function<void()> act;
        const char* title;
    };
    // The title stays at its default until band 1 gets a receive range. After that it shows band
    // 1's current receive range; band 2 and the transmit range leave it alone.
    const Step steps[] = {
        {"squelch mode before any band", [&] { settings.assign(keys::Monitor, 2); }, "QC4100"},
        {"band-1 transmit range", [&] { settings.assignText(keys::BandTx, "400-470MHz"); }, "QC4100"},
        {"band-1 receive range", [&] { settings.assignText(keys::BandRx, "400-470MHz"); }, "QX-4100D    [400-470MHz]"},
        {"band-2 receive range keeps band-1 text", [&] { settings.assignText(keys::BandRx1, "350-390MHz"); },
         "QX-4100D    [400-470MHz]"},
        {"another band-1 receive range", [&] { settings.assignText(keys::BandRx, "136-174MHz"); },
         "QX-4100D    [136-174MHz]"},
    };
    for (const Step& step : steps) {
        step.act();
        EXPECT_EQ(w->windowTitle(), QString::fromUtf8(step.title)) << step.name;
    }
    // The title is recomputed on a squelch-mode change (after a program-made title change, too).
    w->setWindowTitle(QStringLiteral("x"));
    settings.assign(keys::Monitor, 1);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("QX-4100D    [136-174MHz]"));
    w->setWindowTitle(QStringLiteral("x"));
    settings.assignText(keys::BandTx, "410-460MHz");
    EXPECT_EQ(w->windowTitle(), QStringLiteral("x")) << "band-1 transmit changes do not re-set it";
}

TEST_F(ShellTest, SingleHeadTurnsVoxOffAndDualHeadRestoresNothing)
{
    auto w = open();
    Codeplug& cp = w->codeplug();
    const std::string on = cp.words().on, off = cp.words().off;
    // Rows 1 and 128 are on, row 5 is already off and row 2 is left empty. The tail-elimination
    // cell shows whether other columns are touched.
    cp.extras().setCell(xcol::Vox, 1, on);
    cp.extras().setCell(xcol::Vox, 128, on);
    cp.extras().setCell(xcol::Vox, 5, off);
    cp.extras().setCell(xcol::TailElim, 1, on);
    QSignalSpy modes(w.get(), &MainWindow::commModeChanged);

    choose(*w, "N12");
    EXPECT_EQ(cp.extras().cell(xcol::Vox, 1), off);
    EXPECT_EQ(cp.extras().cell(xcol::Vox, 128), off);
    EXPECT_EQ(cp.extras().cell(xcol::Vox, 5), off);
    EXPECT_EQ(cp.extras().cell(xcol::Vox, 2), "") << "an empty channel stays empty";
    EXPECT_EQ(cp.extras().cell(xcol::TailElim, 1), on) << "only the VOX column";

    // Switching back to dual head leaves VOX off, and commModeChanged is emitted once per switch.
    choose(*w, "N13");
    EXPECT_EQ(cp.extras().cell(xcol::Vox, 1), off);
    ASSERT_EQ(modes.count(), 2);
    EXPECT_EQ(modes[0][0].toInt(), kSingleHeadMode);
    EXPECT_EQ(modes[1][0].toInt(), kDualHeadMode);
}

TEST_F(ShellTest, CommandsAndPageItemsReachTheirTargets)
{
    auto w = open();
    struct Command {
        const char* item;
        const char* button;
        void (MainWindow::*signal)();
    };
    const Command commands[] = {
        {"fsef1", "bsSkinSpeedButton1", &MainWindow::newRequested},
        {"rsgg1", "bsSkinSpeedButton2", &MainWindow::openRequested},
        {"segs1", "bsSkinSpeedButton3", &MainWindow::saveRequested},
        {"gs1", "bsSkinSpeedButton4", &MainWindow::readRequested},
        {"N2", "bsSkinSpeedButton5", &MainWindow::writeRequested},
    };
    for (const Command& c : commands) {
        QSignalSpy spy(w.get(), c.signal);
        choose(*w, c.item);
        QTest::mouseClick(child<QToolButton>(*w, c.button), Qt::LeftButton);
        // Two signals: one from the menu item and one from the toolbar button, so each path emits
        // exactly once.
        EXPECT_EQ(spy.count(), 2) << c.item;
    }
    EXPECT_EQ(child<QToolButton>(*w, "bsSkinSpeedButton4")->text(), QStringLiteral("读频"));
    EXPECT_EQ(child<QToolButton>(*w, "bsSkinSpeedButton5")->text(), QStringLiteral("写频"));

    const std::pair<const char*, const char*> pages[] = {
        {"T1", "bsSkinTabSheet3"},    {"N9", "bsSkinTabSheet11"}, {"N8", "bsSkinTabSheet10"},
        {"DTMF1", "bsSkinTabSheet5"}, {"N5", "bsSkinTabSheet2"},  {"N4", "bsSkinTabSheet1"},
    };
    // Each page item must make its named sheet the current tab.
    for (const auto& [menuItem, sheet] : pages) {
        choose(*w, menuItem);
        EXPECT_EQ(w->pageControl()->currentWidget()->objectName(), QLatin1String(sheet)) << menuItem;
    }
}

TEST_F(ShellTest, PagesPlugIntoTheirSheets)
{
    MainWindowOptions options;
    options.programDir = dir.path();
    std::vector<int> modeSeen;
    // The factory runs while the window is being built. It connects before the start-up mode is
    // applied, so it sees kDualHeadMode once.
    options.pages[page::Functions] = [&](MainWindow& window) {
        // A page created with the window sees the start-up mode action.
        QObject::connect(&window, &MainWindow::commModeChanged, [&](int mode) { modeSeen.push_back(mode); });
        auto* contents = new QWidget;
        contents->setObjectName(QStringLiteral("functions"));
        return contents;
    };
    OwnWindow w(std::move(options));
    EXPECT_EQ(w.pageContents(page::Functions)->objectName(), QStringLiteral("functions"));
    EXPECT_EQ(w.pageContents(page::Functions)->parentWidget(), w.sheet(page::Functions));
    EXPECT_EQ(modeSeen, std::vector<int>{kDualHeadMode});
    // A page without a factory has no contents.
    EXPECT_EQ(w.pageContents(page::Channels), nullptr);

    auto* replacement = new QWidget;
    w.setPage(page::Functions, replacement);
    EXPECT_EQ(w.pageContents(page::Functions), replacement);
    // Replacing the contents leaves one item in the sheet's layout, so the old contents are taken
    // out.
    EXPECT_EQ(w.sheet(page::Functions)->layout()->count(), 1);
}

TEST_F(ShellTest, HelpOpensTheHelpFileOnlyWhenItExists)
{
    auto w = open();
    choose(*w, "H2");
    // Without the help file in the program folder, nothing is opened.
    EXPECT_TRUE(opened.empty());
    writeFile("QX4100D.chm", "help");
    choose(*w, "H2");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], QUrl::fromLocalFile(dir.filePath(QStringLiteral("QX4100D.chm"))));
}

TEST_F(ShellTest, FirstShowChoosesTheLanguageAndSetsStartValues)
{
    copyLanguages();
    struct Row {
        const char* name;
        const char* unwise;  // nullptr: no installer log
        const char* language;
        const char* fileMenu;
    };
    const Row rows[] = {
        {"no installer log", nullptr, "Chinese1", "文件(&F)"},
        {"English installer log", "[Language]\r\nmsg1=Installation Logs\r\n", "English1", "&File"},
        {"lower case is not English", "[Language]\r\nmsg1=installation logs\r\n", "Chinese1", "文件(&F)"},
    };
    for (const Row& row : rows) {
        // The installer log is removed before each row so that one row's file cannot carry over to
        // the next.
        QFile::remove(dir.filePath(QStringLiteral("UNWISE.INI")));
        if (row.unwise)
            writeFile("UNWISE.INI", row.unwise);
        auto w = open();
        AboutDialog about(w.get());
        w->setAboutBox(&about);
        // A page shown before the first show does not stay current: after show() the Channels page
        // is current.
        w->showPage(page::Bands);
        EXPECT_TRUE(marked(*w, "Language1").isEmpty()) << row.name << ": no language before the first show";
        w->show();
        EXPECT_EQ(marked(*w, "Language1"), QStringList{QString::fromLatin1(row.language)}) << row.name;
        EXPECT_EQ(item(*w, "fefs1")->text(), QString::fromUtf8(row.fileMenu)) << row.name;
        // The About item and the about box title both end in "...", and the title carries no
        // accelerator ampersand.
        EXPECT_TRUE(item(*w, "A1")->text().endsWith(QStringLiteral("..."))) << row.name;
        EXPECT_TRUE(about.windowTitle().endsWith(QStringLiteral("..."))) << row.name;
        EXPECT_FALSE(about.windowTitle().contains(QLatin1Char('&'))) << row.name;
        EXPECT_EQ(w->pageControl()->currentIndex(), page::Channels) << row.name;
        const RadioSettings& s = w->codeplug().settings();
        // Start values set by the first show: the first call code, the BOT and EOT codes, and ">>"
        // in row 128's More column.
        EXPECT_EQ(s.text(keys::call(0)), "1000") << row.name;
        EXPECT_EQ(s.text(keys::BOT), "12345") << row.name;
        EXPECT_EQ(s.text(keys::EOT), "12345") << row.name;
        EXPECT_EQ(w->codeplug().channels().cell(col::More, 128), ">>") << row.name;
    }
}

TEST_F(ShellTest, MissingLanguageFileMovesTheMarkAndChangesNoText)
{
    copyLanguages();
    // Without taiwan.lng, choosing Chinese2 moves the mark but applies nothing. The texts stay
    // English and languageApplied is not emitted again.
    QFile::remove(dir.filePath(QStringLiteral("taiwan.lng")));
    auto w = open();
    w->show();
    QSignalSpy applied(w.get(), &MainWindow::languageApplied);
    choose(*w, "English1");
    EXPECT_EQ(applied.count(), 1);
    const QString english = item(*w, "fefs1")->text();
    choose(*w, "Chinese2");
    EXPECT_EQ(marked(*w, "Language1"), QStringList{QStringLiteral("Chinese2")});
    EXPECT_EQ(item(*w, "fefs1")->text(), english);
    EXPECT_EQ(applied.count(), 1);
    // The Edit menu's DTMF item still finds its page after the captions changed.
    choose(*w, "DTMF1");
    // The DTMF item still reaches its page after its caption changed.
    EXPECT_EQ(w->pageControl()->currentIndex(), page::Dtmf);
}

TEST_F(ShellTest, WindowHasFixedClientSizeAndShowsAllCaptionsInEitherLanguage)
{
    copyLanguages();
    auto w = open();
    w->show();
    for (const char* language : {"Chinese1", "English1"}) {
        choose(*w, language);
        // Equal minimum and maximum sizes fix the window size. The client area below the menu bar
        // must be at least 798 by 596, and the tab bar and menu bar must fit the width.
        EXPECT_EQ(w->minimumSize(), w->maximumSize()) << language;
        EXPECT_GE(w->width(), 798) << language;
        EXPECT_GE(w->height() - w->menuBar()->height(), 596) << language;
        EXPECT_LE(w->pageControl()->tabBar()->sizeHint().width(), w->pageControl()->width()) << language;
        EXPECT_LE(w->menuBar()->sizeHint().width(), w->width()) << language;
        EXPECT_FALSE(w->windowFlags() & Qt::WindowMaximizeButtonHint) << language;
    }
}

TEST_F(ShellTest, SkinsDifferAndTheChosenOneIsAppliedAtOnceAndSaved)
{
    EXPECT_NE(skins::styleSheet(1), skins::styleSheet(2));
    EXPECT_NE(skins::styleSheet(2), skins::styleSheet(3));
    EXPECT_NE(skins::palette(1).color(QPalette::Window), skins::palette(3).color(QPalette::Window));
    // A leftover '@' would mean a colour token was not filled in.
    EXPECT_FALSE(skins::styleSheet(1).contains(QLatin1Char('@'))) << "every colour token is filled";
    {
        auto w = open();
        // Each skin's window background and selection colour, as the skins were designed.
        struct Look {
            int skin;
            const char* window;
            const char* accent;
        };
        // Skin 3 comes again at the end, so a skin chosen a second time must be applied again; the
        // saved value is that last skin.
        const Look looks[] = {
            {3, "#eadbc8", "#7b4a2a"}, {2, "#cfd3d7", "#45566a"}, {1, "#dde9f7", "#2f6fb5"}, {3, "#eadbc8", "#7b4a2a"}};
        for (const Look& look : looks) {
            choose(*w, ("sk" + std::to_string(look.skin)).c_str());
            EXPECT_EQ(qApp->styleSheet(), skins::styleSheet(look.skin)) << look.skin;
            EXPECT_TRUE(qApp->styleSheet().contains(
                QStringLiteral("QMainWindow, QDialog { background: %1; }").arg(QLatin1String(look.window))))
                << look.skin;
            EXPECT_EQ(QApplication::palette().color(QPalette::Window).name(), QLatin1String(look.window)) << look.skin;
            EXPECT_EQ(QApplication::palette().color(QPalette::Highlight).name(), QLatin1String(look.accent))
                << look.skin;
        }
    }
    EXPECT_EQ(saved("open", "skin"), "3");
}

TEST_F(ShellTest, UnwritableConfigurationIsReported)
{
    // A folder where the file should be makes the write fail whoever runs the test.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("myini.ini")));
    // The window is built and destroyed at once. The destruction tries to write the configuration
    // and must report exactly one error.
    open().reset();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].startsWith(QStringLiteral("Unable to write to "))) << errors[0].toStdString();
}

}  // namespace
}  // namespace qx
