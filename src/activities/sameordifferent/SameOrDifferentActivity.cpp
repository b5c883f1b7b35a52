/*
 * Plays rounds in which two picture cards are judged the same or different. LoadRoundContent must
 * run before Refusal, DeclarePlan and BeginPlay, since all three read the pairs it chooses.
 * PlayRound shows a pair, opens the answers and waits on _clickTransient; a right press deletes
 * that transient in Answered and so lets the round go on. A wrong press leaves it alone and starts
 * WrongAnswer beside the waiting round, which shrinks the pressed button.
 */
#include "activities/sameordifferent/SameOrDifferentActivity.h"

#include "activities/ActivitySequence.h"
#include "activities/activities2d/SpriteLoading.h"
#include "activities/common/DigitalActivitiesUtil.h"
#include "activities/digital/TopUI.h"
#include "activities/digital/VocabPhysicals.h"

#include "SoundKeys.h"
#include "assets/Activities.h"
#include "layouts/DigitalSliceMatchToMatrixMatch.h"
#include "localisation/Strings.h"

#include "app/widgets/TeacherDashboardButton.h"
#include "audio/FMODEvent.h"

#include "framework/flow/Timer.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Client::Activities::Activities2D::SameOrDifferent {

using Tech::Flow::Routine;
using Card = DigitalActivities::Common::Physicals::VocabElementFlippablePhysical;
namespace UIs = DigitalActivities::Common::UIs;
using MushroomSounds = Client::FMOD::Banks::Mushroom::sfx::Activities::Mushroom;
namespace UIKeys = Client::Assets::Activities::DigitalActivities::SameOrDifferent;

namespace {

/// Where the two cards stand from the middle of the cards' place, in world units.
constexpr float CardOffset = 2.4f;
// Applies to width and height; BeginPlay leaves the depth at 1.
constexpr float CardScale = 2.2f;
/// The bar's place below the top edge of the view.
constexpr glm::vec2 TopBarPlace{0, -16};

void PlaySound(Tech::Vexel::Scope& scope, Engine::EnumKey key) {
    Tech::FMOD::FMODEvent::PlayOneShot(&scope, key);
}

} // namespace

// Rebuilds the blueprint so that the base receives its data as a word list; the other three parts
// pass through as they are.
SameOrDifferentActivity::SameOrDifferentActivity(const ActivityBlueprint& blueprint)
    : RoundGame(ActivityBlueprint(Engine::Cast<WordListActivityData>(blueprint.ActivityData),
                                  blueprint.ActivitySequence, blueprint.ActivityVariationExecutor,
                                  blueprint.LearningElementRegistrar)) {}

SameOrDifferentActivity::~SameOrDifferentActivity() = default;

void SameOrDifferentActivity::CreatePhysicals() {
    RoundGame::CreatePhysicals();
    _vocabPhysicalMaster = Engine::New<Card>(*this);
    _topUI = Engine::New<UIs::TopUI>(
        *this,
        Tech::Vexel::Assets::AssetKey(Client::Assets::Activities::DigitalActivities::Common::UIs::TopUI1),
        Tech::Vexel::Assets::AssetKey(UIKeys::UI::RoundItem));
}

std::string SameOrDifferentActivity::GameTitle() const {
    return Client::Strings::Activity::SameOrDifferent::Title();
}

Tech::Vexel::Assets::AssetKey SameOrDifferentActivity::ReadyTemplate() const {
    return Tech::Vexel::Assets::AssetKey(UIKeys::UI::SameOrDifferentReadyScreen);
}

// Judges by the chosen pairs, so before LoadRoundContent has run it would refuse every lesson.
std::string SameOrDifferentActivity::Refusal() const {
    return _wordPairs.empty() ? "there are no words to compare" : std::string();
}

// One round per pair keeps the index in PlayRound within _wordPairs: three pairs give rounds 0 to
// 2.
RoundPlan SameOrDifferentActivity::DeclarePlan() const { return {static_cast<int32_t>(_wordPairs.size())}; }

