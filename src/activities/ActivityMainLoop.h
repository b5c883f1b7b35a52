#pragma once

#include "activities/ActivityAssetLoader.h"
#include "activities/ActivityData.h"

#include "learning/LearningElementResultRegistrar.h"
#include "world/areas/transitions/Transition.h"
#include "world/data/RuntimeObjects.h"
#include "world/data/WorldEnums.h"

#include "framework/scene/Physical.h"
#include "framework/scene/Scope.h"

#include <optional>

namespace Client::Cinecameras {
class Cinecamera;
}

namespace Client::Activities {

class ActivitySequence;

/// An activity's overall result. A run without a cheat that got every question right earns
/// the mystery box, also a run of no questions.
struct ActivityResult {
    int32_t CorrectAnswers = 0;
    bool DidSomeCheat = false;
    int32_t TotalQuestions = 0;
    bool ShouldGiveMysteryBox() const noexcept { return !DidSomeCheat && TotalQuestions == CorrectAnswers; }
};

/// The body of one activity. A concrete activity overrides RunActivityInternal: it runs the
/// base routine first, plays, registers every answer through the registrar, and before it
/// returns sets Completed and calls SetResult. On a restart the sequence builds a fresh loop
/// that takes over the old one's state in TransplantInternal.
class ActivityMainLoop : public Tech::Vexel::Scope {
public:
    explicit ActivityMainLoop(ActivitySequence& activity);
    ~ActivityMainLoop() override;

    bool Completed = false;
    std::optional<ActivityResult> Result;
    bool IsRunning = false;
    /// The activity's own camera on top of the world's, from CreateActivityCamera until
    /// DestroyActivityCamera; owned by the sequence, so it goes with the run at the latest.
    Engine::Ref<Cinecameras::Cinecamera> ActivityCamera;
    Engine::Weak<ActivitySequence> ActivitySequence;

    virtual bool CreateActivityCameraAtStart() const { return true; }
    virtual bool DestroyActivityCameraAtFinish() const { return true; }
    virtual bool DisplayGMSequenceOnExit() const { return true; }
    virtual bool PlayerReturnToOriginalPositionOnComplete() const { return true; }
    virtual bool AllowStickerRewards() const { return true; }
    virtual bool UsingMicrophoneInputOnly() const { return false; }
    virtual bool CullWorldSfx() const { return true; }
    virtual bool IsCustomArea() const { return false; }
    /// The sound variant of the custom area this loop runs in; none outside custom areas.
    virtual std::optional<float> FMODVariantParam() const { return std::nullopt; }
    /// Whether the classmate who plays alongside is a boy; none when nobody does.
    virtual std::optional<bool> StudentNPCIsBoy() const { return std::nullopt; }
    /// What DeleteAllPhysicals leaves alone when asked to exclude.
    virtual std::vector<Engine::Ref<Tech::Flow::Transient>> GetTransientsToExcludeFromPhysicalsReset() const {
        return {};
    }
    /// Where the activity camera starts; none keeps the view the world's camera has.
    virtual Engine::Ref<EditorWorldData::RuntimeObjectCamera> GetStartCameraData() const { return {}; }
    /// How the activity camera gets to its start from the world's view.
    virtual Enums::LerpMode GetStartLerpMode() const { return Enums::LerpMode::Smooth; }
    /// How the view goes back to the world's camera when the activity camera is taken down.
    virtual Enums::LerpMode GetEndLerpMode() const { return Enums::LerpMode::Snap; }
    /// Puts the activity camera on top of the world's camera, where the world's view is, and
    /// moves it to the start; nothing where there is no world camera to take over from.
    virtual void CreateActivityCamera();
    /// What covers the world while the run loads; none by default.
    virtual Engine::Ref<Areas::Transitions::Transition> CreateEnterTransition(Tech::Vexel::Scope& scope);
    /// What covers the rebuilding of a restarted run: a fade to black by default.
    virtual Engine::Ref<Areas::Transitions::Transition> CreateRestartTransition(Tech::Vexel::Scope& scope);
    /// What covers the way back to the world; none by default.
    virtual Engine::Ref<Areas::Transitions::Transition> CreateExitTransition(Tech::Vexel::Scope& scope);
    /// Takes the activity camera down, the view blending back by the end lerp mode.
    void DestroyActivityCamera();
    /// Moves the activity camera to one of its place's camera spots, at once with no time;
    /// nothing while there is no activity camera.
    void ShowCamera(const EditorWorldData::RuntimeObjectCamera& camera, float seconds);
    /// Ends the running body, if there is one.
    virtual void StopActivity();
    virtual Tech::Flow::Routine Cleanup() { co_return; }
    virtual void RestartingActivity() {}
    virtual void HandleInput() {}

    /// The body, started at once; the sequence waits for it.
    Engine::Ref<Tech::Flow::Coroutine> RunActivity();
    Tech::Flow::Routine Transplant(Engine::Ref<ActivityMainLoop> oldMainLoop);
    Tech::Flow::Routine ExitActivity();

    void SetResult(int32_t correctAnswers, int32_t totalQuestions, bool didSomeCheat);
    void SetResult(std::pair<int32_t, int32_t> result) { SetResult(result.first, result.second, false); }

    /// Clears the activity before its celebration: every transient below the loop, each
    /// one's own dependants first, except main loops, wow moments and loaded templates.
    void DeleteAllPhysicals(bool excludeSpecificPhysicals);

protected:
    void CreatePhysicals() override {}
    virtual Tech::Flow::Routine RunActivityInternal();
    virtual Tech::Flow::Routine TransplantInternal(Engine::Ref<ActivityMainLoop>) { co_return; }
    virtual Tech::Flow::Routine ExitActivityInternal() { co_return; }
    /// Ends, checking once a frame, when the activity camera is there; at once where none will
    /// be made.
    Tech::Flow::Routine WaitForActivityCamera();

private:
    Engine::Ref<Tech::Flow::Coroutine> _runActivityCoro;
};

/// A main loop with typed data and the registrar every answer goes through.
template <class TActivityData>
class TypedActivityMainLoop : public ActivityMainLoop {
public:
    TypedActivityMainLoop(
        Engine::Ref<TActivityData> activityData, Client::Activities::ActivitySequence& activity,
        Engine::Ref<GameWorld::Learning::Core::Services::LearningElementResultRegistrar> registrar)
        : ActivityMainLoop(activity), ActivityData(std::move(activityData)),
          LearningElementResultRegistrar(std::move(registrar)) {}

    Engine::Ref<TActivityData> ActivityData;
    Engine::Ref<GameWorld::Learning::Core::Services::LearningElementResultRegistrar>
        LearningElementResultRegistrar;
};

/// A main loop with typed data and an asset loader of its own, made with the loop and
/// initialised with the loop as its scope. The activity runs the loader's loading routine
/// while it loads and then reads the loader's asset container.
template <class TAssetLoader, class TActivityData>
class LoadedActivityMainLoop : public TypedActivityMainLoop<TActivityData> {
public:
    LoadedActivityMainLoop(
        Engine::Ref<TActivityData> activityData, Client::Activities::ActivitySequence& activity,
        Engine::Ref<GameWorld::Learning::Core::Services::LearningElementResultRegistrar> registrar)
        : TypedActivityMainLoop<TActivityData>(std::move(activityData), activity, std::move(registrar)),
          AssetLoader(Engine::New<TAssetLoader>()) {
        AssetLoader->Initialize(*this, this->ActivityData);
    }

    const Engine::Ref<TAssetLoader> AssetLoader;
};

} // namespace Client::Activities
