/*
 * Generates a getter and a setter over stored preferences for each switch, and a reset that
 * removes the stored keys. Nothing is cached, so a changed preference shows at the next getter
 * call.
 */
#include "screens/setupflow/SetupFlowDebug.h"

#include "app/services/PlayerPrefKeys.h"
#include "services/accounts/PlayerPrefs.h"

namespace Client::Screens::SetupFlow {

using Tech::Fernwick::PlayerPrefs;

// Name must match the pair declared in the class: AlwaysShowAll yields AlwaysShowAll() and
// SetAlwaysShowAll(bool). Key is used inside member functions, so the class constants need no
// qualifier.
#define WF_SWITCH(Name, Key)                                                                                 \
    bool SetupFlowDebug::Name() { return PlayerPrefs::GetBool(Key, false); }                                 \
    void SetupFlowDebug::Set##Name(bool value) { PlayerPrefs::SetBool(Key, value); }

WF_SWITCH(ForceHiddenAuthPromptLogin, ForceHiddenAuthPromptLoginKey)
WF_SWITCH(AlwaysShowAll, AlwaysShowAllPlayerPrefsKey)
WF_SWITCH(AlwaysShowLanguageSelect, AlwaysShowLanguageSelectPlayerPrefsKey)
WF_SWITCH(AlwaysShowRegionSelect, AlwaysShowRegionSelectPlayerPrefsKey)
WF_SWITCH(AlwaysShowCurriculumLanguage, AlwaysShowCurriculumLanguagePlayerPrefsKey)
WF_SWITCH(AlwaysShowAuthPrompt, AlwaysShowAuthPromptPlayerPrefsKey)
WF_SWITCH(ForceInternetConnectivityFail, ForceInternetConnectivityFailPlayerPrefsKey)
#undef WF_SWITCH

void SetupFlowDebug::Clear() {
    // Deleting a key is enough to switch it off, because the getters fall back to false when
    // nothing is stored.
    for (const char* key : {ForceHiddenAuthPromptLoginKey, AlwaysShowAllPlayerPrefsKey,
                            AlwaysShowLanguageSelectPlayerPrefsKey, AlwaysShowRegionSelectPlayerPrefsKey,
                            AlwaysShowCurriculumLanguagePlayerPrefsKey, AlwaysShowAuthPromptPlayerPrefsKey})
        PlayerPrefs::DeleteKey(key);
    Client::PlayerPrefKeys::SetIsPotentialB2B(false);
}

} // namespace Client::Screens::SetupFlow
