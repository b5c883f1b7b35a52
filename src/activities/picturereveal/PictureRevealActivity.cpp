/*
 * Runs the picture game from loading its words to the closing popup. LoadRoundContent builds the
 * words and the number of rounds, LayOut puts the mask, wand, answers and top bar into the scene,
 * and PlayRound plays one picture at a time. The wand's sweep is the clock of a round: an answer
 * is stored and speeds the sweep up, and it is judged when the sweep ends. CreatePhysicals has to
 * come before LoadRoundContent, which asks the answering mode how many words it needs.
 */
#include "activities/picturereveal/PictureRevealActivity.h"

#include "activities/ActivityHost.h"
#include "activities/ActivitySequence.h"
#include "activities/common/DigitalActivitiesUtil.h"
#include "activities/digital/TopUI.h"
#include "activities/picturereveal/ButtonAnswerSelection.h"
#include "activities/picturereveal/CorrectEffect.h"
#include "activities/picturereveal/EraserPhysical.h"
#include "activities/picturereveal/LetterGridAnswerSelection.h"
#include "activities/picturereveal/PictureRevealActivitySettings.h"
#include "activities/picturereveal/PictureRevealRounds.h"
#include "activities/picturereveal/RevealMask.h"

#include "SoundKeys.h"
#include "assets/Activities.h"
#include "layouts/PictureRevealRhymesAndMushrooms.h"
#include "localisation/Strings.h"

#include "audio/FMODEvent.h"

#include "framework/animation/Lerper.h"
#include "framework/general/Log.h"
#include "framework/general/Rand.h"

#include "engine/core/Errors.h"
#include "engine/core/Format.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cctype>

