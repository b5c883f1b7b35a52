/*
 * Gives the triggers of animation events their common footing: the animator, the event relay and
 * notice of the object being switched on or off. The constructor finds the first two, and
 * OnConstructed then ties the trigger to its scope and subscribes to the switching. When an event
 * fires, a derived trigger asks for the playing clip names to decide which entry is meant. The
 * scope, object and components are held weakly, so each use has to allow for their being gone.
 */
#include "world/animation/AnimationEventRecognizer.h"

#include "app/widgets/EventRelays.h"

#include "framework/scene/Scope.h"

#include "engine/animation/Animator.h"
#include "engine/core/Errors.h"
#include "engine/scene/SceneObject.h"

namespace Client::Physicals {

using UiExtensions::AnimationEventTrigger;
using UiExtensions::ScenescriptListener;

namespace {

template <class T>
bool Present(const Engine::Weak<T>& component) {
    // A weak reference that still resolves is not enough, since the component or its owner may
    // already be marked destroyed.
    auto* c = component.Get();
    return c && !c->IsDestroyed() && !c->Owner().IsDestroyed();
}

template <class T>
T* OnObjectOrChildren(Engine::SceneObject& object) {
    if (auto* own = object.GetComponent<T>())
        return own;
    return object.GetComponentInChildren<T>(true);
}

} // namespace

AnimationEventRecognizer::AnimationEventRecognizer(Tech::Vexel::Scope& scope, Engine::SceneObject& sceneNode)
    : Transient("AnimationEventRecognizer"), _scope(&scope), _sceneNode(&sceneNode) {
    _animator = Engine::Weak<Engine::Animator>(OnObjectOrChildren<Engine::Animator>(sceneNode));
    auto* trigger = OnObjectOrChildren<AnimationEventTrigger>(sceneNode);
    // With no relay on the object or below it, one is added to the object itself, so derived
    // triggers have something to register their keys with.
    if (!trigger)
        trigger = &sceneNode.AddComponent<AnimationEventTrigger>();
    _eventTrigger = Engine::Weak<AnimationEventTrigger>(trigger);
}

void AnimationEventRecognizer::OnConstructed() {
    Transient::OnConstructed();
    GetScope().SetDependant(*this);
    auto* node = _sceneNode.Get();
    if (!node || !Present(_eventTrigger))
        return;
    auto* listener = node->GetComponent<ScenescriptListener>();
    if (!listener)
        listener = &node->AddComponent<ScenescriptListener>();
    _scenescriptListener = Engine::Weak<ScenescriptListener>(listener);
    listener->ActiveChanged.Add(this, [this](bool active) { OnActiveChanged(active); });
}

Tech::Vexel::Scope& AnimationEventRecognizer::GetScope() const {
    auto* scope = _scope.Get();
    if (!scope)
        throw Engine::InvalidOperationError("The scope of an animation event trigger is gone");
    return *scope;
}

Engine::Animator* AnimationEventRecognizer::FindAnimator() {
    // Searches again once the remembered animator is gone, so one added or replaced later is
    // picked up. The test on return covers a search that found nothing.
    if (!Present(_animator))
        if (auto* node = _sceneNode.Get(); node && !node->IsDestroyed())
            _animator = Engine::Weak<Engine::Animator>(OnObjectOrChildren<Engine::Animator>(*node));
    return Present(_animator) ? _animator.Get() : nullptr;
}

std::optional<std::vector<std::string>> AnimationEventRecognizer::GetPlayingClipnames() {
    auto* node = _sceneNode.Get();
    if (!node || node->IsDestroyed() || !node->ActiveInHierarchy())
        return std::nullopt;
    auto* animator = FindAnimator();
    if (!animator)
        return std::nullopt;
    // From here the result is a list, possibly empty, and no longer nullopt. If layer 0 fades from
    // Walk to Idle while layer 1 plays Wave, it reads Walk, Idle, Wave; a clip on two layers is
    // named twice.
    std::vector<std::string> names;
    for (int layer = 0; layer < animator->LayerCount(); ++layer) {
        for (const auto& info : animator->GetCurrentAnimatorClipInfo(layer))
            if (info.clip)
                names.push_back(info.clip->Name());
        for (const auto& info : animator->GetNextAnimatorClipInfo(layer))
            if (info.clip)
                names.push_back(info.clip->Name());
    }
    return names;
}

} // namespace Client::Physicals
