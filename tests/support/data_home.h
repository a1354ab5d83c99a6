#pragma once
// Points XDG_DATA_HOME at a temporary folder for a whole test program: every read from a radio
// leaves a backup there, never in the data folder of the user who runs the tests.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "support/temp_dir.h"

namespace qx::test {

class PrivateDataHome : public ::testing::Environment {
public:
    void SetUp() override { setenv("XDG_DATA_HOME", dir_.path().c_str(), 1); }

    // The backup folder of the program's reads.
    static std::filesystem::path backups()
    {
        return std::filesystem::path(std::getenv("XDG_DATA_HOME")) / "qx4100" / "backups";
    }

private:
    TempDir dir_;
};

// One per test program, registered by a line in one of its files.
inline ::testing::Environment* registerPrivateDataHome()
{
    return ::testing::AddGlobalTestEnvironment(new PrivateDataHome);
}

}  // namespace qx::test
