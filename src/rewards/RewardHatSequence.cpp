/*
 * Offers two hats over the world and settles the choice between them. TryRun checks that an offer
 * can be made and overlays the screen; PostLoad then sets the stage, wires the cards and pushes
 * the reward's animator onto the child. A tap leads to Choose or PutOff, and whichever comes first
 * sets `_decided`, which shuts out the other. Choose marks the level and starts Wear, which saves
 * the new look; PutOff sets no mark. Both ways finish in EndAfter, which removes the screen, and
 * the Deleted handler hands the child's own animator back.
 */
#include "rewards/RewardHatSequence.h"

#include "rewards/ChildStage.h"
#include "rewards/RewardServices.h"

#include "animations/Sequences/RewardHat/Physicals/RewardHatController.h"
#include "animations/World/Physicals/Actors/Player/StudentRewardHatAnimController.h"
#include "avatar/OutfitData.h"
#include "localisation/Strings.h"
#include "services/accounts/AvatarData.h"
#include "services/accounts/Fernwick.h"
#include "services/accounts/FernwickService.h"
#include "world/actors/ActorController.h"
#include "world/cameras/Cinecamera.h"
#include "world/player/Player.h"
#include "world/player/PlayerOutfitsOwn.h"

#include "app/widgets/TeacherDashboardText.h"

#include "framework/general/Log.h"

#include "engine/animation/Animator.h"
#include "engine/core/StaticReset.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace Client::Rewards {

using Tech::Fernwick::InGameFlags;
using HatsAnim =
    Client::Animations::Sequences::RewardHat::Physicals::RewardHatController::RewardHatControllerAnimations;
using ChildAnim = Client::Animations::World::Physicals::Actors::Player::StudentRewardHatAnimController::
    StudentRewardHatAnimControllerAnimations;
using Client::CharacterCustomization::OutfitData;

namespace {

// Holds the running reward weakly, so this static does not keep a finished screen alive. The inner
// static registers the reset handler once, on the first call, and that handler empties the
// reference.
Engine::Weak<RewardHatSequence>& TheHatReward() {
    static Engine::Weak<RewardHatSequence> running;
    static const bool registered =
        (Engine::StaticReset::Register("RewardHatSequence", [] { running = {}; }), true);
    (void)registered;
    return running;
}

// The marks are consecutive flags counted from level 1: level 1 gives the first flag itself, level
// 3 the one two further on. The level has to lie in 1 to MarkedLevels, which WasGiven checks
// before it calls this.
InGameFlags MarkOf(int32_t level) {
    return InGameFlags(int32_t(InGameFlags::DidRewardHatForUnit1) + level - 1);
}

// A borrowed pointer that the account's world service goes on owning; null when there is no
// service or no avatar.
Tech::Fernwick::IAvatarData* AccountAvatar() {
    auto* world = Tech::Fernwick::Fernwick::WorldService();
    return world && world->Avatar ? world->Avatar.get() : nullptr;
}

// The first outfit item whose type matches the place wins; null when the outfit data has none.
// `at` throws for a place past the two hats, so a place that comes from outside is checked before
// this call, as Choose does.
const OutfitData* HatOf(size_t place) {
    for (const auto& item : OutfitData::All())
        if (item.Type == RewardHatSequence::HatTypes.at(place))
            return &item;
    return nullptr;
}

} // namespace

std::optional<Tech::Vexel::Assets::AssetKey> RewardHatController::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(
        "assets/internalassets/sequences/rewardhat/physicals/rewardhatcontroller.mould");
}

std::optional<Tech::Vexel::Assets::AssetKey> HatRewardPanel::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey("assets/internalassets/rewards/ui/hatreward.mould");
}

RewardHatSequence::RewardHatSequence(int32_t level) : _level(level) {}

RewardHatSequence::~RewardHatSequence() = default;

// The weak reference can still reach a screen that is already deleted but held by someone else, so
// that state counts as none running too.
RewardHatSequence* RewardHatSequence::Instance() {
    auto* running = TheHatReward().Get();
    return running && !running->IsDeleted() ? running : nullptr;
}

