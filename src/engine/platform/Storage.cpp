/*
 * Finds the application's folders, and reads and replaces whole files. The three folder getters go
 * through Folder, which picks a path from the override or the environment, makes it, and falls
 * back to a temporary folder remembered in Roots. WriteFileAtomic and RemoveLeftoverTemporaries
 * share one naming scheme for temporaries, so a change to it must be made in both.
 */
#include "engine/platform/Storage.h"

#include "engine/core/Errors.h"
#include "engine/core/StaticReset.h"

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Engine {

namespace fs = std::filesystem;

namespace {

constexpr const char* AppFolder = "wrenfold";

// Every field after Lock is read and changed only with Lock held.
struct Roots {
    std::mutex Lock;
    std::optional<fs::path> Override;
    /// The stand-ins of folders that could not be made, by the folder they replace.
    std::map<fs::path, fs::path> RunFolders;
    std::optional<std::string> Unavailable;
};
Roots& TheRoots() {
    // Never deleted, so the folders can still be asked for while other statics are being
    // destroyed.
    static Roots* roots = new Roots();
    return *roots;
}

// An unset, empty or relative variable counts as absent. With HOME=/home/me and no XDG_CONFIG_HOME
// the result is /home/me/.config; HOME is not looked at when the variable serves.
fs::path Xdg(const char* variable, const char* fallbackBelowHome) {
    if (const char* value = std::getenv(variable); value && *value && fs::path(value).is_absolute())
        return fs::path(value);
    const char* home = std::getenv("HOME");
    if (!home || !*home)
        throw Error("Neither " + std::string(variable) +
                    " nor HOME is set; no folder for the application's files");
    return fs::path(home) / fallbackBelowHome;
}

/// Whether a file can be made in the folder: a folder of someone else's, or on a read-only
/// disk, exists but takes nothing.
bool CanWriteIn(const fs::path& folder) { return ::access(folder.c_str(), W_OK | X_OK) == 0; }

fs::path Folder(const char* kind, const char* variable, const char* fallback) {
    auto& roots = TheRoots();
    std::lock_guard lock(roots.Lock);
    // Under an override the application's folder name is left out: root /tmp/t gives
    // /tmp/t/config, and the environment is not read.
    fs::path folder = roots.Override ? *roots.Override / kind : Xdg(variable, fallback) / AppFolder;
    // A folder once replaced stays replaced until ReleaseRunFolders, so that files written earlier
    // in the run are found again.
    if (auto known = roots.RunFolders.find(folder); known != roots.RunFolders.end())
        return known->second;
    std::error_code error;
    fs::create_directories(folder, error);
    if (!error && CanWriteIn(folder))
        return folder;
    // Taken now because the call for the temporary directory reuses the error variable.
    std::string why = error ? error.message() : std::string(std::strerror(EACCES));
    std::string pattern = (fs::temp_directory_path(error) / "wrenfold-run-XXXXXX").string();
    // mkdtemp makes the folder, open to its owner alone, and writes the final name over the X's in
    // the string, which is then stored and returned.
    if (error || !::mkdtemp(pattern.data()))
        throw Error("Cannot make the folder " + folder.string() + " (" + why +
                    "), nor one for the run in the temporary directory");
    roots.RunFolders.emplace(folder, pattern);
    // The first reason is kept; later replacements in the same run do not change it.
    if (!roots.Unavailable)
        roots.Unavailable = "The folder " + folder.string() + " cannot be written (" + why + ")";
    return pattern;
}

[[noreturn]] void Fail(const std::string& what, const fs::path& path) {
    throw Error(what + " " + path.string() + ": " + std::strerror(errno));
}

} // namespace

fs::path Storage::DataFolder() { return Folder("data", "XDG_DATA_HOME", ".local/share"); }
fs::path Storage::ConfigFolder() { return Folder("config", "XDG_CONFIG_HOME", ".config"); }
fs::path Storage::CacheFolder() { return Folder("cache", "XDG_CACHE_HOME", ".cache"); }

std::optional<std::string> Storage::Unavailable() {
    auto& roots = TheRoots();
    std::lock_guard lock(roots.Lock);
    return roots.Unavailable;
}

// Paths handed out earlier may lead to removed folders after this; the next getter call tries the
// real folder again. Removal errors are ignored.
void Storage::ReleaseRunFolders() {
    auto& roots = TheRoots();
    std::lock_guard lock(roots.Lock);
    for (const auto& [replaced, folder] : roots.RunFolders) {
        std::error_code error;
        fs::remove_all(folder, error);
    }
    roots.RunFolders.clear();
    roots.Unavailable.reset();
}

void Storage::UseRoot(const fs::path& root) {
    auto& roots = TheRoots();
    std::lock_guard lock(roots.Lock);
    roots.Override = root;
}

void Storage::UseSystemFolders() {
    auto& roots = TheRoots();
    std::lock_guard lock(roots.Lock);
    roots.Override.reset();
}

void Storage::WriteFileAtomic(const fs::path& path, std::string_view bytes) {
    if (path.has_parent_path())
        fs::create_directories(path.parent_path());
    fs::path temporary = path;
    // Unique per process and call, so that two writers of one file never share a temporary.
    static std::atomic<uint64_t> counter{0};
    // For prefs.json in process 4211 the first name is prefs.json.tmp4211-0. It lies in the
    // target's folder because a rename cannot cross file systems.
    temporary += ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1));
    // The mode stays with the file through the rename, so the result is open to its owner alone,
    // whatever the old file allowed.
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        Fail("Cannot write", temporary);
    size_t written = 0;
    while (written < bytes.size()) {
        // A write may take fewer bytes than offered: if 4096 of 10000 are taken, the next turn
        // offers the 5904 from offset 4096.
        ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            // close and unlink may overwrite errno, which Fail needs for its message.
            int saved = errno;
            ::close(fd);
            ::unlink(temporary.c_str());
            errno = saved;
            Fail("Cannot write", temporary);
        }
        written += static_cast<size_t>(n);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        ::unlink(temporary.c_str());
        Fail("Cannot flush", temporary);
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        int saved = errno;
        ::unlink(temporary.c_str());
        errno = saved;
        Fail("Cannot replace", path);
    }
    // The rename itself is made durable by flushing the folder.
    fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

