#pragma once

#include "world/actors/Interactable.h"

#include <glm/vec3.hpp>

#include <memory>

namespace Engine {
class Texture;
}
namespace Client::Layouts::Common::Physicals::SolidSprite {
class SolidSpriteLayout;
}

namespace Client::Physicals {

/// A ball with a picture on its face and a rigid body: it can be tapped, slid about by a tween
/// or thrown with a velocity.
class SolidSprite : public Tech::Vexel::CloneableWrapper<SolidSprite, Interactable> {
public:
    static constexpr const char* MouldAddress =
        "Assets/InternalAssets/Common/Physicals/SolidSprite/SolidSprite.mould";

    explicit SolidSprite(Tech::Vexel::Scope& scope);
    SolidSprite(const SolidSprite& other);
    ~SolidSprite() override;

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override {
        return Tech::Vexel::Assets::AssetKey(MouldAddress);
    }

    /// A copy of this loaded master showing `texture`.
    Engine::Ref<SolidSprite> Spawn(Engine::Ref<Engine::Texture> texture);
    void SetImage(Engine::Ref<Engine::Texture> texture);
    bool IsKinematic() const;
    void SetIsKinematic(bool kinematic);
    /// Slides to `position` in `milliseconds`; the result ends with the move.
    Engine::Ref<Tech::Flow::Transient> MoveTo(glm::vec3 position, float milliseconds);
    void SetVelocity(glm::vec3 velocity);

private:
    Layouts::Common::Physicals::SolidSprite::SolidSpriteLayout& Layout();

    std::unique_ptr<Layouts::Common::Physicals::SolidSprite::SolidSpriteLayout> _layout;
};

} // namespace Client::Physicals
