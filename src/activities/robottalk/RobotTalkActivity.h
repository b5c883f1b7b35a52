#pragma once

#include "activities/ActivityMainLoop.h"
#include "activities/robottalk/RobotTalkActivityData.h"
#include "activities/robottalk/RobotTalkAssetLoader.h"

#include "audio/speech/ISpeechRecognizer.h"
#include "world/npcs/RobotDisplay.h"

#include "engine/core/Event.h"

#include <boost/describe/enum.hpp>

#include <vector>

namespace Engine {
class AnimatorController;
class Sprite;
} // namespace Engine
namespace Client::Physicals {
class Actor;
class Player;
class Robot;
class RobotButtons;
class StudentBot;
class Effect;
} // namespace Client::Physicals
namespace Tech::FMOD {
class FMODEvent;
}
namespace Client::Activities::Tutorial {
class MonkeyAsks;
}

namespace Client::Activities::RobotTalk {

class Microphone;
class RobotSpeechBar;
class RobotTalkHud;

/// The robot game at the robot station: two classmates come and stand beside the child, and in
/// each round a sentence goes round the group. The first classmate says it into the microphone
/// and passes it on, the second says it and passes it to the child, who says it to the robot.
/// The robot answers with a face and, for a sentence said well, says it back; a sentence said
/// well lights a heart. Five scored rounds make a run; a grown-up's try-again replays the round
/// and scores nothing.
class RobotTalkActivity : public LoadedActivityMainLoop<RobotTalkAssetLoader, RobotTalkActivityData> {
public:
    using Reaction = RobotDisplay::Reaction;
    enum class RobotTalkFlowState : int32_t {
        NotStarted = 0,
        EveryoneGatherUp = 1,
        PrepareContent = 2,
        Bot1Speaks = 3,
        Bot2Speaks = 4,
        PlayerSpeaks = 5,
        RobotSpeaks = 6,
        EveryoneReact = 7,
        RoundEnds = 8,
        CompleteRound = 9,
        CompleteActivity = 10
    };
    BOOST_DESCRIBE_NESTED_ENUM(RobotTalkFlowState, NotStarted, EveryoneGatherUp, PrepareContent, Bot1Speaks,
                               Bot2Speaks, PlayerSpeaks, RobotSpeaks, EveryoneReact, RoundEnds, CompleteRound,
                               CompleteActivity)

    static constexpr int32_t NumClassMates = 2;
    /// Milliseconds each step of the round waits after its state is set.
    static constexpr int32_t StateDelay = 100;
    /// Seconds of the camera's moves between the speakers.
    static constexpr float CameraSeconds = 1.0f;
    /// The longest a character's one-off animation is waited for: a state that loops by mistake
    /// holds no round.
    static constexpr float LongestAnimationSeconds = 4.0f;
    /// The longest a recorded line is waited for.
    static constexpr float LongestLineSeconds = 10.0f;

    explicit RobotTalkActivity(const ActivityBlueprint& blueprint);

    RobotTalkFlowState FlowState = RobotTalkFlowState::NotStarted;
    Reaction CurrentRobotReaction = Reaction::Silent;
    /// Set the first time a grown-up says the child did well; never cleared in a run.
    bool DidOverrideMicrophone = false;
    /// The two classmates; the first speaks first.
    std::vector<Engine::Ref<Physicals::StudentBot>> Bots;
    Engine::Event<> RoundEnded;
    Engine::Ref<Engine::AnimatorController> PlayerAnimatorController;

    const Engine::Ref<RobotTalkHud>& HUD() const noexcept { return _hud; }
    /// The bubble over the robot's head with the moving sound wave; none before loading.
    RobotSpeechBar* SpeechBar() const noexcept { return _speechBar.Get(); }
    /// The microphone that goes round the group.
    Microphone* MicrophoneProp() const noexcept { return _microphone.Get(); }
    Physicals::Robot* Robot() const;
    const std::vector<RobotTalkData>& LearningItems() const noexcept { return _learningItems; }
    /// The sentence of the round; none before loading.
    const RobotTalkData* CurrentLearningData() const;
    std::string CurrentSentence() const;
    int32_t CurrentSentenceIndex() const noexcept { return _currentSentenceIndex; }
    int32_t RightCount() const { return AnswerCounts().Right; }
    int32_t WrongCount() const { return AnswerCounts().Wrong; }
    /// Good and Great are right.
    static bool DidPlayerSpeakItRight(Reaction reaction) {
        return reaction == Reaction::Good || reaction == Reaction::Great;
    }
    /// Ends when `what` has ended, or after `seconds` at the latest: no step of the game waits
    /// for ever on a character or a sound.
    static Tech::Flow::Routine Within(Engine::Ref<Tech::Flow::Transient> what, float seconds);
    /// The seconds the microphone listens to a sentence: longer for one of several words.
    static float RecordingSeconds(const std::string& sentence);
    /// Whether the run has scored all its rounds, or has nothing to ask.
    bool IsGameOver() const;
    /// The next sentence, from the first again after the last.
    void GoToNextSentence();
    /// The sentence after `index` of `count`, the first again after the last.
    static int32_t NextSentenceIndex(int32_t index, int32_t count) {
        return count > 0 ? (index + 1) % count : 0;
    }
    /// Sends the classmates away; the wow moment sends them too.
    Tech::Flow::Routine MakeBotsRunOff();
    /// Every character of the round stands at rest.
    void EveryoneStandStill();
    /// Holds or lets go the classmates, the child and the robot.
    void SuspendEveryone(bool suspend);

