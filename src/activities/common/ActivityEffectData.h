#pragma once

#include "framework/flow/Flow.h"

#include "engine/core/Enum.h"

namespace Tech::FMOD {
class FMODEvent;
}

namespace Client::Activities::Common {

/// The feedback of a 2D activity: the effect spawned on a right choice and the sounds of a
/// right answer, a finished task, a moving item and a wrong answer. Any of them may be none.
struct ActivityEffectData {
    Engine::EnumKey CorrectSelectedEffectKey;
    Engine::Ref<Tech::FMOD::FMODEvent> SuccessEvent;
    Engine::Ref<Tech::FMOD::FMODEvent> CompleteEvent;
    Engine::Ref<Tech::FMOD::FMODEvent> SwooshEvent;
    Engine::Ref<Tech::FMOD::FMODEvent> NegativeEvent;

    /// Waits for the four events to load in turn; an absent one costs a frame.
    Tech::Flow::Routine Loading();
};

} // namespace Client::Activities::Common
