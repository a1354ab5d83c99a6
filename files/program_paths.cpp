/*
 * Decides where resources and the configuration live. A program counts as installed when
 * kShareSubdir exists as a folder under the parent of its folder. In that case resources fall back
 * to that share folder, and the configuration moves to the user's configuration folder; otherwise
 * both stay beside the program.
 */
#include "files/program_paths.h"

#include <cstdlib>
#include <filesystem>
#include <pwd.h>
#include <system_error>
#include <unistd.h>

namespace qx {

namespace fs = std::filesystem;

namespace {

bool isFile(const fs::path& p)
{
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

// A null pointer and a relative path both count as not absolute.
bool isAbsolute(const char* path) { return path && path[0] == '/'; }

}  // namespace

std::string installedShareDir(const std::string& programDir)
{
    const fs::path share = fs::path(programDir).parent_path() / kShareSubdir;
    std::error_code ec;
    // An empty string means "not installed", and configDir and resourcePath both test for that.
    return fs::is_directory(share, ec) ? share.lexically_normal().string() : std::string();
}

std::string resourcePath(const std::string& programDir, std::string_view name)
{
    const fs::path beside = fs::path(programDir) / name;
    if (isFile(beside))
        return beside.string();
    if (const std::string share = installedShareDir(programDir); !share.empty()) {
        const fs::path installed = fs::path(share) / name;
        if (isFile(installed))
            return installed.string();
    }
    // When the file is in neither place, the path beside the program is returned, so a later error
    // names that path.
    return beside.string();
}

std::string userConfigDir(const char* xdgConfigHome, const char* home)
{
    // A relative XDG_CONFIG_HOME is ignored. With no HOME either, the result is the relative path
    // ".config/qx4100".
    if (isAbsolute(xdgConfigHome))
        return (fs::path(xdgConfigHome) / "qx4100").string();
    return (fs::path(home ? home : "") / ".config" / "qx4100").string();
}

std::string configDir(const std::string& programDir)
{
    if (installedShareDir(programDir).empty())
        return programDir;
    const char* home = std::getenv("HOME");
    // A relative HOME is treated the same as a missing one.
    if (!isAbsolute(home)) {
        // A service account may have no HOME: ask the password database.
        if (const passwd* pw = getpwuid(getuid()))
            home = pw->pw_dir;
    }
    return userConfigDir(std::getenv("XDG_CONFIG_HOME"), home);
}

}  // namespace qx
