#pragma once
// Runs a program as a user's shell would, for tests of the command-line tools: standard input from
// /dev/null, standard output and error captured, the exit status returned. Output goes through
// files in a scratch folder of the run's own, so nothing appears in the folders the test checks.

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "support/file_bytes.h"
#include "support/temp_dir.h"

namespace qx::test {

// Variables set in the program's environment on top of the test's own.
using Environment = std::vector<std::pair<std::string, std::string>>;

struct Finished {
    int status = -1;  // the exit status; -1 when the program could not start or a signal ended it
    std::string out;
    std::string err;
};

namespace detail {

// Forks and runs program with args; the child reads /dev/null and writes to outFd and errFd, in
// workDir when that is not empty. Descriptors the caller opened should be close-on-exec, so the
// program holds only its three standard ones. Returns the child's id, or -1.
inline pid_t launch(const std::filesystem::path& program, std::vector<std::string> args,
                    const std::filesystem::path& workDir, int outFd, int errFd, const Environment& env = {})
{
    std::string name = program.string();
    std::vector<char*> argv{name.data()};
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        if (!workDir.empty() && chdir(workDir.c_str()) != 0)
            _exit(126);
        const int in = open("/dev/null", O_RDONLY | O_CLOEXEC);
        dup2(in, STDIN_FILENO);
        dup2(outFd, STDOUT_FILENO);
        dup2(errFd, STDERR_FILENO);
        for (const auto& [name, value] : env)
            setenv(name.c_str(), value.c_str(), 1);
        execv(name.c_str(), argv.data());
        _exit(127);
    }
    return pid;
}

inline int exitStatus(pid_t pid)
{
    int status = 0;
    if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status))
        return WEXITSTATUS(status);
    return -1;
}

}  // namespace detail

// Runs program with args; stdout and stderr are files, so stderr is no terminal.
// workDir: the program's working directory; empty keeps the test's own.
inline Finished runProgram(const std::filesystem::path& program, const std::vector<std::string>& args,
                           const std::filesystem::path& workDir = {}, const Environment& env = {})
{
    const TempDir capture;
    const std::string outPath = capture.file("stdout.txt");
    const std::string errPath = capture.file("stderr.txt");
    const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    Finished run;
    if (out >= 0 && err >= 0)
        run.status = detail::exitStatus(detail::launch(program, args, workDir, out, err, env));
    close(out);
    close(err);
    run.out = readFile(outPath);
    run.err = readFile(errPath);
    return run;
}

// Runs program with args and stderr on a pseudo-terminal the test reads; err is what the terminal
// showed (with the terminal's line ends).
inline Finished runOnTerminal(const std::filesystem::path& program, const std::vector<std::string>& args,
                              const std::filesystem::path& workDir = {}, const Environment& env = {})
{
    Finished run;
    int master = -1, slave = -1;
    if (openpty(&master, &slave, nullptr, nullptr, nullptr) != 0)
        return run;
    fcntl(master, F_SETFD, FD_CLOEXEC);
    fcntl(slave, F_SETFD, FD_CLOEXEC);
    const TempDir capture;
    const std::string outPath = capture.file("stdout.txt");
    const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const pid_t pid = out >= 0 ? detail::launch(program, args, workDir, out, slave, env) : -1;
    close(out);
    close(slave);
    // Read until the program's end closes the terminal's last other end (read then fails). The
    // limit only keeps a hung program from blocking the run.
    char buffer[512];
    for (;;) {
        pollfd p{master, POLLIN, 0};
        if (pid <= 0 || poll(&p, 1, 20000) != 1)
            break;
        const ssize_t n = read(master, buffer, sizeof buffer);
        if (n <= 0)
            break;
        run.err.append(buffer, static_cast<std::size_t>(n));
    }
    close(master);
    run.status = detail::exitStatus(pid);
    run.out = readFile(outPath);
    return run;
}

}  // namespace qx::test
