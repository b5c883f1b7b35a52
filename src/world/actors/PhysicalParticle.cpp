/*
 * Plays a particle effect made from a template and can delete it once the playing ends.
 * PostInstantiate binds the layout through which Particles finds the system, so PlayParticles
 * works only after it has run.
 */
#include "world/actors/PhysicalParticle.h"

#include "framework/engine/Extensions.h"
#include "framework/flow/Flow.h"
#include "layouts/MediaAndAreas.h"

#include "engine/core/Errors.h"
#include "engine/particles/CanvasParticleRenderer.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/SceneObject.h"

namespace Client::Physicals {

PhysicalParticle::PhysicalParticle(Tech::Vexel::Scope& scope, Tech::Vexel::Assets::AssetKey mouldKey,
                                   bool isCanvasObject, bool deleteAfterPlaying)
    : CloneableWrapper(scope, std::move(mouldKey), isCanvasObject), _deleteAfterPlaying(deleteAfterPlaying) {}

// The layout is not copied, because it refers to the other effect's scene object; the copy binds
// its own in PostInstantiate.
PhysicalParticle::PhysicalParticle(const PhysicalParticle& other)
    : CloneableWrapper(other), _deleteAfterPlaying(other._deleteAfterPlaying) {}

PhysicalParticle::~PhysicalParticle() = default;

void PhysicalParticle::PostInstantiate() {
    PhysicalGeneric::PostInstantiate();
    _layout =
        std::make_shared<Layouts::Common::Physicals::GenericParticle::GenericParticleLayout>(SceneNode());
    if (!CanvasObject())
        return;
    // On the canvas every system draws among the interface, with one renderer of that kind.
    for (auto* system : SceneNode().GetComponentsInChildren<Engine::ParticleSystem>(true))
        if (!system->Owner().GetComponent<Engine::CanvasParticleRenderer>())
            system->Owner().AddComponent<Engine::CanvasParticleRenderer>();
}

Engine::ParticleSystem* PhysicalParticle::Particles() const {
    return _layout ? _layout->ParticleSystem.Get() : nullptr;
}

// Throws while there is no particle system to play, either before instantiation or when the layout
// has none.
Engine::Ref<Tech::Flow::Transient> PhysicalParticle::PlayParticles() {
    auto* particles = Particles();
    if (!particles)
        throw Engine::InvalidOperationError(ToString() + " plays its particles only once it stands");
    particles->Play();
    auto playing = Tech::Vexel::Extensions::WaitWhileParticlesArePlaying(*particles, GetScope());
    if (_deleteAfterPlaying) {
        Engine::Weak<PhysicalParticle> self(this);
        // The deletion hangs on the end of the wait, so a caller that deletes the returned object
        // early removes the effect as well. The weak reference covers an effect that is gone
        // before its wait.
        playing->Deleted.Add([self](Tech::Flow::Transient&) {
            if (auto* effect = self.Get(); effect && !effect->IsDeleted())
                effect->Delete();
        });
    }
    return playing;
}

} // namespace Client::Physicals
