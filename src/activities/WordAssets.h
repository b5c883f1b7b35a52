#pragma once

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

#include <string>

namespace Engine {
class Sprite;
}
namespace Engine::Sound {
class AudioClip;
}

namespace Client::Activities {

/// What a game shows and plays for one word: its picture, its spoken form and its text. A
/// missing picture or sound is left empty; the game shows or says nothing for it.
class WordAssets : public Engine::Object {
public:
    std::string Text;
    Engine::Ref<Engine::Sprite> Picture;
    Engine::Ref<Engine::Sound::AudioClip> Sound;
};

} // namespace Client::Activities
