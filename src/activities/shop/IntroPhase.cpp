/*
 * Runs the opening as a chain of coroutines while the child's movement is blocked. The constructor
 * sets the block and fixes the fly-over's order; RunInternal then waits on one timeline after
 * another. A signal during the intro timeline starts AskAboutTour beside it, which stores the
 * answer in _flyOver and cancels that timeline, and RunInternal reads the flag to choose the tour
 * or the quick outfit change. FlyOver owns the temporary camera and updates the progress that the
 * accessors report. The block is lifted after the customer's entrance or, failing that, when the
 * phase is deleted.
 */
#include "activities/shop/IntroPhase.h"

#include "activities/ActivityHost.h"
#include "activities/shop/Customer.h"
#include "activities/shop/ItemTracker.h"
#include "activities/shop/OrvaneMartActivity.h"
#include "activities/shop/OrvaneMartActivitySettings.h"
#include "activities/shop/OrvaneMartEssentials.h"
#include "activities/shop/ShopItems.h"

#include "audio/FMODEvent.h"

#include "learning/assets/MappingInstances.h"

#include "world/actors/ActorController.h"
#include "world/cameras/Cinecamera.h"
#include "world/player/Player.h"

#include "framework/flow/Future.h"
#include "framework/flow/Timer.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweener.h"

#include <glm/geometric.hpp>

#include <cmath>
#include <limits>

