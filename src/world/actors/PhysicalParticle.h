#pragma once

#include "framework/scene/PhysicalGeneric.h"

#include <memory>

namespace Engine {
class ParticleSystem;
}
namespace Client::Layouts::Common::Physicals::GenericParticle {
class GenericParticleLayout;
}

namespace Client::Physicals {

/// A particle effect of any template that plays once and can then delete itself; on the
/// canvas, its systems draw among the interface.
class PhysicalParticle
    : public Tech::Vexel::CloneableWrapper<PhysicalParticle, Tech::Vexel::PhysicalGeneric> {
public:
    PhysicalParticle(Tech::Vexel::Scope& scope, Tech::Vexel::Assets::AssetKey mouldKey, bool isCanvasObject,
                     bool deleteAfterPlaying);
    PhysicalParticle(const PhysicalParticle& other);
    ~PhysicalParticle() override;

    Engine::ParticleSystem* Particles() const;
    /// Plays the effect; the result lasts while its particles do.
    Engine::Ref<Tech::Flow::Transient> PlayParticles();

protected:
    void PostInstantiate() override;

private:
    std::shared_ptr<Layouts::Common::Physicals::GenericParticle::GenericParticleLayout> _layout;
    bool _deleteAfterPlaying = false;
};

} // namespace Client::Physicals
