#pragma once
// The simulator the build made beside the programs, started as sim/sim_process.h starts it.

#include <string>
#include <utility>
#include <vector>

#include "sim/sim_process.h"

namespace qx::test {

class SimProcess : public sim::SimProcess {
public:
    explicit SimProcess(std::vector<std::string> args) : sim::SimProcess(QX_BIN_DIR "/qx4100-sim", std::move(args)) {}
};

// The simulator answering at once instead of at the line's rate: for the tests that time nothing.
class UnpacedSimulator : public SimProcess {
public:
    explicit UnpacedSimulator(std::vector<std::string> args = {}) : SimProcess(unpaced(std::move(args))) {}

private:
    static std::vector<std::string> unpaced(std::vector<std::string> args)
    {
        args.insert(args.begin(), "--no-pacing");
        return args;
    }
};

}  // namespace qx::test
