/*
 * Builds the editor's objects in dependency order and finds its pages again. The channel-grid
 * factory goes into the options before the main window is made, because the window runs its
 * factories while it is being constructed. The dialogs then take the window as their parent, and
 * the commands, built last, take the whole app.
 */
#include "ui/shell/editor_app.h"

#include "ui/commands/document_commands.h"
#include "ui/dialogs/about_dialog.h"
#include "ui/dialogs/message_dialog.h"
#include "ui/dialogs/rw_dialog.h"
#include "ui/grid/channel_grid.h"
#include "ui/pages/dtmf_page.h"

namespace qx {

QWidget* makeChannelGrid(MainWindow& window)
{
    auto* grid = new ChannelGrid(window.codeplug());
    // Texted at once from the window's language, which may not be loaded yet during construction;
    // later changes arrive through retext.
    grid->setLanguageText(languageTextOf(window.language()));
    QObject::connect(&window, &MainWindow::languageApplied, grid, &ChannelGrid::retext);
    return grid;
}

EditorApp::EditorApp(MainWindowOptions options)
{
    options.pages[page::Channels] = makeChannelGrid;
    window_ = std::make_unique<MainWindow>(codeplug_, config_, std::move(options));
    about_ = std::make_unique<AboutDialog>(window_.get());
    window_->setAboutBox(about_.get());
    messages_ = std::make_unique<MessageDialog>(codeplug_, window_.get());
    rw_ = std::make_unique<RwDialog>(codeplug_, *messages_, window_.get());
    commands_ = std::make_unique<DocumentCommands>(*this);
}

EditorApp::~EditorApp() = default;

ChannelGrid& EditorApp::grid() const
{
    // Asserts in debug builds that the channels page holds a grid, since the constructor always
    // installs its factory.
    auto* grid = qobject_cast<ChannelGrid*>(window_->pageContents(page::Channels));
    Q_ASSERT(grid);
    return *grid;
}

DtmfPage* EditorApp::dtmfPage() const { return qobject_cast<DtmfPage*>(window_->pageContents(page::Dtmf)); }

}  // namespace qx
