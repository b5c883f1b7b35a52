#pragma once

#include "learning/assets/CurriculumAssetMap.h"
#include "learning/assets/MappingInstances.h"

#include "framework/flow/Flow.h"
#include "framework/scene/Scope.h"

#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace Engine {
class TextAsset;
class Texture2D;
namespace Sound {
class AudioClip;
}
} // namespace Engine

namespace GameWorld::Learning::Assets {

/// How a kind's assets are fetched: each at once, before the call returns, or side by side
/// into the loader's scope. A kind says once what its mapping names and both forms follow it.
class AssetFetch {
public:
    using AssetReference = Tech::Vexel::Assets::AssetReference;
    virtual ~AssetFetch() = default;
    /// `arrived` runs with what was loaded; a load that fails at once throws, one into the
    /// scope leaves its place empty.
    virtual void Clip(const AssetReference& reference,
                      std::function<void(Engine::Ref<Engine::Sound::AudioClip>)> arrived) = 0;
    virtual void Picture(const AssetReference& reference,
                         std::function<void(Engine::Ref<Engine::Texture2D>)> arrived) = 0;
    virtual void Text(const AssetReference& reference,
                      std::function<void(Engine::Ref<Engine::TextAsset>)> arrived) = 0;
    /// Runs once what was asked for before it has been fetched; steps keep their order.
    virtual void Then(std::function<void()> step) = 0;
};

/// Fetches every asset at once, into the owner: what it loads is given back to the asset store
/// when the owner ends.
class ImmediateFetch : public AssetFetch {
public:
    explicit ImmediateFetch(Tech::Vexel::Scope* owner) : _owner(owner) {}
    void Clip(const AssetReference& reference,
              std::function<void(Engine::Ref<Engine::Sound::AudioClip>)> arrived) override;
    void Picture(const AssetReference& reference,
                 std::function<void(Engine::Ref<Engine::Texture2D>)> arrived) override;
    void Text(const AssetReference& reference,
              std::function<void(Engine::Ref<Engine::TextAsset>)> arrived) override;
    void Then(std::function<void()> step) override { step(); }

private:
    Tech::Vexel::Scope* _owner;
};

/// Starts every load into the scope; Finish ends once all of them have, and then runs the
/// steps.
class ScopedFetch : public AssetFetch {
public:
    ScopedFetch(Tech::Vexel::Scope* scope, Engine::Ref<Tech::Flow::Barrier> barrier);
    void Clip(const AssetReference& reference,
              std::function<void(Engine::Ref<Engine::Sound::AudioClip>)> arrived) override;
    void Picture(const AssetReference& reference,
                 std::function<void(Engine::Ref<Engine::Texture2D>)> arrived) override;
    void Text(const AssetReference& reference,
              std::function<void(Engine::Ref<Engine::TextAsset>)> arrived) override;
    void Then(std::function<void()> step) override { _steps.push_back(std::move(step)); }
    Tech::Flow::Routine Finish();

private:
    Engine::Weak<Tech::Vexel::Scope> _scope;
    Engine::Ref<Tech::Flow::Barrier> _barrier;
    std::vector<std::function<void()>> _steps;
};

/// Turns curriculum objects of one kind into their loaded assets: each object's mapping
/// through the asset map, then what the mapping names, all into the loader's scope, packed
/// in one mapping instance. Deleted with its scope, and its pending loads with it. It keeps
/// no cache: asking twice asks the asset store twice.
template <class TCurriculumObject, class TAssetMapping, class TMappingInstance>
class CurriculumAssetLoader : public Tech::Vexel::ScopeDependent {
public:
    using ObjectRef = Engine::Ref<TCurriculumObject>;
    using InstanceFuture = Tech::Flow::Future<Engine::Ref<TMappingInstance>>;
    using ListFuture = Tech::Flow::Future<std::vector<Engine::Ref<TMappingInstance>>>;

    explicit CurriculumAssetLoader(Tech::Vexel::Scope* scope) : ScopeDependent(scope) {}

    Engine::Ref<Tech::Flow::Future<Engine::Ref<TAssetMapping>>> LoadAssetMapping(const ObjectRef& object) {
        return LoadAssetMapping(object->ID);
    }
    Engine::Ref<Tech::Flow::Future<Engine::Ref<TAssetMapping>>> LoadAssetMapping(const DocumentID& id) {
        return CurriculumAssetMap::LoadMapping<TAssetMapping>(id, GetScope());
    }

    /// The future arrives once the mapping and what it names have loaded. An object without
    /// a row in the map fails here, at the call. A mapping that cannot be loaded gives an
    /// instance with nothing in it, so nobody waits for ever.
    Engine::Ref<InstanceFuture> LoadAssets(const ObjectRef& object) {
        auto result = NewFuture<Engine::Ref<TMappingInstance>>();
        auto mapping = LoadAssetMapping(object);
        mapping->Deleted.Add([this, self = Engine::Ref<Tech::Flow::Transient>(this), result, mapping,
                              object](Tech::Flow::Transient&) {
            if (IsDeleted() || result->IsDeleted())
                return;
            if (!mapping->Available()) {
                result->SetValue(Engine::New<TMappingInstance>(object->ID));
                return;
            }
            NewCoroutine(&CurriculumAssetLoader::LoadMappingInstanceInternal, this, result, object,
                         mapping->Value());
        });
        return result;
    }

