#pragma once

#include "framework/flow/Future.h"

namespace Engine {
class Sprite;
}
namespace Engine::Sound {
class AudioClip;
}
namespace Tech::Vexel {
class Scope;
}

namespace Client::Activities::DigitalActivities::MiniMemory {

/// What mini memory loads besides its words: the round's card back and the two cheers of a
/// found card.
class MiniMemoryAssetLoader {
public:
    using ClipFuture = Tech::Flow::Future<Engine::Ref<Engine::Sound::AudioClip>>;

    /// One of the coloured backs, drawn at random for a round.
    static Engine::Ref<Tech::Flow::Future<Engine::Ref<Engine::Sprite>>>
    GetRandomCardBackground(Tech::Vexel::Scope& scope);
    /// "You got it right!"
    static Engine::Ref<ClipFuture> GetCorrectSound(Tech::Vexel::Scope& scope);
    /// A child's "Yay!"
    static Engine::Ref<ClipFuture> GetYaySound(Tech::Vexel::Scope& scope);
};

} // namespace Client::Activities::DigitalActivities::MiniMemory
