/*
 * Pairs a services' avatar with the look made from it, and names its place among the classmates.
 */
#include "avatar/ClassMateData.h"

namespace Client::CharacterCustomization {

ClassMateData ClassMateData::From(const AccountAvatar& avatar) {
    return {avatar, Physicals::StudentData::FromAvatar(avatar, true)};
}

std::string ClassMateData::KeyOf(const AccountAvatar& avatar, size_t place) {
    if (!avatar.AccountId.IsEmpty())
        return "account:" + avatar.AccountId.ToString();
    // The prefixes keep a place from matching an account.
    return "place:" + std::to_string(place);
}

} // namespace Client::CharacterCustomization
