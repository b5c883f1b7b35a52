/*
 * Loads the voices and pictures of the numbers from one upwards, one at a time, into two lists in
 * which number n sits at position n - 1. Each asset is found by turning the number into its
 * English word and looking that up among the enum's names. An asset that fails to load leaves an
 * empty reference, so later numbers keep their places. The getters accept only numbers loaded so
 * far.
 */
#include "activities/common/NumbersAssetLoader.h"

#include "assets/Activities.h"

#include "framework/assets/Asset.h"
#include "framework/general/StringExtensions.h"
#include "framework/general/StringUtility.h"
#include "framework/scene/Scope.h"

#include "engine/core/Errors.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/sound/AudioClip.h"

namespace Client::Activities::Common {

namespace {

/// "One" ... "Twenty": the names of the number assets.
std::string NumberName(int number) {
    // 7 becomes "seven" and then "Seven", which must match the enum member's spelling exactly for
    // the lookup to find it.
    return Tech::General::StringUtility::Capitalize(Tech::General::NumberToWords(number));
}

// Only the upper end is checked. Zero or less passes, and the loading loop then does nothing.
void CheckRange(int maxNumberToLoad) {
    if (maxNumberToLoad > NumbersAssetLoader::MaxNumber)
        throw Engine::InvalidArgumentError("There are number assets only up to twenty");
}

} // namespace

// Clips are appended, never replaced, so the positions hold only if this runs once for a loader.
Tech::Flow::Routine NumbersAssetLoader::LoadNumbersAudio(Engine::Ref<Tech::Vexel::Scope> scope,
                                                         int maxNumberToLoad) {
    CheckRange(maxNumberToLoad);
    const auto& type = Engine::EnumType::Of<Client::Assets::Activities::VoiceOver::Narrator>();
    for (int n = 1; n <= maxNumberToLoad; ++n) {
        auto value = type.ValueOf(NumberName(n));
        if (!value)
            throw Engine::InvalidArgumentError("No narrator voice for " + NumberName(n));
        auto clip = Tech::Vexel::Assets::Asset::LoadAsync<Engine::Sound::AudioClip>(
            Tech::Vexel::Assets::AssetKey(Engine::EnumKey(type, *value)), scope.Get());
        // Waiting for each clip before asking for the next keeps the list in number order.
        co_yield clip;
        _audio.push_back(clip->Available() ? clip->Value() : Engine::Ref<Engine::Sound::AudioClip>());
    }
}

Tech::Flow::Routine NumbersAssetLoader::LoadNumbersGraphics(Engine::Ref<Tech::Vexel::Scope> scope,
                                                            int maxNumberToLoad) {
    CheckRange(maxNumberToLoad);
    const auto& type = Engine::EnumType::Of<Client::Assets::Activities::Common::Content::Pictures>();
    for (int n = 1; n <= maxNumberToLoad; ++n) {
        auto value = type.ValueOf(NumberName(n));
        if (!value)
            throw Engine::InvalidArgumentError("No number picture for " + NumberName(n));
        auto address =
            Tech::Vexel::Assets::Asset::GetMapping<Engine::ImageAsset>(Engine::EnumKey(type, *value), true);
        auto texture = Engine::RenderAssets::LoadTexture(address);
        _sprites.push_back(texture ? CreateSprite(Engine::Ref<Engine::Texture>(texture.Get()))
                                   : Engine::Ref<Engine::Sprite>());
        // One picture a frame spreads the loading, since the texture is loaded within the loop's
        // own step.
        co_yield nullptr;
    }
    (void)scope;
}

// With ten loaded, 0 and 11 throw. The result may be an empty reference if that clip failed. It
// refers into the list, so copy it if loading is still going on, as growth can move the elements.
const Engine::Ref<Engine::Sound::AudioClip>& NumbersAssetLoader::GetNumberAudio(int number) const {
    if (number < 1 || number > AudioCount())
        throw Engine::InvalidArgumentError("The voice of number " + std::to_string(number) +
                                           " was not loaded");
    return _audio[number - 1];
}

const Engine::Ref<Engine::Sprite>& NumbersAssetLoader::GetNumberSprite(int number) const {
    if (number < 1 || number > SpriteCount())
        throw Engine::InvalidArgumentError("The picture of number " + std::to_string(number) +
                                           " was not loaded");
    return _sprites[number - 1];
}

Engine::Ref<Engine::Sprite> NumbersAssetLoader::CreateSprite(const Engine::Ref<Engine::Texture>& texture) {
    // The texture is read for its size, so it must not be null; the picture loader checks before
    // calling.
    return Engine::Sprite::Create(
        texture, Engine::Rect(0, 0, float(texture->Width()), float(texture->Height())), {0.5f, 0.5f});
}

} // namespace Client::Activities::Common
