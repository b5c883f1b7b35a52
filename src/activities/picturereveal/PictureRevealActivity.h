#pragma once

#include "activities/WordListActivityAssetLoader.h"
#include "activities/digital/RoundGame.h"
#include "activities/picturereveal/IAnswerSelection.h"
#include "activities/picturereveal/PictureRevealActivityData.h"
#include "activities/picturereveal/PictureRevealScene.h"
#include "activities/picturereveal/WordData.h"

#include "engine/core/Event.h"

#include <functional>
#include <vector>

namespace Engine {
class Camera;
}
namespace Tech::FMOD {
class FMODEvent;
}
namespace Client::Activities::DigitalActivities::Common::UIs {
class TopUI;
}

namespace Client::Activities::Activities2D::PictureReveal {

class CorrectEffect;
class EraserPhysical;
class RevealMask;

/// Picture reveal: up to five rounds, each a word's picture under a cover that the magic wand
/// wipes away in ten seconds while the child names it; an answer only speeds the wand up. Each
/// round is ticked or crossed on the top bar, and a score popup closes the game. It registers
/// no learning result: a game played to its end is completed.
class PictureRevealActivity
    : public DigitalActivities::Common::RoundGame<PictureRevealScene, WordListActivityAssetLoader,
                                                  PictureRevealActivityData> {
public:
    static constexpr const char* LogPrefix = "#PictureRevealActivity#[PictureRevealActivity]";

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
    IAnswerSelection* AnswerSelection() const noexcept { return _answerSelection.Get(); }
    EraserPhysical* Eraser() const noexcept { return _eraser.Get(); }
    DigitalActivities::Common::UIs::TopUI* TopBar() const noexcept { return _topUI.Get(); }
    RevealMask* Mask() const noexcept { return _revealMask.Get(); }
    /// The camera the game's scene is seen through.
    Engine::Camera* ViewCamera() const;

    /// A fade of the game's scene from 1 - target to the target, calling `update` with each value.
    Engine::Ref<Tech::Flow::Transient> FadeTo(float target, std::function<void(float)> update);
    /// A star over the picture.
    void PlayCorrectEffect();

    std::string GameTitle() const override;

protected:
    void CreatePhysicals() override;
    Tech::Vexel::Assets::AssetKey ReadyTemplate() const override;
    /// A lesson may give no word at all: there is nothing to reveal, and nothing to praise.
    std::string Refusal() const override;
    Activities::RoundPlan DeclarePlan() const override;
    Tech::Flow::Routine LoadRoundContent() override;
    void LayOut() override;
    Tech::Flow::Routine BeginPlay() override;
    Tech::Flow::Routine PlayRound(int32_t round) override;
    /// The thumbs up fades in and out.
    Tech::Flow::Routine EndPlay() override;
    /// The score popup, at home too; the classroom's offers another go.
    bool OffersDebrief() const override { return true; }
    Tech::Flow::Routine Debrief() override;

private:
    void AnswerSelected(Engine::Ref<WordData> word);
    Tech::Flow::Routine PrepRound();
    void SetThumbsUpAlpha(float alpha);
    static void Play(const Engine::Ref<Tech::FMOD::FMODEvent>& sound);

    std::vector<Engine::Ref<WordData>> _words;
    Engine::Ref<IAnswerSelection> _answerSelection;
    Engine::Ref<Tech::FMOD::FMODEvent> _correctSound, _incorrectSound;
    Engine::Ref<EraserPhysical> _eraser;
    Engine::Ref<RevealMask> _revealMask;
    Engine::Ref<CorrectEffect> _correctEffectMaster;
    Engine::Ref<DigitalActivities::Common::UIs::TopUI> _topUI;
    Engine::Ref<WordData> _correctWord;
    Engine::Ref<WordData> _selectedAnswer;
    bool _reuseWords = false;
    int32_t _rounds = 0;
};

} // namespace Client::Activities::Activities2D::PictureReveal
