#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace Engine {

/// Every byte of a file, read straight into a string of the file's size. A stream copied into a
/// string stream instead grows that stream's buffer by doubling and copies it once more at the
/// end, so a large file (a sound bank of 8 MB) briefly took two to three times its size. None
/// when the file cannot be opened or a read fails; a file that grows while it is read is read
/// to its end.
std::optional<std::string> ReadFileBytes(const std::filesystem::path& path);

} // namespace Engine
