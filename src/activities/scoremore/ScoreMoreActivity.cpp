/*
 * Runs a timed series of picture choices whose difficulty follows the player's answers. BeginPlay
 * starts the bar and its clock, each PlayRound deals choices and waits on the _gotResult
 * transient, and EndPlay clears the board and shows the score. A press reaches GetResult, which
 * records the answer, moves the choice count for the next round and deletes _gotResult so that
 * PlayRound resumes. The score is not stored but worked out from the recorded answers whenever it
 * is asked for.
 */
#include "activities/scoremore/ScoreMoreActivity.h"

#include "activities/ActivitySequence.h"
#include "activities/activities2d/SpriteLoading.h"
#include "activities/common/DigitalActivitiesUtil.h"
#include "activities/common/TimedPhysicalGeneric.h"
#include "activities/digital/TopUI.h"
#include "activities/scoremore/ScoreMoreActivitySettings.h"
#include "activities/scoremore/ScoreMoreChoice.h"

#include "SoundKeys.h"
#include "assets/Activities.h"
#include "layouts/DigitalSliceMatchToMatrixMatch.h"
#include "localisation/Strings.h"

#include "audio/FMODEvent.h"

#include "framework/flow/Timer.h"
#include "framework/general/Log.h"
#include "framework/general/Rand.h"

#include "engine/core/Format.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Client::Activities::DigitalActivities::ScoreMore {

using Physicals::ScoreMoreChoice;
using Settings = ScoreMoreActivitySettings;
using Tech::Flow::Routine;
using Tech::General::Log;
using Tech::General::Rand;
namespace UIs = Common::UIs;
using MemorySounds = Client::FMOD::Banks::MemoryChallenge::sfx::Activities::MemoryChallenge;

// The blueprint is rebuilt with a null last argument, so the round base is given no registrar.
ScoreMoreActivity::ScoreMoreActivity(const ActivityBlueprint& blueprint)
    : RoundGame(ActivityBlueprint(blueprint.ActivityData, blueprint.ActivitySequence,
                                  blueprint.ActivityVariationExecutor, nullptr)),
      _correctSound(Client::FMOD::SoundKey(MemorySounds::sfx_CardCorrect)),
      _wrongSound(Client::FMOD::SoundKey(MemorySounds::sfx_CardIncorrect)),
      _currentChoiceCount(Settings::MinChoices) {}

ScoreMoreActivity::~ScoreMoreActivity() = default;

void ScoreMoreActivity::SetCurrentChoiceCount(int32_t count) {
    // The clamp lets GetResult step the count without checking the ends: 6 + 1 stays 6, and 2 - 1
    // stays 2.
    _currentChoiceCount = Settings::ClampChoices(count);
}

int32_t ScoreMoreActivity::Score() const {
    // A right answer scores as many as the pictures it was chosen among, which start at the
    // fewest and grow by one after each right answer and shrink by one after each wrong one.
    int32_t score = 0;
    // This replays the steps GetResult takes with the choice count, so the two must change
    // together. Right, right, wrong, right is played at counts 2, 3, 4 and 3 and scores 2 + 3 + 0
    // + 3 = 8.
    int32_t choices = Settings::MinChoices;
    for (const auto& answer : Answers()) {
        if (answer.Correct)
            score += choices;
        choices = Settings::ClampChoices(choices + (answer.Correct ? 1 : -1));
    }
    return score;
}

void ScoreMoreActivity::CreatePhysicals() {
    RoundGame::CreatePhysicals();
    using CommonUIs = Client::Assets::Activities::DigitalActivities::Common::UIs;
    // The choice and the starburst are masters that the rounds clone; the top bar is shown itself,
    // once BeginPlay instantiates it.
    _masterChoice = Engine::New<ScoreMoreChoice>(*this);
    _masterStarburst = Engine::New<Activities::Common::TimedPhysicalGeneric>(
        *this,
        Tech::Vexel::Assets::AssetKey(Client::Assets::Activities::Common::Physicals::CanvasTickStarburst),
        Settings::ParticleLifetimeSeconds, false);
    _topUI = Engine::New<UIs::ScoreTimeCrossUI>(*this,
                                                Tech::Vexel::Assets::AssetKey(CommonUIs::ScoreTimeCrossUI1));
}

