#pragma once
// The whole editor as app/main.cpp puts it together, in a program folder of its own: for the tests
// that drive it against the radio simulator or act on several of its parts at once.

#include <QApplication>
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include <functional>
#include <memory>

#include "dialog_test_support.h"
#include "page_test_support.h"
#include "person.h"
#include "ui/dialogs/rw_dialog.h"
#include "ui/pages/editor_pages.h"
#include "ui/shell/editor_app.h"
#include "ui/shell/main_window.h"

namespace qx::test {

// myini.ini for the tests that transfer against the simulator: COM1, and every step ending on its
// reply. The compatible timing's fixed waits make a transfer take 22 s; the few tests that are
// about that timing write their own.
inline const QByteArray kFastTransferIni = "[open]\r\ncom=1\r\nfast=1\r\n";

// The options app/main.cpp gives the editor, with COM1 on device (none: from myini.ini), every page
// installed, and no browser or error box outside the window.
inline MainWindowOptions editorOptions(const QString& programDir, const QString& device = {})
{
    MainWindowOptions options;
    options.programDir = programDir;
    options.com1Device = device;
    options.openUrl = [](const QUrl&) {};
    options.showError = [](const QString&) {};
    installEditorPages(options);
    return options;
}

inline bool writeMyIni(const QString& programDir, const QByteArray& text)
{
    QFile ini(programDir + QStringLiteral("/myini.ini"));
    return ini.open(QIODevice::WriteOnly) && ini.write(text) == text.size();
}

// The editor shown and active, COM1 on device, myini.ini as given. The message dialog is answered
// by recorder's button; once the read/write dialog shows, onDialog runs in the next event-loop turn
// (inside the dialog's own loop).
class EditorUnderTest : WithApplication {
public:
    EditorUnderTest(const QString& device, const QByteArray& myini, const char* answer = "bsSkinButton1")
    {
        writeMyIni(dir.path(), myini);
        editor = std::make_unique<EditorApp>(editorOptions(dir.path(), device));
        window = &editor->window();
        messages = &editor->messages();
        rw = &editor->rw();
        recorder = std::make_unique<MessageRecorder>(*messages, answer);
        window->show();
        QApplication::setActiveWindow(window);
        rw->installEventFilter(&watcher);
        watcher.onShow = [this] {
            QTimer::singleShot(0, rw, [this] {
                if (onDialog)
                    onDialog();
            });
        };
    }

    QTemporaryDir dir;
    std::unique_ptr<EditorApp> editor;
    MainWindow* window = nullptr;
    MessageDialog* messages = nullptr;
    RwDialog* rw = nullptr;
    std::unique_ptr<MessageRecorder> recorder;
    ShowWatcher watcher;
    std::function<void()> onDialog;
};

}  // namespace qx::test
