/*
 * Runs a roll call whose roll is read once, at construction: LoadAllContent builds one card per
 * child, or a single headcount card when the roll is empty. A card's tap goes to
 * RollCallActivity::Answered, which changes the roll and the count, then has a friend greet and
 * plays a sound. Taps and the Done button take effect once RunActivityInternal has set _ready;
 * Finish then sets _done, which ends that routine's wait and closes taps. Cards and panel are
 * clones of masters made in CreatePhysicals, and each binds its layout in PostInstantiate, so the
 * clone must be instantiated before its text or flag is set.
 */
#include "activities/rollcall/RollCallActivity.h"

#include "SoundKeys.h"
#include "app/services/Overlay.h"
#include "app/widgets/TeacherDashboardButton.h"
#include "app/widgets/TeacherDashboardText.h"
#include "assets/Activities.h"
#include "audio/FMODEvent.h"
#include "layouts/RollCallRobotTalkRaceAndShop.h"
#include "localisation/Strings.h"
#include "services/accounts/ClassroomService.h"
#include "services/accounts/Fernwick.h"

#include "framework/flow/Coroutine.h"

#include "engine/core/Errors.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIText.h"

namespace Client::Activities::RollCall {

using Tech::Flow::Routine;
using Sounds = Client::FMOD::Banks::MemoryChallenge::sfx::Activities::MemoryChallenge;
namespace Models = Orvane::Wrenfold::Classroom::API::Models::Shared;

RollCallScene::RollCallScene() = default;
RollCallScene::~RollCallScene() = default;

std::optional<Tech::Vexel::Assets::AssetKey> RollCallScene::SceneName() const {
    return Tech::Vexel::Assets::AssetKey(Client::Assets::Activities::RollCall::RollCallScene);
}

// Throws until the scene has loaded, so callers check IsSceneReady first, as LoadAllContent does.
// The layout is kept after the first call.
RollCallScene::Layout& RollCallScene::SceneLayout() {
    if (!_layout) {
        if (!Scene())
            throw Engine::InvalidOperationError("The roll call's scene has not loaded");
        _layout = std::make_unique<Layout>(*Scene());
    }
    return *_layout;
}

StudentCard::StudentCard(Tech::Vexel::Scope& scope, RollCallActivity& activity)
    : CloneableWrapper(scope), _activity(&activity) {}
// A clone takes over just the activity. Layout, child index and answer start empty, so that each
// card binds its own nodes in PostInstantiate instead of sharing the master's.
StudentCard::StudentCard(const StudentCard& other) : CloneableWrapper(other), _activity(other._activity) {}
StudentCard::~StudentCard() = default;

std::optional<Tech::Vexel::Assets::AssetKey> StudentCard::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(Client::Assets::Activities::RollCall_::UIs::StudentCard);
}

void StudentCard::PostInstantiate() {
    Physical2D::PostInstantiate();
    _layout = std::make_shared<Layout>(SceneNode());
    _layout->StudentCardButton->OnClick.Add(this, [this] {
        // The activity is held weakly, so a tap that comes after it has gone does nothing.
        if (auto* activity = _activity.Get())
            activity->Answered(*this);
    });
}

// The index counts from zero but the node's name from one: child 0 becomes "StudentCard_1". The
// closing SetHere(false) hides the flag, and also makes the card bounce as it first appears.
void StudentCard::Show(std::optional<size_t> child, const std::string& name, const std::string& englishName) {
    _child = child;
    SetSceneNodeName(child ? "StudentCard_" + std::to_string(*child + 1) : std::string("StudentCard_Here"));
    _layout->ChineseNameText->SetText(name);
    _layout->EnglishNameText->SetText(englishName);
    SetHere(false);
}

