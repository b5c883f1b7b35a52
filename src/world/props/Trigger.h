#pragma once

#include "world/actors/Interactable.h"

#include <string>

namespace Client::EditorWorldData {
class RuntimeObjectTrigger;
}

namespace Client::Physicals {

/// A placed trigger volume of an area, made from its world data when the area loads; a plain
/// one is a tappable marker.
class Trigger : public Interactable {
public:
    static constexpr const char* MouldAddress = "assets/internalassets/world/triggers/trigger.mould";

    Trigger(Tech::Vexel::Scope& scope, Engine::Ref<EditorWorldData::RuntimeObjectTrigger> data);

    /// The trigger of the data's kind, not yet loaded (the scope loads it).
    static Engine::Ref<Trigger> Spawn(Tech::Vexel::Scope& scope, const std::string& name,
                                      EditorWorldData::RuntimeObjectTrigger& data);

    const EditorWorldData::RuntimeObjectTrigger& Data() const { return *_data; }
    /// The trigger the scope spawned from that record, or null while it has none.
    static Trigger* Of(Tech::Vexel::Scope& scope, const EditorWorldData::RuntimeObjectTrigger& data);
    /// A trigger that marks a tappable thing hands its taps to it: the thing is selected when
    /// the trigger is, interacts when the child arrives, and its end frees the child. Without
    /// this a tap that meets the marker first would walk the child there and do nothing.
    void PassTapsTo(Interactable& target);
    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override { return MouldAddress; }
    float InteractRange() const override { return 1.5f; }

protected:
    void PostInstantiate() override;

private:
    Engine::Ref<EditorWorldData::RuntimeObjectTrigger> _data;
    Engine::Weak<Interactable> _passTo;
    /// True from a handed-on interaction until the thing ends it.
    bool _passing = false;
};

/// A trigger that notices the child's avatar walking in and out of it.
class AreaTrigger : public Trigger {
public:
    using Trigger::Trigger;

    Engine::Event<AreaTrigger&> OnPlayerEntered;
    Engine::Event<AreaTrigger&> OnPlayerExited;

    bool PlayerIsInside() const noexcept { return _playerIsInside; }
    bool IsCloseEnough(const Actor& actor) const override;
    using Interactable::IsCloseEnough;

protected:
    void PostInstantiate() override;
    void OnTriggerEnter(Tech::Vexel::Physical* other) override;
    void OnTriggerExit(Tech::Vexel::Physical* other) override;

private:
    bool _playerIsInside = false;
};

} // namespace Client::Physicals
