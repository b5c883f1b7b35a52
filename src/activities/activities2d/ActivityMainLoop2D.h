#pragma once

#include "activities/ActivityAssetLoader.h"
#include "activities/ActivityMainLoop.h"
#include "activities/activities2d/ActivityScene2D.h"

#include "framework/general/Assert.h"
#include "framework/scene/Physical2DExtensions.h"

#include "engine/physics/Physics2D.h"

#include <optional>

namespace Engine {
class Camera;
}

namespace Client::Activities::Activities2D {

/// What every 2D main loop does the same way, whatever its scene, loader and data.
class ActivityLoop2DSupport {
public:
    /// Ends when the scene has loaded and taken the camera; the loop's own objects then move
    /// into it and go with it.
    static Tech::Flow::Routine LoadScene(Engine::Ref<ActivityMainLoop> loop,
                                         Engine::Ref<ActivityScene2D> scene);
    /// From now on the loop's routines (its own, its beats' and its objects', and their
    /// scheduled actions) end when `scene` goes, as the loop's objects do once they stand in
    /// it: quit in the middle of a round, a routine would otherwise go on loading and waiting
    /// and then make its objects in a scene that is gone. The loop's loading is left to end by
    /// itself, and the loop and its objects stay until the run deletes them.
    static void EndRoutinesWithScene(Tech::Vexel::Scope& loop, ActivityScene2D& scene);
    /// The search of the 2D pick reaches this far, and only the 2D activity layer.
    static constexpr float RayDistance = 10000;
    /// The collider on the 2D activity layer under a point of the screen, seen through the
    /// camera (the game's main camera when none); none off the screen.
    static Engine::Collider2D* FlatHit(glm::vec2 screenPosition, Engine::Camera* camera);
    /// The wrapper of the collider under the point, when the wrapper listens to its colliders.
    static Engine::Ref<Tech::Vexel::Physical> PickFlat(glm::vec2 screenPosition, Engine::Camera* camera);
    static void TakeSceneCamera(ActivityMainLoop& loop, ActivityScene2D* scene);
    /// The scene off the screen stack, which unloads it and gives the camera back; of the
    /// screens above it only the scene's and the loop's own go with it.
    static void TakeDownScene(ActivityScene2D* scene, const Tech::Flow::Transient& loop);
    /// The iris of the product configuration that asks for one; none in both editions.
    static Engine::Ref<Areas::Transitions::Transition> EnterTransition(Tech::Vexel::Scope& scope);
    /// The height of the scene camera's view in world units.
    static float ViewHeight(const ActivityScene2D* scene);
    static float ViewWidth(const ActivityScene2D* scene);
};

/// The base of every 2D game's main loop. It loads the game's scene (`TActivityScene`) over
/// the world after the game's own objects, shows it through the scene's camera, finds the 2D
/// object under the pointer for the loop's pick while `_allowInput` is set, and in Cleanup
/// takes the scene down, which gives the world's camera and light back. The loop derives it
/// with its scene class, its asset loader and its data, and plays in RunActivityInternal.
template <class TActivityScene, class TAssetLoader = DummyAssetLoader, class TActivityData = ActivityData>
class ActivityMainLoop2D : public LoadedActivityMainLoop<TAssetLoader, TActivityData> {
    using Base = LoadedActivityMainLoop<TAssetLoader, TActivityData>;

public:
    using Registrar = GameWorld::Learning::Core::Services::LearningElementResultRegistrar;

    /// The registrar may be none: a loop without one registers no results.
    ActivityMainLoop2D(Engine::Ref<TActivityData> activityData,
                       Client::Activities::ActivitySequence& sequence, Engine::Ref<Registrar> registrar = {})
        : Base(std::move(activityData), sequence, std::move(registrar)) {}
    /// As the registry builds a game's loop.
    explicit ActivityMainLoop2D(const ActivityBlueprint& blueprint) : Base(blueprint) {}

    /// The game's screen; none until loading makes it.
    Engine::Ref<TActivityScene> ActivityScene;

    /// Loads another scene than the scene class names; a key given once the scene has loaded
    /// serves the next load.
    void LoadScene(Tech::Vexel::Assets::AssetKey sceneAsset) {
        Tech::General::Assert::False(ActivityScene && !ActivityScene->IsDeleted() &&
                                         ActivityScene->IsLoading(),
                                     "Do not try loading the scene when the scene is already being loaded");
        _customSceneLoad = std::move(sceneAsset);
    }
    float ScreenSizeHeight() const { return ActivityLoop2DSupport::ViewHeight(ActivityScene.Get()); }
    float ScreenSizeWidth() const { return ActivityLoop2DSupport::ViewWidth(ActivityScene.Get()); }

    bool DisplayGMSequenceOnExit() const override { return false; }
    std::vector<Engine::Ref<Tech::Flow::Transient>>
    GetTransientsToExcludeFromPhysicalsReset() const override {
        return {ActivityScene};
    }
    /// No camera of its own: the scene's is the run's.
    void CreateActivityCamera() override {
        ActivityLoop2DSupport::TakeSceneCamera(*this, ActivityScene.Get());
    }
    Engine::Ref<Areas::Transitions::Transition> CreateEnterTransition(Tech::Vexel::Scope& scope) override {
        return ActivityLoop2DSupport::EnterTransition(scope);
    }
    Engine::Ref<Areas::Transitions::Transition> CreateExitTransition(Tech::Vexel::Scope& scope) override {
        return CreateEnterTransition(scope);
    }
    Tech::Flow::Routine Cleanup() override {
        this->AllowPhysical2DMouseInput(false);
        ActivityLoop2DSupport::TakeDownScene(ActivityScene.Get(), *this);
        co_yield Base::Cleanup();
    }

protected:
    /// Through the camera the scene is seen through.
    Engine::Ref<Tech::Vexel::Physical> PickFlat(glm::vec2 screenPosition) const override {
        return ActivityLoop2DSupport::PickFlat(screenPosition,
                                               ActivityScene ? ActivityScene->ViewCamera() : nullptr);
    }
    bool TakesPointer() const override { return _allowInput; }

    void PostLoad() override {
        Base::PostLoad();
        Tech::Vexel::Physical2DExtensions::ResetSortingOrderBackAndFront();
    }
    Tech::Flow::Routine LoadAllContent() override {
        co_yield Base::LoadAllContent();
        ActivityScene = Engine::New<TActivityScene>();
        // The scene belongs to the screen stack: a run quit before its Cleanup takes it down too.
        this->Deleted.Add(
            [scene = Engine::Weak<TActivityScene>(ActivityScene.Get())](Tech::Flow::Transient& loop) {
                ActivityLoop2DSupport::TakeDownScene(scene.Get(), loop);
            });
        if (_customSceneLoad)
            ActivityScene->SetLoadScene(*_customSceneLoad);
        co_yield ActivityLoop2DSupport::LoadScene(Engine::Ref<ActivityMainLoop>(this), ActivityScene);
    }

    /// Presses and the hover reach the 2D objects only while set; a game clears it a while.
    bool _allowInput = true;
    std::optional<Tech::Vexel::Assets::AssetKey> _customSceneLoad;
};

} // namespace Client::Activities::Activities2D
