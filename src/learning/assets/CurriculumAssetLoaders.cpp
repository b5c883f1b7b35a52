#include "learning/assets/CurriculumAssetLoaders.h"

#include "framework/assets/Asset.h"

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

/// Starts a clip's load into the scope; `arrived` runs with it if it loads.
Engine::Ref<Tech::Flow::Transient>
LoadClip(const AssetReference& reference, Tech::Vexel::Scope* scope,
         std::function<void(Engine::Ref<Engine::Sound::AudioClip>)> arrived) {
    auto clip = Asset::LoadAsync<Engine::Sound::AudioClip>(KeyOf(reference), scope);
    clip->Deleted.Add([clip, arrived](Tech::Flow::Transient&) {
        if (clip->Available())
            arrived(clip->Value());
    });
    return clip;
}

/// The picture is decoded on a worker into the scope; its texture is made when it arrives.
Engine::Ref<Tech::Flow::Transient> LoadPicture(const AssetReference& reference, Tech::Vexel::Scope* scope,
                                               std::function<void(Engine::Ref<Engine::Texture2D>)> arrived) {
    auto image = Asset::LoadAsync<Engine::ImageAsset>(KeyOf(reference), scope);
    image->Deleted.Add([image, arrived, address = reference.RuntimeKey](Tech::Flow::Transient&) {
        if (image->Available())
            arrived(Engine::RenderAssets::LoadTexture(address));
    });
    return image;
}

Engine::Ref<Engine::Sound::AudioClip> LoadClipNow(const AssetReference& reference) {
    return Asset::LoadSynchronous<Engine::Sound::AudioClip>(KeyOf(reference), nullptr);
}

Engine::Ref<Engine::Sprite> SpriteOf(const Engine::Ref<Engine::Texture2D>& texture, const std::string& name) {
    if (!texture)
        return {};
    auto sprite = Engine::Sprite::Create(texture);
    sprite->SetName(name);
    return sprite;
}

Engine::Ref<Tech::Flow::Barrier> Finish(const Engine::Ref<Tech::Flow::Barrier>& barrier) {
    barrier->DeleteIfEmpty();
    return barrier;
}

} // namespace

// Icons.

Engine::Ref<IconAssets>
IconLoader::LoadAssetsSynchronous(const ObjectRef& icon,
                                  const Engine::Ref<CurriculumIconAssetMapping>& mapping) {
    auto assets = Engine::New<IconAssets>(icon->ID);
    if (mapping->Sprite)
        assets->Sprite = Engine::RenderAssets::LoadSprite(mapping->Sprite->RuntimeKey);
    return assets;
}

Tech::Flow::Routine IconLoader::LoadMappingInstanceInternal(Engine::Ref<InstanceFuture> future,
                                                            ObjectRef icon,
                                                            Engine::Ref<CurriculumIconAssetMapping> mapping) {
    auto assets = Engine::New<IconAssets>(icon->ID);
    auto barrier = NewBarrier();
    if (mapping->Sprite)
        barrier->Add(
            LoadPicture(*mapping->Sprite, GetScope(), [assets, name = mapping->Sprite->RuntimeKey](auto t) {
                assets->Sprite = SpriteOf(t, name);
            }));
    co_yield Finish(barrier);
    future->SetValue(assets);
}

// Words.

Engine::Ref<WordAssets>
WordLoader::LoadAssetsSynchronous(const ObjectRef& word,
                                  const Engine::Ref<CurriculumWordAssetMapping>& mapping) {
    auto assets = Engine::New<WordAssets>(word->ID);
    assets->Text = word->ElementName();
    if (mapping->AudioAssetReference)
        if (auto clip = mapping->AudioAssetReference->Get())
            assets->AudioClip = LoadClipNow(*clip);
    if (mapping->TextureAssetReference) {
        assets->Texture = Engine::RenderAssets::LoadTexture(mapping->TextureAssetReference->RuntimeKey);
        assets->Picture = SpriteOf(assets->Texture, mapping->TextureAssetReference->RuntimeKey);
    }
    return assets;
}

Tech::Flow::Routine WordLoader::LoadMappingInstanceInternal(Engine::Ref<InstanceFuture> future,
                                                            ObjectRef word,
                                                            Engine::Ref<CurriculumWordAssetMapping> mapping) {
    auto assets = Engine::New<WordAssets>(word->ID);
    assets->Text = word->ElementName();
    auto barrier = NewBarrier();
    if (mapping->AudioAssetReference)
        if (auto clip = mapping->AudioAssetReference->Get())
            barrier->Add(LoadClip(*clip, GetScope(), [assets](auto c) { assets->AudioClip = c; }));
    if (mapping->TextureAssetReference)
        barrier->Add(LoadPicture(*mapping->TextureAssetReference, GetScope(),
                                 [assets, name = mapping->TextureAssetReference->RuntimeKey](auto t) {
                                     assets->Texture = t;
                                     assets->Picture = SpriteOf(t, name);
                                 }));
    co_yield Finish(barrier);
    future->SetValue(assets);
}

// Phonemes.