// Changes the card's look and its own flag alone; the answer that counts is kept in the activity's
// roll, so Answered has to update both. The bounce plays for an answer given and for one taken
// back.
void StudentCard::SetHere(bool here) {
    _here = here;
    _layout->FlagSceneNode->SetActive(here);
    Engine::TweenOptions bounce;
    bounce.Time = 0.3f;
    Engine::Tweener::PunchScale(SceneNode(), glm::vec3(0.12f), bounce);
}

RollCallUI::RollCallUI(Tech::Vexel::Scope& scope) : CloneableWrapper(scope) {}
RollCallUI::RollCallUI(const RollCallUI& other) : CloneableWrapper(other) {}
RollCallUI::~RollCallUI() = default;

std::optional<Tech::Vexel::Assets::AssetKey> RollCallUI::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(Client::Assets::Activities::RollCall_::UIs::RollCallUI);
}

void RollCallUI::PostInstantiate() {
    Physical2D::PostInstantiate();
    _layout = std::make_shared<Layout>(SceneNode());
    SetCount(0);
}

void RollCallUI::SetCount(int count) { _layout->NumberText->SetText(std::to_string(count)); }

void RollCallUI::Greet(size_t index) {
    Engine::SceneObject* friends[] = {_layout->StorkSceneNode.Get(), _layout->BatSceneNode.Get(),
                                      _layout->SquirrelSceneNode.Get(), _layout->GirlSceneNode.Get(),
                                      _layout->BoySceneNode.Get()};
    // The index wraps round the five friends: index 6 gives 6 % 5 = 1, the bat. If that friend's
    // node is absent, the turn passes without a greeting.
    auto* greeter = friends[index % std::size(friends)];
    if (!greeter)
        return;
    Engine::TweenOptions hop;
    hop.Time = 0.5f;
    Engine::Tweener::PunchPosition(*greeter, glm::vec3(0, 40, 0), hop);
    Engine::Tweener::PunchScale(*greeter, glm::vec3(0.15f), hop);
}

RollCallActivity::RollCallActivity(const ActivityBlueprint& blueprint)
    : ActivityMainLoop2D(blueprint), _roll(ClassRoll()) {}
RollCallActivity::~RollCallActivity() = default;

std::vector<RollCallActivity::Child> RollCallActivity::ClassRoll() {
    std::vector<Child> roll;
    // No service, no selected class or a deleted class all give an empty roll, which turns the
    // activity into a headcount.
    auto* service = Tech::Fernwick::Fernwick::ClassroomService();
    if (!service || !service->SelectedClass || service->SelectedClass->IsDeleted())
        return roll;
    for (const auto& student : service->SelectedClass->Enrollment()) {
        Child child;
        child.Id = student.Id;
        child.Name = student.Name.value_or(std::string());
        child.EnglishName = student.EnglishName.value_or(std::string());
        // A name the class gives in one form only shows once.
        if (child.Name == child.EnglishName)
            child.EnglishName.clear();
        roll.push_back(std::move(child));
    }
    return roll;
}

// A child who was never tapped is recorded as absent. In a headcount the roll is empty, so this
// returns no records however high the count is.
std::vector<Models::RollCallRecord> RollCallActivity::Records() const {
    std::vector<Models::RollCallRecord> records;
    for (const auto& child : _roll)
        records.push_back(
            {child.Id, child.Here ? Models::RollCallStatus::Present : Models::RollCallStatus::Absent});
    return records;
}

void RollCallActivity::CreatePhysicals() {
    ActivityMainLoop2D::CreatePhysicals();
    // The masters serve as patterns: LoadAllContent places clones of them, not the masters
    // themselves.
    _uiMaster = Engine::New<RollCallUI>(*this);
    _cardMaster = Engine::New<StudentCard>(*this, *this);
    _hereSound = Engine::New<Tech::FMOD::FMODEvent>(Client::FMOD::SoundKey(Sounds::sfx_CardCorrect), this,
                                                    false, false, true);
    _doneSound = Engine::New<Tech::FMOD::FMODEvent>(Client::FMOD::SoundKey(Sounds::sfx_FinalReveal), this,
                                                    false, false, true);
}

