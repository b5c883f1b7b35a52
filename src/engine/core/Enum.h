#pragma once

#include "engine/core/Errors.h"

#include <boost/describe/enum.hpp>
#include <boost/describe/enumerators.hpp>
#include <boost/mp11/algorithm.hpp>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace Engine {

/// One enumeration known to the registry: its names and values in declaration order.
class EnumType {
public:
    struct Member {
        std::string Name;
        int64_t Value;
    };

    /// The full name with "." between namespaces, as stored texts name it ("Client.Assets.Sprites").
    const std::string& FullName() const noexcept { return _fullName; }
    /// The name without namespace.
    const std::string& Name() const noexcept { return _name; }
    const std::vector<Member>& Members() const noexcept { return _members; }

    std::optional<int64_t> ValueOf(std::string_view name, bool ignoreCase = false) const;
    /// The first member's name for `value`, or the number as text when none has it.
    std::string NameOf(int64_t value) const;
    bool IsDefined(int64_t value) const;

    /// The type of a described enumeration, registered on first use.
    template <class E>
    static const EnumType& Of();

    EnumType(std::string fullName, std::vector<Member> members, const std::type_info& type);
    const std::type_info& TypeInfo() const noexcept { return *_type; }

private:
    std::string _fullName;
    std::string _name;
    std::vector<Member> _members;
    const std::type_info* _type;
};

/// The one registry that looks enumerations up by name.
class EnumRegistry {
public:
    static const EnumType& Register(EnumType type);
    /// By full name with "." or "::" between namespaces, or by the short name when unique.
    static const EnumType* Find(std::string_view name);
    static std::vector<const EnumType*> All();
};

/// A boxed enumeration value: the one key type for look-ups by any enumeration.
class EnumKey {
public:
    EnumKey() = default;
    EnumKey(const EnumType& type, int64_t value) : _type(&type), _value(value) {}
    template <class E>
        requires std::is_enum_v<E>
    EnumKey(E value) : EnumKey(EnumType::Of<E>(), static_cast<int64_t>(value)) {}

    const EnumType* Type() const noexcept { return _type; }
    int64_t Value() const noexcept { return _value; }
    bool Empty() const noexcept { return _type == nullptr; }

    template <class E>
    bool Is() const noexcept {
        return _type == &EnumType::Of<E>();
    }
    template <class E>
    E As() const {
        if (!Is<E>())
            throw InvalidArgumentError("Enumeration key " + ToString() + " is not a " +
                                       EnumType::Of<E>().Name());
        return static_cast<E>(_value);
    }

    /// The member name ("Apple"); "Type.Member" with TypeQualified.
    std::string ToString() const;
    std::string TypeQualified() const;

    bool operator==(const EnumKey& other) const noexcept {
        return _type == other._type && _value == other._value;
    }
    auto operator<=>(const EnumKey& other) const noexcept {
        if (_type != other._type)
            return std::less<const EnumType*>()(_type, other._type) ? std::strong_ordering::less
                                                                    : std::strong_ordering::greater;
        return _value <=> other._value;
    }

private:
    const EnumType* _type = nullptr;
    int64_t _value = 0;
};

/// Parses a member name of E; throws InvalidArgumentError when none matches.
template <class E>
E ParseEnum(std::string_view name, bool ignoreCase = false) {
    auto value = EnumType::Of<E>().ValueOf(name, ignoreCase);
    if (!value)
        throw InvalidArgumentError("Requested value '" + std::string(name) + "' was not found in " +
                                   EnumType::Of<E>().Name());
    return static_cast<E>(*value);
}
template <class E>
std::optional<E> TryParseEnum(std::string_view name, bool ignoreCase = false) {
    auto value = EnumType::Of<E>().ValueOf(name, ignoreCase);
    return value ? std::optional<E>(static_cast<E>(*value)) : std::nullopt;
}
template <class E>
std::string EnumName(E value) {
    return EnumType::Of<E>().NameOf(static_cast<int64_t>(value));
}

std::string DottedTypeName(const std::type_info& type);

template <class E>
const EnumType& EnumType::Of() {
    static_assert(boost::describe::has_describe_enumerators<E>::value,
                  "describe the enumeration with BOOST_DESCRIBE_ENUM or BOOST_DESCRIBE_NESTED_ENUM");
    static const EnumType& type = []() -> const EnumType& {
        std::vector<Member> members;
        boost::mp11::mp_for_each<boost::describe::describe_enumerators<E>>(
            [&](auto d) { members.push_back(Member{d.name, static_cast<int64_t>(d.value)}); });
        return EnumRegistry::Register(EnumType(DottedTypeName(typeid(E)), std::move(members), typeid(E)));
    }();
    return type;
}

} // namespace Engine

template <>
struct std::hash<Engine::EnumKey> {
    size_t operator()(const Engine::EnumKey& key) const noexcept {
        return std::hash<const void*>()(key.Type()) * 31 + std::hash<int64_t>()(key.Value());
    }
};
