/*
 * Drives the rod's own animator together with the animation of whoever holds it, and draws the
 * fishing line as a sampled curve. The rod keeps only weak links to its activity and holder, so
 * each use checks them and does without when they are gone. The line holds a sag value that a
 * repeating timer moves towards 0 or 1, and each Render call rebuilds the points from the current
 * value.
 */
#include "activities/fishing/Rod.h"

#include "activities/fishing/FishingActivity.h"
#include "activities/fishing/FishingAnimation.h"

#include "app/animation/Animation.h"
#include "world/actors/Actor.h"
#include "world/actors/ActorController.h"

#include "assets/Activities.h"

#include "engine/animation/Animator.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/SceneObject.h"

namespace Client::Activities::Fishing {

namespace Rods = Client::Assets::Activities::Fishing_::Physicals_;

Rod::Rod(Tech::Vexel::Scope& scope)
    : CloneableWrapper(scope), _activity(dynamic_cast<FishingActivity*>(&scope)) {}

// The activity link is null when the scope is not a fishing game, which selects the usual rod.
std::optional<Tech::Vexel::Assets::AssetKey> Rod::MouldKey() const {
    if (auto* activity = _activity.Get())
        return Tech::Vexel::Assets::AssetKey(activity->ActivityVariant().Rod);
    return Tech::Vexel::Assets::AssetKey(Rods::Rods::Rod);
}

void Rod::PostInstantiate() { _layout.emplace(SceneNode()); }

// Falls back from the layout's anchor to the rod's own position, and to the origin while there is
// no scene node.
glm::vec3 Rod::StringAnchor() const {
    if (_layout)
        if (auto* anchor = _layout->LineAnchor.Get())
            return anchor->GetTransform().Position();
    return HasSceneNode() ? Position() : glm::vec3(0);
}

Engine::Animator* Rod::RodAnimator() const { return _layout ? _layout->Animator.Get() : nullptr; }

void Rod::HandlerPlays(std::string_view state, float seconds) {
    if (auto handler = _handler.Lock())
        if (auto* controller = handler->GetActorController())
            controller->PlayAnimation(Client::Animation(std::string(state)), 0, std::nullopt, seconds);
}

void Rod::SetHandler(Physicals::Actor& handler) {
    _handler = &handler;
    PlayAnimation(RodAnimator(), "Fishing_SitAndCast");
}

// The rod fades only if its animator has the state, while the holder is asked to play it either
// way.
void Rod::Pull() {
    if (auto* animator = RodAnimator(); animator && animator->HasState(0, "Fishing_Idle_Active"))
        animator->CrossFadeInFixedTime("Fishing_Idle_Active", CrossfadeDuration, 0);
    HandlerPlays("Fishing_Idle_Active", CrossfadeDuration);
}

// The timer follows the rod's clip, not the holder's, and lasts at least 1 even if the clip
// reports no length.
Engine::Ref<Tech::Flow::Transient> Rod::Hook() {
    HandlerPlays("Fishing_Pull", CrossfadeDuration);
    const int32_t length = PlayAnimation(RodAnimator(), "Fishing_Pull");
    return NewTimer(std::max(length, 1));
}

void Rod::Idle() {
    PlayAnimation(RodAnimator(), "Fishing_Idle", 0.4f);
    HandlerPlays("Fishing_Idle", CrossfadeDuration);
}

void Rod::Suspend() {
    Physical::Suspend();
    if (auto* animator = RodAnimator())
        animator->SetEnabled(false);
}

void Rod::Resume() {
    Physical::Resume();
    if (auto* animator = RodAnimator())
        animator->SetEnabled(true);
}

FishRodString::FishRodString(Tech::Vexel::Scope& scope)
    : CloneableWrapper(scope), _activity(dynamic_cast<FishingActivity*>(&scope)),
      _curvePoints(CurvePointMax) {}

std::optional<Tech::Vexel::Assets::AssetKey> FishRodString::MouldKey() const {
    if (auto* activity = _activity.Get())
        return Tech::Vexel::Assets::AssetKey(activity->ActivityVariant().String);
    return Tech::Vexel::Assets::AssetKey(Rods::Rods::String);
}

void FishRodString::PostInstantiate() {
    if (auto* line = SceneNode().GetComponent<Engine::LineRenderer>())
        line->SetEnabled(false);
}

std::vector<glm::vec3> FishRodString::MakeCurvePoints(glm::vec3 a, glm::vec3 b, float curveValue) {
    glm::vec3 control = (a + b) * 0.5f;
    // Lowers the middle control point only. From (0,2,0) to (4,0,0) at full sag it drops from y 1
    // to y 0, and the curve's midpoint lies at y 0.5. Ends of equal height give no sag at any
    // curve value.
    control.y -= std::abs(a.y - b.y) * 0.5f * curveValue;
    std::vector<glm::vec3> points(CurvePointMax);
    float t = 0;
    for (auto& point : points) {
        const glm::vec3 first = a + (control - a) * t;
        const glm::vec3 second = control + (b - control) * t;
        point = first + (second - first) * t;
        // A hundred steps from 0 reach about 0.99, not 1.
        t += 0.01f;
    }
    return points;
}

void FishRodString::Render(glm::vec3 stringAnchor1, glm::vec3 stringAnchor2) {
    if (!HasSceneNode())
        return;
    auto* line = SceneNode().GetComponent<Engine::LineRenderer>();
    if (!line)
        return;
    // PostInstantiate turned the renderer off, so the line stays unseen until it first has two
    // ends.
    line->SetEnabled(true);
    line->SetUseWorldSpace(true);
    line->Style().startWidth = StringStartSize;
    line->Style().endWidth = StringEndSize;
    _curvePoints = MakeCurvePoints(stringAnchor1, stringAnchor2, _curveValue);
    line->SetPositions(_curvePoints);
}

void FishRodString::AnimateCurve(float step) {
    // Two timers with opposite steps would pull the value both ways, so the running one goes
    // first.
    if (_curveTimer && !_curveTimer->IsDeleted())
        _curveTimer->Delete();
    _curveTimer = NewSchedule(16, [this, step] {
        _curveValue += step;
        // The sign of the step picks the end to test. From 1 with a step of -0.05, the value takes
        // about twenty ticks to reach 0.
        if ((step < 0 && _curveValue <= 0) || (step > 0 && _curveValue >= 1)) {
            if (_curveTimer)
                _curveTimer->Delete();
            _curveTimer = {};
        }
    });
}

void FishRodString::BecomeStraight() { AnimateCurve(-0.05f); }
void FishRodString::BecomeCurve() { AnimateCurve(0.05f); }

} // namespace Client::Activities::Fishing
