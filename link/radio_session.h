#pragma once
// The line to the radio for one read or write command, built the same way for the editor's
// read/write dialog, qx4100ctl and the benchmark: the port handed in, the serial link in the
// cable's mode over it, the protocol over the link and the transfer with the language's texts.
// The caller drives the transfer (prepare, band check, start, close); the session only owns the
// pieces, so they are put together in one place and live exactly as long as one another.

#include <functional>
#include <memory>
#include <string>

#include "link/port.h"
#include "link/protocol.h"
#include "link/sequences.h"
#include "link/serial_link.h"
#include "link/transfer.h"
#include "link/write_check.h"

namespace qx {

class Codeplug;

struct RadioSessionOptions {
    // A single-head cable echoes every sent byte; the link removes the echo. Nothing else follows
    // from it here: the document stays as it is.
    bool singleHead = false;
    // Fast timing: each step ends once its reply is complete instead of after its fixed wait (the
    // protocol's setFastTiming). Off is the timing every radio has always been programmed with.
    bool fast = false;
    TextLookup text;                     // the current language's strings
    LabelLookup labels;                  // what a refused setting is named by (string 147)
    std::string refusedCaption;          // the caption of a refused write (the Write command's text)
    Progress::Observer progress;         // every progress value; none when empty
    std::function<void()> channelsRead;  // after the channel loop of a read; none when empty
    bool verify = false;                 // a write reads its blocks back and compares them
    DifferenceLookup differences;        // what a failed verify names the differences by
    // The device the port opens: a failure to open it comes with advice about this machine's
    // serial devices (link/serial_devices.h). None when empty.
    std::string device;
};

class RadioSession {
public:
    RadioSession(Codeplug& doc, std::unique_ptr<Port> port, RadioSessionOptions options);
    RadioSession(const RadioSession&) = delete;
    RadioSession& operator=(const RadioSession&) = delete;

    Transfer& transfer() { return transfer_; }
    const Transfer& transfer() const { return transfer_; }
    Port& port() { return *port_; }

private:
    std::unique_ptr<Port> port_;
    SerialLink link_;
    Protocol protocol_;
    Transfer transfer_;
};

}  // namespace qx
