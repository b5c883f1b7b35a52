#pragma once

#include "framework/flow/Future.h"

#include "engine/core/Enum.h"

#include <vector>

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

    /// One of the coloured backs, drawn at random for a round: never the blank one.
    static Engine::Ref<Tech::Flow::Future<Engine::Ref<Engine::Sprite>>>
    GetRandomCardBackground(Tech::Vexel::Scope& scope);
    /// The back of a card no round deals: the card template shows it until a round gives it a
    /// colour.
    static Engine::EnumKey CardBlank();
    /// The coloured backs a round draws from, in order.
    static const std::vector<Engine::EnumKey>& AllColouredCards() { return _allColouredCards; }
    /// "You got it right!"
    static Engine::Ref<ClipFuture> GetCorrectSound(Tech::Vexel::Scope& scope);
    /// A child's "Yay!"
    static Engine::Ref<ClipFuture> GetYaySound(Tech::Vexel::Scope& scope);

private:
    static const std::vector<Engine::EnumKey> _allColouredCards;
};

} // namespace Client::Activities::DigitalActivities::MiniMemory
