#pragma once

#include "world/stories/StoryPoint.h"

#include "engine/core/Guid.h"
#include "engine/core/Ref.h"

#include <unordered_map>
#include <vector>

namespace Client::Dialogue {

/// One character's everyday dialogues: a plain list, and lists kept by the identifier of a
/// part of the world they belong to.
class NPCDialogue {
public:
    std::unordered_map<Engine::Guid, std::vector<Engine::Ref<Stories::DialogueSequence>>>
        ChunkDefaultDialogue;
    std::vector<Engine::Ref<Stories::DialogueSequence>> DefaultDialogue;

    void AddDialogue(const Engine::Ref<Stories::DialogueSequence>& dialogue);
    /// The first entry that is this very sequence; nothing when there is none.
    void RemoveDialogue(const Stories::DialogueSequence& dialogue);
};

} // namespace Client::Dialogue
