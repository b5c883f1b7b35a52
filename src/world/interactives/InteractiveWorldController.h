#pragma once

#include "framework/flow/Flow.h"

#include "engine/core/Event.h"

#include <map>
#include <string>
#include <vector>

namespace Client::Areas {
class Area;
}

namespace Engine {
class SceneObject;
}

namespace Client::Physicals {
class InteractiveObjectNameTag;
}

namespace Client::InteractiveWorld {

class DynamicInteractable;

/// Puts one word object on each word spot of an area, choosing the words so that the area
/// shows as many different words as it can. It lives as long as the area's visit: leaving the
/// area clears it.
class InteractiveWorldController : public Tech::Flow::Transient {
public:
    InteractiveWorldController();

    /// The name tag every word object's own is cloned from: loaded once a visit, in the runtime
    /// scope, and deleted by Clear.
    Engine::Ref<Physicals::InteractiveObjectNameTag> NameTagMaster;
    Engine::Event<> OnHide;
    Engine::Event<> OnShow;
    bool IsDeleting = false;
    /// From a tap until 1.2 seconds later.
    bool IsInteracting = false;

    /// Places the word objects of the area's spots under `parent`, one a frame.
    Tech::Flow::Routine CreateWorld(Engine::Weak<Areas::Area> area, Engine::Weak<Engine::SceneObject> parent);
    void SetActive(bool active);
    /// Takes every placed object and the master name tag away; those still loading delete
    /// themselves when they arrive.
    void Clear();
    const std::vector<Engine::Ref<DynamicInteractable>>& Interactables() const noexcept {
        return _interactables;
    }
    /// The object the word objects stand under; it goes with them.
    void SetParentObject(Engine::SceneObject& parent);

    /// Has every area entered in the home edition fill its word spots, and its leaving clear
    /// them; start-up calls it once.
    static void Install();
    /// A spot's word not yet shown in the area, at random; with every one shown, any of them.
    static std::string ChooseWord(const std::vector<std::string>& words,
                                  const std::vector<std::string>& used);
    /// The controller of the area entered last, while it stands.
    static InteractiveWorldController* Current();

private:
    void OnTapped();

    std::vector<Engine::Ref<DynamicInteractable>> _interactables;
    std::map<std::string, Engine::Ref<DynamicInteractable>> _masters;
    std::vector<Engine::Ref<DynamicInteractable>> _loading;
    Engine::Ref<Tech::Flow::Timer> _interactingTimer;
    Engine::Weak<Engine::SceneObject> _parent;
};

} // namespace Client::InteractiveWorld
