#pragma once

#include "services/accounts/FlagStore.h"
#include "services/accounts/WorldStores.h"

#include "framework/flow/Transient.h"
#include "framework/general/Seam.h"

#include <glm/vec3.hpp>

#include <optional>
#include <string>
#include <vector>

namespace Engine {
class SceneObject;
}

namespace Client::Rewards {

/// Where rewards are kept: the account's stores. `InstallActivityRewards` puts in the signed-in
/// or guest account's where nothing else is installed. The null form keeps none: nothing is
/// counted and no sticker is earned.
class RewardStores : public Tech::General::Seam<RewardStores> {
public:
    virtual Engine::Ref<Tech::Fernwick::IInGameFlagStore> Flags() { return {}; }
    virtual Engine::Ref<Tech::Fernwick::IStickerbookEntryStore> Stickers() { return {}; }
};

/// The wardrobe's side of the mystery box, which the wardrobe installs. The null form has
/// nothing the child could buy, so no box holds a garment.
class RewardOutfits : public Tech::General::Seam<RewardOutfits> {
public:
    /// The outfit items the child could still buy; the mystery box gives one of them.
    virtual std::vector<std::string> ItemsToBuy() { return {}; }
    virtual void Give(const std::string& item) {}
    /// The picture of an outfit item that the mystery box shows; empty for none.
    virtual std::string Picture(const std::string& item) { return {}; }
};

/// The home overlay's part in a reward, which the overlay installs. The null form is a screen
/// with no overlay: the reward's own counter shows, and stickers shrink away where they stand.
class RewardOverlay : public Tech::General::Seam<RewardOverlay> {
public:
    /// The flourish and counter for each coin the child picks up.
    virtual void CoinHandedOut() {}
    /// The overlay's coin counter when it shows over the reward: the coins fly to it and the
    /// reward's own counter stays away; the overlay keeps its top bar alone while it shows.
    virtual Engine::SceneObject* CoinCounter() { return nullptr; }
    /// A coin reward went, with every coin of it counted in.
    virtual void CoinRewardClosed() {}
    /// Shows the sticker book and gives its place on the canvas, which the stickers fly to.
    virtual std::optional<glm::vec3> ShowStickerBook() { return std::nullopt; }
    /// Swells the book open to take the stickers in and settles it back: what to wait for.
    virtual Engine::Ref<Tech::Flow::Transient> TakeIntoStickerBook() { return {}; }
};

/// The world's answer whether it is free for the celebration after a run (no screen over it);
/// the world's runtime installs it. The null form, with no world to look at, is always free.
class RewardWorld : public Tech::General::Seam<RewardWorld> {
public:
    virtual bool IsFree() { return true; }
};

/// Puts back the null forms of the rewards' seams.
void ResetRewardSeams();

} // namespace Client::Rewards
