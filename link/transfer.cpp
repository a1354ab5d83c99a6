/*
 * Runs one read or write with the radio over a Protocol and turns each outcome into a
 * TransferReport with captions and messages from the language's texts. prepare comes first (the
 * write check, the probe, opening the port); showBandCheck sets the value writeSequence later
 * gets; start resets the port, shakes hands, runs the read or write sequence and, when asked,
 * reads back and compares the written blocks; close releases the port while no transfer runs. The
 * Transfer hands its cancel flag to the port for its whole life, and start clears it at the end,
 * so a cancel affects only the transfer running.
 */
#include "link/transfer.h"

#include <cstdint>
#include <cstdio>

#include "link/blocks.h"
#include "link/protocol.h"
#include "model/codeplug.h"
#include "model/frequency.h"
#include "model/string_ids.h"

namespace qx {

// Returns the first non-empty channel, as two hex digits, whose receive frequency lies in the
// active limits, in the half-open range of whole megahertz from lo up to hi; e.g. channel 12 gives
// "0c". With no such channel or no active limits, it sets VfoMr and MrFreqMrCh to 1 in the
// document and returns kNoChannelInBand. A receive text frequencyUnits cannot read is passed over.
std::string bandCheck(Codeplug& doc)
{
    RadioSettings& settings = doc.settings();
    if (const auto limits = settings.activeRxLimits()) {
        const std::int64_t lo = limits->first * kUnitsPerMHz;
        const std::int64_t hi = limits->second * kUnitsPerMHz;
        for (int row = 1; row <= kChannelCount; ++row) {
            if (doc.isEmptyChannel(row))
                continue;
            // Digits below 10 Hz are cut: that never moves a frequency across a whole megahertz.
            const auto f = frequencyUnits(doc.channels().cell(col::Rx, row));
            if (f && lo <= *f && *f < hi) {
                // Kept in lower case ("%.2x", the result callers have always seen); the byte it
                // becomes in the function block is the same either way.
                char buf[4];
                std::snprintf(buf, sizeof buf, "%.2x", static_cast<unsigned>(row));
                return buf;
            }
        }
    }
    settings.assign(keys::VfoMr, 1);
    settings.assign(keys::MrFreqMrCh, 1);
    return std::string(kNoChannelInBand);
}

Transfer::Transfer(Codeplug& doc, Protocol& protocol, TextLookup text)
    : doc_(doc), protocol_(protocol), text_(std::move(text))
{
    // The destructor clears this again, so the port is not left pointing at a flag that no longer
    // exists.
    protocol_.link().port().setCancelFlag(&cancel_);
}

Transfer::~Transfer() { protocol_.link().port().setCancelFlag(nullptr); }

const MemoryImage& Transfer::readImage() const { return protocol_.readImage(); }

void Transfer::setProgressObserver(Progress::Observer observer)
{
    // The current value carries over to the new Progress, so changing observers does not reset the
    // bar.
    const int value = progress_.value();
    progress_ = Progress(std::move(observer));
    progress_.set(value);
}

TransferReport Transfer::report(Outcome outcome, int messageString, std::string detail) const
{
    TransferReport r;
    r.outcome = outcome;
    r.detail = std::move(detail);
    // A success report has neither caption nor message; messageString 0 means no message.
    if (outcome != Outcome::Success) {
        r.caption = text_(msg::PortCaption);
        if (messageString != 0)
            r.message = text_(messageString);
    }
    return r;
}

TransferReport Transfer::portError(const Error& failure) const
{
    TransferReport r = report(Outcome::PortError, msg::PortError, failure.message);
    if (portAdvice_)
        r.advice = portAdvice_(failure, text_);
    return r;
}

TransferReport Transfer::prepare(TransferMode mode, const std::function<Status()>& probe)
{
    if (mode == TransferMode::Write) {
        // A write the document check refuses stops before the probe runs or the port is opened.
        if (auto problem = checkBeforeWrite(doc_, text_, label_)) {
            TransferReport r = report(Outcome::Refused, 0, problem->message);
            if (!refusedCaption_.empty())
                r.caption = refusedCaption_;
            r.message = problem->message;
            r.problem = std::move(problem);
            return r;
        }
    }
    // Failure of the probe or of opening the port gives a PortError report, with advice when
    // portAdvice_ is set; mode_ is set only once the probe succeeded.
    if (Status s = probe(); !s)
        return portError(s.error());
    mode_ = mode;
    progressMax_ = mode == TransferMode::Read ? kReadProgressMax : kWriteProgressMax;
    progress_.set(0);
    Port& port = protocol_.link().port();
    if (!port.isOpen())
        if (Status s = port.open(); !s)
            return portError(s.error());
    return report(Outcome::Success, 0, {});
}

const std::string& Transfer::showBandCheck()
{
    bandCheck_ = bandCheck(doc_);
    return bandCheck_;
}

TransferReport Transfer::start()
{
    // A second start while one runs is refused without touching the running one.
    if (running_)
        return report(Outcome::CommunicationFailure, msg::TransferFailed, "a transfer is running");
    running_ = true;
    progress_.set(0);
    // Each step runs only if the one before it succeeded.
    Status status = protocol_.portReset();
    if (status)
        status = protocol_.handshake();
    if (status) {
        if (mode_ == TransferMode::Read)
            status = readSequence(protocol_, doc_, progress_, channelsRead_);
        else
            status = writeSequence(protocol_, doc_, bandCheck_, progress_);
    }
    std::vector<BlockMismatch> mismatches;
    // Verifying needs a write that succeeded at every step and verify_ set. The bar then rises per
    // block read back, e.g. 3 of 10 blocks with progressMax_ 100 gives 30.
    const bool verifying = status && protocol_.ok() && mode_ == TransferMode::Write && verify_;
    if (verifying) {
        // The bar runs again over the read-back.
        const std::vector<MemoryBlock> written = protocol_.writtenBlocks();
        progress_.set(0);
        std::size_t done = 0;
        auto readBack = readBackWritten(protocol_, written, [&] {
            progress_.set(static_cast<int>(++done * static_cast<std::size_t>(progressMax_) / written.size()));
        });
        if (readBack)
            mismatches = std::move(readBack).value();
        else
            status = readBack.error();
    }
    // end runs on every path, failures included, before the outcome is judged.
    protocol_.end();
    running_ = false;
    const bool cancelled = protocol_.cancelled();
    // Cleared so the next start does not begin already cancelled.
    cancel_.clear();

    // Cancellation outranks a failure, which outranks verify mismatches.
    if (cancelled) {
        TransferReport r = report(Outcome::Cancelled, 0, "cancelled");
        r.caption = text_(msg::CancelledCaption);
        // Cancelled in the read-back, the radio holds the whole write.
        r.message = text_(mode_ == TransferMode::Read ? msg::ReadCancelled
                          : verifying                 ? msg::VerifyCancelled
                                                      : msg::WriteCancelled);
        return r;
    }
    if (!protocol_.ok())
        return report(Outcome::CommunicationFailure, msg::TransferFailed,
                      status ? std::string("transfer failed") : status.error().message);
    if (!mismatches.empty()) {
        TransferReport r =
            report(Outcome::VerifyFailed, 0,
                   "verify: " + std::to_string(mismatches.size()) + " blocks differ from what was written");
        r.caption = text_(msg::VerifyCaption);
        r.differences = describeMismatches(doc_, mismatches, names_, text_);
        r.message = text_(msg::VerifyFailed);
        // The message shows the first lines; report.differences holds them all.
        constexpr std::size_t kShownLines = 20;
        for (std::size_t i = 0; i < r.differences.size() && i < kShownLines; ++i)
            r.message += "\n" + r.differences[i];
        if (r.differences.size() > kShownLines)
            r.message += "\n…";
        return r;
    }
    return report(Outcome::Success, 0, {});
}

bool Transfer::close()
{
    // While a transfer runs the port stays open and the caller gets false.
    if (running_)
        return false;
    protocol_.link().port().close();
    return true;
}

}  // namespace qx
