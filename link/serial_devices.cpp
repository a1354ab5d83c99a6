/*
 * Turns what a SystemView reports about tty devices into a sorted list of likely serial ports,
 * each with its USB description and whether this user can open it, and turns a failed open into
 * advice text. serialDevices keeps the records isSerialPort accepts, fills each SerialDevice from
 * the record's ID_ properties through property, and judges access with canOpenReadWrite.
 * describeDevice and describeDevices render that list as lines, and portOpenAdvice reuses both
 * when a device is missing. All user-facing text comes from the TextLookup passed in, with fillIn
 * placing the node, group or process name into it.
 */
#include "link/serial_devices.h"

#include <algorithm>
#include <cerrno>
#include <string_view>
#include <sys/stat.h>

#include "model/string_ids.h"
#include "model/text_util.h"

namespace qx {

namespace {

constexpr std::string_view kById = "/dev/serial/by-id/";

// Tries the database key first, then the device's own key; the first non-empty value wins, and the
// result is empty when neither key holds text.
std::string property(const TtyRecord& d, const char* fromDatabase, const char* fromDevice)
{
    for (const char* key : {fromDatabase, fromDevice}) {
        if (const auto it = d.properties.find(key); it != d.properties.end() && !it->second.empty()) {
            std::string text = it->second;
            // The device's own strings come with blanks as underscores.
            if (key == fromDevice)
                std::replace(text.begin(), text.end(), '_', ' ');
            return text;
        }
    }
    return {};
}

// Records without a node or under the virtual device tree are dropped; a record with no type
// attribute at all passes.
bool isSerialPort(const TtyRecord& d)
{
    if (d.node.empty() || d.virtualDevice)
        return false;
    // A serial-core port whose type is 0 (unknown) is a ttyS* entry with no UART behind it.
    return !d.uartType || *d.uartType != "0";
}

}  // namespace

bool canOpenReadWrite(const TtyRecord& device, const UserIdentity& user)
{
    if (user.uid == 0)
        return true;
    // Only one class of bits is checked: owner bits if the user owns the node, else group bits if
    // any of the user's groups owns it, else the other bits. Example: mode 0660, user neither
    // owner nor in the group, so need is 006, 0660 & 006 is 0, and the result is false.
    mode_t need = S_IROTH | S_IWOTH;
    if (device.owner == user.uid)
        need = S_IRUSR | S_IWUSR;
    else if (std::find(user.groups.begin(), user.groups.end(), device.group) != user.groups.end())
        need = S_IRGRP | S_IWGRP;
    return (device.mode & need) == need;
}

std::vector<SerialDevice> serialDevices(const SystemView& system)
{
    const UserIdentity user = system.user();
    std::vector<SerialDevice> devices;
    for (const TtyRecord& r : system.ttyDevices()) {
        if (!isSerialPort(r))
            continue;
        SerialDevice d;
        d.node = r.node;
        // A record with several by-id links keeps the last one.
        for (const std::string& link : r.links)
            if (link.starts_with(kById))
                d.byId = link;
        d.vendor = property(r, "ID_VENDOR_FROM_DATABASE", "ID_VENDOR");
        d.model = property(r, "ID_MODEL_FROM_DATABASE", "ID_MODEL");
        d.vendorId = property(r, "ID_VENDOR_ID", "ID_VENDOR_ID");
        d.modelId = property(r, "ID_MODEL_ID", "ID_MODEL_ID");
        d.group = r.groupName;
        d.accessible = canOpenReadWrite(r, user);
        devices.push_back(std::move(d));
    }
    // Sorted by node text, so /dev/ttyUSB10 comes before /dev/ttyUSB2.
    std::sort(devices.begin(), devices.end(),
              [](const SerialDevice& a, const SerialDevice& b) { return a.node < b.node; });
    return devices;
}

std::string describeDevice(const SerialDevice& d, const TextLookup& text)
{
    // Parts are joined by two blanks; the bracketed ids appear when either id is known. Example:
    // vendor V, model M and ids abcd and 0001 give "V M [abcd:0001]".
    std::string line = d.node;
    std::string what = d.vendor;
    if (!d.model.empty())
        what += (what.empty() ? "" : " ") + d.model;
    if (!d.vendorId.empty() || !d.modelId.empty())
        what += (what.empty() ? "[" : " [") + d.vendorId + ":" + d.modelId + "]";
    if (!what.empty())
        line += "  " + what;
    if (!d.byId.empty())
        line += "  " + d.byId;
    line += "  " + (d.accessible ? text(msg::DeviceAccessible) : fillIn(text(msg::DeviceNoPermission), {d.group}));
    return line;
}

std::string describeDevices(const std::vector<SerialDevice>& devices, const TextLookup& text)
{
    // Every line ends in a newline, the empty case included.
    if (devices.empty())
        return text(msg::NoSerialDevice) + "\n";
    std::string lines;
    for (const SerialDevice& d : devices)
        lines += describeDevice(d, text) + "\n";
    return lines;
}

std::string portOpenAdvice(const std::string& node, int systemCode, const TextLookup& text, const SystemView& system)
{
    switch (systemCode) {
    case ENOENT:
    case ENODEV:
    // A missing node: say so, then list the serial devices that do exist, or the no-device line.
    case ENXIO: {
        const std::vector<SerialDevice> present = serialDevices(system);
        std::string advice = fillIn(text(msg::DeviceMissing), {node}) + "\n";
        if (present.empty())
            return advice + text(msg::NoSerialDevice);
        advice += text(msg::SerialDevicesPresent) + "\n" + describeDevices(present, text);
        // The listing's final newline is dropped so this advice ends without one, like the
        // no-device branch.
        advice.pop_back();
        return advice;
    }
    case EACCES:
    case EPERM: {
        std::string group = system.groupOf(node);
        // When the node's group cannot be read, the advice names dialout.
        if (group.empty())
            group = "dialout";  // what serial ports belong to on Debian
        return fillIn(text(msg::DevicePermission), {node, group}) + "\n" + fillIn(text(msg::JoinGroup), {group});
    }
    case EBUSY: {
        const std::vector<DeviceHolder> holders = system.holders(node);
        // Only the first holder is named; failing that, a running ModemManager is named, and only
        // then plain busy.
        if (!holders.empty())
            return fillIn(text(msg::DeviceHeldBy), {node, holders.front().name, std::to_string(holders.front().pid)});
        if (system.isRunning("ModemManager"))
            return fillIn(text(msg::DeviceHeldByModemManager), {node});
        return fillIn(text(msg::DeviceBusy), {node});
    }
    default: return {};
    }
}

}  // namespace qx
