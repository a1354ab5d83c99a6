// Where a program finds its files: beside itself when run from a build tree or a portable copy; an
// installed program (a sibling share/qx4100) falls back to the installed files and keeps its
// configuration in the user's folder.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "files/config.h"
#include "files/language.h"
#include "files/program_paths.h"
#include "support/file_bytes.h"
#include "support/temp_dir.h"

namespace qx {
namespace {

namespace fs = std::filesystem;

// Sets an environment variable for the scope of a test and puts the old value back.
class ScopedEnv {
public:
    // The old value is recorded before anything changes, so the destructor can restore exactly
    // what was there, including a variable that did not exist.
    ScopedEnv(const char* name, const char* value) : name_(name)
    {
        // A null from getenv means the variable was unset, so old_ stays empty and the destructor
        // unsets it instead of setting an empty string.
        if (const char* old = std::getenv(name))
            old_ = old;
        // A null value unsets the variable for the scope; with overwrite flag 1, setenv replaces
        // any value already there.
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    // Restoring in the destructor puts the variable back even when an ASSERT ends the test early.
    ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

private:
    // Only the pointer is kept, so the name passed in must outlive this object, as string literals
    // do.
    const char* name_;
    std::optional<std::string> old_;
};

// A fake prefix inside a temporary folder: usr/bin stands for the program's folder, and
// usr/share/qx4100 beside it marks an installed program.
struct Layout {
    test::TempDir root;
    fs::path bin() const { return root.path() / "usr/bin"; }
    fs::path share() const { return root.path() / "usr/share/qx4100"; }
    explicit Layout(bool installed)
    {
        fs::create_directories(bin());
        // Only the share folder's presence separates an installed layout from a portable one,
        // since bin is made in both.
        if (installed)
            fs::create_directories(share());
    }
};

TEST(ProgramPaths, ResourcesBesideTheProgramComeFirstThenTheInstalledOnes)
{
    Layout installed(true);
    test::writeFile(installed.share() / "english.lng", "1=About\n");
    test::writeFile(installed.share() / "UNWISE.INI", "[Language]\nmsg1=Installation Logs\n");
    const std::string bin = installed.bin().string();

    EXPECT_EQ(installedShareDir(bin), installed.share().string());
    EXPECT_EQ(resourcePath(bin, "english.lng"), (installed.share() / "english.lng").string());
    EXPECT_EQ(languageFilePath(bin, Language::English), (installed.share() / "english.lng").string());
    EXPECT_EQ(startupLanguage(bin), Language::English) << "the installed installer log counts";
    // This is written after the checks above, so one layout shows both orders: first the share
    // copy is found, then a copy beside the program takes precedence.
    test::writeFile(installed.bin() / "english.lng", "1=Beside\n");
    EXPECT_EQ(resourcePath(bin, "english.lng"), (installed.bin() / "english.lng").string()) << "a copy beside wins";
    EXPECT_EQ(resourcePath(bin, "QX4100D.chm"), (installed.bin() / "QX4100D.chm").string())
        << "a file found nowhere is named where it is expected first";

    Layout portable(false);
    // Without usr/share/qx4100 there is no installed folder, and an empty string reports it.
    EXPECT_EQ(installedShareDir(portable.bin().string()), "");
    EXPECT_EQ(resourcePath(portable.bin().string(), "english.lng"), (portable.bin() / "english.lng").string());
}

TEST(ProgramPaths, TheUserConfigurationFolderFollowsXdgThenHome)
{
    // XDG_CONFIG_HOME is used only when it is an absolute path; a null, empty or relative value
    // falls back to HOME/.config, and qx4100 is appended in both cases.
    struct Row {
        const char* name;
        const char* xdg;
        const char* home;
        const char* expected;
    } const rows[] = {
        {"XDG_CONFIG_HOME set", "/home/ann/cfg", "/home/ann", "/home/ann/cfg/qx4100"},
        {"unset", nullptr, "/home/ann", "/home/ann/.config/qx4100"},
        {"empty counts as unset", "", "/home/ann", "/home/ann/.config/qx4100"},
        {"a relative path counts as unset", "cfg", "/home/ann", "/home/ann/.config/qx4100"},
    };
    // userConfigDir takes the values as arguments, so these rows need no ScopedEnv.
    for (const Row& r : rows)
        EXPECT_EQ(userConfigDir(r.xdg, r.home), r.expected) << r.name;
}

TEST(ProgramPaths, AnInstalledProgramKeepsItsConfigurationInTheUserFolderAndCreatesIt)
{
    test::TempDir config;
    // XDG_CONFIG_HOME points at a temporary folder, so the test writes nowhere in the real user
    // folder.
    const ScopedEnv xdg("XDG_CONFIG_HOME", config.path().c_str());
    Layout installed(true);
    const std::string bin = installed.bin().string();
    // config/qx4100 does not exist yet: configPath only names the file and creates nothing.
    const std::string path = configPath(bin);
    EXPECT_EQ(path, (config.path() / "qx4100" / "myini.ini").string());

    Configuration c;
    c.skin = 3;
    ASSERT_TRUE(saveConfiguration(path, c).ok()) << "the folder is made on the first save";
    // The value 3 coming back through a second configPath call shows that the saved path and the
    // resolved path agree.
    EXPECT_EQ(loadConfiguration(configPath(bin)).skin, 3);
    EXPECT_FALSE(fs::exists(installed.bin() / "myini.ini"));

    // XDG_CONFIG_HOME is still set here, yet a portable layout ignores it.
    Layout portable(false);
    EXPECT_EQ(configPath(portable.bin().string()), (portable.bin() / "myini.ini").string()) << "beside itself";
}

}  // namespace
}  // namespace qx
