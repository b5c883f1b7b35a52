#pragma once

#include "framework/flow/Flow.h"

#include "engine/core/Enum.h"

#include <memory>

namespace Tech::FMOD {
class FMODEvent;
}
namespace Tech::Vexel {
class Scope;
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

    /// The feedback of the picture games (build the picture, find five): the sparkle of a found
    /// thing, the sorting game's right answer, the counting game's win and the world's puff, as
    /// events of `scope` that wait to be played.
    static std::shared_ptr<ActivityEffectData> ForPictureGames(Tech::Vexel::Scope& scope);
};

} // namespace Client::Activities::Common
