/*
 * Remembers what the avatar wears when the override is made and later changes or restores it.
 * Dressing and resetting alike end in `SetOutfit`, which edits a copy of the look, waits a frame
 * and then dresses the player. The player is held weakly, so a change does nothing once the player
 * is gone.
 */
#include "activities/common/OutfitOverride.h"

#include "world/player/Player.h"

#include "engine/core/Errors.h"

#include <algorithm>

namespace Client::Activities::Common {

using Tech::Flow::Routine;

OutfitOverride::OutfitOverride(Physicals::Player& student) : _student(&student) {
    const auto& look = student.Look();
    // Counts on the slots being numbered without gaps from 0, with `Extras` last; a slot added
    // after it would be neither recorded nor restored.
    for (int32_t slot = 0; slot <= static_cast<int32_t>(OutfitSlot::Extras); ++slot)
        _originalOutfit.emplace_back(static_cast<OutfitSlot>(slot),
                                     look.GetOutfit(static_cast<OutfitSlot>(slot)));
}

Routine OutfitOverride::OverrideOutfit() {
    auto student = _student.Lock();
    if (!student)
        co_return;
    // Any gender other than `Girl` takes the boys' items.
    const bool boy = student->Look().Gender != Orvane::Wrenfold::Shared::Gender::Girl;
    auto gendered = boy ? BoyOutfit() : GirlOutfit();
    auto common = CommonOutfit();
    if (!gendered || !common)
        throw Engine::InvalidOperationError("This outfit override names no outfit to dress the child in");
    // A slot named twice throws before anything is put on.
    for (const auto& [slot, item] : *common) {
        if (std::ranges::find(*gendered, slot, &Outfit::value_type::first) != gendered->end())
            throw Engine::InvalidArgumentError("An item with the same key has already been added: slot " +
                                               Engine::EnumName(slot));
        gendered->emplace_back(slot, item);
    }
    co_yield SetOutfit(std::move(*gendered));
}

Routine OutfitOverride::OverrideOutfit(Outfit outfit) { co_yield SetOutfit(std::move(outfit)); }

Routine OutfitOverride::OverrideSlot(OutfitSlot slot, Engine::EnumKey outfitItem) {
    co_yield SetOutfit(Outfit{{slot, std::move(outfitItem)}});
}

Routine OutfitOverride::ResetOutfit() { co_yield SetOutfit(_originalOutfit); }

Routine OutfitOverride::SetOutfit(Outfit outfit) {
    auto student = _student.Lock();
    if (!student)
        co_return;
    // Slots the outfit does not name keep what the copied look has.
    auto look = student->Look();
    for (const auto& [slot, item] : outfit)
        look.SetOutfit(slot, item, false);
    // The garments come from the loaded catalogue; a frame lets the record settle before the
    // model shows it.
    co_yield nullptr;
    // The player may have been deleted during the wait, so it is looked up again.
    if (auto still = _student.Lock(); still && !still->IsDeleted())
        still->Dress(look);
}

} // namespace Client::Activities::Common
