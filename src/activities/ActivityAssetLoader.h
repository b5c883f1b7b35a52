#pragma once

#include "activities/ActivityData.h"
#include "activities/AssetContainer.h"

#include "learning/LearningElement.h"
#include "learning/LearningErrors.h"

#include "framework/flow/Flow.h"
#include "framework/scene/Scope.h"

namespace Client::Activities {

/// Loads what an activity needs of its content into its asset container, by curriculum
/// document. The main loop that owns it initialises it with itself as the scope, so every
/// asset and every pending load goes with the run.
class ActivityAssetLoader : public Engine::Object {
public:
    ActivityAssetLoader() : AssetContainer(Engine::New<Client::Activities::AssetContainer>()) {}

    const Engine::Ref<Client::Activities::AssetContainer> AssetContainer;

    void Initialize(Tech::Vexel::Scope& scope, Engine::Ref<Client::Activities::ActivityData> activityData) {
        Scope = Engine::Weak<Tech::Vexel::Scope>(&scope);
        ActivityData = std::move(activityData);
        OnInitialized();
    }

protected:
    virtual void OnInitialized() {}
    /// The scope loads go into; following it after the run was deleted throws.
    Tech::Vexel::Scope& LoadScope() const { return *Scope.Lock(); }

    Engine::Ref<Client::Activities::ActivityData> ActivityData;
    Engine::Weak<Tech::Vexel::Scope> Scope;
};

/// A loader that knows its activity's data class; data of another class is an invalid-cast
/// error at initialisation, none stays none.
template <class TActivityData>
class TypedActivityAssetLoader : public ActivityAssetLoader {
protected:
    void OnInitialized() override {
        ActivityAssetLoader::OnInitialized();
        TypedData = Engine::Cast<TActivityData>(ActivityAssetLoader::ActivityData);
        if (ActivityAssetLoader::ActivityData && !TypedData)
            throw GameWorld::Learning::Core::InvalidCastError(
                "The activity data is not of the loader's kind");
    }
    void IndexAssets(const Engine::Ref<MappingInstance>& instance) { AssetContainer->Add(instance); }
    template <class T>
    void IndexAssets(const std::vector<Engine::Ref<T>>& instances) {
        AssetContainer->Add(instances);
    }

    Engine::Ref<TActivityData> TypedData;
};

/// The one shape of a content loader: the content comes from the activity's data or is given,
/// the kind's LoadInternal delivers what it loaded in a future, and Index files it in the
/// asset container. Content that is not delivered is an error, so the run ends instead of
/// starting without it.
template <class TActivityData, class TContent, class TLoaded>
class ContentActivityAssetLoader : public TypedActivityAssetLoader<TActivityData> {
public:
    using LoadedFuture = Tech::Flow::Future<TLoaded>;

    Tech::Flow::Routine Load() {
        auto future = this->LoadScope().template NewFuture<TLoaded>();
        co_yield LoadInternal(this->TypedData, future);
        Accept(future);
    }
    Tech::Flow::Routine Load(TContent content) {
        auto future = this->LoadScope().template NewFuture<TLoaded>();
        co_yield LoadInternal(std::move(content), future);
        Accept(future);
    }

protected:
    virtual Tech::Flow::Routine LoadInternal(TContent content, Engine::Ref<LoadedFuture> future) = 0;
    virtual Tech::Flow::Routine LoadInternal(Engine::Ref<TActivityData> activityData,
                                             Engine::Ref<LoadedFuture> future) = 0;
    virtual void Index(const TLoaded& loaded) = 0;

private:
    void Accept(const Engine::Ref<LoadedFuture>& future) {
        if (!future->Available())
            throw Engine::InvalidOperationError("The activity's assets were not delivered");
        Index(future->Value());
    }
};

/// A loader of activities whose content is a list of learning elements over one kind of
/// curriculum item: it loads a list of mapping instances and indexes them all.
template <class TActivityData, class TProgressionElement, class TMappingInstance>
class ElementActivityAssetLoader
    : public ContentActivityAssetLoader<
          TActivityData,
          std::vector<GameWorld::Learning::Core::Elements::ILearningElementOf<TProgressionElement>>,
          std::vector<Engine::Ref<TMappingInstance>>> {
public:
    using Element = GameWorld::Learning::Core::Elements::ILearningElementOf<TProgressionElement>;
    using ListFuture = Tech::Flow::Future<std::vector<Engine::Ref<TMappingInstance>>>;

protected:
    void Index(const std::vector<Engine::Ref<TMappingInstance>>& loaded) override {
        this->IndexAssets(loaded);
    }
};

/// A loader of activities whose content is one curriculum data source.
template <class TActivityData, class TDatasource, class TMappingInstance>
class ActivityDatasourceAssetLoader
    : public ContentActivityAssetLoader<TActivityData, Engine::Ref<TDatasource>,
                                        Engine::Ref<TMappingInstance>> {
public:
    using InstanceFuture = Tech::Flow::Future<Engine::Ref<TMappingInstance>>;

    /// The loaded data source's assets, once loaded.
    Engine::Ref<TMappingInstance> LoadedDatasource;

protected:
    void Index(const Engine::Ref<TMappingInstance>& loaded) override {
        LoadedDatasource = loaded;
        this->AssetContainer->Add(Engine::Ref<MappingInstance>(LoadedDatasource));
    }
};

/// The loader of activities that load nothing.
class DummyAssetLoader : public ActivityAssetLoader {};
template <class TActivityData>
class TypedDummyAssetLoader : public TypedActivityAssetLoader<TActivityData> {};

} // namespace Client::Activities