std::optional<std::string> Storage::ReadFile(const fs::path& path, size_t limit) {
    // Opened without waiting, so that a pipe in the file's place cannot hold the caller; only a
    // regular file is read, and no more of it than the bound.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        if (errno == ENOENT)
            return std::nullopt;
        Fail("Cannot read", path);
    }
    // Closes the file on every way out, the throws included. Fail has built its message from errno
    // before this runs.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat info{};
    if (::fstat(fd, &info) != 0)
        Fail("Cannot read", path);
    if (!S_ISREG(info.st_mode))
        throw Error("Cannot read " + path.string() + ": it is not a regular file");
    // Tested before the reserve, so an oversized file costs no memory. A file of exactly `limit`
    // bytes passes.
    if (size_t(info.st_size) > limit)
        throw Error("Cannot read " + path.string() + ": it is larger than " + std::to_string(limit) +
                    " bytes");
    std::string bytes;
    bytes.reserve(size_t(info.st_size));
    char block[16384];
    while (true) {
        ssize_t got = ::read(fd, block, sizeof block);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            Fail("Cannot read", path);
        }
        if (got == 0)
            break;
        // A file that grows while it is read is still bounded.
        if (bytes.size() + size_t(got) > limit)
            throw Error("Cannot read " + path.string() + ": it is larger than " + std::to_string(limit) +
                        " bytes");
        bytes.append(block, size_t(got));
    }
    return bytes;
}

// File system errors end the scan or are passed over without a report. Must not run while this
// process is writing `path`, since its own temporaries count as left over.
void Storage::RemoveLeftoverTemporaries(const fs::path& path) {
    std::error_code error;
    fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    std::string prefix = path.filename().string() + ".tmp";
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::string name = it->path().filename().string();
        if (!name.starts_with(prefix))
            continue;
        // The name holds the writer's process number, then a dash.
        std::string digits = name.substr(prefix.size(), name.find('-', prefix.size()) - prefix.size());
        if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos)
            continue;
        pid_t writer = static_cast<pid_t>(std::strtol(digits.c_str(), nullptr, 10));
        // Signal 0 only tests whether the process exists; EPERM means that it does, under another
        // user.
        bool running = writer != ::getpid() && (::kill(writer, 0) == 0 || errno == EPERM);
        if (!running) {
            std::error_code ignored;
            fs::remove(it->path(), ignored);
        }
    }
}

fs::path Storage::Inside(const fs::path& folder, std::string_view relative) {
    fs::path rel(relative);
    if (relative.empty() || rel.is_absolute())
        throw InvalidArgumentError("Not a name inside the folder: \"" + std::string(relative) + "\"");
    // Judged part by part: "a/../b" is refused although it would stay inside, and "saves/" because
    // its trailing slash gives an empty last part, while "a..b" is an ordinary name.
    for (const auto& part : rel)
        if (part == ".." || part == "." || part.empty())
            throw InvalidArgumentError("Not a name inside the folder: \"" + std::string(relative) + "\"");
    return folder / rel;
}

} // namespace Engine
