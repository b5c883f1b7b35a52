/*
 * Loads what a counting round shows and says, then hands it out by index. Load runs three stages
 * in turn: the pictures load side by side, the number clips one after another, and last comes one
 * theme drawn from the numbered folders. The order of the two key lists is what ties an animal or
 * a number to its place in the vectors, so keys and lookups have to change together. The getters
 * give null for anything outside what has been loaded, while a missing theme stops the load with
 * an exception.
 */
#include "activities/countingsheep/CountingSheepAssetLoader.h"

#include "activities/activities2d/SpriteLoading.h"

#include "assets/Activities.h"

#include "framework/assets/Asset.h"
#include "framework/flow/Barrier.h"
#include "framework/general/Rand.h"
#include "framework/general/StringExtensions.h"

#include "engine/assets/AssetStore.h"
#include "engine/core/Errors.h"
#include "engine/render/Sprite.h"
#include "engine/sound/AudioClip.h"

namespace Client::Activities::Activities2D::CountingSheep {

using Tech::Flow::Routine;
using Tech::Vexel::Assets::Asset;
using Narrator = Client::Assets::Activities::VoiceOver::Narrator;
using Pictures = Client::Assets::Activities::Common::Content::Pictures;
using FirstTheme = Client::Assets::Activities::CountingSheep_::Themes::N1;

// The order carries meaning: the key at index n - 1 has to say the number n, because
// GetNumberAudio looks clips up that way.
std::vector<CountingSheepAssetLoader::Key> CountingSheepAssetLoader::NumberVoiceOverKeys() {
    return {Narrator::One,     Narrator::Two,       Narrator::Three,    Narrator::Four,     Narrator::Five,
            Narrator::Six,     Narrator::Seven,     Narrator::Eight,    Narrator::Nine,     Narrator::Ten,
            Narrator::Eleven,  Narrator::Twelve,    Narrator::Thirteen, Narrator::Fourteen, Narrator::Fifteen,
            Narrator::Sixteen, Narrator::Seventeen, Narrator::Eighteen, Narrator::Nineteen, Narrator::Twenty};
}

// GetSprite uses the numeric value of an AnimalType as an index into this order, so a new kind has
// to take the same place here as in the enum.
std::vector<CountingSheepAssetLoader::Key> CountingSheepAssetLoader::AnimalPictureKeys() {
    return {Pictures::Sheep,    Pictures::Cow,   Pictures::Goat,     Pictures::Dog,     Pictures::Cat,
            Pictures::Lizard,   Pictures::Duck,  Pictures::Horse,    Pictures::Donkey,  Pictures::Bear,
            Pictures::Tiger,    Pictures::Pig,   Pictures::Zebra,    Pictures::Giraffe, Pictures::Monkey,
            Pictures::Elephant, Pictures::Hippo, Pictures::Crocodile};
}

Engine::Ref<Engine::Sprite> CountingSheepAssetLoader::GetSprite(Physicals::AnimalType type) const {
    // A negative value turns into a huge size_t here, so the one upper check covers both ends.
    // Before the pictures stage has run the vector is empty and the answer is null.
    const auto at = static_cast<size_t>(type);
    return at < _animalSprites.size() ? _animalSprites[at] : nullptr;
}

Engine::Ref<Engine::Sound::AudioClip> CountingSheepAssetLoader::GetNumberAudio(int32_t number) const {
    if (number < 1 || static_cast<size_t>(number) > _numberClips.size())
        return nullptr;
    // Numbers start at 1 and indices at 0: 7 reads index 6, and 20 reads index 19, the last one.
    return _numberClips[static_cast<size_t>(number - 1)];
}

Routine CountingSheepAssetLoader::Load() {
    co_yield LoadAnimalPictures();
    co_yield LoadNumberClips();
    co_yield LoadTheme();
}

Routine CountingSheepAssetLoader::LoadAnimalPictures() {
    auto& scope = LoadScope();
    const auto keys = AnimalPictureKeys();
    // All slots exist before a load starts, so pictures can arrive in whatever order and still
    // land at their own index. One that fails leaves its slot null.
    _animalSprites.assign(keys.size(), nullptr);
    auto barrier = Engine::New<Tech::Flow::Barrier>(std::string("Counting sheep pictures"));
    for (size_t i = 0; i < keys.size(); ++i) {
        auto load = LoadSpriteAsync(keys[i], scope);
        load->Deleted.Add(
            [this, load, i, self = Engine::Weak<CountingSheepAssetLoader>(this)](Tech::Flow::Transient&) {
                // The weak reference is tested before the member is touched, as the loader may be
                // gone by the time a picture finishes.
                if (self && load->Available())
                    _animalSprites[i] = load->Value();
            });
        barrier->Add(load);
    }
    co_yield barrier;
}

Routine CountingSheepAssetLoader::LoadNumberClips() {
    _numberClips.clear();
    for (const auto& key : NumberVoiceOverKeys()) {
        auto load = Asset::LoadAsync<Engine::Sound::AudioClip>(key, &LoadScope());
        co_yield load;
        // A failed clip still takes a place. If the one for three is missing, index 2 holds null
        // and four stays at index 3; skipping it would make each later number say the wrong word.
        _numberClips.push_back(load->Available() ? load->Value() : nullptr);
    }
}

// Derived from where the background of theme 1 is mapped, so that theme has to exist. Callers
// append the number directly, which needs a result ending in a separator.
std::string CountingSheepAssetLoader::ThemesFolder() {
    return Tech::General::GetOneUpDir(Asset::GetMapping<Engine::TemplateAsset>(FirstTheme::Background, true));
}

int32_t CountingSheepAssetLoader::CountThemes() {
    const std::string folder = ThemesFolder();
    int32_t count = 0;
    // Counting stops at the first gap: with folders 1, 2 and 4 the result is 2, and theme 4 is not
    // drawn. Only the background is probed here; a missing button or win shows up in LoadTheme.
    while (Asset::MappingExists(folder + std::to_string(count + 1) + "/Background.mould"))
        ++count;
    if (count == 0)
        throw Engine::InvalidOperationError("No Counting Themes setup");
    return count;
}

Routine CountingSheepAssetLoader::LoadTheme() {
    const int32_t count = CountThemes();
    // The draw relies on an exclusive upper bound: with 3 themes the call is NextInt(1, 4), which
    // has to give 1, 2 or 3.
    const std::string folder =
        ThemesFolder() + std::to_string(Tech::General::Rand::NextInt(1, count + 1)) + "/";
    auto& scope = LoadScope();
    auto background = Asset::LoadAsync<Engine::TemplateAsset>(
        Key(Engine::AssetStore::NormaliseAddress(folder + "Background.mould")), &scope);
    auto button = Asset::LoadAsync<Engine::TemplateAsset>(
        Key(Engine::AssetStore::NormaliseAddress(folder + "Button.mould")), &scope);
    auto wow = Asset::LoadAsync<Engine::TemplateAsset>(
        Key(Engine::AssetStore::NormaliseAddress(folder + "Wow.mould")), &scope);
    auto barrier = Engine::New<Tech::Flow::Barrier>(std::string("Counting sheep theme"));
    barrier->Add(background);
    barrier->Add(button);
    barrier->Add(wow);
    co_yield barrier;
    // Theme is assigned only once all three parts are there, so a failed load does not leave it
    // half filled.
    if (!background->Available() || !button->Available() || !wow->Available())
        throw Engine::InvalidOperationError("The counting theme in " + folder + " could not be read");
    Theme = {background->Value(), button->Value(), wow->Value()};
}

} // namespace Client::Activities::Activities2D::CountingSheep
