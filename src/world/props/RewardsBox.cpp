/*
 * Supplies the template address of a tappable box and binds its layout once its scene node stands.
 * A copy takes over the tap-at-range setting but starts with a null layout.
 */
#include "world/props/RewardsBox.h"

#include "layouts/MindfulnessMemoryVideoAndJigsaw.h"

namespace Client::Physicals {

RewardsBox::RewardsBox(Tech::Vexel::Scope& scope) : CloneableWrapper(scope) {}

/// A clone binds its own object's layout once it stands.
RewardsBox::RewardsBox(const RewardsBox& other)
    : CloneableWrapper(other), _interactAtRange(other._interactAtRange) {}

RewardsBox::~RewardsBox() = default;

std::optional<Tech::Vexel::Assets::AssetKey> RewardsBox::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(MouldAddress);
}

void RewardsBox::PostInstantiate() {
    // The base class goes first; the layout is then bound to this box's own node.
    Interactable::PostInstantiate();
    _layout = std::make_unique<Layout>(SceneNode());
}

} // namespace Client::Physicals
