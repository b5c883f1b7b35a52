#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace Client::Physicals {

/// What the world knows of the activity being played: the activity framework, above the world,
/// tells it here, and the world's characters, crowd and player read it without including the
/// framework.
class ActivityNotice {
public:
    enum class Phase { PreStarted, Started, Finished };

    /// Whether a run is on: from the moment its sequence is made until it ends or is freed.
    static bool Running() noexcept { return Data().Run.Get() != nullptr; }
    /// Raised as a run is about to start, once it has started and once it has finished, with
    /// whether it is played in a place of its own (where the world's characters stay as they are).
    static Engine::Event<Phase, bool>& Changed() { return Data().Changed; }

    /// The framework's side: the run now on (none when it ends), and each phase as it comes.
    static void SetRun(const Engine::Object* run) { Data().Run = Engine::Weak<const Engine::Object>(run); }
    static void Tell(Phase phase, bool ownPlace) { Data().Changed.Raise(phase, ownPlace); }

private:
    struct State {
        Engine::Weak<const Engine::Object> Run;
        Engine::Event<Phase, bool> Changed;
    };
    static State& Data() {
        static State state;
        return state;
    }
};

} // namespace Client::Physicals
