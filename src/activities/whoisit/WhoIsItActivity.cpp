/*
 * Runs a game in which clues rule out characters until one is left. LoadRoundContent copies the
 * loaded lists into _data and fetches the button sprites; BeginPlay needs both to shuffle the
 * characters and build the board, the buttons and the two rows. From then on the board holds the
 * rules and this class shows its answers, with a character keeping the same index in
 * _data.Options, the board and _options. _state steers the flow: PlayRound and EndPlay wait in
 * loops for button handlers to change it, and NextClue, OptionPressed and FinishGame return at
 * once in the wrong state.
 */
#include "activities/whoisit/WhoIsItActivity.h"

#include "activities/ActivitySequence.h"
#include "activities/activities2d/SpriteLoading.h"
#include "activities/common/DigitalActivitiesUtil.h"
#include "activities/digital/TopUI.h"
#include "activities/whoisit/WhoIsItGame.h"
#include "activities/whoisit/WhoIsItPhysicals.h"

#include "SoundKeys.h"
#include "assets/Activities.h"
#include "layouts/DigitalWordTwisterToSortItOut.h"
#include "localisation/Strings.h"

#include "app/widgets/TeacherDashboardText.h"
#include "audio/FMODEvent.h"

#include "framework/flow/Barrier.h"
#include "framework/general/Rand.h"

#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/sound/AudioClip.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIText.h"

