#include "engine/assets/ZipArchive.h"

#include "engine/core/Errors.h"

#include <zip.h>

#include <fstream>

namespace Engine {

struct ZipArchive::Handle {
    zip_t* Archive = nullptr;
    ~Handle() {
        if (Archive)
            zip_discard(Archive);
    }
};

ZipArchive::ZipArchive(std::string bytes) : _bytes(std::move(bytes)), _handle(std::make_unique<Handle>()) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(_bytes.data(), _bytes.size(), 0, &error);
    if (!source) {
        std::string why = zip_error_strerror(&error);
        zip_error_fini(&error);
        throw Error("Cannot read the zip archive: " + why);
    }
    _handle->Archive = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (!_handle->Archive) {
        zip_source_free(source);
        std::string why = zip_error_strerror(&error);
        zip_error_fini(&error);
        throw Error("Not a zip archive: " + why);
    }
    zip_error_fini(&error);
    zip_int64_t count = zip_get_num_entries(_handle->Archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        if (zip_stat_index(_handle->Archive, static_cast<zip_uint64_t>(i), 0, &stat) != 0)
            throw Error("Damaged zip entry " + std::to_string(i));
        Entry entry;
        entry.Name = stat.name ? stat.name : "";
        entry.Size = (stat.valid & ZIP_STAT_SIZE) ? stat.size : 0;
        entry.IsFolder = !entry.Name.empty() && entry.Name.back() == '/';
        _entries.push_back(std::move(entry));
    }
}

ZipArchive::~ZipArchive() = default;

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
            std::string why = zip_file_strerror(file);
            zip_fclose(file);
            throw Error("Damaged zip entry " + _entries[index].Name + ": " + why);
        }
        if (read == 0)
            break;
        content.append(buffer, static_cast<size_t>(read));
    }
    // The checksum is checked when the entry is closed.
    if (zip_fclose(file) != 0)
        throw Error("Damaged zip entry " + _entries[index].Name);
    return content;
}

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
    zip_source_keep(buffer);
    for (const auto& [name, content] : files) {
        zip_source_t* data = zip_source_buffer(archive, content.data(), content.size(), 0);
        if (!data || zip_file_add(archive, name.c_str(), data, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0) {
            if (data)
                zip_source_free(data);
            zip_discard(archive);
            zip_source_free(buffer);
            throw Error("Cannot add " + name + " to a zip archive");
        }
    }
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
    for (const auto& entry : _entries)
        if (!IsSafeEntryName(entry.Name))
            throw Error("The zip entry '" + entry.Name + "' leaves the folder it is unpacked into");
    std::filesystem::create_directories(folder);
    for (size_t i = 0; i < _entries.size(); ++i) {
        const auto& entry = _entries[i];
        std::filesystem::path target = folder / std::filesystem::path(entry.Name).relative_path();
        if (entry.IsFolder) {
            std::filesystem::create_directories(target);
            continue;
        }
        std::string content = Read(i);
        std::filesystem::create_directories(target.parent_path());
        // A link left in the folder must not carry the write elsewhere.
        if (std::filesystem::is_symlink(target) || std::filesystem::is_directory(target))
            std::filesystem::remove_all(target);
        std::ofstream out(target, std::ios::binary | std::ios::trunc);
        out.write(content.data(), static_cast<std::streamsize>(content.size()));
        if (!out)
            throw Error("Cannot write " + target.string());
    }
}

} // namespace Engine