Routine SameOrDifferentActivity::LoadRoundContent() {
    co_yield AssetLoader->Load();
    // Cleared first, so that loading again does not list the words twice. The ids keep the order
    // of Words(), because ShowWords uses a pair's Word1 and Word2 as indexes into that list.
    _wordIds.clear();
    if (ActivityData)
        for (const auto& element : ActivityData->Words())
            _wordIds.push_back(element.Element()->ElementID().ToString());
    _wordPairs = ChooseWordPairs(_wordIds, RoundsToPlay);
}

void SameOrDifferentActivity::LayOut() {
    auto& layout = ActivityScene->SceneLayout();
    if (auto* canvas = layout.CanvasSceneNode->GetComponent<Engine::UI::Canvas>())
        canvas->SetWorldCamera(ActivityScene->ViewCamera());
    // Both buttons start disabled and at size zero; PlayRound grows them and enables them once the
    // cards have turned.
    for (auto* button :
         {layout.SameButtonTeacherDashboardButton.Get(), layout.DifferentButtonTeacherDashboardButton.Get()})
        if (button) {
            button->SetInteractable(false);
            button->Owner().GetTransform().SetLocalScale({0, 0, 0});
        }
    layout.DifferentButtonTeacherDashboardButton->OnClick.Add(this, [this] { DifferentClicked(); });
    layout.SameButtonTeacherDashboardButton->OnClick.Add(this, [this] { SameClicked(); });
}

Routine SameOrDifferentActivity::BeginPlay() {
    auto& layout = ActivityScene->SceneLayout();
    _topUI->Instantiate();
    _topUI->SetParentAndReset(*layout.CanvasSceneNode);
    if (auto* barRect = _topUI->SceneNode().GetComponent<Engine::UI::RectTransform>())
        barRect->SetAnchoredPosition(TopBarPlace);
    // A short lesson list plays the pairs it has, one marker each.
    _topUI->SetRoundMax(static_cast<int32_t>(_wordPairs.size()));
    _topUI->SetRoundCount(0);
    _topUI->FollowAnswers(Run(), AnswerTally::Right);
    _topUI->SetTitle(GameTitle());

    // The left card is made first, at x = -2.4, and the right one at 2.4. That order matters:
    // ShowWords puts Word1 on element 0 and Word2 on element 1.
    for (float side : {-1.0f, 1.0f}) {
        auto card = _vocabPhysicalMaster->CloneInstantiate<Card>();
        card->SetParent(*layout.GridCenterSceneNode, true);
        card->SceneNode().GetTransform().SetLocalPosition({side * CardOffset, 0, 0});
        card->SceneNode().GetTransform().SetLocalScale({CardScale, CardScale, 1});
        card->SetSceneNodeName(side < 0 ? "Card Left" : "Card Right");
        _targetElements.push_back(card);
    }
    co_return;
}

Routine SameOrDifferentActivity::PlayRound(int32_t round) {
    const auto& pair = _wordPairs[static_cast<size_t>(round)];
    // Set before answers open, because the button handlers judge a press against it.
    _isTheSame = pair.Same();
    // Brings back the button that a wrong press shrank in the round before. The round does not
    // wait for the growing to end.
    ScaleButtons(1);
    ShowWords(pair);
    // A new transient for each round, made before answers open: Answered ignores presses while it
    // is null or deleted.
    _clickTransient = NewTransient("transient");
    // Each pair is a question: same or different, pressed until right.
    BeginQuestion();
    // Answers stay closed until both cards have turned and the pause after the second has passed.
    co_yield TurnCards(true, 0.5f);
    TakeAnswers(true);
    SetButtonsInteractable(true);
    // Holds the round here until a right press deletes the transient; wrong presses do not end the
    // wait.
    co_yield _clickTransient;
    SetButtonsInteractable(false);
    TakeAnswers(false);
    co_yield TurnCards(false, 1.0f);
}

Routine SameOrDifferentActivity::EndPlay() {
    // The shrinking is not waited for; it runs on during the pause at the end of this routine.
    ScaleButtons(0);
    if (auto* thumbs = ActivityScene->SceneLayout().ThumbsUpSceneNode.Get())
        thumbs->SetActive(true);
    Common::DigitalActivitiesUtil::PlayCelebrateSound(*this);
    co_yield 2000;
}

