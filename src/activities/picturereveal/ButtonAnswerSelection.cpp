/*
 * Offers a round's words as buttons and reports the one chosen. SetCorrectAnswer and
 * SetDistractions clone a button for each word, PrepForRound shuffles them, and Show fades them in
 * and opens the round. RevealResults then fades out the wrong words, Hide fades whatever still
 * shows, and ResetRound empties the lists for the next round. The flag _takesAnswers decides
 * whether a press counts, and the alpha arrives through callbacks given to the activity's FadeTo,
 * which must allow for buttons deleted in the meantime.
 */
#include "activities/picturereveal/ButtonAnswerSelection.h"

#include "activities/picturereveal/PictureRevealActivity.h"

#include "assets/Activities.h"
#include "layouts/PictureRevealRhymesAndMushrooms.h"

#include "app/widgets/TeacherDashboardText.h"

#include "framework/flow/Coroutine.h"
#include "framework/general/Rand.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Client::Activities::Activities2D::PictureReveal {

namespace Physicals = Client::Assets::Activities::PictureReveal;
namespace Layouts = Client::Layouts::Activities::PictureReveal::Physicals;
using Tech::General::Rand;

AnswerButton::AnswerButton(Tech::Vexel::Scope& scope) : CloneableWrapper(scope) {}
AnswerButton::AnswerButton(const AnswerButton& other) = default;
AnswerButton::~AnswerButton() = default;

std::optional<Tech::Vexel::Assets::AssetKey> AnswerButton::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(Physicals::Physicals::AnswerButton);
}

void AnswerButton::PostInstantiate() {
    Physical2D::PostInstantiate();
    _layout = std::make_shared<Layouts::AnswerButton::AnswerButtonLayout>(SceneNode());
}

// Needs PostInstantiate to have bound the layout; without it only the word and the node's name are
// set. A null word gives an empty label. The press handler reads Data when it fires, so it reports
// the word the button holds at that moment.
void AnswerButton::Initialize(Engine::Ref<WordData> word) {
    Data = std::move(word);
    SetSceneNodeName("AnswerButton " + (Data ? Data->Name : std::string()));
    if (!_layout)
        return;
    _layout->Text->SetText(Data ? Data->Name : std::string());
    _layout->Button->OnClick.Add(this, [this] { Selected.Raise(Data); });
}

void AnswerButton::ApplyNewAlpha(float alpha) {
    if (!_layout)
        return;
    // A fade may outlive the scene when the game is quit.
    if (auto* text = _layout->Text.Get())
        text->SetColor({1, 1, 1, alpha});
    if (auto* image = _layout->ButtonImage.Get())
        image->SetColor({1, 1, 1, alpha});
}

bool AnswerButton::IsInteractable() const {
    auto* button = _layout ? _layout->Button.Get() : nullptr;
    return button && button->Interactable();
}
void AnswerButton::SetInteractable(bool interactable) {
    if (auto* button = _layout ? _layout->Button.Get() : nullptr)
        button->SetInteractable(interactable);
}
std::string AnswerButton::Text() const {
    auto* text = _layout ? _layout->Text.Get() : nullptr;
    return text ? text->GetText() : std::string();
}

ButtonAnswerSelection::ButtonAnswerSelection(Tech::Vexel::Scope& scope, PictureRevealActivity& activity,
                                             int32_t wordsRequired)
    : CloneableWrapper(scope), _activity(&activity), _buttonMaster(Engine::New<AnswerButton>(scope)),
      _wordsRequired(wordsRequired) {}
ButtonAnswerSelection::ButtonAnswerSelection(const ButtonAnswerSelection& other) = default;
ButtonAnswerSelection::~ButtonAnswerSelection() = default;

std::optional<Tech::Vexel::Assets::AssetKey> ButtonAnswerSelection::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(Physicals::Physicals::ButtonAnswerSelection);
}

void ButtonAnswerSelection::PostInstantiate() {
    IAnswerSelection::PostInstantiate();
    _layout = std::make_shared<Layouts::ButtonAnswerSelection::ButtonAnswerSelectionLayout>(SceneNode());
    NewCoroutine(&ButtonAnswerSelection::FillParent, this);
}

// The offsets are set after a yield, not within PostInstantiate itself. Zero offsets at both
// corners put the rect's edges on its anchors.
Tech::Flow::Routine ButtonAnswerSelection::FillParent() {
    co_yield nullptr;
    if (auto* rect = _layout ? _layout->ParentRect.Get() : nullptr) {
        rect->SetOffsetMin({0, 0});
        rect->SetOffsetMax({0, 0});
    }
}

void ButtonAnswerSelection::SetCorrectAnswer(Engine::Ref<WordData> answer) {
    CreateButton(std::move(answer));
}

