/*
 * Tests where backups go and how they are named, listed and pruned. backupFolder is derived from
 * XDG_DATA_HOME or HOME, which EnvironmentVariable sets per case and restores afterwards.
 * saveBackup writes a pair of files, a .kt6 channel file and a .bin image, named by local time to
 * the second, adding -2, -3 and so on when the name is taken. listBackups returns each pair's path
 * without extension, oldest first. pruneBackups removes the oldest pairs beyond a count.
 */
#include "files/backup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "files/channel_file.h"
#include "files/language.h"
#include "model/codeplug.h"
#include "support/temp_dir.h"

namespace qx {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

// Sets or unsets an environment variable for the scope, then puts it back.
class EnvironmentVariable {
public:
    // The old value is saved before the change so the destructor can put it back, or unset the
    // variable if it was absent.
    EnvironmentVariable(const char* name, std::optional<std::string> value) : name_(name)
    {
        if (const char* old = std::getenv(name))
            old_ = old;
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    // Restoring here keeps one case's environment from leaking into the next case or into other
    // tests.
    ~EnvironmentVariable()
    {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    // Points at the caller's string, which must outlive this object; the tests pass string
    // literals.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(BackupFolder, DataHomeOrTheHomeFoldersShare)
{
    struct Case {
        const char* name;
        std::optional<std::string> dataHome;
        std::optional<std::string> home;
        std::string folder;
    };
    // Only an absolute XDG_DATA_HOME is used. An empty or relative value falls back to
    // HOME/.local/share, and with neither set the folder is empty.
    const Case cases[] = {
        {"data home set", "/data", "/home/u", "/data/qx4100/backups"},
        {"data home empty", "", "/home/u", "/home/u/.local/share/qx4100/backups"},
        {"data home relative", "data", "/home/u", "/home/u/.local/share/qx4100/backups"},
        {"data home unset", std::nullopt, "/home/u", "/home/u/.local/share/qx4100/backups"},
        {"neither", std::nullopt, std::nullopt, ""},
    };
    for (const Case& c : cases) {
        // Declared inside the loop so both variables are restored before the next case sets them.
        const EnvironmentVariable data("XDG_DATA_HOME", c.dataHome);
        const EnvironmentVariable home("HOME", c.home);
        EXPECT_EQ(backupFolder(), c.folder) << c.name;
    }
}

// Sorted because directory iteration order is unspecified.
std::vector<std::string> namesIn(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(Backup, PairNamedByTheSecondWithASuffixWhenTheSecondIsTaken)
{
    TempDir dir;
    // Neither level of this folder exists yet, so saveBackup has to create both.
    const std::string folder = (dir.path() / "new" / "backups").string();
    Codeplug doc;
    doc.channels().setCell(col::Rx, 1, "438.50000");
    doc.fillDefaults(1);
    // One marked byte in an image of 0xFF lets the comparison below show the image was written
    // byte for byte.
    std::vector<std::uint8_t> image(kBackupImageBytes, 0xFF);
    image[0x10] = 0x43;
    // Local time 2026-12-11 14:30:05, whatever the machine's zone.
    std::tm local{};
    local.tm_year = 2026 - 1900;
    local.tm_mon = 11;
    local.tm_mday = 11;
    local.tm_hour = 14;
    local.tm_min = 30;
    local.tm_sec = 5;
    // tm_isdst of -1 lets mktime work out daylight saving, so the name shows 14:30:05 in any time
    // zone.
    local.tm_isdst = -1;
    const std::time_t when = std::mktime(&local);

    for (int i = 0; i < 3; ++i) {
        auto saved = saveBackup(folder, doc, image, when);
        ASSERT_TRUE(saved) << saved.error().message;
    }
    // The first save takes the plain name and the next two get -2 and -3. In sorted order the
    // suffixed names come first, because '-' sorts before '.'.
    EXPECT_EQ(namesIn(folder),
              (std::vector<std::string>{"20261211-143005-2.bin", "20261211-143005-2.kt6", "20261211-143005-3.bin",
                                        "20261211-143005-3.kt6", "20261211-143005.bin", "20261211-143005.kt6"}));
    // One second later the plain name is free, so no suffix is added.
    auto saved = saveBackup(folder, doc, image, when + 1);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved.value().channelFile, folder + "/20261211-143006.kt6");
    std::ifstream bin(saved.value().image, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(bin)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes, std::string(reinterpret_cast<const char*>(image.data()), image.size()));
    Codeplug back;
    // Reopening the .kt6 with the built-in table shows it is a readable channel file holding the
    // channel.
    ASSERT_TRUE(openChannelFile(saved.value().channelFile, back, StringTable::builtIn()));
    EXPECT_EQ(back.channels().cell(col::Rx, 1), "438.50000");
}

TEST(Backup, ListedOldestFirstAndOnlyByTheirPattern)
{
    TempDir dir;
    // Valid names are mixed with near misses: a suffix of -0 or -x, an underscore, a seven-digit
    // date and a .txt extension.
    for (const char* name :
         {"20260101-000000-10.kt6", "20260101-000000-2.bin", "20260101-000000.kt6", "20251231-235959.bin",
          "20251231-235959.kt6", "notes.txt", "20260101-000000.txt", "2026011-000000.kt6", "20260101-000000-0.kt6",
          "20260101-000000-x.kt6", "20260101_000000.kt6"})
        dir.write(name, "x");
    const std::string folder = dir.path().string();
    // A pair is listed once whether one or both of its files exist. -10 comes after -2, so
    // suffixes are ordered by number, not by text.
    EXPECT_EQ(listBackups(folder),
              (std::vector<std::string>{folder + "/20251231-235959", folder + "/20260101-000000",
                                        folder + "/20260101-000000-2", folder + "/20260101-000000-10"}));
    // With four listed and two kept, the two oldest go: both files of 20251231-235959 and
    // 20260101-000000.kt6. Every name outside the pattern is left alone.
    pruneBackups(folder, 2);
    EXPECT_EQ(namesIn(folder),
              (std::vector<std::string>{"20260101-000000-0.kt6", "20260101-000000-10.kt6", "20260101-000000-2.bin",
                                        "20260101-000000-x.kt6", "20260101-000000.txt", "20260101_000000.kt6",
                                        "2026011-000000.kt6", "notes.txt"}));
}

TEST(Backup, FolderThatCannotBeMadeIsAnErrorAndLeavesNothing)
{
    TempDir dir;
    dir.write("blocked", "a file where the folder should be");
    Codeplug doc;
    const std::vector<std::uint8_t> image(kBackupImageBytes, 0xFF);
    // blocked is a regular file, so the backups folder below it cannot be created.
    auto saved = saveBackup((dir.path() / "blocked" / "backups").string(), doc, image, 0);
    ASSERT_FALSE(saved);
    // The error must name the path that blocked it.
    EXPECT_NE(saved.error().message.find("blocked"), std::string::npos) << saved.error().message;
    // An empty folder, as backupFolder gives when neither variable is set, is refused as well.
    EXPECT_FALSE(saveBackup("", doc, image, 0));
}

}  // namespace
}  // namespace qx
