// qx4100-bench: one full read and one full write against qx4100-sim at 9600 bit/s through the real
// POSIX serial backend. Shows the wall time beside the protocol's own waits (the time a transfer
// cannot go below), the line time of the bytes each way, and the CPU time the transfer used; then
// how long a Cancel takes to send the end command, pressed at moments spread over a read.

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "files/language.h"
#include "link/posix_port.h"
#include "link/radio_session.h"
#include "model/codeplug.h"
#include "sim/sim_process.h"

namespace {

using namespace qx;

// Ten bits a byte at 9600 bit/s.
constexpr double kByteMs = 10.0 / 9.6;

// The POSIX port, counting what crosses it and the waits asked for.
class MeasuringPort : public Port {
public:
    explicit MeasuringPort(Port& inner) : inner_(inner) {}

    Status open() override { return inner_.open(); }
    void close() override { inner_.close(); }
    bool isOpen() const override { return inner_.isOpen(); }
    void discardInput() override { inner_.discardInput(); }
    Status write(ByteChunk bytes) override
    {
        sent += bytes.size();
        Status s = inner_.write(bytes);
        static constexpr std::uint8_t kEnd[] = {0x64, 0x01, 0x6F, 0x0A};
        if (std::equal(bytes.begin(), bytes.end(), std::begin(kEnd), std::end(kEnd)))
            endWrittenAt = std::chrono::steady_clock::now();
        return s;
    }
    Status wait(int delayMs, const ReceiveHandler& onReceive) override
    {
        waitedMs += delayMs;
        // The transfer's cancel flag is set on this port; the wait that blocks is the inner one.
        inner_.setCancelFlag(cancelFlag());
        return inner_.wait(delayMs, [&](ByteChunk bytes) {
            received += bytes.size();
            onReceive(bytes);
        });
    }

    void reset() { sent = received = 0, waitedMs = 0; }

    std::size_t sent = 0;
    std::size_t received = 0;
    long waitedMs = 0;
    std::optional<std::chrono::steady_clock::time_point> endWrittenAt;

private:
    Port& inner_;
};

double cpuMs(int who)
{
    rusage u{};
    getrusage(who, &u);
    const auto ms = [](const timeval& t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
    return ms(u.ru_utime) + ms(u.ru_stime);
}

struct Row {
    std::string name;
    bool ok = false;
    double wallMs = 0;
    long waitsMs = 0;
    std::size_t sent = 0;
    std::size_t received = 0;
    double cpuMs = 0;
};

Row measure(const char* name, TransferMode mode, Codeplug& doc, const std::string& device, bool singleHead)
{
    PosixPort posix(device);
    auto measuring = std::make_unique<MeasuringPort>(posix);
    MeasuringPort& port = *measuring;
    RadioSessionOptions options;
    options.singleHead = singleHead;
    options.text = [](int number) { return StringTable::builtIn().text(number); };
    RadioSession session(doc, std::move(measuring), std::move(options));
    Transfer& transfer = session.transfer();

    Row row;
    row.name = name;
    if (!transfer.prepare(mode, [&] { return probePort(device); }).ok())
        return row;
    transfer.showBandCheck();
    port.reset();
    const double cpuBefore = cpuMs(RUSAGE_SELF);
    const auto start = std::chrono::steady_clock::now();
    const TransferReport report = transfer.start();
    row.wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    row.cpuMs = cpuMs(RUSAGE_SELF) - cpuBefore;
    transfer.close();
    row.ok = report.ok();
    row.waitsMs = port.waitedMs;
    row.sent = port.sent;
    row.received = port.received;
    if (!row.ok)
        std::fprintf(stderr, "qx4100-bench: %s failed: %s\n", name, report.detail.c_str());
    return row;
}

void print(const Row& r)
{
    std::printf("%-22s %-4s %9.2f %9.2f %7zu %7zu %9.2f %9.2f %9.1f\n", r.name.c_str(), r.ok ? "ok" : "FAIL",
                r.wallMs / 1000, r.waitsMs / 1000.0, r.sent, r.received, r.sent * kByteMs / 1000,
                r.received * kByteMs / 1000, r.cpuMs);
}

// A read cancelled pressAtMs after its start, from another thread as a click or a signal would;
// nullopt when no end command followed the request.
struct CancelTimes {
    double endSentMs = 0;  // from the request to the end command on the line
    double doneMs = 0;     // from the request to the transfer's return, the end command's pause included
};

std::optional<CancelTimes> cancelLatency(const std::string& device, int pressAtMs)
{
    PosixPort posix(device);
    auto measuring = std::make_unique<MeasuringPort>(posix);
    MeasuringPort& port = *measuring;
    Codeplug doc;
    RadioSessionOptions options;
    options.text = [](int number) { return StringTable::builtIn().text(number); };
    RadioSession session(doc, std::move(measuring), std::move(options));
    Transfer& transfer = session.transfer();
    if (!transfer.prepare(TransferMode::Read, [&] { return probePort(device); }).ok())
        return std::nullopt;
    transfer.showBandCheck();
    std::chrono::steady_clock::time_point pressedAt;
    std::thread presser([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(pressAtMs));
        pressedAt = std::chrono::steady_clock::now();
        transfer.cancel();
    });
    const TransferReport report = transfer.start();
    const auto done = std::chrono::steady_clock::now();
    presser.join();
    transfer.close();
    if (report.outcome != Outcome::Cancelled || !port.endWrittenAt || *port.endWrittenAt < pressedAt)
        return std::nullopt;
    const auto ms = [](auto d) { return std::chrono::duration<double, std::milli>(d).count(); };
    return CancelTimes{ms(*port.endWrittenAt - pressedAt), ms(done - pressedAt)};
}

}  // namespace

