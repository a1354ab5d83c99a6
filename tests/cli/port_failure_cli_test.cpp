// A port that cannot be opened: qx4100ctl says why and what to do, for a device that is missing,
// one the user may not open, and one another program holds.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <grp.h>
#include <pty.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "cli/program_folder.h"
#include "support/ordinary_user.h"
#include "support/temp_dir.h"

namespace qx {
namespace {

using test::Finished;
using test::ProgramFolder;

// A pseudo-terminal the test owns, standing in for a cable: its device name and both ends.
struct Terminal {
    int master = -1;
    int slave = -1;
    std::string device;
    Terminal()
    {
        char name[128] = {};
        if (openpty(&master, &slave, name, nullptr, nullptr) == 0)
            device = name;
    }
    ~Terminal()
    {
        ::close(slave);
        ::close(master);
    }
};

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(PortFailure, AMissingDeviceIsNamedWithTheDevicesThatExist)
{
    ProgramFolder folder;
    const test::TempDir scratch;
    const Finished run =
        folder.ctl({"read", "--language", "english", "--port", "/dev/ttyQXmissing", scratch.file("x.kt6")});
    EXPECT_EQ(run.status, 3);
    EXPECT_TRUE(contains(run.err, "The device /dev/ttyQXmissing does not exist.\n")) << run.err;
    EXPECT_TRUE(contains(run.err, "Serial devices present:\n/dev/") ||
                contains(run.err, "No serial device found: is the cable plugged in?"))
        << run.err;
}

TEST(PortFailure, ADeviceHeldByAnotherProgramNamesIt)
{
    ProgramFolder folder;
    const test::TempDir scratch;
    Terminal cable;
    ASSERT_FALSE(cable.device.empty());
    // This test process is the other programmer: it holds the device's lock.
    ASSERT_EQ(flock(cable.slave, LOCK_EX | LOCK_NB), 0);
    const Finished run = folder.ctl({"read", "--language", "english", "--port", cable.device, scratch.file("x.kt6")});
    EXPECT_EQ(run.status, 3);
    EXPECT_TRUE(contains(run.err, cable.device + " is in use by another program: test_cli (process " +
                                      std::to_string(getpid()) + ")."))
        << run.err;
    EXPECT_FALSE(std::filesystem::exists(scratch.file("x.kt6")));
}

TEST(PortFailure, ADeviceTheUserMayNotOpenNamesItsGroupAndTheFix)
{
    ProgramFolder folder;
    Terminal cable;
    ASSERT_FALSE(cable.device.empty());
    ASSERT_EQ(fchmod(cable.slave, 0660), 0);
    struct stat st{};
    ASSERT_EQ(fstat(cable.slave, &st), 0);
    const group* g = getgrgid(st.st_gid);
    ASSERT_NE(g, nullptr);
    const std::string groupName = g->gr_name;
    // The ordinary user must reach the program and its language files.
    std::filesystem::permissions(folder.path(), std::filesystem::perms(0755));

    const auto result = test::runAsOrdinaryUser([&]() -> std::string {
        const Finished run = folder.ctl({"read", "--language", "english", "--port", cable.device, "/dev/null"});
        if (run.status != 3)
            return "exit status " + std::to_string(run.status) + ": " + run.err;
        if (!contains(run.err, "You may not open " + cable.device + ": it belongs to the group " + groupName + ".\n") ||
            !contains(run.err, "sudo usermod -aG " + groupName + " $USER, then log out and in again."))
            return run.err;
        return {};
    });
    if (!result)
        GTEST_SKIP() << "cannot run as an ordinary user here";
    EXPECT_EQ(*result, "");
}

}  // namespace
}  // namespace qx
