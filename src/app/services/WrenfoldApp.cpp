/*
 * Works out the branch name of the running build from three sources in order of precedence, and
 * reads and writes the stored B2B flag.
 */
#include "app/services/WrenfoldApp.h"

#include "framework/general/GitHelpers.h"
#include "services/BuildManifest.h"
#include "services/accounts/PlayerPrefs.h"

namespace Client {

using Tech::Fernwick::PlayerPrefs;

std::string ApplicationUtility::GetSafeBranchName() {
    // Until the start-up has filled the manifest the answer is empty, even when an override is
    // stored.
    if (!WrenfoldApp::BuildManifest)
        return {};
    std::string stored = PlayerPrefs::GetString(PlayerPrefKeys::BranchOverride, {});
    if (!stored.empty())
        return stored;
    auto& manifest = *WrenfoldApp::BuildManifest;
    // Calling an empty std::function throws, so a hook that is not installed counts as no.
    bool force = WrenfoldApp::ForceCheckBranchName && WrenfoldApp::ForceCheckBranchName();
    if (!force || !manifest.Branch.empty())
        return manifest.Branch;
    // The answer is kept in the shared manifest, so a branch once found is not looked up again;
    // when none is found the empty name stays and the next call tries again.
    manifest.Branch = Tech::General::GitHelpers::GetBranchName().value_or(std::string());
    return manifest.Branch;
}

bool PlayerPrefKeys::IsPotentialB2B() { return PlayerPrefs::GetBool(PotentialB2BUser, false); }

void PlayerPrefKeys::SetIsPotentialB2B(bool value) { PlayerPrefs::SetBool(PotentialB2BUser, value); }

} // namespace Client
