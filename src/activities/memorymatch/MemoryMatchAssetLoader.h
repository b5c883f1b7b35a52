#pragma once

#include "framework/assets/AssetKey.h"
#include "framework/flow/Future.h"

#include <vector>

namespace Engine {
class Sprite;
}
namespace Tech::Vexel {
class Scope;
}

namespace Client::Activities::Activities2D::MemoryMatch {

/// The pictures memory match loads besides the words: the mode buttons, the voice switch, the
/// teacher's eye and the twelve friends whose faces are on the card backs.
struct MemoryMatchAssetLoader {
    using Key = Tech::Vexel::Assets::AssetKey;
    static Key ButtonTextToText();
    static Key ButtonTextToTextHighlighted();
    static Key ButtonPicToText();
    static Key ButtonPicToTextHighlighted();
    static Key ButtonPicToPic();
    static Key ButtonPicToPicHighlighted();
    static Key SoundOn();
    static Key SoundOnDown();
    static Key SoundOff();
    static Key SoundOffDown();
    static Key ButtonEyeClosed();
    static Key ButtonEyeOpen();
    static std::vector<Key> CharacterIcons();
    /// The twelve faces, in the order their loads complete.
    static Engine::Ref<Tech::Flow::Future<std::vector<Engine::Ref<Engine::Sprite>>>>
    GetCharacterIcons(Tech::Vexel::Scope& scope);
};

} // namespace Client::Activities::Activities2D::MemoryMatch
