#pragma once

#include "learning/assets/MappingInstances.h"

#include "learning/LearningElement.h"
#include "learning/LearningErrors.h"

#include "curriculum/ICurriculumDocument.h"

#include <unordered_map>

namespace Client::Activities {

using GameWorld::Learning::Assets::MappingInstance;
using Orvane::Curriculum::Data::DocumentID;

/// What an activity reads of its loaded content.
class IAssetContainer {
public:
    using Map = std::unordered_map<DocumentID, Engine::Ref<MappingInstance>>;
    virtual ~IAssetContainer() = default;
    virtual const Map& LoadedAssets() const = 0;
    virtual void SetLoadedAssets(Map assets) = 0;
    /// A key-not-found error for an identity never stored.
    virtual const Engine::Ref<MappingInstance>& operator[](const DocumentID& id) const = 0;
    virtual void Set(const DocumentID& id, Engine::Ref<MappingInstance> instance) = 0;

    /// The instance under the identity as a T; none when it is of another kind, and a
    /// key-not-found error for an identity never stored.
    template <class T>
    Engine::Ref<T> Get(const DocumentID& id) const {
        return Engine::Cast<T>((*this)[id]);
    }
    template <class T>
    Engine::Ref<T> Get(const Orvane::Curriculum::Data::ICurriculumDocument& document) const {
        return Get<T>(document.GetID());
    }
    template <class T>
    Engine::Ref<T> Get(const GameWorld::Learning::Core::Elements::ILearningElement& element) const {
        return Get<T>(element.ElementID());
    }
};

/// One mapping instance for each curriculum document of an activity's content. Filled as the
/// loads arrive; a later instance of one identity replaces the earlier one, nothing is removed.
class AssetContainer : public Engine::Object, public IAssetContainer {
public:
    const Map& LoadedAssets() const override { return _loadedAssets; }
    void SetLoadedAssets(Map assets) override { _loadedAssets = std::move(assets); }
    const Engine::Ref<MappingInstance>& operator[](const DocumentID& id) const override {
        auto found = _loadedAssets.find(id);
        if (found == _loadedAssets.end())
            throw GameWorld::Learning::Core::KeyNotFoundError("The given key '" + id.ToString() +
                                                              "' was not present in the dictionary.");
        return found->second;
    }
    void Set(const DocumentID& id, Engine::Ref<MappingInstance> instance) override {
        _loadedAssets.insert_or_assign(id, std::move(instance));
    }

    void Add(const DocumentID& id, Engine::Ref<MappingInstance> instance) { Set(id, std::move(instance)); }
    void Add(const Engine::Ref<MappingInstance>& instance) {
        if (instance)
            Set(instance->DocumentId, instance);
    }
    template <class T>
    void Add(const std::vector<Engine::Ref<T>>& instances) {
        for (const auto& instance : instances)
            Add(Engine::Ref<MappingInstance>(instance));
    }
    bool Contains(const DocumentID& id) const { return _loadedAssets.contains(id); }

private:
    Map _loadedAssets;
};

} // namespace Client::Activities