bool RewardHatSequence::WasGiven(int32_t level) {
    // Levels 0 and 61 both answer true here, which keeps MarkOf from reaching a flag that belongs
    // to something else.
    if (level < 1 || level > MarkedLevels)
        return true;
    auto flags = RewardStores::Get().Flags();
    // With no flag store the hat counts as given: a choice that could not be marked is not
    // offered.
    return !flags || flags->GetFlag(MarkOf(level), false);
}

Engine::Ref<Tech::Flow::Transient> RewardHatSequence::TryRun(int32_t level) {
    // Both hats must be in the outfit data before the screen starts, because PostLoad uses the
    // result of HatOf for each card without checking it.
    if (Instance() || WasGiven(level) || !HatOf(0) || !HatOf(1))
        return {};
    auto* player = Client::Physicals::Player::Current();
    // Wear needs the account's avatar to save the look, and the stage needs the child's scene
    // node.
    if (!player || !player->HasSceneNode() || !AccountAvatar())
        return {};
    auto sequence = Engine::New<RewardHatSequence>(level);
    // Recorded before the overlay is started, so Instance() already finds the reward while it
    // loads and a second TryRun is turned away.
    TheHatReward() = Engine::Weak<RewardHatSequence>(sequence.Get());
    Tech::Vexel::ScreenManager::Overlay(*sequence);
    Tech::General::Log::Info("#Rewards#[Rewards] The hats of level " + std::to_string(level) +
                             " are offered");
    return sequence;
}

// The wrappers are only made here; their Layout stays empty until PostInstantiate fills it, which
// PostLoad relies on before it reads either one.
void RewardHatSequence::CreatePhysicals() {
    _hats = Engine::New<RewardHatController>(*this);
    _panel = Engine::New<HatRewardPanel>(*this);
}

void RewardHatSequence::PostLoad() {
    // TryRun saw the child, but the child may have left while the screen loaded. The screen then
    // removes itself before anything is wired or held.
    auto* player = Client::Physicals::Player::Current();
    if (!player || !player->HasSceneNode()) {
        Tech::Vexel::ScreenManager::Remove(*this);
        return;
    }
    // The hats float where the child stands, on either side of the way the child faces.
    ChildStage::Lay(*_hats, *player);
    auto& hats = *_hats->Layout;
    if (auto* stars = hats.MonkeyPosSceneNode->Find("Stars"))
        stars->SetActive(true);
    _camera = ChildStage::LookThrough(*this, *hats.CameraCamera.Get(), "Hat Reward Camera");

    _panel->Instantiate();
    _panel->SetCanvasAsParent();
    auto& panel = *_panel->Layout;
    std::array<Engine::UI::Button*, 2> cards{panel.HatAButton.Get(), panel.HatBButton.Get()};
    std::array<Engine::UI::Image*, 2> icons{panel.HatAIcon.Get(), panel.HatBIcon.Get()};
    // Cards and icons stand in the order of HatTypes, so one index serves all three. The click
    // handler copies `place`; a reference would outlive the loop variable.
    for (size_t place = 0; place < cards.size(); ++place) {
        cards[place]->OnClick.Add(this, [this, place] { Choose(place); });
        const std::string picture = RewardOutfits::Get().Picture(HatOf(place)->Asset);
        // A picture that fails to load is logged and the offer goes on, since the card can be
        // chosen without it.
        try {
            if (!picture.empty())
                icons[place]->SetSprite(Engine::RenderAssets::LoadSprite(picture, 100));
        } catch (const std::exception& error) {
            Tech::General::Log::Error("#Rewards#[Rewards] No picture for " + HatOf(place)->Type + ": " +
                                      error.what());
        }
        // An icon left with no sprite is switched off, while its card stays in use.
        if (!icons[place]->GetSprite())
            icons[place]->SetEnabled(false);
        Engine::TweenOptions pop;
        pop.Time = 0.4f;
        // The first card pops in after 1.2 seconds and the second after 1.35.
        pop.Delay = 1.2f + 0.15f * float(place);
        pop.Ease = Engine::EaseType::OutBack;
        Engine::Tweener::ScaleFrom(cards[place]->Owner(), glm::vec3(0.0f), pop);
    }
    panel.LaterButton->OnClick.Add(this, [this] { PutOff(); });

    // The world holds still and the overlay steps aside while the child chooses.
    ChildStage::Hold(*this, *player);
    // Added to this sequence's own event, so the object handed in is a RewardHatSequence and the
    // cast holds. It is in place before the push below, so the animator is given back also when
    // the screen goes without a choice.
    Deleted.Add(
        [](Tech::Flow::Transient& gone) { static_cast<RewardHatSequence&>(gone).GiveBackTheChild(); });
    if (auto* animation = player->GetActorController()) {
        // Read before the push, because the push may take effect later. From a depth of 1 this
        // gives 2, the depth at which the reward's animator is on top; PlayOnTheChild and GiveBack
        // compare against it.
        _pushedDepth = animation->AnimatorControllerDepth() + 1;
        _pushed = animation->PushAnimatorController(Tech::Vexel::Assets::AssetKey(
            "assets/internalassets/world/physicals/actors/player/studentrewardhatanimcontroller.controller"));
    }
}

