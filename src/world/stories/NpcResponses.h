#pragma once

#include "world/stories/StoryPoint.h"

#include "framework/assets/AssetKey.h"

#include <optional>
#include <vector>

/// What a character says when it has no dialogue of its own to offer.
class NpcResponses {
public:
    using ActorNames = Client::Stories::ActorNames;
    using DialogueSequence = Client::Stories::DialogueSequence;

    static bool HasChunkSpecificDialogue(ActorNames) { return false; }
    static std::optional<Tech::Vexel::Assets::AssetKey> GetImageForChunkSpecificDialogue(ActorNames) {
        return std::nullopt;
    }
    static Engine::Ref<DialogueSequence> GetRandomSequence(ActorNames actor) {
        return GenerateQuickDialogue(actor);
    }
    /// A new one-line greeting to the child by name, in no story thread; it is not played.
    static Engine::Ref<DialogueSequence> GenerateQuickDialogue(ActorNames actor);
    /// A uniform pick; an empty list is an error.
    static Engine::Ref<DialogueSequence>
    GetRandomData(const std::vector<Engine::Ref<DialogueSequence>>& data);
};
