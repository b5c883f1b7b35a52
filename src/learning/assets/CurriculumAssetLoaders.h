#pragma once

#include "learning/assets/CurriculumAssetLoader.h"

#include "curriculum/objects/CurriculumObjects.h"
#include "curriculum/objects/DataSourceObjects.h"
#include "curriculum/objects/StructureObjects.h"

namespace GameWorld::Learning::Assets {

namespace Objects = Orvane::Curriculum::Data::Objects;

class IconLoader
    : public CurriculumAssetLoader<Objects::CurriculumIcon, CurriculumIconAssetMapping, IconAssets> {
public:
    using CurriculumAssetLoader::CurriculumAssetLoader;
    using CurriculumAssetLoader::LoadAssets;
    using CurriculumAssetLoader::LoadAssetsSynchronous;

protected:
    Engine::Ref<IconAssets>
    LoadAssetsSynchronous(const ObjectRef& icon,
                          const Engine::Ref<CurriculumIconAssetMapping>& mapping) override;
    Tech::Flow::Routine LoadMappingInstanceInternal(Engine::Ref<InstanceFuture> future, ObjectRef icon,
                                                    Engine::Ref<CurriculumIconAssetMapping> mapping) override;
};

/// A word's sound in the teaching culture and its picture; either may be missing.
class WordLoader
    : public CurriculumAssetLoader<Objects::CurriculumWord, CurriculumWordAssetMapping, WordAssets> {
public:
    using CurriculumAssetLoader::CurriculumAssetLoader;
    using CurriculumAssetLoader::LoadAssets;
    using CurriculumAssetLoader::LoadAssetsSynchronous;

protected:
    Engine::Ref<WordAssets>
    LoadAssetsSynchronous(const ObjectRef& word,
                          const Engine::Ref<CurriculumWordAssetMapping>& mapping) override;
    Tech::Flow::Routine LoadMappingInstanceInternal(Engine::Ref<InstanceFuture> future, ObjectRef word,
                                                    Engine::Ref<CurriculumWordAssetMapping> mapping) override;
};

class PhonemeLoader
    : public CurriculumAssetLoader<Objects::CurriculumPhoneme, PhonemeAssetMapping, PhonemeAssets> {
public:
    using CurriculumAssetLoader::CurriculumAssetLoader;
    using CurriculumAssetLoader::LoadAssets;
    using CurriculumAssetLoader::LoadAssetsSynchronous;

protected:
    Engine::Ref<PhonemeAssets>
    LoadAssetsSynchronous(const ObjectRef& phoneme, const Engine::Ref<PhonemeAssetMapping>& mapping) override;
    Tech::Flow::Routine LoadMappingInstanceInternal(Engine::Ref<InstanceFuture> future, ObjectRef phoneme,
                                                    Engine::Ref<PhonemeAssetMapping> mapping) override;
};

/// A sentence's picture and the recordings of the speakers it was asked for, each in the
/// teaching culture or else in British English.
class SimpleStructureLoader
    : public CurriculumAssetLoader<Objects::CurriculumSimpleStructure, SimpleStructureAssetMapping,
                                   SimpleStructureAssets> {
public:
    SimpleStructureLoader(Tech::Vexel::Scope* scope, std::vector<CurriculumSpeaker> speakers)
        : CurriculumAssetLoader(scope), _speakers(std::move(speakers)) {}
    using CurriculumAssetLoader::LoadAssets;
    using CurriculumAssetLoader::LoadAssetsSynchronous;

protected:
    Engine::Ref<SimpleStructureAssets>
    LoadAssetsSynchronous(const ObjectRef& structure,
                          const Engine::Ref<SimpleStructureAssetMapping>& mapping) override;
    Tech::Flow::Routine
    LoadMappingInstanceInternal(Engine::Ref<InstanceFuture> future, ObjectRef structure,
                                Engine::Ref<SimpleStructureAssetMapping> mapping) override;

private:
    std::vector<const SpeakerAudioMapping*> UsedMappings(const SimpleStructureAssetMapping& mapping) const;
    std::vector<CurriculumSpeaker> _speakers;
};

class StorybookLoader
    : public CurriculumAssetLoader<Objects::CurriculumStorybook2, StorybookAssetMapping, StorybookAssets> {
public:
    using CurriculumAssetLoader::CurriculumAssetLoader;
    using CurriculumAssetLoader::LoadAssets;
    using CurriculumAssetLoader::LoadAssetsSynchronous;

protected:
    Engine::Ref<StorybookAssets>
    LoadAssetsSynchronous(const ObjectRef& book, const Engine::Ref<StorybookAssetMapping>& mapping) override;
    Tech::Flow::Routine LoadMappingInstanceInternal(Engine::Ref<InstanceFuture> future, ObjectRef book,
                                                    Engine::Ref<StorybookAssetMapping> mapping) override;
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
    Engine::Ref<WordWithPhonicAssets>
    LoadAssetsSynchronous(const ObjectRef&, const Engine::Ref<CurriculumWordAssetMapping>&) override;
    Tech::Flow::Routine LoadMappingInstanceInternal(Engine::Ref<InstanceFuture> future, ObjectRef word,
                                                    Engine::Ref<CurriculumWordAssetMapping> mapping) override;
    Tech::Flow::Routine LoadPair(Engine::Ref<InstanceFuture> future, ObjectRef word,
                                 Engine::Ref<Engine::Object> phoneme) override;
};

} // namespace GameWorld::Learning::Assets