    Engine::Ref<EditorWorldData::RuntimeObjectCamera> GetStartCameraData() const override;
    Enums::LerpMode GetEndLerpMode() const override { return Enums::LerpMode::Snap; }
    bool UsingMicrophoneInputOnly() const override { return true; }
    std::vector<Engine::Ref<Tech::Flow::Transient>> GetTransientsToExcludeFromPhysicalsReset() const override;
    Tech::Flow::Routine Cleanup() override;
    /// The robot's pitch lever takes the pointer, when its panel shows it.
    void HandleInput() override;

protected:
    void CreatePhysicals() override;
    Tech::Flow::Routine LoadAllContent() override;
    Tech::Flow::Routine RunActivityInternal() override;

private:
    Tech::Flow::Routine UpdateFlowState(RobotTalkFlowState state);
    Tech::Flow::Routine EveryoneGatherUp();
    Tech::Flow::Routine BringInClassmates(Engine::Ref<Tech::Flow::Transient> barrier);
    Tech::Flow::Routine BringInBot(Engine::Ref<Physicals::StudentBot> bot, int32_t index,
                                   Engine::Ref<Tech::Flow::Transient> arrived);
    Tech::Flow::Routine BotOneSpeaks();
    /// The first classmate hands the microphone to the second, and the second to the child.
    Tech::Flow::Routine PassingMicToBotTwo();
    Tech::Flow::Routine PassingMicToPlayer();
    Tech::Flow::Routine PassMicrophone(Engine::Ref<Physicals::Actor> from, Engine::Ref<Physicals::Actor> to,
                                       Engine::Ref<EditorWorldData::RuntimeObjectCamera> camera);
    Tech::Flow::Routine BotTwoSpeaks();
    /// A classmate says the round's sentence into the microphone.
    Tech::Flow::Routine ClassmateSays(Engine::Ref<Physicals::Actor> speaker);
    Tech::Flow::Routine PlayerSpeaks();
    Tech::Flow::Routine RobotSpeaks(Reaction reaction);
    Tech::Flow::Routine EveryoneReacts(Reaction reaction);
    Tech::Flow::Routine SetNewSentence();
    void AwardPoints(Reaction reaction);
    void RegisterResult(bool correct);
    /// Plays the sentence's recordings of one speaker; ends when they have been heard.
    Engine::Ref<Tech::Flow::Transient>
    SayCurrentSentence(Orvane::Curriculum::Data::CurriculumSpeaker speaker);
    /// Plays a one-off state and ends when it is over, at the latest after LongestAnimationSeconds.
    Tech::Flow::Routine PlayAndWait(Engine::Ref<Physicals::Actor> actor, const Animation* animation);
    Engine::Ref<Physicals::Actor> ActorOfBot(size_t index) const;
    void ShowSpeakingEffect(Physicals::Actor& actor);
    void HideSpeakingEffect();
    /// Switches the game's menu button off while the child records, and on again.
    void HoldTheMenu(bool held);
    void GiveBackTheWorld();
    void GiveBackTheRobotAndTheChild();
    void GiveBackTheClassmates();

    Engine::Weak<Physicals::Robot> _robot;
    Engine::Ref<RobotTalkHud> _hud;
    Engine::Ref<RobotSpeechBar> _speechBar;
    Engine::Ref<Microphone> _microphone;
    Engine::Ref<Physicals::RobotButtons> _masterRobotButtons;
    Engine::Ref<Physicals::RobotButtons> _robotButtons;
    Engine::Ref<Physicals::Effect> _effectMaster;
    Engine::Ref<Physicals::Effect> _effect;
    Engine::Ref<Tech::FMOD::FMODEvent> _passingMicSound, _kidsDisappointedSound, _kidsCelebrateSound;
    /// Plain classmates the run makes when the place has too few of its own.
    std::vector<Engine::Ref<Physicals::StudentBot>> _spareBots;
    std::vector<Engine::Ref<Physicals::StudentBot>> _tempBotsToBeDeletedOnceOver;
    /// What the run changed on a borrowed classmate, given back when it ends.
    struct Borrowed {
        Engine::Weak<Physicals::StudentBot> Bot;
        float Radius = 0;
        bool HideOnActivityStart = true;
        bool Pushed = false;
    };
    std::vector<Borrowed> _borrowed;
    Engine::Ref<Tutorial::MonkeyAsks> _overrideSequence;
    std::vector<RobotTalkData> _learningItems;
    std::vector<Tech::Speech::RecognitionResult> _results;
    Engine::Ref<Engine::Sprite> _picture;
    bool _didWell = false;
    bool _tryAgain = false;
    bool _playerPushed = false;
    bool _menuHeld = false;
    int32_t _currentSentenceIndex = 0;
};

} // namespace Client::Activities::RobotTalk
