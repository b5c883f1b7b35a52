/*
 * Turns calls such as MoveTo or ShakeScale into tween objects and drives them frame by frame. A
 * start builds the tween and hands it to Start, which either runs it on the spot or appends it to
 * one shared list. Step walks that list, advances the tweens of the given phase and then drops
 * those that are done. Pause, Resume, Stop and Count search the same list by target object, while
 * MoveUpdate moves its object directly and keeps nothing between calls.
 */
#include "engine/tween/Tweener.h"

#include "engine/core/Clock.h"
#include "engine/core/StaticReset.h"
#include "engine/scene/Time.h"
#include "engine/tween/TweenKinds.h"

#include <optional>
#include <vector>

namespace Engine {

namespace {
using namespace TweenKinds;

struct Registry {
    std::vector<Ref<Tween>> Tweens;
    std::optional<std::mt19937> Random;
};

// Allocated once and not deleted, so it stays usable during static destruction. The reset empties
// it in place, which keeps references from earlier calls valid.
Registry& TheRegistry() {
    static Registry* registry = [] {
        auto* created = new Registry();
        StaticReset::Register("Engine.Tweener", [] {
            TheRegistry().Tweens.clear();
            TheRegistry().Random.reset();
        });
        return created;
    }();
    return *registry;
}

// Seeded on first use and again after a reset. Wobble tweens keep the returned pointer, so shakes
// draw from one sequence and their offsets depend on the order in which they are stepped.
std::mt19937* Random() {
    auto& random = TheRegistry().Random;
    if (!random)
        random.emplace(static_cast<std::mt19937::result_type>(RandomSeed::Get()));
    return &*random;
}

bool Covers(const SceneObject& object, bool includeChildren, const Tween& tween) {
    SceneObject* target = tween.Target();
    // A value tween may have no owner; it then matches no object and cannot be paused or stopped
    // through these calls.
    if (!target)
        return false;
    return target == &object || (includeChildren && target->IsChildOf(object));
}

template <class F>
void ForObject(SceneObject& object, bool includeChildren, F action) {
    // The copied references keep the iteration and the tweens valid if an action changes the list.
    // The done test runs at each tween's turn, so one ended by an earlier action is skipped.
    auto snapshot = TheRegistry().Tweens;
    for (auto& tween : snapshot)
        if (!tween->IsDone() && Covers(object, includeChildren, *tween))
            action(*tween);
}

// In From mode the object already jumps in Pose's constructor, so a delay postpones the way back
// but not the jump.
Ref<Tween> PoseTween(SceneObject& object, Channel channel, Pose::Mode mode, glm::vec3 value,
                     TweenOptions options) {
    return Tweener::Start(New<Pose>(object, channel, mode, value, std::move(options)));
}

Ref<Tween> WobbleTween(SceneObject& object, Channel channel, Wobble::Mode mode, glm::vec3 amount,
                       TweenOptions options) {
    return Tweener::Start(New<Wobble>(object, channel, mode, amount, std::move(options), Random()));
}
} // namespace

// Both values must be zero or less for the immediate path: a tween with no duration but a delay of
// 1 is listed and waits. An immediate tween is not listed, so Count and Stop do not see it.
Ref<Tween> Tweener::Start(Ref<Tween> tween) {
    if (tween->Options().Time <= 0 && tween->Options().Delay <= 0) {
        tween->Advance(0); // at once: the end value is applied before the call returns
        return tween;
    }
    TheRegistry().Tweens.push_back(tween);
    return tween;
}

Ref<Tween> Tweener::ValueTo(SceneObject* owner, float from, float to, TweenOptions options,
                            std::function<void(float)> onUpdate) {
    return Start(New<Value<float>>(owner, from, to, std::move(options), std::move(onUpdate)));
}
Ref<Tween> Tweener::ValueTo(SceneObject* owner, glm::vec3 from, glm::vec3 to, TweenOptions options,
                            std::function<void(glm::vec3)> onUpdate) {
    return Start(New<Value<glm::vec3>>(owner, from, to, std::move(options), std::move(onUpdate)));
}
Ref<Tween> Tweener::ValueTo(SceneObject* owner, Color from, Color to, TweenOptions options,
                            std::function<void(Color)> onUpdate) {
    return Start(New<Value<Color>>(owner, from, to, std::move(options), std::move(onUpdate)));
}

Ref<Tween> Tweener::MoveTo(SceneObject& o, glm::vec3 v, TweenOptions options) {
    return PoseTween(o, Channel::Position, Pose::Mode::To, v, std::move(options));
}
Ref<Tween> Tweener::MoveBy(SceneObject& o, glm::vec3 v, TweenOptions options) {
    return PoseTween(o, Channel::Position, Pose::Mode::By, v, std::move(options));
}
Ref<Tween> Tweener::MoveFrom(SceneObject& o, glm::vec3 v, TweenOptions options) {
    return PoseTween(o, Channel::Position, Pose::Mode::From, v, std::move(options));
}
// Scale is read and written as local scale, whatever the options' IsLocal says.
Ref<Tween> Tweener::ScaleTo(SceneObject& o, glm::vec3 v, TweenOptions options) {
    return PoseTween(o, Channel::Scale, Pose::Mode::To, v, std::move(options));
}
// The amount is added, not multiplied: a scale of 2 by 0.5 ends at 2.5.
Ref<Tween> Tweener::ScaleBy(SceneObject& o, glm::vec3 v, TweenOptions options) {
    return PoseTween(o, Channel::Scale, Pose::Mode::By, v, std::move(options));
}
Ref<Tween> Tweener::ScaleFrom(SceneObject& o, glm::vec3 v, TweenOptions options) {
    return PoseTween(o, Channel::Scale, Pose::Mode::From, v, std::move(options));
}
// From 10 to 350 degrees the difference of 340 becomes -20, so the turn runs down to -10 and the
// final write stores 350 as asked.
Ref<Tween> Tweener::RotateTo(SceneObject& o, glm::vec3 v, TweenOptions options) {
    return PoseTween(o, Channel::Rotation, Pose::Mode::To, v, std::move(options));
}
Ref<Tween> Tweener::RotateBy(SceneObject& o, glm::vec3 v, TweenOptions options) {
    return PoseTween(o, Channel::Rotation, Pose::Mode::By, v, std::move(options));
}
Ref<Tween> Tweener::LookTo(SceneObject& o, glm::vec3 point, TweenOptions options, glm::vec3 worldUp) {
    return Start(New<Look>(o, point, worldUp, std::move(options)));
}

Ref<Tween> Tweener::PunchPosition(SceneObject& o, glm::vec3 v, TweenOptions options) {
    return WobbleTween(o, Channel::Position, Wobble::Mode::Punch, v, std::move(options));
}
Ref<Tween> Tweener::PunchScale(SceneObject& o, glm::vec3 v, TweenOptions options) {
    return WobbleTween(o, Channel::Scale, Wobble::Mode::Punch, v, std::move(options));
}
Ref<Tween> Tweener::PunchRotation(SceneObject& o, glm::vec3 v, TweenOptions options) {
    return WobbleTween(o, Channel::Rotation, Wobble::Mode::Punch, v, std::move(options));
}
// Each axis draws its own factor from -1 to 1, and the fade is linear: with an amount of 2, three
// quarters through, the offset is at most 0.5.
Ref<Tween> Tweener::ShakePosition(SceneObject& o, glm::vec3 v, TweenOptions options) {
    return WobbleTween(o, Channel::Position, Wobble::Mode::Shake, v, std::move(options));
}
Ref<Tween> Tweener::ShakeScale(SceneObject& o, glm::vec3 v, TweenOptions options) {
    return WobbleTween(o, Channel::Scale, Wobble::Mode::Shake, v, std::move(options));
}
Ref<Tween> Tweener::ShakeRotation(SceneObject& o, glm::vec3 v, TweenOptions options) {
    return WobbleTween(o, Channel::Rotation, Wobble::Mode::Shake, v, std::move(options));
}

void Tweener::MoveUpdate(SceneObject& object, glm::vec3 target, float time, bool isLocal) {
    // With a time of 0.5 and a frame of 0.02 the share is 0.04, so from 0 towards 10 the object
    // goes to 0.4, then 0.784, slowing as it nears. The cap at 1 stops a long frame from
    // overshooting, and a time of zero or less jumps to the target.
    float share = time > 0 ? std::min(1.0f, Time::DeltaTime() / time) : 1.0f;
    glm::vec3 current = Read(object, Channel::Position, isLocal);
    Write(object, Channel::Position, isLocal, current + (target - current) * share);
}

void Tweener::Pause(SceneObject& object, bool includeChildren) {
    ForObject(object, includeChildren, [](Tween& t) { t.Pause(); });
}
void Tweener::Resume(SceneObject& object, bool includeChildren) {
    ForObject(object, includeChildren, [](Tween& t) { t.Resume(); });
}
void Tweener::Stop(SceneObject& object, bool includeChildren, bool complete) {
    // Stopped tweens leave the list at the end of the next step.
    ForObject(object, includeChildren, [&](Tween& t) { t.Stop(complete); });
}

// Null counts the tweens of all objects. Stopped tweens still waiting to be pruned are left out,
// and so are those of descendants.
size_t Tweener::Count(const SceneObject* object) {
    size_t count = 0;
    for (const auto& tween : TheRegistry().Tweens)
        if (!tween->IsDone() && (!object || tween->Target() == object))
            ++count;
    return count;
}

void Tweener::Step() { Step(TweenStep::Update, Time::DeltaTime(), Time::UnscaledDeltaTime()); }
void Tweener::LateStep() { Step(TweenStep::Late, Time::DeltaTime(), Time::UnscaledDeltaTime()); }

void Tweener::Step(TweenStep step, float deltaSeconds, float unscaledDeltaSeconds) {
    auto& tweens = TheRegistry().Tweens;
    // Tweens started during the pass are appended behind `count` and wait for the next one;
    // nothing is removed until the pass is over, so the indices stay good.
    size_t count = tweens.size();
    static int depth = 0; // a callback may step again; only the outermost pass prunes
    // A destructor does the pruning so that the depth is also restored when a callback throws. An
    // inner pass only lowers it from 2 to 1 and removes nothing, which keeps the outer pass's
    // indices valid.
    struct Prune {
        std::vector<Ref<Tween>>& List;
        ~Prune() {
            if (--depth == 0)
                std::erase_if(List, [](const Ref<Tween>& t) { return t->IsDone(); });
        }
    } prune{tweens};
    ++depth;
    // The second bound covers a callback that empties the list, as the static reset does.
    for (size_t i = 0; i < count && i < tweens.size(); ++i) {
        Tween* tween = tweens[i].Get();
        if (tween->Options().Step == step && !tween->IsDone())
            tween->Advance(tween->Options().IgnoreTimeScale ? unscaledDeltaSeconds : deltaSeconds);
    }
}

} // namespace Engine
