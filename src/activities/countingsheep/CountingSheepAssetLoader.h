#pragma once

#include "activities/ActivityAssetLoader.h"
#include "activities/countingsheep/CountingSheepPhysicals.h"

#include "framework/assets/AssetKey.h"
#include "framework/flow/Routine.h"

#include <string>
#include <vector>

namespace Engine {
class Sprite;
}
namespace Engine::Sound {
class AudioClip;
}

namespace Client::Activities::Activities2D::CountingSheep {

/// The counting game's own content: a picture of every kind of animal, the numbers from one to
/// twenty said aloud and one look, drawn at random among the numbered themes.
class CountingSheepAssetLoader : public ActivityAssetLoader {
public:
    using Key = Tech::Vexel::Assets::AssetKey;

    Physicals::CountingTheme Theme;

    /// Pictures, numbers, then the theme, each waited for.
    Tech::Flow::Routine Load();
    Engine::Ref<Engine::Sprite> GetSprite(Physicals::AnimalType type) const;
    /// The clip that says `number`, from 1 to 20; none for another number or a clip not loaded.
    Engine::Ref<Engine::Sound::AudioClip> GetNumberAudio(int32_t number) const;

    static std::vector<Key> NumberVoiceOverKeys();
    static std::vector<Key> AnimalPictureKeys();
    /// The folder that holds the numbered theme folders.
    static std::string ThemesFolder();
    /// The themes 1, 2, ... that have a field; throws "No Counting Themes setup" without one.
    static int32_t CountThemes();

private:
    Tech::Flow::Routine LoadAnimalPictures();
    Tech::Flow::Routine LoadNumberClips();
    Tech::Flow::Routine LoadTheme();

    std::vector<Engine::Ref<Engine::Sprite>> _animalSprites;
    std::vector<Engine::Ref<Engine::Sound::AudioClip>> _numberClips;
};

} // namespace Client::Activities::Activities2D::CountingSheep
