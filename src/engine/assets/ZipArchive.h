#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

/// A zip archive read from memory, entry by entry. Damaged archives and entries throw Error,
/// and so does an archive beyond its bounds, which a few kilobytes can claim to be.
class ZipArchive {
public:
    /// How much an archive may hold. The sizes are those of the unpacked content, checked as
    /// declared when the archive is opened and again as the bytes are read.
    struct Limits {
        size_t MaxEntries = 10'000;
        uint64_t MaxEntryBytes = 64ull << 20;
        uint64_t MaxTotalBytes = 256ull << 20;
    };

    struct Entry {
        /// The name as stored, folders joined by "/".
        std::string Name;
        uint64_t Size = 0;
        bool IsFolder = false;
    };

    /// Opens the archive's bytes; throws Error when they are not a zip archive or declare more
    /// than the limits allow.
    explicit ZipArchive(std::string bytes);
    ZipArchive(std::string bytes, Limits limits);
    ~ZipArchive();
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    const std::vector<Entry>& Entries() const noexcept { return _entries; }
    /// The whole content of an entry; a damaged entry, or one that unpacks to more than
    /// MaxEntryBytes, throws Error.
    std::string Read(size_t index) const;

    /// A zip archive of these files (name, content), in this order, compressed.
    static std::string Build(const std::vector<std::pair<std::string, std::string>>& files);

    /// Whether a stored name stays inside the folder it is unpacked into: relative, without
    /// "..", without a drive or a back-slash.
    static bool IsSafeEntryName(const std::string& name);
    /// Unpacks every entry below `folder`, making folders as needed and replacing files that
    /// are there already. An entry whose name would leave the folder throws Error before
    /// anything is written; so does a damaged entry, after the entries before it, and one
    /// whose way passes through a symbolic link below the folder, which is never followed.
    /// More than MaxTotalBytes in all throws Error at the entry that passes it.
    void ExtractTo(const std::filesystem::path& folder) const;

private:
    struct Handle;
    Limits _limits;
    std::string _bytes;
    std::unique_ptr<Handle> _handle;
    std::vector<Entry> _entries;
};

} // namespace Engine