namespace Client::Activities::Activities2D::WhoIsIt {

using Tech::Flow::Routine;
namespace UIs = DigitalActivities::Common::UIs;
namespace Keys = Client::Assets::Activities::DigitalActivities::WhoIsIt_;
using Sounds = Client::FMOD::Banks::MemoryChallenge::sfx::Activities::MemoryChallenge;
namespace Texts = Client::Strings::Activity::WhoIsIt;

namespace {

Engine::Ref<WhoIsItActivityData> OwnData(const ActivityBlueprint& blueprint) {
    return Engine::Cast<WhoIsItActivityData>(blueprint.ActivityData);
}

void PlaySound(Tech::Vexel::Scope& scope, Engine::EnumKey key) {
    Tech::FMOD::FMODEvent::PlayOneShot(&scope, key);
}

} // namespace

void Clue::SetButtonInteractable(bool interactable) const {
    if (PromptButton)
        PromptButton->SetInteractable(interactable);
}

// Null clips are skipped, as in PlayPrompt, so the sum matches what is heard: clips of 1.5 and 2
// seconds with a null between them give 3.5. ReplayClue waits this long.
float Clue::GetPromptLength() const {
    float seconds = 0;
    for (const auto& clip : Prompt)
        if (clip)
            seconds += clip->Length();
    return seconds;
}

void Clue::SetButtonCorrect() const {
    if (PromptButton)
        PromptButton->SetBackgroundImage(CorrectSprite);
}
void Clue::SetButtonIncorrect() const {
    if (PromptButton)
        PromptButton->SetBackgroundImage(WrongSprite);
}
void Clue::SetButtonDefault() const {
    if (PromptButton)
        PromptButton->SetBackgroundImage(DefaultSprite);
}

// A run without a registrar: the game registers nothing.
WhoIsItActivity::WhoIsItActivity(const ActivityBlueprint& blueprint)
    : RoundGame(ActivityBlueprint(OwnData(blueprint), blueprint.ActivitySequence,
                                  blueprint.ActivityVariationExecutor, nullptr)) {}

WhoIsItActivity::~WhoIsItActivity() = default;

std::string WhoIsItActivity::GameTitle() const { return Texts::Title(); }

// The option and the clue button made here are patterns that BeginPlay clones, the spacer
// included; the top bar is used itself.
void WhoIsItActivity::CreatePhysicals() {
    RoundGame::CreatePhysicals();
    _baseOption = Engine::New<WhoIsItOption>(*this);
    _baseClueButton = Engine::New<ClueButton>(*this);
    _topUI = Engine::New<UIs::TopUI>(
        *this,
        Tech::Vexel::Assets::AssetKey(Client::Assets::Activities::DigitalActivities::Common::UIs::TopUI1));
}

Routine WhoIsItActivity::LoadRoundContent() {
    using UI = Keys::Sprites::UI;
    auto purple = LoadSpriteAsync(Tech::Vexel::Assets::AssetKey(UI::PurpleButton), *this);
    auto green = LoadSpriteAsync(Tech::Vexel::Assets::AssetKey(UI::GreenButton), *this);
    auto red = LoadSpriteAsync(Tech::Vexel::Assets::AssetKey(UI::RedButton), *this);
    // Started before the barrier so the data loads alongside the sprites; the last line waits for
    // whatever is left of it.
    auto assets = NewCoroutine(&WhoIsItActivity::LoadData, this);
    co_yield NewBarrier(purple, green, red);
    if (purple->Available())
        _defaultButtonSprite = purple->Value();
    if (green->Available())
        _correctButtonSprite = green->Value();
    if (red->Available())
        _wrongButtonSprite = red->Value();
    co_yield assets;
}

void WhoIsItActivity::LayOut() {
    ActivityScene->EnableCanvasPointer(ActivityScene->SceneLayout().CanvasSceneNode.Get());
}

// When nothing was loaded both lists stay empty, and Refusal then reports that there is nothing to
// play.
Routine WhoIsItActivity::LoadData() {
    co_yield AssetLoader->Load();
    // A copy of the loaded lists: the game shuffles its own.
    if (const auto& loaded = AssetLoader->LoadedDatasource) {
        _data.Clues = loaded->Clues;
        _data.Options = loaded->Options;
    }
}

std::string WhoIsItActivity::Refusal() const {
    return _data.Options.empty() || _data.Clues.empty() ? "the game has no clues or no characters" : "";
}

Routine WhoIsItActivity::BeginPlay() {
    auto& layout = ActivityScene->SceneLayout();
    _topUI->Instantiate();
    _topUI->SetParentAndReset(*layout.CanvasSceneNode);
    // The bar hangs from the top of the game's view.
    if (auto* barRect = _topUI->SceneNode().GetComponent<Engine::UI::RectTransform>())
        barRect->SetAnchoredPosition({0, -16});
    _topUI->SetTitle(Texts::Title());
    layout.NextButton->OnClick.Add(this, [this] { NextClue(); });
    if (auto* caption = layout.NextButtonText.Get())
        caption->SetText(Texts::Next());
    layout.ReviewButtonGroupParent->SetActive(false);
    ShowThumbs(std::nullopt);

    // Indices are shuffled rather than the options, and the options are then copied in that order:
    // an order of {2, 0, 1} puts the loaded option 2 first.
    std::vector<int32_t> order(_data.Options.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = static_cast<int32_t>(i);
    Tech::General::Rand::RandomizeOrder(order);
    std::vector<RuntimeWhoIsItData::Option> shuffled;
    for (int32_t from : order)
        shuffled.push_back(_data.Options[static_cast<size_t>(from)]);
    _data.Options = std::move(shuffled);
    // Built after the shuffle, so that rule list i belongs to the character standing at i. Taken
    // earlier, the board would judge presses by someone else's rules.
    std::vector<std::vector<int32_t>> rules;
    for (const auto& option : _data.Options)
        rules.push_back(option.ViolatedRules);
    _board.emplace(std::move(rules), static_cast<int32_t>(_data.Clues.size()));

    for (size_t i = 0; i < _data.Clues.size(); ++i) {
        auto button = _baseClueButton->CloneInstantiate<ClueButton>();
        button->SetSceneNodeName("ClueButton " + std::to_string(i));
        button->SetParentAndReset(layout.ClueButtonParent->Owner());
        button->SetForegroundImage(_data.Clues[i].ClothesSprite);
        _clueButtons.push_back(button);
        // The clue copies the three sprite references, so they must be loaded by now.
        Clue clue{static_cast<int32_t>(i), _data.Clues[i].Hint,  _data.Clues[i].Prompt, button,
                  _defaultButtonSprite,    _correctButtonSprite, _wrongButtonSprite};
        clue.SetButtonDefault();
        clue.SetButtonInteractable(false);
        // The prompt is captured as a copy because clue is local and is moved into _clues just
        // below.
        button->SetButtonClickEvent(
            [this, prompt = clue.Prompt] { NewCoroutine(&WhoIsItActivity::PlayPrompt, this, prompt); });
        _clues.push_back(std::move(clue));
    }

    for (size_t i = 0; i < _data.Options.size(); ++i) {
        auto option = _baseOption->CloneInstantiate<WhoIsItOption>();
        option->SetSceneNodeName("WhoIsItOption " + std::to_string(i));
        auto& row =
            static_cast<int32_t>(i) < FrontRowSize ? layout.FrontOptionsParent : layout.BackOptionsParent;
        option->SetParentAndReset(row->Owner());
        option->SetSprite(_data.Options[i].Sprite);
        option->Pressed.Add(this, [this, index = static_cast<int32_t>(i)] { OptionPressed(index); });
        _options.push_back(option);
    }
    // A hidden character parts the back row in its middle.
    _spacer = _baseOption->CloneInstantiate<WhoIsItOption>();
    _spacer->SetSceneNodeName("WhoIsItOption spacer");
    _spacer->SetParentAndReset(layout.BackOptionsParent->Owner());
    _spacer->Hide();
    // Placed last, once the back row is filled, because the index is a position among its
    // siblings. The spacer stays out of _options, so it has no board index and no press handler.
    _spacer->SceneNode().SetSiblingIndex(
        WhoIsItBoard::SpacerSiblingIndex(static_cast<int32_t>(_options.size())));
    co_return;
}

Routine WhoIsItActivity::PlayRound(int32_t) {
    // Who it is is the one question; the character left at the finish answers it.
    BeginQuestion();
    // Has to come before NextClue, which does nothing outside Playing. The loop below ends when
    // FindSelectedOptionAndFinish sets Result.
    _state = GameState::Playing;
    NextClue();
    TakeAnswers(true);
    while (_state == GameState::Playing)
        co_yield nullptr;
    TakeAnswers(false);
}

// Moves the board on first and then brings the screen in line with it. One button serves as both
// next and finish: on the last clue its caption changes, and the press after that takes the
// CluesDone branch.
void WhoIsItActivity::NextClue() {
    if (!_board || _state != GameState::Playing)
        return;
    // Whoever was crossed out under the clue before goes for good.
    _board->NextClue();
    for (size_t i = 0; i < _options.size(); ++i)
        _options[i]->TryLock(_board->Alive(static_cast<int32_t>(i)));
    // On step 0 this is -1 and no button is switched off; on step 3 it is the button of clue 2.
    const int32_t previous = _board->ClueStep() - 1;
    if (previous >= 0 && previous < static_cast<int32_t>(_clues.size()))
        _clues[static_cast<size_t>(previous)].SetButtonInteractable(false);
    auto& layout = ActivityScene->SceneLayout();
    // Checked before _clues is indexed, as the step no longer belongs to a clue once they are used
    // up.
    if (_board->CluesDone()) {
        layout.NextButton->Owner().SetActive(false);
        FindSelectedOptionAndFinish();
        return;
    }
    const auto& clue = _clues[static_cast<size_t>(_board->ClueStep())];
    layout.ClueText->SetText(clue.Text);
    clue.SetButtonInteractable(true);
    NewCoroutine(&WhoIsItActivity::PlayPrompt, this, clue.Prompt);
    if (_board->OnLastClue()) {
        if (auto* caption = layout.NextButtonText.Get())
            caption->SetText(Texts::Finish());
        UpdateFinishButton();
    }
}

void WhoIsItActivity::OptionPressed(int32_t option) {
    if (!_board || _state != GameState::Playing)
        return;
    switch (_board->PressOption(option)) {
    case WhoIsItBoard::Press::Crossed: OptionDeactivated(option); break;
    case WhoIsItBoard::Press::Restored: OptionReactivated(option); break;
    case WhoIsItBoard::Press::Ignored: break;
    }
}

void WhoIsItActivity::OptionDeactivated(int32_t option) {
    _options[static_cast<size_t>(option)]->MarkAsWrong(true);
    UpdateFinishButton();
}

void WhoIsItActivity::OptionReactivated(int32_t option) {
    _options[static_cast<size_t>(option)]->MarkAsWrong(false);
    UpdateFinishButton();
}

// Before the last clue this leaves the button alone, so crosses do not affect moving on. On the
// last one the board must allow the finish, and it is asked again after each cross or restore.
void WhoIsItActivity::UpdateFinishButton() {
    if (!_board || !_board->OnLastClue())
        return;
    ActivityScene->SceneLayout().NextButton->SetInteractable(_board->FinishAllowed());
}

// Called from NextClue, which has already checked that the board exists. Setting Result ends
// PlayRound's loop and makes further option presses void.
void WhoIsItActivity::FindSelectedOptionAndFinish() {
    _selectedOption = _board->SelectedOption();
    _state = GameState::Result;
    auto& layout = ActivityScene->SceneLayout();
    // A negative selection means that no character was chosen. The first test keeps that from
    // counting as right should the correct option be negative too.
    const bool correct = _selectedOption >= 0 && _selectedOption == _board->CorrectOption();
    RecordAnswer(correct);
    if (_selectedOption >= 0)
        _options[static_cast<size_t>(_selectedOption)]->SetParentAndReset(layout.ResultParent->Owner());
    ShowThumbs(correct);
    PlaySound(*this, Client::FMOD::SoundKey(correct ? Sounds::sfx_FinalReveal : Sounds::sfx_CardIncorrect));
}

// ResultSequence must finish first because it is what sets Review; before that the loop would end
// at once. FinishGame later releases it by setting None.
Routine WhoIsItActivity::EndPlay() {
    co_yield ResultSequence();
    while (_state == GameState::Review)
        co_yield nullptr;
}

Routine WhoIsItActivity::ResultSequence() {
    auto& layout = ActivityScene->SceneLayout();
    co_yield ShowResultDurationSeconds;
    co_yield Common::DigitalActivitiesUtil::DebriefPopup(
        Engine::Ref<Client::Activities::ActivitySequence>(ActivitySequence.Get()), "", Texts::Review(), false,
        Client::Strings::Common::Okay());
    ShowThumbs(std::nullopt);
    // Set before the buttons appear, since FinishGame ignores a press in any other state.
    _state = GameState::Review;
    layout.ReviewButtonGroupParent->SetActive(true);
    layout.LeftReviewButton->OnClick.Add(this, [this] { DecreaseReviewStep(); });
    layout.RightReviewButton->OnClick.Add(
        this, [this] { NewCoroutine(&WhoIsItActivity::IncreaseReviewStep, this); });
    layout.FinishReviewButton->OnClick.Add(this, [this] { FinishGame(); });
    // One below the first clue, so the increase that follows lands on step 0 and shows it.
    _reviewStep = -1;
    NewCoroutine(&WhoIsItActivity::IncreaseReviewStep, this);
}

void WhoIsItActivity::ShowThumbs(std::optional<bool> correct) {
    auto& layout = ActivityScene->SceneLayout();
    layout.ThumbsUpSceneNode->SetActive(correct.value_or(false));
    layout.ThumbsDownSceneNode->SetActive(correct.has_value() && !*correct);
}

// The clips come by value so that the routine owns them while it is suspended; the caller's clue
// or capture need not outlast it.
Routine WhoIsItActivity::PlayPrompt(GameWorld::Learning::Assets::SpokenAudio clips) {
    // One clue is heard at a time: a press while one plays is dropped.
    if (_playingClip)
        co_return;
    _playingClip = true;
    for (const auto& clip : clips)
        if (clip)
            co_yield Tech::FMOD::FMODEvent::PlayOneShotWithAudioClip(this, clip);
    _playingClip = false;
}

Routine WhoIsItActivity::IncreaseReviewStep() {
    if (_reviewStep + 1 >= static_cast<int32_t>(_clues.size()))
        co_return;
    ++_reviewStep;
    UpdateReviewButtons();
    co_yield NewCoroutine(&WhoIsItActivity::ReplayClue, this);
}

void WhoIsItActivity::DecreaseReviewStep() {
    if (_reviewStep <= 0)
        return;
    --_reviewStep;
    UpdateReviewButtons();
    NewCoroutine(&WhoIsItActivity::ReplayClue, this);
}

// With three clues, left is off at step 0 and right at step 2; a single clue turns both off.
void WhoIsItActivity::UpdateReviewButtons() {
    auto& layout = ActivityScene->SceneLayout();
    layout.LeftReviewButton->SetInteractable(_reviewStep != 0);
    layout.RightReviewButton->SetInteractable(_reviewStep != static_cast<int32_t>(_clues.size()) - 1);
}

Routine WhoIsItActivity::ReplayClue() {
    const auto step = static_cast<size_t>(_reviewStep);
    const auto& clue = _clues[step];
    ActivityScene->SceneLayout().ClueText->SetText(clue.Text);
    NewCoroutine(&WhoIsItActivity::PlayPrompt, this, clue.Prompt);
    // All buttons are reset first, or the colour of the step shown before would remain.
    for (const auto& each : _clues) {
        each.SetButtonDefault();
        each.SetButtonInteractable(false);
    }
    // Red takes a choice that breaks this clue's rule; in the other cases the button turns green.
    if (_selectedOption >= 0 && !_board->Satisfies(_selectedOption, clue.Position))
        clue.SetButtonIncorrect();
    else
        clue.SetButtonCorrect();
    clue.SetButtonInteractable(true);
    // The prompt plays in its own coroutine, so this waits out its length; IncreaseReviewStep in
    // turn waits for this routine.
    co_yield clue.GetPromptLength();
}

// Leaving Review is what lets EndPlay's loop return, and a second press then fails the test at the
// top.
void WhoIsItActivity::FinishGame() {
    if (_state != GameState::Review)
        return;
    auto& layout = ActivityScene->SceneLayout();
    layout.ReviewButtonGroupParent->SetActive(false);
    if (!_clues.empty()) {
        _clues.back().SetButtonDefault();
        _clues.back().SetButtonInteractable(false);
    }
    // The finish is taken once: the popup that follows restarts the game.
    _state = GameState::None;
    PlaySound(*this, Client::FMOD::SoundKey(Sounds::sfx_CardCorrect));
}

Routine WhoIsItActivity::Debrief() {
    co_yield Common::DigitalActivitiesUtil::DebriefPopup(
        Engine::Ref<Client::Activities::ActivitySequence>(ActivitySequence.Get()), "", Texts::PracticeAgain(),
        true, Client::Strings::Common::Okay());
}

} // namespace Client::Activities::Activities2D::WhoIsIt
