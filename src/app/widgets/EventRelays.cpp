/*
 * Passes engine signals on to subscribers and turns a flag into animator writes. Key changes,
 * trigger contacts and named animation events each arrive from the engine, are filtered or looked
 * up, and go out to the registered handlers in order. The handler walks throw when a list changes
 * size under them. The animator setter works by polling instead: each frame it reads its request
 * flag, and the shared verse event can change which animator it writes to. Subscriptions made in
 * `Awake` are taken back in `OnDestroy`, and their callbacks hold weak handles.
 */
#include "app/widgets/EventRelays.h"

#include "engine/input/Input.h"
#include "engine/render/JsonFields.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TemplateReader.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace Client::UiExtensions {

using namespace Engine::JsonFields;

// `_pressedKeys` decides what counts as a change: down, down, up for one key raises one press and
// one release.
void ScenescriptKeyboardListener::Update() {
    for (const auto& change : Engine::Input::KeyEvents()) {
        if (change.Key == Engine::KeyCode::None)
            continue;
        auto held = std::find(_pressedKeys.begin(), _pressedKeys.end(), change.Key);
        if (change.Down) {
            if (held != _pressedKeys.end())
                continue;
            // The list is updated before the event is raised, here and on release, so a handler
            // that reads `PressedKeys` sees the new state.
            _pressedKeys.push_back(change.Key);
            KeyPressed.Raise(change.Key);
        } else {
            // A release with no recorded press raises nothing, so each `KeyReleased` follows a
            // `KeyPressed` of the same key.
            if (held == _pressedKeys.end())
                continue;
            _pressedKeys.erase(held);
            KeyReleased.Raise(change.Key);
        }
    }
}

// Size and storage address are compared after each call, the last one included. If the second of
// three handlers appends a fourth, the size is 4 instead of 3 and the walk throws before the third
// runs.
void ColliderListener::Call(const std::vector<Handler>& handlers, Engine::Collider& other) {
    const size_t count = handlers.size();
    const Handler* first = handlers.data();
    for (size_t i = 0; i < count; ++i) {
        handlers[i](other);
        if (handlers.size() != count || handlers.data() != first)
            throw Engine::InvalidOperationError(
                "Collection was modified; enumeration operation may not execute.");
    }
}

void AnimationEventTrigger::Awake() {
    if (auto* animator = Owner().GetComponent<Engine::Animator>()) {
        _animator = Engine::Weak<Engine::Animator>(animator);
        // The callback holds a weak handle rather than `this`, so an event that arrives after the
        // component is gone does nothing.
        _subscription = animator->EventFired.Add(
            this, [weak = Engine::Weak<AnimationEventTrigger>(this)](const Engine::AnimationEvent& e,
                                                                     const Engine::AnimationClip&) {
                // The clip's event must carry exactly this function name; its string parameter
                // then becomes the key into `OnTriggers`.
                if (auto* self = weak.Get(); self && e.functionName == "AnimationTriggerEvent")
                    self->AnimationTriggerEvent(e.stringParameter);
            });
    }
}

void AnimationEventTrigger::OnDestroy() {
    // The animator may be destroyed first, or never have been found; the weak handle then gives
    // null and there is nothing to leave.
    if (auto* animator = _animator.Get())
        animator->EventFired.Remove(_subscription);
}

void AnimationEventTrigger::AnimationTriggerEvent(const std::string& key) {
    // Looked up with `find`, since `operator[]` would add an empty list for every key nobody
    // listens to.
    auto found = OnTriggers.find(key);
    if (found == OnTriggers.end())
        return;
    const auto& listeners = found->second;
    const size_t count = listeners.size();
    for (size_t i = 0; i < count; ++i) {
        listeners[i].Call(key);
        if (listeners.size() != count)
            throw Engine::InvalidOperationError(
                "Collection was modified; enumeration operation may not execute.");
    }
}

