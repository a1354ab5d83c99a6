#pragma once
// qx4100ctl as a user installs it: the programmer in a program folder of its own (a fresh
// temporary folder, removed at the end), the language files beside it unless a test wants none,
// and whatever configuration or installer log a test puts there. Its data folder (XDG_DATA_HOME,
// where reads leave their backups) is a temporary folder of its own too, never the user's.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "files/channel_file.h"
#include "model/codeplug.h"
#include "support/file_bytes.h"
#include "support/run_program.h"
#include "support/temp_dir.h"

namespace qx::test {

class ProgramFolder {
public:
    enum class Languages { Beside, None };

    explicit ProgramFolder(Languages languages = Languages::Beside)
    {
        std::filesystem::copy_file(QX_BIN_DIR "/qx4100ctl", program());
        if (languages == Languages::Beside)
            for (const char* name : {"chinese.lng", "english.lng", "taiwan.lng"})
                std::filesystem::copy_file(std::filesystem::path(QX_LANG_DIR) / name, dir_.path() / name);
    }

    const std::filesystem::path& path() const { return dir_.path(); }
    std::filesystem::path operator/(const std::string& name) const { return dir_.path() / name; }
    std::filesystem::path program() const { return dir_.path() / "qx4100ctl"; }
    void put(const std::string& name, const std::string& bytes) const { writeFile(dir_.path() / name, bytes); }
    std::string get(const std::string& name) const { return readFile(dir_.path() / name); }

    // Runs the programmer with args from the test's own working directory, so it must find its
    // configuration and language files beside itself, not in the current folder.
    Finished ctl(const std::vector<std::string>& args) const { return runProgram(program(), args, {}, environment()); }
    // The same with stderr on a pseudo-terminal.
    Finished ctlOnTerminal(const std::vector<std::string>& args) const
    {
        return runOnTerminal(program(), args, {}, environment());
    }
    // Runs the programmer inside its folder, so file names in args may be relative to it.
    Finished ctlInFolder(const std::vector<std::string>& args) const
    {
        return runProgram(program(), args, path(), environment());
    }

    // XDG_DATA_HOME of the runs, and the backup folder under it.
    const std::filesystem::path& dataHome() const { return data_.path(); }
    std::filesystem::path backups() const { return data_.path() / "qx4100" / "backups"; }
    Environment environment() const { return {{"XDG_DATA_HOME", data_.path().string()}}; }

private:
    TempDir dir_;
    TempDir data_;
};

// Saves a document as a channel file, for a command to read.
inline void saveDocument(const Codeplug& doc, const std::filesystem::path& path)
{
    auto bytes = encodeChannelFile(doc);
    ASSERT_TRUE(bytes) << bytes.error().message;
    writeFile(path, bytes.value());
}

}  // namespace qx::test
