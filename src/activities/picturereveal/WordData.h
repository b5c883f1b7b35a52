#pragma once

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/sound/AudioClip.h"

#include <string>

namespace Client::Activities::Activities2D::PictureReveal {

/// One word of a game: what the answers show, the picture and the spoken word, and whether it
/// has been on the board yet.
class WordData : public Engine::Object {
public:
    /// The word's text in lower case.
    std::string Name;
    Engine::Ref<Engine::Sprite> Sprite;
    Engine::Ref<Engine::Sound::AudioClip> Audio;
    /// Has been shown as a distractor.
    bool Used = false;
    /// Has been the answer of a round.
    bool UsedAsAnswer = false;

    std::string ToString() const override { return Name; }
};

} // namespace Client::Activities::Activities2D::PictureReveal
