/*
 * Runs a game of picture puzzles, one word a round, and closes with a review of all the words.
 * LoadRoundContent picks the words, loads their assets and fills _roundData; the plan, the round
 * markers, the rounds and the review all read that list, so it has to be complete before them.
 * PlayRound hands one entry to PuzzleBeat, and AfterRound starts ReviewBeat after the last one.
 * Both beats load master objects once and clone them for use.
 */
#include "activities/wordtwister/WordTwisterActivity.h"

#include "activities/ActivitySequence.h"
#include "activities/Requirements.h"
#include "activities/activities2d/SpriteLoading.h"
#include "activities/digital/EmptyScene.h"
#include "activities/digital/TopUI.h"

#include "SoundKeys.h"
#include "assets/Activities.h"
#include "layouts/DigitalWordTwisterToSortItOut.h"

#include "audio/FMODEvent.h"
#include "learning/assets/MappingInstances.h"

#include "framework/flow/Coroutine.h"
#include "framework/flow/Future.h"
#include "framework/general/Log.h"
#include "framework/general/Rand.h"
#include "framework/scene/PhysicalGeneric.h"

#include "engine/core/Errors.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/Image.h"

namespace Client::Activities::DigitalActivities::WordTwister {

using Tech::Flow::Routine;
using Tech::General::Rand;
namespace CommonKeys = Client::Assets::Activities::DigitalActivities::Common;
namespace Keys = Client::Assets::Activities::DigitalActivities::WordTwister_;
using MemorySounds = Client::FMOD::Banks::MemoryChallenge::sfx::Activities::MemoryChallenge;

namespace {

/// Waits for every routine started, whatever order they end in.
Routine All(std::vector<Engine::Ref<Tech::Flow::Transient>> started) {
    // The routines are already under way, so waiting for them in turn takes as long as the
    // slowest, not the sum. The list is taken by value so that the coroutine owns it while
    // suspended.
    for (auto& each : started)
        co_yield each;
}

} // namespace

// The scene.

WordTwisterScene::WordTwisterScene() = default;
WordTwisterScene::~WordTwisterScene() = default;

std::optional<Tech::Vexel::Assets::AssetKey> WordTwisterScene::SceneName() const {
    return Tech::Vexel::Assets::AssetKey(
        Client::Assets::Activities::DigitalActivities::WordTwister::WordTwisterScene);
}

WordTwisterScene::Layout& WordTwisterScene::SceneLayout() {
    // Throws before the scene has loaded, so code that may run early asks IsSceneReady first, as
    // FadeValue and LoadBackground do.
    if (!_layout) {
        if (!Scene())
            throw Engine::InvalidOperationError("The word twister scene has not loaded");
        _layout = std::make_unique<Layout>(*Scene());
    }
    return *_layout;
}

void WordTwisterScene::EnablePointer() {
    // The pointer goes on the parent of the content node; without a content node, null is passed
    // on.
    auto* content = SceneLayout().ContentParentGO.Get();
    EnableCanvasPointer(content ? content->Parent() : nullptr);
}

// The rounds.

PuzzleBeat::PuzzleBeat(WordTwisterActivity& activity) : TypedActivityBeat(activity) {}
PuzzleBeat::~PuzzleBeat() = default;

Routine PuzzleBeat::Load() {
    auto* activity = TypedActivity.Get();
    if (!activity)
        co_return;
    using Backgrounds = Keys::PieceBackgrounds;
    static const std::vector<Backgrounds> patterns{Backgrounds::PatternBlue, Backgrounds::PatternGreen,
                                                   Backgrounds::PatternPink, Backgrounds::PatternYellow};
    // One pattern is drawn for each load and given to the piece master, not drawn again for each
    // puzzle.
    auto pattern = Activities2D::LoadSpriteAsync(Rand::RandomItem(patterns), *activity);
    co_yield pattern;
    // The wait above has to end before the pattern is read. A sprite that did not become available
    // leaves the piece with a null background and the load goes on. The piece comes first because
    // the puzzle is built from it.
    _pieceMaster = Engine::New<PuzzlePiece>(*activity, pattern->Available() ? pattern->Value() : nullptr);
    _puzzleMaster = Engine::New<Puzzle>(*activity, *activity, _pieceMaster);
    co_yield All({NewCoroutine([piece = _pieceMaster] { return piece->Load(); }),
                  NewCoroutine([puzzle = _puzzleMaster] { return puzzle->Load(); })});
}

Routine PuzzleBeat::PlayPuzzle(std::shared_ptr<const RoundData> round) {
    auto* activity = TypedActivity.Get();
    // Leaves before BeginQuestion, so a round that cannot be played neither opens a question nor
    // records an answer.
    if (!activity || !_puzzleMaster || !activity->ActivityScene || !round)
        co_return;
    auto* content = activity->ActivityScene->SceneLayout().ContentParentGO.Get();
    auto puzzle = _puzzleMaster->CloneInstantiate<Puzzle>();
    puzzle->WordClip = round->WordAudioClip;
    puzzle->SplitImage(round->WordTexture);
    if (content)
        puzzle->SetParentAndReset(*content);
    // The handler runs after this line has passed, on later turns, so it holds the activity weakly
    // and shares ownership of the round. Each turn plays the phoneme again; a round without that
    // clip stays silent.
    puzzle->PieceRotated.Add(this, [activity = Engine::Weak<WordTwisterActivity>(activity), round] {
        if (auto* game = activity.Get(); game && round->PhonicAudioClip)
            Tech::FMOD::FMODEvent::PlayOneShotWithAudioClip(game, round->PhonicAudioClip);
    });
    _current = puzzle.Get();
    // Each puzzle is a question, answered when its pieces are turned the right way.
    activity->BeginQuestion();
    // Answers are open before the pause and the first phoneme, so a piece can be turned before the
    // sound is heard.
    activity->TakeAnswers(true);
    co_yield 0.6f;
    if (round->PhonicAudioClip)
        Tech::FMOD::FMODEvent::PlayOneShotWithAudioClip(activity, round->PhonicAudioClip);
    // Waits on the puzzle itself. _current points at it only for the length of this wait and is
    // cleared straight after, so it does not outlast the round.
    co_yield puzzle;
    _current = nullptr;
    activity->TakeAnswers(false);
    // No path here records a wrong answer: once the wait on the puzzle ends, the round counts as
    // right.
    activity->RecordAnswer(true);
}

// The review.

ReviewBeat::ReviewBeat(WordTwisterActivity& activity) : TypedActivityBeat(activity) {}
ReviewBeat::~ReviewBeat() = default;

Routine ReviewBeat::Load() {
    auto* activity = TypedActivity.Get();
    if (!activity)
        co_return;
    // Only loaded here; RunBeat instantiates it when the review begins.
    _container = Engine::New<Tech::Vexel::PhysicalGeneric>(
        *activity, Tech::Vexel::Assets::AssetKey(Keys::Physicals::Review));
    _itemMaster = Engine::New<ReviewItem>(*activity, *activity);
    co_yield _container->Load();
    co_yield _itemMaster->Load();
}

Routine ReviewBeat::RunBeat(std::vector<std::shared_ptr<const RoundData>> rounds) {
    auto* activity = TypedActivity.Get();
    if (!activity || !_container || !_itemMaster || !activity->ActivityScene)
        co_return;
    // Has to come before the loop, which hangs each item on the container's scene node.
    _container->Instantiate();
    if (auto* content = activity->ActivityScene->SceneLayout().ContentParentGO.Get())
        _container->SetParentAndReset(*content);
    for (const auto& round : rounds) {
        auto item = _itemMaster->CloneInstantiate<ReviewItem>();
        item->SetParentAndReset(_container->SceneNode());
        item->Data = round;
        _items.push_back(item);
    }
    co_yield nullptr;
    // The reveals run one at a time, each followed by a pause. The last item is therefore followed
    // by its own pause and the double one below, three in all, before the hiding starts.
    for (auto& item : _items) {
        co_yield NewCoroutine(&ReviewItem::Reveal, item.Get());
        co_yield WordTwisterActivitySettings::TimeBetweenReviewReveal;
    }
    co_yield 2 * WordTwisterActivitySettings::TimeBetweenReviewReveal;
    // Each item hides and deletes itself: its fade is its own, not the beat's, which ends as
    // the fades do.
    for (auto& item : _items)
        item->NewCoroutine(&ReviewItem::Hide, item.Get());
    // The Hide routines are not waited for; this pause stands in for them. FadeValue takes its
    // tween time from the same setting, so a change there moves both.
    co_yield WordTwisterActivitySettings::GlobalFadeTime;
    Delete();
}

// The game.

WordTwisterActivity::WordTwisterActivity(const ActivityBlueprint& blueprint)
    : RoundGame(blueprint), CorrectSfx(Client::FMOD::SoundKey(MemorySounds::sfx_CardCorrect)),
      ShowSfx(Client::FMOD::SoundKey(MemorySounds::sfx_CardShrink)),
      _activityOverSfx(Client::FMOD::SoundKey(MemorySounds::sfx_FinalReveal)) {}
WordTwisterActivity::~WordTwisterActivity() = default;

void WordTwisterActivity::PlaySound(const Engine::EnumKey& key) {
    Tech::FMOD::FMODEvent::PlayOneShot(this, key);
}

// Only whether finalValue is zero counts: 0 runs from 1 down to 0, and anything else runs from 0
// up to 1, so 0.5 also ends at 1. The result can be waited on until the tween is done, and is
// empty when the value was set at once.
Engine::Ref<Tech::Flow::Transient> WordTwisterActivity::FadeValue(float finalValue,
                                                                  std::function<void(float)> update) {
    const float from = finalValue == 0 ? 1.0f : 0.0f;
    const float to = finalValue == 0 ? 0.0f : 1.0f;
    auto* owner = ActivityScene && ActivityScene->IsSceneReady()
                      ? ActivityScene->SceneLayout().ContentParentGO.Get()
                      : nullptr;
    // With no node to own the tween the value jumps straight to its end, so the caller still
    // reaches the final state.
    if (!owner || !owner->Parent()) {
        update(to);
        return {};
    }
    Engine::TweenOptions options;
    options.Time = Settings::GlobalFadeTime;
    options.Ease = Engine::EaseType::Linear;
    auto tween = Engine::Tweener::ValueTo(owner->Parent(), from, to, options, std::move(update));
    // A tween that was not created counts as done, otherwise a wait on it would never end.
    auto ends = Engine::New<Tech::Flow::Sentry>([tween] { return !tween || tween->IsDone(); });
    ends->DependsOn(this);
    return ends;
}

void WordTwisterActivity::CreatePhysicals() {
    // LoadRoundContent and ShowReady use these three without a null test, so they have to be made
    // before either runs.
    _topUI = Engine::New<Common::UIs::TopUI>(*this, CommonKeys::UIs::TopUI1, CommonKeys::UIs::RoundItem1);
    _puzzleBeat = Engine::New<PuzzleBeat>(*this);
    _reviewBeat = Engine::New<ReviewBeat>(*this);
    RoundGame::CreatePhysicals();
}

Tech::Vexel::Assets::AssetKey WordTwisterActivity::ReadyTemplate() const {
    return Tech::Vexel::Assets::AssetKey(Keys::Physicals::ReadyScreen);
}

Routine WordTwisterActivity::LoadRoundContent() {
    // Without activity data the choice is empty, which leads to a plan of no rounds.
    const auto chosen = ActivityData ? Rand::RandomItems(ActivityData->Words(), Settings::MaxRounds)
                                     : std::vector<PhonicsWordListActivityData::WordWithPhonic>{};
    // Only the words played are loaded.
    if (ActivityData) {
        AssetLoader->Initialize(*this,
                                Engine::New<PhonicsWordListActivityData>(chosen, ActivityData->DisplayName));
        co_yield AssetLoader->LoadAssets();
    }
    for (const auto& pair : chosen) {
        // Incomplete pairs are skipped, so _roundData can be shorter than the choice. That is why
        // the plan, the markers and AfterRound count _roundData and not the words chosen.
        if (!pair || !pair->Word || !pair->Phonic)
            continue;
        auto word = AssetLoader->GetWord(*pair->Word);
        auto phoneme = AssetLoader->GetPhoneme(*pair->Phonic);
        // A missing asset does not cost the round: its clip, texture or picture is null, and a
        // missing grapheme gives an empty string. Code that reads a round has to allow for that,
        // as PlayPuzzle does with the phoneme clip.
        _roundData.push_back(std::make_shared<const RoundData>(
            phoneme ? phoneme->AudioClip : nullptr,
            pair->Phonic->Grapheme ? pair->Phonic->Grapheme->Symbol : "",
            pair->Word->Text().value_or(std::string()), word ? word->AudioClip : nullptr,
            word ? word->Texture : nullptr, word ? word->Picture : nullptr));
    }
    // The beats create their masters in Load, and PlayPuzzle and RunBeat return at once without
    // them, so this wait has to end before the first round.
    co_yield All({NewCoroutine(&PuzzleBeat::Load, _puzzleBeat.Get()),
                  NewCoroutine(&ReviewBeat::Load, _reviewBeat.Get()),
                  NewCoroutine(&WordTwisterActivity::LoadBackground, this)});
}

Routine WordTwisterActivity::LoadBackground() {
    if (ActivityScene && ActivityScene->IsSceneReady())
        co_yield Common::Scenes::ShowBackground(Common::Scenes::LoadRandomBackground(*this),
                                                ActivityScene->SceneLayout().BackgroundImage);
}

// EnablePointer goes through SceneLayout, which throws while the scene is not loaded, so this
// belongs after loading.
void WordTwisterActivity::LayOut() { ActivityScene->EnablePointer(); }

// Right only once LoadRoundContent has finished; before that it declares no rounds.
RoundPlan WordTwisterActivity::DeclarePlan() const { return {static_cast<int32_t>(_roundData.size()), 0, 0}; }

Routine WordTwisterActivity::ShowReady() {
    _topUI->Instantiate();
    _topUI->SetTitle(Title);
    // The same count as in DeclarePlan, so there is one marker for each round.
    _topUI->SetRoundMax(static_cast<int32_t>(_roundData.size()));
    // A marker is ticked for each puzzle solved.
    _topUI->FollowAnswers(Run(), AnswerTally::Right);
    co_yield RoundGame::ShowReady();
}

// The lookup is checked: a round number outside the list throws instead of reading past its end.
Routine WordTwisterActivity::PlayRound(int32_t round) {
    co_yield NewCoroutine(&PuzzleBeat::PlayPuzzle, _puzzleBeat.Get(),
                          _roundData.at(static_cast<size_t>(round)));
}

Routine WordTwisterActivity::AfterRound(int32_t round) {
    co_yield Settings::TimeBetweenRounds;
    // Rounds count from 0: with 5 words, rounds 0 to 3 leave here after the pause, and round 4
    // goes on to the review.
    if (round + 1 < static_cast<int32_t>(_roundData.size()))
        co_return;
    // The review of every word follows the last puzzle; the run is complete after it.
    _reviewing = true;
    // The list is passed by value, so the beat works through its own copy while the round records
    // themselves stay shared.
    co_yield NewCoroutine(&ReviewBeat::RunBeat, _reviewBeat.Get(), _roundData);
}

Routine WordTwisterActivity::EndPlay() {
    PlaySound(_activityOverSfx);
    // Nothing waits for the sound. With no co_yield in the body, this statement is what makes the
    // function a coroutine.
    co_return;
}

Engine::Ref<Entities::ActivityLauncher::RequirementCollection> WordTwisterGame::Requirements() {
    namespace Launcher = Entities::ActivityLauncher;
    auto requirements = Engine::New<Launcher::RequirementCollection>();
    // The category filter applies on top of the minimum count set below.
    requirements->Filters->push_back(Engine::New<Launcher::Requirements::RequireLearningCategory>(
        Orvane::Wrenfold::Shared::LearningCategory::ReadUnderstandWord));
    requirements->MinimumLearningElements = MinimumLearningElements;
    return requirements;
}

} // namespace Client::Activities::DigitalActivities::WordTwister

WRENFOLD_GAME(wordtwister, Client::Activities::DigitalActivities::WordTwister::WordTwisterGame)
