/*
 * Reads zip archives held in memory, unpacks them into a folder and builds new ones, through
 * libzip. The constructor opens the archive and lists its entries, refusing it when the count or
 * the declared sizes pass the limits. Read and ExtractTo work from that list but count the bytes
 * that really come out, because declared sizes may be untrue. ExtractTo also keeps each write
 * below the target folder, by checking names first and then the folders on the disk. Failures are
 * thrown as Error.
 */
#include "engine/assets/ZipArchive.h"

#include "engine/core/Errors.h"

#include <zip.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace Engine {

// Owns the open archive. Discarding closes it without writing, and the null check covers a
// constructor that throws before the archive is open.
struct ZipArchive::Handle {
    zip_t* Archive = nullptr;
    ~Handle() {
        if (Archive)
            zip_discard(Archive);
    }
};

ZipArchive::ZipArchive(std::string bytes) : ZipArchive(std::move(bytes), Limits{}) {}

ZipArchive::ZipArchive(std::string bytes, Limits limits)
    : _limits(limits), _bytes(std::move(bytes)), _handle(std::make_unique<Handle>()) {
    zip_error_t error;
    zip_error_init(&error);
    // The 0 tells libzip not to take over the memory. It reads from `_bytes` in place, so that
    // string must stay unchanged for as long as the archive is open.
    zip_source_t* source = zip_source_buffer_create(_bytes.data(), _bytes.size(), 0, &error);
    if (!source) {
        std::string why = zip_error_strerror(&error);
        zip_error_fini(&error);
        throw Error("Cannot read the zip archive: " + why);
    }
    // Once opened, the archive owns the source; only when opening fails is it still ours to free.
    // ZIP_CHECKCONS adds stricter consistency checks on the archive.
    _handle->Archive = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (!_handle->Archive) {
        zip_source_free(source);
        std::string why = zip_error_strerror(&error);
        zip_error_fini(&error);
        throw Error("Not a zip archive: " + why);
    }
    zip_error_fini(&error);
    zip_int64_t count = zip_get_num_entries(_handle->Archive, 0);
    if (count < 0 || uint64_t(count) > _limits.MaxEntries)
        throw Error("The zip archive holds " + std::to_string(count) + " entries, more than the " +
                    std::to_string(_limits.MaxEntries) + " allowed");
    uint64_t declared = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        if (zip_stat_index(_handle->Archive, static_cast<zip_uint64_t>(i), 0, &stat) != 0)
            throw Error("Damaged zip entry " + std::to_string(i));
        Entry entry;
        entry.Name = stat.name ? stat.name : "";
        // A field of `stat` means something only when its valid bit is set. An unknown size is
        // listed as 0, and Read still applies the entry limit to the real bytes.
        entry.Size = (stat.valid & ZIP_STAT_SIZE) ? stat.size : 0;
        entry.IsFolder = !entry.Name.empty() && entry.Name.back() == '/';
        if (entry.Size > _limits.MaxEntryBytes)
            throw Error("The zip entry '" + entry.Name + "' unpacks to " + std::to_string(entry.Size) +
                        " bytes, more than the " + std::to_string(_limits.MaxEntryBytes) + " allowed");
        // The sum is tested after each entry: with a total limit of 100, sizes 50, 40 and 20 give
        // 50, 90 and 110, and the third entry throws.
        declared += entry.Size;
        if (declared > _limits.MaxTotalBytes)
            throw Error("The zip archive unpacks to more than the " + std::to_string(_limits.MaxTotalBytes) +
                        " bytes allowed");
        _entries.push_back(std::move(entry));
    }
}

// Defined here because destroying the handle needs the full Handle type.
ZipArchive::~ZipArchive() = default;

// Positions in `_entries` equal libzip's own indexes, since the constructor adds one entry per
// index in order.
std::string ZipArchive::Read(size_t index) const {
    if (index >= _entries.size())
        throw Error("No zip entry " + std::to_string(index));
    zip_file_t* file = zip_fopen_index(_handle->Archive, index, 0);
    if (!file)
        throw Error("Cannot open the zip entry " + _entries[index].Name + ": " +
                    zip_strerror(_handle->Archive));
    std::string content;
    char buffer[65536];
    for (;;) {
        zip_int64_t read = zip_fread(file, buffer, sizeof buffer);
        if (read < 0) {
            // The message belongs to the open file, so it is copied before the file is closed.
            std::string why = zip_file_strerror(file);
            zip_fclose(file);
            throw Error("Damaged zip entry " + _entries[index].Name + ": " + why);
        }
        if (read == 0)
            break;
        // The declared size is the archive's own word; the bytes are counted as they come.
        if (content.size() + uint64_t(read) > _limits.MaxEntryBytes) {
            zip_fclose(file);
            throw Error("The zip entry '" + _entries[index].Name + "' unpacks to more than the " +
                        std::to_string(_limits.MaxEntryBytes) + " bytes allowed");
        }
        content.append(buffer, static_cast<size_t>(read));
    }
    // The checksum is checked when the entry is closed.
    if (zip_fclose(file) != 0)
        throw Error("Damaged zip entry " + _entries[index].Name);
    return content;
}

