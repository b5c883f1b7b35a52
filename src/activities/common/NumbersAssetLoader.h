#pragma once

#include "framework/flow/Flow.h"

#include <vector>

namespace Engine {
class Sprite;
class Texture;
namespace Sound {
class AudioClip;
}
} // namespace Engine
namespace Tech::Vexel {
class Scope;
}

namespace Client::Activities::Common {

/// The narrator's number words and the number pictures, from one up to the largest asked for.
class NumbersAssetLoader : public Engine::Object {
public:
    static constexpr int MaxNumber = 20;

    Tech::Flow::Routine LoadNumbersAudio(Engine::Ref<Tech::Vexel::Scope> scope, int maxNumberToLoad);
    Tech::Flow::Routine LoadNumbersGraphics(Engine::Ref<Tech::Vexel::Scope> scope, int maxNumberToLoad);
    /// Number 1 is the first; only numbers that were loaded may be asked for.
    const Engine::Ref<Engine::Sound::AudioClip>& GetNumberAudio(int number) const;
    const Engine::Ref<Engine::Sprite>& GetNumberSprite(int number) const;
    int AudioCount() const { return static_cast<int>(_audio.size()); }
    int SpriteCount() const { return static_cast<int>(_sprites.size()); }
    /// A sprite over the whole texture, pivoted at its centre.
    static Engine::Ref<Engine::Sprite> CreateSprite(const Engine::Ref<Engine::Texture>& texture);

private:
    std::vector<Engine::Ref<Engine::Sound::AudioClip>> _audio;
    std::vector<Engine::Ref<Engine::Sprite>> _sprites;
};

/// Where finished recordings of the child go with what was asked and what was heard; nothing
/// collects them in this edition.
class VoiceSamples {
public:
    static void Submit(const std::vector<float>& recording, const std::string& targetSentence,
                       const std::vector<std::string>& recognitionResults) {
        (void)recording;
        (void)targetSentence;
        (void)recognitionResults;
    }
};

} // namespace Client::Activities::Common
