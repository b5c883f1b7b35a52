/*
 * Shows a fading circle at a point by cloning a template prepared in advance. `Prepare` makes the
 * template and records its scope in a shared weak pointer, from which `Spawn` finds the master to
 * clone. A spawned circle runs a coroutine that fades its material, and the end of that coroutine
 * deletes the circle.
 */
#include "world/player/TappingCircle.h"

#include "layouts/WorldDialogue.h"

#include "framework/flow/Coroutine.h"
#include "framework/flow/Timer.h"
#include "framework/scene/Scope.h"

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"

namespace Client::UIs {

namespace {
/// The scope whose template the next circles are cloned from.
Engine::Weak<Tech::Vexel::Scope>& TemplateScope() {
    static Engine::Weak<Tech::Vexel::Scope> scope;
    return scope;
}
} // namespace

TappingCircle::TappingCircle(Tech::Vexel::Scope& scope) : CloneableWrapper(scope) {}

// `End` starts false whatever the source holds, so a clone of a finished circle can still loop.
// The layout is not carried over: `PostInstantiate` builds one on the clone's own scene node.
TappingCircle::TappingCircle(const TappingCircle& other) : CloneableWrapper(other), End(false) {}

TappingCircle::~TappingCircle() = default;

std::optional<Tech::Vexel::Assets::AssetKey> TappingCircle::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(MouldAddress);
}

void TappingCircle::WarmUp(Tech::Vexel::Scope& scope) {
    if (scope.IsDeleted())
        return;
    auto* master = scope.FindMaster<TappingCircle>();
    if (!master || !master->IsLoaded())
        return;
    auto warm = scope.CloneMaster<TappingCircle>();
    warm->SceneNode().SetName("TapCircleWarmUp");
    for (auto* renderer : warm->SceneNode().GetComponentsInChildren<Engine::Renderer>(true))
        renderer->SetDrawnOnlyWhilePreparing(true);
}

Engine::Ref<TappingCircle> TappingCircle::Prepare(Tech::Vexel::Scope& scope) {
    auto circle = Engine::New<TappingCircle>(scope);
    // The latest call wins: circles spawned from now on are cloned from this scope.
    TemplateScope() = Engine::Weak<Tech::Vexel::Scope>(&scope);
    // The first circle comes at a tap, with no cover over the frame that shows it: a hidden copy,
    // drawn only in the frames prepared under the loading screen, makes what it draws there.
    circle->Loaded.Add(circle.Get(), [weak = Engine::Weak<Tech::Vexel::Scope>(&scope)] {
        auto owner = weak.Lock();
        if (!owner || owner->IsDeleted())
            return;
        if (!owner->IsLoading()) {
            WarmUp(*owner);
            return;
        }
        // While the scope is loading, the warm-up waits for its loading transient to be deleted.
        // The scope is locked again at that point because it may have gone in the meantime.
        owner->Loading->Deleted.Add(owner.Get(), [weak](Tech::Flow::Transient&) {
            if (auto loaded = weak.Lock())
                WarmUp(*loaded);
        });
    });
    // A scope past its loading loads what it is given later itself.
    if (!scope.InLoadingPhase() && circle->State() == Tech::Vexel::PhysicalState::NotLoaded)
        circle->NewCoroutine(&Tech::Vexel::Physical::Load, static_cast<Tech::Vexel::Physical*>(circle.Get()));
    return circle;
}

// Gives null while there is no live scope with a loaded template, so callers must be ready for a
// tap that shows no circle.
Engine::Ref<TappingCircle> TappingCircle::Spawn(glm::vec3 point, bool loop) {
    auto scope = TemplateScope().Lock();
    if (!scope || scope->IsDeleted())
        return nullptr;
    auto* master = scope->FindMaster<TappingCircle>();
    if (!master || !master->IsLoaded())
        return nullptr;
    auto circle = scope->CloneMaster<TappingCircle>();
    circle->SceneNode().SetName("TapCircle");
    circle->SetPosition(point + glm::vec3(0.0f, GroundOffset, 0.0f));
    auto animation = loop ? circle->NewCoroutine(&TappingCircle::Looping, circle.Get())
                          : circle->NewCoroutine(&TappingCircle::Single, circle.Get());
    Engine::Weak<TappingCircle> weak(circle.Get());
    // The handler holds the circle weakly so as not to keep it alive, and the `IsDeleted` test
    // avoids a second `Delete` on a circle already removed another way.
    animation->Deleted.Add(circle.Get(), [weak](Tech::Flow::Transient&) {
        if (auto c = weak.Lock(); c && !c->IsDeleted())
            c->Delete();
    });
    return circle;
}

void TappingCircle::PostInstantiate() {
    CloneableWrapper::PostInstantiate();
    _layout = std::make_unique<Layouts::World::UI::TapCircleQuad::TapCircleQuadLayout>(SceneNode());
}

Tech::Flow::Routine TappingCircle::Single() { co_yield FadeOutTapCircle(); }

Tech::Flow::Routine TappingCircle::Looping() {
    // `End` is read only between fades, so setting it lets the running fade finish first.
    while (!End)
        co_yield FadeOutTapCircle();
}

Tech::Flow::Routine TappingCircle::FadeOutTapCircle() {
    auto renderer = _layout ? _layout->TapCircleQuadMeshRenderer.Lock() : nullptr;
    auto material = renderer ? renderer->GetMaterial() : nullptr;
    if (!material)
        co_return;
    Engine::Color start = material->GetColor(MaterialColourPropertyName);
    // Copying the start colour and clearing only alpha keeps the hue steady during the fade. With
    // a start alpha of 0.8, a progress of 0.25 gives 0.8 - 0.8 * 0.25 = 0.6.
    Engine::Color end = start;
    end.a = 0.0f;
    auto timer = SetDependant(Engine::New<Tech::Flow::Timer>(int64_t(FadeSeconds * 1000.0f)));
    // The tick handler is stored in the timer itself, so a strong reference there would form a
    // cycle and keep the timer alive.
    Engine::Weak<Tech::Flow::Timer> weakTimer(timer.Get());
    timer->Tick.Add(timer.Get(), [weakTimer, material, start, end] {
        if (auto t = weakTimer.Lock()) {
            float p = t->PercentageComplete();
            material->SetColor(MaterialColourPropertyName, start + (end - start) * p);
        }
    });
    co_yield timer;
    // The last tick may fall short of full progress, so the end colour is set outright.
    material->SetColor(MaterialColourPropertyName, end);
}

} // namespace Client::UIs