Engine::Ref<PhonemeAssets>
PhonemeLoader::LoadAssetsSynchronous(const ObjectRef& phoneme,
                                     const Engine::Ref<PhonemeAssetMapping>& mapping) {
    auto assets = Engine::New<PhonemeAssets>(phoneme->ID);
    if (auto clip = mapping->AudioAssetReference.Get())
        assets->AudioClip = LoadClipNow(*clip);
    return assets;
}

Tech::Flow::Routine PhonemeLoader::LoadMappingInstanceInternal(Engine::Ref<InstanceFuture> future,
                                                               ObjectRef phoneme,
                                                               Engine::Ref<PhonemeAssetMapping> mapping) {
    auto assets = Engine::New<PhonemeAssets>(phoneme->ID);
    auto barrier = NewBarrier();
    if (auto clip = mapping->AudioAssetReference.Get())
        barrier->Add(LoadClip(*clip, GetScope(), [assets](auto c) { assets->AudioClip = c; }));
    co_yield Finish(barrier);
    future->SetValue(assets);
}

// Simple structures.

std::vector<const SpeakerAudioMapping*>
SimpleStructureLoader::UsedMappings(const SimpleStructureAssetMapping& mapping) const {
    std::vector<const SpeakerAudioMapping*> used;
    for (const auto& audio : mapping.AudioMappings)
        if (std::find(_speakers.begin(), _speakers.end(), audio.Speaker) != _speakers.end())
            used.push_back(&audio);
    return used;
}

Engine::Ref<SimpleStructureAssets>
SimpleStructureLoader::LoadAssetsSynchronous(const ObjectRef& structure,
                                             const Engine::Ref<SimpleStructureAssetMapping>& mapping) {
    auto assets = Engine::New<SimpleStructureAssets>(structure->ID);
    if (mapping->Image && mapping->Image->RuntimeKeyIsValid())
        assets->Image = Engine::RenderAssets::LoadTexture(mapping->Image->RuntimeKey);
    auto culture = Orvane::Curriculum::Data::CurriculumLocale::CurrentTeachingCulture();
    for (const auto* audio : UsedMappings(*mapping)) {
        SpokenAudio clips;
        if (const auto* references = audio->Audio.Get(culture))
            for (const auto& reference : *references)
                clips.push_back(LoadClipNow(reference));
        assets->AddSpokenAudio(audio->Speaker, std::move(clips));
    }
    return assets;
}

Tech::Flow::Routine
SimpleStructureLoader::LoadMappingInstanceInternal(Engine::Ref<InstanceFuture> future, ObjectRef structure,
                                                   Engine::Ref<SimpleStructureAssetMapping> mapping) {
    auto assets = Engine::New<SimpleStructureAssets>(structure->ID);
    auto barrier = NewBarrier();
    if (mapping->Image && mapping->Image->RuntimeKeyIsValid())
        barrier->Add(LoadPicture(*mapping->Image, GetScope(), [assets](auto t) { assets->Image = t; }));
    auto culture = Orvane::Curriculum::Data::CurriculumLocale::CurrentTeachingCulture();
    for (const auto* audio : UsedMappings(*mapping)) {
        const auto* references = audio->Audio.Get(culture);
        if (!references)
            continue;
        // One combined load a line: the clips keep their order whatever order they arrive in.
        auto clips = std::make_shared<SpokenAudio>(references->size());
        for (size_t i = 0; i < references->size(); ++i)
            barrier->Add(LoadClip((*references)[i], GetScope(), [clips, i](auto c) { (*clips)[i] = c; }));
        barrier->Deleted.Add([assets, clips, speaker = audio->Speaker](Tech::Flow::Transient&) {
            // A later mapping of the same speaker replaces an earlier one, as they were authored.
            assets->AddSpokenAudio(speaker, *clips);
        });
    }
    co_yield Finish(barrier);
    future->SetValue(assets);
}

// Storybooks.

Engine::Ref<StorybookAssets>
StorybookLoader::LoadAssetsSynchronous(const ObjectRef& book,
                                       const Engine::Ref<StorybookAssetMapping>& mapping) {
    auto assets = Engine::New<StorybookAssets>(book->ID);
    if (auto data = mapping->BookDataAssetReference.Get())
        assets->BookData = Asset::LoadSynchronous<Engine::TextAsset>(KeyOf(*data), nullptr);
    return assets;
}

Tech::Flow::Routine StorybookLoader::LoadMappingInstanceInternal(Engine::Ref<InstanceFuture> future,
                                                                 ObjectRef book,
                                                                 Engine::Ref<StorybookAssetMapping> mapping) {
    auto assets = Engine::New<StorybookAssets>(book->ID);
    auto barrier = NewBarrier();
    if (auto data = mapping->BookDataAssetReference.Get()) {
        auto text = Asset::LoadAsync<Engine::TextAsset>(KeyOf(*data), GetScope());
        text->Deleted.Add([text, assets](Tech::Flow::Transient&) {
            if (text->Available())
                assets->BookData = text->Value();
        });
        barrier->Add(text);
    }
    co_yield Finish(barrier);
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
