// The serial-device list and the advice on a port that cannot be opened, over a machine the test
// describes: which ttys udev reports, who the user is, who holds a device.

#include <gtest/gtest.h>

#include <cerrno>
#include <map>
#include <string>
#include <vector>

#include "files/language.h"
#include "link/serial_devices.h"

namespace qx {
namespace {

// Stands in for the machine: each SystemView query answers from a public field the test fills in.
// An unknown node or path gives an empty holder list or an empty group name, and isRunning matches
// a program name exactly.
class FakeMachine : public SystemView {
public:
    std::vector<TtyRecord> ttys;
    // User 1000 is in groups 1000 and 24 but not 20, so by default a group-20 device with mode
    // 0660, like usbAdapter's, reports no permission.
    UserIdentity who{1000, {1000, 24}};
    std::map<std::string, std::vector<DeviceHolder>> held;
    std::map<std::string, std::string> groups;
    std::vector<std::string> running;

    std::vector<TtyRecord> ttyDevices() const override { return ttys; }
    UserIdentity user() const override { return who; }
    std::vector<DeviceHolder> holders(const std::string& node) const override
    {
        const auto it = held.find(node);
        return it == held.end() ? std::vector<DeviceHolder>{} : it->second;
    }
    std::string groupOf(const std::string& path) const override
    {
        const auto it = groups.find(path);
        return it == groups.end() ? std::string() : it->second;
    }
    bool isRunning(const std::string& name) const override
    {
        return std::find(running.begin(), running.end(), name) != running.end();
    }
};

// A USB adapter as udev describes it: a by-path and a by-id link, raw and database vendor and
// model names, and USB ids. It belongs to root and to group 20 (dialout) with mode 0660. The
// description test shows that only the database names and the by-id link reach the listing.
TtyRecord usbAdapter()
{
    TtyRecord r;
    r.node = "/dev/ttyUSB0";
    r.links = {"/dev/serial/by-path/pci-0000:00:14.0-usb-0:2:1.0-port0",
               "/dev/serial/by-id/usb-Prolific_Technology_Inc._USB-Serial_Controller-if00-port0"};
    r.properties = {{"ID_VENDOR", "Prolific_Technology_Inc."},
                    {"ID_VENDOR_FROM_DATABASE", "Prolific Technology, Inc."},
                    {"ID_MODEL", "USB-Serial_Controller"},
                    {"ID_MODEL_FROM_DATABASE", "PL2303 Serial Port / Mobile Action MA-8910P"},
                    {"ID_VENDOR_ID", "067b"},
                    {"ID_MODEL_ID", "2303"}};
    r.owner = 0;
    r.group = 20;
    r.mode = 0660;
    r.groupName = "dialout";
    return r;
}

// Loads the English string table once, on the first call, into a function-local static; the
// returned lookup captures nothing and reads that static, so it stays usable after this function
// returns.
TextLookup english()
{
    static const StringTable table = loadStringTable(QX_LANG_DIR "/english.lng").value();
    return [](int n) { return table.text(n); };
}

// Virtual ttys, a UART whose type is 0 and a record without a node are left out; the remaining
// three come back in node-name order, not in the order udev gave them.
TEST(SerialDevices, OnlyDevicesThatCanBeSerialPortsAreListedByNodeName)
{
    FakeMachine m;
    TtyRecord console;
    console.node = "/dev/tty1";
    console.virtualDevice = true;
    TtyRecord ptmx;
    ptmx.node = "/dev/ptmx";
    ptmx.virtualDevice = true;
    TtyRecord noUart;
    noUart.node = "/dev/ttyS3";
    noUart.uartType = "0";
    TtyRecord uart;
    uart.node = "/dev/ttyS0";
    uart.uartType = "4";
    TtyRecord acm;
    acm.node = "/dev/ttyACM0";
    acm.properties = {{"ID_VENDOR", "Silicon_Labs"}, {"ID_MODEL", "CP2102_USB_to_UART"}};
    TtyRecord noNode;
    m.ttys = {usbAdapter(), console, noUart, uart, acm, ptmx, noNode};

    std::vector<std::string> nodes;
    for (const SerialDevice& d : serialDevices(m))
        nodes.push_back(d.node);
    EXPECT_EQ(nodes, (std::vector<std::string>{"/dev/ttyACM0", "/dev/ttyS0", "/dev/ttyUSB0"}));
}

// A line is the node, a description, the by-id link when there is one, and the access. Without
// database names the raw ID_VENDOR and ID_MODEL appear with underscores turned to spaces
// (Silicon_Labs becomes Silicon Labs), followed by the ids in brackets. The plain UART gets no
// description.
TEST(SerialDevices, ALineNamesTheDeviceItsUsbDescriptionStableNameAndAccess)
{
    FakeMachine m;
    TtyRecord acm;
    acm.node = "/dev/ttyACM0";
    acm.properties = {{"ID_VENDOR", "Silicon_Labs"}, {"ID_MODEL", "CP2102_USB_to_UART"}, {"ID_VENDOR_ID", "10c4"},
                      {"ID_MODEL_ID", "ea60"}};
    // Read-write for everyone, so this one can be opened whatever the user's groups.
    acm.mode = 0666;
    TtyRecord uart;
    uart.node = "/dev/ttyS0";
    uart.uartType = "4";
    uart.mode = 0660;
    uart.group = 20;
    uart.groupName = "dialout";
    m.ttys = {usbAdapter(), acm, uart};
    m.who = {1000, {1000}};  // not in dialout

    EXPECT_EQ(describeDevices(serialDevices(m), english()),
              "/dev/ttyACM0  Silicon Labs CP2102 USB to UART [10c4:ea60]  can be opened\n"
              "/dev/ttyS0  no permission (group dialout)\n"
              "/dev/ttyUSB0  Prolific Technology, Inc. PL2303 Serial Port / Mobile Action MA-8910P [067b:2303]"
              "  /dev/serial/by-id/usb-Prolific_Technology_Inc._USB-Serial_Controller-if00-port0"
              "  no permission (group dialout)\n");
    // An empty list turns into a hint about the cable rather than an empty string.
    EXPECT_EQ(describeDevices({}, english()), "No serial device found: is the cable plugged in?\n");
}

// The rows follow the usual Unix rule: owner bits when the user owns the device, otherwise group
// bits if the user is in its group, otherwise the other bits, with uid 0 always passing; both read
// and write must be granted. So 0640 fails for a group member, and 0060 fails for an owner who is
// also in the group.
TEST(SerialDevices, ReadWriteAccessFollowsOwnerGroupAndOtherBits)
{
    struct Row {
        const char* name;
        uid_t owner;
        gid_t group;
        mode_t mode;
        UserIdentity user;
        bool accessible;
    } const rows[] = {
        {"member of the device's group", 0, 20, 0660, {1000, {1000, 20}}, true},
        {"not a member", 0, 20, 0660, {1000, {1000, 24}}, false},
        {"the group may only read", 0, 20, 0640, {1000, {20}}, false},
        {"owner with read and write", 1000, 20, 0600, {1000, {1000}}, true},
        {"owner bits decide for the owner, not the group's", 1000, 20, 0060, {1000, {20}}, false},
        {"anyone may read and write", 0, 20, 0666, {1000, {1000}}, true},
        {"root may always", 0, 20, 0000, {0, {0}}, true},
    };
    for (const Row& r : rows) {
        TtyRecord d;
        d.owner = r.owner;
        d.group = r.group;
        d.mode = r.mode;
        EXPECT_EQ(canOpenReadWrite(d, r.user), r.accessible) << r.name;
    }
}

// The advice depends on the errno. ENOENT adds the device listing or the cable hint. EACCES names
// the group from groupOf together with the usermod command. EBUSY names holders with their pids,
// or else a running ModemManager. Any other error, EIO here, gives an empty string.
TEST(PortOpenAdvice, SaysWhatToDoForEachCause)
{
    FakeMachine m;
    m.ttys = {usbAdapter()};
    m.groups = {{"/dev/ttyUSB0", "dialout"}, {"/dev/ttyACM0", "uucp"}};
    m.held = {{"/dev/ttyUSB1", {{4242, "minicom"}}}};
    const TextLookup text = english();

    EXPECT_EQ(portOpenAdvice("/dev/ttyUSB3", ENOENT, text, m),
              "The device /dev/ttyUSB3 does not exist.\nSerial devices present:\n"
              "/dev/ttyUSB0  Prolific Technology, Inc. PL2303 Serial Port / Mobile Action MA-8910P [067b:2303]"
              "  /dev/serial/by-id/usb-Prolific_Technology_Inc._USB-Serial_Controller-if00-port0"
              "  no permission (group dialout)");
    EXPECT_EQ(portOpenAdvice("/dev/ttyACM0", EACCES, text, m),
              "You may not open /dev/ttyACM0: it belongs to the group uucp.\n"
              "Add yourself to that group with: sudo usermod -aG uucp $USER, then log out and in again.");
    EXPECT_EQ(portOpenAdvice("/dev/ttyUSB1", EBUSY, text, m),
              "/dev/ttyUSB1 is in use by another program: minicom (process 4242).");
    EXPECT_EQ(portOpenAdvice("/dev/ttyUSB0", EBUSY, text, m), "/dev/ttyUSB0 is in use by another program.");
    m.running = {"ModemManager"};
    EXPECT_EQ(portOpenAdvice("/dev/ttyUSB0", EBUSY, text, m),
              "/dev/ttyUSB0 is in use by another program; ModemManager is running and is the likely holder.");
    EXPECT_EQ(portOpenAdvice("/dev/ttyUSB0", EIO, text, m), "") << "nothing to advise";

    m.ttys.clear();
    EXPECT_EQ(portOpenAdvice("/dev/ttyUSB0", ENOENT, text, m),
              "The device /dev/ttyUSB0 does not exist.\nNo serial device found: is the cable plugged in?");
    // /dev/ttyX has no group in the fake, so the advice falls back to dialout.
    EXPECT_EQ(portOpenAdvice("/dev/ttyX", EACCES, text, m),
              "You may not open /dev/ttyX: it belongs to the group dialout.\n"
              "Add yourself to that group with: sudo usermod -aG dialout $USER, then log out and in again.")
        << "the usual group when the device's cannot be seen";
}

}  // namespace
}  // namespace qx
