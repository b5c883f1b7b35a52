/*
 * Chooses the word that the trail spells out and marks crumbs with its sounds.
 * LoadCurriculumWordAssets asks the replaceable source functions for a word, its picture and its
 * clips; SetWord puts a ready word in place instead. PlaceWordContent then hands new crumbs to
 * MarkWord, which repeats a group of one icon followed by the phonics from last to first.
 * _nextPhonicIndex carries the place in the word from one batch to the next, and
 * RecalculateNextLetterInMessage rebuilds it from the crumbs that are laid.
 */
#include "world/trail/BreadCrumbs.h"

#include "world/player/Player.h"

#include "audio/FMODController.h"
#include "audio/FMODEvent.h"
#include "curriculum/objects/CurriculumObjects.h"
#include "framework/assets/Asset.h"
#include "framework/general/Log.h"
#include "framework/general/Rand.h"
#include "learning/AdaptiveLearning.h"
#include "learning/LearningElementFilter.h"
#include "learning/Progression.h"
#include "learning/assets/CurriculumAssetMap.h"
#include "learning/assets/CurriculumAssetMappings.h"

#include "engine/core/ColorHSV.h"
#include "engine/core/Format.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/sound/AudioClip.h"

#include <algorithm>

namespace Client {

using Tech::Flow::Routine;
using Tech::General::Log;

namespace {

/// The document's mapping of the asset map, or none for a document it has no row for.
template <class T>
Engine::Ref<T> MappingOf(const std::string& id) {
    using GameWorld::Learning::Assets::CurriculumAssetMap;
    // An empty id is turned away before a DocumentID is built from it.
    if (id.empty())
        return nullptr;
    Orvane::Curriculum::Data::DocumentID document(id);
    if (!CurriculumAssetMap::ContainsId(document))
        return nullptr;
    // A row may exist while its assets fail to load. The failure is logged and becomes null, so
    // callers have a single case to handle.
    try {
        return CurriculumAssetMap::LoadMappingSync<T>(document, nullptr);
    } catch (const std::exception& error) {
        Log::Warning("#BreadCrumbs#[BreadCrumbs] No assets for " + id + ": " + error.what());
        return nullptr;
    }
}

Engine::Ref<Engine::Sound::AudioClip> LoadClip(const Tech::Vexel::Assets::AssetReference& reference) {
    try {
        return Tech::Vexel::Assets::Asset::LoadSynchronous<Engine::Sound::AudioClip>(
            Tech::Vexel::Assets::AssetKey(reference.RuntimeKey), nullptr);
    } catch (const std::exception& error) {
        Log::Warning("#BreadCrumbs#[BreadCrumbs] No sound " + reference.RuntimeKey + ": " + error.what());
        return nullptr;
    }
}

/// Passes the words that can be spelled out by their sounds.
class ContainsPhonicsFilter : public GameWorld::Learning::Core::Services::LearningElementFilter {
public:
    bool IsValid(const GameWorld::Learning::Core::ILearningElement& element) const override {
        auto* word = element.TargetAs<Orvane::Curriculum::Data::Objects::CurriculumWord>();
        return word && word->Phonics() && !word->Phonics()->empty();
    }
    std::string ToString() const override { return "ContainsPhonicsFilter"; }
};

// Gives no word before progression is initialised, without adaptive learning, or when no word
// comes through the filters.
std::optional<BreadCrumbs::TrailWord> NextLearningWord() {
    using namespace GameWorld::Learning::Core;
    using Orvane::Curriculum::Data::Objects::CurriculumWord;
    if (!GameWorld::Core::Progression::IsInitialised())
        return std::nullopt;
    const auto& learning = GameWorld::Core::Progression::Instance().AdaptiveLearning();
    if (!learning)
        return std::nullopt;
    std::vector<Services::FilterRef> filters{Engine::New<Services::NonMasteredOnlyFilter>(),
                                             Engine::New<ContainsPhonicsFilter>()};
    auto found = learning->Next<CurriculumWord>(1, std::span<const Services::FilterRef>(filters));
    if (found.empty())
        return std::nullopt;
    const CurriculumWord& word = found.front().Target();
    BreadCrumbs::TrailWord trail;
    trail.Text = word.ElementName();
    trail.Id = word.ElementID().ToString();
    // A phonic without a grapheme or phoneme still gets an entry with empty strings, which keeps
    // the positions intact. With the default PhonemeKnown, its empty id then turns phonics off for
    // the whole word.
    if (word.Phonics())
        for (const auto& phonic : *word.Phonics())
            trail.Phonics.emplace_back(phonic && phonic->Grapheme ? phonic->Grapheme->Symbol : std::string(),
                                       phonic && phonic->Phoneme ? phonic->Phoneme->ID.ToString()
                                                                 : std::string());
    return trail;
}

} // namespace

// The source can be replaced through the returned reference. An emptied function is allowed and
// means that there is no word.
std::function<std::optional<BreadCrumbs::TrailWord>()>& BreadCrumbs::WordSource() {
    static std::function<std::optional<TrailWord>()> source = &NextLearningWord;
    return source;
}

std::function<Engine::Ref<Engine::Sprite>(const BreadCrumbs::TrailWord&)>& BreadCrumbs::PictureSource() {
    static std::function<Engine::Ref<Engine::Sprite>(const TrailWord&)> source =
        [](const TrailWord& word) -> Engine::Ref<Engine::Sprite> {
        auto mapping = MappingOf<GameWorld::Learning::Assets::CurriculumWordAssetMapping>(word.Id);
        if (!mapping || !mapping->TextureAssetReference)
            return nullptr;
        // Loading the texture or making the sprite can throw; the word then simply goes without a
        // picture.
        try {
            const auto& key = mapping->TextureAssetReference->RuntimeKey;
            auto sprite = Engine::Sprite::Create(Engine::RenderAssets::LoadTexture(key));
            sprite->SetName(key);
            return sprite;
        } catch (const std::exception& error) {
            Log::Warning("#BreadCrumbs#[BreadCrumbs] No picture for " + word.Text + ": " + error.what());
            return nullptr;
        }
    };
    return source;
}

std::function<Engine::Ref<Engine::Sound::AudioClip>(const BreadCrumbs::TrailWord&)>&
BreadCrumbs::SpokenWordSource() {
    static std::function<Engine::Ref<Engine::Sound::AudioClip>(const TrailWord&)> source =
        [](const TrailWord& word) -> Engine::Ref<Engine::Sound::AudioClip> {
        auto mapping = MappingOf<GameWorld::Learning::Assets::CurriculumWordAssetMapping>(word.Id);
        if (!mapping || !mapping->AudioAssetReference)
            return nullptr;
        auto clip = mapping->AudioAssetReference->Get();
        return clip ? LoadClip(*clip) : nullptr;
    };
    return source;
}

std::function<Engine::Ref<Engine::Sound::AudioClip>(const std::string&)>& BreadCrumbs::PhonemeSource() {
    static std::function<Engine::Ref<Engine::Sound::AudioClip>(const std::string&)> source =
        [](const std::string& id) -> Engine::Ref<Engine::Sound::AudioClip> {
        auto mapping = MappingOf<GameWorld::Learning::Assets::PhonemeAssetMapping>(id);
        if (!mapping)
            return nullptr;
        auto clip = mapping->AudioAssetReference.Get();
        return clip ? LoadClip(*clip) : nullptr;
    };
    return source;
}

// Tells whether the asset map has a row for the phoneme, without loading its clip. A known phoneme
// can therefore still end up with a null clip.
std::function<bool(const std::string&)>& BreadCrumbs::PhonemeKnown() {
    static std::function<bool(const std::string&)> known = [](const std::string& id) {
        return !id.empty() && GameWorld::Learning::Assets::CurriculumAssetMap::ContainsId(
                                  Orvane::Curriculum::Data::DocumentID(id));
    };
    return known;
}

// Runs as a coroutine and sets _isLoaded at its very end. When the source gives no word, the old
// word and its phoneme clips are cleared and _isLoaded stays false.
Routine BreadCrumbs::LoadCurriculumWordAssets(Areas::AreaNames) {
    _isLoaded = false;
    auto word = WordSource() ? WordSource()() : std::nullopt;
    if (!word) {
        _curriculumWord.reset();
        _phonemeAudioClips.clear();
        HasPhonics = false;
        co_return;
    }
    _curriculumWord = word;
    _wordAssetsLoaded = false;
    _wordPicture = PictureSource() ? PictureSource()(*word) : nullptr;
    _wordClip = SpokenWordSource() ? SpokenWordSource()(*word) : nullptr;
    _wordAssetsLoaded = true;
    const auto& phonics = word->Phonics;
    // One unknown phoneme disables spelling for the whole word, since a word with gaps could not
    // be sounded out. The emptiness test is needed because all_of is true for an empty list.
    HasPhonics = !phonics.empty() && std::ranges::all_of(phonics, [](const auto& phonic) {
        return PhonemeKnown() && PhonemeKnown()(phonic.second);
    });
    // Marking runs backwards through the word, so it starts at the last phonic; -1 stands for no
    // phonics.
    _nextPhonicIndex = HasPhonics ? static_cast<int32_t>(phonics.size()) - 1 : -1;
    _phonemeAudioClips.clear();
    // One entry for each phonic, null where no clip is found, because MarkWord uses the same index
    // for both lists.
    for (const auto& phonic : phonics)
        _phonemeAudioClips.push_back(PhonemeSource() ? PhonemeSource()(phonic.second) : nullptr);
    // Gives up control once before reporting the load as done.
    co_yield nullptr;
    _isLoaded = true;
}

void BreadCrumbs::SetWord(std::optional<TrailWord> word,
                          std::vector<Engine::Ref<Engine::Sound::AudioClip>> clips, bool hasPhonics) {
    _curriculumWord = std::move(word);
    _phonemeAudioClips = std::move(clips);
    HasPhonics = hasPhonics && _curriculumWord;
    // A word with no phonics gets -1 here even when hasPhonics is true; MarkWord returns early for
    // it.
    _nextPhonicIndex = HasPhonics ? static_cast<int32_t>(_curriculumWord->Phonics.size()) - 1 : -1;
    _wordAssetsLoaded = true;
}

void BreadCrumbs::PlaceWordContent(const std::vector<CrumbRef>& newCrumbs, bool joinMode) {
    if (!HasPhonics || !_curriculumWord)
        return;
    // When joining, a path that has already reached its desired length takes no more letters.
    if (joinMode && static_cast<int32_t>(_finalCrumbs.size()) >= _numBreadcrumbsInDesiredPath)
        return;
    MarkWord(newCrumbs, *_curriculumWord, _phonemeAudioClips, _wordClip, _nextPhonicIndex);
}

// Marks whole groups only. With 3 phonics and a LetterFrequency of 2, a group is (3 + 1) * 2 = 8
// crumbs. Of 20 crumbs the first 20 % 8 = 4 stay plain, then 4 is an icon, 6, 8 and 10 carry
// phonics 2, 1 and 0, 12 is the next icon, and the last mark falls on 18.
void BreadCrumbs::MarkWord(const std::vector<CrumbRef>& laid, const TrailWord& word,
                           const std::vector<Engine::Ref<Engine::Sound::AudioClip>>& phonemeClips,
                           const Engine::Ref<Engine::Sound::AudioClip>& wordClip, int32_t& nextPhonicIndex) {
    const auto& phonics = word.Phonics;
    const auto count = static_cast<int32_t>(phonics.size());
    const int32_t group = (count + 1) * LetterFrequency;
    const auto n = static_cast<int32_t>(laid.size());
    if (count == 0 || n < group)
        return;
    bool nextIsIcon = true;
    for (int32_t at = n % group; at <= n - LetterFrequency; at += LetterFrequency) {
        auto& crumb = *laid[static_cast<size_t>(at)];
        if (nextIsIcon) {
            crumb.Type = CrumbType::Icon;
            crumb.AudioClip = wordClip;
            nextIsIcon = false;
        } else {
            // Brings an index left over from another word, or the -1 of no phonics, back into
            // range before it is used.
            if (nextPhonicIndex < 0 || nextPhonicIndex >= count)
                nextPhonicIndex = count - 1;
            const auto& phonic = phonics[static_cast<size_t>(nextPhonicIndex)];
            crumb.Type = CrumbType::Phoneme;
            crumb.Text = phonic.first;
            // Fewer clips than phonics leaves the crumb with its letter but assigns no sound, and
            // logs the mismatch.
            if (nextPhonicIndex < static_cast<int32_t>(phonemeClips.size()))
                crumb.AudioClip = phonemeClips[static_cast<size_t>(nextPhonicIndex)];
            else
                Log::Error(
                    Engine::Format("Index was out of range. WordText={0} {1}={2} phonicCount={3} phonic={4}",
                                   word.Text, "_nextPhonicIndex", nextPhonicIndex, count, phonic.first));
            // After phonic 0 the word is complete, so the index wraps to the last phonic and the
            // next mark is an icon.
            if (--nextPhonicIndex < 0) {
                nextPhonicIndex = count - 1;
                nextIsIcon = true;
            }
        }
        // The hue is free, while saturation and value stay in narrow high ranges so that the
        // colours remain vivid.
        crumb.Color = Engine::ColorFromHSV(Tech::General::Rand::NextFloat(0.0f, 1.0f),
                                           Tech::General::Rand::NextFloat(0.7f, 0.9f),
                                           Tech::General::Rand::NextFloat(0.8f, 0.9f));
    }
}

// Counts down once for each phoneme crumb still in the path. With 3 phonics and 4 phoneme crumbs
// the index goes 2, 1, 0, 2, 1, so phonic 1 is next.
void BreadCrumbs::RecalculateNextLetterInMessage() {
    if (!HasPhonics || !_curriculumWord || _curriculumWord->Phonics.empty())
        return;
    const auto count = static_cast<int32_t>(_curriculumWord->Phonics.size());
    int32_t index = count - 1;
    for (const auto& crumb : _finalCrumbs)
        if (crumb->Type == CrumbType::Phoneme && --index < 0)
            index = count - 1;
    _nextPhonicIndex = index;
}

void BreadCrumbs::PlayPhonemeFor(const Crumb& crumb) {
    // Crumbs that are hidden or have no clip stay silent.
    if (!crumb.IsVisible() || !crumb.AudioClip)
        return;
    auto owner = _owner.Lock();
    Tech::FMOD::FMODController::PlayOneShotIfRunning(owner ? &owner->GetScope() : nullptr, crumb.AudioClip);
}

} // namespace Client
