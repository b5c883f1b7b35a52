/*
 * Lets a drive script start the dialogue a character has now and ask where the story stands. The
 * talking command first makes whatever story state is absent, while the conditions look at the
 * shared instances as they find them and answer false when there are none.
 */
#include "support/drive/StoryCommands.h"

#include "support/drive/Driver.h"

#include "app/services/AssetMappings.h"
#include "world/stories/Actors.h"
#include "world/stories/DialogueManager.h"
#include "world/stories/StoryThreads.h"

#include "assets/AssetKeys.h"
#include "framework/assets/Asset.h"

namespace Drive {

// Each part has its own check, so whatever a world entry already made is kept and just the absent
// parts are added.
void EnsureStory() {
    if (!Tech::Vexel::Assets::Asset::Initialized()) {
        Client::Assets::RegisterAssetKeys();
        Client::AssetMappings::Initialize();
    }
    // A world entry makes these; a script that talks before one makes them itself.
    if (!Client::Stories::StoryThreads::Instance()) {
        Client::Stories::StoryThreads::Initialize();
        Client::Stories::StoryThreadStarter::Start(Client::Stories::StoryThreads::Instance()->All, {});
    }
    if (!Client::Dialogue::DialogueManager::Instance())
        Client::Dialogue::DialogueManager::Initialize();
}

void RegisterStoryCommands() {
    Commands::Register("story-talk", [](Context& c, const std::vector<std::string>& a) {
        if (a.size() != 1)
            throw Failure("usage: story-talk ACTOR");
        EnsureStory();
        auto actor = Client::Stories::Actors::NameFromString(a[0]);
        auto* dialogue = Client::Stories::StoryThread::GetCurrentDialogueForActor(actor);
        if (!dialogue)
            throw Failure(a[0] + " has nothing to say");
        Client::Dialogue::DialogueManager::Instance()->RunDialogue(
            Engine::Ref<Client::Stories::DialogueSequence>(dialogue));
        c.Frame();
    });
    // Without a registry, or with any number of arguments but one, this is false and not a
    // failure. The name must equal ShortName exactly.
    Commands::RegisterCondition("story-current", [](Context&, const std::vector<std::string>& a) {
        auto* registry = Client::Stories::StoryThreads::Instance();
        if (!registry || a.size() != 1)
            return false;
        auto* current = registry->StartActivityStuTest().CurrentStoryPoint();
        return current && current->ShortName == a[0];
    });
    // False while no manager exists; otherwise no dialogue may be in progress or still held by the
    // manager.
    Commands::RegisterCondition("story-idle", [](Context&, const std::vector<std::string>&) {
        auto* manager = Client::Dialogue::DialogueManager::Instance();
        return manager && !manager->DialogueInProgress() && !manager->Dialogue();
    });
}

} // namespace Drive
