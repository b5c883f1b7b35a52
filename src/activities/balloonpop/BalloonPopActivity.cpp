/*
 * Runs the balloon game on top of RoundGame: balloons carrying word pictures appear at intervals,
 * a popped one counts as a right answer and a tap on the background as a wrong one.
 * CreatePhysicals makes the masters and LoadRoundContent the assets and colours, and CreateBalloon
 * needs both. PlayRound collects the balloons in _balloons, which a wrong tap and EndPlay empty
 * through ClearBalloons.
 */
#include "activities/balloonpop/BalloonPopActivity.h"

#include "activities/ActivitySequence.h"
#include "activities/balloonpop/BalloonPopActivitySettings.h"
#include "activities/balloonpop/BalloonPopPhysicals.h"
#include "activities/common/DigitalActivitiesUtil.h"
#include "activities/digital/TopUI.h"
#include "activities/digital/VocabPhysicals.h"

#include "SoundKeys.h"
#include "assets/Activities.h"
#include "audio/FMODEvent.h"
#include "layouts/SmallActivities.h"
#include "localisation/Strings.h"

#include "framework/general/Rand.h"
#include "framework/scene/Physical2DExtensions.h"

#include "engine/core/Format.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Client::Activities::Activities2D::BalloonPop {

using Settings = BalloonPopActivitySettings;
using Tech::Flow::Routine;
namespace UIs = DigitalActivities::Common::UIs;
using Keys = Client::Assets::Activities::BalloonPop::Physicals;
using UIAssets = Client::Assets::Activities::DigitalActivities::Common::UIs;

namespace {
/// The top bar's place below the top edge of the view.
constexpr glm::vec2 TopBarPlace{0, -16};
} // namespace

BalloonPopActivity::BalloonPopActivity(const ActivityBlueprint& blueprint)
    : RoundGame(ActivityBlueprint(blueprint.ActivityData, blueprint.ActivitySequence,
                                  blueprint.ActivityVariationExecutor, nullptr)) {}

BalloonPopActivity::~BalloonPopActivity() = default;

// Null as long as there is no activity scene, so callers have to check.
Engine::Camera* BalloonPopActivity::ViewCamera() const {
    return ActivityScene ? ActivityScene->ViewCamera() : nullptr;
}

// Wraps around when there are more words than colours: with 5 colours, word 7 gets colour 2. The
// empty palette is caught first because the remainder by zero is undefined.
Engine::Color BalloonPopActivity::ColourOfWord(const std::vector<Engine::Color>& palette, size_t index) {
    return palette.empty() ? Engine::Color::White() : palette[index % palette.size()];
}

std::string BalloonPopActivity::GameTitle() const { return Client::Strings::Activity::BalloonPop::Title(); }

// The balloon and the picture are masters, cloned by CreateBalloon for each new balloon; the
// background and the top bar are used as they are, instantiated later in LayOut and BeginPlay.
void BalloonPopActivity::CreatePhysicals() {
    _balloonMaster = Engine::New<Physicals::BalloonPhysical>(*this);
    _pictureMaster = Engine::New<DigitalActivities::Common::Physicals::VocabPhysical>(*this);
    _background = Engine::New<Physicals::ClickableBackgroundPhysical>(*this);
    _topUI = Engine::New<UIs::TopUI>(*this, Tech::Vexel::Assets::AssetKey(UIAssets::TopUI1),
                                     Tech::Vexel::Assets::AssetKey(Keys::RoundItem));
    RoundGame::CreatePhysicals();
}

Tech::Vexel::Assets::AssetKey BalloonPopActivity::ReadyTemplate() const {
    return Tech::Vexel::Assets::AssetKey(Keys::BalloonPopReadyScreen);
}

// CreateBalloon draws a random index below the number of words, so an empty list would leave it
// nothing to draw.
std::string BalloonPopActivity::Refusal() const {
    return ActivityData && !ActivityData->Words().empty() ? std::string()
                                                          : "there are no words to put on the balloons";
}

// One round is enough, since PlayRound loops without an end of its own.
RoundPlan BalloonPopActivity::DeclarePlan() const {
    return {1, Settings::InvalidPopsAllowed, Settings::GameDuration};
}

// The load is waited for because CreateBalloon later takes each picture from AssetLoader by the
// word's element ID.
Routine BalloonPopActivity::LoadRoundContent() {
    co_yield AssetLoader->Load();
    _possibleColours = Common::DigitalActivitiesUtil::MakeColourPallete();
}

void BalloonPopActivity::LayOut() { _background->Instantiate(); }

