#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace Engine {

/// Stored preferences: small named integers, reals and texts that outlive the run.
///
/// They live in one JSON file in the configuration folder, read on first use and written
/// atomically: by the frame loop shortly after they change (`SaveIfDue`), by Save() and at
/// quit. A file that is not preferences (not JSON, not an object, nested too deeply) is moved
/// aside (its name gains ".damaged") with a warning, and the defaults are used; a file that is
/// there but cannot be read is never written over. Names and texts that are not UTF-8 are
/// refused with a warning and the rest kept.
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
    /// Saves once the changes have rested for `SaveDelay`, or have waited `LongestDelay` while
    /// more kept coming; true when it wrote. A failure is reported once and tried again later.
    static bool SaveIfDue();
    /// False when the file could not be read and is kept as it was found.
    static bool IsWritable();
    static constexpr double SaveDelay = 1.0;
    static constexpr double LongestDelay = 5.0;

    static std::filesystem::path FilePath();
    /// Forgets what was read, so that the next use reads the file again.
    static void Unload();
};

} // namespace Engine
