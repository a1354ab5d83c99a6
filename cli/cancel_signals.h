#pragma once
// SIGINT, SIGTERM and SIGHUP during a transfer cancel it instead of killing the program, so the
// end command still goes out and the port is closed (its exclusive use released) before exit.

namespace qx {
class Transfer;
}

namespace qx::cli {

class CancelOnSignals {
public:
    // From here on the three signals cancel transfer; the previous handlers come back on
    // destruction. One at a time.
    explicit CancelOnSignals(Transfer& transfer);
    ~CancelOnSignals();
    CancelOnSignals(const CancelOnSignals&) = delete;
    CancelOnSignals& operator=(const CancelOnSignals&) = delete;

    // The first signal that arrived, 0 when none.
    int signal() const;
};

}  // namespace qx::cli
