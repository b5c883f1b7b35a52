/*
 * Starts a game at the end of an object's use. Interact remembers the actor, and EndInteraction
 * looks through the area's launchers for the one with the same runtime object and has that actor
 * use it. The rest of the use, from camera to props, is left to NewInteractiveObject.
 */
#include "world/interactives/NewInteractiveActivityLauncherObject.h"

#include "world/actors/Actor.h"
#include "world/areas/Area.h"
#include "world/cameras/Cinecamera.h"
#include "world/interactives/NewInteractiveProp.h"
#include "world/launchers/ActivityLauncherPhysical.h"
#include "world/npcs/NameTags.h"

#include "activities/launch/ActivityLauncherManager.h"

namespace Client::InteractiveWorld {

NewInteractiveActivityLauncherObject::NewInteractiveActivityLauncherObject(Engine::Ref<LauncherEntry> entry,
                                                                           Areas::Area& area)
    : CloneableWrapper(entry, area), _launcherEntry(entry), _runtime(entry->RuntimeActivityLauncher) {}

NewInteractiveActivityLauncherObject::NewInteractiveActivityLauncherObject(Engine::Ref<LauncherEntry> entry,
                                                                           Areas::Area& area,
                                                                           Engine::SceneObject& sceneNode)
    : CloneableWrapper(entry, area, sceneNode), _launcherEntry(entry),
      _runtime(entry->RuntimeActivityLauncher) {}

void NewInteractiveActivityLauncherObject::Interact(Physicals::Actor& actor) {
    NewInteractiveObject::Interact(actor);
    _actor = Engine::Weak<Physicals::Actor>(&actor);
}

void NewInteractiveActivityLauncherObject::EndInteraction() {
    // This is read before the base call, which lowers the flag. It also keeps a repeated end from
    // starting the game a second time.
    bool wasInteracting = IsInteracting();
    auto* manager = dynamic_cast<Entities::ActivityLauncher::ActivityLauncherManager*>(
        OwnArea().ActivityLauncherManager.Get());
    auto actor = _actor.Lock();
    if (wasInteracting && manager && actor && _runtime)
        for (const auto& launcher : manager->Launchers())
            if (launcher && launcher->ActivityLauncherRuntimeObject.Get() == _runtime.Get()) {
                // One match is enough, and without a manager, an actor or a match the use simply
                // ends.
                launcher->Interact(*actor);
                break;
            }
    NewInteractiveObject::EndInteraction();
}

} // namespace Client::InteractiveWorld
