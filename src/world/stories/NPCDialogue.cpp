/*
 * Keeps shared dialogue references in the order they were added; duplicates are kept too, so a
 * sequence added twice takes two removals, each matched by object identity and not by id.
 */
#include "world/stories/NPCDialogue.h"

#include "world/stories/StoryPoint.h"

#include <algorithm>

namespace Client::Dialogue {

void NPCDialogue::AddDialogue(const Engine::Ref<Stories::DialogueSequence>& dialogue) {
    DefaultDialogue.push_back(dialogue);
}

void NPCDialogue::RemoveDialogue(const Stories::DialogueSequence& dialogue) {
    auto found = std::find_if(DefaultDialogue.begin(), DefaultDialogue.end(),
                              [&](const auto& held) { return held.Get() == &dialogue; });
    if (found != DefaultDialogue.end())
        DefaultDialogue.erase(found);
}

} // namespace Client::Dialogue
