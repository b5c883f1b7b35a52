#pragma once

#include "activities/ActivityMainLoop.h"
#include "activities/firework/FireworkActivityData.h"
#include "activities/firework/FireworkAssetLoader.h"

#include "app/animation/Animation.h"

#include "engine/core/Event.h"

#include <boost/describe/enum.hpp>

namespace Engine {
class AnimatorController;
class SceneObject;
} // namespace Engine

namespace Client::Activities::Firework {

class FireworkGame;

/// The fireworks on the observatory's terrace: four rounds, each a picture on the sign and a
/// question, whose answer the rockets write into the night sky with a word or more left blank.
/// The child taps rockets carrying words, walks to light each, and when enough burn they fly
/// to the blanks; right words burst into fireworks and fill their blanks, wrong ones fizzle
/// and the child tries the open blanks again. A round won at the first launch earns a rocket.
class FireworkActivity : public LoadedActivityMainLoop<FireworkAssetLoader, FireworkActivityData> {
public:
    enum class ActivityState : int32_t {
        NotStarted = 0,
        Started = 1,
        RoundBegan = 2,
        PictureRevealed = 3,
        QuestionAsked = 4,
        SentenceInTheSkySet = 5,
        ClozesSelected = 6,
        RocketsFiredAndExploded = 7,
        WrongAnswerRetry = 8,
        RightAnswerCompleted = 9,
        RoundEnded = 10,
        Finished = 11
    };
    BOOST_DESCRIBE_NESTED_ENUM(ActivityState, NotStarted, Started, RoundBegan, PictureRevealed, QuestionAsked,
                               SentenceInTheSkySet, ClozesSelected, RocketsFiredAndExploded, WrongAnswerRetry,
                               RightAnswerCompleted, RoundEnded, Finished)

    explicit FireworkActivity(const ActivityBlueprint& blueprint);

    ActivityState FireworkActivityState = ActivityState::NotStarted;
    Engine::Event<> RoundEnded;
    /// The launch animations the rockets of this volley took, right and wrong apart, so that a
    /// volley repeats none until all were used.
    std::vector<const Animation*> UsedSuccessRocketAnims;
    std::vector<const Animation*> UsedFailRocketAnims;
    Engine::Ref<Engine::AnimatorController> StudentFireworkAnimController;
    /// The rockets won at the first launch, as the run finished; the show reads it after the
    /// board has gone.
    /// The rockets the child won: the sentences filled right at the first launch.
    int32_t RocketsWon() const { return AnswerCounts().RightFirstTime; }

    const Engine::Ref<FireworkGame>& Game() const noexcept { return _game; }
    bool AuralHelpActivated() const;
    /// Ends when `what` has ended, or after `seconds` at the latest.
    static Tech::Flow::Routine Within(Engine::Ref<Tech::Flow::Transient> what, float seconds);
    /// Ends once the activity camera stands exactly on its place for the rounds; at once
    /// without a camera, and after a few seconds at most.
    Tech::Flow::Routine WaitForCameraPositionIsSet();

    Engine::Ref<EditorWorldData::RuntimeObjectCamera> GetStartCameraData() const override;
    Enums::LerpMode GetStartLerpMode() const override { return Enums::LerpMode::Snap; }
    Enums::LerpMode GetEndLerpMode() const override { return Enums::LerpMode::Snap; }
    std::vector<Engine::Ref<Tech::Flow::Transient>> GetTransientsToExcludeFromPhysicalsReset() const override;
    void CreateActivityCamera() override;
    Engine::Ref<Areas::Transitions::Transition> CreateExitTransition(Tech::Vexel::Scope& scope) override;
    Tech::Flow::Routine Cleanup() override;

protected:
    void CreatePhysicals() override;
    Tech::Flow::Routine LoadAllContent() override;
    Tech::Flow::Routine RunActivityInternal() override;
    /// A press on a rocket picks it.
    Engine::Ref<Tech::Vexel::Physical> Pick(glm::vec2 screenPosition) const override;

private:
    void SetWorldObjectsVisible(bool visible);
    void GiveBackTheWorld();

    Engine::Ref<FireworkGame> _game;
    Engine::Weak<Engine::SceneObject> _customObjectGroup;
    bool _reEnableWorldNPCAtExitTransition = false;
    bool _controllerPushed = false;
    bool _playerLocked = false;
    Engine::Subscription _cameraDeleted;
};

} // namespace Client::Activities::Firework