Tech::Vexel::Assets::AssetKey ScoreMoreActivity::ReadyTemplate() const {
    return Tech::Vexel::Assets::AssetKey(
        Client::Assets::Activities::DigitalActivities::ScoreMore_::Physicals::ScoreMoreReadyScreen);
}

std::string ScoreMoreActivity::Refusal() const {
    // PlayRound uses ActivityData and draws a target with no check of its own, so this test covers
    // both a null list and an empty one.
    return ActivityData && !ActivityData->Words().empty() ? std::string() : "there are no words to play";
}

RoundPlan ScoreMoreActivity::DeclarePlan() const {
    return {RoundPlan::Endless, 0, static_cast<float>(Settings::GameLengthInSeconds)};
}

Routine ScoreMoreActivity::LoadRoundContent() { co_yield AssetLoader->Load(); }

void ScoreMoreActivity::LayOut() {
    // The pictures are buttons of the scene's canvas.
    auto* row = ActivityScene->SceneLayout().TopGroupParent.Get();
    auto* canvas = row ? row->Owner().GetComponentInParent<Engine::UI::Canvas>() : nullptr;
    ActivityScene->EnableCanvasPointer(canvas ? &canvas->Owner() : nullptr);
}

Routine ScoreMoreActivity::BeginPlay() {
    _topUI->Instantiate();
    // The counts passed in are ignored because points depend on the order of the answers: right,
    // right, wrong makes 5, while right, wrong, right makes 4.
    _topUI->FollowScore(Run(), [this](const ActivityAnswerCounts&) { return Score(); });
    // The bar's clock shows the time the round base keeps.
    _timer = _topUI->SetTimeout(static_cast<float>(Settings::GameLengthInSeconds));
    co_return;
}

Routine ScoreMoreActivity::EndPlay() {
    if (_timer && !_timer->IsDeleted())
        _timer->Delete();
    // The shrinking is not waited for itself. It takes 0.9 seconds and the pause below lasts 1, so
    // the choices are deleted only after they have vanished; shortening the pause below the tween
    // would cut them off.
    ShowChoices(false);
    co_yield Settings::TimeBetweenRounds;
    CleanUpRound();
    co_yield Activities::Common::DigitalActivitiesUtil::DebriefPopup(
        ActivitySequence.Lock(), Client::Strings::Activity::ScoreMore::TimesUp(),
        Engine::Format(Client::Strings::Activity::ScoreMore::YourScore(), Score()), false,
        Client::Strings::Common::Okay());
}

Routine ScoreMoreActivity::PlayRound(int32_t) {
    auto* layout = &ActivityScene->SceneLayout();
    const auto& words = ActivityData->Words();
    std::vector<size_t> all(words.size());
    for (size_t i = 0; i < all.size(); ++i)
        all[i] = i;
    const size_t target = Rand::RandomItem(all);
    // The target is kept out of this draw and added afterwards, so it is among the choices exactly
    // once. The shuffle then keeps it from always coming last.
    auto picks = Rand::RandomItems(all, CurrentChoiceCount() - 1, std::vector<size_t>{target});
    picks.push_back(target);
    Rand::RandomizeOrder(picks);
    // The rows are laid out for the number of pictures really drawn, not for the number asked for.
    const int32_t n = static_cast<int32_t>(picks.size());
    // This is the same threshold InTopRow uses: up to three choices leave the bottom row empty.
    layout->BottomGroupParent->SetActive(n > Settings::ChoicesPerRow);
    for (int32_t i = 0; i < n; ++i) {
        const auto& word = words[picks[static_cast<size_t>(i)]];
        auto assets = AssetLoader->Get(word.Element()->ElementID().ToString());
        auto choice = _masterChoice->CloneInstantiate<ScoreMoreChoice>();
        choice->SetDetails(Activities2D::PictureSprite(assets), assets ? assets->AudioClip : nullptr,
                           picks[static_cast<size_t>(i)] == target);
        choice->OnClick.Add(this, [this](ScoreMoreChoice& chosen) { GetResult(chosen); });
        auto& row =
            Settings::InTopRow(i, n) ? layout->TopGroupParent->Owner() : *layout->BottomGroupParent.Get();
        choice->SetParentAndReset(row);
        // Each choice starts at zero scale so that ShowChoices(true) can grow it to full size.
        choice->SceneNode().GetTransform().SetLocalScale(glm::vec3(0));
        _spawnedChoices.push_back(std::move(choice));
    }
    co_yield ShowChoices(true);
    auto targetAssets = AssetLoader->Get(words[target].Element()->ElementID().ToString());
    if (targetAssets && targetAssets->AudioClip)
        Tech::FMOD::FMODEvent::PlayOneShotWithAudioClip(this, targetAssets->AudioClip);
    // Answers open only once the choices have grown in. Until the new transient is made,
    // _gotResult is empty or the last round's deleted one, so GetResult drops an earlier press.
    TakeAnswers(true);
    _gotResult = NewTransient("transient");
    // Each round asks for one picture among the choices: the first press answers it.
    BeginQuestion();
    co_yield _gotResult;
    ShowChoices(false);
    co_yield Settings::TimeBetweenRounds;
    CleanUpRound();
}

