// qx4100-bench: full reads and writes against qx4100-sim at 9600 bit/s through the real POSIX
// serial backend, in both cable modes and both timings. Shows the wall time beside the wire time
// (the bytes each way at the line rate, the time a transfer cannot go below), the fixed pauses no
// reply shortens, the CPU time the transfer used, and whether the fast timing meets its goals; then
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
// Goals of the fast timing: wall time within this many wire times plus the fixed pauses, and at
// least this many times faster than the compatible timing; CPU below this share of one core.
constexpr double kWireFactor = 1.3;
constexpr double kMinSpeedUp = 2.5;
constexpr double kMaxCpuPercent = 2.0;

// The POSIX port, counting what crosses it and the waits asked for: those that end on a reply
// (their bound) apart from the fixed ones.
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
        ++frames;
        Status s = inner_.write(bytes);
        static constexpr std::uint8_t kEnd[] = {0x64, 0x01, 0x6F, 0x0A};
        if (std::equal(bytes.begin(), bytes.end(), std::begin(kEnd), std::end(kEnd)))
            endWrittenAt = std::chrono::steady_clock::now();
        return s;
    }
    Status wait(int delayMs, const ReceiveHandler& onReceive, const WaitComplete& complete) override
    {
        (complete ? boundMs : fixedMs) += delayMs;
        // The transfer's cancel flag is set on this port; the wait that blocks is the inner one.
        inner_.setCancelFlag(cancelFlag());
        return inner_.wait(
            delayMs,
            [&](ByteChunk bytes) {
                received += bytes.size();
                onReceive(bytes);
            },
            complete);
    }

    void reset() { sent = received = frames = 0, fixedMs = boundMs = 0; }

    std::size_t sent = 0;
    std::size_t received = 0;
    std::size_t frames = 0;
    long fixedMs = 0;
    long boundMs = 0;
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
    bool fast = false;
    bool ok = false;
    double wallMs = 0;
    double wireMs = 0;
    long fixedMs = 0;  // waits no reply ends: the port reset's pauses, the end command's wait
    std::size_t frames = 0;
    double cpuMs = 0;
};

Row measure(const std::string& name, TransferMode mode, Codeplug& doc, const std::string& device, bool singleHead,
            bool fast)
{
    PosixPort posix(device);
    auto measuring = std::make_unique<MeasuringPort>(posix);
    MeasuringPort& port = *measuring;
    RadioSessionOptions options;
    options.singleHead = singleHead;
    options.fast = fast;
    options.text = [](int number) { return StringTable::builtIn().text(number); };
    RadioSession session(doc, std::move(measuring), std::move(options));
    Transfer& transfer = session.transfer();

    Row row;
    row.name = name;
    row.fast = fast;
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
    // A single-head cable's echo repeats each request byte while it is on the wire: no extra time.
    const std::size_t replyBytes = singleHead ? port.received - std::min(port.received, port.sent) : port.received;
    row.wireMs = static_cast<double>(port.sent + replyBytes) * kByteMs;
    row.fixedMs = port.fixedMs;
    row.frames = port.frames;
    if (!row.ok)
        std::fprintf(stderr, "qx4100-bench: %s failed: %s\n", name.c_str(), report.detail.c_str());
    return row;
}

void printHeader()
{
    std::printf("%-20s %-10s %-4s %8s %8s %6s %7s %7s %8s %7s %6s\n", "transfer", "timing", "", "wall s", "wire s",
                "ratio", "fixed s", "frames", "slack ms", "CPU ms", "CPU %");
}

void print(const Row& r)
{
    // What each frame costs beyond its bytes on the wire and the fixed pauses.
    const double slack = r.frames ? (r.wallMs - r.wireMs - static_cast<double>(r.fixedMs)) / r.frames : 0;
    std::printf("%-20s %-10s %-4s %8.2f %8.2f %6.2f %7.2f %7zu %8.1f %7.1f %6.2f\n", r.name.c_str(),
                r.fast ? "fast" : "compatible", r.ok ? "ok" : "FAIL", r.wallMs / 1000, r.wireMs / 1000,
                r.wireMs > 0 ? r.wallMs / r.wireMs : 0.0, r.fixedMs / 1000.0, r.frames, slack, r.cpuMs,
                r.wallMs > 0 ? 100 * r.cpuMs / r.wallMs : 0.0);
}

// The goals of a fast transfer against the compatible one of the same kind; true when all are met.
bool judge(const Row& compatible, const Row& fast)
{
    const double bound = kWireFactor * fast.wireMs + static_cast<double>(fast.fixedMs);
    const double speedUp = fast.wallMs > 0 ? compatible.wallMs / fast.wallMs : 0;
    const double cpu = fast.wallMs > 0 ? 100 * fast.cpuMs / fast.wallMs : 0;
    const bool inBound = fast.wallMs <= bound;
    const bool quick = speedUp >= kMinSpeedUp;
    const bool light = cpu < kMaxCpuPercent;
    std::printf("  %-18s fast %.2f s vs bound %.2f s (%.1f x wire + fixed): %s; %.2f x faster: %s; CPU %.2f %%: %s\n",
                fast.name.c_str(), fast.wallMs / 1000, bound / 1000, kWireFactor, inBound ? "met" : "MISSED", speedUp,
                quick ? "met" : "MISSED", cpu, light ? "met" : "MISSED");
    return inBound && quick && light;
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
    std::vector<std::string> simArgs;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (a == "--dual-head")
            modes.push_back(false);
        else if (a == "--single-head")
            modes.push_back(true);
        else if (a == "--turnaround" && i + 1 < argc)
            simArgs = {"--turnaround", argv[++i]};
        else {
            std::fprintf(stderr, "usage: qx4100-bench [--dual-head] [--single-head] [--turnaround MS]"
                                 "  (default: both cable modes, the simulator's turnaround)\n");
            return 2;
        }
    }
    if (modes.empty())
        modes = {false, true};

    const std::string simulator =
        (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "qx4100-sim").string();
    std::printf("Full transfers with qx4100-sim at 9600 bit/s (wire: bytes each way at %.4f ms; CPU of this "
                "process)\n",
                kByteMs);
    printHeader();
    bool allOk = true;
    std::vector<std::pair<Row, Row>> pairs;
    for (bool singleHead : modes) {
        std::vector<std::string> args = simArgs;
        if (singleHead)
            args.push_back("--echo");
        sim::SimProcess radio(simulator, args);
        if (radio.device().empty()) {
            std::fprintf(stderr, "qx4100-bench: cannot start %s: %s\n", simulator.c_str(), radio.failure().c_str());
            return 1;
        }
        Codeplug doc;
        const std::string cable = singleHead ? "single-head" : "dual-head";
        for (TransferMode mode : {TransferMode::Read, TransferMode::Write}) {
            const std::string name = (mode == TransferMode::Read ? "read, " : "write, ") + cable;
            // A write sends back what the read before it brought, so the document is one the radio holds.
            const Row compatible = measure(name, mode, doc, radio.device(), singleHead, false);
            print(compatible);
            const Row fast = measure(name, mode, doc, radio.device(), singleHead, true);
            print(fast);
            allOk = allOk && compatible.ok && fast.ok;
            pairs.emplace_back(compatible, fast);
        }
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
    std::printf("Goals of the fast timing:\n");
    bool allMet = true;
    for (const auto& [compatible, fast] : pairs)
        allMet = judge(compatible, fast) && allMet;
    return !allOk ? 1 : allMet ? 0 : 3;
}
