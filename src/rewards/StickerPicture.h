#pragma once

#include <string>

namespace Client::Rewards {

/// The address of a word's sticker picture: the word's picture when the game has one, else a
/// star. Throws when not even the star is in the asset mapping.
std::string StickerPictureAddress(const std::string& word);

} // namespace Client::Rewards
