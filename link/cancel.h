#pragma once
// A request to stop a running transfer, made from outside it: the read/write dialog's Cancel
// button or a signal handler of qx4100ctl. The port's wait ends early once it is set, and the
// protocol sends nothing more but the end command. Setting it is async-signal-safe.

#include <atomic>

namespace qx {

class CancelFlag {
public:
    CancelFlag();
    ~CancelFlag();
    CancelFlag(const CancelFlag&) = delete;
    CancelFlag& operator=(const CancelFlag&) = delete;

    /// Sets the flag and makes fd() readable. Safe inside a signal handler.
    void request() noexcept;
    bool requested() const noexcept { return requested_.load(std::memory_order_acquire); }
    /// Clears the flag for the next transfer.
    void clear() noexcept;

    /// Readable while the flag is set: a wait that blocks in poll() or an event loop watches it,
    /// so a request ends the wait at once instead of at its next timeout. -1 when no pipe could
    /// be made; the flag still works, a wait then ends at its next check.
    int fd() const noexcept { return pipe_[0]; }

private:
    std::atomic<bool> requested_{false};
    int pipe_[2] = {-1, -1};
};

}  // namespace qx
