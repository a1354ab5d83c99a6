#pragma once
// Where a program finds its resources and keeps its configuration. A program run from its build
// tree or a portable copy keeps everything beside itself. An installed one (its folder has a
// sibling share/qx4100) finds the language files, the installer log and the help file beside itself
// first, then in share/qx4100, and keeps myini.ini under the user's configuration folder, so it never
// writes into the install prefix.

#include <string>
#include <string_view>

namespace qx {

inline constexpr const char* kShareSubdir = "share/qx4100";

// programDir/../share/qx4100, or empty when the program is not installed.
std::string installedShareDir(const std::string& programDir);

// The file `name` beside the program when it is there, else the installed copy when that is there,
// else the path beside the program (so a message names where the file was expected).
std::string resourcePath(const std::string& programDir, std::string_view name);

// The configuration folder of an installed program: $XDG_CONFIG_HOME/qx4100, where an empty or
// relative XDG_CONFIG_HOME counts as unset, then $HOME/.config/qx4100. Pure: the environment comes in.
std::string userConfigDir(const char* xdgConfigHome, const char* home);

// The folder myini.ini lives in: the program's own folder, or userConfigDir for an installed program.
std::string configDir(const std::string& programDir);

}  // namespace qx
