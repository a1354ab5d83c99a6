/*
 * Starts a program as a child process with its standard output on a pipe, reads the first line the
 * child prints as its device name, and kills the child when no name arrives. The constructor
 * therefore ends in one of two states: device_ holds a non-empty line, or failure_ says why and
 * the child has been reaped. stop() signals and reaps the child, and it is also what the
 * destructor calls. After either call pid_ is -1, so later calls send nothing.
 */
#include "sim/sim_process.h"

#include <poll.h>

#include <sys/wait.h>
#include <unistd.h>

namespace qx::sim {

namespace {

// A simulator that names no device in this time is taken as failed rather than waited for.
constexpr int kDeviceLineMs = 5000;

}  // namespace

SimProcess::SimProcess(std::string program, std::vector<std::string> args)
{
    int out[2];
    if (pipe(out) != 0)
        return;
    pid_ = fork();
    if (pid_ == 0) {
        // In the child, standard output becomes the pipe's write end. Both original descriptors
        // are then closed, so the only writer left is the child's stdout.
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        std::vector<char*> argv{program.data()};
        for (std::string& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        // Reached only when execv fails. Status 127 ends the child, its stdout closes, and the
        // parent's read sees end of file.
        _exit(127);
    }
    // The parent drops its own write end so that read() returns 0 once the child's stdout closes.
    // Otherwise poll would wait out the full bound even after the child has died.
    close(out[1]);
    if (pid_ < 0)
        failure_ = "could not start " + program;
    else
        readDeviceLine(out[0], program);
    close(out[0]);
    if (device_.empty())
        stop(SIGKILL);
}

int SimProcess::stop(int signal)
{
    if (pid_ <= 0)
        return -1;
    kill(pid_, signal);
    int status = 0;
    const pid_t waited = waitpid(pid_, &status, 0);
    // Cleared before the result is checked, so the destructor's later stop() returns -1 without
    // signalling a reaped or reused pid.
    pid_ = -1;
    if (waited <= 0)
        return -1;
    // For example, a child ended by SIGTERM (15) gives 143, and one that called exit(3) gives 3.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

void SimProcess::readDeviceLine(int fd, const std::string& program)
{
    std::string line;
    // The line is read one byte per poll, so the bound applies to the wait for each byte, not to
    // the whole line.
    for (;;) {
        pollfd p{fd, POLLIN, 0};
        const int ready = poll(&p, 1, kDeviceLineMs);
        if (ready == 0) {
            failure_ = program + " named no device within 5 s";
            return;
        }
        char c;
        if (ready < 0 || read(fd, &c, 1) != 1) {
            failure_ = program + " ended before naming its device";
            return;
        }
        if (c == '\n')
            break;
        line += c;
    }
    device_ = line;
    if (device_.empty())
        failure_ = program + " printed an empty device line";
}

}  // namespace qx::sim
