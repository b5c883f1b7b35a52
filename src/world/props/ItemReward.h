#pragma once

#include "framework/scene/Physical.h"

#include <memory>

namespace Client::Layouts::Activities::GMSequence::ItemReward::ItemReward {
class ItemRewardLayout;
}

namespace Client::Physicals {

/// What a reward holds, shown as its picture in a glow of particles.
class ItemReward : public Tech::Vexel::CloneableWrapper<ItemReward, Tech::Vexel::Physical> {
public:
    using Layout = Layouts::Activities::GMSequence::ItemReward::ItemReward::ItemRewardLayout;
    static constexpr const char* MouldAddress =
        "assets/internalassets/sequences/rewardcoinsanditem/physicals/rewarditem/rewarditem.mould";
    /// The engine layer that every camera of the world draws.
    static constexpr int DefaultLayer = 17;

    explicit ItemReward(Tech::Vexel::Scope& scope);
    ItemReward(const ItemReward& other);
    ~ItemReward() override;

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    Layout* GetLayout() const { return _layout.get(); }
    /// Puts the particles on the default layer, so the world's camera draws them.
    void SetToDefaultLayer();

protected:
    void PostInstantiate() override;

private:
    std::unique_ptr<Layout> _layout;
};

} // namespace Client::Physicals
