#pragma once
// The document commands of the main window: New, Open, Save, Read and Write, with the channel grid
// on page 1, the message dialog and the read/write dialog, all found through the editor that owns
// them. The window only routes its menu items and toolbar buttons here.

#include <QObject>
#include <QString>

#include <functional>

#include "ui/dialogs/file_dialogs.h"

namespace qx {

class ChannelGrid;
class CompareDialog;
class EditorApp;
class InterchangeCommands;
class MainWindow;
class MessageDialog;
class RwDialog;
class UndoCommands;

class DocumentCommands : public QObject {
    Q_OBJECT
public:
    // Made by the editor once its window and dialogs exist.
    explicit DocumentCommands(EditorApp& editor);
    ~DocumentCommands() override;

    // Copy, Cut, Paste and the CHIRP CSV import and export, which choose files through the same
    // chooser.
    InterchangeCommands& interchange() const { return *interchange_; }
    // Edit > Undo and Redo.
    UndoCommands& undo() const { return *undo_; }

    // Where Open, Save, Import and Export get their file name; the file dialogs by default. An empty
    // name cancels.
    using FileChooser = std::function<QString(FileDialogKind)>;
    void setFileChooser(FileChooser chooser) { chooser_ = std::move(chooser); }

    void newDocument();
    void openFile();
    // Returns whether the file was written (not when the dialog was cancelled or the write failed).
    bool saveFile();
    void readRadio();
    void writeRadio();
    // File > Open Backup...: Open, starting in the backup folder.
    void openBackup();
    // File > Compare With File...: the differences between the document and a chosen channel file.
    void compareWithFile();

    // Before the document is replaced or the window closes: with unsaved changes, asks Save, Discard
    // or Cancel. Returns whether to go on (Save only once the file was written).
    bool mayDiscardChanges();

private:
    QString text(int number) const;
    void retext();
    void hideCallEditor();
    void prepareForFile();
    void transfer(bool write);
    void transferFinished(bool ok);
    void open(FileDialogKind kind);

    EditorApp& editor_;
    MainWindow& window_;
    ChannelGrid& grid_;
    MessageDialog& messages_;
    RwDialog& rw_;
    FileChooser chooser_;
    InterchangeCommands* interchange_ = nullptr;
    UndoCommands* undo_ = nullptr;
    CompareDialog* compare_ = nullptr;
};

}  // namespace qx
