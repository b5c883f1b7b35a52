#pragma once

#include "learning/assets/CurriculumAssetLoader.h"
#include "learning/assets/WhoIsItData.h"

#include "curriculum/objects/CurriculumObjects.h"
#include "curriculum/objects/DataSourceObjects.h"
#include "curriculum/objects/StructureObjects.h"

namespace GameWorld::Learning::Assets {

namespace Objects = Orvane::Curriculum::Data::Objects;

class IconLoader
    : public CurriculumAssetLoader<Objects::CurriculumIcon, CurriculumIconAssetMapping, IconAssets> {
public:
    using CurriculumAssetLoader::CurriculumAssetLoader;

protected:
    void Describe(const Engine::Ref<IconAssets>& assets, const Objects::CurriculumIcon& icon,
                  const CurriculumIconAssetMapping& mapping, AssetFetch& fetch) override;
};

/// A word's sound in the teaching culture and its picture; either may be missing.
class WordLoader
    : public CurriculumAssetLoader<Objects::CurriculumWord, CurriculumWordAssetMapping, WordAssets> {
public:
    using CurriculumAssetLoader::CurriculumAssetLoader;

protected:
    void Describe(const Engine::Ref<WordAssets>& assets, const Objects::CurriculumWord& word,
                  const CurriculumWordAssetMapping& mapping, AssetFetch& fetch) override;
};

class PhonemeLoader
    : public CurriculumAssetLoader<Objects::CurriculumPhoneme, PhonemeAssetMapping, PhonemeAssets> {
public:
    using CurriculumAssetLoader::CurriculumAssetLoader;

protected:
    void Describe(const Engine::Ref<PhonemeAssets>& assets, const Objects::CurriculumPhoneme& phoneme,
                  const PhonemeAssetMapping& mapping, AssetFetch& fetch) override;
};

/// A sentence's picture and the recordings of the speakers it was asked for, each in the
/// teaching culture or else in British English.
class SimpleStructureLoader
    : public CurriculumAssetLoader<Objects::CurriculumSimpleStructure, SimpleStructureAssetMapping,
                                   SimpleStructureAssets> {
public:
    SimpleStructureLoader(Tech::Vexel::Scope* scope, std::vector<CurriculumSpeaker> speakers)
        : CurriculumAssetLoader(scope), _speakers(std::move(speakers)) {}

protected:
    void Describe(const Engine::Ref<SimpleStructureAssets>& assets,
                  const Objects::CurriculumSimpleStructure& structure,
                  const SimpleStructureAssetMapping& mapping, AssetFetch& fetch) override;

private:
    std::vector<const SpeakerAudioMapping*> UsedMappings(const SimpleStructureAssetMapping& mapping) const;
    std::vector<CurriculumSpeaker> _speakers;
};

class StorybookLoader
    : public CurriculumAssetLoader<Objects::CurriculumStorybook2, StorybookAssetMapping, StorybookAssets> {
public:
    using CurriculumAssetLoader::CurriculumAssetLoader;

protected:
    void Describe(const Engine::Ref<StorybookAssets>& assets, const Objects::CurriculumStorybook2& book,
                  const StorybookAssetMapping& mapping, AssetFetch& fetch) override;
};

/// A who-is-it game: its data asset, then every clue's garment picture and spoken clue in the
/// teaching culture and every character's picture. A data asset that cannot be read leaves the
/// game without clues or characters, logged.
class WhoIsItLoader
    : public CurriculumAssetLoader<Objects::CurriculumWhoIsIt, WhoIsItAssetMapping, WhoIsItAssets> {
public:
    using CurriculumAssetLoader::CurriculumAssetLoader;

protected:
    void Describe(const Engine::Ref<WhoIsItAssets>& assets, const Objects::CurriculumWhoIsIt& game,
                  const WhoIsItAssetMapping& mapping, AssetFetch& fetch) override;
    /// The data asset first, then what it names: two rounds of loads into the scope.
    Tech::Flow::Routine LoadMappingInstanceInternal(Engine::Ref<InstanceFuture> future, ObjectRef game,
                                                    Engine::Ref<WhoIsItAssetMapping> mapping) override;

private:
    /// Reads the data asset into the instance's lists and asks for what each entry names.
    static void DescribeData(const Engine::Ref<WhoIsItAssets>& assets,
                             const Engine::Ref<Engine::TextAsset>& text, AssetFetch& fetch);
};

/// A build-the-picture scene's picture template, named and not loaded: the game places it.
class BuildThePictureLoader
    : public CurriculumAssetLoader<Objects::CurriculumBuildThePicture, BuildThePictureAssetMapping,
                                   BuildThePictureAssets> {
public:
    using CurriculumAssetLoader::CurriculumAssetLoader;

protected:
    void Describe(const Engine::Ref<BuildThePictureAssets>& assets, const Objects::CurriculumBuildThePicture&,
                  const BuildThePictureAssetMapping& mapping, AssetFetch&) override {
        assets->Mould = mapping.Mould;
    }
};

/// A find-five scene's two picture templates, named and not loaded: the game places them.
class Find5Loader : public CurriculumAssetLoader<Objects::CurriculumFind5, Find5AssetMapping, Find5Assets> {
public:
    using CurriculumAssetLoader::CurriculumAssetLoader;

protected:
    void Describe(const Engine::Ref<Find5Assets>& assets, const Objects::CurriculumFind5&,
                  const Find5AssetMapping& mapping, AssetFetch&) override {
        assets->ColoringMould = mapping.ColoringMould;
        assets->SpotTheDifferenceMould = mapping.SpotTheDifferenceMould;
    }
};

/// A word paired with one phoneme, loaded through a word and a phoneme loader side by side.
/// Only the paired form is supported.
class WordWithPhonicLoader : public CurriculumAssetLoader<Objects::CurriculumWord, CurriculumWordAssetMapping,
                                                          WordWithPhonicAssets> {
public:
    using CurriculumAssetLoader::CurriculumAssetLoader;
    using CurriculumAssetLoader::LoadAssets;
    using CurriculumAssetLoader::LoadAssetsSynchronous;

protected:
    /// Never asked: both forms are this loader's own.
    void Describe(const Engine::Ref<WordWithPhonicAssets>&, const Objects::CurriculumWord&,
                  const CurriculumWordAssetMapping&, AssetFetch&) override {}
    Engine::Ref<WordWithPhonicAssets>
    LoadAssetsSynchronous(const ObjectRef&, const Engine::Ref<CurriculumWordAssetMapping>&) override;
    Tech::Flow::Routine LoadMappingInstanceInternal(Engine::Ref<InstanceFuture> future, ObjectRef word,
                                                    Engine::Ref<CurriculumWordAssetMapping> mapping) override;
    Tech::Flow::Routine LoadPair(Engine::Ref<InstanceFuture> future, ObjectRef word,
                                 Engine::Ref<Engine::Object> phoneme) override;
};

} // namespace GameWorld::Learning::Assets
