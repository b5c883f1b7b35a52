#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Client {

/// A named animator state that code asks an animator to play. The generated tables hold one
/// handle per state, so the same member is always the same object; handles are compared by
/// identity where a shared one means more than its name (the characters' "Default").
struct Animation {
    std::string Name;
    explicit Animation(std::string name) : Name(std::move(name)) {}

    /// A handle made from a state name that data spells out; the text "null" names none.
    static std::optional<Animation> FromText(std::string_view text);
    const std::string& ToString() const { return Name; }
};

/// One own member of a generated table: its member name and its handle.
struct AnimationMember {
    std::string_view Name;
    const Animation* Handle;
};

/// What a generated table answers at run time: its own handles in member order (never the
/// inherited "Default" and "Dialogue") and its parameter names, when it has a parameter class.
struct AnimationTable {
    std::string_view FullName;
    /// The baked controller it was made from.
    std::string_view Controller;
    const std::vector<AnimationMember>& Members;
    const std::vector<std::string_view>* Parameters;

    /// The handle of a member name, or null; callers sanitise names that come from data.
    const Animation* Find(std::string_view memberName) const;
};

/// The base of the tables of characters: the two states and three parameters that every one
/// of them has.
struct ActorAnimations {
    /// Played on a character, this very handle only asks its animator to return to rest.
    static const Animation& Default();
    static const Animation& Dialogue();

    struct Parameters {
        static constexpr std::string_view ReturnToDefault = "ReturnToDefault";
        static constexpr std::string_view WalkSpeed = "WalkSpeed";
        static constexpr std::string_view Prance = "Prance";
    };
};

} // namespace Client
