// The real machine behind SystemView: libudev for the tty devices, stat() for the nodes, /proc for
// the processes.

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <grp.h>
#include <libudev.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

#include "link/serial_devices.h"

namespace qx {

namespace {

namespace fs = std::filesystem;

// Falls back to the number as text when the group database has no entry, e.g. "1001".
std::string groupName(gid_t gid)
{
    if (const group* g = getgrgid(gid))
        return g->gr_name;
    return std::to_string(gid);
}

// Only /proc entries whose names are all digits are processes; entries such as self or sys are
// skipped.
bool isProcessFolder(const fs::directory_entry& e)
{
    const std::string name = e.path().filename().string();
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) { return std::isdigit(c); });
}

// The first line of comm; empty when it cannot be read, for instance once the process has ended.
std::string processName(const fs::path& folder)
{
    std::ifstream comm(folder / "comm");
    std::string name;
    std::getline(comm, name);
    return name;
}

class MachineView : public SystemView {
public:
    std::vector<TtyRecord> ttyDevices() const override
    {
        std::vector<TtyRecord> records;
        udev* u = udev_new();
        // An empty list when libudev cannot be started; every udev object created here is released
        // before returning.
        if (!u)
            return records;
        udev_enumerate* e = udev_enumerate_new(u);
        udev_enumerate_add_match_subsystem(e, "tty");
        udev_enumerate_scan_devices(e);
        udev_list_entry* entry = nullptr;
        udev_list_entry_foreach(entry, udev_enumerate_get_list_entry(e))
        {
            udev_device* d = udev_device_new_from_syspath(u, udev_list_entry_get_name(entry));
            // A device whose syspath cannot be opened is skipped.
            if (!d)
                continue;
            records.push_back(record(d));
            udev_device_unref(d);
        }
        udev_enumerate_unref(e);
        udev_unref(u);
        return records;
    }

    UserIdentity user() const override
    {
        // The primary group goes first; supplementary groups are added only when the second
        // getgroups call returns the same count as the first, otherwise only the primary group
        // remains.
        UserIdentity id{getuid(), {getgid()}};
        const int count = getgroups(0, nullptr);
        if (count > 0) {
            std::vector<gid_t> more(static_cast<std::size_t>(count));
            if (getgroups(count, more.data()) == count)
                id.groups.insert(id.groups.end(), more.begin(), more.end());
        }
        return id;
    }

    std::vector<DeviceHolder> holders(const std::string& node) const override
    {
        std::vector<DeviceHolder> found;
        std::error_code ec;
        // The node is resolved to its real path, so a by-id link and the name it points to both
        // match the descriptor targets; a node that cannot be resolved has no holders.
        const fs::path target = fs::canonical(node, ec);
        if (ec)
            return found;
        // This process is skipped, so its own open port is not reported as a holder.
        const std::string self = std::to_string(getpid());
        for (const auto& proc : fs::directory_iterator("/proc", ec)) {
            if (!isProcessFolder(proc) || proc.path().filename() == self)
                continue;
            // Another user's descriptors are not readable: those processes are passed over.
            std::error_code fdError;
            for (const auto& fd : fs::directory_iterator(proc.path() / "fd", fdError)) {
                std::error_code linkError;
                // A process is listed once, at its first descriptor that points at the node.
                if (fs::read_symlink(fd.path(), linkError) == target && !linkError) {
                    found.push_back({static_cast<pid_t>(std::stol(proc.path().filename().string())),
                                     processName(proc.path())});
                    break;
                }
            }
        }
        return found;
    }

    std::string groupOf(const std::string& path) const override
    {
        struct stat st{};
        // stat follows links, so a by-id path reports the group of the device node it names.
        return ::stat(path.c_str(), &st) == 0 ? groupName(st.st_gid) : std::string();
    }

    bool isRunning(const std::string& name) const override
    {
        std::error_code ec;
        // An unreadable /proc gives false.
        for (const auto& proc : fs::directory_iterator("/proc", ec))
            if (isProcessFolder(proc) && processName(proc.path()) == name)
                return true;
        return false;
    }

private:
    static TtyRecord record(udev_device* d)
    {
        TtyRecord r;
        if (const char* node = udev_device_get_devnode(d))
            r.node = node;
        const char* devpath = udev_device_get_devpath(d);
        // The virtual flag rests only on the sysfs device path lying under /devices/virtual/.
        r.virtualDevice = devpath && std::string_view(devpath).starts_with("/devices/virtual/");
        // uartType stays empty for devices without a type attribute, which isSerialPort lets
        // through.
        if (const char* type = udev_device_get_sysattr_value(d, "type"))
            r.uartType = type;
        udev_list_entry* entry = nullptr;
        udev_list_entry_foreach(entry, udev_device_get_devlinks_list_entry(d)) r.links.emplace_back(
            udev_list_entry_get_name(entry));
        udev_list_entry_foreach(entry, udev_device_get_properties_list_entry(d))
        {
            const std::string_view key = udev_list_entry_get_name(entry);
            // Only ID_ properties that have a value are kept.
            if (key.starts_with("ID_"))
                if (const char* value = udev_list_entry_get_value(entry))
                    r.properties.emplace(key, value);
        }
        struct stat st{};
        // When the node cannot be stat'ed, owner, group and mode stay 0, so canOpenReadWrite
        // denies access to everyone but root.
        if (!r.node.empty() && ::stat(r.node.c_str(), &st) == 0) {
            r.owner = st.st_uid;
            r.group = st.st_gid;
            // Only the permission bits are kept, without the file-type bits.
            r.mode = st.st_mode & 07777;
            r.groupName = groupName(st.st_gid);
        }
        return r;
    }
};

}  // namespace

std::unique_ptr<SystemView> systemView() { return std::make_unique<MachineView>(); }

}  // namespace qx
