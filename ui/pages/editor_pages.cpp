/*
 * Builds pages 1 to 5 over the window's codeplug and ties each to the window. Each factory creates
 * its page, over the codeplug's settings or, for the single-channel page, the whole codeplug. It
 * then makes the page follow the language and, where the page has one, the communication mode. For
 * pages built on setting binders, every finished edit becomes a history commit. installEditorPages
 * only stores the factories in their option slots; the main window calls them later, in index
 * order, from its own constructor.
 */
#include "ui/pages/editor_pages.h"

#include "ui/binding/setting_binding.h"
#include "ui/grid/channel_grid.h"
#include "ui/pages/band_page.h"
#include "ui/pages/channel_page.h"
#include "ui/pages/dtmf_page.h"
#include "ui/pages/function_page.h"
#include "ui/shell/main_window.h"

namespace qx {

namespace {

// Re-texts `page` now (a language may be applied already) and after every language change.
template <typename Page>
void followLanguage(MainWindow& window, Page* page)
{
    // A language may already be applied when the page is built, so the page is texted now; without
    // this it would show its built-in captions until the next language change.
    if (window.language().loaded())
        page->retranslate(languageTextOf(window.language()));
    // The page is the connection's context, so the connection ends when the page is destroyed.
    QObject::connect(&window, &MainWindow::languageApplied, page,
                     [&window, page] { page->retranslate(languageTextOf(window.language())); });
}

template <typename Page>
void followCommMode(MainWindow& window, Page* page)
{
    // The current mode is set first, so the page starts in the window's mode rather than its own
    // default, and then follows each later change.
    page->setCommunicationMode(window.commMode());
    QObject::connect(&window, &MainWindow::commModeChanged, page, &Page::setCommunicationMode);
}

// Every change the page's controls finish is one step of the document's history.
void recordEdits(MainWindow& window, QWidget* page)
{
    // The document is captured by pointer; each binder's edited signal closes the open edit as one
    // history step.
    const auto commit = [doc = &window.codeplug()] { doc->history().commitEdit(); };
    // findChildren searches recursively, so binders anywhere inside the page are found; they must
    // already exist, which is why this runs after the page's constructor.
    for (SettingBinder* binder : page->findChildren<SettingBinder*>())
        QObject::connect(binder, &SettingBinder::edited, page, commit);
}

}  // namespace

QWidget* makeFunctionPage(MainWindow& window)
{
    auto* page = new FunctionPage(window.codeplug().settings());
    followCommMode(window, page);
    followLanguage(window, page);
    recordEdits(window, page);
    return page;
}

QWidget* makeDtmfPage(MainWindow& window)
{
    auto* page = new DtmfPage(window.codeplug().settings());
    // The DTMF page turns to its first tab when the window is first shown.
    QObject::connect(&window, &MainWindow::firstShown, page, &DtmfPage::showFirstTab);
    followLanguage(window, page);
    recordEdits(window, page);
    // The call-list editor reports through its own signal rather than a binder's, so its confirmed
    // entries are committed here too.
    QObject::connect(page, &DtmfPage::callEntryEdited, page,
                     [doc = &window.codeplug()] { doc->history().commitEdit(); });
    return page;
}

QWidget* makeChannelPage(MainWindow& window)
{
    // Built over the whole codeplug; recordEdits is not called for this page.
    auto* page = new ChannelPage(window.codeplug());
    followCommMode(window, page);
    followLanguage(window, page);
    // qobject_cast yields null when the channels page holds no ChannelGrid, for instance when that
    // page was left out or not built yet; the single-channel page is then left unlinked.
    if (auto* grid = qobject_cast<ChannelGrid*>(window.pageContents(page::Channels))) {
        QObject::connect(grid, &ChannelGrid::channelSelected, page, &ChannelPage::setChannelNumber);
        // Opening a row switches to the single-channel page first and then loads that row into it.
        QObject::connect(grid, &ChannelGrid::openSingleChannel, page, [&window, page](int row) {
            window.showPage(page::SingleChannel);
            page->setChannelNumber(row);
        });
        // A field of the page taking the focus selects its cell in the grid; the cell's own column keeps
        // the grid's click from toggling a switch column.
        QObject::connect(page, &ChannelPage::gridCellWanted, grid,
                         [grid](int column, int row) { grid->selectCell(column, row); });
    }
    return page;
}

QWidget* makeSideKeyPage(MainWindow& window)
{
    auto* page = new SideKeyPage(window.codeplug().settings());
    followLanguage(window, page);
    recordEdits(window, page);
    return page;
}

QWidget* makeBandPage(MainWindow& window)
{
    auto* page = new BandPage(window.codeplug().settings());
    followLanguage(window, page);
    recordEdits(window, page);
    return page;
}

void installEditorPages(MainWindowOptions& options)
{
    options.pages[page::Functions] = makeFunctionPage;
    options.pages[page::Dtmf] = makeDtmfPage;
    options.pages[page::SingleChannel] = makeChannelPage;
    options.pages[page::SideKeys] = makeSideKeyPage;
    options.pages[page::Bands] = makeBandPage;
}

}  // namespace qx
