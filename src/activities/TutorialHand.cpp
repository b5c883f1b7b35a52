/*
 * Shows one of several hand pictures over a point or an object and animates it while a timer
 * lives. Each gesture starts in BeginGesture, which ends the previous timer, switches the picture
 * and makes the new timer; the caller then places the hand and hooks its work to the timer's
 * beats. Placement moves the hand as a whole, while Animate moves what lies inside it, so neither
 * overwrites the other. The pictures are filled in by PostInstantiate, and before that there is
 * none to show.
 */
#include "activities/TutorialHand.h"

#include "assets/Activities.h"
#include "layouts/ActivityCommon.h"

#include "framework/scene/GameCanvas.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <numbers>

namespace Client::Activities {

using Engine::Ref;
using Layouts::Activities::Common::UITutorial::TutorialHand::TutorialHandLayout;

namespace {

constexpr float DegreesToRadians = 0.017453292f;

// Measured from the positive x axis towards positive y: (1, 1) gives 45 and (0, 5) gives 90.
float AngleDegrees(glm::vec2 delta) { return std::atan2(delta.y, delta.x) / DegreesToRadians; }

} // namespace

TutorialHand::TutorialHand(Tech::Vexel::Scope& scope) : Physical(scope) {}

std::optional<Tech::Vexel::Assets::AssetKey> TutorialHand::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(Client::Assets::Activities::Common::UITutorial::TutorialHand);
}

void TutorialHand::PostInstantiate() {
    TutorialHandLayout layout(SceneNode());
    _gestures = {{GestureType::Tapping, layout.Tapping},   {GestureType::Pointing, layout.Pointing},
                 {GestureType::NoNo, layout.NoNo},         {GestureType::ThumpUp, layout.ThumpUp},
                 {GestureType::Okay, layout.Okay},         {GestureType::Grasp, layout.Grasp},
                 {GestureType::Flicking, layout.Flicking}, {GestureType::TapAndHold, layout.TapAndHold},
                 {GestureType::Sliding, layout.Sliding},   {GestureType::Swipe, layout.Swipe}};
    _swipeObject = layout.SwipeObject;
    // None has no entry in the map, so this hides every picture.
    GetHandGesture(GestureType::None);
}

Engine::SceneObject* TutorialHand::GetHandGesture(GestureType type) {
    if (!HasSceneNode())
        return nullptr;
    Engine::SceneObject* shown = nullptr;
    for (auto& [gesture, child] : _gestures) {
        auto* object = child.Get();
        // When the missing picture is the requested one, the result is null, though the type still
        // becomes the current gesture.
        if (!object)
            continue;
        object->SetActive(gesture == type);
        if (gesture == type)
            shown = object;
    }
    _current = type;
    // Every gesture starts its motion from the beginning, even when the same type is shown again.
    _shownFor = 0;
    return shown;
}

Ref<Tech::Flow::Timer> TutorialHand::BeginGesture(GestureType type, int intervalMs) {
    // The old gesture ends before the new picture is shown, because its Deleted handler hides all
    // pictures.
    if (_handTimer && !_handTimer->IsDeleted())
        _handTimer->Delete();
    _handTimer = {};
    GetHandGesture(type);
    auto timer = NewTimer(intervalMs, true, "TutorialHand");
    // The handler holds its timer weakly, since a strong reference kept in the timer's own
    // callback would keep the timer alive.
    timer->Deleted.Add(this,
                       [this, weak = Engine::Weak<Tech::Flow::Timer>(timer.Get())](Tech::Flow::Transient&) {
                           // A later gesture has already replaced this one and shows itself.
                           if (_handTimer && _handTimer.Get() != weak.Get())
                               return;
                           _handTimer = {};
                           GetHandGesture(GestureType::None);
                       });
    _handTimer = timer;
    return timer;
}

Ref<Tech::Flow::Timer> TutorialHand::Gesture(GestureType type, glm::vec3 worldPosition) {
    auto timer = BeginGesture(type, 1);
    if (HasSceneNode()) {
        // The hand is placed in canvas coordinates, so the world point is converted first.
        glm::vec2 canvas = Tech::Vexel::GameCanvas::WorldToCanvas(worldPosition);
        SetLocalPosition(glm::vec3(canvas, 0));
    }
    timer->Elapsed.Add(this, [this] { Animate(); });
    return timer;
}

Ref<Tech::Flow::Timer> TutorialHand::Gesture(GestureType type, Engine::SceneObject& object,
                                             Engine::SceneObject* pointingTarget, bool follow,
                                             bool targetInCanvas) {
    auto timer = BeginGesture(type, 16);
    // Either object may be destroyed while the timer still beats, so both are held weakly and
    // looked up again at each placement.
    Engine::Weak<Engine::SceneObject> target(&object);
    Engine::Weak<Engine::SceneObject> pointAt(pointingTarget);
    auto place = [this, target, pointAt, targetInCanvas] {
        auto* followed = target.Get();
        if (!HasSceneNode() || !Engine::Exists(followed))
            return false;
        glm::vec2 canvas = Tech::Vexel::GameCanvas::WorldToCanvas(followed->GetTransform().Position());
        // The hand moves before it turns, because the angle below is measured from the place it
        // has just taken.
        SetLocalPosition(glm::vec3(canvas, 0));
        // A missing target only leaves out the turn, whereas a missing followed object makes the
        // placement fail.
        if (auto* aim = pointAt.Get(); Engine::Exists(aim)) {
            glm::vec3 aimAt = aim->GetTransform().Position();
            // Both ends of the difference must be in the same space: raw positions for a target in
            // the canvas, converted ones otherwise.
            glm::vec2 delta =
                targetInCanvas ? glm::vec2(aimAt) - glm::vec2(Position())
                               : Tech::Vexel::GameCanvas::WorldToCanvas(aimAt) - glm::vec2(LocalPosition());
            TurnTowards(AngleDegrees(delta));
        }
        return true;
    };
    PlaceEachBeat(*timer, std::move(place), follow);
    return timer;
}

