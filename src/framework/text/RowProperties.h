#pragma once

#include "framework/general/NumberText.h"

#include "engine/core/Enum.h"
#include "engine/core/Errors.h"
#include "engine/core/Object.h"

#include <boost/describe/members.hpp>
#include <boost/mp11/algorithm.hpp>

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

namespace Tech::General {

/// A public field of a row type that a table column can fill.
template <class T>
struct RowProperty {
    std::string Name;
    std::string TypeName;
    std::function<void(T&, const std::string&)> Set;
    /// "Int32 Count": how conversion errors name the property.
    std::string ToString() const { return TypeName + " " + Name; }
};

/// A cell converted to V: text unchanged, 32-bit integers, floats with "." and the words
/// true or false. Other types are not implemented.
template <class V>
V ParseValue(const std::string& cell) {
    if constexpr (std::is_same_v<V, std::string>)
        return cell;
    else if constexpr (std::is_same_v<V, int32_t>)
        return NumberText::ParseInt32(cell);
    else if constexpr (std::is_same_v<V, float>)
        return NumberText::ParseSingle(cell);
    else if constexpr (std::is_same_v<V, bool>)
        return NumberText::ParseBoolean(cell);
    else
        throw Engine::InvalidOperationError(Engine::DottedTypeName(typeid(V)) + " parsing of " + cell);
}

template <class V>
std::string CellTypeName() {
    if constexpr (std::is_same_v<V, std::string>)
        return "String";
    else if constexpr (std::is_same_v<V, int32_t>)
        return "Int32";
    else if constexpr (std::is_same_v<V, float>)
        return "Single";
    else if constexpr (std::is_same_v<V, bool>)
        return "Boolean";
    else
        return Engine::DottedTypeName(typeid(V));
}

/// The row type's name without namespace, as errors about it give it.
template <class T>
std::string RowTypeName() {
    return std::string(Engine::ShortTypeName(typeid(T)));
}

/// The public fields of a row type described with BOOST_DESCRIBE_STRUCT or _CLASS, in
/// declaration order.
template <class T>
const std::vector<RowProperty<T>>& RowProperties() {
    static const std::vector<RowProperty<T>> properties = [] {
        std::vector<RowProperty<T>> list;
        if constexpr (boost::describe::has_describe_members<T>::value) {
            using Members = boost::describe::describe_members<T, boost::describe::mod_public |
                                                                     boost::describe::mod_inherited>;
            boost::mp11::mp_for_each<Members>([&](auto d) {
                using V = std::remove_cvref_t<decltype(std::declval<T&>().*d.pointer)>;
                list.push_back(RowProperty<T>{d.name, CellTypeName<V>(),
                                              [pointer = d.pointer](T& row, const std::string& cell) {
                                                  row.*pointer = ParseValue<V>(cell);
                                              }});
            });
        }
        return list;
    }();
    return properties;
}

} // namespace Tech::General
