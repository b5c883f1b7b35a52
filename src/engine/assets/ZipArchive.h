#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

/// A zip archive read from memory, entry by entry. Damaged archives and entries throw Error.
class ZipArchive {
public:
    struct Entry {
        /// The name as stored, folders joined by "/".
        std::string Name;
        uint64_t Size = 0;
        bool IsFolder = false;
    };

    /// Opens the archive's bytes; throws Error when they are not a zip archive.
    explicit ZipArchive(std::string bytes);
    ~ZipArchive();
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    const std::vector<Entry>& Entries() const noexcept { return _entries; }
    /// The whole content of an entry; a damaged entry throws Error.
    std::string Read(size_t index) const;

    /// A zip archive of these files (name, content), in this order, compressed.
    static std::string Build(const std::vector<std::pair<std::string, std::string>>& files);

    /// Whether a stored name stays inside the folder it is unpacked into: relative, without
    /// "..", without a drive or a back-slash.
    static bool IsSafeEntryName(const std::string& name);
    /// Unpacks every entry below `folder`, making folders as needed and replacing files that
    /// are there already. An entry whose name would leave the folder throws Error before
    /// anything is written; so does a damaged entry, after the entries before it.
    void ExtractTo(const std::filesystem::path& folder) const;

private:
    struct Handle;
    std::string _bytes;
    std::unique_ptr<Handle> _handle;
    std::vector<Entry> _entries;
};

} // namespace Engine