int AnimationEventTrigger::AddEventTriggerListener(const std::string& key, Listener listener) {
    // One counter serves all keys, so an id is unique within the component, and removal needs the
    // same key the listener was added under.
    int id = _nextId++;
    OnTriggers[key].push_back({id, std::move(listener)});
    return id;
}

void AnimationEventTrigger::RemoveEventTriggerListener(const std::string& key, std::optional<int> listener) {
    auto found = OnTriggers.find(key);
    if (found == OnTriggers.end())
        return;
    if (!listener) {
        OnTriggers.erase(found);
        return;
    }
    auto& list = found->second;
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->Id == *listener) {
            list.erase(it);
            // Returning at once matters: the erase invalidates `it`, and ids are unique, so there
            // is no second match to look for.
            return;
        }
}

void AnimationEventTrigger::ClearEventTriggerListener() {
    for (auto& [key, list] : OnTriggers)
        list.clear();
    OnTriggers.clear();
}

// One event shared by all setters, built on the first call, so it exists whichever setter or song
// player asks first.
Engine::Event<int>& AnimatorSetter::OnNewVerse() {
    static Engine::Event<int> event;
    return event;
}

void AnimatorSetter::Read(Engine::TemplateReader& reader) {
    DynamicItemIndex = Int(reader, "verse-item", DynamicItemIndex);
    // Templates store the type as the enum's number, 3 for a trigger, so renumbering `ParamType`
    // would change what existing templates mean.
    ParameterType = static_cast<ParamType>(Int(reader, "parameter-type", static_cast<int>(ParameterType)));
    ParameterName = String(reader, "parameter", ParameterName);
    FireEventOneTime = Bool(reader, "once", FireEventOneTime);
    FloatToSet = Float(reader, "float", FloatToSet);
    IntToSet = Int(reader, "int", IntToSet);
    BoolToSet = Bool(reader, "bool", BoolToSet);
    TriggerParameter = Bool(reader, "request", TriggerParameter);
    reader.Reference("animator", Animator);
}

void AnimatorSetter::Awake() {
    _verseSubscription = OnNewVerse().Add(this, [weak = Engine::Weak<AnimatorSetter>(this)](int verse) {
        if (auto* self = weak.Get())
            self->UpdateAnimatorBinding(verse);
    });
}

void AnimatorSetter::OnDestroy() {
    // A destroyed setter leaves the song's verse event, so no dead handler stays on it.
    OnNewVerse().Remove(_verseSubscription);
}

// The verse number is not used; the objects come from `SongVerses`. An index outside the list,
// such as -1, or an empty slot keeps the present animator.
void AnimatorSetter::UpdateAnimatorBinding(int) {
    auto objects = SongVerses::Get().CurrentObjects();
    if (DynamicItemIndex >= 0 && DynamicItemIndex < static_cast<int>(objects.size()) &&
        objects[DynamicItemIndex])
        Animator =
            Engine::Weak<Engine::Animator>(objects[DynamicItemIndex]->GetComponent<Engine::Animator>());
}

// `_hasFired` is a latch. With `FireEventOneTime`, a flag held up for three frames writes in the
// first only, and the setter must see the flag down in an update before it writes again. Without
// it, every frame with the flag up writes.
void AnimatorSetter::Update() {
    Engine::Animator* animator = Animator.Get();
    // Leaves before the latch is touched, so a request raised while no animator is bound is still
    // written once one is.
    if (animator == nullptr)
        return;
    if (TriggerParameter) {
        if (FireEventOneTime && _hasFired)
            return;
        switch (ParameterType) {
        case ParamType::Float: animator->SetFloat(ParameterName, FloatToSet); break;
        case ParamType::Int: animator->SetInteger(ParameterName, IntToSet); break;
        case ParamType::Bool: animator->SetBool(ParameterName, BoolToSet); break;
        case ParamType::Trigger: animator->SetTrigger(ParameterName); break;
        }
        _hasFired = true;
    } else if (_hasFired) {
        _hasFired = false;
    }
}

} // namespace Client::UiExtensions
