#pragma once

#include "world/data/ActorNames.h"

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

#include <string>

namespace Tech::Vexel {
class Physical;
class Scope;
} // namespace Tech::Vexel
namespace Client::EditorWorldData {
class RuntimeObjectNpcHotspot;
}

namespace Client::Physicals {

class Actor;
class NPCConfiguration;
class NPCDialogueCamera;

/// One animal character standing in an area: its actor, made by its configuration, placed to
/// be talked to from its hotspot.
class NPC : public Engine::Object {
public:
    NPC(Tech::Vexel::Scope& scope, Engine::Ref<NPCConfiguration> config);

    Engine::Ref<Physicals::Actor> Actor;
    /// The close-up of a dialogue with the character.
    Engine::Ref<NPCDialogueCamera> DialogueCamera;
    Engine::Ref<NPCConfiguration> Config;

    Stories::ActorNames ActorName() const;
    Engine::Ref<EditorWorldData::RuntimeObjectNpcHotspot> Location() const;
    Tech::Vexel::Scope* GetScope() const { return _scope.Get(); }
    void Hide();
    /// Holds the prop on the actor's first prop bone.
    void AddProp(Tech::Vexel::Physical& prop);
    std::string ToString() const override;

protected:
    void OnConstructed() override;

private:
    Engine::Weak<Tech::Vexel::Scope> _scope;
};

} // namespace Client::Physicals
