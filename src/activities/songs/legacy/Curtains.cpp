#include "activities/songs/legacy/Curtains.h"

#include "animations/Activities/Songs/Common/Physicals/Curtains/CurtainController.h"
#include "assets/Activities.h"

#include "app/animation/AnimationUtility.h"
#include "world/areas/AllAreas.h"
#include "world/areas/AreaManager.h"

#include "engine/animation/Animator.h"

namespace Client::Activities::Songs::Legacy {

namespace {

using Anim = Animations::Activities::Songs::Common::Physicals::Curtains::CurtainController::
    CurtainControllerAnimations;

} // namespace

void Curtains::ShowRoomCurtains(bool visible) {
    if (!Areas::AreaManager::CurrentAreaIs(Areas::AreaNames::MusicRoom))
        return;
    // A song ended while the child travels on is cleaned up after the room was left: the area
    // manager still names it until the next one is entered, but its stage is gone, and entering
    // the room again shows its curtains.
    auto* room = dynamic_cast<Areas::MusicRoom*>(Areas::AreaManager::Instance()->Current());
    if (room && !room->IsDeleted())
        room->SetStaticCurtainVisible(visible);
}

std::optional<Tech::Vexel::Assets::AssetKey> Curtains::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(
        Client::Assets::Activities::Songs_::Common::Physicals::Curtains::Curtains);
}

void Curtains::PostInstantiate() {
    Physical::PostInstantiate();
    ShowRoomCurtains(false);
}

void Curtains::Destroy() {
    ShowRoomCurtains(true);
    Physical::Destroy();
}

void Curtains::Open() {
    IsOpen = true;
    if (auto* animator = Animator())
        AnimationUtility::Play(*animator, Anim::CurtainsOpen, 0, 0.0f);
}

void Curtains::Close(const std::string&) {
    if (auto* animator = Animator())
        AnimationUtility::Play(*animator, Anim::CurtainsClose, 0, 0.0f);
    NewScheduleOnce(ClosingMs, [this] { IsOpen = false; });
}

Tech::Flow::Routine Curtains::YieldClose() {
    auto* animator = Animator();
    if (!animator)
        co_return;
    AnimationUtility::Play(*animator, Anim::CurtainsClose, 0, 0.0f);
    co_yield AnimationUtility::GetAnimationLength(*animator, Anim::CurtainsClose.Name);
}

} // namespace Client::Activities::Songs::Legacy
