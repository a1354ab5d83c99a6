#pragma once
// The backup every complete read of a radio leaves behind: the document as a channel file and,
// beside it, the 4096-byte memory image as read (unread bytes FF), since a channel file cannot hold
// everything the radio held (password, Change Password, Key Assignment 2). Named by local date and
// time ("20261211-143005.kt6" and ".bin"; "-2", "-3"... when a second holds more than one).

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <span>
#include <string>
#include <vector>

#include "model/result.h"

namespace qx {

class Codeplug;

inline constexpr std::size_t kMaxBackups = 500;
inline constexpr std::size_t kBackupImageBytes = 4096;

// $XDG_DATA_HOME/qx4100/backups; an unset, empty or relative XDG_DATA_HOME counts as
// $HOME/.local/share. Empty when neither gives an absolute folder.
std::string backupFolder();

struct SavedBackup {
    std::string channelFile;  // full path of the .kt6
    std::string image;        // full path of the .bin
};

// Creates the folder when missing, writes both files atomically under the name of when (local
// time) and then removes the oldest backups beyond kMaxBackups. A backup that cannot be written
// leaves no half pair behind. The error names the path and the system's reason.
Result<SavedBackup> saveBackup(const std::string& folder, const Codeplug& doc, std::span<const std::uint8_t> image,
                               std::time_t when);

// The backups in folder, oldest first, as the path without ".kt6"/".bin". Only names of the backup
// pattern count; nothing else in the folder is ever listed or removed.
std::vector<std::string> listBackups(const std::string& folder);

// Removes the oldest backups (both files) until at most keep remain.
void pruneBackups(const std::string& folder, std::size_t keep);

}  // namespace qx
