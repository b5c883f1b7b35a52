/*
 * Turns curriculum asset mappings into filled asset instances. A loader's Describe asks an
 * AssetFetch for clips, pictures and texts and passes callbacks that write what arrives into the
 * shared instance. The same description can serve both fetches: ImmediateFetch calls back before
 * the request returns, ScopedFetch when its asynchronous load ends. Finish waits on the barrier
 * that collects those loads, then runs the queued steps, where results that depend on several
 * loads are completed. The who-is-it loader has its own routine because it needs two rounds of
 * loads, the word-with-phonic loader because it combines two loaders.
 */
#include "learning/assets/CurriculumAssetLoaders.h"

#include "framework/assets/Asset.h"
#include "framework/general/Log.h"

#include "engine/assets/AssetStore.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/sound/AudioClip.h"

namespace GameWorld::Learning::Assets {

namespace {

using Tech::Vexel::Assets::Asset;
using Tech::Vexel::Assets::AssetKey;
using Tech::Vexel::Assets::AssetReference;

AssetKey KeyOf(const AssetReference& reference) { return AssetKey(reference.RuntimeKey); }

// An empty texture gives an empty sprite, so callbacks can pass on what they received without
// checking it.
Engine::Ref<Engine::Sprite> SpriteOf(const Engine::Ref<Engine::Texture2D>& texture, const std::string& name) {
    if (!texture)
        return {};
    auto sprite = Engine::Sprite::Create(texture);
    sprite->SetName(name);
    return sprite;
}

} // namespace

// The callback runs inside this call and receives whatever the load returned, unchecked, so it has
// to cope with an empty reference. With ScopedFetch a load that did not succeed never reaches the
// callback.
void ImmediateFetch::Clip(const AssetReference& reference,
                          std::function<void(Engine::Ref<Engine::Sound::AudioClip>)> arrived) {
    arrived(Asset::LoadSynchronous<Engine::Sound::AudioClip>(KeyOf(reference), _owner));
}

void ImmediateFetch::Picture(const AssetReference& reference,
                             std::function<void(Engine::Ref<Engine::Texture2D>)> arrived) {
    arrived(Engine::RenderAssets::LoadTexture(reference.RuntimeKey));
}

void ImmediateFetch::Text(const AssetReference& reference,
                          std::function<void(Engine::Ref<Engine::TextAsset>)> arrived) {
    arrived(Asset::LoadSynchronous<Engine::TextAsset>(KeyOf(reference), _owner));
}

ScopedFetch::ScopedFetch(Tech::Vexel::Scope* scope, Engine::Ref<Tech::Flow::Barrier> barrier)
    : _scope(scope), _barrier(std::move(barrier)) {}

// The handler keeps its own reference to the load so that it can read the value when the load
// ends. A failed load skips the callback and leaves the caller's field as it was.
void ScopedFetch::Clip(const AssetReference& reference,
                       std::function<void(Engine::Ref<Engine::Sound::AudioClip>)> arrived) {
    auto clip = Asset::LoadAsync<Engine::Sound::AudioClip>(KeyOf(reference), _scope.Get());
    clip->Deleted.Add([clip, arrived](Tech::Flow::Transient&) {
        if (clip->Available())
            arrived(clip->Value());
    });
    _barrier->Add(clip);
}

void ScopedFetch::Picture(const AssetReference& reference,
                          std::function<void(Engine::Ref<Engine::Texture2D>)> arrived) {
    // Decoded on a worker and read once: the texture made from it as it arrives keeps what
    // drawing needs, so neither the scope nor the store keeps the decoded pixels beside it.
    auto image = Asset::ReadOnceAsync<Engine::ImageAsset>(KeyOf(reference));
    // The address is copied because the caller's reference may be gone when the read ends.
    // LoadTexture works from that address; the image is used here just to tell that the read
    // succeeded.
    image->Deleted.Add([image, arrived, address = reference.RuntimeKey](Tech::Flow::Transient&) {
        if (image->Available())
            arrived(Engine::RenderAssets::LoadTexture(address));
    });
    _barrier->Add(image);
}

void ScopedFetch::Text(const AssetReference& reference,
                       std::function<void(Engine::Ref<Engine::TextAsset>)> arrived) {
    auto text = Asset::LoadAsync<Engine::TextAsset>(KeyOf(reference), _scope.Get());
    text->Deleted.Add([text, arrived](Tech::Flow::Transient&) {
        if (text->Available())
            arrived(text->Value());
    });
    _barrier->Add(text);
}

// Waits for the loads added so far, then runs the steps in their stored order. DeleteIfEmpty
// covers a barrier that got no loads, for example when a mapping names no assets, since no load
// would then end the wait.
Tech::Flow::Routine ScopedFetch::Finish() {
    _barrier->DeleteIfEmpty();
    co_yield _barrier;
    for (const auto& step : _steps)
        step();
}

// Icons.

void IconLoader::Describe(const Engine::Ref<IconAssets>& assets, const Objects::CurriculumIcon&,
                          const CurriculumIconAssetMapping& mapping, AssetFetch& fetch) {
    // The key is copied into the callback because the mapping is borrowed and a scoped load may
    // end after Describe has returned.
    if (mapping.Sprite)
        fetch.Picture(*mapping.Sprite, [assets, name = mapping.Sprite->RuntimeKey](auto t) {
            assets->Sprite = SpriteOf(t, name);
        });
}

// Words.

void WordLoader::Describe(const Engine::Ref<WordAssets>& assets, const Objects::CurriculumWord& word,
                          const CurriculumWordAssetMapping& mapping, AssetFetch& fetch) {
    assets->Text = word.ElementName();
    if (mapping.AudioAssetReference)
        if (auto clip = mapping.AudioAssetReference->Get())
            fetch.Clip(*clip, [assets](auto c) { assets->AudioClip = c; });
    // One load fills two fields: the texture, and a sprite made from it and named after its
    // address.
    if (mapping.TextureAssetReference)
        fetch.Picture(*mapping.TextureAssetReference,
                      [assets, name = mapping.TextureAssetReference->RuntimeKey](auto t) {
                          assets->Texture = t;
                          assets->Picture = SpriteOf(t, name);
                      });
}

// Phonemes.

void PhonemeLoader::Describe(const Engine::Ref<PhonemeAssets>& assets, const Objects::CurriculumPhoneme&,
                             const PhonemeAssetMapping& mapping, AssetFetch& fetch) {
    if (auto clip = mapping.AudioAssetReference.Get())
        fetch.Clip(*clip, [assets](auto c) { assets->AudioClip = c; });
}

// Simple structures.

std::vector<const SpeakerAudioMapping*>
SimpleStructureLoader::UsedMappings(const SimpleStructureAssetMapping& mapping) const {
    // The result points into mapping.AudioMappings, so it must not outlive the mapping. Authored
    // order and repeats are kept: with speakers {A}, mappings A, B, A give pointers to the first
    // and third, and Describe relies on that order to let the third win.
    std::vector<const SpeakerAudioMapping*> used;
    for (const auto& audio : mapping.AudioMappings)
        if (std::find(_speakers.begin(), _speakers.end(), audio.Speaker) != _speakers.end())
            used.push_back(&audio);
    return used;
}

void SimpleStructureLoader::Describe(const Engine::Ref<SimpleStructureAssets>& assets,
                                     const Objects::CurriculumSimpleStructure&,
                                     const SimpleStructureAssetMapping& mapping, AssetFetch& fetch) {
    if (mapping.Image && mapping.Image->RuntimeKeyIsValid())
        fetch.Picture(*mapping.Image, [assets](auto t) { assets->Image = t; });
    auto culture = Orvane::Curriculum::Data::CurriculumLocale::CurrentTeachingCulture();
    for (const auto* audio : UsedMappings(mapping)) {
        const auto* references = audio->Audio.Get(culture);
        // One line a speaker: the clips keep their order whatever order they arrive in, and a
        // speaker with nothing recorded in the culture gets an empty line.
        auto clips = std::make_shared<SpokenAudio>(references ? references->size() : 0);
        // The list already has its full length, so clips are stored by index: of three references,
        // clip 2 may arrive first and still lands in slot 2. With ScopedFetch a clip that fails
        // leaves its slot empty and does not shift the others.
        for (size_t i = 0; references && i < references->size(); ++i)
            fetch.Clip((*references)[i], [clips, i](auto c) { (*clips)[i] = c; });
        // A later mapping of the same speaker replaces an earlier one, as they were authored.
        fetch.Then([assets, clips, speaker = audio->Speaker] { assets->AddSpokenAudio(speaker, *clips); });
    }
}

// Storybooks.

void StorybookLoader::Describe(const Engine::Ref<StorybookAssets>& assets,
                               const Objects::CurriculumStorybook2&, const StorybookAssetMapping& mapping,
                               AssetFetch& fetch) {
    if (auto data = mapping.BookDataAssetReference.Get())
        fetch.Text(*data, [assets](auto text) { assets->BookData = text; });
}

// A who-is-it game.

void WhoIsItLoader::DescribeData(const Engine::Ref<WhoIsItAssets>& assets,
                                 const Engine::Ref<Engine::TextAsset>& text, AssetFetch& fetch) {
    // Without a text the instance keeps its lists as they are, which lets the scoped routine call
    // this even after a failed data load.
    if (!text)
        return;
    WhoIsItData data;
    try {
        data = WhoIsItData::Read(text->Text());
    } catch (const std::exception& error) {
        Tech::General::Log::Error(std::string("#Curriculum#[WhoIsIt] The game's data cannot be read: ") +
                                  error.what());
        return;
    }
    // Both lists get their final size before anything is requested. The callbacks reach their
    // entries by index, and with ImmediateFetch they run in the middle of these loops, so the
    // slots have to exist by then.
    assets->Clues.resize(data.Clues.size());
    assets->Options.resize(data.Options.size());
    for (size_t i = 0; i < data.Clues.size(); ++i) {
        const auto& clue = data.Clues[i];
        assets->Clues[i].Hint = clue.Hint;
        assets->Clues[i].Prompt.resize(clue.PromptReferences.size());
        // An unresolved reference or a failed load leaves its slot null until the final step:
        // parts [c0, null, c2] then become [c0, c2], still in spoken order. Removing nulls earlier
        // would shift the slots that pending callbacks index.
        for (size_t part = 0; part < clue.PromptReferences.size(); ++part)
            if (auto recording = clue.PromptReferences[part].Get())
                fetch.Clip(*recording,
                           [assets, i, part](auto clip) { assets->Clues[i].Prompt[part] = clip; });
        if (clue.ClothesSpriteAssetReference)
            fetch.Picture(*clue.ClothesSpriteAssetReference,
                          [assets, i, name = clue.ClothesSpriteAssetReference->RuntimeKey](auto texture) {
                              assets->Clues[i].ClothesSprite = SpriteOf(texture, name);
                          });
    }
    for (size_t i = 0; i < data.Options.size(); ++i) {
        const auto& option = data.Options[i];
        assets->Options[i].ViolatedRules = option.ViolatedRules;
        if (option.SpriteAssetReference)
            fetch.Picture(*option.SpriteAssetReference,
                          [assets, i, name = option.SpriteAssetReference->RuntimeKey](auto texture) {
                              assets->Options[i].Sprite = SpriteOf(texture, name);
                          });
    }
    // A clip that did not arrive leaves no gap in the spoken clue.
    fetch.Then([assets] {
        for (auto& clue : assets->Clues)
            std::erase(clue.Prompt, nullptr);
    });
}

// The data callback asks the same fetch for more, so that fetch must be alive and still collecting
// when the text arrives. This holds for ImmediateFetch, where the callback runs inside Text; the
// asynchronous path uses the routine below.
void WhoIsItLoader::Describe(const Engine::Ref<WhoIsItAssets>& assets, const Objects::CurriculumWhoIsIt&,
                             const WhoIsItAssetMapping& mapping, AssetFetch& fetch) {
    if (mapping.WhoIsItDataAssetReference)
        fetch.Text(*mapping.WhoIsItDataAssetReference,
                   [assets, &fetch](auto text) { DescribeData(assets, text, fetch); });
}

// Uses two fetches with a barrier apiece, because the second set of loads is unknown until the
// first has delivered the data. The future gets its value even when the data is missing or
// unreadable, so a waiting caller is released.
Tech::Flow::Routine WhoIsItLoader::LoadMappingInstanceInternal(Engine::Ref<InstanceFuture> future,
                                                               ObjectRef game,
                                                               Engine::Ref<WhoIsItAssetMapping> mapping) {
    auto assets = MakeInstance(game->ID);
    Engine::Ref<Engine::TextAsset> text;
    if (mapping->WhoIsItDataAssetReference) {
        ScopedFetch data(GetScope(), NewBarrier());
        // Capturing text by reference works because it lives in the routine's frame across the
        // wait.
        data.Text(*mapping->WhoIsItDataAssetReference, [&text](auto loaded) { text = loaded; });
        co_yield data.Finish();
        if (!text)
            Tech::General::Log::Error("#Curriculum#[WhoIsIt] The game's data " +
                                      mapping->WhoIsItDataAssetReference->RuntimeKey + " did not load");
    }
    ScopedFetch pieces(GetScope(), NewBarrier());
    DescribeData(assets, text, pieces);
    co_yield pieces.Finish();
    future->SetValue(assets);
}

// A word with one of its phonemes.

Engine::Ref<WordWithPhonicAssets>
WordWithPhonicLoader::LoadAssetsSynchronous(const ObjectRef&,
                                            const Engine::Ref<CurriculumWordAssetMapping>&) {
    throw Engine::InvalidOperationError("Should not be trying to load a WordWithPhonic through this loader");
}

Tech::Flow::Routine
WordWithPhonicLoader::LoadMappingInstanceInternal(Engine::Ref<InstanceFuture> future, ObjectRef word,
                                                  Engine::Ref<CurriculumWordAssetMapping>) {
    // The single-object form names no phoneme: end with an instance of the word alone rather
    // than leave the caller waiting.
    auto assets = Engine::New<WordWithPhonicAssets>(word->ID, DocumentID());
    auto words = Engine::New<WordLoader>(GetScope());
    auto load = words->LoadAssets(word);
    // A word load that fails leaves WordAssets unset, but the future is still completed.
    co_yield load;
    if (load->Available())
        assets->WordAssets = load->Value();
    future->SetValue(assets);
}

Tech::Flow::Routine WordWithPhonicLoader::LoadPair(Engine::Ref<InstanceFuture> future, ObjectRef word,
                                                   Engine::Ref<Engine::Object> secondary) {
    auto phoneme = Engine::Cast<Objects::CurriculumPhoneme>(secondary);
    if (!phoneme)
        throw Engine::InvalidArgumentError("A word is paired with a phoneme");
    auto words = Engine::New<WordLoader>(GetScope());
    auto phonemes = Engine::New<PhonemeLoader>(GetScope());
    auto assets = Engine::New<WordWithPhonicAssets>(word->ID, phoneme->ID);
    // Both loads are started before the wait, so neither has to finish before the other begins.
    // Their results are checked separately: a phoneme that fails still leaves the word's assets in
    // the instance.
    auto wordLoad = words->LoadAssets(word);
    auto phonemeLoad = phonemes->LoadAssets(phoneme);
    co_yield NewBarrier(wordLoad, phonemeLoad);
    if (wordLoad->Available())
        assets->WordAssets = wordLoad->Value();
    if (phonemeLoad->Available())
        assets->PhonemeAssets = phonemeLoad->Value();
    future->SetValue(assets);
}

} // namespace GameWorld::Learning::Assets
