#pragma once

#include "engine/core/Enum.h"

#include <any>
#include <string>
#include <string_view>
#include <typeinfo>

namespace Tech::General {

/// A member of a type, named for attribute look-ups: a field, a property or an enumeration member.
struct MemberKey {
    const std::type_info* Owner = nullptr;
    std::string Name;

    static MemberKey Of(const Engine::EnumKey& key) { return {&key.Type()->TypeInfo(), key.ToString()}; }
    template <class E>
        requires std::is_enum_v<E>
    static MemberKey Of(E value) {
        return Of(Engine::EnumKey(value));
    }
    template <class T>
    static MemberKey Of(std::string name) {
        return {&typeid(T), std::move(name)};
    }
};

/// Attributes attached to members at start-up (beside the declarations they describe) and read
/// by name. A class member also bears the attributes that its base classes attach to it.
class AttributeUtility {
public:
    template <class A>
    static void Attach(const MemberKey& member, A attribute) {
        AttachAny(member, std::any(std::move(attribute)));
    }
    template <class A>
    static bool HasAttribute(const MemberKey& member) {
        return GetAttribute<A>(member) != nullptr;
    }
    /// The first attribute of kind A, or none.
    template <class A>
    static A* GetAttribute(const MemberKey& member) {
        A* found = nullptr;
        ForEach(member, [&](std::any& attribute) {
            if (!found)
                found = std::any_cast<A>(&attribute);
        });
        return found;
    }

private:
    static void AttachAny(const MemberKey& member, std::any attribute);
    static void ForEach(const MemberKey& member, const std::function<void(std::any&)>& visit);
};

/// The display text of an enumeration member.
struct Description {
    explicit Description(std::string text) : Text(std::move(text)) {}
    std::string Text;
};

} // namespace Tech::General
