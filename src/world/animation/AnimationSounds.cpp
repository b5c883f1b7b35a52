/*
 * Makes a sound trigger from the table on the object itself; a table on a child is not found, and
 * no trigger is reused.
 */
#include "world/animation/AnimationSounds.h"

#include "world/animation/AnimationFMODEventTrigger.h"

#include "audio/FMODEventDict.h"

#include "engine/scene/SceneObject.h"

namespace Client::Physicals {

Engine::Ref<AnimationFMODEventTrigger> SoundsOfClips(Tech::Vexel::Scope& scope, Engine::SceneObject& object) {
    auto* sounds = object.GetComponent<FMOD::FMODEventDict>();
    return sounds ? Engine::New<AnimationFMODEventTrigger>(scope, object, *sounds) : nullptr;
}

} // namespace Client::Physicals
