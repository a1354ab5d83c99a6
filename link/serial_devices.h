#pragma once
// The serial devices present on this machine, and advice when one cannot be opened. What the
// system says comes in through `SystemView`, so tests fill it with a fake machine; the real one
// asks libudev, stat() and /proc.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

#include "link/write_check.h"

namespace qx {

// What the system says of one tty device.
struct TtyRecord {
    std::string node;                               // "/dev/ttyUSB0"; empty: no device node
    bool virtualDevice = false;                     // no hardware behind it (consoles, ptmx)
    std::optional<std::string> uartType;            // a serial-core port's "type": "0" has no UART
    std::vector<std::string> links;                 // the node's other names (/dev/serial/by-id/...)
    std::map<std::string, std::string> properties;  // the device database's ID_* entries
    uid_t owner = 0;
    gid_t group = 0;
    mode_t mode = 0;        // permission bits of the node
    std::string groupName;  // the group's name, or its number when it has none
};

// Who is asking: the process's user and every group it belongs to in this login.
struct UserIdentity {
    uid_t uid = 0;
    std::vector<gid_t> groups;
};

// A process that has a device open.
struct DeviceHolder {
    pid_t pid = 0;
    std::string name;
};

class SystemView {
public:
    virtual ~SystemView() = default;
    virtual std::vector<TtyRecord> ttyDevices() const = 0;
    virtual UserIdentity user() const = 0;
    // The processes other than this one that have `node` open, as far as this user may see.
    virtual std::vector<DeviceHolder> holders(const std::string& node) const = 0;
    // The name of the group that owns the file at `path` (a link is followed); empty when unknown.
    virtual std::string groupOf(const std::string& path) const = 0;
    // Whether a process of this name runs (names are visible to every user).
    virtual bool isRunning(const std::string& name) const = 0;
};

// libudev, stat() and /proc of this machine.
std::unique_ptr<SystemView> systemView();

struct SerialDevice {
    std::string node;
    std::string byId;      // the stable /dev/serial/by-id name, or empty
    std::string vendor;    // USB vendor text, or empty
    std::string model;     // USB model text, or empty
    std::string vendorId;  // four hex digits, or empty
    std::string modelId;
    std::string group;  // the node's group
    bool accessible = false;  // the user can open it for reading and writing
};

// Whether the node's permission bits let the user read and write it (root always may).
bool canOpenReadWrite(const TtyRecord& device, const UserIdentity& user);

// The devices that can be serial ports, by node name: no pseudo-terminals, consoles or other
// virtual ttys, and no serial-core ports without a UART behind them.
std::vector<SerialDevice> serialDevices(const SystemView& system);

// One line: node, description with the USB ids, the by-id name, and whether it can be opened.
std::string describeDevice(const SerialDevice& device, const TextLookup& text);

// Every device a line, or the "no device: is the cable plugged in?" line.
std::string describeDevices(const std::vector<SerialDevice>& devices, const TextLookup& text);

// What to do when `node` could not be opened with the system error `systemCode`: the devices that
// exist when it is missing, the group and the command that gives access when permission is
// denied, the program holding it when it is busy. Empty for any other cause.
std::string portOpenAdvice(const std::string& node, int systemCode, const TextLookup& text,
                           const SystemView& system);

}  // namespace qx
