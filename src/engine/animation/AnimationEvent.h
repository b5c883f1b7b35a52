#pragma once

#include <string>

namespace Engine {

/// A point of a clip that calls out to the game, as the clip's author placed it.
struct AnimationEvent {
    float time = 0; ///< seconds into the clip
    std::string functionName = "AnimationTriggerEvent";
    std::string stringParameter;
    float floatParameter = 0;
    int intParameter = 0;
};

} // namespace Engine