// Called while answers are closed and before the cards turn over, so the new pictures are in place
// first. A word without loaded assets clears Audio, so the card does not keep the previous round's
// clip.
void SameOrDifferentActivity::ShowWords(const WordPair& pair) {
    const auto& words = ActivityData->Words();
    const size_t shown[2] = {pair.Word1, pair.Word2};
    for (size_t side = 0; side < 2 && side < _targetElements.size(); ++side) {
        auto assets = AssetLoader->Get(words[shown[side]].Element()->ElementID().ToString());
        _targetElements[side]->SetSprite(PictureSprite(assets));
        _targetElements[side]->Audio = assets ? assets->AudioClip : nullptr;
    }
}

Routine SameOrDifferentActivity::TurnCards(bool over, float between) {
    for (const auto& card : _targetElements) {
        if (over)
            card->PlayFlipOver();
        else
            card->PlayFlipDown();
        co_yield between;
    }
}

// For a pair that is the same, "Different" arrives as right = false, pressedSame = false, so the
// "Different" button shrinks. A press after the right one meets a deleted transient and is not
// recorded.
void SameOrDifferentActivity::Answered(bool right, bool pressedSame) {
    if (Phase() != RoundPhase::Answering || Tech::Flow::Transient::IsNullOrDeleted(_clickTransient))
        return;
    RecordAnswer(right);
    if (!right) {
        // Runs as its own coroutine, since this is a plain click handler and PlayRound must keep
        // waiting.
        NewCoroutine(&SameOrDifferentActivity::WrongAnswer, this, pressedSame);
        return;
    }
    PlaySound(*this, Client::FMOD::SoundKey(MushroomSounds::YouGotItRight));
    _clickTransient->Delete();
}

// Both buttons are disabled while the wrong one shrinks, so a second press cannot overlap with it.
// The phase is checked after the wait because the answering may have ended by then.
Routine SameOrDifferentActivity::WrongAnswer(bool pressedSame) {
    PlaySound(*this, Client::FMOD::SoundKey(MushroomSounds::YouGotItWrong));
    SetButtonsInteractable(false);
    co_yield ScaleButton(pressedSame, 0);
    // The shrunk button stays away until the next round: only the right one is left to press.
    if (Phase() == RoundPhase::Answering)
        SetButtonsInteractable(true);
}

void SameOrDifferentActivity::SetButtonsInteractable(bool interactable) {
    if (!ActivityScene || !ActivityScene->IsSceneReady())
        return;
    auto& layout = ActivityScene->SceneLayout();
    for (auto* button :
         {layout.SameButtonTeacherDashboardButton.Get(), layout.DifferentButtonTeacherDashboardButton.Get()})
        if (button)
            button->SetInteractable(interactable);
}

// Returns an empty reference when the button is absent. Otherwise the Sentry holds the tween and
// ends once it is done, or at once if no tween was made.
Engine::Ref<Tech::Flow::Transient> SameOrDifferentActivity::ScaleButton(bool same, float size) {
    auto& layout = ActivityScene->SceneLayout();
    auto* button = same ? layout.SameButtonTeacherDashboardButton.Get()
                        : layout.DifferentButtonTeacherDashboardButton.Get();
    if (!button)
        return {};
    Engine::TweenOptions options;
    options.Time = ButtonScalingDuration;
    options.Ease = Engine::EaseType::Linear;
    auto tween = Engine::Tweener::ScaleTo(button->Owner(), {size, size, size}, options);
    auto ends = Engine::New<Tech::Flow::Sentry>([tween] { return !tween || tween->IsDone(); });
    ends->DependsOn(this);
    return ends;
}

// Both scalings start together and last equally long, so waiting on the "Same" button's covers the
// other as well.
Engine::Ref<Tech::Flow::Transient> SameOrDifferentActivity::ScaleButtons(float size) {
    auto same = ScaleButton(true, size);
    ScaleButton(false, size);
    return same;
}

} // namespace Client::Activities::Activities2D::SameOrDifferent
