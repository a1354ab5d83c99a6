#pragma once
// qx4100-sim as a child process on a pseudo-terminal, for the tests and the benchmark that talk to it
// through a real device. The first line of its output names the device.

#include <csignal>
#include <string>
#include <sys/types.h>
#include <vector>

namespace qx::sim {

class SimProcess {
public:
    // Starts program with args and waits for its device line; device() is empty and failure() says
    // why when the program could not be started or named no device within a few seconds.
    SimProcess(std::string program, std::vector<std::string> args);
    ~SimProcess() { stop(SIGTERM); }
    SimProcess(const SimProcess&) = delete;
    SimProcess& operator=(const SimProcess&) = delete;

    const std::string& device() const { return device_; }
    // Why device() is empty; for the test's failure message.
    const std::string& failure() const { return failure_; }

    // Sends signal and waits for the simulator to end (on SIGTERM it saves its --image first).
    // Returns its exit status, 128 + the signal when a signal ended it, or -1 when it was gone.
    int stop(int signal = SIGTERM);

private:
    void readDeviceLine(int fd, const std::string& program);

    pid_t pid_ = -1;
    std::string device_;
    std::string failure_;
};

}  // namespace qx::sim