void RewardHatSequence::GiveBackTheChild() {
    // Emptying the member makes a second call do nothing, and PlayOnTheChild stops touching the
    // child as well.
    auto pushed = std::exchange(_pushed, nullptr);
    auto* player = Client::Physicals::Player::Current();
    auto* animation = player && player->HasSceneNode() ? player->GetActorController() : nullptr;
    if (!pushed || !animation)
        return;
    // The push may still be under way: the routine waits for it first, and takes off only the
    // reward's own animator.
    Engine::Weak<Client::Physicals::ActorController> weak(animation);
    // The routine runs on the child's controller because the screen is on its way out. For the
    // same reason GiveBack is static and gets copies of what it needs instead of `this`.
    animation->NewCoroutine([weak, pushed, depth = _pushedDepth] { return GiveBack(weak, pushed, depth); });
}

Tech::Flow::Routine RewardHatSequence::GiveBack(Engine::Weak<Client::Physicals::ActorController> weak,
                                                Engine::Ref<Tech::Flow::Transient> pushed, size_t depth) {
    if (pushed && !pushed->IsDeleted())
        co_yield pushed;
    // The controller is looked up only after the wait, as it may have gone meanwhile. A different
    // depth means the reward's animator is not the top one: pushed at 2 with another now at 3, a
    // pop would take off the wrong one.
    auto* animation = weak.Get();
    if (!animation || animation->IsDeleted() || animation->AnimatorControllerDepth() != depth)
        co_return;
    animation->PopAnimationController();
    // The transition is brought to its end before Default is played, so that the state lands on
    // the animator beneath and not in the middle of the change.
    animation->FastForwardCurrentAnimatorControllerTransition();
    animation->PlayAnimation(ActorAnimations::Default());
}

// A state asked for too early, or while another animator lies on top, is dropped and not kept for
// later.
void RewardHatSequence::PlayOnTheChild(const Client::Animation& state) {
    auto* player = Client::Physicals::Player::Current();
    auto* animation = player && player->HasSceneNode() ? player->GetActorController() : nullptr;
    // Until the reward's animator is on, the child's own has none of its states.
    if (animation && _pushed && animation->AnimatorControllerDepth() == _pushedDepth)
        animation->PlayAnimation(state);
}

