/*
 * Runs a timed tapping game in which rows of pictures glide across a frame and the child picks two
 * that show the same word. BeginPlay builds and deals the rows, PlayRound opens answering, and
 * taps reach HandleMotionElementClicked, which records a right or wrong answer with the round base
 * and has Replace recycle matched pictures. The round base keeps the phase, the tallies and the
 * limits, while this class keeps the rows and the current selection. Step moves the rows for as
 * long as _motionElements holds a value, from CreateMotionElements until Cleanup.
 */
#include "activities/motionmatch/MotionMatchActivity.h"

#include "activities/ActivitySequence.h"
#include "activities/common/DigitalActivitiesUtil.h"
#include "activities/digital/EmptyScene.h"
#include "activities/digital/TopUI.h"
#include "activities/motionmatch/MotionMatchActivitySettings.h"

#include "SoundKeys.h"
#include "animations/Activities/DigitalActivities/MotionMatch/Animations/BorderController.h"
#include "animations/Activities/DigitalActivities/MotionMatch/Animations/FrameController.h"
#include "assets/Activities.h"
#include "layouts/DigitalSliceMatchToMatrixMatch.h"
#include "localisation/Strings.h"

#include "app/animation/AnimationUtility.h"
#include "audio/FMODEvent.h"
#include "world/props/Physicals2D.h"

#include "framework/flow/Future.h"
#include "framework/flow/Timer.h"
#include "framework/general/Log.h"
#include "framework/general/Rand.h"
#include "framework/scene/Physical2DExtensions.h"

#include "engine/animation/Animator.h"
#include "engine/core/Format.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <set>

