// Closing the main window saves the configuration while the window still exists, so a failure's
// warning stands over a live window instead of being raised from its destruction.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

#include "page_test_support.h"
#include "ui/shell/editor_app.h"
#include "ui/shell/main_window.h"

namespace qx {
namespace {

TEST(CloseSavesConfiguration, AnUnwritableConfigurationIsReportedWhenExitIsChosen)
{
    test::ensureApplication();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A folder where the file should be makes the write fail whoever runs the test.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("myini.ini")));
    QStringList errors;
    bool shownOverTheWindow = false;
    MainWindow* window = nullptr;
    MainWindowOptions options;
    options.programDir = dir.path();
    options.openUrl = [](const QUrl&) {};
    options.showError = [&](const QString& text) {
        errors << text;
        shownOverTheWindow = window && window->isVisible();
    };
    auto owned = std::make_unique<EditorApp>(std::move(options));
    window = &owned->window();
    window->show();
    QApplication::setActiveWindow(window);

    // File (文件(&F)) > Exit (退出(&E)) by their keyboard accelerators.
    QTest::keyClick(window, Qt::Key_F, Qt::AltModifier);
    QWidget* menu = QApplication::activePopupWidget();
    ASSERT_NE(menu, nullptr) << "the File menu opened";
    QTest::keyClick(menu, Qt::Key_E);
    QTRY_VERIFY(!window->isVisible());

    ASSERT_EQ(errors.size(), 1) << "reported by the close, before the window is destroyed";
    EXPECT_TRUE(errors[0].startsWith(QStringLiteral("Unable to write to "))) << errors[0].toStdString();
    EXPECT_TRUE(shownOverTheWindow);
    window = nullptr;
    owned.reset();
    EXPECT_EQ(errors.size(), 1) << "the destruction does not save again";
}

// An installed editor (bin/ beside share/qx4100/) cannot write into its program folder: its
// configuration goes to the user's configuration folder, made on the first exit.
TEST(CloseSavesConfiguration, AnInstalledEditorSavesItsConfigurationInTheUserFolder)
{
    test::ensureApplication();
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QDir prefix(root.path());
    ASSERT_TRUE(prefix.mkpath(QStringLiteral("usr/bin")) && prefix.mkpath(QStringLiteral("usr/share/qx4100")));
    ASSERT_TRUE(test::copyLanguageFiles(prefix.filePath(QStringLiteral("usr/share/qx4100"))));
    const QString bin = prefix.filePath(QStringLiteral("usr/bin"));
    QFile::setPermissions(bin, QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                   QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther);
    const QByteArray oldXdg = qgetenv("XDG_CONFIG_HOME");
    const bool hadXdg = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", prefix.filePath(QStringLiteral("config")).toLocal8Bit());

    QStringList errors;
    MainWindowOptions options;
    options.programDir = bin;
    options.openUrl = [](const QUrl&) {};
    options.showError = [&](const QString& text) { errors << text; };
    auto owned = std::make_unique<EditorApp>(std::move(options));
    MainWindow& window = owned->window();
    window.show();
    QApplication::setActiveWindow(&window);
    QTest::keyClick(&window, Qt::Key_F, Qt::AltModifier);
    QWidget* menu = QApplication::activePopupWidget();
    ASSERT_NE(menu, nullptr) << "the File menu opened";
    QTest::keyClick(menu, Qt::Key_E);
    QTRY_VERIFY(!window.isVisible());
    owned.reset();
    hadXdg ? qputenv("XDG_CONFIG_HOME", oldXdg) : qunsetenv("XDG_CONFIG_HOME");

    EXPECT_TRUE(errors.isEmpty()) << errors.join(QStringLiteral("\n")).toStdString();
    EXPECT_TRUE(QFile::exists(prefix.filePath(QStringLiteral("config/qx4100/myini.ini"))));
    EXPECT_FALSE(QFile::exists(prefix.filePath(QStringLiteral("usr/bin/myini.ini"))));
    QFile::setPermissions(bin, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

}  // namespace
}  // namespace qx
