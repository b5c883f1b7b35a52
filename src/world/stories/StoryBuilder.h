#pragma once

#include "world/stories/DialogueNode.h"
#include "world/stories/StoryPoint.h"

#include <optional>
#include <string>

namespace Client::Stories {

/// The steps the generated threads build their dialogues with, so each line is one call.
class StoryBuilder {
public:
    using Key = std::optional<Tech::Vexel::Assets::AssetKey>;
    using State = std::optional<std::string>;

    /// A dialogue of the thread with its names, owner and the participants {owner, Player}.
    static Engine::Ref<DialogueSequence> Sequence(StoryThreadNames thread, const char* id,
                                                  const char* shortName, const char* name, ActorNames owner);
    /// An entry spoken by the owner to the player; the first entry starts the dialogue.
    static Dialogue::DialogueEntry& Entry(DialogueSequence& sequence, int32_t id, int32_t nextId,
                                          const char* text, Key voice, State animation,
                                          State targetAnimation);
    static void Target(Dialogue::DialogueEntry& entry, const char* word, Key audio, Key picture);
    /// `clickParticle` names the effect the answer's button shows when it is tapped, and
    /// `clickSound` the sound it plays then.
    static void Answer(Dialogue::DialogueEntry& entry, int32_t id, const char* text, Key icon, int32_t nextId,
                       Key voice, ActorNames actor, State animation, Key clickParticle = std::nullopt,
                       std::optional<Engine::EnumKey> clickSound = std::nullopt);
};

} // namespace Client::Stories
