/*
 * Registers the particle components under their template names; the world renderer's name there is
 * "ParticleRenderer", which differs from its class name.
 */
#include "engine/particles/CanvasParticleRenderer.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/scene/TemplateReader.h"

namespace Engine {

void RegisterParticleKinds() {
    ComponentTypes::Register<ParticleSystem>("ParticleSystem");
    ComponentTypes::Register<ParticleSystemRenderer>("ParticleRenderer");
    ComponentTypes::Register<CanvasParticleRenderer>("CanvasParticleRenderer");
}

} // namespace Engine
