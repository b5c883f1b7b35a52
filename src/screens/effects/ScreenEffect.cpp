/*
 * Shows short-lived copies of a loaded effect template and plays single sounds, each in a scope it
 * is given or falls back on.
 */
#include "screens/effects/ScreenEffect.h"

#include "audio/FMODController.h"
#include "audio/FMODEvent.h"
#include "audio/FMODListener.h"

#include "engine/scene/SceneObject.h"

namespace Client::Screens {

Engine::Ref<ScreenEffect> ScreenEffect::Spawn(glm::vec3 position) {
    if (!IsLoaded() && !IsInstatiated())
        return nullptr;
    auto copy = CloneInstantiate<ScreenEffect>();
    if (_canvas)
        copy->SetCanvasParentTo(false, false);
    copy->SetPosition(position);
    // A weak reference keeps the timer from holding the copy alive, and a copy deleted early is
    // left alone.
    Engine::Weak<ScreenEffect> weak(copy.Get());
    copy->NewScheduleOncef(LifetimeSeconds, [weak] {
        if (auto* effect = weak.Get(); effect && !effect->IsDeleted())
            effect->Delete();
    });
    return copy;
}

void PlayOneShotSound(Tech::Vexel::Scope* scope, Engine::EnumKey key) {
    // Without either scope no sound is played.
    Tech::Vexel::Scope* in = scope ? scope : Tech::FMOD::FMODIndependentScope::Instance();
    if (in)
        Tech::FMOD::FMODController::PlayOneShotIfRunning(in, key);
}

} // namespace Client::Screens
