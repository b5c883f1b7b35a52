#include "activities/sameordifferent/SameOrDifferentActivity.h"

#include "activities/ActivitySequence.h"
#include "activities/activities2d/SpriteLoading.h"
#include "activities/common/DigitalActivitiesUtil.h"
#include "activities/digital/ReadyScreen.h"
#include "activities/digital/TopUI.h"
#include "activities/digital/VocabPhysicals.h"

#include "SoundKeys.h"
#include "assets/Activities.h"
#include "layouts/DigitalSliceMatchToMatrixMatch.h"
#include "localisation/Strings.h"

#include "app/widgets/TeacherDashboardButton.h"
#include "audio/FMODEvent.h"

#include "framework/flow/Timer.h"
#include "framework/general/Log.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Client::Activities::Activities2D::SameOrDifferent {

using Tech::Flow::Routine;
using Tech::General::Log;
using Card = DigitalActivities::Common::Physicals::VocabElementFlippablePhysical;
namespace UIs = DigitalActivities::Common::UIs;
using MushroomSounds = Client::FMOD::Banks::Mushroom::sfx::Activities::Mushroom;
namespace UIKeys = Client::Assets::Activities::DigitalActivities::SameOrDifferent;

namespace {

/// Where the two cards stand from the middle of the cards' place, in world units.
constexpr float CardOffset = 2.4f;
constexpr float CardScale = 2.2f;
/// The bar's place below the top edge of the view.
constexpr glm::vec2 TopBarPlace{0, -16};

void PlaySound(Tech::Vexel::Scope& scope, Engine::EnumKey key) {
    Tech::FMOD::FMODEvent::PlayOneShot(&scope, key);
}

} // namespace

SameOrDifferentActivity::SameOrDifferentActivity(const ActivityBlueprint& blueprint)
    : ActivityMainLoop2D(ActivityBlueprint(Engine::Cast<WordListActivityData>(blueprint.ActivityData),
                                           blueprint.ActivitySequence, blueprint.ActivityVariationExecutor,
                                           blueprint.LearningElementRegistrar)) {}

SameOrDifferentActivity::~SameOrDifferentActivity() = default;

void SameOrDifferentActivity::CreatePhysicals() {
    ActivityMainLoop2D::CreatePhysicals();
    _vocabPhysicalMaster = Engine::New<Card>(*this);
    _topUI = Engine::New<UIs::TopUI>(
        *this,
        Tech::Vexel::Assets::AssetKey(Client::Assets::Activities::DigitalActivities::Common::UIs::TopUI1),
        Tech::Vexel::Assets::AssetKey(UIKeys::UI::RoundItem));
    _readyScreen = Engine::New<UIs::ReadyScreen>(
        *this, Tech::Vexel::Assets::AssetKey(UIKeys::UI::SameOrDifferentReadyScreen));
}

Routine SameOrDifferentActivity::LoadAllContent() {
    co_yield ActivityMainLoop2D::LoadAllContent();
    if (!ActivityScene || ActivityScene->IsDeleted() || !ActivityScene->IsSceneReady())
        co_return;
    co_yield AssetLoader->Load();
    _wordIds.clear();
    if (ActivityData)
        for (const auto& element : ActivityData->Words())
            _wordIds.push_back(element.Element()->ElementID().ToString());
    _wordPairs = ChooseWordPairs(_wordIds, Rounds);
}

void SameOrDifferentActivity::PostLoad() {
    ActivityMainLoop2D::PostLoad();
    if (!ActivityScene || !ActivityScene->IsSceneReady())
        return;
    auto& layout = ActivityScene->SceneLayout();
    if (auto* canvas = layout.CanvasSceneNode->GetComponent<Engine::UI::Canvas>())
        canvas->SetWorldCamera(ActivityScene->ViewCamera());
    for (auto* button :
         {layout.SameButtonTeacherDashboardButton.Get(), layout.DifferentButtonTeacherDashboardButton.Get()})
        if (button) {
            button->SetInteractable(false);
            button->Owner().GetTransform().SetLocalScale({0, 0, 0});
        }
    layout.DifferentButtonTeacherDashboardButton->OnClick.Add(this, [this] { DifferentClicked(); });
    layout.SameButtonTeacherDashboardButton->OnClick.Add(this, [this] { SameClicked(); });
}

