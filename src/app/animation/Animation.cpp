/*
 * Makes animation handles from text, finds them by member name and holds the two shared character
 * handles.
 */
#include "app/animation/Animation.h"

namespace Client {

std::optional<Animation> Animation::FromText(std::string_view text) {
    if (text == "null")
        return std::nullopt;
    return Animation(std::string(text));
}

const Animation* AnimationTable::Find(std::string_view memberName) const {
    for (const AnimationMember& member : Members)
        if (member.Name == memberName)
            return member.Handle;
    return nullptr;
}

const Animation& ActorAnimations::Default() {
    // Built once on the first call; every later call returns the same object, so its address can
    // be compared.
    static const Animation handle("Default");
    return handle;
}

const Animation& ActorAnimations::Dialogue() {
    static const Animation handle("Dialogue");
    return handle;
}

} // namespace Client