namespace Client::Activities::DigitalActivities::MotionMatch {

using Physicals::MotionElement;
using Settings = MotionMatchActivitySettings;
using Tech::Flow::Routine;
using Tech::General::Log;
using Tech::General::Rand;
namespace UIs = Common::UIs;
using MemorySounds = Client::FMOD::Banks::MemoryChallenge::sfx::Activities::MemoryChallenge;

MotionMatchActivity::MotionMatchActivity(const ActivityBlueprint& blueprint)
    : RoundGame(blueprint), _selectSfxKey(Client::FMOD::SoundKey(MemorySounds::sfx_CardShrink)),
      _dismissSfxKey(Client::FMOD::SoundKey(MemorySounds::sfx_CardPeekClose)),
      _correctSfxKey(Client::FMOD::SoundKey(MemorySounds::sfx_CardExplode)),
      _activityOverSfxKey(Client::FMOD::SoundKey(MemorySounds::sfx_FinalReveal)) {}

MotionMatchActivity::~MotionMatchActivity() = default;

bool MotionMatchActivity::GameRunning() const { return Phase() == RoundPhase::Answering; }

// One point for each matched pair, not for each picture, since a match records a single right
// answer.
int32_t MotionMatchActivity::Score() const { return AnswerCounts().Right; }

void MotionMatchActivity::CreatePhysicals() {
    RoundGame::CreatePhysicals();
    using CommonUIs = Client::Assets::Activities::DigitalActivities::Common::UIs;
    _topUI =
        Engine::New<UIs::ScoreTimeCrossUI>(*this, Tech::Vexel::Assets::AssetKey(CommonUIs::ScoreTimeCrossUI1),
                                           Tech::Vexel::Assets::AssetKey(CommonUIs::CrossItem1));
    // These three are never shown themselves; each picture, score effect and starburst is a clone
    // of one of them.
    _motionElementMaster = Engine::New<MotionElement>(*this);
    _scoreEffectMaster = Engine::New<Physicals::ScoreEffect>(*this);
    _starburstMaster = Engine::New<Client::Physicals::PhysicalGeneric2D>(
        *this, Tech::Vexel::Assets::AssetKey(Client::Assets::Activities::Common::Physicals::Starburst));
}

Tech::Vexel::Assets::AssetKey MotionMatchActivity::ReadyTemplate() const {
    return Tech::Vexel::Assets::AssetKey(
        Client::Assets::Activities::DigitalActivities::MotionMatch_::Physicals::SplashScreen);
}

// An empty string means the game can go ahead. Dealing and replacing both draw at random from the
// word list, so they rely on this check that it is not empty.
std::string MotionMatchActivity::Refusal() const {
    return ActivityData && !ActivityData->Words().empty() ? std::string() : "there are no words to play";
}

RoundPlan MotionMatchActivity::DeclarePlan() const { return {1, Settings::LifeTotal, Settings::TimeTotal}; }

Routine MotionMatchActivity::LoadRoundContent() {
    co_yield AssetLoader->Load();
    co_yield Common::Scenes::ShowBackground(Common::Scenes::LoadRandomBackground(*this),
                                            ActivityScene->SceneLayout().SceneBGImage);
}

void MotionMatchActivity::LayOut() {
    // The pictures are buttons of the scene's canvas.
    ActivityScene->EnableCanvasPointer(ActivityScene->SceneLayout().CanvasSceneNode.Get());
}

void MotionMatchActivity::Step() {
    RoundGame::Step();
    // The rows glide on through the end of play until the clean-up.
    if (_motionElements)
        MotionElement::MoveAll(*_motionElements, _selectedElements,
                               Tech::Flow::Transient::DeltaTimeSeconds());
}

// The scene is emptied before the ready screen shows, so nothing left in the frame appears with
// it.
Routine MotionMatchActivity::ShowReady() {
    InitialiseScene();
    co_yield RoundGame::ShowReady();
}

Routine MotionMatchActivity::BeginPlay() {
    CreateMotionElements();
    InitialiseTopUI();
    // The bar's clock shows the time the round base keeps.
    _timer = _topUI->SetTimeout(Settings::TimeTotal);
    co_return;
}

// Never finishes by itself: once answers are taken it idles, and the end has to come from the
// round base, which got the lives and the time through DeclarePlan.
Routine MotionMatchActivity::PlayRound(int32_t) {
    TakeAnswers(true);
    for (;;)
        co_yield nullptr;
}

Routine MotionMatchActivity::Debrief() {
    const int32_t score = Score();
    const std::string remark = score > 0 ? Activities::Common::DigitalActivitiesUtil::GetPraise()
                                         : Activities::Common::DigitalActivitiesUtil::GetEncouragement();
    // When practice again is on offer, no text is passed as the popup's last argument; otherwise
    // it is Okay.
    const bool restart = Activities::Common::DigitalActivitiesUtil::OffersPracticeAgain();
    co_yield Activities::Common::DigitalActivitiesUtil::DebriefPopup(
        ActivitySequence.Lock(), "",
        Engine::Format(Client::Strings::Activity::MotionMatch::YouScored(), score, remark), restart,
        restart ? std::nullopt : std::optional<std::string>(Client::Strings::Common::Okay()));
}

void MotionMatchActivity::InitialiseTopUI() {
    _topUI->Instantiate();
    _topUI->SetCrossMax(Settings::LifeTotal);
    _topUI->SetCrossCount(0);
    // The bar follows the run's own tallies, so recording an answer is enough to update it and the
    // tap handler never touches the bar.
    _topUI->FollowScore(Run(), AnswerTally::Right);
    _topUI->FollowCrosses(Run(), AnswerTally::Wrong);
}

Routine MotionMatchActivity::EndPlay() {
    // Play can end on crosses with time still left, so the bar's clock is stopped here.
    if (_timer && !_timer->IsDeleted())
        _timer->Delete();
    if (auto* layout = SceneReady() ? &ActivityScene->SceneLayout() : nullptr) {
        namespace FrameAnims = Client::Animations::Activities::DigitalActivities::MotionMatch::Animations;
        if (auto* frame = layout->MotionFrameAnimator.Get())
            Client::AnimationUtility::Play(
                *frame, FrameAnims::FrameController::FrameControllerAnimations::Shrink, 0, 0.0f);
        if (auto* border = layout->MotionBorderAnimator.Get())
            Client::AnimationUtility::Play(
                *border, FrameAnims::BorderController::BorderControllerAnimations::BorderShrink, 0, 0.0f);
    }
    // Leaves time for the frame and border to shrink before the closing sound and the thumb.
    co_yield Settings::HideGameDurationSeconds;
    Tech::FMOD::FMODEvent::PlayOneShot(this, _activityOverSfxKey);
    // The scene is checked again because it may have gone during the wait.
    if (auto* layout = SceneReady() ? &ActivityScene->SceneLayout() : nullptr)
        if (auto* thumb = layout->ThumpUpSceneNode.Get())
            thumb->SetActive(true);
    co_yield Settings::TimeToShowCongratulationsScreenInMs;
}

void MotionMatchActivity::InitialiseScene() {
    auto& layout = ActivityScene->SceneLayout();
    if (auto* frame = layout.MotionFrameRectTransform.Get()) {
        auto& node = frame->Owner();
        // Walks a copy of the child list, since destroying nodes can change the frame's own list
        // during the loop. The last child goes first.
        std::vector<Engine::Ref<Engine::SceneObject>> children(node.Children().begin(),
                                                               node.Children().end());
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            Engine::SceneObject::Destroy(**it);
    }
    // The frame is shown again by CreateMotionElements and the thumb by EndPlay.
    for (auto* node :
         {layout.TextSceneNode.Get(), layout.MotionFrameSceneNode.Get(), layout.ThumpUpSceneNode.Get()})
        if (node)
            node->SetActive(false);
}

void MotionMatchActivity::CreateMotionElements() {
    auto& layout = ActivityScene->SceneLayout();
    auto* frameNode = layout.MotionFrameSceneNode.Get();
    auto* frameRect = layout.MotionFrameRectTransform.Get();
    // Without a frame _motionElements stays empty, and Step and Replace then do nothing with the
    // rows.
    if (!frameNode || !frameRect)
        return;
    frameNode->SetActive(true);
    _motionElements.emplace();
    std::vector<Engine::Ref<MotionElement>> unassigned;
    // Each picture is listed twice: in its row, where the order decides who follows whom, and in
    // unassigned, from which the words are dealt.
    for (int32_t row = 0; row < Settings::RowsTotal; ++row)
        for (int32_t k = 0; k < Settings::RowElementsTotal; ++k) {
            auto element = _motionElementMaster->CloneInstantiate<MotionElement>();
            element->SetParent(*frameNode, false);
            element->Clicked.Add(this,
                                 [this](MotionElement& clicked) { HandleMotionElementClicked(clicked); });
            (*_motionElements)[row].push_back(element);
            unassigned.push_back(element);
        }
    const glm::vec2 frame = frameRect->SizeDelta();
    const float width = (*_motionElements)[0].front()->Width();
    // One toss sets the direction of the whole board, and neighbouring rows run opposite ways. If
    // it gives false, row 0 goes right, row 1 left and row 2 right.
    const bool evenRowsLeft = Rand::NextBool(0.5f);
    for (auto& [row, elements] : *_motionElements) {
        const bool left = (row % 2 == 0) == evenRowsLeft;
        // Half a picture beyond the frame's edge: with a frame 800 wide and pictures 100 wide, a
        // left row exits at -450 and a right row at 450. One picture's width serves for all, as
        // they are clones of one master.
        const float exit = left ? -frame.x / 2 - width / 2 : frame.x / 2 + width / 2;
        for (size_t k = 0; k < elements.size(); ++k) {
            // The first picture leads its row and each later one follows the one before it.
            // Snapping goes from front to back, so the picture ahead is already in place when its
            // follower snaps.
            elements[k]->Initialise(left, exit, frame.y / 2, row);
            if (k > 0)
                elements[k]->Follow(elements[k - 1].Get());
            elements[k]->SnapToTarget();
        }
    }
    // Dealt in pairs: each word drawn goes on two pictures.
    const auto& words = ActivityData->Words();
    std::vector<WordElement> pool;
    // Both the picture and the word are popped at random, so the two halves of a pair may land in
    // different rows. Twelve pictures take six draws, and a word drawn twice is on four of them.
    // With an odd number of pictures the last word drawn goes on one only.
    while (!unassigned.empty()) {
        if (pool.empty()) {
            const auto& word = Rand::RandomItem(words);
            pool = {word, word};
        }
        auto element = Rand::PopRandom(unassigned);
        element->SetWord(Rand::PopRandom(pool));
    }
    _selectedElements.clear();
}

void MotionMatchActivity::HandleMotionElementClicked(MotionElement& element) {
    // The rows still glide after answering ends, so pictures can be tapped then; such taps are
    // ignored.
    if (!GameRunning())
        return;
    Engine::Ref<MotionElement> tapped(&element);
    if (_selectedElements.empty()) {
        element.SetHighlight(true);
        _selectedElements.push_back(tapped);
        Tech::FMOD::FMODEvent::PlayOneShot(this, _selectSfxKey);
        return;
    }
    // Compared as objects, not by word: tapping the same picture again takes the choice back and
    // records no answer.
    auto first = _selectedElements.front();
    if (first == tapped) {
        element.SetHighlight(false);
        _selectedElements.clear();
        Tech::FMOD::FMODEvent::PlayOneShot(this, _selectSfxKey);
        return;
    }
    // A picture without a word matches nothing. Otherwise the element IDs decide, so two different
    // pictures of one word are a pair.
    if (!first->Word || !element.Word ||
        first->Word.Element()->ElementID() != element.Word.Element()->ElementID()) {
        // Only the first picture was highlighted, so only that one is cleared. Neither stays
        // selected, and the next tap starts a new pair.
        first->SetHighlight(false);
        _selectedElements.clear();
        Tech::FMOD::FMODEvent::PlayOneShot(this, _dismissSfxKey);
        // A second element taken answers the first: a pair, or a cross.
        BeginQuestion();
        RecordAnswer(false);
        return;
    }
    _selectedElements.push_back(tapped);
    BeginQuestion();
    RecordAnswer(true);
    auto effect = _scoreEffectMaster->CloneInstantiate<Physicals::ScoreEffect>();
    // Placed where the second picture stands now, before Replace sends that picture to the end of
    // its row. The match counts even if there is no effect to show.
    if (effect && effect->HasSceneNode() && ActivityScene->SceneLayout().CanvasSceneNode &&
        element.HasSceneNode()) {
        effect->SetParent(*ActivityScene->SceneLayout().CanvasSceneNode.Get(), false);
        auto& transform = effect->SceneNode().GetTransform();
        transform.SetPosition(element.SceneNode().GetTransform().Position());
        transform.SetLocalRotation(glm::quat(1, 0, 0, 0));
        transform.SetLocalScale(glm::vec3(1));
    }
    // The sound is looked up before Replace, which gives the picture another word.
    if (auto assets = AssetLoader->Get(element.Word.Element()->ElementID().ToString());
        assets && assets->AudioClip)
        Tech::FMOD::FMODEvent::PlayOneShotWithAudioClip(this, assets->AudioClip);
    auto pair = _selectedElements;
    for (const auto& matched : pair)
        Replace(*matched);
    _selectedElements.clear();
    Tech::FMOD::FMODEvent::PlayOneShot(this, _correctSfxKey);
}

// Recycles a matched picture: it leaves its place, goes to the end of its own row and takes a new
// word, so the row keeps its length.
void MotionMatchActivity::Replace(MotionElement& element) {
    if (!_motionElements)
        return;
    // Chosen while the picture still stands in its row with its old word, so that word counts as
    // shown and is avoided if another is free.
    const WordElement word = GetNewElement(element);
    if (element.HasSceneNode()) {
        // The burst appears at the old place, so it is made before the picture is snapped away.
        // The scheduled call holds a reference to it and deletes it later.
        auto burst = _starburstMaster->CloneInstantiate<Client::Physicals::PhysicalGeneric2D>(
            element.SceneNode().GetTransform().Position());
        if (burst) {
            Tech::Vexel::Physical2DExtensions::BringToFront(*burst);
            NewScheduleOnce(Settings::ParticleLifetimeInMs, [burst] { burst->Delete(); });
        }
    }
    auto& row = (*_motionElements)[element.RowIndex];
    Engine::Ref<MotionElement> self(&element);
    // In a row A, B, C, D with B matched, C now follows A and closes the gap, and the row becomes
    // A, C, D, B. If A is matched it has nothing ahead, so B follows nothing and leads the row.
    if (auto follower = element.Follower.Lock()) {
        follower->Follow(element.Following.Get());
        follower->CloseGap();
    }
    // Removed before row.back() is read; otherwise a picture already at the end would be told to
    // follow itself. In a row of one nothing is left, and it follows nothing.
    std::erase(row, self);
    element.Follow(row.empty() ? nullptr : row.back().Get());
    // The old follower has a new leader by now, and the last picture of a row has none behind it.
    element.Follower = {};
    row.push_back(self);
    element.SnapToTarget();
    element.SetHighlight(false);
    element.SetWord(word);
}

WordElement MotionMatchActivity::GetNewElement(const MotionElement& element) const {
    const auto& words = ActivityData->Words();
    std::vector<WordElement> candidates;
    if (element.Word && _motionElements) {
        // Only the picture's own row is looked at, so the new word may well be on show in another
        // row. With the words cat, dog and sun and a row showing cat, cat and dog, only sun is
        // left to draw.
        std::set<std::string> shown;
        if (auto found = _motionElements->find(element.RowIndex); found != _motionElements->end())
            for (const auto& other : found->second)
                if (other->Word)
                    shown.insert(other->Word.Element()->ElementID().ToString());
        for (const auto& word : words)
            if (!shown.contains(word.Element()->ElementID().ToString()))
                candidates.push_back(word);
    }
    // Reached when the row already shows all the words, or when the picture had none; a repeat
    // within the row is then allowed.
    if (candidates.empty())
        candidates = words;
    return Rand::RandomItem(candidates);
}

// The rows are dropped before the base cleans up, so a Step during that wait no longer moves them.
Routine MotionMatchActivity::Cleanup() {
    _motionElements.reset();
    _selectedElements.clear();
    co_yield RoundGame::Cleanup();
}

std::string MotionMatchActivity::Title() { return Client::Strings::Activity::MotionMatch::Title(); }

} // namespace Client::Activities::DigitalActivities::MotionMatch
