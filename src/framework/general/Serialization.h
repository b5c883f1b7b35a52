/*
 * Turns an object into JSON text held as bytes, and rebuilds it from them. ToByteArray wraps the
 * value in an envelope of type name and content; FromByteArray checks that envelope before it
 * reads the content. Write and Read recurse through the same kinds of value, chosen at compile
 * time, so a change to how one stores a kind needs the matching change in the other. An absent
 * input gives an absent result, while unusable bytes raise InvalidArgumentError.
 */
#pragma once

#include "engine/core/Enum.h"
#include "engine/core/Errors.h"
#include "engine/core/TypeTraits.h"

#include <boost/describe/members.hpp>
#include <boost/mp11/algorithm.hpp>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace Orvane::Tech::General {

/// Objects to bytes and back, by their described public members. The bytes carry the type's
/// name, so reading them as another type fails; nothing stores or exchanges them.
class Serialization {
public:
    template <class T>
    static std::optional<std::vector<uint8_t>> ToByteArray(const T* data) {
        if (!data)
            return std::nullopt;
        nlohmann::json document{{"Type", Engine::DottedTypeName(typeid(T))}, {"Value", Write(*data)}};
        // Strings must hold valid UTF-8, since dump() throws on other bytes.
        std::string text = document.dump();
        return std::vector<uint8_t>(text.begin(), text.end());
    }
    template <class T>
    static std::optional<T> FromByteArray(const std::optional<std::vector<uint8_t>>& byteArray) {
        if (!byteArray)
            return std::nullopt;
        // The final false turns parse exceptions off; malformed text comes back as a discarded
        // value and is reported with the envelope errors below.
        auto document = nlohmann::json::parse(byteArray->begin(), byteArray->end(), nullptr, false);
        if (document.is_discarded() || !document.is_object() || !document.contains("Type") ||
            !document.contains("Value"))
            throw Engine::InvalidArgumentError("The bytes hold no serialised object");
        if (document["Type"] != Engine::DottedTypeName(typeid(T)))
            throw Engine::InvalidArgumentError("Unable to cast object of type " + document["Type"].dump() +
                                               " to " + Engine::DottedTypeName(typeid(T)));
        // T must be default-constructible: members that the bytes lack keep the values set here.
        T value{};
        try {
            Read(document["Value"], value);
        } catch (const nlohmann::json::exception& e) {
            // Library errors, such as text where a number belongs, are translated so that callers
            // meet one error type for bad content.
            throw Engine::InvalidArgumentError(std::string("The serialised object does not fit: ") +
                                               e.what());
        }
        return value;
    }

private:
    template <class V>
    using IsVector = Engine::IsVector<V>;
    template <class V>
    using IsOptional = Engine::IsOptional<V>;

    template <class V>
    static nlohmann::json Write(const V& value) {
        // The order of the tests matters: the last branch takes whatever is left and demands a
        // Boost.Describe description, so optionals and vectors must be caught earlier.
        if constexpr (std::is_arithmetic_v<V> || std::is_same_v<V, std::string>) {
            return value;
        } else if constexpr (std::is_enum_v<V>) {
            return static_cast<int64_t>(value);
        } else if constexpr (IsOptional<V>::value) {
            return value ? Write(*value) : nlohmann::json();
        } else if constexpr (IsVector<V>::value) {
            // Made an array at once, so an empty vector is written as [] and not as null.
            nlohmann::json array = nlohmann::json::array();
            for (const auto& item : value)
                array.push_back(Write(item));
            return array;
        } else {
            static_assert(boost::describe::has_describe_members<V>::value,
                          "describe the members to serialise");
            nlohmann::json object = nlohmann::json::object();
            // Inherited public members are included, each stored under its own name, so renaming a
            // member changes the format.
            boost::mp11::mp_for_each<boost::describe::describe_members<
                V, boost::describe::mod_public | boost::describe::mod_inherited>>(
                [&](auto d) { object[d.name] = Write(value.*d.pointer); });
            return object;
        }
    }
    template <class V>
    static void Read(const nlohmann::json& json, V& value) {
        if constexpr (std::is_arithmetic_v<V> || std::is_same_v<V, std::string>) {
            value = json.get<V>();
        } else if constexpr (std::is_enum_v<V>) {
            value = static_cast<V>(json.get<int64_t>());
        } else if constexpr (IsOptional<V>::value) {
            if (json.is_null()) {
                value.reset();
            } else {
                // The optional needs a value in place before Read can fill it by reference.
                value.emplace();
                Read(json, *value);
            }
        } else if constexpr (IsVector<V>::value) {
            // Old items are dropped first, so the result holds just those from the JSON.
            value.clear();
            for (const auto& item : json) {
                value.emplace_back();
                Read(item, value.back());
            }
        } else {
            boost::mp11::mp_for_each<boost::describe::describe_members<
                V, boost::describe::mod_public | boost::describe::mod_inherited>>([&](auto d) {
                if (json.contains(d.name))
                    Read(json.at(d.name), value.*d.pointer);
            });
        }
    }
};

} // namespace Orvane::Tech::General