// Writes the archive into a growing memory source and then reads the finished bytes back from it.
std::string ZipArchive::Build(const std::vector<std::pair<std::string, std::string>>& files) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_t* archive = buffer ? zip_open_from_source(buffer, ZIP_TRUNCATE, &error) : nullptr;
    if (!archive) {
        if (buffer)
            zip_source_free(buffer);
        zip_error_fini(&error);
        throw Error("Cannot make a zip archive");
    }
    // zip_close gives up the archive's reference to the source; this extra one keeps the buffer
    // alive for reading afterwards. From here on, each way out must free it.
    zip_source_keep(buffer);
    for (const auto& [name, content] : files) {
        // The content is not copied, and libzip reads it only in zip_close, so `files` must stay
        // unchanged until then.
        zip_source_t* data = zip_source_buffer(archive, content.data(), content.size(), 0);
        // On success the archive takes over `data`; on failure it must be freed here. A repeated
        // name replaces the earlier entry instead of adding a second one.
        if (!data || zip_file_add(archive, name.c_str(), data, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0) {
            if (data)
                zip_source_free(data);
            zip_discard(archive);
            zip_source_free(buffer);
            throw Error("Cannot add " + name + " to a zip archive");
        }
    }
    // A failed close leaves the archive open, so it still has to be discarded.
    if (zip_close(archive) != 0) {
        zip_discard(archive);
        zip_source_free(buffer);
        throw Error("Cannot write a zip archive");
    }
    std::string bytes;
    zip_stat_t stat;
    if (zip_source_stat(buffer, &stat) == 0 && zip_source_open(buffer) == 0) {
        bytes.resize(static_cast<size_t>(stat.size));
        zip_source_read(buffer, bytes.data(), stat.size);
        zip_source_close(buffer);
    }
    zip_source_free(buffer);
    zip_error_fini(&error);
    return bytes;
}

// Refuses absolute paths, backslashes, colons (as in a drive letter), zero bytes and any part that
// is exactly "..". So "a/../b" is refused, while "a..b" passes. For "folder/" the last part is
// empty, which is allowed because that is how folders are named.
bool ZipArchive::IsSafeEntryName(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos ||
        name.find(':') != std::string::npos || name.find('\0') != std::string::npos)
        return false;
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        std::string part = name.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (part == "..")
            return false;
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return true;
}

void ZipArchive::ExtractTo(const std::filesystem::path& folder) const {
    // All names are checked before anything is written, so one bad name leaves the disk as it was.
    for (const auto& entry : _entries)
        if (!IsSafeEntryName(entry.Name))
            throw Error("The zip entry '" + entry.Name + "' leaves the folder it is unpacked into");
    std::error_code error;
    if (std::filesystem::is_symlink(folder, error))
        throw Error("The folder " + folder.string() + " is a link; nothing is unpacked through it");
    std::filesystem::create_directories(folder);
    uint64_t written = 0;
    for (size_t i = 0; i < _entries.size(); ++i) {
        const auto& entry = _entries[i];
        std::vector<std::filesystem::path> parts;
        // Drops empty and "." parts: "./a/b/" becomes "a", "b", and "./" leaves nothing to make.
        for (const auto& part : std::filesystem::path(entry.Name).relative_path())
            if (!part.empty() && part != ".")
                parts.push_back(part);
        if (parts.empty())
            continue;
        // Each folder on the way is made here or must be a real folder: a link planted in the
        // folder would carry the write elsewhere.
        std::filesystem::path at = folder;
        // A file's last part is its own name, not a folder: "a/b/c.txt" and "a/b/" both walk the
        // two folders "a" and "b".
        const size_t folders = entry.IsFolder ? parts.size() : parts.size() - 1;
        for (size_t k = 0; k < folders; ++k) {
            at /= parts[k];
            // symlink_status describes the link itself; plain status would follow it and report
            // the folder behind it.
            auto type = std::filesystem::symlink_status(at, error).type();
            if (type == std::filesystem::file_type::symlink)
                throw Error("The zip entry '" + entry.Name + "' would be written through the link " +
                            at.string());
            if (type == std::filesystem::file_type::not_found)
                std::filesystem::create_directory(at);
            else if (type != std::filesystem::file_type::directory)
                throw Error("The zip entry '" + entry.Name + "' needs a folder where " + at.string() +
                            " is something else");
        }
        if (entry.IsFolder)
            continue;
        const std::filesystem::path target = at / parts.back();
        std::string content = Read(i);
        // Adds up the real sizes across entries, and the limit is tested before this file is
        // written. Files from earlier entries stay on the disk when it throws.
        written += content.size();
        if (written > _limits.MaxTotalBytes)
            throw Error("The zip archive unpacks to more than the " + std::to_string(_limits.MaxTotalBytes) +
                        " bytes allowed");
        // A link or a folder where the file goes is replaced, never followed.
        auto type = std::filesystem::symlink_status(target, error).type();
        if (type == std::filesystem::file_type::symlink || type == std::filesystem::file_type::directory)
            std::filesystem::remove_all(target);
        // O_NOFOLLOW makes the open fail if a link has appeared at the target since the check
        // above.
        int file = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (file < 0)
            throw Error("Cannot write " + target.string() + ": " + std::strerror(errno));
        // One write may take only part of the data: of 10 bytes it may accept 4, and the next
        // round sends the other 6. A call interrupted by a signal is simply repeated.
        for (size_t done = 0; done < content.size();) {
            ssize_t now = ::write(file, content.data() + done, content.size() - done);
            if (now < 0 && errno == EINTR)
                continue;
            if (now <= 0) {
                // Taken before close, which may change errno.
                std::string why = std::strerror(errno);
                ::close(file);
                throw Error("Cannot write " + target.string() + ": " + why);
            }
            done += size_t(now);
        }
        // Some file systems report a failed write only on closing, so this result counts as well.
        if (::close(file) != 0)
            throw Error("Cannot write " + target.string() + ": " + std::strerror(errno));
    }
}

} // namespace Engine
