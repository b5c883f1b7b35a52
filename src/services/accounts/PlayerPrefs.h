#pragma once

#include <cstdint>
#include <string>

namespace Tech::Fernwick {

/// The application's view of the engine's stored preferences; booleans are stored as 1 and 0.
class PlayerPrefs {
public:
    static void SetString(const std::string& key, const std::string& value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = {});
    static void SetBool(const std::string& key, bool value) { SetInt(key, value ? 1 : 0); }
    /// True exactly when the stored integer is 1; an absent key reads as `defaultValue`.
    static bool GetBool(const std::string& key, bool defaultValue = false) {
        return GetInt(key, defaultValue ? 1 : 0) == 1;
    }
    static void SetInt(const std::string& key, int32_t value);
    static int32_t GetInt(const std::string& key, int32_t defaultValue = 0);
    static bool HasKey(const std::string& key);
    static void DeleteAll();
    static void DeleteKey(const std::string& key);
};

} // namespace Tech::Fernwick
