#pragma once

#include "services/accounts/WorldStores.h"

#include <string>
#include <vector>

namespace Client::Rewards {

/// The child's stickers for as long as the world runs: the account's sticker book as it was
/// when the world loaded, kept up to date as stickers are earned. A child without an account
/// store (a world started with no service) keeps the stickers of this run in memory.
class PlayerStickerTracker {
public:
    /// Creates the tracker over the signed-in or guest account's sticker book and reads its
    /// stickers; a second call starts again from the store, as after a restart.
    static void Initialise();
    /// The tracker, or none before the first Initialise.
    static PlayerStickerTracker* Instance();
    static void Reset();

    /// Where the stickers are saved: the account's store, or the tracker's own.
    const Engine::Ref<Tech::Fernwick::IStickerbookEntryStore>& Store() const noexcept { return _store; }
    /// Every sticker with points, in the order the book holds them.
    const std::vector<Tech::Fernwick::PlayerSticker>& Stickers() const;
    /// The stickers with enough points to be in the book, in the order they were first earned.
    std::vector<std::string> Earned() const;

private:
    explicit PlayerStickerTracker(Engine::Ref<Tech::Fernwick::IStickerbookEntryStore> store)
        : _store(std::move(store)) {}

    Engine::Ref<Tech::Fernwick::IStickerbookEntryStore> _store;
};

} // namespace Client::Rewards
