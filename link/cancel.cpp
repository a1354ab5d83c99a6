/*
 * Implements the cancel flag as an atomic bool paired with a nonblocking self-pipe. request() sets
 * the bool and writes one byte, so a poll on fd() wakes. clear() drains the pipe, then resets the
 * bool.
 */
#include "link/cancel.h"

#include <fcntl.h>
#include <unistd.h>

namespace qx {

static_assert(std::atomic<bool>::is_always_lock_free, "the flag is set inside signal handlers");

CancelFlag::CancelFlag()
{
    // Without a pipe both ends stay -1; request() and clear() then skip the pipe and use the bool
    // alone.
    if (::pipe2(pipe_, O_CLOEXEC | O_NONBLOCK) != 0)
        pipe_[0] = pipe_[1] = -1;
}

CancelFlag::~CancelFlag()
{
    for (int fd : pipe_)
        if (fd >= 0)
            ::close(fd);
}

void CancelFlag::request() noexcept
{
    // Only the request that flips false to true writes a byte, so repeated requests cannot fill
    // the pipe.
    if (requested_.exchange(true, std::memory_order_acq_rel))
        return;
    if (pipe_[1] >= 0) {
        const char byte = 1;
        [[maybe_unused]] const auto n = ::write(pipe_[1], &byte, 1);
    }
}

void CancelFlag::clear() noexcept
{
    if (pipe_[0] >= 0) {
        char buf[16];
        while (::read(pipe_[0], buf, sizeof buf) > 0) {
        }
    }
    requested_.store(false, std::memory_order_release);
}

}  // namespace qx
