#pragma once

#include "framework/general/CheatReflection.h"

#include "engine/core/Ref.h"

#include <memory>
#include <typeindex>

namespace Tech::General {

/// The look-ups behind the cheats. A failed look-up goes to ThrowInvalidException, which
/// deliberately does nothing: a cheat aimed at a renamed member must not break a build.
class CheatReflection {
public:
    /// Makes the instance members of T reachable through objects whose run-time class is T.
    template <class T>
    static const MemberTable& Register() {
        return Add(typeid(T), std::make_unique<MemberTable>(MemberTable::Instance<T>()));
    }
    static const MemberTable* Find(const std::type_info& type);

    static void ThrowInvalidException(std::string_view error);

    /// A field first, then a property getter; the type's default when neither exists.
    template <class V>
    static V GetValue(const MemberTable& table, void* object, std::string_view field) {
        std::any value;
        if (!Read(table, object, field, value))
            return DefaultOf<V>();
        if (!value.has_value())
            return V{};
        if (const V* typed = std::any_cast<V>(&value))
            return *typed;
        throw Engine::InvalidArgumentError("Specified cast is not valid: " + std::string(field));
    }
    static void SetValue(const MemberTable& table, void* object, std::string_view field,
                         const std::any& value);
    static void FireEvent(const MemberTable& table, void* object, std::string_view eventName,
                          const std::vector<std::any>& args);
    static std::any CallMethod(const MemberTable& table, void* object, std::string_view method,
                               const std::vector<std::any>& args);

private:
    static const MemberTable& Add(const std::type_info& type, std::unique_ptr<MemberTable> table);
    static bool Read(const MemberTable& table, void* object, std::string_view field, std::any& value);

    template <class V>
    struct RefTarget {
        using Type = void;
    };
    template <class U>
    struct RefTarget<Engine::Ref<U>> {
        using Type = U;
    };

    template <class V>
    static V DefaultOf() {
        if constexpr (!std::is_void_v<typename RefTarget<V>::Type>) {
            using U = typename RefTarget<V>::Type;
            if constexpr (std::is_default_constructible_v<U> && !std::is_abstract_v<U>)
                return Engine::New<U>();
            else
                return V{};
        } else {
            return V{};
        }
    }
};

/// Cheats on the static members that class T declares; `Cheat<>` reaches into one object.
template <class T = void>
class Cheat {
public:
    template <class V>
    static V GetValue(std::string_view field) {
        return CheatReflection::GetValue<V>(Table(), nullptr, field);
    }
    static void SetValue(std::string_view field, const std::any& value) {
        CheatReflection::SetValue(Table(), nullptr, field, value);
    }
    static void FireEvent(std::string_view eventName, const std::vector<std::any>& args) {
        CheatReflection::FireEvent(Table(), nullptr, eventName, args);
    }
    static std::any CallMethod(std::string_view method, const std::vector<std::any>& args) {
        return CheatReflection::CallMethod(Table(), nullptr, method, args);
    }

private:
    static const MemberTable& Table() {
        static const MemberTable table = MemberTable::Static<T>();
        return table;
    }
};

/// Cheats on the members of one object, found through its run-time class when that class is
/// registered, else through the static type the call names.
template <>
class Cheat<void> {
public:
    /// An argument list holding one missing value.
    static inline const std::vector<std::any> NullArg{std::any()};

    template <class V, class S>
    static V GetValue(S& object, std::string_view field) {
        auto [table, self] = Resolve(object);
        return CheatReflection::GetValue<V>(*table, self, field);
    }
    template <class S>
    static void SetValue(S& object, std::string_view field, const std::any& value) {
        auto [table, self] = Resolve(object);
        CheatReflection::SetValue(*table, self, field, value);
    }
    template <class S>
    static void FireEvent(S& object, std::string_view eventName, const std::vector<std::any>& args) {
        auto [table, self] = Resolve(object);
        CheatReflection::FireEvent(*table, self, eventName, args);
    }
    template <class S>
    static std::any CallMethod(S& object, std::string_view method, const std::vector<std::any>& args) {
        auto [table, self] = Resolve(object);
        return CheatReflection::CallMethod(*table, self, method, args);
    }

private:
    template <class S>
    static std::pair<const MemberTable*, void*> Resolve(S& object) {
        if constexpr (std::is_polymorphic_v<S>)
            if (const MemberTable* table = CheatReflection::Find(typeid(object)))
                return {table, dynamic_cast<void*>(&object)};
        static const MemberTable& own = CheatReflection::Register<S>();
        return {&own, static_cast<void*>(&object)};
    }
};

} // namespace Tech::General
