#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace Engine {

/// Stored preferences: small named integers, reals and texts that outlive the run.
///
/// They live in one JSON file in the configuration folder, read on first use and written
/// atomically by Save() (and at quit). A file that cannot be read as preferences is moved
/// aside (its name gains ".damaged") with a warning, and the defaults are used.
class Preferences {
public:
    static bool HasKey(std::string_view key);
    static int32_t GetInt(std::string_view key, int32_t fallback = 0);
    static float GetFloat(std::string_view key, float fallback = 0.0f);
    static std::string GetString(std::string_view key, std::string_view fallback = {});
    static void SetInt(std::string_view key, int32_t value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    /// Writes the file when something changed.
    static void Save();

    static std::filesystem::path FilePath();
    /// Forgets what was read, so that the next use reads the file again.
    static void Unload();
};

} // namespace Engine
