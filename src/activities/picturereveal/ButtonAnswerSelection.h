#pragma once

#include "activities/picturereveal/IAnswerSelection.h"

#include <memory>
#include <vector>

namespace Client::Layouts::Activities::PictureReveal::Physicals {
namespace AnswerButton {
class AnswerButtonLayout;
}
namespace ButtonAnswerSelection {
class ButtonAnswerSelectionLayout;
}
} // namespace Client::Layouts::Activities::PictureReveal::Physicals

namespace Client::Activities::Activities2D::PictureReveal {

class PictureRevealActivity;

/// One word to choose.
class AnswerButton : public Tech::Vexel::CloneableWrapper<AnswerButton, Tech::Vexel::Physical2D> {
public:
    explicit AnswerButton(Tech::Vexel::Scope& scope);
    AnswerButton(const AnswerButton& other);
    ~AnswerButton() override;

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;

    Engine::Ref<WordData> Data;
    bool IsShowing = false;
    /// A press, with the button's word.
    Engine::Event<Engine::Ref<WordData>> Selected;

    void Initialize(Engine::Ref<WordData> word);
    /// The text and the button show with this alpha.
    void ApplyNewAlpha(float alpha);
    bool IsInteractable() const;
    void SetInteractable(bool interactable);
    std::string Text() const;

protected:
    void PostInstantiate() override;

private:
    std::shared_ptr<Layouts::Activities::PictureReveal::Physicals::AnswerButton::AnswerButtonLayout> _layout;
};

/// Button mode: the answer and two other words on buttons in a random order. A press counts
/// only once the round has shown its buttons, and only the first press of a round.
class ButtonAnswerSelection : public Tech::Vexel::CloneableWrapper<ButtonAnswerSelection, IAnswerSelection> {
public:
    ButtonAnswerSelection(Tech::Vexel::Scope& scope, PictureRevealActivity& activity, int32_t wordsRequired);
    ButtonAnswerSelection(const ButtonAnswerSelection& other);
    ~ButtonAnswerSelection() override;

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;

    int32_t WordsRequired() const override { return _wordsRequired; }
    void SetCorrectAnswer(Engine::Ref<WordData> answer) override;
    void SetDistractions(std::vector<Engine::Ref<WordData>> words) override;
    void Show() override;
    void PrepForRound() override;
    void ResetRound() override;
    void RevealResults(const Engine::Ref<WordData>& correct) override;
    void Hide() override;

    const std::vector<Engine::Ref<AnswerButton>>& Buttons() const noexcept { return _buttons; }
    /// Between Show and the round's first press or its results.
    bool TakesAnswers() const noexcept { return _takesAnswers; }

protected:
    void PostInstantiate() override;

private:
    void CreateButton(Engine::Ref<WordData> word);
    void Selected(Engine::Ref<WordData> word);
    void FadeOut(std::vector<Engine::Ref<AnswerButton>> buttons);
    Tech::Flow::Routine FillParent();

    Engine::Weak<PictureRevealActivity> _activity;
    std::shared_ptr<
        Layouts::Activities::PictureReveal::Physicals::ButtonAnswerSelection::ButtonAnswerSelectionLayout>
        _layout;
    Engine::Ref<AnswerButton> _buttonMaster;
    std::vector<Engine::Ref<AnswerButton>> _buttons;
    std::vector<Engine::Ref<WordData>> _distractions;
    int32_t _wordsRequired;
    bool _takesAnswers = false;
};

} // namespace Client::Activities::Activities2D::PictureReveal