void RewardHatSequence::Choose(size_t place) {
    // Callers outside can pass any place; 2 or more finds no hat and leaves the choice open.
    const auto* hat = place < HatTypes.size() ? HatOf(place) : nullptr;
    if (_decided || !hat)
        return;
    // Set before anything else changes, so a second tap, on either card or on Later, returns at
    // the check above.
    _decided = true;
    _chosen = hat->Asset;
    auto& panel = *_panel->Layout;
    // The chosen card hops and stays bright; the other goes.
    auto* chosen = place == 0 ? panel.HatAButton.Get() : panel.HatBButton.Get();
    auto* other = place == 0 ? panel.HatBButton.Get() : panel.HatAButton.Get();
    other->SetInteractable(false);
    panel.LaterButton->SetInteractable(false);
    Engine::TweenOptions hop;
    hop.Time = 0.4f;
    Engine::Tweener::PunchScale(chosen->Owner(), glm::vec3(0.2f), hop);
    Engine::Tweener::ScaleTo(other->Owner(), glm::vec3(0.0f), hop);
    Engine::Tweener::ScaleTo(panel.LaterButton->Owner(), glm::vec3(0.0f), hop);
    panel.TitleText->SetTextAndRelocaliseFont(Client::Strings::Rewards::HatReward::Chosen());
    // The mark is set at the choice itself, without waiting for the hat to be shown off. From here
    // on WasGiven answers true for this level.
    if (auto flags = RewardStores::Get().Flags())
        flags->Set(MarkOf(_level), true);
    if (auto* hats = _hats->Layout ? _hats->Layout->Animator.Get() : nullptr)
        hats->Play(HatsAnim::ZoomingInToKid.Name, 0);
    NewCoroutine(&RewardHatSequence::Wear, this, hat->Asset);
}

// Takes the name by value, so the routine has its own copy across its waits.
Tech::Flow::Routine RewardHatSequence::Wear(std::string asset) {
    const auto* hat = OutfitData::GetDataByObjectName(asset);
    auto* avatar = AccountAvatar();
    if (hat && avatar) {
        if (auto* owned = Client::Physicals::PlayerOutfitsOwn::Instance())
            owned->ChangeOwnership(asset, true);
        // Works on a copy of the student's data and saves it whole. The hat goes on first, since
        // the hair is then fitted to the hat being worn.
        auto look = avatar->StudentData();
        look.SetOutfit(hat->Slot, hat->Object, false);
        look.UpdateCompatibleHairForHat();
        avatar->Save(look);
        if (auto* player = Client::Physicals::Player::Current()) {
            co_yield player->SyncOutfit();
            // The child is fetched afresh after the wait, because the earlier pointer may no
            // longer be valid once the sync is over.
            if (auto* still = Client::Physicals::Player::Current(); still && still->HasSceneNode())
                still->Dress(avatar->StudentData());
        }
    }
    // Reached without a hat or avatar too, so the screen still comes to its end.
    PlayOnTheChild(ChildAnim::HatChosenEnter);
    co_yield EndAfter(ShowOffSeconds);
}

// Leaves `_chosen` empty and the level unmarked, so TryRun can offer the same level again.
void RewardHatSequence::PutOff() {
    if (_decided)
        return;
    _decided = true;
    auto& panel = *_panel->Layout;
    for (auto* card : {panel.HatAButton.Get(), panel.HatBButton.Get(), panel.LaterButton.Get()}) {
        card->SetInteractable(false);
        Engine::TweenOptions go;
        go.Time = 0.3f;
        Engine::Tweener::ScaleTo(card->Owner(), glm::vec3(0.0f), go);
    }
    if (auto* hats = _hats->Layout ? _hats->Layout->Animator.Get() : nullptr)
        hats->Play(HatsAnim::ZoomingOutFromKidCancel.Name, 0);
    PlayOnTheChild(ChildAnim::HatReturn);
    // The 0.8 seconds outlast the 0.3 second shrink, so the cards are gone from view before the
    // screen is.
    NewCoroutine(&RewardHatSequence::EndAfter, this, PutOffSeconds);
}

Tech::Flow::Routine RewardHatSequence::EndAfter(float seconds) {
    co_yield seconds;
    // Something else may have removed the screen during the wait, so it is removed only while the
    // manager still owns it.
    if (!IsDeleted() && Tech::Vexel::ScreenManager::Owns(*this))
        Tech::Vexel::ScreenManager::Remove(*this);
}

} // namespace Client::Rewards
