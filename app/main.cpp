// The editor: the application, then the editor object, which owns the document, the configuration
// and the windows until the event loop has ended.

#include <QApplication>
#include <QCommandLineParser>

#include "qx_version.h"
#include "ui/pages/editor_pages.h"
#include "ui/shell/editor_app.h"
#include "ui/shell/shell_texts.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromUtf8(qx::shell::kApplicationTitle));
    QApplication::setApplicationVersion(QStringLiteral(QX_VERSION));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Programming tool for QX-4100 radios"));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption port(QStringLiteral("port"),
                                  QStringLiteral("Use DEVICE as COM1 for this run (not saved)."),
                                  QStringLiteral("DEVICE"));
    parser.addOption(port);
    parser.process(app);

    qx::MainWindowOptions options;
    options.programDir = QApplication::applicationDirPath();
    options.com1Device = parser.value(port);
    qx::installEditorPages(options);

    qx::EditorApp editor(std::move(options));
    editor.window().show();
    return app.exec();
}
