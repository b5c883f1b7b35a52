#pragma once

#include "framework/scene/Physical.h"

#include <boost/describe/enum.hpp>

#include <memory>

namespace Engine {
class BlobShadow;
class Transform;
} // namespace Engine

namespace Client::Layouts::Common::Physicals::Shadow {
class ShadowLayout;
}

namespace Client::Physicals {

/// The soft round shadow under a character or an object: one master per runtime, and a copy
/// for each thing that casts one, which follows it every frame.
class Shadow : public Tech::Vexel::CloneableWrapper<Shadow, Tech::Vexel::Physical> {
public:
    /// Where the shadow sits relative to what it follows.
    enum class Anchor { Y0 = 0, Feet = 1, NavMesh = 2, ZBottom = 3 };
    BOOST_DESCRIBE_NESTED_ENUM(Anchor, Y0, Feet, NavMesh, ZBottom)

    /// Lifts the shadow above the ground point so that it never flickers with the ground.
    static constexpr float ZFightingOffset = 0.002f;
    static constexpr const char* MouldAddress = "Assets/InternalAssets/Common/Physicals/Shadow/Shadow.mould";
    /// The bone by which a model's animations move and size its shadow.
    static constexpr const char* ShadowBone = "skin_shadow_jnt";

    explicit Shadow(Tech::Vexel::Scope& scope);

    /// Shared with the clones made before the copy binds its own.
    std::shared_ptr<Layouts::Common::Physicals::Shadow::ShadowLayout> Layout;

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override {
        return Tech::Vexel::Assets::AssetKey(MouldAddress);
    }

    /// Makes the master of `scope`, from which the next copies are cloned.
    static Engine::Ref<Shadow> Initialize(Tech::Vexel::Scope& scope);
    /// Whether a loaded master waits to be cloned.
    static bool Ready();
    /// A copy under `target`, deleted with it; null without a loaded master.
    static Engine::Ref<Shadow> Create(Tech::Vexel::Physical& target, Anchor anchor);
    /// `Create` now, or as soon as the master has loaded; `made` hears of the copy.
    static void CreateWhenReady(Tech::Vexel::Physical& target, Anchor anchor,
                                std::function<void(Shadow&)> made = {});

    /// Places the shadow once under what it follows.
    void SnapTo(Engine::Transform* followed, Anchor anchor);
    void SetScale(float scale);
    void SetScale(glm::vec3 scale);
    /// The radius of the disc as drawn.
    float Radius() const;
    bool HasShadowBone() const noexcept { return _hasShadowBone; }
    /// Every navigation area in the open world, else the area's own ground only.
    static int GetNavAreas();

protected:
    void PostInstantiate() override;

private:
    Engine::Weak<Engine::BlobShadow> _blob;
    Engine::Weak<Engine::Transform> _followed;
    Anchor _anchor = Anchor::Feet;
    float _radius = 0.5f;
    bool _hasShadowBone = false;
};

} // namespace Client::Physicals
