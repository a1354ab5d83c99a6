/*
 * Sets up and runs Qt's own file dialog for channel files and CHIRP CSV lists.
 * setUpChannelFileDialog works out from the kind whether the dialog opens or saves, and whether it
 * serves channel files or CHIRP lists. It then sets the title, filter, modes and the given texts.
 * askChannelFile looks up the texts for a language number, runs the dialog and returns the first
 * selected path.
 */
#include "ui/dialogs/file_dialogs.h"

#include <QAbstractButton>
#include <QFileDialog>

#include "files/language.h"

namespace qx {

namespace {

QString utf8(const std::string& text) { return QString::fromStdString(text); }

void setHint(QFileDialog& dialog, const char* buttonName, const std::string& hint)
{
    // The tool buttons are found by the object names Qt's dialog gives them; a name that is not
    // found is skipped.
    if (auto* button = dialog.findChild<QAbstractButton*>(QString::fromLatin1(buttonName)))
        button->setToolTip(utf8(hint));
}

}  // namespace

void setUpChannelFileDialog(QFileDialog& dialog, FileDialogKind kind, const FileDialogTexts& texts,
                            const ChirpDialogTexts& chirp)
{
    // Only Save and ExportChirp save. Open, OpenBackup, Compare and ImportChirp all open.
    const bool open = kind != FileDialogKind::Save && kind != FileDialogKind::ExportChirp;
    // Only the two CHIRP kinds take their title and filter from chirp; the other four use the
    // fixed channel-file ones.
    const bool channelFile = kind != FileDialogKind::ImportChirp && kind != FileDialogKind::ExportChirp;
    // Qt's own dialog, so every text below is ours on every desktop.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    if (channelFile) {
        dialog.setWindowTitle(open ? QStringLiteral("打开") : QStringLiteral("保存"));
        dialog.setNameFilter(QString::fromUtf8(kChannelFileFilter));
    } else {
        dialog.setWindowTitle(chirp.title);
        dialog.setNameFilter(chirp.filter);
    }
    if (open) {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
        // An empty default suffix clears any suffix, so the path comes back exactly as typed.
        dialog.setDefaultSuffix(QString());
    }
    dialog.setLabelText(QFileDialog::LookIn, utf8(texts.lookIn));
    dialog.setLabelText(QFileDialog::FileName, utf8(texts.fileName));
    dialog.setLabelText(QFileDialog::FileType, utf8(texts.fileType));
    dialog.setLabelText(QFileDialog::Accept, utf8(open ? texts.open : texts.save));
    dialog.setLabelText(QFileDialog::Reject, utf8(texts.cancel));
    setHint(dialog, "backButton", texts.backHint);
    setHint(dialog, "toParentButton", texts.upHint);
    setHint(dialog, "newFolderButton", texts.newFolderHint);
    setHint(dialog, "listModeButton", texts.list);
    setHint(dialog, "detailModeButton", texts.details);
}

QString askChannelFile(FileDialogKind kind, int language, QWidget* parent, const ChirpDialogTexts& chirp,
                       const QString& directory)
{
    QFileDialog dialog(parent);
    setUpChannelFileDialog(dialog, kind, fileDialogTexts(language), chirp);
    if (!directory.isEmpty())
        dialog.setDirectory(directory);
    // A cancel, or an accept with nothing selected, both give an empty string.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().front();
}

}  // namespace qx
