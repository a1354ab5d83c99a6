#pragma once
// The editor as one object: it owns the document, the configuration and the windows (main window,
// about box, message and read/write dialogs) and the document commands. Members end in the reverse
// order of their declaration, so every window and command ends before the document it observes.

#include <memory>

#include "files/config.h"
#include "model/codeplug.h"
#include "ui/shell/main_window.h"

namespace qx {

class AboutDialog;
class ChannelGrid;
class DocumentCommands;
class DtmfPage;
class MessageDialog;
class RwDialog;

class EditorApp {
public:
    // Builds the editor over options.programDir: the main window with the pages of `options` (page 1
    // is always the channel grid, which the commands work on), then the about box, the dialogs and the
    // commands. Nothing is shown yet.
    explicit EditorApp(MainWindowOptions options);
    ~EditorApp();
    EditorApp(const EditorApp&) = delete;
    EditorApp& operator=(const EditorApp&) = delete;

    Codeplug& codeplug() { return codeplug_; }
    Configuration& configuration() { return config_; }
    MainWindow& window() const { return *window_; }
    AboutDialog& about() const { return *about_; }
    MessageDialog& messages() const { return *messages_; }
    RwDialog& rw() const { return *rw_; }
    DocumentCommands& commands() const { return *commands_; }

    // The contents of page 1.
    ChannelGrid& grid() const;
    // The contents of page 2; nullptr when the options leave that page out.
    DtmfPage* dtmfPage() const;

private:
    Codeplug codeplug_;
    Configuration config_;
    std::unique_ptr<MainWindow> window_;
    // Children of the window for their placement and modality, but ended here, before it.
    std::unique_ptr<AboutDialog> about_;
    std::unique_ptr<MessageDialog> messages_;
    std::unique_ptr<RwDialog> rw_;
    std::unique_ptr<DocumentCommands> commands_;
};

// Page 1's contents: the channel grid over the window's codeplug, following the language.
QWidget* makeChannelGrid(MainWindow& window);

}  // namespace qx
