#pragma once

#include "activities/ActivityMainLoop.h"
#include "activities/TutorialSequence.h"
#include "activities/tutorial/MonkeyTutorial.h"

#include "app/services/Overlay.h"

#include <boost/describe/enum.hpp>

#include <functional>

namespace Client::Activities::Tutorial {

enum class MonkeyState : int32_t {
    Uninstantiated = 0,
    Instantiated = 1,
    Enter = 2,
    Idle = 3,
    Speak = 4,
    Exit = 5,
    Exited = 6
};
BOOST_DESCRIBE_ENUM(MonkeyState, Uninstantiated, Instantiated, Enter, Idle, Speak, Exit, Exited)

/// A tutorial sequence presented by the monkey on the canvas: it slides in, speaks lines of a
/// monkey script with their animations, can darken the background or offer a tutorial with a
/// yes/no question, and slides out. Activity tutorials derive their sequences from it.
class TutorialMonkeySequence : public TutorialSequence {
public:
    TutorialMonkeySequence(UITutorial& tutorial, ActivityMainLoop& mainLoop);
    /// A monkey of an area or a screen, outside any activity.
    TutorialMonkeySequence(UITutorial& tutorial, Tech::Vexel::Scope& scope);

    Engine::Ref<Tutorial::MonkeyTutorial> MonkeyTutorial;
    MonkeyState GetMonkeyState() const noexcept { return _monkeyState; }

    Tech::Flow::Routine Await() override;
    Tech::Flow::Routine Begin() override;
    Tech::Flow::Routine End() override;
    /// The monkey speaks on while the sequence holds the activity.
    std::vector<Engine::Ref<Tech::Flow::Service>> ServicesToKeepRunning() const override;
    /// Whether the common overlay hides while the monkey is on screen.
    virtual bool HideCommonUI() const { return true; }

    void InstantiateMonkeyTutorial();
    Tech::Flow::Routine PlayMonkeyTutorials(std::shared_ptr<MonkeyScriptData::Lines> scriptData,
                                            std::vector<int32_t> ids, bool fadeBackground, bool monkeyExits);
    Tech::Flow::Routine MonkeyEnters(bool fadeBackground);
    Tech::Flow::Routine MonkeySpeaks(std::shared_ptr<MonkeyScriptData::Lines> scriptData,
                                     std::vector<int32_t> ids);
    Tech::Flow::Routine MonkeyExits(bool fadeBackground);
    /// Offers a tutorial: yes (the tick, or a prompt closed without a choice) runs `onAccept`.
    Tech::Flow::Routine MonkeyOffersTutorial(std::function<void()> onAccept, std::function<void()> onReject);
    /// Stops the line being spoken at once and skips the rest of the speech.
    void AbortMonkeyCurrentSpeech();
    /// Says the lines: the monkey enters first when it is not on screen yet, and exits after
    /// when asked. A line that outlasts LongestLineMs is cut short, so a voice that never ends
    /// holds no game for ever.
    Tech::Flow::Routine Say(std::shared_ptr<MonkeyScriptData::Lines> scriptData, std::vector<int32_t> ids,
                            bool fadeBackground, bool monkeyExits);
    /// Whether the monkey is coming in or saying a line: another line has to wait its turn.
    bool MonkeyIsBusy() const noexcept {
        return _monkeyState == MonkeyState::Enter || _monkeyState == MonkeyState::Speak;
    }
    /// Waits while the monkey is busy, so that one voice speaks at a time; a line is cut short
    /// at LongestLineMs, and the wait gives up a little after that.
    Tech::Flow::Routine WaitForTurnToSpeak();
    /// Runs part of a lesson, cutting short a line that outlasts LongestLineMs.
    Tech::Flow::Routine WithSpeechLimit(std::function<Tech::Flow::Routine()> part);

    /// Makes the sequence that an answer adds to the tutorial, or none.
    template <class TutorialType, class GameType>
    using IntroductionMaker = std::function<Engine::Ref<TutorialSequence>(TutorialType&, GameType&)>;

    /// Offers the tutorial again within the speech limit: yes adds what `accepted` makes for the
    /// tutorial and the game, no what `rejected` makes. Both are held weakly, so an answer given
    /// once the game or its tutorial has gone adds nothing.
    template <class TutorialType, class GameType>
    Tech::Flow::Routine OfferIntroductionMadeBy(TutorialType& tutorial, GameType& game,
                                                IntroductionMaker<TutorialType, GameType> accepted,
                                                IntroductionMaker<TutorialType, GameType> rejected = {}) {
        auto adding = [weakTutorial = Engine::Weak<TutorialType>(&tutorial),
                       weakGame = Engine::Weak<GameType>(&game)](
                          IntroductionMaker<TutorialType, GameType> make) -> std::function<void()> {
            if (!make)
                return {};
            return [weakTutorial, weakGame, make] {
                auto t = weakTutorial.Lock();
                auto g = weakGame.Lock();
                if (t && g)
                    if (auto introduction = make(*t, *g))
                        t->AddSequence(introduction);
            };
        };
        Engine::Ref<TutorialMonkeySequence> self(this);
        return WithSpeechLimit(
            [self, onAccept = adding(std::move(accepted)), onReject = adding(std::move(rejected))] {
                return self->MonkeyOffersTutorial(onAccept, onReject);
            });
    }

    /// Offers the tutorial again; yes adds an `Introduction` made from the tutorial and the game.
    template <class Introduction, class TutorialType, class GameType>
    Tech::Flow::Routine OfferIntroduction(TutorialType& tutorial, GameType& game) {
        return OfferIntroductionMadeBy<TutorialType, GameType>(
            tutorial, game, [](TutorialType& t, GameType& g) -> Engine::Ref<TutorialSequence> {
                return Engine::New<Introduction>(t, g);
            });
    }

    static constexpr int PauseBetweenLinesMs = 500;
    static constexpr int32_t LongestLineMs = 12000;

protected:
    ActivityMainLoop* MainLoop() const { return _mainLoop.Get(); }

private:
    Engine::Weak<ActivityMainLoop> _mainLoop;
    OverlayMode _savedDisplayMode = OverlayMode::Main;
    MonkeyState _monkeyState = MonkeyState::Uninstantiated;
    bool _abort = false;
};

} // namespace Client::Activities::Tutorial
