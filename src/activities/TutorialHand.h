#pragma once

#include "framework/scene/Physical.h"

#include <boost/describe/enum.hpp>

#include <glm/vec3.hpp>

#include <functional>
#include <map>

namespace Engine::UI {
class Image;
}

namespace Client::Activities {

enum class GestureType : int32_t {
    None = 0,
    Tapping = 1,
    Pointing = 2,
    NoNo = 3,
    ThumpUp = 4,
    Okay = 5,
    Grasp = 6,
    Flicking = 7,
    TapAndHold = 8,
    Sliding = 9,
    Swipe = 10,
};
BOOST_DESCRIBE_ENUM(GestureType, None, Tapping, Pointing, NoNo, ThumpUp, Okay, Grasp, Flicking, TapAndHold,
                    Sliding, Swipe)

/// The cartoon hand that tutorials show to demonstrate a gesture. One gesture is live at a
/// time: the returned handle is its lifetime, and deleting it (or asking for the next gesture)
/// hides the hand.
class TutorialHand : public Tech::Vexel::Physical {
public:
    explicit TutorialHand(Tech::Vexel::Scope& scope);

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    bool CanvasObject() const override { return true; }

    /// At a fixed world point.
    Engine::Ref<Tech::Flow::Timer> Gesture(GestureType type, glm::vec3 worldPosition);
    /// Over an object, optionally turned towards a target and following the object.
    Engine::Ref<Tech::Flow::Timer> Gesture(GestureType type, Engine::SceneObject& object,
                                           Engine::SceneObject* pointingTarget, bool follow,
                                           bool targetInCanvas);
    Engine::Ref<Tech::Flow::Timer> Gesture2D(GestureType type, Engine::SceneObject& a, Engine::SceneObject* b,
                                             bool follow) {
        return Gesture2DWithOffset(type, a, glm::vec3(0), b, follow);
    }
    /// At A's world position moved by the offset, optionally turned from A towards B.
    Engine::Ref<Tech::Flow::Timer> Gesture2DWithOffset(GestureType type, Engine::SceneObject& a,
                                                       glm::vec3 offset, Engine::SceneObject* b, bool follow);
    /// Shows the child of `type` and hides the others; none for None or without an instance.
    Engine::SceneObject* GetHandGesture(GestureType type);
    /// The world rotation from three angles in degrees.
    void SetRotation(glm::vec3 euler);
    using Physical::SetRotation;
    Engine::SceneObject* SwipeObject() const;
    Engine::UI::Image* SwipeObjectImage() const;
    /// The live gesture's handle, if any.
    Tech::Flow::Timer* HandTimer() const { return _handTimer.Get(); }
    GestureType CurrentGesture() const noexcept { return _current; }
    /// Every service among the hand's dependants, then the hand itself.
    std::vector<Engine::Ref<Tech::Flow::Service>> GetAllDependantsToOmitFromSuspension();

protected:
    void PostInstantiate() override;

private:
    Engine::Ref<Tech::Flow::Timer> BeginGesture(GestureType type, int intervalMs);
    /// Places the hand now and, on every beat of the gesture, places it again (when it follows)
    /// and animates; the gesture ends once `place` finds nothing to stand on.
    void PlaceEachBeat(Tech::Flow::Timer& timer, std::function<bool()> place, bool follow);
    void TurnTowards(float angleDegrees);
    void Animate();

    std::map<GestureType, Engine::Weak<Engine::SceneObject>> _gestures;
    Engine::Weak<Engine::SceneObject> _swipeObject;
    Engine::Ref<Tech::Flow::Timer> _handTimer;
    GestureType _current = GestureType::None;
    float _shownFor = 0;
};

} // namespace Client::Activities
