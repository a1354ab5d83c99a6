// qx4100ctl read against a faulty radio: a read that fails saves nothing, neither a new file nor
// over an existing one, and leaves no temporary file behind.

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "cli/program_folder.h"
#include "files/channel_file.h"
#include "model/codeplug.h"
#include "support/file_bytes.h"
#include "support/run_program.h"
#include "support/sim_process.h"
#include "support/temp_dir.h"

namespace qx {
namespace {

namespace fs = std::filesystem;

// A channel file as the editor saves it: one channel, with an alias.
std::string channelFile()
{
    Codeplug doc;
    doc.channels().setCell(col::Rx, 1, "438.50000");
    doc.fillDefaults(1);
    doc.channels().setCell(col::Alias, 1, "RPT-1");
    auto bytes = encodeChannelFile(doc);
    return bytes ? bytes.value() : std::string();
}

TEST(CliReadFaults, FailedReadSavesNothingAndKeepsAnExistingFile)
{
    // Faults that end a read quickly; the table of the link tests covers every step.
    const char* const faults[] = {
        "none:ident,times=all",        // identification
        "refuse:confirm",              // confirmation
        "refuse:read@0010,times=all",  // first channel record
        "hangup:read@0010",            // the line goes dead
    };
    const std::string existing = channelFile();
    ASSERT_FALSE(existing.empty());
    for (const char* rule : faults) {
        for (bool fileThere : {false, true}) {
            SCOPED_TRACE(std::string(rule) + (fileThere ? ", over an existing file" : ", no file yet"));
            // The programmer in a folder of its own: no configuration or language file beside it.
            const test::ProgramFolder program(test::ProgramFolder::Languages::None);
            test::TempDir out;
            const fs::path file = out.path() / "radio.kt6";
            if (fileThere)
                test::writeFile(file, existing);

            test::SimProcess sim({"--no-pacing", "--fault", rule});
            ASSERT_FALSE(sim.device().empty());
            const test::Finished run = program.ctl({"read", "--port", sim.device(), file.string()});
            EXPECT_EQ(run.status, 1) << run.err;

            EXPECT_EQ(fs::exists(file), fileThere);
            if (fileThere) {
                EXPECT_EQ(test::readFile(file), existing) << "byte for byte as it was";
            }
            EXPECT_EQ(std::distance(fs::directory_iterator(out.path()), fs::directory_iterator()), fileThere ? 1 : 0)
                << "no temporary file stays";
            EXPECT_FALSE(fs::exists(program.backups())) << "only a complete read is backed up";
        }
    }
}

}  // namespace
}  // namespace qx