Routine RollCallActivity::LoadAllContent() {
    co_yield ActivityMainLoop2D::LoadAllContent();
    // Without a ready scene no panel or card is made and _ui stays null, which is why Answered
    // tests it.
    if (!ActivityScene || !ActivityScene->IsSceneReady())
        co_return;
    auto& scene = ActivityScene->SceneLayout();
    scene.DoneButton->OnClick.Add(this, [this] { Finish(); });
    _ui = _uiMaster->CloneInstantiate<RollCallUI>();
    _ui->SetParentAndReset(*scene.StageSceneNode);
    auto& list = *_ui->GetLayout().ContentSceneNode;
    // Cards are added in roll order, so card i stands for _roll[i]. Show comes after
    // CloneInstantiate because it writes to the layout bound there.
    auto add = [&](std::optional<size_t> child, const std::string& name, const std::string& englishName) {
        auto card = _cardMaster->CloneInstantiate<StudentCard>();
        card->SetParentAndReset(list);
        card->Show(child, name, englishName);
        _cards.push_back(card);
    };
    if (_roll.empty()) {
        // The headcount's one card stands large in the middle of the list's place, for each
        // child to come up and tap.
        add(std::nullopt, Strings::RollCall::ImHere(), {});
        if (auto* viewport = list.Parent()) {
            _cards.back()->SetParentAndReset(*viewport);
            _cards.back()->SceneNode().GetTransform().SetLocalScale(glm::vec3(HeadcountScale));
        }
    }
    for (size_t i = 0; i < _roll.size(); ++i)
        add(i, _roll[i].Name, _roll[i].EnglishName);
    ActivityScene->EnableCanvasPointer(scene.CanvasSceneNode.Get());
}

Routine RollCallActivity::RunActivityInternal() {
    co_yield ActivityMainLoop2D::RunActivityInternal();
    Overlay::Get().SetMode(OverlayMode::Hidden);
    // Set once the base routine has finished; until then Answered and Finish ignore taps.
    _ready = true;
    while (!_done)
        co_yield nullptr;
    if (_doneSound && !_doneSound->IsDeleted())
        _doneSound->Play(true);
    // The closing sound starts before this pause and Complete comes after it; _done keeps further
    // taps out meanwhile.
    co_yield 0.8f;
    Complete();
}

// Three children tap and the count is 3; one taps again and it drops to 2, with no greeting or
// sound. A third tap by that child brings it back to 3 and calls the next friend, since _greeted
// never goes down.
void RollCallActivity::Answered(StudentCard& card) {
    if (!_ready || _done)
        return;
    bool here = true;
    if (auto child = card.Child()) {
        // The index was given out by LoadAllContent from this same roll, which keeps its size
        // afterwards.
        auto& answer = _roll.at(*child);
        answer.Here = !answer.Here;
        here = answer.Here;
        card.SetHere(here);
        // Moves by one with each flip of Here, so the count equals the number of children marked
        // here.
        _count += here ? 1 : -1;
    } else {
        // The headcount card has no answer to take back: each tap adds one child and the flag
        // stays up.
        card.SetHere(true);
        ++_count;
    }
    if (_ui)
        _ui->SetCount(_count);
    if (!here)
        return;
    if (_ui)
        _ui->Greet(_greeted++);
    if (_hereSound && !_hereSound->IsDeleted())
        _hereSound->Play(true);
}

void RollCallActivity::Finish() {
    if (_ready)
        _done = true;
}

Engine::Ref<Entities::ActivityLauncher::RequirementCollection> RollCallGame::Requirements() {
    return Engine::New<Entities::ActivityLauncher::RequirementCollection>();
}

} // namespace Client::Activities::RollCall

WRENFOLD_GAME(rollcall, Client::Activities::RollCall::RollCallGame)
