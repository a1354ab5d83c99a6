#include "ui/commands/document_commands.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QToolButton>

#include "document/compare.h"
#include "document/new_document.h"
#include "document/setting_labels.h"
#include "files/backup.h"
#include "files/channel_file.h"
#include "files/config.h"
#include "model/codeplug.h"
#include "model/string_ids.h"
#include "ui/commands/interchange_commands.h"
#include "ui/commands/undo_commands.h"
#include "ui/dialogs/compare_dialog.h"
#include "ui/dialogs/message_dialog.h"
#include "ui/dialogs/rw_dialog.h"
#include "ui/grid/channel_grid.h"
#include "ui/pages/dtmf_page.h"
#include "ui/shell/editor_app.h"
#include "ui/shell/main_window.h"

namespace qx {

DocumentCommands::DocumentCommands(EditorApp& editor)
    : editor_(editor), window_(editor.window()), grid_(editor.grid()), messages_(editor.messages()), rw_(editor.rw())
{
    chooser_ = [this](FileDialogKind kind) {
        ChirpDialogTexts chirp;
        if (kind == FileDialogKind::ImportChirp || kind == FileDialogKind::ExportChirp) {
            chirp.title = text(kind == FileDialogKind::ImportChirp ? msg::ImportCaption : msg::ExportCaption);
            chirp.filter = text(msg::ChirpFilter);
        }
        QString directory;
        if (kind == FileDialogKind::OpenBackup) {
            // Made here when missing, so the dialog opens in it even before the first read.
            directory = QString::fromStdString(backupFolder());
            QDir().mkpath(directory);
        }
        return askChannelFile(kind, fileDialogLanguage(window_.configFile().toStdString()), &window_, chirp, directory);
    };
    compare_ = new CompareDialog(&window_);
    interchange_ =
        new InterchangeCommands(window_, grid_, messages_, [this](FileDialogKind kind) { return chooser_(kind); });
    undo_ = new UndoCommands(window_, grid_, this);
    grid_.setMessageDialog(&messages_);
    rw_.setLanguageText(languageTextOf(window_.language()));
    rw_.setSettingLabels(settingLabels(window_.language()));
    rw_.setShownHook([this] {
        hideCallEditor();
        // What the band check changed when the dialog opened is a step of its own.
        window_.codeplug().history().commit(StepName{.kind = StepKind::BandCheck});
    });
    connect(&rw_, &RwDialog::transferFinished, this, &DocumentCommands::transferFinished);
    rw_.setDifferenceLookup(differenceLines(window_.language()));
    rw_.setStatusHook([this](const QString& line) { window_.showStatus(line); });
    messages_.setAfter(pending::NewDocument, [this] {
        // A new document is one step, and like an opened file it has nothing unsaved.
        EditHistory& history = window_.codeplug().history();
        history.commit(StepName{.kind = StepKind::NewDocument});
        history.markClean();
        grid_.clearFrequencyEditorText();
        grid_.selectCell(col::Rx, 1);  // the single-channel page follows to channel 1
    });
    window_.setCloseGuard([this] { return mayDiscardChanges(); });

    connect(&window_, &MainWindow::newRequested, this, &DocumentCommands::newDocument);
    connect(&window_, &MainWindow::openRequested, this, &DocumentCommands::openFile);
    connect(&window_, &MainWindow::saveRequested, this, &DocumentCommands::saveFile);
    connect(&window_, &MainWindow::readRequested, this, &DocumentCommands::readRadio);
    connect(&window_, &MainWindow::writeRequested, this, &DocumentCommands::writeRadio);
    connect(&window_, &MainWindow::openBackupRequested, this, &DocumentCommands::openBackup);
    connect(&window_, &MainWindow::compareRequested, this, &DocumentCommands::compareWithFile);
    connect(&window_, &MainWindow::languageApplied, this, &DocumentCommands::retext);
    retext();
}

DocumentCommands::~DocumentCommands() { window_.setCloseGuard({}); }

QString DocumentCommands::text(int number) const { return QString::fromStdString(window_.language().text(number)); }

void DocumentCommands::retext()
{
    messages_.setButtonTexts(text(msg::Ok), text(msg::Cancel));
    rw_.retext();
    compare_->setLanguageText(languageTextOf(window_.language()));
}

void DocumentCommands::hideCallEditor()
{
    if (DtmfPage* page = editor_.dtmfPage())
        page->hideCallEditor();
}

bool DocumentCommands::mayDiscardChanges()
{
    if (!window_.codeplug().history().modified())
        return true;
    switch (messages_.askToSave(text(msg::ConfirmCaption), text(msg::UnsavedChanges), text(msg::SaveCommand),
                                text(msg::DiscardButton), text(msg::Cancel))) {
    case MessageDialog::Answer::Save: return saveFile();
    case MessageDialog::Answer::Discard: return true;
    case MessageDialog::Answer::Cancel: break;
    }
    return false;
}

void DocumentCommands::newDocument()
{
    hideCallEditor();
    grid_.toneSelector()->hide();
    // With unsaved changes the Save/Discard/Cancel question is the only one: its answer decides.
    if (window_.codeplug().history().modified()) {
        if (mayDiscardChanges())
            messages_.carryOut(pending::NewDocument);
        return;
    }
    messages_.ask(newDocumentRequest(window_.language()));
}

void DocumentCommands::prepareForFile()
{
    // The open cell is committed before the page switch, whichever page is shown.
    if (!grid_.frequencyEditor()->isHidden())
        window_.codeplug().sendallcell();
    grid_.frequencyEditor()->hide();
    window_.showPage(page::Channels);
}

void DocumentCommands::openFile() { open(FileDialogKind::Open); }
void DocumentCommands::openBackup() { open(FileDialogKind::OpenBackup); }

void DocumentCommands::compareWithFile()
{
    prepareForFile();
    const QString path = chooser_(FileDialogKind::Compare);
    if (path.isEmpty())
        return;
    // The file goes into a copy, so what a channel file does not hold compares equal.
    Codeplug file = window_.codeplug();
    auto opened = openChannelFile(path.toStdString(), file, window_.language().strings());
    if (!opened) {
        messages_.ask(text(msg::ChannelFileCaption), QString::fromStdString(opened.error().message),
                      pending::Information);
        return;
    }
    compare_->show(QFileInfo(path).fileName(),
                   compareDocuments(window_.codeplug(), file, window_.language().strings()));
}

void DocumentCommands::open(FileDialogKind kind)
{
    prepareForFile();
    if (!mayDiscardChanges())
        return;
    const QString path = chooser_(kind);
    if (path.isEmpty())
        return;
    auto opened = openChannelFile(path.toStdString(), window_.codeplug(), window_.language().strings());
    grid_.frequencyEditor()->hide();
    if (!opened) {
        messages_.ask(text(msg::ChannelFileCaption), QString::fromStdString(opened.error().message),
                      pending::Information);
        return;
    }
    EditHistory& history = window_.codeplug().history();
    history.commit(StepName{.kind = StepKind::Open});
    history.markClean();
    window_.setDocumentTitle(QString::fromStdString(opened.value().windowTitle));
}

bool DocumentCommands::saveFile()
{
    prepareForFile();
    const QString path = chooser_(FileDialogKind::Save);
    if (path.isEmpty())
        return false;
    if (Status saved = saveChannelFile(path.toStdString(), window_.codeplug()); !saved) {
        messages_.ask(text(msg::ChannelFileCaption), QString::fromStdString(saved.error().message),
                      pending::Information);
        return false;
    }
    window_.codeplug().history().markClean();
    return true;
}

void DocumentCommands::readRadio() { transfer(false); }
void DocumentCommands::writeRadio() { transfer(true); }

void DocumentCommands::transfer(bool write)
{
    // The open cell is committed before the page switch, whichever page is shown.
    grid_.commitAndHideEditors();
    window_.showPage(page::Channels);
    // A read replaces the document: unsaved changes are asked about first.
    if (!write && !mayDiscardChanges())
        return;
    // An edit still open on a page is a step of its own, before what the dialog changes.
    window_.codeplug().history().commitEdit();

    // The dialog refuses a document that cannot be written before it looks at the port.
    const Command command = write ? Command::Write : Command::Read;
    TransferRequest request;
    request.mode = write ? TransferMode::Write : TransferMode::Read;
    request.device = window_.portDevice().toStdString();
    request.singleHead = window_.commMode() == kSingleHeadMode;
    request.fast = window_.fastTransfer();
    request.title = window_.commandItem(command)->text();
    request.startText = window_.commandButton(command)->text();
    request.verify = window_.verifyAfterWrite();
    rw_.run(request);
}

}  // namespace qx

namespace qx {

void DocumentCommands::transferFinished(bool ok)
{
    EditHistory& history = window_.codeplug().history();
    // A read is one step, also one that failed or was cancelled after it changed the document; the
    // document equals the radio's after a whole read or write.
    if (rw_.mode() == int(TransferMode::Read))
        history.commit(StepName{.kind = StepKind::Read});
    if (ok)
        history.markClean();
}

}  // namespace qx
