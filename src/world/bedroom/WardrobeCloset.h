#pragma once

#include "world/actors/Interactable.h"

namespace Client::Areas {
class Bedroom;
}

namespace Client::CharacterCustomization {

/// The wardrobe standing in the bedroom: tapped while it may open, it opens the wardrobe
/// screen.
class WardrobeCloset : public Physicals::Interactable {
public:
    WardrobeCloset(Engine::SceneObject& wardrobe, Areas::Bedroom& bedroom);

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override { return std::nullopt; }
    glm::vec3 InteractionPoint() const override;
    float InteractRange() const override { return 1.2f; }
    void Interact(Physicals::Actor& actor) override;
    /// How many times it opened the wardrobe screen.
    int32_t Opened() const noexcept { return _opened; }

private:
    Engine::Weak<Areas::Bedroom> _bedroom;
    int32_t _opened = 0;
};

} // namespace Client::CharacterCustomization
