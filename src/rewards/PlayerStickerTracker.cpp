/*
 * Keeps the one sticker tracker and picks the store it works on: the world service's sticker book,
 * or one in memory. Reads go through to that store each time, so the tracker holds no copy that
 * could fall behind. Instance gives null before Initialise and again after Reset or a static
 * reset.
 */
#include "rewards/PlayerStickerTracker.h"

#include "rewards/RewardStickerSequence.h"

#include "services/accounts/Fernwick.h"
#include "services/accounts/FernwickService.h"

#include "framework/general/Log.h"

#include "engine/core/StaticReset.h"

#include <memory>

namespace Client::Rewards {

namespace {

/// The stickers of a run with no account behind it: nothing is posted, nothing outlives it.
class StickersOfThisRun : public Tech::Fernwick::IStickerbookEntryStore {
public:
    StickersOfThisRun() : IStickerbookEntryStore("StickersOfThisRun") {}
    Tech::Flow::Routine Initialise() override { co_return; }
};

std::unique_ptr<PlayerStickerTracker>& Current() {
    static std::unique_ptr<PlayerStickerTracker> tracker;
    static const bool registered =
        (Engine::StaticReset::Register("PlayerStickerTracker", [] { tracker.reset(); }), true);
    (void)registered;
    return tracker;
}

} // namespace

void PlayerStickerTracker::Initialise() {
    Engine::Ref<Tech::Fernwick::IStickerbookEntryStore> store;
    if (auto* world = Tech::Fernwick::Fernwick::WorldService())
        store = world->StickerBooks;
    // Covers both a missing world service and a service that has no sticker book.
    if (!store) {
        Tech::General::Log::Info(
            "#Stickers#[Stickers] No account sticker book: this run's stickers stay in memory");
        store = Engine::New<StickersOfThisRun>();
    }
    // Destroys the tracker before it, so a pointer taken from Instance must not be kept across
    // this call.
    Current().reset(new PlayerStickerTracker(std::move(store)));
}

PlayerStickerTracker* PlayerStickerTracker::Instance() { return Current().get(); }

void PlayerStickerTracker::Reset() { Current().reset(); }

const std::vector<Tech::Fernwick::PlayerSticker>& PlayerStickerTracker::Stickers() const {
    return _store->StickerbookEntries();
}

std::vector<std::string> PlayerStickerTracker::Earned() const {
    std::vector<std::string> earned;
    // Stickers with points but still at level 0 are left out; the store's order is kept.
    for (const auto& sticker : Stickers())
        if (RewardStickerSequence::LevelOf(sticker.Progression) > 0)
            earned.push_back(sticker.Id);
    return earned;
}

} // namespace Client::Rewards
