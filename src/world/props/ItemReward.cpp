/*
 * Binds a reward object's layout once its scene node stands, and through that layout moves its
 * particle nodes to another layer. The layout is null before PostInstantiate, so anything using it
 * has to allow for that.
 */
#include "world/props/ItemReward.h"

#include "layouts/MindfulnessMemoryVideoAndJigsaw.h"

#include "engine/scene/SceneObject.h"

namespace Client::Physicals {

ItemReward::ItemReward(Tech::Vexel::Scope& scope) : CloneableWrapper(scope) {}

/// A clone binds its own object's layout once it stands.
ItemReward::ItemReward(const ItemReward& other) : CloneableWrapper(other) {}

ItemReward::~ItemReward() = default;

std::optional<Tech::Vexel::Assets::AssetKey> ItemReward::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(MouldAddress);
}

void ItemReward::PostInstantiate() {
    Physical::PostInstantiate();
    _layout = std::make_unique<Layout>(SceneNode());
}

void ItemReward::SetToDefaultLayer() {
    // Called before the object stands, this changes nothing and is not remembered, so it has to be
    // called again after PostInstantiate.
    if (!_layout)
        return;
    for (const auto& particles : _layout->RewardParticlesSceneNodes)
        if (auto* node = particles.Get())
            node->SetLayer(DefaultLayer);
}

} // namespace Client::Physicals
