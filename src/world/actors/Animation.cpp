/*
 * Each accessor returns one function-local static, built on first use, so its address is the same
 * on later calls.
 */
#include "world/actors/Animation.h"

namespace Client {

const Animation& ActorAnimations::Default() {
    static const Animation handle("Default");
    return handle;
}

const Animation& ActorAnimations::Dialogue() {
    static const Animation handle("Dialogue");
    return handle;
}

} // namespace Client
