/*
 * Reads whole files with a size cap and replaces files by writing a temporary file and renaming it
 * over the target. writeFileAtomically first resolves symbolic links at the path to the real
 * target and refuses a folder or an unwritable file. It then sweeps stale temporaries from the
 * target's folder and creates a fresh temporary there with O_EXCL. Next it copies the target's
 * mode bits, writes, syncs and closes the temporary, and renames it over the target, unlinking the
 * temporary on every failure after it exists. Fd owns each descriptor so early returns still close
 * it; randomTempName and isOurTempName share one prefix and character set, so the sweep only
 * touches names this code makes.
 */
#include "files/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <random>

namespace qx {

namespace {

Error systemError(int err) { return makeError(std::strerror(err)); }

// Closes a descriptor when it goes out of scope.
class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    // Closes now and reports the result: a failed close can mean lost data.
    int close()
    {
        const int rc = ::close(fd_);
        fd_ = -1;
        return rc;
    }

private:
    int fd_;
};

// Follows symbolic links at path (not in its folders) to the name of the file they point at.
Result<std::string> resolveLinks(std::string path)
{
    namespace fs = std::filesystem;
    // A chain longer than 40 links, or a loop such as a to b to a, ends with ELOOP.
    for (int depth = 0; depth < 40; ++depth) {
        struct stat st {};
        // A failed lstat also returns the path as it is: a target that does not exist yet, or the
        // end of a dangling link, is the name the new file gets.
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return path;
        std::error_code ec;
        fs::path target = fs::read_symlink(path, ec);
        if (ec)
            return systemError(ec.value());
        // A relative link target counts from the link's own folder: link /a/b/l pointing at "x"
        // gives /a/b/x.
        if (target.is_relative())
            target = fs::path(path).parent_path() / target;
        path = target.string();
    }
    return systemError(ELOOP);
}

Status writeAll(int fd, std::string_view contents)
{
    std::size_t done = 0;
    // write may take fewer bytes than asked, so the loop resumes at the first unwritten byte;
    // EINTR retries without advancing.
    while (done < contents.size()) {
        const ssize_t n = ::write(fd, contents.data() + done, contents.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return systemError(errno);
        }
        done += static_cast<std::size_t>(n);
    }
    return success();
}

constexpr std::string_view kTempPrefix = ".qx-save-";
constexpr std::size_t kTempRandomChars = 8;
constexpr auto kStaleTempAge = std::chrono::minutes(10);

bool isOurTempName(std::string_view name)
{
    // The prefix plus 8 random characters is exactly 17 characters; any other length is not ours.
    if (name.size() != kTempPrefix.size() + kTempRandomChars || name.substr(0, kTempPrefix.size()) != kTempPrefix)
        return false;
    for (char c : name.substr(kTempPrefix.size()))
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')))
            return false;
    return true;
}

// Temporary files of a save that was killed stay behind; one older than ten minutes is no
// longer another copy's save in progress.
void removeStaleTemps(const std::filesystem::path& folder)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    const auto now = fs::file_time_type::clock::now();
    // Any listing error just ends the sweep; the save itself goes on.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (!isOurTempName(it->path().filename().string()))
            continue;
        std::error_code statEc;
        if (!it->is_regular_file(statEc) || statEc)
            continue;
        const auto written = fs::last_write_time(it->path(), statEc);
        // A younger file may belong to another save in progress; removal errors are ignored.
        if (!statEc && now - written > kStaleTempAge)
            fs::remove(it->path(), statEc);
    }
}

std::string randomTempName()
{
    static constexpr char kChars[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    // Each thread seeds its own generator once, so calls share no state across threads.
    thread_local std::mt19937_64 rng{std::random_device{}()};
    // sizeof kChars counts the terminating NUL, so the last valid index is sizeof minus 2, which
    // keeps the NUL out of names.
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kChars - 2);
    std::string name(kTempPrefix);
    for (std::size_t i = 0; i < kTempRandomChars; ++i)
        name += kChars[pick(rng)];
    return name;
}

}  // namespace

Result<CappedRead> readFileCapped(const std::string& path, std::size_t maxBytes)
{
    Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0)
        return systemError(errno);
    CappedRead out;
    std::array<char, 65536> buffer{};
    for (;;) {
        // Reads until end of file instead of trusting the file's size, so an endless source is
        // stopped by the cap.
        const ssize_t n = ::read(fd.get(), buffer.data(), buffer.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return systemError(errno);  // EISDIR for a folder
        }
        if (n == 0)
            break;
        // Passing the cap is a success with tooLarge set, not an error; with a 1 MiB cap, a file
        // one byte larger comes back empty and tooLarge.
        if (out.bytes.size() + static_cast<std::size_t>(n) > maxBytes) {
            out.bytes.clear();
            out.tooLarge = true;
            break;
        }
        out.bytes.append(buffer.data(), static_cast<std::size_t>(n));
    }
    return out;
}

bool pathExists(const std::string& path)
{
    struct stat st {};
    // lstat does not follow the last link, so a dangling link counts as existing.
    return ::lstat(path.c_str(), &st) == 0;
}

Status writeFileAtomically(const std::string& path, std::string_view contents)
{
    auto resolved = resolveLinks(path);
    if (!resolved)
        return resolved.error();
    const std::string target = resolved.value();

    struct stat targetStat {};
    const bool targetExists = ::stat(target.c_str(), &targetStat) == 0;
    if (targetExists && S_ISDIR(targetStat.st_mode))
        return systemError(EISDIR);
    // The rename would replace a file the user protected against writing.
    if (targetExists && ::access(target.c_str(), W_OK) != 0)
        return systemError(errno);

    std::filesystem::path folder = std::filesystem::path(target).parent_path();
    // A bare name like "out.kt6" has no parent path; "." keeps the temporary in the working
    // directory beside it.
    if (folder.empty())
        folder = ".";
    removeStaleTemps(folder);

    // A short name of our own beside the target, so a name near the length limit still saves;
    // O_EXCL makes sure no other file is reused.
    std::string temp;
    int rawFd = -1;
    // EEXIST means the random name is taken, so a new one is tried, up to 100 times; any other
    // error stops at once.
    for (int attempt = 0; attempt < 100 && rawFd < 0; ++attempt) {
        temp = (folder / randomTempName()).string();
        rawFd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (rawFd < 0 && errno != EEXIST)
            return systemError(errno);
    }
    if (rawFd < 0)
        return systemError(EEXIST);
    Fd fd(rawFd);

    auto fail = [&temp](int err) -> Status {
        ::unlink(temp.c_str());
        return systemError(err);
    };

    // The mask keeps the permission, setuid, setgid and sticky bits and drops the file type bits.
    if (targetExists && ::fchmod(fd.get(), targetStat.st_mode & 07777) != 0)
        return fail(errno);
    // writeAll's Status already holds the error text, so it is returned as is after the unlink.
    if (Status written = writeAll(fd.get(), contents); !written) {
        ::unlink(temp.c_str());
        return written;
    }
    // Syncing before the rename keeps a crash from leaving the target's name on data not yet on
    // disk.
    if (::fsync(fd.get()) != 0)
        return fail(errno);
    // After this, fd_ is -1 and the destructor does nothing.
    if (fd.close() != 0)
        return fail(errno);
    // The rename stays within one folder, so it replaces the target in one step: readers see the
    // old file or the new one.
    if (::rename(temp.c_str(), target.c_str()) != 0)
        return fail(errno);
    return success();
}

}  // namespace qx
