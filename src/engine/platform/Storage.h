#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

/// The application's folders, after the XDG base directories: data ($XDG_DATA_HOME or
/// ~/.local/share), configuration ($XDG_CONFIG_HOME or ~/.config) and cache ($XDG_CACHE_HOME
/// or ~/.cache), each with the application's folder below. Made on first use.
///
/// A folder that cannot be made or written (a read-only home, a full disk) is replaced for the
/// run by a private folder in the temporary directory, so the application plays on and keeps
/// what it can until it ends; `Unavailable()` then says why, and `ReleaseRunFolders()` (at the
/// end of the run) removes those folders.
class Storage {
public:
    static std::filesystem::path DataFolder();
    static std::filesystem::path ConfigFolder();
    static std::filesystem::path CacheFolder();

    /// Why a folder could not be used and was replaced for the run; none while all can.
    static std::optional<std::string> Unavailable();
    /// Removes the folders that stood in for the run and forgets them.
    static void ReleaseRunFolders();

    /// Puts all three folders under `root` (data, config, cache); for tests and the driver.
    static void UseRoot(const std::filesystem::path& root);
    /// Back to the XDG folders.
    static void UseSystemFolders();

    /// Replaces the file with `bytes` so that a crash at any moment leaves either the old
    /// file or the new one, whole: a temporary file beside it, flushed to disk, then renamed.
    static void WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes);
    /// What `ReadFile` reads at most unless told otherwise.
    static constexpr size_t DefaultReadLimit = size_t(1) << 30;
    /// The file's bytes, or nothing when it does not exist; other failures throw, and so does
    /// anything but a regular file (a pipe, a device) and a file larger than `limit`.
    static std::optional<std::string> ReadFile(const std::filesystem::path& path,
                                               size_t limit = DefaultReadLimit);
    /// Removes the temporaries that interrupted writes of `path` left beside it: those of this
    /// process and of processes that no longer run. Another running writer's are kept.
    static void RemoveLeftoverTemporaries(const std::filesystem::path& path);
    /// A path below `folder` from a relative name that must stay inside it: absolute names,
    /// ".." and empty segments are refused.
    static std::filesystem::path Inside(const std::filesystem::path& folder, std::string_view relative);
};

} // namespace Engine
