#include "engine/core/FileBytes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

/// A file comes back byte for byte at any size, NULs included, and so does one whose size the
/// system does not know beforehand; what cannot be read gives nothing.
TEST(FileBytes, ReadsEveryByteOfAFileAndNothingOfWhatCannotBeRead) {
    const fs::path folder = fs::temp_directory_path() / ("file-bytes-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const fs::path file = folder / "bytes";
    for (size_t size : {size_t(0), size_t(1), size_t(16384), size_t(3 * 16384 + 7)}) {
        std::string bytes(size, '\0');
        for (size_t i = 0; i < size; ++i)
            bytes[i] = char(i * 131 % 256);
        std::ofstream(file, std::ios::binary | std::ios::trunc).write(bytes.data(), std::streamsize(size));
        EXPECT_EQ(Engine::ReadFileBytes(file), bytes) << size << " bytes";
    }
    // A kernel file reports a size of 0 and still has bytes.
    std::ostringstream streamed;
    streamed << std::ifstream("/proc/self/cmdline", std::ios::binary).rdbuf();
    ASSERT_FALSE(streamed.str().empty());
    EXPECT_EQ(Engine::ReadFileBytes("/proc/self/cmdline"), streamed.str());
    EXPECT_EQ(Engine::ReadFileBytes(folder / "absent"), std::nullopt);
    EXPECT_EQ(Engine::ReadFileBytes(folder), std::nullopt);
    fs::remove_all(folder);
}

} // namespace
