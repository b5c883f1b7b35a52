#pragma once

#include "avatar/OutfitData.h"

#include <string>

namespace Client::CharacterCustomization {

/// The states of the wardrobe's animator that the child plays on trying an item on, as the
/// item's catalogue row names them ("Animations": comma-separated, "Hats_Straw"); empty for an
/// item whose row names none, or one that is not of the loaded catalogue.
const std::string& TryOnAnimationsOf(const OutfitData& item);

} // namespace Client::CharacterCustomization
