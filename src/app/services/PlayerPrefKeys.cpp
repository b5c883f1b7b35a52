/*
 * Reads and writes the stored flag through PlayerPrefs; with nothing stored it reads as false.
 */
#include "app/services/PlayerPrefKeys.h"

#include "services/accounts/PlayerPrefs.h"

namespace Client {

using Tech::Fernwick::PlayerPrefs;

bool PlayerPrefKeys::IsPotentialB2B() { return PlayerPrefs::GetBool(PotentialB2BUser, false); }

void PlayerPrefKeys::SetIsPotentialB2B(bool value) { PlayerPrefs::SetBool(PotentialB2BUser, value); }

} // namespace Client
