#pragma once

#include "avatar/OutfitEnums.h"

#include "framework/flow/Routine.h"

#include "engine/core/Enum.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

#include <optional>
#include <utility>
#include <vector>

namespace Client::Physicals {
class Player;
}

namespace Client::Activities::Common {

/// Dresses the child's avatar for one run, slot by slot, and gives the child's own outfit back
/// afterwards. An activity derives it with the items it dresses boys and girls in and those it
/// dresses both in; it makes the override while it loads (which records the outfit worn then),
/// dresses the child when its body starts and resets the outfit as it cleans up.
class OutfitOverride : public Engine::Object {
public:
    using OutfitSlot = CharacterCustomization::OutfitSlot;
    /// Items by slot, in the order they are put on; an empty item empties its slot.
    using Outfit = std::vector<std::pair<OutfitSlot, Engine::EnumKey>>;

    explicit OutfitOverride(Physicals::Player& student);

    /// What both genders wear; none in the base, so a usable override supplies all three.
    virtual std::optional<Outfit> CommonOutfit() const { return std::nullopt; }
    virtual std::optional<Outfit> BoyOutfit() const { return std::nullopt; }
    virtual std::optional<Outfit> GirlOutfit() const { return std::nullopt; }

    /// The gender's items and the common ones. A slot in both is an error.
    Tech::Flow::Routine OverrideOutfit();
    Tech::Flow::Routine OverrideOutfit(Outfit outfit);
    Tech::Flow::Routine OverrideSlot(OutfitSlot slot, Engine::EnumKey outfitItem);
    /// Every slot back to what was worn when the override was made, empty slots included.
    Tech::Flow::Routine ResetOutfit();
    Tech::Flow::Routine SetOutfit(Outfit outfit);

    const Outfit& OriginalOutfit() const noexcept { return _originalOutfit; }

private:
    Engine::Weak<Physicals::Player> _student;
    Outfit _originalOutfit;
};

} // namespace Client::Activities::Common