Routine SameOrDifferentActivity::RunActivityInternal() {
    co_yield ActivityMainLoop2D::RunActivityInternal();
    // A lesson may give no word: there is nothing to compare.
    if (_wordPairs.empty()) {
        Log::Warning(std::string(LogPrefix) + " There are no words to compare: the game ends");
        _phase = Phase::Ended;
        co_return;
    }
    auto& layout = ActivityScene->SceneLayout();
    _phase = Phase::Ready;
    _readyScreen->Show(Client::Strings::Activity::SameOrDifferent::Title(), ActivitySequence.Get());
    co_yield _readyScreen;

    _topUI->Instantiate();
    _topUI->SetParentAndReset(*layout.CanvasSceneNode);
    if (auto* barRect = _topUI->SceneNode().GetComponent<Engine::UI::RectTransform>())
        barRect->SetAnchoredPosition(TopBarPlace);
    // A short lesson list plays the pairs it has, one marker each.
    _topUI->SetRoundMax(static_cast<int32_t>(_wordPairs.size()));
    _topUI->SetRoundCount(0);
    _topUI->FollowAnswers(Run(), AnswerTally::Right);
    _topUI->SetTitle(Client::Strings::Activity::SameOrDifferent::Title());

    for (float side : {-1.0f, 1.0f}) {
        auto card = _vocabPhysicalMaster->CloneInstantiate<Card>();
        card->SetParent(*layout.GridCenterSceneNode, true);
        card->SceneNode().GetTransform().SetLocalPosition({side * CardOffset, 0, 0});
        card->SceneNode().GetTransform().SetLocalScale({CardScale, CardScale, 1});
        card->SetSceneNodeName(side < 0 ? "Card Left" : "Card Right");
        _targetElements.push_back(card);
    }

    for (_round = 0; _round < static_cast<int32_t>(_wordPairs.size()); ++_round) {
        const auto& pair = _wordPairs[static_cast<size_t>(_round)];
        _isTheSame = pair.Same();
        _phase = Phase::Turning;
        ScaleButtons(1);
        ShowWords(pair);
        _clickTransient = NewTransient("transient");
        // Each pair is a question: same or different, pressed until right.
        BeginQuestion();
        co_yield TurnCards(true, 0.5f);
        _phase = Phase::Answering;
        SetButtonsInteractable(true);
        co_yield _clickTransient;
        SetButtonsInteractable(false);
        _phase = Phase::Turning;
        co_yield TurnCards(false, 1.0f);
    }
    _phase = Phase::Ending;
    ScaleButtons(0);
    if (auto* thumbs = layout.ThumbsUpSceneNode.Get())
        thumbs->SetActive(true);
    Common::DigitalActivitiesUtil::PlayCelebrateSound(*this);
    Complete();
    co_yield 2000;
    if (Common::DigitalActivitiesUtil::OffersPracticeAgain()) {
        _phase = Phase::Debrief;
        co_yield Common::DigitalActivitiesUtil::PracticeAgainPrompt(ActivitySequence.Lock(), std::string(),
                                                                    true, true);
    }
    _phase = Phase::Ended;
}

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

void SameOrDifferentActivity::Answered(bool right, bool pressedSame) {
    if (_phase != Phase::Answering || Tech::Flow::Transient::IsNullOrDeleted(_clickTransient))
        return;
    RecordAnswer(right);
    if (!right) {
        NewCoroutine(&SameOrDifferentActivity::WrongAnswer, this, pressedSame);
        return;
    }
    PlaySound(*this, Client::FMOD::SoundKey(MushroomSounds::YouGotItRight));
    _clickTransient->Delete();
}

Routine SameOrDifferentActivity::WrongAnswer(bool pressedSame) {
    PlaySound(*this, Client::FMOD::SoundKey(MushroomSounds::YouGotItWrong));
    SetButtonsInteractable(false);
    co_yield ScaleButton(pressedSame, 0);
    // The shrunk button stays away until the next round: only the right one is left to press.
    if (_phase == Phase::Answering)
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

Engine::Ref<Tech::Flow::Transient> SameOrDifferentActivity::ScaleButtons(float size) {
    auto same = ScaleButton(true, size);
    ScaleButton(false, size);
    return same;
}

} // namespace Client::Activities::Activities2D::SameOrDifferent
