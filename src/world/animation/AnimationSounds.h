#pragma once

#include "engine/core/Ref.h"

namespace Engine {
class SceneObject;
}

namespace Tech::Vexel {
class Scope;
}

namespace Client::Physicals {

class AnimationFMODEventTrigger;

/// The sounds that the table an object carries gives the events of its clips, made in `scope`;
/// null when the object carries no sound table. Whoever animates a piece of a screen keeps them
/// while it shows.
Engine::Ref<AnimationFMODEventTrigger> SoundsOfClips(Tech::Vexel::Scope& scope, Engine::SceneObject& object);

} // namespace Client::Physicals
