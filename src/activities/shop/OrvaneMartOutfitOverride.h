#pragma once

#include "activities/common/OutfitOverride.h"

namespace Client::Activities::OrvaneMart {

/// The shop's uniform: a visor for everyone, dark trousers and smart shoes, and no top of the
/// child's own, since the uniform's shirt and apron go on over the body.
class OrvaneMartOutfitOverride : public Common::OutfitOverride {
public:
    using OutfitOverride::OutfitOverride;

    std::optional<Outfit> CommonOutfit() const override;
    std::optional<Outfit> BoyOutfit() const override;
    std::optional<Outfit> GirlOutfit() const override;
};

} // namespace Client::Activities::OrvaneMart
