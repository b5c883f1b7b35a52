/*
 * Lists the shop uniform as pairs of slot and garment: one set shared by all, and one each for
 * boys and girls that differ in the shoes. The three sets use separate slots, with the hat in the
 * common one, so none competes with another.
 */
#include "activities/shop/OrvaneMartOutfitOverride.h"

#include "assets/World.h"

namespace Client::Activities::OrvaneMart {

using Garments = Client::Assets::World::Physicals::Actors_::Player_::Outfits;
using Slot = Common::OutfitOverride::OutfitSlot;

std::optional<Common::OutfitOverride::Outfit> OrvaneMartOutfitOverride::CommonOutfit() const {
    return Outfit{{Slot::Hat, Engine::EnumKey(Garments::HatOrvaneMartVisor)}};
}

std::optional<Common::OutfitOverride::Outfit> OrvaneMartOutfitOverride::BoyOutfit() const {
    return Outfit{{Slot::Shoes, Engine::EnumKey(Garments::DressShoes)},
                  {Slot::Bottom, Engine::EnumKey(Garments::BlackPants)},
                  {Slot::Top, Engine::EnumKey()}};
}

std::optional<Common::OutfitOverride::Outfit> OrvaneMartOutfitOverride::GirlOutfit() const {
    return Outfit{{Slot::Shoes, Engine::EnumKey(Garments::BlackShoes)},
                  {Slot::Bottom, Engine::EnumKey(Garments::BlackPants)},
                  {Slot::Top, Engine::EnumKey()}};
}

} // namespace Client::Activities::OrvaneMart