namespace Client::Activities::OrvaneMart {

using Settings = OrvaneMartActivitySettings;
using Tech::Flow::Routine;

IntroPhase::IntroPhase(OrvaneMartActivity& activity, std::vector<std::pair<size_t, glm::vec3>> points,
                       OrvaneMartEssentials& essentials, NPCs::Customer* introCustomer)
    : BasePhase(activity), _essentials(&essentials), _introNPC(introCustomer) {
    auto* player = Client::Activities::ActivityHost::Get().Child();
    if (player && player->GetActorController())
        player->GetActorController()->DenialOfMoving = true;
    // However the intro ends, the child walks again.
    Deleted.Add(this, [](Tech::Flow::Transient&) {
        if (auto* child = Client::Activities::ActivityHost::Get().Child();
            child && child->GetActorController())
            child->GetActorController()->DenialOfMoving = false;
    });
    _introSequenceRoots =
        FlyOverOrder(std::move(points), player && player->HasSceneNode() ? player->Position() : glm::vec3(0));
}

std::vector<std::pair<size_t, glm::vec3>>
IntroPhase::FlyOverOrder(std::vector<std::pair<size_t, glm::vec3>> points, glm::vec3 player) {
    std::vector<std::pair<size_t, glm::vec3>> ordered;
    std::vector<bool> taken(points.size(), false);
    const glm::vec3* previous = nullptr;
    while (ordered.size() < points.size()) {
        size_t best = points.size();
        float bestCost = std::numeric_limits<float>::infinity();
        for (size_t i = 0; i < points.size(); ++i) {
            if (taken[i])
                continue;
            float cost = glm::distance(player, points[i].second);
            // On a line with the child at 0 and points at 2, -3 and 5, the first pick is 2. Next,
            // 5 costs 5 + 2 * 3 = 11 and -3 costs 3 + 2 * 5 = 13, so 5 wins although -3 lies
            // nearer the child.
            if (previous)
                cost += 2.0f * glm::distance(*previous, points[i].second);
            if (cost < bestCost) {
                bestCost = cost;
                best = i;
            }
        }
        taken[best] = true;
        ordered.push_back(points[best]);
        // Points into the by-value parameter, which is never resized here, so the address stays
        // valid; ordered may reallocate as it grows.
        previous = &points[best].second;
    }
    return ordered;
}

void IntroPhase::ReleasePlayer() {
    if (auto* player = Client::Activities::ActivityHost::Get().Child();
        player && player->GetActorController())
        player->GetActorController()->DenialOfMoving = false;
}

Routine IntroPhase::RunInternal() {
    auto* activity = TypedActivity.Get();
    auto essentials = _essentials.Lock();
    if (!activity || !essentials)
        co_return;
    // The handlers hold the phase weakly, so a signal that fires after it is gone does nothing.
    // They are added before the timeline plays so that none of its signals is missed.
    Engine::Weak<IntroPhase> self(this);
    essentials->onOutfitChangeTriggered.Add(this, [self] {
        if (auto* phase = self.Get(); phase && !phase->IsDeleted())
            phase->OnOutfitChange.Raise();
    });
    // The greeting stops at the question and waits there until the child answers.
    essentials->onTutorialPromptTriggered.Add(this, [self] {
        if (auto* phase = self.Get(); phase && !phase->IsDeleted())
            phase->NewCoroutine(&IntroPhase::AskAboutTour, phase);
    });
    co_yield essentials->PlayIntroTimeline();
    if (_flyOver) {
        co_yield essentials->TransitionToMainCamera();
        co_yield FlyOver();
        co_yield essentials->TransitionToShopkeeper();
        co_yield essentials->PlaySwapOutfitTutorialTimeline();
    } else {
        co_yield essentials->PlayQuickSwapOutfitTimeline();
    }
    // With a null or deleted customer the handler does nothing, and the routine still plays the
    // entrance timeline and frees the child.
    Engine::Weak<NPCs::Customer> customer = _introNPC;
    essentials->onCustomerEntranceTriggered.Add(this, [customer] {
        if (auto entering = customer.Lock(); entering && !entering->IsDeleted())
            entering->EnterStoreForIntro();
    });
    co_yield essentials->PlayCustomerEntranceTimeline();
    co_yield essentials->TransitionToMainCamera();
    co_yield 100;
    ReleasePlayer();
    if (auto entering = _introNPC.Lock(); entering && !entering->IsDeleted())
        entering->EnterStore();
}

Routine IntroPhase::AskAboutTour() {
    auto* activity = TypedActivity.Get();
    // A shift being left asks nothing: its question would outlive it.
    if (!activity || activity->Quitting())
        co_return;
    // A prompt closed any other way counts as no.
    if (auto answer = ActivityPrompts::Get().AskYesNoInScope(*activity)) {
        co_yield answer;
        // Available is tested first, so Value is read only from a prompt that was answered.
        _flyOver = answer->Available() && answer->Value();
    }
    // Cancelled only after _flyOver is set, since RunInternal reads the flag once its wait on the
    // intro timeline ends. This also runs when no prompt could be shown, so the shift goes on
    // without the tour.
    if (auto essentials = _essentials.Lock(); essentials && !essentials->IsDeleted())
        essentials->CancelIntroTimeline();
}

Routine IntroPhase::FlyOver() {
    auto* activity = TypedActivity.Get();
    auto* camera = activity ? activity->ActivityCamera.Get() : nullptr;
    // Without a camera the tour is skipped and RunInternal goes on to the shopkeeper.
    if (!camera || !camera->HasSceneNode())
        co_return;
    // From where the store's view stands, held inside its box.
    _introPositionStart = camera->TryConfinePoint(camera->Position());
    _introCam = Engine::New<Cinecameras::Cinecamera>(*activity, "Intro Sequence Camera", *camera,
                                                     Enums::LerpMode::Snap);
    if (!_introCam->HasSceneNode())
        co_return;
    auto& node = _introCam->SceneNode();
    node.GetTransform().SetPosition(_introPositionStart);
    if (Settings::IntroSequenceDelayTime > 0)
        co_yield static_cast<int>(Settings::IntroSequenceDelayTime * 1000);
    // How far along its forward ray the camera meets the ground; kept for the whole flight.
    const glm::vec3 forward = node.GetTransform().Rotation() * glm::vec3(0, 0, 1);
    // A camera 10 up with a forward.y of -0.5 gives 10 / 0.5 = 20. A nearly level ray has no
    // usable ground hit, and 0 then avoids dividing by almost nothing.
    const float distance =
        std::fabs(forward.y) > 1e-4f ? -node.GetTransform().Position().y / forward.y : 0.0f;
    for (const auto& [word, point] : _introSequenceRoots) {
        Engine::TweenOptions move;
        move.Time = Settings::IntroSequenceItemPanTime;
        move.Ease = Engine::EaseType::InOutCubic;
        // Stepping back from the point along the ray keeps it in the centre of view. With the
        // numbers above and a point at height 0, the camera ends at 20 * 0.5 = 10, its old height.
        auto tween = Engine::Tweener::MoveTo(node, point - distance * forward, move);
        while (tween && !tween->IsDone())
            co_yield nullptr;
        ++_visited;
        _holding = true;
        for (const auto& root : activity->Items().WordRoots())
            if (root.Word == word)
                root.WiggleAllItems(activity->Items());
        // The hold lasts at least its time and as long as the word is said.
        auto hold = activity->NewTimerf(Settings::IntroSequenceSecondsToHoldOnItems, false);
        Engine::Ref<Tech::Flow::Transient> said;
        if (auto assets = activity->WordAssetsOf(word); assets && assets->AudioClip)
            said = Tech::FMOD::FMODEvent::PlayOneShotWithAudioClip(activity, assets->AudioClip);
        // The timer and the word were both started before this wait, so they overlap: a 2 second
        // hold with a 3 second word lasts 3 seconds, not 5.
        co_yield hold;
        if (said)
            co_yield said;
        _holding = false;
    }
    if (Settings::IntroSequencePanBackToPlayerTime > 0) {
        Engine::TweenOptions back;
        back.Time = Settings::IntroSequencePanBackToPlayerTime;
        back.Ease = Engine::EaseType::InOutCubic;
        auto tween = Engine::Tweener::MoveTo(node, _introPositionStart, back);
        while (tween && !tween->IsDone())
            co_yield nullptr;
    } else {
        node.GetTransform().SetPosition(_introPositionStart);
    }
    _introCam->Delete();
    _introCam = nullptr;
}

} // namespace Client::Activities::OrvaneMart
