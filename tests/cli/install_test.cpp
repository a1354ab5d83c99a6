// The programs as `cmake --install` lays them out under a prefix: they find their language files
// in share/qx4100 and read the configuration from the user's configuration folder.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/file_bytes.h"
#include "support/run_program.h"
#include "support/temp_dir.h"

namespace qx {
namespace {

namespace fs = std::filesystem;

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Runs with one environment variable set for the child.
test::Finished runWith(const char* name, const std::string& value, const fs::path& program,
                       const std::vector<std::string>& args)
{
    const char* old = std::getenv(name);
    const std::string kept = old ? old : "";
    setenv(name, value.c_str(), 1);
    test::Finished run = test::runProgram(program, args);
    old ? setenv(name, kept.c_str(), 1) : unsetenv(name);
    return run;
}

TEST(Install, InstalledProgramsFindTheirFilesUnderThePrefixAndTheUserFolder)
{
    const test::TempDir stage;
    const test::Finished installed = runWith("DESTDIR", stage.path().string(), QX_CMAKE_COMMAND,
                                             {"--install", QX_BUILD_DIR, "--prefix", "/usr"});
    ASSERT_EQ(installed.status, 0) << installed.out << installed.err;
    const fs::path usr = stage.path() / "usr";
    for (const char* file : {"bin/qx4100ctl", "bin/qx4100-sim", "share/qx4100/chinese.lng", "share/qx4100/english.lng",
                             "share/qx4100/taiwan.lng", "share/man/man1/qx4100ctl.1"})
        EXPECT_TRUE(fs::exists(usr / file)) << file;
    EXPECT_FALSE(fs::exists(usr / "bin/english.lng")) << "language files are not beside the programs";

    // English texts come from share/qx4100: the built-in ones are Chinese.
    const fs::path ctl = usr / "bin/qx4100ctl";
    const test::Finished shown =
        test::runProgram(ctl, {"show", "--language", "english", QX_TEST_DATA_DIR "/channel_file_golden.kt6"});
    ASSERT_EQ(shown.status, 0) << shown.err;
    EXPECT_TRUE(contains(shown.out, "Squelch")) << shown.out;

    // COM1 is the device the user's configuration names.
    const test::TempDir config;
    fs::create_directories(config.path() / "qx4100");
    test::writeFile(config.path() / "qx4100/myini.ini", "[ports]\r\ncom1=/dev/ttyQXinstalled\r\n");
    const test::TempDir scratch;
    const test::Finished read = runWith("XDG_CONFIG_HOME", config.path().string(), ctl,
                                        {"read", "--language", "english", "--port", "COM1", scratch.file("x.kt6")});
    EXPECT_EQ(read.status, 3);
    EXPECT_TRUE(contains(read.err, "The device /dev/ttyQXinstalled does not exist.")) << read.err;
}

}  // namespace
}  // namespace qx
