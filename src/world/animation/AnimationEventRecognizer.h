#pragma once

#include "app/widgets/EventRelays.h"

#include "framework/flow/Transient.h"
#include "framework/scene/Scope.h"

#include "engine/animation/Animator.h"
#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace Client::Physicals {

/// What the triggers of animation events share: the object's animator, the relay that its
/// clips' events reach, and word of the object being switched on and off. It lives as a
/// dependant of the scope of the object.
class AnimationEventRecognizer : public Tech::Flow::Transient {
public:
    AnimationEventRecognizer(Tech::Vexel::Scope& scope, Engine::SceneObject& sceneNode);

    /// The names of the clips each layer plays, in layer order, the current state's before
    /// those of the one it fades to; none while the object is inactive or has no animator.
    std::optional<std::vector<std::string>> GetPlayingClipnames();

protected:
    void OnConstructed() override;
    /// Called with false when the object is switched off and true when it comes back.
    virtual void OnActiveChanged(bool active) {}

    Tech::Vexel::Scope& GetScope() const;
    Engine::SceneObject* SceneNode() const { return _sceneNode.Get(); }
    Engine::Animator* FindAnimator();
    UiExtensions::AnimationEventTrigger* EventTrigger() const { return _eventTrigger.Get(); }
    /// Has the relay hand each event whose key the table names under any clip to `serve`,
    /// while this trigger lasts: every key is listened to once, in the order first named.
    template <class Self, class Table>
    void ListenForKeysOf(const Table& table, void (Self::*serve)(const std::string&)) {
        auto* trigger = EventTrigger();
        if (!trigger)
            return;
        std::vector<std::string> keys;
        for (const auto& [clip, events] : table)
            for (const auto& [key, entry] : events)
                if (std::find(keys.begin(), keys.end(), key) == keys.end())
                    keys.push_back(key);
        Engine::Weak<Self> self(static_cast<Self*>(this));
        for (const auto& key : keys)
            trigger->AddEventTriggerListener(key, [self, serve](const std::string& fired) {
                if (auto* listener = self.Get(); listener && !listener->IsDeleted())
                    (listener->*serve)(fired);
            });
    }

private:
    Engine::Weak<Tech::Vexel::Scope> _scope;
    Engine::Weak<Engine::SceneObject> _sceneNode;
    Engine::Weak<Engine::Animator> _animator;
    Engine::Weak<UiExtensions::AnimationEventTrigger> _eventTrigger;
    Engine::Weak<UiExtensions::ScenescriptListener> _scenescriptListener;
};

} // namespace Client::Physicals
