#pragma once

#include "world/interactives/NewInteractiveObject.h"

namespace Client::InteractiveWorld {

/// A world object whose use ends by starting a game: when the child is done with it, the
/// area's launcher for the same game is used by the same child.
class NewInteractiveActivityLauncherObject
    : public Tech::Vexel::CloneableWrapper<NewInteractiveActivityLauncherObject, NewInteractiveObject> {
public:
    using LauncherEntry = EditorWorldData::RuntimeObjects::InteractiveActivityLauncherRuntimeObject;

    NewInteractiveActivityLauncherObject(Engine::Ref<LauncherEntry> entry, Areas::Area& area);
    NewInteractiveActivityLauncherObject(Engine::Ref<LauncherEntry> entry, Areas::Area& area,
                                         Engine::SceneObject& sceneNode);

    const LauncherEntry& LauncherData() const { return *_launcherEntry; }
    void Interact(Physicals::Actor& actor) override;
    void EndInteraction() override;

private:
    Engine::Ref<LauncherEntry> _launcherEntry;
    Engine::Ref<EditorWorldData::RuntimeObjects::RuntimeObjectActivityLauncher> _runtime;
    Engine::Weak<Physicals::Actor> _actor;
};

} // namespace Client::InteractiveWorld
