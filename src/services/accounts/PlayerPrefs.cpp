/*
 * Forwards each call unchanged to Engine::Preferences and keeps no state of its own, so code that
 * uses the engine's class directly sees the same keys.
 */
#include "services/accounts/PlayerPrefs.h"

#include "engine/platform/Preferences.h"

namespace Tech::Fernwick {

void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    Engine::Preferences::SetString(key, value);
}
std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    return Engine::Preferences::GetString(key, defaultValue);
}
void PlayerPrefs::SetInt(const std::string& key, int32_t value) { Engine::Preferences::SetInt(key, value); }
int32_t PlayerPrefs::GetInt(const std::string& key, int32_t defaultValue) {
    return Engine::Preferences::GetInt(key, defaultValue);
}
bool PlayerPrefs::HasKey(const std::string& key) { return Engine::Preferences::HasKey(key); }
// Not limited to keys set through this class: the region that UserRegion stores lives in the same
// preferences.
void PlayerPrefs::DeleteAll() { Engine::Preferences::DeleteAll(); }
void PlayerPrefs::DeleteKey(const std::string& key) { Engine::Preferences::DeleteKey(key); }

} // namespace Tech::Fernwick