int main(int argc, char** argv)
{
    std::vector<bool> modes;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (a == "--dual-head")
            modes.push_back(false);
        else if (a == "--single-head")
            modes.push_back(true);
        else {
            std::fprintf(stderr, "usage: qx4100-bench [--dual-head] [--single-head]  (default: both)\n");
            return 2;
        }
    }
    if (modes.empty())
        modes = {false, true};

    const std::string simulator =
        (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "qx4100-sim").string();
    std::printf("Full transfers with qx4100-sim at 9600 bit/s (times in s, CPU in ms of this process)\n");
    std::printf("%-22s %-4s %9s %9s %7s %7s %9s %9s %9s\n", "transfer", "", "wall", "waits", "out B", "in B",
                "wire out", "wire in", "CPU ms");
    bool allOk = true;
    for (bool singleHead : modes) {
        sim::SimProcess radio(simulator, singleHead ? std::vector<std::string>{"--echo"} : std::vector<std::string>{});
        if (radio.device().empty()) {
            std::fprintf(stderr, "qx4100-bench: cannot start %s\n", simulator.c_str());
            return 1;
        }
        Codeplug doc;
        const std::string cable = singleHead ? "single-head" : "dual-head";
        const Row read = measure(("read, " + cable).c_str(), TransferMode::Read, doc, radio.device(), singleHead);
        print(read);
        // Writes back what was read, so the document is one the radio holds.
        const Row write = measure(("write, " + cable).c_str(), TransferMode::Write, doc, radio.device(), singleHead);
        print(write);
        allOk = allOk && read.ok && write.ok;
    }
    // Moments in the port reset, the handshake, the channel records and between them.
    {
        sim::SimProcess radio(simulator, {});
        CancelTimes worst, sum;
        int presses = 0;
        for (int at : {100, 370, 1013, 2511, 4007, 6733, 9050}) {
            const auto times = radio.device().empty() ? std::nullopt : cancelLatency(radio.device(), at);
            if (!times) {
                std::fprintf(stderr, "qx4100-bench: cancel at %d ms sent no end command\n", at);
                allOk = false;
                continue;
            }
            worst.endSentMs = std::max(worst.endSentMs, times->endSentMs);
            worst.doneMs = std::max(worst.doneMs, times->doneMs);
            sum.endSentMs += times->endSentMs;
            sum.doneMs += times->doneMs;
            ++presses;
        }
        const double n = presses ? presses : 1;
        std::printf("cancel during a read, %d presses (limit 200 ms): end command sent after %.1f ms on average,"
                    " %.1f ms at most; transfer over after %.1f / %.1f ms\n",
                    presses, sum.endSentMs / n, worst.endSentMs, sum.doneMs / n, worst.doneMs);
        allOk = allOk && worst.doneMs <= 200;
    }
    std::printf("simulator CPU, all runs: %.1f ms\n", cpuMs(RUSAGE_CHILDREN));
    return allOk ? 0 : 1;
}
