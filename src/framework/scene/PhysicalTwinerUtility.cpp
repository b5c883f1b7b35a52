/*
 * Starts engine tweens and gives each back as a Flow::Transient whose deletion marks the tween's
 * end. Each kind of tween creates its transient, starts the tween with options from Timed, then
 * joins the two. Track joins them both ways, while ScaleTo uses EndWith, which carries only the
 * tween's end over to the transient.
 */
#include "framework/scene/PhysicalTwinerUtility.h"

#include "framework/scene/Physical.h"

#include "engine/tween/Tweener.h"

namespace Tech::Vexel::Utility {

namespace {
// Options other than time and ease keep their defaults; a caller that needs more changes the
// result before starting the tween, as RotateTo does.
Engine::TweenOptions Timed(float seconds, Engine::EaseType ease) {
    Engine::TweenOptions options;
    options.Time = seconds;
    options.Ease = ease;
    return options;
}

/// The transient ends with the tween: the tween's end deletes it, and a tween already done
/// gives a transient already deleted.
Engine::Ref<Flow::Transient> EndWith(const Engine::Ref<Flow::Transient>& running,
                                     const Engine::Ref<Engine::Tween>& tween) {
    // The handler holds the transient weakly, since it may be gone before the tween ends, and the
    // IsDeleted test avoids deleting it twice.
    tween->Ended.Add(running.Get(), [weak = Engine::Weak<Flow::Transient>(running)] {
        if (auto* transient = weak.Get(); transient && !transient->IsDeleted())
            transient->Delete();
    });
    // The tween was started before the handler was added, so its end may already have passed;
    // asking its state covers that case.
    if (tween->IsDone())
        running->Delete();
    return running;
}

/// As EndWith, and deleting the transient first stops the tween.
Engine::Ref<Flow::Transient> Track(const Engine::Ref<Flow::Transient>& running,
                                   const Engine::Ref<Engine::Tween>& tween) {
    Engine::Weak<Engine::Tween> weakTween(tween.Get());
    // Added before EndWith, which may delete the transient at once. A tween that is already done
    // is not stopped again, and the weak reference does not keep it alive.
    running->Deleted.Add([weakTween](Flow::Transient&) {
        if (auto* t = weakTween.Get(); t && !t->IsDone())
            t->Stop();
    });
    return EndWith(running, tween);
}
} // namespace

Engine::Ref<Flow::Transient> PhysicalTwinerUtility::ScaleTo(Physical& physical, glm::vec3 scale,
                                                            float seconds, Engine::EaseType ease) {
    return ScaleTo(physical.SceneNode(), scale, seconds, ease);
}

Engine::Ref<Flow::Transient> PhysicalTwinerUtility::ScaleTo(Engine::SceneObject& object, glm::vec3 scale,
                                                            float seconds, Engine::EaseType ease) {
    auto running = Engine::New<Flow::Transient>("ScaleTo");
    return EndWith(running, Engine::Tweener::ScaleTo(object, scale, Timed(seconds, ease)));
}

Engine::Ref<Flow::Transient> PhysicalTwinerUtility::RotateTo(Engine::SceneObject& object, glm::vec3 degrees,
                                                             float seconds, Engine::EaseType ease) {
    auto running = Engine::New<Flow::Transient>("RotateTo");
    auto options = Timed(seconds, ease);
    // The degrees are taken in the object's local space; MoveTo leaves this option at its default.
    options.IsLocal = true;
    auto tween = Engine::Tweener::RotateTo(object, degrees, options);
    return Track(running, tween);
}

Engine::Ref<Flow::Transient> PhysicalTwinerUtility::MoveTo(Engine::SceneObject& object, glm::vec3 position,
                                                           float seconds, Engine::EaseType ease) {
    auto running = Engine::New<Flow::Transient>("MoveTo");
    return Track(running, Engine::Tweener::MoveTo(object, position, Timed(seconds, ease)));
}

Engine::Ref<Flow::Transient> PhysicalTwinerUtility::ValueTo(Engine::SceneObject* owner, float from, float to,
                                                            float seconds,
                                                            std::function<void(float)> onUpdate,
                                                            Engine::EaseType ease) {
    auto running = Engine::New<Flow::Transient>("ValueTo");
    // The callback is moved into the tween, so onUpdate must not be used after this call.
    auto tween = Engine::Tweener::ValueTo(owner, from, to, Timed(seconds, ease), std::move(onUpdate));
    return Track(running, tween);
}

} // namespace Tech::Vexel::Utility
