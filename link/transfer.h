#pragma once
// One read or write with the radio, as the editor's read/write dialog and the command-line tool
// both run it: prepare (probe and open the port), the band check when the dialog is shown, the
// start button's transfer, and the outcome with its message.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "link/cancel.h"
#include "link/sequences.h"
#include "link/verify.h"
#include "link/write_check.h"
#include "model/result.h"

namespace qx {

class Codeplug;
class Protocol;

enum class TransferMode { Read = 1, Write = 2 };

enum class Outcome {
    Success,               // no message
    PortError,             // the port cannot be opened: 58 / 59
    CommunicationFailure,  // the transfer failed: 58 / 60
    Refused,               // the document cannot be written: 146 or 147; the port was not touched
    Cancelled,             // stopped by cancel(): 210 / 211 (read), 212 (write) or 230 (verify); end command sent
    VerifyFailed,          // written, but the radio gives back other bytes: 214 / 215 and the differences
};

struct TransferReport {
    Outcome outcome = Outcome::Success;
    std::string caption;                   // empty on success
    std::string message;                   // empty on success
    std::string detail;                    // what failed, in the link's own words (for logs and the CLI)
    std::string advice;                    // PortError: what the user can do about it, when known
    std::optional<WriteProblem> problem;   // Refused only
    std::vector<std::string> differences;  // VerifyFailed: one line each, in the current language

    bool ok() const { return outcome == Outcome::Success; }
};

// The band check: the first filled channel whose RX frequency f lies in the selected band's
// receive range (lo <= f < hi), as two hex digits ("01".."80"); "FF" when there is none, and then
// VFO/MR := VFO and MR freq./MR CH := MR freq. A range text without limits holds no channel.
std::string bandCheck(Codeplug& doc);

// What to tell the user about a port that cannot be opened (link/serial_devices.h), in the
// language of `text`; empty when there is nothing to add.
using PortAdvice = std::function<std::string(const Error& failure, const TextLookup& text)>;

class Transfer {
public:
    // protocol's link decides the cable mode; text gives the current language strings.
    Transfer(Codeplug& doc, Protocol& protocol, TextLookup text);

    // The setting labels named by a refusal (string 147); the key when not set.
    void setLabelLookup(LabelLookup label) { label_ = std::move(label); }
    // The caption of a refused write; string 58 when not set.
    void setRefusedCaption(std::string caption) { refusedCaption_ = std::move(caption); }
    ~Transfer();
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    // Advice added to a PortError report; none when not set.
    void setPortAdvice(PortAdvice advice) { portAdvice_ = std::move(advice); }
    // Called with every progress value.
    void setProgressObserver(Progress::Observer observer);
    // Called after the channel loop of a read (the single-channel page refreshes).
    void setChannelsReadHook(std::function<void()> hook) { channelsRead_ = std::move(hook); }
    // After a successful write, read the written blocks back and compare them; names says what
    // differs (the block's address alone when not set).
    void setVerify(bool on) { verify_ = on; }
    bool verify() const { return verify_; }
    void setDifferenceLookup(DifferenceLookup names) { names_ = std::move(names); }

    // Stops a running transfer soon: the wait in progress ends, no further request is sent, the
    // end command is, and start() reports Cancelled. Safe inside a signal handler (it only sets
    // the flag); a request before start() makes start() send nothing but the end command.
    void cancel() noexcept { cancel_.request(); }
    const CancelFlag& cancelFlag() const { return cancel_; }

    // The read or write command: for a write the document check first (a refusal gives Refused
    // before the probe, so the port is never touched); then probe, mode, progress 0 of 138 or 148,
    // and open the port. A failed probe or open gives PortError and changes nothing else.
    TransferReport prepare(TransferMode mode, const std::function<Status()>& probe);

    // When the dialog is shown: runs the band check and keeps its result for a write.
    const std::string& showBandCheck();
    const std::string& bandCheckResult() const { return bandCheck_; }

    // The start button: the port reset (an open failing here is a communication failure),
    // handshake, the sequence of the mode, for a write with verify on the read-back, the end
    // command always. The document was checked by prepare; the modal dialog leaves it no way to
    // change in between. A cancel request is cleared when start() returns.
    TransferReport start();

    // The blocks of the last read as the radio gave them (the rest FF), for a backup.
    const MemoryImage& readImage() const;

    // Closing the dialog: refused while a transfer runs; closes the port.
    bool close();
    bool running() const { return running_; }

    TransferMode mode() const { return mode_; }
    int progressMax() const { return progressMax_; }
    const Progress& progress() const { return progress_; }

private:
    TransferReport report(Outcome outcome, int messageString, std::string detail) const;
    TransferReport portError(const Error& failure) const;

    Codeplug& doc_;
    Protocol& protocol_;
    TextLookup text_;
    LabelLookup label_;
    std::string refusedCaption_;
    PortAdvice portAdvice_;
    std::function<void()> channelsRead_;
    Progress progress_;
    TransferMode mode_ = TransferMode::Read;
    int progressMax_ = 100;
    std::string bandCheck_ = "FF";
    bool running_ = false;
    bool verify_ = false;
    DifferenceLookup names_;
    CancelFlag cancel_;
};

}  // namespace qx
