/*
 * Provides Copy, Cut, Paste, Import CHIRP CSV and Export CHIRP CSV on the window's command items;
 * each command first commits the open grid cell. Copy puts the selected rows on the clipboard as
 * text, and Cut copies and then deletes them as one history step. Paste and Import build a preview
 * of the text against the document, starting at the current row, and show it in the preview
 * dialog. Only on acceptance is the preview applied and committed as one step. Export writes the
 * CSV atomically and reports any warnings; failures are shown through the message dialog.
 */
#include "ui/commands/interchange_commands.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeySequence>

#include "document/command_caption.h"
#include "files/atomic_file.h"
#include "interchange/chirp_csv.h"
#include "interchange/clipboard.h"
#include "interchange/csv.h"
#include "interchange/preview.h"
#include "model/codeplug.h"
#include "model/string_ids.h"
#include "ui/dialogs/message_dialog.h"
#include "ui/dialogs/preview_dialog.h"
#include "ui/grid/channel_grid.h"
#include "ui/shell/main_window.h"

namespace qx {

namespace {}  // namespace

InterchangeCommands::InterchangeCommands(MainWindow& window, ChannelGrid& grid, MessageDialog& messages,
                                         FileChooser chooser)
    : QObject(&window), window_(window), grid_(grid), messages_(messages), chooser_(std::move(chooser))
{
    preview_ = new PreviewDialog(&window_);
    preview_->setLanguageText(languageTextOf(window_.language()));

    // The three clipboard items get the platform's standard key sequences.
    const std::pair<Command, QKeySequence::StandardKey> keys[] = {
        {Command::Copy, QKeySequence::Copy}, {Command::Cut, QKeySequence::Cut}, {Command::Paste, QKeySequence::Paste}};
    for (const auto& [command, key] : keys) {
        QAction* item = window_.commandItem(command);
        // Shown in the menu; live only where the grid has the focus (the grid is one of the
        // action's widgets, the menu bar never takes the focus).
        item->setShortcut(QKeySequence(key));
        item->setShortcutContext(Qt::WidgetShortcut);
        grid_.grid()->addAction(item);
    }
    // Member function pointers let one loop connect each item's triggered signal.
    const std::pair<Command, void (InterchangeCommands::*)()> commands[] = {
        {Command::Copy, &InterchangeCommands::copy},
        {Command::Cut, &InterchangeCommands::cut},
        {Command::Paste, &InterchangeCommands::paste},
        {Command::ImportChirp, &InterchangeCommands::importChirp},
        {Command::ExportChirp, &InterchangeCommands::exportChirp},
    };
    for (const auto& [command, run] : commands)
        connect(window_.commandItem(command), &QAction::triggered, this, run);
}

InterchangeCommands::~InterchangeCommands() = default;

QString InterchangeCommands::text(int number) const { return QString::fromStdString(window_.language().text(number)); }

void InterchangeCommands::commitGrid()
{
    window_.codeplug().sendallcell();
    grid_.hideEditors();
}

void InterchangeCommands::backToGrid()
{
    // The grid had the focus for the shortcut; a dialog over it gives it back there.
    grid_.grid()->setFocus();
}

void InterchangeCommands::tell(int caption, const QString& message)
{
    messages_.ask(text(caption), message, pending::Information);
}

void InterchangeCommands::copy()
{
    commitGrid();
    // The selection range includes both its first and last rows.
    const std::string lines = formatClipboard(window_.codeplug(), grid_.selectionFirst(), grid_.selectionLast());
    QGuiApplication::clipboard()->setText(QString::fromStdString(lines));
}

void InterchangeCommands::cut()
{
    // copy also commits the grid cell, so the rows cut are the rows shown.
    copy();
    Codeplug& doc = window_.codeplug();
    {
        // The block ends the TableUpdate before the history commit, so the step is taken after
        // every deletion.
        TableUpdate update(doc.channels(), doc.extras());
        for (int row = grid_.selectionFirst(); row <= grid_.selectionLast(); ++row)
            doc.deleteChannel(row);
    }
    doc.history().commit(StepName{.kind = StepKind::Cut});
}

void InterchangeCommands::paste()
{
    const QString clip = QGuiApplication::clipboard()->text();
    // An empty clipboard returns before anything is committed or previewed.
    if (clip.isEmpty())
        return;
    commitGrid();
    Codeplug& doc = window_.codeplug();
    // Rows start at 1. A current row below 1 starts at row 1, so a current row of 0 gives a start
    // of 1.
    const int start = doc.currentRow() >= 1 ? doc.currentRow() : 1;
    const std::string utf8 = clip.toStdString();
    auto preview = previewPaste(utf8, doc, start, window_.language().strings());
    // The preview is moved into the dialog. What gets applied is the dialog's own preview, which
    // stays valid after the local one has been moved from.
    if (preview_->ask(text(msg::PasteTitle), std::move(preview))) {
        applyPreview(preview_->preview(), doc);
        doc.history().commit(StepName{.kind = StepKind::Paste});
    }
    backToGrid();
}

void InterchangeCommands::importChirp()
{
    commitGrid();
    // An empty path means the chooser was cancelled.
    const QString path = chooser_(FileDialogKind::ImportChirp);
    if (path.isEmpty())
        return;
    // Capped, so /dev/zero or a huge file cannot exhaust memory before the reader refuses it.
    auto contents = readFileCapped(path.toStdString(), kMaxInterchangeBytes);
    if (!contents) {
        tell(msg::ImportCaption, QString::fromStdString(contents.error().message));
        return;
    }
    // A file over the cap is refused whole rather than partly imported.
    if (contents.value().tooLarge) {
        tell(msg::ImportCaption, text(msg::TooLarge));
        return;
    }
    Codeplug& doc = window_.codeplug();
    const int start = doc.currentRow() >= 1 ? doc.currentRow() : 1;
    const std::string csv = std::move(contents.value().bytes);
    const StringTable& strings = window_.language().strings();
    // The dialog gets the first preview (byLocation false) together with build, so it can make a
    // preview with either byLocation value. The captured references outlive ask.
    const auto build = [&doc, &csv, &strings, start](bool byLocation) {
        return previewChirpImport(csv, doc, ChirpImportOptions{start, byLocation}, strings);
    };
    if (preview_->ask(text(msg::ImportTitle), build(false), build)) {
        applyPreview(preview_->preview(), doc);
        doc.history().commit(StepName{.kind = StepKind::Import});
    }
}

void InterchangeCommands::exportChirp()
{
    commitGrid();
    const QString path = chooser_(FileDialogKind::ExportChirp);
    if (path.isEmpty())
        return;
    const ChirpExport exported = exportChirpCsv(window_.codeplug(), window_.language().strings());
    // On a failed write the error is shown and no warnings follow.
    if (Status saved = writeFileAtomically(path.toStdString(), exported.csv); !saved) {
        tell(msg::ExportCaption, QString::fromStdString(saved.error().message));
        return;
    }
    // A clean export says nothing; otherwise each warning is added on its own line after the
    // ExportedWithWarnings text.
    if (exported.warnings.empty())
        return;
    QString message = text(msg::ExportedWithWarnings);
    for (const std::string& warning : exported.warnings)
        message += QLatin1Char('\n') + QString::fromStdString(warning);
    tell(msg::ExportCaption, message);
}

}  // namespace qx