void ButtonAnswerSelection::CreateButton(Engine::Ref<WordData> word) {
    auto button = _buttonMaster->CloneInstantiate<AnswerButton>();
    if (!button)
        return;
    if (auto* container = _layout ? _layout->ButtonContainerRect.Get() : nullptr)
        button->SetParentAndReset(container->Owner());
    button->Selected.Add(this, [this](Engine::Ref<WordData> chosen) { Selected(std::move(chosen)); });
    button->Initialize(std::move(word));
    // Nothing can be pressed before the round shows its buttons.
    button->SetInteractable(false);
    button->ApplyNewAlpha(0);
    _buttons.push_back(std::move(button));
}

// PopRandom empties the copy, so _distractions still holds the full list afterwards. Used is set
// on the word itself, not on the button, so whoever shares that word sees it; the correct answer
// is not marked here. Two distractions and the answer make three buttons.
void ButtonAnswerSelection::SetDistractions(std::vector<Engine::Ref<WordData>> words) {
    _distractions = std::move(words);
    std::vector<Engine::Ref<WordData>> left = _distractions;
    while (!left.empty()) {
        auto word = Rand::PopRandom(left);
        word->Used = true;
        CreateButton(std::move(word));
    }
}

// The scene order is made to follow the shuffled list: each button in turn becomes the last
// sibling, so a list of B, A, C leaves the children in the order B, A, C. Without the shuffle the
// order of creation would show which button is the answer.
void ButtonAnswerSelection::PrepForRound() {
    Rand::RandomizeOrder(_buttons);
    auto* container = _layout ? _layout->ButtonContainerRect.Get() : nullptr;
    for (auto& button : _buttons)
        if (container) {
            button->SetParentAndReset(container->Owner());
            button->SceneNode().SetAsLastSibling();
        }
}

// Presses count from here on, even while the buttons are still fading in. The callback holds its
// own copy of the list, so a ResetRound during the fade cannot change what it loops over.
void ButtonAnswerSelection::Show() {
    _takesAnswers = true;
    for (auto& button : _buttons)
        button->SetInteractable(true);
    if (auto* activity = _activity.Get())
        activity->FadeTo(1, [buttons = _buttons](float alpha) {
            for (const auto& button : buttons)
                if (!button->IsDeleted()) {
                    button->IsShowing = true;
                    button->ApplyNewAlpha(alpha);
                }
        });
}

// The flag drops before the event is raised, so a further press that arrives while the handlers
// run is ignored. The buttons are disabled afterwards, with a check for deletion because a handler
// may have changed the round.
void ButtonAnswerSelection::Selected(Engine::Ref<WordData> word) {
    if (!_takesAnswers)
        return;
    _takesAnswers = false;
    AnswerSelected.Raise(std::move(word));
    for (auto& button : _buttons)
        if (!button->IsDeleted())
            button->SetInteractable(false);
}

// An empty list starts no fade. IsShowing turns false at the first callback, not at the end of the
// fade, so Hide leaves out buttons that are already on their way out.
void ButtonAnswerSelection::FadeOut(std::vector<Engine::Ref<AnswerButton>> buttons) {
    auto* activity = _activity.Get();
    if (!activity || buttons.empty())
        return;
    activity->FadeTo(0, [buttons = std::move(buttons)](float alpha) {
        for (const auto& button : buttons)
            if (!button->IsDeleted()) {
                button->IsShowing = false;
                button->ApplyNewAlpha(alpha);
            }
    });
}

// Words are compared by name, so a distraction spelled like the answer stays on view with it. If
// there is no correct word, no button counts as wrong and nothing fades. Answers close here as
// well, for a round in which nobody pressed.
void ButtonAnswerSelection::RevealResults(const Engine::Ref<WordData>& correct) {
    _takesAnswers = false;
    std::vector<Engine::Ref<AnswerButton>> wrong;
    for (auto& button : _buttons)
        if (button->Data && correct && button->Data->Name != correct->Name)
            wrong.push_back(button);
    FadeOut(std::move(wrong));
}

// After RevealResults has begun to fade two wrong buttons out of three, only the answer's button
// is left to fade here.
void ButtonAnswerSelection::Hide() {
    _takesAnswers = false;
    std::vector<Engine::Ref<AnswerButton>> showing;
    for (auto& button : _buttons)
        if (button->IsShowing)
            showing.push_back(button);
    FadeOut(std::move(showing));
}

// Clearing the list alone would leave the buttons in the scene, so each is deleted first. A fade
// still running may hold references to them, which is why its callback skips deleted buttons.
void ButtonAnswerSelection::ResetRound() {
    _takesAnswers = false;
    for (auto& button : _buttons)
        if (!button->IsDeleted())
            button->Delete();
    _buttons.clear();
    _distractions.clear();
}

} // namespace Client::Activities::Activities2D::PictureReveal
