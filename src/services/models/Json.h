#pragma once

#include "services/models/Values.h"

#include "engine/core/TypeTraits.h"

#include <boost/describe.hpp>
#include <boost/mp11/algorithm.hpp>
#include <nlohmann/json.hpp>

#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace Orvane::Wrenfold::API::Models::Shared {

/// Writing and reading the service's records: members by their described names, enumerations
/// as integers, identifiers and times as text. Reading matches names without regard to case,
/// ignores unknown members and leaves missing ones at their defaults.
namespace Json {

template <class T>
struct ReadOnly : std::false_type {};

using Engine::IsOptional;
using Engine::IsVector;
template <class T>
struct IsMap : std::false_type {};
template <class V>
struct IsMap<std::map<std::string, V>> : std::true_type {};

/// A member that a type writes but never reads (a role fixed by the class, say), named by
/// its static `ReadOnlyMember`.
template <class T>
bool IsReadOnlyMember(std::string_view name) {
    if constexpr (requires { T::ReadOnlyMember; })
        return name == T::ReadOnlyMember;
    else
        return false;
}

/// The member of `object` whose name matches `name` without regard to case, or null.
const nlohmann::json* FindMember(const nlohmann::json& object, std::string_view name);

template <class T>
nlohmann::json Write(const T& value);
template <class T>
void Read(const nlohmann::json& json, T& value);

template <class T>
nlohmann::json Write(const T& value) {
    if constexpr (std::is_same_v<T, bool> || std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) {
        return value;
    } else if constexpr (std::is_enum_v<T>) {
        return static_cast<std::underlying_type_t<T>>(value);
    } else if constexpr (std::is_same_v<T, Guid> || std::is_same_v<T, DateTime> ||
                         std::is_same_v<T, TimeSpan>) {
        return value.ToString();
    } else if constexpr (IsOptional<T>::value) {
        return value ? Write(*value) : nlohmann::json();
    } else if constexpr (IsVector<T>::value) {
        nlohmann::json array = nlohmann::json::array();
        for (const auto& item : value)
            array.push_back(Write(item));
        return array;
    } else if constexpr (IsMap<T>::value) {
        nlohmann::json object = nlohmann::json::object();
        for (const auto& [key, item] : value)
            object[key] = Write(item);
        return object;
    } else {
        static_assert(boost::describe::has_describe_members<T>::value, "describe the record's members");
        nlohmann::json object = nlohmann::json::object();
        using Members = boost::describe::describe_members<T, boost::describe::mod_public |
                                                                 boost::describe::mod_inherited>;
        boost::mp11::mp_for_each<Members>(
            [&](auto member) { object[member.name] = Write(value.*member.pointer); });
        return object;
    }
}

template <class T>
void Read(const nlohmann::json& json, T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        if (json.is_boolean())
            value = json.get<bool>();
    } else if constexpr (std::is_arithmetic_v<T>) {
        if (json.is_number())
            value = json.get<T>();
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (json.is_string())
            value = json.get<std::string>();
    } else if constexpr (std::is_enum_v<T>) {
        if (json.is_number_integer())
            value = static_cast<T>(json.get<std::underlying_type_t<T>>());
    } else if constexpr (std::is_same_v<T, Guid> || std::is_same_v<T, DateTime> ||
                         std::is_same_v<T, TimeSpan>) {
        if (json.is_string())
            if (auto parsed = T::Parse(json.get<std::string>()))
                value = *parsed;
    } else if constexpr (IsOptional<T>::value) {
        if (json.is_null()) {
            value.reset();
        } else {
            typename T::value_type item{};
            Read(json, item);
            value = std::move(item);
        }
    } else if constexpr (IsVector<T>::value) {
        if (!json.is_array())
            return;
        value.clear();
        for (const auto& item : json) {
            typename T::value_type element{};
            Read(item, element);
            value.push_back(std::move(element));
        }
    } else if constexpr (IsMap<T>::value) {
        if (!json.is_object())
            return;
        value.clear();
        for (const auto& [key, item] : json.items()) {
            typename T::mapped_type element{};
            Read(item, element);
            value[key] = std::move(element);
        }
    } else {
        if (!json.is_object())
            return;
        using Members = boost::describe::describe_members<T, boost::describe::mod_public |
                                                                 boost::describe::mod_inherited>;
        boost::mp11::mp_for_each<Members>([&](auto member) {
            if (IsReadOnlyMember<T>(member.name))
                return;
            if (const nlohmann::json* found = FindMember(json, member.name))
                Read(*found, value.*member.pointer);
        });
    }
}

/// Parses JSON text; unreadable text fails with nlohmann::json::parse_error.
template <class T>
T Parse(std::string_view text) {
    T value{};
    Read(nlohmann::json::parse(text), value);
    return value;
}

template <class T>
std::string Dump(const T& value) {
    return Write(value).dump();
}

} // namespace Json
} // namespace Orvane::Wrenfold::API::Models::Shared
