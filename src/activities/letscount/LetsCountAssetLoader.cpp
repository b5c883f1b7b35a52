/*
 * Loads what a count shows and says: the curriculum words when asked, four pictures in a randomly
 * drawn colour and shape, and a sound clip for each number counted. Load runs the whole sequence
 * and sets _assets only at its end, after the pictures and the audio have been waited for.
 * LoadAudio spells each number with NumberToWord and finds the curriculum word of that name, so
 * the clips depend on the two spellings agreeing. A picture or clip that cannot be had is left
 * null and does not stop the rest.
 */
#include "activities/letscount/LetsCountAssetLoader.h"

#include "activities/activities2d/SpriteLoading.h"

#include "assets/Activities.h"
#include "learning/assets/CurriculumAssetLoaders.h"
#include "teacher/curriculum/CollectionManager.h"

#include "framework/flow/Future.h"
#include "framework/general/Log.h"
#include "framework/general/Rand.h"

#include "engine/core/Format.h"
#include "engine/render/Sprite.h"
#include "engine/sound/AudioClip.h"

#include <algorithm>
#include <cctype>

namespace Client::Activities::DigitalActivities::LetsCount {

namespace Keys = Client::Assets::Activities::DigitalActivities::LetsCount_::Sprites;
using Tech::Vexel::Assets::AssetKey;

namespace {

std::string WithoutSpaces(std::string text) {
    // The parameter is unsigned char because std::isspace is undefined for negative values, which
    // a plain char can hold for non-ASCII text.
    std::erase_if(text, [](unsigned char c) { return std::isspace(c); });
    return text;
}

Engine::Ref<Orvane::Curriculum::Data::Objects::CurriculumWord> WordNamed(const std::string& name) {
    // Whitespace is removed on both sides, so "twenty one" also finds a word stored as
    // "twentyone". Case and hyphens still count.
    const std::string wanted = WithoutSpaces(name);
    return Client::Teacher::CollectionManager::FindCurriculumWord(
        [&](const Orvane::Curriculum::Data::Objects::CurriculumWord& word) {
            return WithoutSpaces(word.ElementName()) == wanted;
        });
}

} // namespace

AssetKey LetsCountAssetLoader::BlueBackgroundKey() { return AssetKey(Keys::Backgrounds::BgBlue); }
AssetKey LetsCountAssetLoader::GreenBackgroundKey() { return AssetKey(Keys::Backgrounds::BgGreen); }
AssetKey LetsCountAssetLoader::PinkBackgroundKey() { return AssetKey(Keys::Backgrounds::BgPink); }
AssetKey LetsCountAssetLoader::YellowBackgroundKey() { return AssetKey(Keys::Backgrounds::BgYellow); }
AssetKey LetsCountAssetLoader::BlueInsetKey() { return AssetKey(Keys::Insets::InsetBarBlue); }
AssetKey LetsCountAssetLoader::GreenInsetKey() { return AssetKey(Keys::Insets::InsetBarGreen); }
AssetKey LetsCountAssetLoader::PinkInsetKey() { return AssetKey(Keys::Insets::InsetBarPink); }
AssetKey LetsCountAssetLoader::YellowInsetKey() { return AssetKey(Keys::Insets::InsetBarYellow); }
AssetKey LetsCountAssetLoader::CrossIconKey() { return AssetKey(Keys::Icons::IconCross); }
AssetKey LetsCountAssetLoader::DiamondIconKey() { return AssetKey(Keys::Icons::IconDiamond); }
AssetKey LetsCountAssetLoader::HeartIconKey() { return AssetKey(Keys::Icons::IconHeart); }
AssetKey LetsCountAssetLoader::SquareIconKey() { return AssetKey(Keys::Icons::IconSquare); }
AssetKey LetsCountAssetLoader::StarIconKey() { return AssetKey(Keys::Icons::IconStar); }
AssetKey LetsCountAssetLoader::CrossShapeKey() { return AssetKey(Keys::Shapes::ShapeCross); }
AssetKey LetsCountAssetLoader::DiamondShapeKey() { return AssetKey(Keys::Shapes::ShapeDiamond); }
AssetKey LetsCountAssetLoader::HeartShapeKey() { return AssetKey(Keys::Shapes::ShapeHeart); }
AssetKey LetsCountAssetLoader::SquareShapeKey() { return AssetKey(Keys::Shapes::ShapeSquare); }
AssetKey LetsCountAssetLoader::StarShapeKey() { return AssetKey(Keys::Shapes::ShapeStar); }

// The switch has no default label, so a compiler with switch warnings on can point out a colour
// added without a case. A value outside the enum gives nullopt, but Load dereferences the result
// unchecked and so depends on each drawn colour having a key.
std::optional<AssetKey> LetsCountAssetLoader::GetBackgroundKey(LetsCountColour colour) {
    switch (colour) {
    case LetsCountColour::Blue: return BlueBackgroundKey();
    case LetsCountColour::Green: return GreenBackgroundKey();
    case LetsCountColour::Pink: return PinkBackgroundKey();
    case LetsCountColour::Yellow: return YellowBackgroundKey();
    }
    return std::nullopt;
}

std::optional<AssetKey> LetsCountAssetLoader::GetInsetKey(LetsCountColour colour) {
    switch (colour) {
    case LetsCountColour::Blue: return BlueInsetKey();
    case LetsCountColour::Green: return GreenInsetKey();
    case LetsCountColour::Pink: return PinkInsetKey();
    case LetsCountColour::Yellow: return YellowInsetKey();
    }
    return std::nullopt;
}

std::optional<AssetKey> LetsCountAssetLoader::GetIconKey(LetsCountShape shape) {
    switch (shape) {
    case LetsCountShape::Cross: return CrossIconKey();
    case LetsCountShape::Diamond: return DiamondIconKey();
    case LetsCountShape::Heart: return HeartIconKey();
    case LetsCountShape::Square: return SquareIconKey();
    case LetsCountShape::Star: return StarIconKey();
    }
    return std::nullopt;
}

// The shape picture and the icon are separate assets for the same LetsCountShape, so a new shape
// needs a case here and in GetIconKey.
std::optional<AssetKey> LetsCountAssetLoader::GetShapeKey(LetsCountShape shape) {
    switch (shape) {
    case LetsCountShape::Cross: return CrossShapeKey();
    case LetsCountShape::Diamond: return DiamondShapeKey();
    case LetsCountShape::Heart: return HeartShapeKey();
    case LetsCountShape::Square: return SquareShapeKey();
    case LetsCountShape::Star: return StarShapeKey();
    }
    return std::nullopt;
}

Tech::Flow::Routine LetsCountAssetLoader::Load(bool loadWords) {
    auto& scope = LoadScope();
    if (loadWords && TypedData) {
        std::vector<Engine::Ref<Orvane::Curriculum::Data::Objects::CurriculumWord>> targets;
        // Null words are left out here, so targets can be shorter than Words and the two must not
        // be matched by index.
        for (const auto& word : TypedData->Words)
            if (word)
                targets.emplace_back(&word.Target());
        auto loader = Engine::New<GameWorld::Learning::Assets::WordLoader>(&scope);
        auto loaded = loader->LoadAssets(targets);
        co_yield loaded;
        // A failed word load is passed over, and the pictures and number audio are still loaded.
        if (loaded->Available())
            for (const auto& assets : loaded->Value())
                IndexAssets(assets);
    }
    LetsCountAssets assets;
    // The bounds are the sizes of the two enums, whose values run from 0 without gaps. They have
    // to change together with the enums, or the cast yields a value with no key or leaves a new
    // one undrawn.
    assets.Colour = static_cast<LetsCountColour>(Tech::General::Rand::NextInt(4));
    assets.Shape = static_cast<LetsCountShape>(Tech::General::Rand::NextInt(5));
    // Background and inset share the drawn colour, icon and shape picture the drawn shape, so each
    // pair matches. All four are requested before the first wait, so none has to wait for another
    // to finish before it is asked for.
    auto background = Activities2D::LoadSpriteAsync(*GetBackgroundKey(assets.Colour), scope);
    auto inset = Activities2D::LoadSpriteAsync(*GetInsetKey(assets.Colour), scope);
    auto icon = Activities2D::LoadSpriteAsync(*GetIconKey(assets.Shape), scope);
    auto shape = Activities2D::LoadSpriteAsync(*GetShapeKey(assets.Shape), scope);
    // LoadAudio fills the vector through a reference. That holds because assets lives in this
    // coroutine's frame, which stays in place while the inner routine is waited for.
    co_yield LoadAudio(assets.NumberAudio);
    for (auto* picture : {&background, &inset, &icon, &shape})
        co_yield *picture;
    assets.BackgroundImage = background->Available() ? background->Value() : nullptr;
    assets.InsetImage = inset->Available() ? inset->Value() : nullptr;
    assets.IconImage = icon->Available() ? icon->Value() : nullptr;
    assets.ShapeImage = shape->Available() ? shape->Value() : nullptr;
    // Published in one move at the end, so a reader of _assets does not meet a half-filled set
    // while loading goes on.
    _assets = std::move(assets);
}

Tech::Flow::Routine
LetsCountAssetLoader::LoadAudio(std::vector<Engine::Ref<Engine::Sound::AudioClip>>& clips) {
    clips.clear();
    if (!TypedData)
        co_return;
    // Kept at 1 or more here as well, since the field is public and a step of 0 would keep the
    // loop below from ending.
    const int32_t step = std::max(TypedData->IntervalSize, 1);
    std::vector<Engine::Ref<Orvane::Curriculum::Data::Objects::CurriculumWord>> words;
    std::vector<size_t> places;
    for (int32_t number = TypedData->StartNumber; number <= TypedData->EndNumber; number += step) {
        const std::string name = NumberToWord(number);
        // Each number gets its slot before the lookup, so clip i belongs to StartNumber + i * step
        // even when a word is missing.
        clips.emplace_back();
        if (auto word = WordNamed(name)) {
            words.push_back(word);
            // Remembers which slot the word belongs to. Counting 2 to 6 in twos with no word for
            // four gives the words two and six and the places 0 and 2, so slot 1 stays null.
            places.push_back(clips.size() - 1);
        } else {
            Tech::General::Log::Error(
                Engine::Format("[LetsCount] Couldn't get assets for {0} ({1})", name, number));
        }
    }
    if (words.empty())
        co_return;
    auto loader = Engine::New<GameWorld::Learning::Assets::WordLoader>(&LoadScope());
    auto loaded = loader->LoadAssets(words);
    co_yield loaded;
    // On failure the slots stay, all null, so the list still has one entry per number.
    if (!loaded->Available())
        co_return;
    const auto& found = loaded->Value();
    // Results are matched to places by position, which relies on the loader answering in the order
    // of words. The double bound guards against lists of different length, and a null result
    // leaves its slot null.
    for (size_t i = 0; i < found.size() && i < places.size(); ++i)
        if (found[i])
            clips[places[i]] = found[i]->AudioClip;
}

} // namespace Client::Activities::DigitalActivities::LetsCount
