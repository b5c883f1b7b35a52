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

/// A loader of activities whose content is a list of learning elements over one kind of
/// curriculum item: it loads a list of mapping instances and indexes them all.
template <class TActivityData, class TProgressionElement, class TMappingInstance>
class ElementActivityAssetLoader : public TypedActivityAssetLoader<TActivityData> {
public:
    using Element = GameWorld::Learning::Core::Elements::ILearningElementOf<TProgressionElement>;
    using ListFuture = Tech::Flow::Future<std::vector<Engine::Ref<TMappingInstance>>>;

    Tech::Flow::Routine Load() {
        auto future = this->LoadScope().template NewFuture<std::vector<Engine::Ref<TMappingInstance>>>();
        co_yield LoadInternal(this->TypedData, future);
        Index(future);
    }
    Tech::Flow::Routine Load(std::vector<Element> learningElements) {
        auto future = this->LoadScope().template NewFuture<std::vector<Engine::Ref<TMappingInstance>>>();
        co_yield LoadInternal(std::move(learningElements), future);
        Index(future);
    }

protected:
    virtual Tech::Flow::Routine LoadInternal(std::vector<Element> learningElements,
                                             Engine::Ref<ListFuture> future) = 0;
    virtual Tech::Flow::Routine LoadInternal(Engine::Ref<TActivityData> activityData,
                                             Engine::Ref<ListFuture> future) = 0;

private:
    void Index(const Engine::Ref<ListFuture>& future) {
        if (!future->Available())
            throw Engine::InvalidOperationError("The activity's assets were not delivered");
        this->IndexAssets(future->Value());
    }
};

/// A loader of activities whose content is one curriculum data source.
template <class TActivityData, class TDatasource, class TMappingInstance>
class ActivityDatasourceAssetLoader : public TypedActivityAssetLoader<TActivityData> {
public:
    using InstanceFuture = Tech::Flow::Future<Engine::Ref<TMappingInstance>>;

    /// The loaded data source's assets, once loaded.
    Engine::Ref<TMappingInstance> LoadedDatasource;

    Tech::Flow::Routine Load() {
        auto future = this->LoadScope().template NewFuture<Engine::Ref<TMappingInstance>>();
        co_yield LoadInternal(this->TypedData, future);
        Keep(future);
    }
    Tech::Flow::Routine Load(Engine::Ref<TDatasource> content) {
        auto future = this->LoadScope().template NewFuture<Engine::Ref<TMappingInstance>>();
        co_yield LoadInternal(std::move(content), future);
        Keep(future);
    }

protected:
    virtual Tech::Flow::Routine LoadInternal(Engine::Ref<TActivityData> activityData,
                                             Engine::Ref<InstanceFuture> future) = 0;
    virtual Tech::Flow::Routine LoadInternal(Engine::Ref<TDatasource> datasource,
                                             Engine::Ref<InstanceFuture> future) = 0;

private:
    void Keep(const Engine::Ref<InstanceFuture>& future) {
        if (!future->Available())
            throw Engine::InvalidOperationError("The activity's assets were not delivered");
        LoadedDatasource = future->Value();
        this->AssetContainer->Add(Engine::Ref<MappingInstance>(LoadedDatasource));
    }
};

/// The loader of activities that load nothing.
class DummyAssetLoader : public ActivityAssetLoader {};
template <class TActivityData>
class TypedDummyAssetLoader : public TypedActivityAssetLoader<TActivityData> {};

} // namespace Client::Activities
