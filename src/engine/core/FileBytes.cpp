#include "engine/core/FileBytes.h"

#include <array>
#include <fstream>

namespace Engine {

std::optional<std::string> ReadFileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    std::string bytes(error ? 0 : size_t(size), '\0');
    in.read(bytes.data(), std::streamsize(bytes.size()));
    bytes.resize(size_t(in.gcount()));
    if (in.bad())
        return std::nullopt;
    // What lies past the size asked for: a file that grew, or one with no size to ask.
    if (in) {
        std::array<char, 16384> block;
        while (in.read(block.data(), std::streamsize(block.size())), in.gcount() > 0)
            bytes.append(block.data(), size_t(in.gcount()));
        if (in.bad())
            return std::nullopt;
    }
    return bytes;
}

} // namespace Engine
