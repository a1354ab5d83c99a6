/*
 * Reads and writes the program's INI configuration through IniFile. loadConfiguration takes each
 * shell value only when it is in its allowed set and otherwise keeps the Configuration default.
 * saveConfiguration starts from the file already on disk, overwrites only its own keys and
 * replaces the file atomically. kBandListKeys links each of the four band lists, by index in
 * BandListId order, to its section and key names, and load and save walk it in that same order.
 * portDevicePath resolves "COM1".."COM4" to the devices loaded from section "ports".
 */
#include "files/config.h"

#include <algorithm>
#include <filesystem>

#include "files/atomic_file.h"
#include "files/ini_file.h"
#include "files/program_paths.h"

namespace qx {

namespace {

constexpr std::string_view kOpen = "open";
constexpr std::string_view kPorts = "ports";

// Each band list keeps its own key names.
struct BandListKeys {
    std::string_view section;
    std::string_view countKey;
    std::string_view entryPrefix;
    std::string_view selectedKey;
};

// Example: list 1 (kBand1Tx) stores its count under "list2count" in section "list1_tx", and its
// entry 3 under "com2bo3".
constexpr std::array<BandListKeys, 4> kBandListKeys{{
    {"list1_rx", "listcount", "combo", "listnow"},
    {"list1_tx", "list2count", "com2bo", "list2now"},
    {"list2_rx", "list3count", "com3bo", "list3now"},
    {"list2_tx", "list4count", "com4bo", "list4now"},
}};

std::string entryKey(const BandListKeys& keys, int index)
{
    return std::string(keys.entryPrefix) + std::to_string(index);
}

// The index is zero-based and the key one-based: portKey(0) is "com1" and portKey(3) is "com4".
std::string portKey(int index) { return "com" + std::to_string(index + 1); }

// Returns the value only when it is present and equal to one of the allowed values, otherwise the
// fallback. Example: skin=5 with allowed {1, 2, 3} gives the fallback, the default 1.
int oneOf(std::optional<int> value, std::initializer_list<int> allowed, int fallback)
{
    if (!value)
        return fallback;
    for (int a : allowed)
        if (*value == a)
            return *value;
    return fallback;
}

// An oversized file counts as unreadable.
Result<std::string> readIniBytes(const std::string& path)
{
    // A read failure passes its own error through. A file over kMaxInputFileBytes reports a size
    // error instead of giving partial bytes.
    auto read = readFileCapped(path, kMaxInputFileBytes);
    if (!read)
        return read.error();
    if (read.value().tooLarge)
        return makeError("File too large");
    return std::move(read).value().bytes;
}

IniFile readIni(const std::string& path)
{
    auto bytes = readIniBytes(path);
    // A failed or oversized read parses as an empty IniFile, so every lookup misses and the
    // callers fall back to their defaults.
    return IniFile::fromGb18030(bytes.ok() ? bytes.value() : std::string());
}

}  // namespace

std::string configPath(const std::string& programDir)
{
    return (std::filesystem::path(configDir(programDir)) / kConfigFileName).string();
}

Configuration loadConfiguration(const std::string& path)
{
    const IniFile ini = readIni(path);
    Configuration config;
    config.com = oneOf(ini.intValue(kOpen, "com"), {1, 2, 3, 4}, config.com);
    config.commode = oneOf(ini.intValue(kOpen, "commode"), {kSingleHeadMode, kDualHeadMode}, config.commode);
    config.skin = oneOf(ini.intValue(kOpen, "skin"), {1, 2, 3}, config.skin);
    // The fallback is 0 rather than the field's default, so any value other than 1, including a
    // missing key, reads as false.
    config.fast = oneOf(ini.intValue(kOpen, "fast"), {0, 1}, 0) == 1;
    config.verify = oneOf(ini.intValue(kOpen, "verify"), {0, 1}, 0) == 1;

    for (std::size_t id = 0; id < kBandListKeys.size(); ++id) {
        const BandListKeys& keys = kBandListKeys[id];
        BandList& list = config.bandLists[id];
        // A negative stored count is clamped to 0, which gives an empty list.
        const int stored = std::max(ini.intValue(keys.section, keys.countKey).value_or(0), 0);
        // A count past the cap is damage: take only the entries that are there, not 256 fillers.
        for (int i = 0; i < std::min(stored, kMaxBandListEntries); ++i) {
            auto entry = ini.value(keys.section, entryKey(keys, i));
            // Example: listcount=3 with only combo0 and combo2 present takes three entries, and
            // combo1 becomes kDefaultBandRange. With listcount=1000 only the keys actually present
            // among combo0..combo255 are taken, with no fillers.
            if (entry || stored <= kMaxBandListEntries)
                list.entries.push_back(entry.value_or(kDefaultBandRange));
        }
        const int count = static_cast<int>(list.entries.size());
        const int selected = ini.intValue(keys.section, keys.selectedKey).value_or(0);
        // The selection is checked against the entries actually loaded. Example: listnow=5 with
        // three entries gives -1.
        list.selected = (selected >= 0 && selected < count) ? selected : -1;
    }

    for (int i = 0; i < kPortCount; ++i) {
        const auto device = ini.value(kPorts, portKey(i));
        // An empty or missing device keeps the built-in default path for that port.
        if (device && !device->empty())
            config.portDevices[static_cast<std::size_t>(i)] = *device;
    }
    return config;
}

Status saveConfiguration(const std::string& path, const Configuration& config)
{
    std::error_code ec;
    // The absolute path is used only for the error text and for the folder to create. If it cannot
    // be formed, the message shows the given path and full is empty, so no folder is created.
    std::filesystem::path full = std::filesystem::absolute(path, ec);
    const std::string shown = ec ? path : full.string();
    const Error failure = makeError("Unable to write to " + shown);

    // Start from what is on disk so keys and sections of others survive. A file that exists but
    // cannot be read is not replaced: that would lose them.
    IniFile ini;
    // A dangling link names the file to create, as for a channel file.
    const bool exists = std::filesystem::exists(path, ec);
    // If it cannot be told whether the file exists, the save fails rather than risk replacing a
    // file it could not read.
    if (ec)
        return failure;
    if (exists) {
        auto bytes = readIniBytes(path);
        if (!bytes)
            return failure;
        ini = IniFile::fromGb18030(bytes.value());
    }

    ini.setInt(kOpen, "com", config.com);
    ini.setInt(kOpen, "commode", config.commode);
    ini.setInt(kOpen, "skin", config.skin);
    ini.setInt(kOpen, "fast", config.fast ? 1 : 0);
    ini.setInt(kOpen, "verify", config.verify ? 1 : 0);
    for (std::size_t id = 0; id < kBandListKeys.size(); ++id) {
        const BandListKeys& keys = kBandListKeys[id];
        const BandList& list = config.bandLists[id];
        const int count = static_cast<int>(list.entries.size());
        // The selection is written with the same range rule the load applies, so an out-of-range
        // index is stored as -1.
        ini.setInt(keys.section, keys.selectedKey, (list.selected >= 0 && list.selected < count) ? list.selected : -1);
        ini.setInt(keys.section, keys.countKey, count);
        for (int i = 0; i < count; ++i)
            ini.set(keys.section, entryKey(keys, i), list.entries[static_cast<std::size_t>(i)]);
    }
    for (int i = 0; i < kPortCount; ++i)
        ini.set(kPorts, portKey(i), config.portDevices[static_cast<std::size_t>(i)]);

    // The user's configuration folder does not exist before an installed program's first save.
    if (!exists && !full.empty())
        std::filesystem::create_directories(full.parent_path(), ec);
    // If the folder could not be created, this write fails and the save reports the same failure
    // error.
    if (!writeFileAtomically(path, ini.toGb18030()))
        return failure;
    return success();
}

// The file is read again on every call. A missing file or key gives 2, and any other stored
// integer is returned unchanged.
int fileDialogLanguage(const std::string& path) { return readIni(path).intValue(kOpen, "language").value_or(2); }

std::string portDevicePath(const Configuration& config, std::string_view portName)
{
    // Example: "com3" gives portDevices[2]. "COM5", "COM10" or "/dev/ttyS0" are returned as given.
    if (portName.size() == 4 && (portName[0] == 'C' || portName[0] == 'c') &&
        (portName[1] == 'O' || portName[1] == 'o') && (portName[2] == 'M' || portName[2] == 'm') &&
        portName[3] >= '1' && portName[3] <= '4')
        return config.portDevices[static_cast<std::size_t>(portName[3] - '1')];
    return std::string(portName);
}

}  // namespace qx
