#include "cli/cancel_signals.h"

#include <csignal>

#include "link/transfer.h"

namespace qx::cli {

namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};

Transfer* volatile gTransfer = nullptr;
volatile std::sig_atomic_t gSignal = 0;
struct sigaction gPrevious[3];

extern "C" void onSignal(int signal)
{
    if (gSignal == 0)
        gSignal = signal;
    // Only sets an atomic flag and writes one byte to a pipe.
    if (Transfer* t = gTransfer)
        t->cancel();
}

}  // namespace

CancelOnSignals::CancelOnSignals(Transfer& transfer)
{
    gSignal = 0;
    gTransfer = &transfer;
    struct sigaction sa {};
    sa.sa_handler = onSignal;
    sigemptyset(&sa.sa_mask);
    // No SA_RESTART: a wait blocked in poll() returns at once.
    for (int i = 0; i < 3; ++i)
        sigaction(kSignals[i], &sa, &gPrevious[i]);
}

CancelOnSignals::~CancelOnSignals()
{
    for (int i = 0; i < 3; ++i)
        sigaction(kSignals[i], &gPrevious[i], nullptr);
    gTransfer = nullptr;
}

int CancelOnSignals::signal() const { return gSignal; }

}  // namespace qx::cli
