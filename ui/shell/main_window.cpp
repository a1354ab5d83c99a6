/*
 * Runs the main window: menus, toolbar, tabbed pages, status bar, the choices of port,
 * communication mode, skin and language, the title and the configuration file. The constructor
 * builds the shell, marks the default choices, calls the page factories in index order, observes
 * the settings, and then loads the configuration, whose stored values act by triggering their menu
 * items. The first show completes the start-up: first-show values, the start-up language, the
 * channel page, then the firstShown signal. The configuration is saved on close, or by the
 * destructor when the window was destroyed without being closed after its last show.
 */
#include "ui/shell/main_window.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QMessageBox>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <span>

#include "document/command_caption.h"
#include "document/startup_document.h"
#include "files/program_paths.h"
#include "model/string_ids.h"
#include "ui/binding/language_text.h"
#include "ui/dialogs/about_dialog.h"
#include "ui/dialogs/device_dialog.h"
#include "ui/shell/app_icon.h"
#include "ui/shell/shell_menu.h"
#include "ui/shell/shell_texts.h"
#include "ui/shell/skins.h"
#include "ui/shell/window_placement.h"

namespace qx {
namespace {

// The client area below the menu bar: toolbar, pages and status bar.
constexpr QSize kClientSize(798, 596);

// Each command's menu item and toolbar button by component name; the commands are in enum order.
struct CommandRow {
    Command command;
    const char* item;
    const char* button;  // nullptr: none
};
// Indexed by the Command's value, so each row must sit at its enumerator's position; a new command
// needs its row placed there.
constexpr CommandRow kCommandRows[] = {
    {Command::New, "fsef1", "bsSkinSpeedButton1"},
    {Command::Open, "rsgg1", "bsSkinSpeedButton2"},
    {Command::Save, "segs1", "bsSkinSpeedButton3"},
    {Command::Read, "gs1", "bsSkinSpeedButton4"},
    {Command::Write, "N2", "bsSkinSpeedButton5"},
    {Command::Copy, "Copy1", nullptr},
    {Command::Cut, "Cut1", nullptr},
    {Command::Paste, "Paste1", nullptr},
    {Command::ImportChirp, "ImportChirp1", nullptr},
    {Command::ExportChirp, "ExportChirp1", nullptr},
    {Command::Undo, "Undo1", nullptr},
    {Command::Redo, "Redo1", nullptr},
    {Command::OpenBackup, "OpenBackup1", nullptr},
    {Command::Compare, "Compare1", nullptr},
    {Command::FastTransfer, "Fast1", nullptr},
    {Command::VerifyAfterWrite, "Verify1", nullptr},
};

// Evaluated at compile time; false as soon as any row's command differs from its index.
constexpr bool inCommandOrder()
{
    for (size_t i = 0; i < std::size(kCommandRows); ++i) {
        if (static_cast<size_t>(kCommandRows[i].command) != i)
            return false;
    }
    return true;
}
static_assert(inCommandOrder(), "kCommandRows is looked up by command");

// The command must be one the table covers; the compile-time check above makes its value its
// index.
const CommandRow& rowOf(Command command) { return kCommandRows[static_cast<size_t>(command)]; }

constexpr std::pair<const char*, Language> kLanguageItems[] = {
    {"Chinese1", Language::Chinese}, {"English1", Language::English}, {"Chinese2", Language::Taiwan}};

// Built from the view's data and size, so the text need not be null-terminated.
QString utf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

MainWindow::MainWindow(Codeplug& codeplug, Configuration& config, MainWindowOptions options, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                              Qt::WindowCloseButtonHint),
      options_(std::move(options)), codeplug_(codeplug), config_(config),
      language_(QDir(options_.programDir).absolutePath().toStdString())
{
    // Empty hooks get defaults, so the rest of the class calls openUrl and showError without
    // checking them.
    if (!options_.openUrl)
        options_.openUrl = [](const QUrl& url) { QDesktopServices::openUrl(url); };
    if (!options_.showError) {
        options_.showError = [this](const QString& text) {
            QMessageBox::warning(this, QString::fromUtf8(shell::kApplicationTitle), text);
        };
    }
    setObjectName(QStringLiteral("form1"));
    setDocumentTitle(QString::fromUtf8(shell::kBuiltInTitle));
    setWindowIcon(programIcon());

    shell::buildMenuBar(*menuBar());
    auto* toolbar = new QToolBar(this);
    shell::buildToolBar(*toolbar);
    addToolBar(Qt::TopToolBarArea, toolbar);

    auto* centre = new QWidget(this);
    auto* layout = new QVBoxLayout(centre);
    layout->setContentsMargins(4, 4, 4, 2);
    pages_ = new QTabWidget(centre);
    shell::buildPages(*pages_);
    layout->addWidget(pages_);
    setCentralWidget(centre);

    auto* status = new QLabel(QString::fromUtf8(shell::kStatusIndent) + QString::fromUtf8(shell::kBuiltInStatus));
    status->setObjectName(QStringLiteral("bsSkinStatusPanel1"));
    statusBar()->setObjectName(QStringLiteral("bsSkinStatusBar1"));
    statusBar()->setSizeGripEnabled(false);
    statusBar()->addWidget(status, 1);

    // Port 1 and dual-head are marked before any configuration; no skin or language is.
    action("COM11")->setChecked(true);
    action("N13")->setChecked(true);
    // connectMenus finds its items by name, so it runs after the menu bar and the toolbar are
    // built.
    connectMenus();

    // Pages are built after the shell exists and in index order, so a factory can reach a
    // lower-numbered page through pageContents; an empty slot leaves its sheet as buildPages made
    // it.
    for (int i = 0; i < page::Count; ++i) {
        if (options_.pages[static_cast<size_t>(i)])
            setPage(i, options_.pages[static_cast<size_t>(i)](*this));
    }
    // Observing starts before the start-up state is applied, so settings changed during start-up
    // already reach valueChanged and bandListChanged.
    codeplug_.settings().addObserver(this);
    applyStartupState();
    // Sized last, once the pages and the configuration's captions exist.
    fitFixedSize();
}

MainWindow::~MainWindow()
{
    // Normally the close event has saved; a window destroyed without being closed saves here.
    if (!configurationSaved_)
        saveConfiguration();
    codeplug_.settings().removeObserver(this);
}

void MainWindow::connectMenus()
{
    // These five commands are only re-emitted as signals for others to act on; each has both a
    // menu item and a toolbar button, so commandButton is never null here.
    const std::pair<Command, void (MainWindow::*)()> commands[] = {
        {Command::New, &MainWindow::newRequested},     {Command::Open, &MainWindow::openRequested},
        {Command::Save, &MainWindow::saveRequested},   {Command::Read, &MainWindow::readRequested},
        {Command::Write, &MainWindow::writeRequested},
    };
    for (const auto& [command, signal] : commands) {
        connect(commandItem(command), &QAction::triggered, this, signal);
        connect(commandButton(command), &QToolButton::clicked, this, signal);
    }

    // Exit closes the window through the usual close event, which runs the close guard and saves
    // the configuration.
    connect(action("E1"), &QAction::triggered, this, &QWidget::close);
    connect(commandItem(Command::OpenBackup), &QAction::triggered, this, &MainWindow::openBackupRequested);
    connect(commandItem(Command::Compare), &QAction::triggered, this, &MainWindow::compareRequested);

    const std::pair<const char*, int> pageItems[] = {
        {"N4", page::Channels},      {"N5", page::Functions}, {"DTMF1", page::Dtmf},
        {"N8", page::SingleChannel}, {"N9", page::SideKeys},  {"T1", page::Bands},
    };
    for (const auto& [name, index] : pageItems)
        connect(action(name), &QAction::triggered, this, [this, index = index] { showPage(index); });

    const char* ports[] = {"COM11", "COM21", "COM31", "COM41"};
    // Port n drives the item at n - 1: COM11 is port 1, COM41 port 4.
    for (int n = 1; n <= 4; ++n)
        connect(action(ports[n - 1]), &QAction::triggered, this, [this, n] { selectPort(n); });
    connect(action("N12"), &QAction::triggered, this, [this] { selectCommMode(kSingleHeadMode); });
    connect(action("N13"), &QAction::triggered, this, [this] { selectCommMode(kDualHeadMode); });
    const char* skinItems[] = {"sk1", "sk2", "sk3"};
    for (int n = skins::kFirst; n <= skins::kLast; ++n)
        connect(action(skinItems[n - 1]), &QAction::triggered, this, [this, n] { selectSkin(n); });
    for (const auto& [item, language] : kLanguageItems)
        connect(action(item), &QAction::triggered, this, [this, language = language] { selectLanguage(language); });
    connect(action("ChooseDevice1"), &QAction::triggered, this, &MainWindow::chooseDevice);
    connect(action("H2"), &QAction::triggered, this, &MainWindow::openHelp);
    connect(action("A1"), &QAction::triggered, this, &MainWindow::showAbout);
}

// Looked up by object name on every call; null when no action has that name.
QAction* MainWindow::action(const char* name) const { return findChild<QAction*>(QString::fromLatin1(name)); }

QToolButton* MainWindow::toolButton(const char* name) const
{
    return findChild<QToolButton*>(QString::fromLatin1(name));
}

QAction* MainWindow::commandItem(Command command) const { return action(rowOf(command).item); }

QToolButton* MainWindow::commandButton(Command command) const
{
    const char* button = rowOf(command).button;
    // Null for the commands that have no toolbar button.
    return button ? toolButton(button) : nullptr;
}

// ---- pages ----

QWidget* MainWindow::sheet(int index) const { return pages_->widget(index); }

QWidget* MainWindow::pageContents(int index) const
{
    // A sheet's contents are the first widget in its layout; null for an index with no sheet or
    // for an empty sheet.
    QWidget* s = sheet(index);
    if (!s || s->layout()->count() == 0)
        return nullptr;
    return s->layout()->itemAt(0)->widget();
}

void MainWindow::setPage(int index, QWidget* contents)
{
    QWidget* s = sheet(index);
    if (!s || !contents)
        return;
    // The old contents leave the layout now but are deleted from the event loop, so a call that
    // came from them can finish first.
    if (QWidget* old = pageContents(index)) {
        s->layout()->removeWidget(old);
        old->deleteLater();
    }
    contents->setParent(s);
    s->layout()->addWidget(contents);
    // Before the first show the constructor sizes the window once at its end; after it, each new
    // page may need a different size.
    if (shown_)
        fitFixedSize();
}

void MainWindow::showPage(int index)
{
    // An index outside the tabs is ignored.
    if (index >= 0 && index < pages_->count())
        pages_->setCurrentIndex(index);
}

// ---- shell settings ----

QString MainWindow::portDevice() const
{
    // A device given for COM1 in the options wins for port 1 only; any other port reads its
    // configured path, so port 3 looks up "COM3".
    if (port_ == 1 && !options_.com1Device.isEmpty())
        return options_.com1Device;
    return utf8(portDevicePath(config_, "COM" + std::to_string(port_)));
}

void MainWindow::selectPort(int port)
{
    const char* items[] = {"COM11", "COM21", "COM31", "COM41"};
    for (int n = 1; n <= 4; ++n)
        action(items[n - 1])->setChecked(n == port);
    port_ = port;
    emit portChanged(port_);
}

void MainWindow::showPortDevices()
{
    const char* items[] = {"COM11", "COM21", "COM31", "COM41"};
    for (int n = 1; n <= kPortCount; ++n) {
        QAction* item = action(items[n - 1]);
        // Only the caption before a tab is kept, so repeated calls replace the device column
        // instead of adding another.
        const QString caption = item->text().section(QLatin1Char('\t'), 0, 0);
        const QString device = n == 1 && !options_.com1Device.isEmpty()
                                   ? options_.com1Device
                                   : utf8(config_.portDevices[static_cast<std::size_t>(n - 1)]);
        // After a tab, a menu shows the text in its own column, as it does a shortcut.
        item->setText(device.isEmpty() ? caption : caption + QLatin1Char('\t') + device);
    }
}

void MainWindow::chooseDevice()
{
    // Without a listing hook, the dialog lists the system's serial devices.
    auto list = options_.listDevices ? options_.listDevices : [] { return serialDevices(*systemView()); };
    DeviceDialog dialog(std::move(list), options_.deviceFolder, languageTextOf(language_), this);
    const QString device = dialog.choose(QStringLiteral("COM%1").arg(port_));
    // An empty result means the dialog was cancelled: the configuration and menu stay as they
    // were.
    if (device.isEmpty())
        return;
    // Ports count from 1, so port 2's device goes into slot 1.
    config_.portDevices[static_cast<std::size_t>(port_ - 1)] = device.toStdString();
    // A device chosen for COM1 replaces the one given on the command line for this run.
    if (port_ == 1)
        options_.com1Device.clear();
    showPortDevices();
}

void MainWindow::selectCommMode(int mode)
{
    action("N12")->setChecked(mode == kSingleHeadMode);
    action("N13")->setChecked(mode == kDualHeadMode);
    commMode_ = mode;
    if (mode == kSingleHeadMode) {
        // An open edit stays a step of its own; the cells the cable turns off are the next one.
        EditHistory& history = codeplug_.history();
        history.commitEdit();
        codeplug_.turnVoxOffEverywhere();
        history.commit(StepName{.kind = StepKind::VoxOff});
    }
    // Emitted on every selection, even of the mode already set; choosing dual-head changes no
    // cells.
    emit commModeChanged(commMode_);
}

void MainWindow::selectSkin(int skin)
{
    const char* items[] = {"sk1", "sk2", "sk3"};
    for (int n = skins::kFirst; n <= skins::kLast; ++n)
        action(items[n - 1])->setChecked(n == skin);
    skin_ = skin;
    // The skin is applied even when it is the one already shown.
    skins::apply(skin_);
}

void MainWindow::selectLanguage(Language language)
{
    for (const auto& [item, itemLanguage] : kLanguageItems)
        action(item)->setChecked(itemLanguage == language);
    // The mark moves even when the language's file is missing; then nothing else changes.
    if (!applyLanguage(language_, language, codeplug_).ok())
        return;
    // The shell is retexted before the signal, so the pages retext after the menus and tabs.
    retextShell();
    emit languageApplied();
}

void MainWindow::retextShell()
{
    // A number the file lacks keeps the text shown before rather than blanking a caption.
    const auto text = [this](int number, const QString& current) {
        const QString t = utf8(language_.text(number));
        return t.isEmpty() ? current : t;
    };
    const QString dots = QStringLiteral("...");
    const auto retextRows = [&](std::span<const shell::MenuRow> rows) {
        for (const shell::MenuRow& row : rows) {
            // A row with number 0 keeps its built-in caption.
            if (row.stringNo == 0)
                continue;
            QAction* item = action(row.name);
            QString caption = text(row.stringNo, item->text());
            // The About item ends in "..." because it opens a dialog; a text that already has them
            // is left as it is.
            if (row.stringNo == msg::About && !caption.endsWith(dots))
                caption += dots;
            item->setText(caption);
        }
    };
    retextRows(shell::kMenuRows);
    retextRows(shell::kHelpRows);
    for (const shell::ToolRow& row : shell::kToolRows) {
        if (row.stringNo != 0)
            toolButton(row.name)->setText(text(row.stringNo, toolButton(row.name)->text()));
    }
    for (int i = 0; i < page::Count; ++i) {
        const shell::PageRow& row = shell::kPageRows[static_cast<size_t>(i)];
        if (row.stringNo != 0)
            pages_->setTabText(i, text(row.stringNo, pages_->tabText(i)));
    }
    if (auto* status = findChild<QLabel*>(QStringLiteral("bsSkinStatusPanel1"))) {
        const QString indent = QString::fromUtf8(shell::kStatusIndent);
        // Only the text after the indent is the caption, so the fallback strips the indent before
        // it is added back and the indent never doubles.
        status->setText(indent + text(msg::Status, status->text().mid(indent.size())));
    }
    if (about_) {
        // A window title shows no keyboard accelerator: "关于(&A)" titles as "关于", "&About" as "About".
        const QString about = text(msg::About, QStringLiteral("关于"));
        about_->setTitleText(QString::fromStdString(withoutAccelerator(about.toStdString())).remove(dots));
        for (int line = 1; line <= 4; ++line)
            about_->setLine(line, text(2 + line, about_->line(line)));
        about_->setButtonText(text(msg::OkButton, QStringLiteral("Ok")));
    }
    // Longer texts may need a larger window, so the size is refitted after each retext.
    fitFixedSize();
}

void MainWindow::chooseStartupLanguage()
{
    // Goes through selectLanguage, so the menu mark, the shell texts and languageApplied follow
    // just as for a user's choice.
    selectLanguage(startupLanguage(QDir(options_.programDir).absolutePath().toStdString()));
}

bool MainWindow::runGroupItem(const char* group, const QString& name)
{
    // Returns false without acting when the group has no item by that name.
    QAction* item = shell::findGroupItem(*this, QString::fromLatin1(group), name);
    if (!item)
        return false;
    // trigger() runs the same connections as a user's choice, including a checkable item's state
    // change.
    item->trigger();
    return true;
}

void MainWindow::openHelp()
{
    const QString path = QString::fromStdString(
        resourcePath(QDir(options_.programDir).absolutePath().toStdString(), shell::kHelpFile));
    // A missing help file does nothing and shows no message.
    if (QFileInfo::exists(path))
        options_.openUrl(QUrl::fromLocalFile(path));
}

void MainWindow::setAboutBox(AboutDialog* about)
{
    about_ = about;
    // A box set after a language was applied is texted at once; otherwise the first selectLanguage
    // texts it.
    if (language_.loaded())
        retextShell();
}

void MainWindow::showAbout()
{
    if (about_)
        about_->showCentred();
}

// ---- title ----

void MainWindow::updateTitle()
{
    const RadioSettings& settings = codeplug_.settings();
    // Until a band-1 receive range is selected the built-in title stays.
    if (settings.bandSelected(keys::BandRx) < 0)
        return;
    // The selected band-1 receive text sits between the built-in prefix and suffix.
    setDocumentTitle(QString::fromUtf8(shell::kTitlePrefix) + utf8(settings.text(keys::BandRx)) +
                     QString::fromUtf8(shell::kTitleSuffix));
}

void MainWindow::setDocumentTitle(const QString& title)
{
    documentTitle_ = title;
    // documentTitle_ holds the title without the star, so setting the mark again never stacks
    // stars.
    setWindowTitle(modified_ ? QStringLiteral("*") + title : title);
}

void MainWindow::setModifiedMark(bool modified)
{
    // An unchanged mark does not retitle the window.
    if (modified == modified_)
        return;
    modified_ = modified;
    setDocumentTitle(documentTitle_);
}

void MainWindow::valueChanged(std::string_view key)
{
    // Only these keys refresh the title; updateTitle itself reads BandRx alone.
    if (key == keys::BandRx || key == keys::BandRx1 || key == keys::BandTx1 || key == keys::Monitor)
        updateTitle();
}

void MainWindow::bandListChanged(std::string_view key)
{
    if (key == keys::BandRx || key == keys::BandRx1 || key == keys::BandTx1)
        updateTitle();
}

// ---- start-up ----

void MainWindow::applyStartupState()
{
    codeplug_.setCurrent(col::Rx, 1);
    loadConfiguration();
}

// Both options live only in their menu items' checked state; the configuration copies it on save.
bool MainWindow::fastTransfer() const { return commandItem(Command::FastTransfer)->isChecked(); }
bool MainWindow::verifyAfterWrite() const { return commandItem(Command::VerifyAfterWrite)->isChecked(); }

void MainWindow::showStatus(const QString& text)
{
    // The status text keeps the same indent that the constructor and retextShell give it.
    if (auto* status = findChild<QLabel*>(QStringLiteral("bsSkinStatusPanel1")))
        status->setText(QString::fromUtf8(shell::kStatusIndent) + text);
}

QString MainWindow::configFile() const
{
    return utf8(configPath(QDir(options_.programDir).absolutePath().toStdString()));
}

void MainWindow::loadConfiguration()
{
    config_ = qx::loadConfiguration(configFile().toStdString());
    // Each stored number carries out its menu item's action, as if the user had chosen it.
    runGroupItem("gsegs1", QStringLiteral("com%1").arg(config_.com) + QLatin1Char('1'));
    // Restoring single-head runs selectCommMode, which also turns VOX off across the codeplug and
    // records that as a history step.
    runGroupItem("N11", QStringLiteral("n%1").arg(config_.commode));
    runGroupItem("S1", QStringLiteral("sk%1").arg(config_.skin));
    commandItem(Command::FastTransfer)->setChecked(config_.fast);
    commandItem(Command::VerifyAfterWrite)->setChecked(config_.verify);
    applyBandLists(config_, codeplug_.settings());
    // The port captions are refreshed last, once config_ holds the stored devices.
    showPortDevices();
}

bool MainWindow::saveConfiguration()
{
    // The current choices are copied into config_ before writing, so the file records the menus'
    // state rather than what was loaded.
    config_.com = port_;
    config_.commode = commMode_;
    config_.skin = skin_;
    config_.fast = fastTransfer();
    config_.verify = verifyAfterWrite();
    // The band lists are taken from the settings as they stand now.
    storeBandLists(codeplug_.settings(), config_);
    // config_ holds the configured devices, never the device given for this run.
    const Status saved = qx::saveConfiguration(configFile().toStdString(), config_);
    if (!saved)
        options_.showError(utf8(saved.error().message));
    return saved.ok();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // A guard that returns false keeps the window open and skips the save.
    if (closeGuard_ && !closeGuard_()) {
        event->ignore();
        return;
    }
    // Saved while the window still exists, so a failure's warning has a window to stand over.
    saveConfiguration();
    // Recorded so the destructor does not write the file a second time.
    configurationSaved_ = true;
    QMainWindow::closeEvent(event);
}

void MainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // A show from the program itself, not from the window system, clears the mark, so a window
    // shown again and then destroyed without closing saves once more.
    if (!event->spontaneous())
        configurationSaved_ = false;
    // Everything below runs on the first show only.
    if (shown_)
        return;
    shown_ = true;
    fitFixedSize();
    // Centred after the size is fixed, so the centring uses the final size.
    centreOnScreen(*this);
    completeFirstShow();
}

void MainWindow::completeFirstShow()
{
    setFirstShowValues(codeplug_);
    chooseStartupLanguage();
    // firstShown goes out after the channel page is current, so the DTMF page's switch to its
    // first tab comes last.
    showPage(page::Channels);
    emit firstShown();
}

void MainWindow::fitFixedSize()
{
    // The client size unless the texts need more: then the smallest size that shows them all.
    const int menuHeight = menuBar()->sizeHint().height();
    // For example, a menu bar 22 high gives 798 by 618 before any expansion.
    QSize size(kClientSize.width(), kClientSize.height() + menuHeight);
    size = size.expandedTo(minimumSizeHint());
    // The tab bar's own hint plus 16 is the least width this allows for the tab captions.
    const int tabsWidth = pages_->tabBar()->sizeHint().width() + 16;
    size.setWidth(std::max({size.width(), menuBar()->sizeHint().width(), tabsWidth}));
    // The user cannot resize the window; each call replaces the previous fixed size.
    setFixedSize(size);
}

}  // namespace qx