Routine BalloonPopActivity::BeginPlay() {
    // The handle is kept so that EndPlay can take this listener off again.
    _backgroundTap = _background->BackgroundClicked.Add(this, [this] { BackgroundTapped(); });
    _topUI->Instantiate();
    if (auto* canvas = ActivityScene->SceneLayout().CanvasSceneNode.Get()) {
        _topUI->SetParentAndReset(*canvas);
        if (auto* barRect = _topUI->SceneNode().GetComponent<Engine::UI::RectTransform>())
            barRect->SetAnchoredPosition(TopBarPlace);
    }
    _topUI->SetRoundMax(Settings::InvalidPopsAllowed);
    _topUI->SetRoundCount(Settings::InvalidPopsAllowed);
    // The markers are the lives left: one goes with each tap on the sky, a wrong answer.
    _topUI->FollowAnswers(Run(), [](const ActivityAnswerCounts& counts) {
        return Settings::InvalidPopsAllowed - counts.Wrong;
    });
    _topUI->SetTitle(GameTitle());
    co_return;
}

Routine BalloonPopActivity::PlayRound(int32_t) {
    TakeAnswers(true);
    // The balloons keep the round base's clock of play.
    for (;;) {
        // The time is noted before the balloon is made, so a failed attempt also waits a full
        // interval. It is set to the present play time rather than moved on by one interval, so a
        // late pass causes no burst: with an interval of 2, a balloon made at 5.3 is followed by
        // one after 7.3.
        if (PlayTime() - _lastBalloonAt > Settings::TimeBetweenBalloons) {
            _lastBalloonAt = PlayTime();
            if (auto balloon = CreateBalloon())
                _balloons.push_back(balloon);
        }
        co_yield nullptr;
    }
}

// The background listener goes first, so that a tap during the celebration neither counts as wrong
// nor clears the balloons. They stay up through the first two waits and are deleted before the
// last.
Routine BalloonPopActivity::EndPlay() {
    _background->BackgroundClicked.Remove(_backgroundTap);
    co_yield 0.5f;
    Tech::FMOD::FMODEvent::PlayOneShot(
        this,
        Client::FMOD::SoundKey(Client::FMOD::Banks::RobotTalk::sfx::Activities::RobotTalk::Kids_Celebrate));
    co_yield 1.0f;
    ClearBalloons();
    co_yield 1.0f;
}

std::string BalloonPopActivity::DebriefMessage() const {
    return Engine::Format(Client::Strings::Activity::BalloonPop::Score(), Score());
}

Engine::Ref<Physicals::BalloonPhysical> BalloonPopActivity::CreateBalloon() {
    auto& layout = ActivityScene->SceneLayout();
    auto* low = layout.MinBalloopSpawnPositionTransform.Get();
    auto* high = layout.MaxBalloopSpawnPositionTransform.Get();
    // Without both markers there is no place to spawn, and PlayRound leaves the empty result out
    // of its list.
    if (!low || !high)
        return {};
    auto balloon = _balloonMaster->CloneInstantiate<Physicals::BalloonPhysical>();
    // Every balloon popped is a right answer, every tap beside the balloons a wrong one.
    balloon->BalloonPopped.Add(this, [this] {
        // Each pop opens a question and answers it at once, in the same order as BackgroundTapped.
        BeginQuestion();
        RecordAnswer(true);
    });
    const glm::vec3 from = low->Position(), to = high->Position();
    // Only x is random; height and depth come from the low marker. With markers at (-5, -3, 0) and
    // (5, 2, 0), a balloon starts at y -3 with x between -5 and 5.
    balloon->SetPosition(glm::vec3(Tech::General::Rand::NextFloat(from.x, to.x), from.y, from.z));
    Tech::Vexel::Physical2DExtensions::BringToFront(*balloon);

    const auto& words = ActivityData->Words();
    // The same index chooses the colour and the picture, so balloons with the same word share a
    // colour within a game.
    const size_t index = size_t(Tech::General::Rand::NextInt(int32_t(words.size())));
    auto picture = _pictureMaster->CloneInstantiate<DigitalActivities::Common::Physicals::VocabPhysical>();
    balloon->SetBalloonColour(ColourOfWord(_possibleColours, index));
    auto assets = AssetLoader->Get(words[index].Element()->ElementID().ToString());
    balloon->SetVocabPhysical(picture, assets.Get());
    balloon->BringSuccessToFront();
    return balloon;
}

// A wrong tap costs the balloons on screen as well as the answer. The spawn clock is left alone,
// so the next balloon comes when the running interval ends.
void BalloonPopActivity::BackgroundTapped() {
    BeginQuestion();
    RecordAnswer(false);
    Tech::FMOD::FMODEvent::PlayOneShot(
        this, Client::FMOD::SoundKey(Client::FMOD::Banks::SortIt::sfx::Activities::SortIt::IncorrectAnswer));
    ClearBalloons();
}

// Popping does not take a balloon out of _balloons, so the list can still hold deleted ones; the
// check keeps Delete from being called on them again.
void BalloonPopActivity::ClearBalloons() {
    for (const auto& balloon : _balloons)
        if (!balloon->IsDeleted())
            balloon->Delete();
    _balloons.clear();
}

} // namespace Client::Activities::Activities2D::BalloonPop
