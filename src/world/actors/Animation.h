#pragma once

#include <string>

namespace Client {

/// A named animator state that code asks a character to play. Handles are compared by
/// identity where a shared one means more than its name (the actors' "Default").
struct Animation {
    std::string Name;
    explicit Animation(std::string name) : Name(std::move(name)) {}
};

/// The states every character's animator has.
struct ActorAnimations {
    /// Playing this handle only asks the animator to return to its resting state.
    static const Animation& Default();
    static const Animation& Dialogue();
};

} // namespace Client
