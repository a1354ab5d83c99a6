#include "cli/commands.h"

#include <cstdio>
#include <ctime>
#include <memory>
#include <unistd.h>

#include "cli/cancel_signals.h"
#include "cli/document.h"
#include "cli/interchange_commands.h"
#include "cli/progress_bar.h"
#include "cli/session.h"
#include "cli/show.h"
#include "document/command_caption.h"
#include "document/compare.h"
#include "document/setting_labels.h"
#include "document/startup_document.h"
#include "files/backup.h"
#include "files/channel_file.h"
#include "files/config.h"
#include "files/language.h"
#include "link/posix_port.h"
#include "link/radio_session.h"
#include "link/serial_devices.h"
#include "model/codeplug.h"
#include "model/string_ids.h"
#include "model/text_util.h"

namespace qx::cli {

namespace {

int exitStatus(const TransferReport& report)
{
    switch (report.outcome) {
    case Outcome::Success: return exitcode::Success;
    case Outcome::PortError: return exitcode::PortError;
    case Outcome::CommunicationFailure: return exitcode::CommunicationFailure;
    case Outcome::Refused: return exitcode::FileError;
    case Outcome::Cancelled: return exitcode::CommunicationFailure;
    case Outcome::VerifyFailed: return exitcode::CommunicationFailure;
    }
    return exitcode::CommunicationFailure;
}

// Keeps what a complete read gave; a backup that cannot be written never fails the read.
void backUp(Session& s, const Options& o, const Transfer& t)
{
    if (o.noBackup)
        return;
    auto saved = saveBackup(backupFolder(), s.doc, t.readImage().bytes(), std::time(nullptr));
    if (!saved)
        tell({}, fillIn(s.text(msg::BackupFailed), {saved.error().message}));
}

// The read or write command as the editor's dialog runs it: prepare (for a write the document
// check, then probe and open), the band check of the dialog's showing, the start button's transfer,
// closing. A signal meanwhile cancels the transfer and gives 128 + its number. After a complete
// read, backs it up.
int transfer(Session& s, const Options& o, TransferMode mode)
{
    const std::string device = portDevicePath(s.config, o.port);
    const auto text = [&s](int number) { return s.text(number); };
    RadioSessionOptions options;
    options.singleHead = o.singleHead.value_or(s.config.commode == kSingleHeadMode);
    options.fast = o.fast;
    options.text = text;
    options.labels = settingLabels(s.store);
    options.refusedCaption = writeCommandCaption(text);
    options.device = device;
    options.verify = mode == TransferMode::Write && o.verify;
    options.differences = differenceLines(s.store);
    RadioSession radio(s.doc, std::make_unique<PosixPort>(device), std::move(options));
    Transfer& t = radio.transfer();

    int signal = 0;
    TransferReport report;
    {
        const CancelOnSignals signals(t);
        report = t.prepare(mode, [&device] { return probePort(device); });
        if (report.ok()) {
            t.showBandCheck();
            ProgressBar bar(stderr, isatty(STDERR_FILENO) == 1);
            t.setProgressObserver([&bar, &t](int value) { bar.update(value, t.progressMax()); });
            report = t.start();
        }
        t.close();
        signal = signals.signal();
    }
    if (!report.ok()) {
        tell(report.caption, report.outcome == Outcome::VerifyFailed ? s.text(msg::VerifyFailed) : report.message,
             report.detail);
        for (const std::string& line : report.differences)
            std::fprintf(stderr, "  %s\n", line.c_str());
    }
    if (!report.advice.empty())
        std::fprintf(stderr, "%s\n", report.advice.c_str());
    if (signal != 0)
        return exitcode::SignalBase + signal;
    if (report.ok() && mode == TransferMode::Read)
        backUp(s, o, t);
    return exitStatus(report);
}

int readCommand(Session& s, const Options& o)
{
    if (const int status = transfer(s, o, TransferMode::Read); status != exitcode::Success)
        return status;
    // Only a complete read is saved; the save replaces the file in one step.
    if (Status saved = saveChannelFile(o.file, s.doc); !saved) {
        tell(s.text(msg::ChannelFileCaption), saved.error().message);
        return exitcode::FileError;
    }
    return exitcode::Success;
}

// Two channel files, or the radio (read into the document, nothing written) and one file.
int diffCommand(Session& s, const Options& o)
{
    Codeplug startup = s.doc;
    if (!s.open(o.file))
        return exitcode::FileError;
    Codeplug file = s.doc;
    if (o.port.empty()) {
        s.doc = startup;
        if (!s.open(o.other))
            return exitcode::FileError;
    } else {
        s.doc = startup;
        if (const int status = transfer(s, o, TransferMode::Read); status != exitcode::Success)
            return status;
    }
    // Files: the first against the second; --port: the radio against the file.
    const Codeplug& left = o.port.empty() ? file : s.doc;
    const Codeplug& right = o.port.empty() ? s.doc : file;
    const std::vector<Difference> differences = compareDocuments(left, right, s.store.strings());
    std::string out;
    for (const Difference& d : differences)
        out += formatDifference(d) + "\n";
    std::fwrite(out.data(), 1, out.size(), stdout);
    if (std::fflush(stdout) != 0)
        return exitcode::FileError;
    return differences.empty() ? exitcode::Success : exitcode::Differ;
}

int writeCommand(Session& s, const Options& o)
{
    if (!s.open(o.file))
        return exitcode::FileError;
    RadioSettings& settings = s.doc.settings();
    settings.assign(keys::ChangePassword, o.password ? 1 : 0);
    if (o.password)
        settings.assignText(keys::Password, *o.password);
    // As in the editor, preparing the write refuses a document that cannot be written before the
    // port is looked at.
    return transfer(s, o, TransferMode::Write);
}

int showCommand(Session& s, const Options& o)
{
    if (!s.open(o.file))
        return exitcode::FileError;
    const std::string text = formatDocument(s.doc);
    std::fwrite(text.data(), 1, text.size(), stdout);
    return std::fflush(stdout) == 0 ? exitcode::Success : exitcode::FileError;
}

// The serial devices present, one a line, in the chosen language.
int portsCommand(Session& s)
{
    const std::string text =
        describeDevices(serialDevices(*systemView()), [&s](int number) { return s.text(number); });
    std::fwrite(text.data(), 1, text.size(), stdout);
    return std::fflush(stdout) == 0 ? exitcode::Success : exitcode::FileError;
}

}  // namespace

int run(const Options& options, const std::string& programDir)
{
    if (options.command == Command::Help || options.command == Command::Version) {
        std::fputs(options.text.empty() ? kUsage : options.text.c_str(), stdout);
        return std::fflush(stdout) == 0 ? exitcode::Success : exitcode::FileError;
    }
    Session session(options, programDir);
    switch (options.command) {
    case Command::Read: return readCommand(session, options);
    case Command::Write: return writeCommand(session, options);
    case Command::Show: return showCommand(session, options);
    case Command::Import: return importCommand(session, options);
    case Command::Export: return exportCommand(session, options);
    case Command::Diff: return diffCommand(session, options);
    case Command::Ports: return portsCommand(session);
    case Command::Help:
    case Command::Version: break;
    }
    return exitcode::Success;
}

}  // namespace qx::cli
