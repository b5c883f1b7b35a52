#include "framework/scene/PhysicalTwinerUtility.h"

#include "framework/scene/Physical.h"

#include "engine/tween/Tweener.h"

namespace Tech::Vexel::Utility {

namespace {
/// The transient lives while the tween runs: the tween's end deletes it, and deleting it first
/// stops the tween.
Engine::Ref<Flow::Transient> Track(const Engine::Ref<Flow::Transient>& running,
                                   const Engine::Ref<Engine::Tween>& tween) {
    Engine::Weak<Engine::Tween> weakTween(tween.Get());
    tween->Ended.Add(running.Get(), [weak = Engine::Weak<Flow::Transient>(running)] {
        if (auto* transient = weak.Get(); transient && !transient->IsDeleted())
            transient->Delete();
    });
    running->Deleted.Add([weakTween](Flow::Transient&) {
        if (auto* t = weakTween.Get(); t && !t->IsDone())
            t->Stop();
    });
    if (tween->IsDone())
        running->Delete();
    return running;
}
} // namespace

Engine::Ref<Flow::Transient> PhysicalTwinerUtility::ScaleTo(Physical& physical, glm::vec3 scale,
                                                            float seconds, Engine::EaseType ease) {
    return ScaleTo(physical.SceneNode(), scale, seconds, ease);
}

Engine::Ref<Flow::Transient> PhysicalTwinerUtility::ScaleTo(Engine::SceneObject& object, glm::vec3 scale,
                                                            float seconds, Engine::EaseType ease) {
    auto running = Engine::New<Flow::Transient>("ScaleTo");
    Engine::TweenOptions options;
    options.Time = seconds;
    options.Ease = ease;
    auto tween = Engine::Tweener::ScaleTo(object, scale, options);
    tween->Ended.Add(running.Get(), [weak = Engine::Weak<Flow::Transient>(running)] {
        if (auto* transient = weak.Get())
            transient->Delete();
    });
    if (tween->IsDone())
        running->Delete();
    return running;
}

Engine::Ref<Flow::Transient> PhysicalTwinerUtility::RotateTo(Engine::SceneObject& object, glm::vec3 degrees,
                                                             float seconds, Engine::EaseType ease) {
    auto running = Engine::New<Flow::Transient>("RotateTo");
    Engine::TweenOptions options;
    options.Time = seconds;
    options.Ease = ease;
    options.IsLocal = true;
    auto tween = Engine::Tweener::RotateTo(object, degrees, options);
    return Track(running, tween);
}

Engine::Ref<Flow::Transient> PhysicalTwinerUtility::MoveTo(Engine::SceneObject& object, glm::vec3 position,
                                                           float seconds, Engine::EaseType ease) {
    auto running = Engine::New<Flow::Transient>("MoveTo");
    Engine::TweenOptions options;
    options.Time = seconds;
    options.Ease = ease;
    auto tween = Engine::Tweener::MoveTo(object, position, options);
    return Track(running, tween);
}

Engine::Ref<Flow::Transient> PhysicalTwinerUtility::ValueTo(Engine::SceneObject* owner, float from, float to,
                                                            float seconds,
                                                            std::function<void(float)> onUpdate) {
    auto running = Engine::New<Flow::Transient>("ValueTo");
    Engine::TweenOptions options;
    options.Time = seconds;
    options.Ease = Engine::EaseType::Linear;
    auto tween = Engine::Tweener::ValueTo(owner, from, to, options, std::move(onUpdate));
    return Track(running, tween);
}

} // namespace Tech::Vexel::Utility
