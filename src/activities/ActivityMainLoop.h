#pragma once

#include "activities/ActivityAnswers.h"
#include "activities/ActivityAssetLoader.h"
#include "activities/ActivityBlueprint.h"
#include "activities/ActivityData.h"
#include "activities/ActivityPointer.h"
#include "activities/ActivityRun.h"

#include "learning/LearningElementResultRegistrar.h"
#include "world/areas/transitions/Transition.h"
#include "world/data/RuntimeObjects.h"
#include "world/data/WorldEnums.h"

#include "framework/scene/Physical.h"
#include "framework/scene/Scope.h"

#include "engine/core/Enum.h"

#include <functional>
#include <optional>

namespace Client::Cinecameras {
class Cinecamera;
}

namespace Client::Activities {

class ActivityMainLoop;
class ActivitySequence;
class ActivityVariationExecutor;
class ActivityWowMoment;
class UITutorial;

/// How a game's answers count and how its run ends, as its description declares them: which
/// answers go to the learning model, and what reaching the end sets (by default completed with
/// the questions right at the first try out of the questions asked).
struct ActivityRules {
    AnswerRegistration Registration = AnswerRegistration::None;
    /// What the end sets, derived from the loop's records; none for the default.
    std::function<ActivityEnd(const ActivityMainLoop&)> End;

    /// The rules of a game that registers by `registration` and ends as `ending` says.
    static ActivityRules Of(AnswerRegistration registration, RunEnding ending);
};

/// The body of one activity. A concrete activity overrides RunActivityInternal: it runs the
/// base routine first, plays, puts each question with BeginQuestion and records every answer to
/// it with RecordAnswer, and at its end calls Complete, which sets Completed and the result as
/// the game's rules derive them from those records. On a restart the sequence builds a fresh
/// loop that takes over the old one's state in TransplantInternal.
class ActivityMainLoop : public Tech::Vexel::Scope, public ActivityPointerSource {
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
    /// A sound event the sequence plays from the start of the run to its end, quit or not: the
    /// game's own music, or a mix control such as the one that silences the world's music.
    virtual std::optional<Engine::EnumKey> BackgroundMusicKey() const { return std::nullopt; }
    virtual bool IsCustomArea() const { return false; }
    /// The sound variant of the custom area this loop runs in; none outside custom areas.
    virtual std::optional<float> FMODVariantParam() const { return std::nullopt; }
    /// Whether the classmate who plays alongside is a boy; none when nobody does.
    virtual std::optional<bool> StudentNPCIsBoy() const { return std::nullopt; }
    /// What DeleteAllPhysicals leaves alone when asked to exclude, each with its own dependants.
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
    /// The pointer of this frame, for the loop, its beats and its routines: read at the first
    /// call of a frame, with the loop's one pick run on a press (PickInOrder). Nothing in a
    /// game reads the engine's input itself.
    const ActivityPointer& Pointer() const;
    /// The sequence's input pass, once a frame: a press captures what the pick found until the
    /// release, which hears the press, the pointer while the button stays down and the
    /// release; the 2D object under the pointer hears the hover; then the loop's HandedOut is
    /// raised. While the loop takes no pointer (TakesPointer) nothing is pressed
    /// or hovered, and what was captured hears its release as not over it.
    void TakePointer();
    /// The one pick: nothing where the canvas takes the press, else the game's 2D object
    /// under the point (PickFlat), else its world pick (Pick).
    Engine::Ref<Tech::Vexel::Physical> PickInOrder(glm::vec2 screenPosition) const;

    /// The body, started at once; the sequence waits for it.
    Engine::Ref<Tech::Flow::Coroutine> RunActivity();
    Tech::Flow::Routine Transplant(Engine::Ref<ActivityMainLoop> oldMainLoop);
    Tech::Flow::Routine ExitActivity();

    /// The run this loop plays: the host, the registrar, the overlay, the prompts, the run's
    /// random stream and its events.
    ActivityRun& Run() noexcept { return _run; }
    const ActivityRun& Run() const noexcept { return _run; }
    /// How the answers count and the run ends; the game's description gives them when its
    /// configuration makes the loop.
    void SetRules(ActivityRules rules) { _rules = std::move(rules); }
    const ActivityRules& Rules() const noexcept { return _rules; }

    /// Puts the next question, about the element (none for a question about no element of the
    /// curriculum): the answers recorded from now on answer it, the first of them at the first
    /// try.
    void BeginQuestion(GameWorld::Learning::Core::Elements::LearningElementRef element = {});
    /// Whether a question was put and not yet answered.
    bool QuestionOpen() const noexcept { return _questionOpen && _answersToQuestion == 0; }
    /// The right answers given so far to the question put last (a round of several blanks).
    int32_t RightInQuestion() const noexcept {
        int32_t right = 0;
        if (!_questionOpen || _answersToQuestion == 0)
            return 0;
        for (auto it = _answers.rbegin(); it != _answers.rend() && it->Question == _questions - 1; ++it)
            right += it->Correct ? 1 : 0;
        return right;
    }
    /// Whether the question put last has been answered right.
    bool QuestionAnsweredRight() const noexcept { return RightInQuestion() > 0; }
    /// Records one answer to the question put last, once: it goes to the learning model by the
    /// game's rule (through the registrar, when the run has one and the question an element),
    /// into the run's answers, from which the counts and the result are derived, and out with
    /// the run's AnswerRecorded. Throws when no question was put. `player` names who answered in
    /// a game for several players on one screen.
    const ActivityAnswer& RecordAnswer(bool correct, int32_t player = 0);
    /// Every answer of this run, in the order given.
    const std::vector<ActivityAnswer>& Answers() const noexcept { return _answers; }
    ActivityAnswerCounts AnswerCounts() const { return ActivityAnswerCounts::Of(_answers); }
    /// Whether the child used a cheat this run (a shortcut the game offers).
    bool DidSomeCheat() const noexcept { return _didSomeCheat; }
    /// The run's one end: Completed and the result as the game's rules derive them from the
    /// records, where its rules set them at all. A cheat named here is kept with the records.
    void Complete(bool didSomeCheat = false);
    /// Whether Complete was called.
    bool HasEnded() const noexcept { return _ended; }

