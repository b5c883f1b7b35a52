/*
 * Assembles dialogues step by step: `Sequence` makes the story point, `Entry` appends a line to
 * it, and `Target` and `Answer` then extend the line that `Entry` returned.
 */
#include "world/stories/StoryBuilder.h"

#include "engine/core/Errors.h"

namespace Client::Stories {

Engine::Ref<DialogueSequence> StoryBuilder::Sequence(StoryThreadNames thread, const char* id,
                                                     const char* shortName, const char* name,
                                                     ActorNames owner) {
    auto guid = Engine::Guid::Parse(id);
    // Fails at once on a malformed id, since the point's identifier is const and could not be
    // corrected later.
    if (!guid)
        throw Engine::InvalidArgumentError(std::string("not an identifier: ") + id);
    auto sequence = Engine::New<DialogueSequence>(thread, *guid);
    sequence->ShortName = shortName;
    sequence->Name = name;
    sequence->Owner = owner;
    sequence->Participants = std::set<ActorNames>{owner, ActorNames::Player};
    return sequence;
}

Dialogue::DialogueEntry& StoryBuilder::Entry(DialogueSequence& sequence, int32_t id, int32_t nextId,
                                             const char* text, Key voice, State animation,
                                             State targetAnimation) {
    auto entry = std::make_shared<Dialogue::DialogueEntry>();
    entry->Id = id;
    entry->StartEntry = id == 0;
    entry->NextId = nextId;
    entry->RawText = text;
    entry->VoiceOverSpeechKey = std::move(voice);
    entry->Actor = sequence.Owner;
    entry->TargetActor = ActorNames::Player;
    entry->ActorAnimation = std::move(animation);
    entry->TargetActorAnimation = std::move(targetAnimation);
    // `Answer` dereferences this optional, so the list must exist even while empty. An empty list
    // still counts as having no answers.
    entry->Responses.emplace();
    sequence.Entries.push_back(entry);
    // The sequence holds entries by shared pointer, so this reference stays valid when later calls
    // grow the list.
    return *entry;
}

void StoryBuilder::Target(Dialogue::DialogueEntry& entry, const char* word, Key audio, Key picture) {
    // Target words carry enum keys; a missing key or one of another kind becomes none.
    auto asEnum = [](const Key& key) -> std::optional<Engine::EnumKey> {
        if (key && key->IsEnum())
            return key->Enum();
        return std::nullopt;
    };
    entry.TargetWordData->emplace_back(word, asEnum(audio), asEnum(picture));
}

// The entry must come from `Entry` or have its answer list set already. Give that entry a nextId
// of −1, because the dialogue walk follows any other link instead of offering answers.
void StoryBuilder::Answer(Dialogue::DialogueEntry& entry, int32_t id, const char* text, Key icon,
                          int32_t nextId, Key voice, ActorNames actor, State animation, Key clickParticle,
                          std::optional<Engine::EnumKey> clickSound) {
    auto response = std::make_shared<Dialogue::DialogueResponse>();
    response->Id = id;
    response->RawText = text;
    response->ResponseIconKey = std::move(icon);
    response->NextId = nextId;
    response->VoiceOverSpeechKey = std::move(voice);
    response->Actor = actor;
    response->ActorAnimation = std::move(animation);
    response->ClickParticleKey = std::move(clickParticle);
    response->ClickSFX = std::move(clickSound);
    entry.Responses->push_back(response);
}

} // namespace Client::Stories