    /// One load for each object, side by side; the list arrives in the input's order once
    /// every one has. An empty input arrives at once. An object without a row fails the call.
    Engine::Ref<ListFuture> LoadAssets(const std::vector<ObjectRef>& objects) {
        auto result = NewFuture<std::vector<Engine::Ref<TMappingInstance>>>();
        std::vector<Engine::Ref<InstanceFuture>> loads;
        loads.reserve(objects.size());
        for (const auto& object : objects)
            loads.push_back(LoadAssets(object));
        Join(loads, result);
        return result;
    }

    Engine::Ref<Tech::Flow::Future<std::vector<Engine::Ref<TAssetMapping>>>>
    LoadAssetMappings(const std::vector<ObjectRef>& objects) {
        auto result = NewFuture<std::vector<Engine::Ref<TAssetMapping>>>();
        std::vector<Engine::Ref<Tech::Flow::Future<Engine::Ref<TAssetMapping>>>> loads;
        for (const auto& object : objects)
            loads.push_back(LoadAssetMapping(object));
        Join(loads, result);
        return result;
    }

    /// Everything loaded before it returns, into the loader's scope; a failure throws.
    Engine::Ref<TMappingInstance> LoadAssetsSynchronous(const ObjectRef& object) {
        return LoadAssetsSynchronous(
            object, CurriculumAssetMap::LoadMappingSync<TAssetMapping>(object->ID, GetScope()));
    }

    /// Starts the paired form: no mapping is fetched here, the kind's routine does it all.
    template <class TSecondary>
    Engine::Ref<InstanceFuture> LoadAssets(const ObjectRef& primary,
                                           const Engine::Ref<TSecondary>& secondary) {
        auto result = NewFuture<Engine::Ref<TMappingInstance>>();
        NewCoroutine(&CurriculumAssetLoader::LoadPairInternal<TSecondary>, this, result, primary, secondary);
        return result;
    }

protected:
    /// What the kind's mapping names and where each piece goes in the instance; the same for
    /// both forms of loading.
    virtual void Describe(const Engine::Ref<TMappingInstance>& assets, const TCurriculumObject& object,
                          const TAssetMapping& mapping, AssetFetch& fetch) = 0;

    virtual Engine::Ref<TMappingInstance> LoadAssetsSynchronous(const ObjectRef& object,
                                                                const Engine::Ref<TAssetMapping>& mapping) {
        auto assets = MakeInstance(object->ID);
        ImmediateFetch fetch(GetScope());
        Describe(assets, *object, *mapping, fetch);
        return assets;
    }
    virtual Tech::Flow::Routine LoadMappingInstanceInternal(Engine::Ref<InstanceFuture> future,
                                                            ObjectRef object,
                                                            Engine::Ref<TAssetMapping> mapping) {
        auto assets = MakeInstance(object->ID);
        ScopedFetch fetch(GetScope(), NewBarrier());
        Describe(assets, *object, *mapping, fetch);
        co_yield fetch.Finish();
        future->SetValue(assets);
    }
    static Engine::Ref<TMappingInstance> MakeInstance(const DocumentID& id) {
        if constexpr (std::is_constructible_v<TMappingInstance, const DocumentID&>)
            return Engine::New<TMappingInstance>(id);
        else
            return Engine::New<TMappingInstance>(id, DocumentID());
    }
    /// The paired kinds override it; the base ends at once and sets nothing.
    virtual Tech::Flow::Routine LoadPair(Engine::Ref<InstanceFuture> future, ObjectRef primary,
                                         Engine::Ref<Engine::Object> secondary) {
        (void)future, (void)primary, (void)secondary;
        co_return;
    }

    /// Joins futures into one list in their order; one that ends empty leaves its place empty.
    template <class T>
    void Join(const std::vector<Engine::Ref<Tech::Flow::Future<T>>>& loads,
              const Engine::Ref<Tech::Flow::Future<std::vector<T>>>& result) {
        if (loads.empty()) {
            result->SetValue({});
            return;
        }
        auto values = std::make_shared<std::vector<T>>(loads.size());
        auto remaining = std::make_shared<size_t>(loads.size());
        for (size_t i = 0; i < loads.size(); ++i) {
            auto load = loads[i];
            load->Deleted.Add([load, values, remaining, i, result](Tech::Flow::Transient&) {
                if (load->Available())
                    (*values)[i] = load->Value();
                if (--*remaining == 0 && !result->IsDeleted())
                    result->SetValue(std::move(*values));
            });
        }
    }

private:
    template <class TSecondary>
    Tech::Flow::Routine LoadPairInternal(Engine::Ref<InstanceFuture> future, ObjectRef primary,
                                         Engine::Ref<TSecondary> secondary) {
        co_yield LoadPair(future, primary, secondary);
    }
};

} // namespace GameWorld::Learning::Assets
