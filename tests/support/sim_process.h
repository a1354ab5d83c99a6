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

}  // namespace qx::test