void ScoreMoreActivity::GetResult(ScoreMoreChoice& choice) {
    // One answer a round: a later press only says its word.
    if (!_gotResult || _gotResult->IsDeleted())
        return;
    Engine::EnumKey sound = _wrongSound;
    RecordAnswer(choice.IsCorrect());
    if (choice.IsCorrect()) {
        SetCurrentChoiceCount(CurrentChoiceCount() + 1);
        auto burst = _masterStarburst->CloneInstantiate<Activities::Common::TimedPhysicalGeneric>();
        if (burst && burst->HasSceneNode() && choice.HasSceneNode()) {
            // The burst hangs on the choice first, so that its anchored position is measured from
            // the picture, and only then moves to the canvas. In the other order zero would be
            // measured from the canvas.
            burst->SetParent(choice.SceneNode(), true);
            if (auto* rect = burst->SceneNode().GetComponent<Engine::UI::RectTransform>())
                rect->SetAnchoredPosition(glm::vec2(0));
            // It outlives the choice: it belongs to the canvas that holds it.
            if (auto* canvas = choice.SceneNode().GetComponentInParent<Engine::UI::Canvas>())
                burst->SetParent(canvas->Owner(), true);
        }
        sound = _correctSound;
    } else {
        SetCurrentChoiceCount(CurrentChoiceCount() - 1);
    }
    Tech::FMOD::FMODEvent::PlayOneShot(this, sound);
    TakeAnswers(false);
    // Deleting the transient lets PlayRound go on, and it also makes the check at the top turn
    // away further presses in this round.
    _gotResult->Delete();
}

// Starts a scale tween on each spawned choice that has a node and returns a transient that ends
// when they are all done. PlayRound waits on it while the choices grow; the callers that shrink
// them ignore it and pause instead.
Engine::Ref<Tech::Flow::Transient> ScoreMoreActivity::ShowChoices(bool show) {
    Engine::TweenOptions options;
    options.Time = show ? Settings::ScaleInTime : Settings::ScaleOutTime;
    options.Ease = Engine::EaseType::Linear;
    std::vector<Engine::Ref<Engine::Tween>> tweens;
    for (const auto& choice : _spawnedChoices)
        if (choice->HasSceneNode())
            tweens.push_back(
                Engine::Tweener::ScaleTo(choice->SceneNode(), glm::vec3(show ? 1.0f : 0.0f), options));
    // The lambda holds its own copy of the tween list, which therefore outlives this call. A null
    // tween counts as done, and with no tweens the test is true at once.
    auto ends = Engine::New<Tech::Flow::Sentry>([tweens] {
        for (const auto& tween : tweens)
            if (tween && !tween->IsDone())
                return false;
        return true;
    });
    ends->DependsOn(this);
    return ends;
}

// With nothing spawned this does nothing, so EndPlay can call it whether or not PlayRound has
// already cleaned up.
void ScoreMoreActivity::CleanUpRound() {
    for (const auto& choice : _spawnedChoices)
        choice->Delete();
    _spawnedChoices.clear();
}

std::string ScoreMoreActivity::Title() { return Client::Strings::Activity::ScoreMore::Title(); }

} // namespace Client::Activities::DigitalActivities::ScoreMore
