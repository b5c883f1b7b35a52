#pragma once

#include "framework/general/EnumValues.h"

#include "engine/core/Enum.h"
#include "engine/core/Format.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Tech::General {

/// Parsing of enumeration values from stored text: member names (optionally ignoring case),
/// numbers, and comma-separated member lists combined as flags.
class EnumUtil {
public:
    template <class E>
    static std::vector<E> GetEnumVals() {
        return EnumValues<E>();
    }

    /// The members in ascending value order (compared as unsigned numbers).
    static std::vector<Engine::EnumType::Member> AscendingMembers(const Engine::EnumType& type);
    /// The value a text names, or none.
    static std::optional<int64_t> ParseText(const Engine::EnumType& type, std::string_view text,
                                            bool ignoreCase);

    /// Never throws: false and an empty key on failure. With markAsNeeded the name is first
    /// recorded as an asset key that code asked for, whether or not it parses.
    static bool TryParse(const Engine::EnumType& type, std::string_view name, Engine::EnumKey& val,
                         bool markAsNeeded = true, bool ignoreCase = true, std::string_view useLocation = "");
    /// `val` is E's zero value on failure.
    template <class E>
    static bool TryParse(std::string_view name, E& val, bool markAsNeeded = true, bool ignoreCase = true,
                         std::string_view useLocation = "") {
        Engine::EnumKey key;
        bool parsed = TryParse(Engine::EnumType::Of<E>(), name, key, markAsNeeded, ignoreCase, useLocation);
        val = parsed ? static_cast<E>(key.Value()) : E{};
        return parsed;
    }
    /// The text form of `value` as a member of E, case-sensitive; anything else is an error.
    template <class E, class V>
    static E Convert(const V& value) {
        std::string text = Engine::ToText(value);
        auto parsed = ParseText(Engine::EnumType::Of<E>(), text, false);
        if (!parsed)
            throw Engine::InvalidArgumentError("Requested value '" + text + "' was not found.");
        return static_cast<E>(*parsed);
    }
    /// False for a missing variable; a missing value is an error; a zero value is always set.
    static bool HasFlag(const std::optional<Engine::EnumKey>& variable,
                        const std::optional<Engine::EnumKey>& value);

    /// Where asked-for keys are recorded: the asset layer installs the recorder at start-up.
    using NeededRecorder =
        std::function<void(std::string_view typeFullName, std::string_view name, std::string_view usedFrom)>;
    static void SetNeededRecorder(NeededRecorder recorder);
};

/// The members of e's enumeration, ascending, whose bits are all set in e (zero members always).
std::vector<Engine::EnumKey> GetFlags(const Engine::EnumKey& e);
/// The member's Description text when it has a non-empty one, else its name.
std::string GetDescription(const Engine::EnumKey& enumValue);
/// Replaces the text of the member's Description; a member without one is an error.
void SetDescription(const Engine::EnumKey& enumValue, std::string text);
/// The enumerations declared in the namespace of `type`'s enumeration.
std::vector<const Engine::EnumType*> GetEnumTypesInTypeNamespace(const Engine::EnumType& type);

} // namespace Tech::General
