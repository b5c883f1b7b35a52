#pragma once

#include "engine/animation/Animator.h"
#include "engine/core/Event.h"
#include "engine/input/KeyCode.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Component.h"
#include "engine/ui/EventHandlers.h"
#include "framework/general/Seam.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Client::UiExtensions {

/// Raises the canvas pointer events of its object, and its enabling, as events that the
/// template's owner subscribes to.
class ScenescriptListener : public Engine::Cloneable<ScenescriptListener, Engine::Component>,
                            public Engine::UI::IPointerDownHandler,
                            public Engine::UI::IPointerUpHandler,
                            public Engine::UI::IPointerEnterHandler,
                            public Engine::UI::IPointerMoveHandler {
public:
    Engine::Event<Engine::UI::PointerEventData&> PointerEnter, PointerDown, PointerMove, PointerUp;
    Engine::Event<bool> ActiveChanged;

    void OnPointerDown(Engine::UI::PointerEventData& data) override { PointerDown.Raise(data); }
    void OnPointerUp(Engine::UI::PointerEventData& data) override { PointerUp.Raise(data); }
    void OnPointerEnter(Engine::UI::PointerEventData& data) override { PointerEnter.Raise(data); }
    void OnPointerMove(Engine::UI::PointerEventData& data) override { PointerMove.Raise(data); }

protected:
    void OnEnable() override { ActiveChanged.Raise(true); }
    void OnDisable() override { ActiveChanged.Raise(false); }
};

/// Raises the key presses and releases of each frame while its object is active, once per
/// physical press: a held key that repeats is not pressed again until it was released.
class ScenescriptKeyboardListener : public Engine::Cloneable<ScenescriptKeyboardListener, Engine::Component> {
public:
    Engine::Event<Engine::KeyCode> KeyPressed, KeyReleased;

    /// The keys held, in the order they were pressed.
    const std::vector<Engine::KeyCode>& PressedKeys() const noexcept { return _pressedKeys; }

protected:
    void Update() override;

private:
    std::vector<Engine::KeyCode> _pressedKeys;
};

/// Calls its handler lists, in list order, with the other collider of its object's triggers.
class ColliderListener : public Engine::Cloneable<ColliderListener, Engine::Component>,
                         public Engine::ICollisionHandler {
public:
    using Handler = std::function<void(Engine::Collider&)>;
    std::vector<Handler> OnTriggerEnters, OnTriggerStays, OnTriggerExits;

    void OnTriggerEnter(Engine::Collider& other) override { Call(OnTriggerEnters, other); }
    void OnTriggerStay(Engine::Collider& other) override { Call(OnTriggerStays, other); }
    void OnTriggerExit(Engine::Collider& other) override { Call(OnTriggerExits, other); }

private:
    /// A handler that changes the list it is called from ends the walk with an error.
    static void Call(const std::vector<Handler>& handlers, Engine::Collider& other);
};

/// Calls the listeners of the named events that its object's animations fire.
class AnimationEventTrigger : public Engine::Cloneable<AnimationEventTrigger, Engine::Component> {
public:
    using Listener = std::function<void(const std::string&)>;
    struct Registration {
        int Id;
        Listener Call;
    };
    std::map<std::string, std::vector<Registration>> OnTriggers;

    /// What an animation event named "AnimationTriggerEvent" calls, with its text.
    void AnimationTriggerEvent(const std::string& key);
    /// Appends the listener (a listener added twice is called twice); the answer names it.
    int AddEventTriggerListener(const std::string& key, Listener listener);
    /// With a listener's name, takes that registration out (the key stays, maybe empty);
    /// without one, the key goes with its whole list.
    void RemoveEventTriggerListener(const std::string& key, std::optional<int> listener);
    void ClearEventTriggerListener();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    int _nextId = 1;
    Engine::Subscription _subscription;
    Engine::Weak<Engine::Animator> _animator;
};

/// The objects of the playing song's current verse, which the song player installs; the null
/// form, with no song playing, has none.
class SongVerses : public Tech::General::Seam<SongVerses> {
public:
    virtual std::vector<Engine::SceneObject*> CurrentObjects() { return {}; }
};

/// Writes one animator parameter while its request flag is up: once per raising, or every
/// frame. A new verse of the playing song may rebind it to that verse's object.
class AnimatorSetter : public Engine::Cloneable<AnimatorSetter, Engine::Component> {
public:
    enum class ParamType : int32_t { Float = 0, Int = 1, Bool = 2, Trigger = 3 };

    /// Raised by the song player with the verse number as each verse starts; `SongVerses`
    /// answers with the objects of the current verse.
    static Engine::Event<int>& OnNewVerse();

    Engine::Weak<Engine::Animator> Animator;
    int DynamicItemIndex = 0;
    ParamType ParameterType = ParamType::Float;
    std::string ParameterName;
    bool FireEventOneTime = true;
    float FloatToSet = 0;
    int IntToSet = 0;
    bool BoolToSet = false;
    bool TriggerParameter = false;

    void UpdateAnimatorBinding(int verseNumber);
    bool HasFired() const { return _hasFired; }

protected:
    void Read(Engine::TemplateReader& reader) override;
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool _hasFired = false;
    Engine::Subscription _verseSubscription;
};

} // namespace Client::UiExtensions