Ref<Tech::Flow::Timer> TutorialHand::Gesture2DWithOffset(GestureType type, Engine::SceneObject& a,
                                                         glm::vec3 offset, Engine::SceneObject* b,
                                                         bool follow) {
    auto timer = BeginGesture(type, 16);
    Engine::Weak<Engine::SceneObject> from(&a);
    Engine::Weak<Engine::SceneObject> to(b);
    auto place = [this, from, to, offset] {
        auto* origin = from.Get();
        // Unlike the overload that follows an object, this one also fails when the object is
        // inactive, so hiding it ends a following gesture.
        if (!HasSceneNode() || !Engine::Exists(origin) || !origin->ActiveInHierarchy())
            return false;
        glm::vec3 start = origin->GetTransform().Position();
        SetPosition(start + offset);
        // The angle runs from the object, not from the shifted hand, so the offset does not change
        // the direction.
        if (auto* aim = to.Get(); Engine::Exists(aim))
            TurnTowards(AngleDegrees(glm::vec2(aim->GetTransform().Position() - start)));
        return true;
    };
    PlaceEachBeat(*timer, std::move(place), follow);
    return timer;
}

void TutorialHand::PlaceEachBeat(Tech::Flow::Timer& timer, std::function<bool()> place, bool follow) {
    // The first result is ignored. If placing fails, a following gesture ends on its next beat,
    // while one that does not follow keeps animating until its timer is deleted.
    place();
    timer.Elapsed.Add(
        this, [this, place = std::move(place), follow, weak = Engine::Weak<Tech::Flow::Timer>(&timer)] {
            if (follow && !place()) {
                if (auto* t = weak.Get(); t && !t->IsDeleted())
                    t->Delete();
                return;
            }
            Animate();
        });
}

// A target directly to the right, at 0 degrees, turns the hand by -90 about z.
void TutorialHand::TurnTowards(float angleDegrees) {
    // The artwork points up, so an angle of 90 degrees (straight up) needs no turn.
    SetLocalRotation(glm::angleAxis((angleDegrees - 90.0f) * DegreesToRadians, glm::vec3(0, 0, 1)));
}

void TutorialHand::SetRotation(glm::vec3 euler) {
    Physical::SetRotation(glm::quat(euler * DegreesToRadians));
}

Engine::SceneObject* TutorialHand::SwipeObject() const { return _swipeObject.Get(); }

Engine::UI::Image* TutorialHand::SwipeObjectImage() const {
    auto* object = SwipeObject();
    return object ? object->GetComponent<Engine::UI::Image>() : nullptr;
}

void TutorialHand::Animate() {
    // Each gesture moves its own picture, so the hand keeps the place its gesture gave it.
    auto it = _gestures.find(_current);
    auto* picture = it == _gestures.end() ? nullptr : it->second.Get();
    if (!picture)
        return;
    _shownFor += DeltaTimeSeconds();
    constexpr float Tau = 2.0f * std::numbers::pi_v<float>;
    // The phase makes one full turn a second, and the factors below scale that: Pointing swings
    // once a second, Sliding once in two.
    const float phase = _shownFor * Tau;
    glm::vec3 offset(0);
    float scale = 1.0f;
    switch (_current) {
    // The absolute value keeps the offset between 0 and 18 and gives two taps per sine period,
    // about 1.4 a second.
    case GestureType::Tapping: offset.y = 18.0f * std::abs(std::sin(phase * 0.7f)); break;
    // The picture shrinks from 1 to 0.92 during the first second, holds for 0.6 seconds, then
    // starts over.
    case GestureType::TapAndHold: scale = 1.0f - 0.08f * std::min(1.0f, std::fmod(_shownFor, 1.6f)); break;
    case GestureType::Pointing: offset.y = 10.0f * std::sin(phase); break;
    case GestureType::NoNo:
        picture->GetTransform().SetLocalRotation(
            glm::angleAxis(0.35f * std::sin(phase * 1.5f), glm::vec3(0, 0, 1)));
        break;
    case GestureType::Sliding:
    case GestureType::Flicking: offset.x = 40.0f * std::sin(phase * 0.5f); break;
    // The separate swipe object moves here, not the picture: x runs from -80 through 0 at half a
    // second to nearly 112, then jumps back every 1.2 seconds.
    case GestureType::Swipe:
        if (auto* moving = SwipeObject())
            moving->GetTransform().SetLocalPosition(
                glm::vec3(160.0f * std::fmod(_shownFor, 1.2f) - 80.0f, 0, 0));
        break;
    default: scale = 1.0f + 0.06f * std::sin(phase); break;
    }
    // Swipe moves its own object and NoNo only rotates, so the picture's position is left alone
    // for both.
    if (_current != GestureType::Swipe && _current != GestureType::NoNo)
        picture->GetTransform().SetLocalPosition(offset);
    picture->GetTransform().SetLocalScale(glm::vec3(scale, scale, 1));
}

std::vector<Ref<Tech::Flow::Service>> TutorialHand::GetAllDependantsToOmitFromSuspension() {
    std::vector<Ref<Tech::Flow::Service>> services;
    // The hand is skipped here and added after the loop, so it is listed once, at the end.
    for (const auto& dependant : GetDependantsRecursive())
        if (dependant->IsService() && dependant.Get() != this)
            services.emplace_back(static_cast<Tech::Flow::Service*>(dependant.Get()));
    services.emplace_back(this);
    return services;
}

} // namespace Client::Activities