namespace Client::Activities::Activities2D::PictureReveal {

using Settings = PictureRevealActivitySettings;
using Tech::Flow::Routine;
using Tech::General::Log;
namespace UIs = DigitalActivities::Common::UIs;
using UIAssets = Client::Assets::Activities::DigitalActivities::Common::UIs;

namespace {

Engine::Ref<PictureRevealActivityData> OwnData(const ActivityBlueprint& blueprint) {
    return Engine::Cast<PictureRevealActivityData>(blueprint.ActivityData);
}

// Names are lowered once on loading because the spelling mode compares them exactly with its
// lower-case tiles.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

/// The top bar's place below the top edge of the view.
constexpr glm::vec2 TopBarPlace{0, -16};

/// The picture as large as a 256-pixel one whatever the file's size.
Engine::Ref<Engine::Sprite> PictureOf(const WordAssets& assets) {
    // The second argument scales the picture by its longer side: 1024 pixels give 1024 / 2.56 =
    // 400 pixels to the unit, so 2.56 units, the same as 256 pixels at 100. The lower bound of 1
    // keeps a tiny texture from getting a scale near zero.
    if (assets.Texture) {
        const float largest = static_cast<float>(std::max(assets.Texture->Width(), assets.Texture->Height()));
        return Engine::Sprite::Create(assets.Texture, std::max(1.0f, largest / 2.56f));
    }
    return assets.Picture;
}

} // namespace

PictureRevealActivity::PictureRevealActivity(const ActivityBlueprint& blueprint)
    : RoundGame(ActivityBlueprint(OwnData(blueprint), blueprint.ActivitySequence,
                                  blueprint.ActivityVariationExecutor, nullptr)) {
    using Kind = PictureRevealActivityData::AnswerKind;
    // Missing data counts as the button mode. Other kinds are refused here, which lets
    // CreatePhysicals treat whatever is not the letter mode as buttons.
    const Kind kind = ActivityData ? ActivityData->AnswerType : Kind::Buttons;
    if (kind != Kind::Buttons && kind != Kind::DraggableLetters)
        throw Engine::InvalidArgumentError(
            Engine::Format("{0} Unhandled Answer type {1}", LogPrefix, static_cast<int32_t>(kind)));
}

PictureRevealActivity::~PictureRevealActivity() = default;

// Creates the objects without placing them in the scene; that is left to LayOut. The wand and the
// star made here serve as masters to clone from.
void PictureRevealActivity::CreatePhysicals() {
    RoundGame::CreatePhysicals();
    using Kind = PictureRevealActivityData::AnswerKind;
    if (ActivityData && ActivityData->AnswerType == Kind::DraggableLetters)
        _answerSelection = Engine::New<LetterGridAnswerSelection>(*this, *this);
    else
        _answerSelection = Engine::New<ButtonAnswerSelection>(*this, *this, Settings::NumberOfAnswerButtons);
    // Both modes report through the same event, so the rest of the game does not depend on which
    // one was made.
    _answerSelection->AnswerSelected.Add(
        this, [this](Engine::Ref<WordData> word) { AnswerSelected(std::move(word)); });
    _incorrectSound = Engine::New<Tech::FMOD::FMODEvent>(
        Client::FMOD::SoundKey(Client::FMOD::Banks::World::sfx::World::_Misc_::Poof1), this, false, false,
        true);
    _correctSound = Engine::New<Tech::FMOD::FMODEvent>(
        Client::FMOD::SoundKey(Client::FMOD::Banks::SortIt::sfx::Activities::SortIt::CorrectAnswer), this,
        false, false, true);
    _topUI = Engine::New<UIs::TopUI>(*this, Tech::Vexel::Assets::AssetKey(UIAssets::TopUI1),
                                     Tech::Vexel::Assets::AssetKey(UIAssets::RoundItem1));
    _revealMask = Engine::New<RevealMask>();
    _eraser = Engine::New<EraserPhysical>(*this, *this);
    _correctEffectMaster = Engine::New<CorrectEffect>(*this);
}

std::string PictureRevealActivity::GameTitle() const {
    return Client::Strings::Activity::PictureReveal::Title();
}

Tech::Vexel::Assets::AssetKey PictureRevealActivity::ReadyTemplate() const {
    return Tech::Vexel::Assets::AssetKey(
        Client::Assets::Activities::PictureReveal::Physicals::PictureRevealReadyScreen);
}

std::string PictureRevealActivity::Refusal() const {
    return _words.empty() ? "there are no words to play: the game ends without a result" : std::string();
}

Activities::RoundPlan PictureRevealActivity::DeclarePlan() const { return {_rounds}; }

Routine PictureRevealActivity::LoadRoundContent() {
    co_yield AssetLoader->Load();
    // Emptied first, so that loading again does not double the list.
    _words.clear();
    for (const auto& element : ActivityData->Words()) {
        auto assets = AssetLoader->Get(element.Element()->ElementID().ToString());
        auto word = Engine::New<WordData>();
        // A word without loaded assets still plays under its element's name, but has no picture
        // and no sound.
        word->Name = Lower(assets ? assets->Text : element.Target().ElementName());
        if (assets) {
            word->Sprite = PictureOf(*assets);
            word->Audio = assets->AudioClip;
        }
        _words.push_back(std::move(word));
    }
    Tech::General::Rand::RandomizeOrder(_words);
    // Planned after the list is complete, since the number of rounds depends on how many words
    // there are and how many each round offers.
    const auto plan = RoundPlan::For(_words.size(), _answerSelection->WordsRequired());
    _rounds = plan.Rounds;
    _reuseWords = plan.ReuseWords;
}

// Needs the loaded scene and the number of rounds. The mask gets its scene before the wand gets
// the mask, because SetMask reads the mask's bounds at once to lay out the sweep.
void PictureRevealActivity::LayOut() {
    auto& layout = ActivityScene->SceneLayout();
    // The scene's canvas takes presses through the camera the game is seen through.
    if (auto* canvas = layout.CanvasGO->GetComponent<Engine::UI::Canvas>())
        canvas->SetWorldCamera(ViewCamera());
    // The cover hides the picture from the first frame.
    _revealMask->SetScene(layout);
    _answerSelection->Instantiate();
    _answerSelection->SetParentAndReset(layout.AnswerParentRect->Owner());
    // The clone replaces its master in the member, so from here on _eraser is the wand in the
    // scene. It has to be instantiated before SetMask, which places it through its layout.
    _eraser = _eraser->CloneInstantiate<EraserPhysical>();
    _eraser->SetParentAndReset(*layout.RevealParentGO);
    _eraser->SetMask(_revealMask);
    _topUI->Instantiate();
    // The bar hangs from the top of the game's view, over the picture and the answers.
    _topUI->SetParentAndReset(*layout.CanvasGO);
    if (auto* barRect = _topUI->SceneNode().GetComponent<Engine::UI::RectTransform>())
        barRect->SetAnchoredPosition(TopBarPlace);
    _topUI->SetTitle(GameTitle());
    _topUI->SetRoundMax(_rounds);
    // Each round's marker shows whether its answer was right.
    _topUI->FollowResults(Run());
}

Engine::Camera* PictureRevealActivity::ViewCamera() const {
    return ActivityScene ? ActivityScene->ViewCamera() : nullptr;
}

// The sweep is laid out again from the mask's bounds as they are when play begins. SetMask also
// puts the wand back at (0, 0), so the first round opens with a glide to the start.
Routine PictureRevealActivity::BeginPlay() {
    auto& layout = ActivityScene->SceneLayout();
    _revealMask->SetScene(layout);
    _eraser->SetMask(_revealMask);
    co_yield 0.5f;
}

// Plays one picture: prepare, glide back, sweep with answers open, judge, reveal, fade out. The
// order matters, as the mode must have its word before Show and answers must be closed before the
// result is recorded.
Routine PictureRevealActivity::PlayRound(int32_t round) {
    co_yield PrepRound();
    co_yield _eraser->MoveToStartingPosition();
    // Answers count from here on: a press while the wand glides back is not taken.
    _selectedAnswer = nullptr;
    // Each picture is a question, answered by the word chosen (or none) as it is revealed.
    BeginQuestion();
    _answerSelection->Show();
    _eraser->StartMovements();
    TakeAnswers(true);
    // Waits for the end of the sweep, not for an answer, so a round without one runs its full
    // time. A sweep without legs ends at once.
    while (_eraser->RevealingImageTrans && !_eraser->RevealingImageTrans->IsDeleted())
        co_yield nullptr;
    // Compares references, so the chosen word has to be the same object as the correct one, not
    // one with an equal name. The first test keeps a missing answer from matching when PrepRound
    // found no word and both are null.
    const bool correct = _selectedAnswer && _selectedAnswer == _correctWord;
    TakeAnswers(false);
    _answerSelection->RevealResults(_correctWord);
    RecordAnswer(correct);
    _revealMask->RevealImage();
    Play(correct ? _correctSound : _incorrectSound);
    if (_correctWord && _correctWord->Audio)
        Tech::FMOD::FMODEvent::PlayOneShotWithAudioClip(this, _correctWord->Audio);
    co_yield 0.35f;
    if (correct)
        PlayCorrectEffect();
    co_yield 1.5f;
    _answerSelection->Hide();
    // Leaves time for the fade that Hide has started before the next round deletes the answer
    // objects.
    co_yield 1.0f;
}

Routine PictureRevealActivity::PrepRound() {
    // The cover goes back on before the sprite is changed below, or the new picture would show
    // through the wiped parts.
    _revealMask->ResetMask();
    _answerSelection->ResetRound();
    // Cleared so that a failed pick does not leave the last round's word in place. PlayRound
    // carries on after such a failure, and the round then counts as wrong.
    _correctWord = nullptr;
    const int32_t required = _answerSelection->WordsRequired();
    auto round = PickRoundWords(_words, required, _reuseWords);
    if (!round) {
        Log::Error(std::string(LogPrefix) + " Trying to start a new round without a correct word found");
        co_return;
    }
    _correctWord = round->Correct;
    _answerSelection->SetCorrectAnswer(_correctWord);
    auto& layout = ActivityScene->SceneLayout();
    layout.AnswerImage->SetSprite(_correctWord->Sprite);
    // A mode that needs one word takes no distractions. With four required, three others are
    // wanted; if the list has two, a warning is logged and the round goes on.
    if (required != 1) {
        // A short lesson list shows the buttons it has.
        if (round->Candidates < static_cast<size_t>(required - 1))
            Log::Warning(
                Engine::Format("{0} Not enough distractions to start round. Required {1} list length is {2}",
                               LogPrefix, required - 1, round->Candidates));
        _answerSelection->SetDistractions(round->Distractions);
    }
    // Comes last because the mode builds its answer objects from the word and distractions set
    // above.
    _answerSelection->PrepForRound();
}

// Each fade is waited for, so the thumbs-up appears fully, stays a while and is gone before the
// celebration sound.
Routine PictureRevealActivity::EndPlay() {
    co_yield FadeTo(1, [this](float alpha) { SetThumbsUpAlpha(alpha); });
    co_yield 2.5f;
    co_yield FadeTo(0, [this](float alpha) { SetThumbsUpAlpha(alpha); });
    co_yield 0.5f;
    Common::DigitalActivitiesUtil::PlayCelebrateSound(*this);
}

Routine PictureRevealActivity::Debrief() {
    // The classroom's edition offers another go; at home the popup closes the game.
    const bool restart = ActivityHost::IsClassroomMode();
    const int32_t correct = AnswerCounts().Right;
    // Praise takes a full score: 8 of 8 earns it, while 7 of 8 shows "7/8" with encouragement.
    const std::string remark = correct == _rounds ? Common::DigitalActivitiesUtil::GetPraise()
                                                  : Common::DigitalActivitiesUtil::GetEncouragement();
    const std::string message = Engine::Format(Client::Strings::Activity::PictureReveal::Debrief(),
                                               Engine::Format("{0}/{1}", correct, _rounds), remark);
    co_yield Common::DigitalActivitiesUtil::DebriefPopup(
        Engine::Ref<Client::Activities::ActivitySequence>(ActivitySequence.Get()), "", message, restart,
        restart ? std::nullopt : std::optional<std::string>(Client::Strings::Common::Okay()));
}

// Called on each step of a fade, which may still be running when the scene is not ready or gone.
// Only the alpha changes; the image keeps its colour.
void PictureRevealActivity::SetThumbsUpAlpha(float alpha) {
    if (!ActivityScene || !ActivityScene->IsSceneReady())
        return;
    if (auto* image = ActivityScene->SceneLayout().ThumbsUpImage.Get()) {
        auto colour = image->GetColor();
        colour.a = alpha;
        image->SetColor(colour);
    }
}

// The word is stored before the action is raised, because the wand's handler asks at once whether
// there is an answer and sets its new pace by the reply.
void PictureRevealActivity::AnswerSelected(Engine::Ref<WordData> word) {
    _selectedAnswer = std::move(word);
    AnswerSelectedAction.Raise();
}

// Starts from the opposite end, not from the current alpha: target 1 runs from 0 to 1, target 0
// from 1 to 0. Other targets would start at an odd value, 0.3 at 0.7, so callers pass 0 or 1. The
// returned transient can be yielded on to wait for the end, or dropped to let the fade run by
// itself.
Engine::Ref<Tech::Flow::Transient> PictureRevealActivity::FadeTo(float target,
                                                                 std::function<void(float)> update) {
    return Tech::Vexel::Lerps::Lerper::Lerp(
        this, 1 - target, target, static_cast<int32_t>(Settings::GlobalFadeTime * 1000),
        Tech::Vexel::Easing::Easings::Functions::Linear, [update = std::move(update)](const float& value) {
            if (update)
                update(value);
        });
}

void PictureRevealActivity::PlayCorrectEffect() {
    if (!ActivityScene || !ActivityScene->IsSceneReady())
        return;
    // No reference to the star is kept, since each copy removes itself after its animation; the
    // master stays for later rounds.
    auto effect = _correctEffectMaster->CloneInstantiate<CorrectEffect>();
    if (effect)
        effect->SetParentAndReset(*ActivityScene->SceneLayout().EffectPositionGO);
}

void PictureRevealActivity::Play(const Engine::Ref<Tech::FMOD::FMODEvent>& sound) {
    if (sound && !sound->IsDeleted())
        sound->Play();
}

} // namespace Client::Activities::Activities2D::PictureReveal
