/*
 * Stores and rotates backup pairs in one folder. saveBackup picks a free name from the local time
 * stamp, adding "-2", "-3" and so on while either file of that name exists. It writes the channel
 * file, then the image, and removes the channel file again if the image fails; finally it prunes.
 * listBackups counts only .kt6 and .bin names that parseStem accepts, merges the two files of a
 * pair into one path, and sorts by stamp and then numeric suffix, an order pruneBackups relies on
 * to delete from the oldest.
 */
#include "files/backup.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string_view>

#include "files/atomic_file.h"
#include "files/channel_file.h"

namespace qx {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kChannelExtension = ".kt6";
constexpr std::string_view kImageExtension = ".bin";

bool allDigits(std::string_view s)
{
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "YYYYMMDD-HHMMSS" or "YYYYMMDD-HHMMSS-N": the second, and the suffix (1 without one).
struct Stem {
    std::string stamp;
    unsigned long suffix = 1;
};

std::optional<Stem> parseStem(std::string_view name)
{
    // The stamp is 8 digits, a dash and 6 digits: "20261211-143005" passes, "2026-12-11" does not.
    if (name.size() < 15 || !allDigits(name.substr(0, 8)) || name[8] != '-' || !allDigits(name.substr(9, 6)))
        return std::nullopt;
    // The suffix stays 1 without a dash part, so a plain stamp sorts before its "-2".
    Stem stem{std::string(name.substr(0, 15))};
    if (name.size() == 15)
        return stem;
    const std::string_view rest = name.substr(15);
    // A dash and then 1 to 5 digits without a leading zero; "-0" and "-01" are refused.
    if (rest.size() < 2 || rest.size() > 6 || rest[0] != '-' || !allDigits(rest.substr(1)) || rest[1] == '0')
        return std::nullopt;
    // Comparing numbers puts "-10" after "-9", where text order would put it first.
    stem.suffix = std::strtoul(std::string(rest.substr(1)).c_str(), nullptr, 10);
    return stem;
}

std::string stampOf(std::time_t when)
{
    std::tm local{};
    localtime_r(&when, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
    return buf;
}

}  // namespace

std::string backupFolder()
{
    const char* data = std::getenv("XDG_DATA_HOME");
    fs::path base;
    if (data && data[0] == '/') {
        base = data;
    } else {
        const char* home = std::getenv("HOME");
        // The empty result is what saveBackup reports as "no backup folder".
        if (!home || home[0] != '/')
            return {};
        base = fs::path(home) / ".local" / "share";
    }
    return (base / "qx4100" / "backups").string();
}

std::vector<std::string> listBackups(const std::string& folder)
{
    struct Entry {
        Stem stem;
        std::string path;
    };
    std::vector<Entry> entries;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // The extension is what follows the last dot.
        const std::size_t dot = name.rfind('.');
        if (dot == std::string::npos)
            continue;
        const std::string_view extension = std::string_view(name).substr(dot);
        if (extension != kChannelExtension && extension != kImageExtension)
            continue;
        auto stem = parseStem(std::string_view(name).substr(0, dot));
        if (!stem)
            continue;
        const std::string path = (fs::path(folder) / name.substr(0, dot)).string();
        // The .kt6 and .bin of one pair give the same path; only the first is kept.
        if (std::none_of(entries.begin(), entries.end(), [&](const Entry& e) { return e.path == path; }))
            entries.push_back({*stem, path});
    }
    // Stamps are fixed-width digits, so comparing them as text is chronological.
    std::sort(entries.begin(), entries.end(), [](const Entry& x, const Entry& y) {
        return x.stem.stamp != y.stem.stamp ? x.stem.stamp < y.stem.stamp : x.stem.suffix < y.stem.suffix;
    });
    std::vector<std::string> out;
    out.reserve(entries.size());
    for (Entry& e : entries)
        out.push_back(std::move(e.path));
    return out;
}

void pruneBackups(const std::string& folder, std::size_t keep)
{
    const std::vector<std::string> all = listBackups(folder);
    // Written as i + keep so a keep larger than the count does not underflow: with 503 backups and
    // keep 500, the three oldest go. Removal errors, such as a missing half, are ignored.
    for (std::size_t i = 0; i + keep < all.size(); ++i) {
        std::error_code ec;
        fs::remove(all[i] + std::string(kChannelExtension), ec);
        fs::remove(all[i] + std::string(kImageExtension), ec);
    }
}

Result<SavedBackup> saveBackup(const std::string& folder, const Codeplug& doc, std::span<const std::uint8_t> image,
                               std::time_t when)
{
    if (folder.empty())
        return makeError("no backup folder (neither XDG_DATA_HOME nor HOME is set)");
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec)
        return makeError(folder + ": " + ec.message());

    const std::string stamp = stampOf(when);
    std::string stem;
    // Stops at the first n for which neither file exists, dangling links included.
    for (unsigned n = 1;; ++n) {
        stem = (fs::path(folder) / (n == 1 ? stamp : stamp + "-" + std::to_string(n))).string();
        if (!pathExists(stem + std::string(kChannelExtension)) && !pathExists(stem + std::string(kImageExtension)))
            break;
    }
    SavedBackup saved{stem + std::string(kChannelExtension), stem + std::string(kImageExtension)};
    // If the channel file fails, nothing has been written.
    if (Status s = saveChannelFile(saved.channelFile, doc); !s)
        return s.error();
    const std::string_view bytes(reinterpret_cast<const char*>(image.data()), image.size());
    if (Status s = writeFileAtomically(saved.image, bytes); !s) {
        // Removes the channel file just written, so a failed image leaves no half pair.
        fs::remove(saved.channelFile, ec);
        return s.error().withContext(saved.image);
    }
    // Pruning after the write counts the new backup among those kept.
    pruneBackups(folder, kMaxBackups);
    return saved;
}

}  // namespace qx
