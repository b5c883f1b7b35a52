#pragma once

#include "activities/WordListActivityAssetLoader.h"
#include "activities/activities2d/ActivityMainLoop2D.h"
#include "activities/picturereveal/IAnswerSelection.h"
#include "activities/picturereveal/PictureRevealActivityData.h"
#include "activities/picturereveal/PictureRevealScene.h"
#include "activities/picturereveal/WordData.h"

#include "engine/core/Event.h"

#include <boost/describe/enum.hpp>

#include <functional>
#include <vector>

namespace Engine {
class Camera;
}
namespace Tech::FMOD {
class FMODEvent;
}
namespace Client::Activities::DigitalActivities::Common::UIs {
class ReadyScreen;
class TopUI;
} // namespace Client::Activities::DigitalActivities::Common::UIs

namespace Client::Activities::Activities2D::PictureReveal {

class CorrectEffect;
class EraserPhysical;
class RevealMask;

/// Picture reveal: up to five rounds, each a word's picture under a cover that the magic wand
/// wipes away in ten seconds while the child names it; an answer only speeds the wand up. Each
/// round is ticked or crossed on the top bar, and a score popup closes the game. It registers
/// no learning result: a game played to its end is completed.
class PictureRevealActivity
    : public ActivityMainLoop2D<PictureRevealScene, WordListActivityAssetLoader, PictureRevealActivityData> {
public:
    static constexpr const char* LogPrefix = "#PictureRevealActivity#[PictureRevealActivity]";

    /// Where a game is, for whoever watches it.
    enum class Phase { Loading, Ready, Returning, Sweeping, Results, Closing, Debrief, Ended };
    BOOST_DESCRIBE_NESTED_ENUM(Phase, Loading, Ready, Returning, Sweeping, Results, Closing, Debrief, Ended)

    explicit PictureRevealActivity(const ActivityBlueprint& blueprint);
    ~PictureRevealActivity() override;

    /// Raised each time the child answers.
    Engine::Event<> AnswerSelectedAction;

    bool HaveSelectedAnswer() const noexcept { return static_cast<bool>(_selectedAnswer); }
    const Engine::Ref<WordData>& SelectedAnswer() const noexcept { return _selectedAnswer; }
    const Engine::Ref<WordData>& CorrectWord() const noexcept { return _correctWord; }
    /// The game's words in the order the rounds take them.
    const std::vector<Engine::Ref<WordData>>& Words() const noexcept { return _words; }
    int32_t Rounds() const noexcept { return _rounds; }
    bool ReuseWords() const noexcept { return _reuseWords; }
    /// The round under way, from 0.
    int32_t Round() const noexcept { return _round; }
    Phase CurrentPhase() const noexcept { return _phase; }
    IAnswerSelection* AnswerSelection() const noexcept { return _answerSelection.Get(); }
    EraserPhysical* Eraser() const noexcept { return _eraser.Get(); }
    DigitalActivities::Common::UIs::TopUI* TopBar() const noexcept { return _topUI.Get(); }
    DigitalActivities::Common::UIs::ReadyScreen* ReadyPrompt() const noexcept { return _readyScreen.Get(); }
    RevealMask* Mask() const noexcept { return _revealMask.Get(); }
    /// The camera the game's scene is seen through.
    Engine::Camera* ViewCamera() const;

    /// A fade of the game's scene from 1 - target to the target, calling `update` with each value.
    Engine::Ref<Tech::Flow::Transient> FadeTo(float target, std::function<void(float)> update);
    /// A star over the picture.
    void PlayCorrectEffect();

protected:
    void CreatePhysicals() override;
    Tech::Flow::Routine LoadAllContent() override;
    void PostLoad() override;
    Tech::Flow::Routine RunActivityInternal() override;

private:
    void AnswerSelected(Engine::Ref<WordData> word);
    Tech::Flow::Routine PrepRound();
    Tech::Flow::Routine CloseGame();
    void SetThumbsUpAlpha(float alpha);
    static void Play(const Engine::Ref<Tech::FMOD::FMODEvent>& sound);

    std::vector<Engine::Ref<WordData>> _words;
    Engine::Ref<IAnswerSelection> _answerSelection;
    Engine::Ref<Tech::FMOD::FMODEvent> _correctSound, _incorrectSound;
    Engine::Ref<EraserPhysical> _eraser;
    Engine::Ref<RevealMask> _revealMask;
    Engine::Ref<CorrectEffect> _correctEffectMaster;
    Engine::Ref<DigitalActivities::Common::UIs::TopUI> _topUI;
    Engine::Ref<DigitalActivities::Common::UIs::ReadyScreen> _readyScreen;
    Engine::Ref<WordData> _correctWord;
    Engine::Ref<WordData> _selectedAnswer;
    bool _reuseWords = false;
    int32_t _rounds = 0;
    int32_t _round = -1;
    Phase _phase = Phase::Loading;
};

} // namespace Client::Activities::Activities2D::PictureReveal
