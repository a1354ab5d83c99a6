/*
 * Simulates the radio's side of the programming link. receive appends incoming bytes to a buffer,
 * cuts the buffer into frames by their length byte, drops frames whose check byte is wrong and
 * passes each good frame to answer. answer classifies the request, counts it and applies the first
 * active rule parsed by parseFault. It then acts through a small state machine: identification
 * followed by confirmation opens programming mode, in which reads and writes reach the memory, and
 * an end request returns the radio to idle.
 */
#include "sim/radio.h"

#include <charconv>
#include <string>

#include <algorithm>

#include "model/hex.h"

namespace qx {

namespace {

// Frames are: code, n, n bytes, the XOR of all before it. No frame carries more than 20 bytes
// before its check byte, so a larger n means the input is out of step.
constexpr std::size_t kMaxFollowing = 18;

const std::vector<std::uint8_t> kIdentificationReply = {0x06, 0x06, 0x6B, 0x45, 0x6D, 0x76, 0x61, 0x72, 0x26};
// Each fixed reply has zero following bytes, so its check byte equals its code.
const std::vector<std::uint8_t> kAcknowledgement = {0x06, 0x00, 0x06};
const std::vector<std::uint8_t> kWaitReply = {0x09, 0x00, 0x09};
const std::vector<std::uint8_t> kRefusal = {0x15, 0x00, 0x15};
const std::vector<std::uint8_t> kIdentificationPayload = {0x45, 0x59, 0x6C, 0x69, 0x65};

std::optional<int> parseNumber(std::string_view text, int base)
{
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    // The whole text must be a number; empty text, trailing characters or a value that does not
    // fit in an int give nullopt.
    if (ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

}  // namespace

Result<RadioFault> parseFault(std::string_view text)
{
    const std::string whole(text);
    auto bad = [&](const std::string& why) { return makeError("fault \"" + whole + "\": " + why); };

    RadioFault fault;
    // "none:read@0050,times=2" splits into the kind "none", the target "read@0050" and the options
    // "times=2", giving NoReply on reads of 0050 with times 2.
    const auto colon = text.find(':');
    if (colon == std::string_view::npos)
        return bad("expected KIND:REQUEST");
    const std::string_view kind = text.substr(0, colon);
    if (kind == "none")
        fault.kind = FaultKind::NoReply;
    else if (kind == "wait")
        fault.kind = FaultKind::WaitReply;
    else if (kind == "badcheck")
        fault.kind = FaultKind::BadCheck;
    else if (kind == "refuse")
        fault.kind = FaultKind::Refuse;
    else if (kind == "hangup")
        fault.kind = FaultKind::HangUp;
    else if (kind == "garble")
        fault.kind = FaultKind::Garble;
    else
        return bad("unknown kind " + std::string(kind));

    std::string_view rest = text.substr(colon + 1);
    const auto comma = rest.find(',');
    std::string_view target = rest.substr(0, comma);
    // Without a comma the options are empty, so the fault keeps its default skip and times.
    std::string_view options = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);

    const auto at = target.find('@');
    const std::string_view request = target.substr(0, at);
    if (request == "ident")
        fault.request = RadioRequest::Identification;
    else if (request == "confirm")
        fault.request = RadioRequest::Confirmation;
    else if (request == "read")
        fault.request = RadioRequest::Read;
    else if (request == "write")
        fault.request = RadioRequest::Write;
    else if (request == "end")
        fault.request = RadioRequest::End;
    else
        return bad("unknown request " + std::string(request));
    if (at != std::string_view::npos) {
        auto address = parseNumber(target.substr(at + 1), 16);
        if (!address || *address >= static_cast<int>(kRadioMemorySize))
            return bad("address is not hexadecimal 0000 to 0FFF");
        fault.address = static_cast<std::uint16_t>(*address);
    }

    while (!options.empty()) {
        const auto next = options.find(',');
        const std::string_view option = options.substr(0, next);
        options = next == std::string_view::npos ? std::string_view() : options.substr(next + 1);
        // "times=all" is stored as -1, which faultFor treats as having no upper limit.
        if (option == "times=all") {
            fault.times = -1;
            continue;
        }
        const auto eq = option.find('=');
        // An option without "=", or with a value that is not a number or is negative, is an error,
        // as is any name other than skip and times.
        auto value = eq == std::string_view::npos ? std::nullopt : parseNumber(option.substr(eq + 1), 10);
        if (!value || *value < 0)
            return bad("option " + std::string(option));
        if (option.substr(0, eq) == "skip")
            fault.skip = *value;
        else if (option.substr(0, eq) == "times")
            fault.times = *value;
        else
            return bad("option " + std::string(option));
    }
    return fault;
}

void SimulatedRadio::eraseBandData()
{
    // Sets the sixteen bytes 0CC0 to 0CCF to FF.
    for (std::size_t a = 0x0CC0; a < 0x0CD0; ++a)
        memory_[a] = 0xFF;
}

std::optional<FaultKind> SimulatedRadio::faultFor(RadioRequest request, std::optional<std::uint16_t> address)
{
    std::optional<FaultKind> chosen;
    for (RadioFault& f : faults_) {
        // A rule without an address matches the request at any address; a rule with one matches
        // only reads and writes of exactly that address.
        if (f.request != request || (f.address && f.address != address))
            continue;
        // Every matching rule counts the request even after an earlier rule has been chosen, so
        // each rule's skip and times run on their own.
        ++f.seen;
        // Active for the matches after the first skip: skip 1 with times 2 fires on the 2nd and
        // 3rd match, and with times -1 on every match from the 2nd on. The first active rule in
        // insertion order wins.
        const bool active = f.seen > f.skip && (f.times < 0 || f.seen <= f.skip + f.times);
        if (active && !chosen)
            chosen = f.kind;
    }
    return chosen;
}

std::vector<std::uint8_t> SimulatedRadio::receive(ByteChunk bytes)
{
    std::vector<std::uint8_t> out;
    // After a hang-up, no input is kept and nothing is answered.
    if (hungUp_)
        return out;
    input_.insert(input_.end(), bytes.begin(), bytes.end());
    while (input_.size() >= 2 && !hungUp_) {
        const std::size_t following = input_[1];
        // A length that no frame can have means the buffer is out of step, so one byte is dropped
        // and the next byte is tried as a frame start.
        if (following > kMaxFollowing) {
            input_.erase(input_.begin());
            continue;
        }
        const std::size_t total = following + 3;
        if (input_.size() < total)
            break;
        std::vector<std::uint8_t> frame(input_.begin(), input_.begin() + static_cast<std::ptrdiff_t>(total));
        // Removed before the check, so a damaged frame is discarded instead of blocking the input.
        input_.erase(input_.begin(), input_.begin() + static_cast<std::ptrdiff_t>(total));
        if (xorOf(std::span(frame.data(), total - 1)) != frame.back())
            continue;  // a damaged frame gets no answer
        std::vector<std::uint8_t> reply = answer(frame);
        out.insert(out.end(), reply.begin(), reply.end());
    }
    return out;
}

std::vector<std::uint8_t> SimulatedRadio::answer(const std::vector<std::uint8_t>& frame)
{
    const std::uint8_t code = frame[0];
    const std::size_t following = frame[1];
    const std::uint8_t* body = frame.data() + 2;

    RadioRequest request;
    std::optional<std::uint16_t> address;
    // A frame with a valid check but an unknown code or length is neither counted nor answered.
    if (code == 0x02 && std::vector<std::uint8_t>(body, body + following) == kIdentificationPayload)
        request = RadioRequest::Identification;
    else if (code == 0x06 && following == 0)
        request = RadioRequest::Confirmation;
    else if (code == 0x52 && following == 3)
        request = RadioRequest::Read;
    else if (code == 0x57 && following >= 2)
        request = RadioRequest::Write;
    else if (code == 0x64 && following == 1 && body[0] == 0x6F)
        request = RadioRequest::End;
    else
        return {};
    if (request == RadioRequest::Read || request == RadioRequest::Write)
        address = static_cast<std::uint16_t>(body[0] << 8 | body[1]);
    // Counted before any fault applies, so the log includes requests that a fault swallowed.
    ++counts_[static_cast<std::size_t>(request)];

    const std::optional<FaultKind> fault = faultFor(request, address);
    if (fault == FaultKind::HangUp) {
        // Also stops receive from handling frames still in the buffer and any input that comes
        // later.
        hungUp_ = true;
        return {};
    }
    if (fault == FaultKind::NoReply)
        return {};
    if (fault == FaultKind::WaitReply)
        return kWaitReply;
    if (fault == FaultKind::Refuse)
        return kRefusal;

    std::vector<std::uint8_t> reply;
    switch (request) {
    case RadioRequest::Identification:
        state_ = State::Identified;
        reply = kIdentificationReply;
        break;
    case RadioRequest::Confirmation:
        if (state_ == State::Idle)
            return {};
        // Under BadCheck the acknowledgement goes out with a bad check byte and programming mode
        // is not entered.
        if (fault != FaultKind::BadCheck)
            state_ = State::Programming;
        reply = kAcknowledgement;
        break;
    case RadioRequest::Read: {
        const std::size_t count = body[2];
        // A read or write outside programming mode, or one running past the end of the memory,
        // gets no reply.
        if (state_ != State::Programming || *address + count > kRadioMemorySize)
            return {};
        // Reading 00 50 10 returns 57 12 00 50, then sixteen memory bytes and the XOR of
        // everything before; the reply has the shape of a write frame.
        reply = {0x57, static_cast<std::uint8_t>(count + 2), body[0], body[1]};
        reply.insert(reply.end(), memory_.begin() + *address, memory_.begin() + *address + count);
        reply.push_back(xorOf(reply));
        break;
    }
    case RadioRequest::Write: {
        const std::size_t count = following - 2;
        if (state_ != State::Programming || *address + count > kRadioMemorySize)
            return {};
        // BadCheck leaves the memory unchanged but still acknowledges, with a corrupted check
        // byte.
        if (fault != FaultKind::BadCheck)
            std::copy(body + 2, body + 2 + count, memory_.begin() + *address);
        // In a BCD frequency digit the flip gives another valid digit, so a channel reads back
        // as a different frequency, not as damage.
        if (fault == FaultKind::Garble && count >= 2)
            memory_[*address + 1] ^= 0x01;
        reply = kAcknowledgement;
        break;
    }
    case RadioRequest::End: state_ = State::Idle; return {};
    }
    if (fault == FaultKind::BadCheck)
        reply.back() ^= 0xFF;
    return reply;
}

}  // namespace qx
