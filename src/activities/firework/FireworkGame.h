#pragma once

#include "activities/ActivityBeat.h"
#include "activities/firework/FireworkProps.h"
#include "activities/firework/FireworksSentenceInstance.h"
#include "activities/firework/Rocket.h"

#include <boost/describe/enum.hpp>

#include <optional>
#include <vector>

namespace Client::Activities::Firework {

class FireworkActivity;

/// The rounds of the fireworks: the picture, the question, the sentence written into the sky,
/// the child's choice of rockets, their launch and the judgement. It owns every object of the
/// show and moves the child to each rocket it lights.
class FireworkGame : public ActivityBeat {
public:
    enum class GameState : int32_t {
        Initiating = 0,
        Introducing = 1,
        WaitingForClozes = 2,
        LaunchingRockets = 3
    };
    BOOST_DESCRIBE_NESTED_ENUM(GameState, Initiating, Introducing, WaitingForClozes, LaunchingRockets)

    FireworkGame(FireworkActivity& activity, bool auralHelp);

    std::optional<FireworksSentenceInstance> SentenceData;
    int32_t CurrentRound = 0;
    GameState State = GameState::Initiating;
    Engine::Ref<FireworkGameHud> Hud;
    Engine::Ref<WordBlock3DManager> WordBlocks;
    Engine::Ref<RocketManager> Rockets;
    FireworkPlayer Player;
    Engine::Ref<FireworkBat> Bat;
    Engine::Ref<Physicals::FireworkSign> Sign;
    Engine::Ref<SpeechBubble> Bubble;
    Engine::Ref<FireworkCrowdManager> Crowd;

    /// The element of the round, once a round has begun.
    const ClozeGroupElement* CurrentElement() const;
    bool DidSelectWrongAnswer() const noexcept { return _didSelectWrongAnswer; }

    void Init();
    Tech::Flow::Routine SetPlayerInPosition(bool locked);
    bool NextRound();
    Tech::Flow::Routine RevealPicture();
    Tech::Flow::Routine AskQuestion();
    Tech::Flow::Routine FireRocketsToCreateSentence();
    Tech::Flow::Routine WaitForClozes();
    Tech::Flow::Routine LaunchRockets();
    Tech::Flow::Routine ResetRound();
    Tech::Flow::Routine Celebrate();
    bool IsRoundCompleted() const;
    Tech::Flow::Routine Quit();
    void PlayerIgnitesRocket(Rocket& rocket, bool afterOtherRockets = false);
    void OnExploded(int32_t clozeIndex, const std::string& word, bool correct);
    void FillMissingWords(int32_t index, const std::string& word, bool correct);
    void RegisterResult(bool success);

private:
    Tech::Flow::Routine Ignite(Engine::Ref<Rocket> rocket, bool afterOtherRockets);
    void IgnitionEnded();
    int32_t BlankCount() const;
    void ShowCloze(int32_t cursorAt, bool tween);

    Engine::Weak<FireworkActivity> _fireworkActivity;
    bool _auralHelpActivated = false;
    std::vector<Engine::Ref<Rocket>> _rocketsToIgniteQueue;
    bool _didSelectWrongAnswer = false;
    Engine::Ref<Tech::Flow::Coroutine> _igniteCoro;
    Engine::Ref<Tech::Flow::Timer> _backtrackingSchedule;
    std::vector<ClozeGroupElement> _curriculumData;
    size_t _next = 0;
    std::optional<ClozeGroupElement> _current;
};

} // namespace Client::Activities::Firework
