#pragma once

#include "engine/animation/Animation.h"
#include "engine/assets/AssetStore.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/constraints/ParentConstraint.h"
#include "engine/navigation/NavMesh.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Physics.h"
#include "engine/render/RenderAssets.h"
#include "engine/text/FontAssets.h"
#include "engine/timeline/Timeline.h"
#include "engine/ui/UIComponents.h"

namespace Client::Testing {

/// The baked test content alone in the asset store.
inline void MountTestAssets() {
    Engine::AssetStore::Reset();
    Engine::AssetStore::Mount(WF_TEST_ASSETS);
}

/// Every kind of the engine that the baked templates and scenes name: drawing, text, the
/// canvas, physics, walking, animation, timelines, particles, cameras and constraints.
inline void RegisterEngineKinds() {
    Engine::RenderAssets::Register();
    Engine::Text::FontAssets::Register();
    Engine::UI::RegisterComponents();
    Engine::Physics::RegisterComponentKinds();
    Engine::NavMesh::RegisterComponentKinds();
    Engine::Animation::RegisterComponentKinds();
    Engine::Timeline::RegisterComponentKinds();
    Engine::RegisterParticleKinds();
    Engine::RegisterCameraKinds();
    Engine::RegisterConstraintKinds();
}

} // namespace Client::Testing