    /// The wow moment and tutorial of the game that made this loop, made for it by the
    /// makers its configuration handed over; none when it handed over none.
    struct Companions {
        std::function<Engine::Ref<ActivityWowMoment>()> WowMoment;
        std::function<Engine::Ref<UITutorial>()> Tutorial;
    };
    void SetCompanions(Companions companions) { _companions = std::move(companions); }
    Engine::Ref<ActivityWowMoment> MakeWowMoment() const;
    Engine::Ref<UITutorial> MakeTutorial() const;

    /// Clears the activity before its celebration: every transient below the loop, each
    /// one's own dependants first, except main loops, wow moments and loaded templates.
    void DeleteAllPhysicals(bool excludeSpecificPhysicals);

protected:
    void CreatePhysicals() override {}
    virtual Tech::Flow::Routine RunActivityInternal();
    virtual Tech::Flow::Routine TransplantInternal(Engine::Ref<ActivityMainLoop>) { co_return; }
    virtual Tech::Flow::Routine ExitActivityInternal() { co_return; }
    /// The game's world pick: what a press at a point of the screen is on; none by default.
    virtual Engine::Ref<Tech::Vexel::Physical> Pick(glm::vec2 screenPosition) const { return {}; }
    /// The world object on the interactables' layer under a point of the screen, through the
    /// pointer's ray: the world pick of a game that taps on what stands in the world.
    static Engine::Ref<Tech::Vexel::Physical> PickInteractable(glm::vec2 screenPosition);
    /// The game's 2D object at a point of the screen, which comes before its world pick and
    /// hears the hover; none by default.
    virtual Engine::Ref<Tech::Vexel::Physical> PickFlat(glm::vec2 screenPosition) const { return {}; }
    /// Whether presses and the hover reach the game's objects now; a game stops them a while.
    virtual bool TakesPointer() const { return true; }
    /// The run of a loop made with the registrar its answers go to.
    ActivityMainLoop(
        Client::Activities::ActivitySequence& activity,
        Engine::Ref<GameWorld::Learning::Core::Services::LearningElementResultRegistrar> registrar);
    /// Ends, checking once a frame, when the activity camera is there; at once where none will
    /// be made.
    Tech::Flow::Routine WaitForActivityCamera();

private:
    Engine::Ref<Tech::Flow::Coroutine> _runActivityCoro;
    ActivityRun _run;
    ActivityRules _rules;
    std::vector<ActivityAnswer> _answers;
    GameWorld::Learning::Core::Elements::LearningElementRef _questionElement;
    bool _questionOpen = false;
    int32_t _questions = 0;
    int32_t _answersToQuestion = 0;
    bool _didSomeCheat = false;
    bool _ended = false;
    Companions _companions;
    mutable ActivityPointer _pointer;
    mutable int64_t _pointerFrame = -1;
    /// What the press picked, until the release.
    Engine::Weak<Tech::Vexel::Physical> _captured;
    Engine::Weak<Tech::Vexel::Physical> _hovered;
};

/// Throws for data of another kind than the loop was written for, naming the kind it wanted.
void ThrowWrongActivityData(const ActivityData& given, const std::type_info& wanted);

/// A main loop with typed data and the registrar every answer goes through.
template <class TActivityData>
class TypedActivityMainLoop : public ActivityMainLoop {
public:
    explicit TypedActivityMainLoop(const ActivityBlueprint& blueprint)
        : TypedActivityMainLoop(DataOf(blueprint), *blueprint.ActivitySequence,
                                blueprint.LearningElementRegistrar) {}
    TypedActivityMainLoop(
        Engine::Ref<TActivityData> activityData, Client::Activities::ActivitySequence& activity,
        Engine::Ref<GameWorld::Learning::Core::Services::LearningElementResultRegistrar> registrar)
        : ActivityMainLoop(activity, registrar), ActivityData(std::move(activityData)),
          LearningElementResultRegistrar(std::move(registrar)) {}

    Engine::Ref<TActivityData> ActivityData;
    Engine::Ref<GameWorld::Learning::Core::Services::LearningElementResultRegistrar>
        LearningElementResultRegistrar;

private:
    static Engine::Ref<TActivityData> DataOf(const ActivityBlueprint& blueprint) {
        auto typed = Engine::Cast<TActivityData>(blueprint.ActivityData);
        if (blueprint.ActivityData && !typed)
            ThrowWrongActivityData(*blueprint.ActivityData, typeid(TActivityData));
        return typed;
    }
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
    explicit LoadedActivityMainLoop(const ActivityBlueprint& blueprint)
        : TypedActivityMainLoop<TActivityData>(blueprint), AssetLoader(Engine::New<TAssetLoader>()) {
        AssetLoader->Initialize(*this, this->ActivityData);
    }

    const Engine::Ref<TAssetLoader> AssetLoader;
};

} // namespace Client::Activities
