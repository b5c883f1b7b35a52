#pragma once

#include "avatar/StudentData.h"

#include "services/models/SharedModels.h"

#include <string>

namespace Client::CharacterCustomization {

using AccountAvatar = Orvane::Wrenfold::API::Models::Shared::Avatar;

/// A classmate of the account: the avatar the services keep and the look made from it.
struct ClassMateData {
    AccountAvatar Avatar;
    Physicals::StudentData StudentData;

    /// The look of an avatar, its garments found in the catalogue by outfit key; a key the
    /// catalogue lacks gives the default garment (no hat or extras).
    static ClassMateData From(const AccountAvatar& avatar);

    /// What tells this classmate from every other: the account, or the place in the list when
    /// the avatar carries none, so two children of one name both appear.
    static std::string KeyOf(const AccountAvatar& avatar, size_t place);
};

} // namespace Client::CharacterCustomization
