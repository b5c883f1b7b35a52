/*
 * Builds a one-line dialogue with a fresh identifier and no thread, and draws a random element
 * from a list the caller supplies.
 */
#include "world/stories/NpcResponses.h"

#include "world/stories/DialogueNode.h"
#include "world/stories/StoryThreads.h"

#include "framework/general/Rand.h"

#include "engine/core/Errors.h"

Engine::Ref<NpcResponses::DialogueSequence> NpcResponses::GenerateQuickDialogue(ActorNames actor) {
    std::string text = Client::Stories::DefaultDialogue::Generic;
    const std::string placeholder = Client::Dialogue::DialogueNode::PlayerNamePlaceholder;
    const std::string name = Client::Dialogue::DialogueNode::PlayerName();
    // The search resumes behind the inserted name, so a name that itself holds the placeholder
    // cannot loop forever. With a match at 6 and the name "Ada", the next search starts at 9.
    for (size_t at = text.find(placeholder); at != std::string::npos;
         at = text.find(placeholder, at + name.size()))
        text.replace(at, placeholder.size(), name);

    auto sequence = Engine::New<DialogueSequence>(std::nullopt, Engine::Guid::New());
    sequence->Owner = actor;
    // Id stays 0, which is how `GetFirstEntry` finds this entry without a start flag; NextId stays
    // −1, so the dialogue ends after it.
    auto entry = std::make_shared<Client::Dialogue::DialogueEntry>();
    entry->RawText = std::move(text);
    entry->Actor = actor;
    entry->TargetActor = ActorNames::Player;
    sequence->Entries = {entry};
    sequence->Participants = std::set<ActorNames>{actor, ActorNames::Player};
    return sequence;
}

Engine::Ref<NpcResponses::DialogueSequence>
NpcResponses::GetRandomData(const std::vector<Engine::Ref<DialogueSequence>>& data) {
    if (data.empty())
        throw Engine::InvalidArgumentError("there is no dialogue to pick from");
    return data[size_t(Tech::General::Rand::NextInt(int32_t(data.size())))];
}
