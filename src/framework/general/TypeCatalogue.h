#pragma once

#include "engine/core/Enum.h"

#include <boost/describe/bases.hpp>
#include <boost/mp11/algorithm.hpp>

#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace Tech::General {

/// A type that the program names by text: a registered class, or an enumeration of the
/// enumeration registry.
struct TypeEntry {
    /// Namespaces and the name joined by "."; a nested class has "+" before its own name.
    std::string FullName;
    std::string Name;
    /// Empty for a type outside any namespace.
    std::string Namespace;
    bool IsEnum = false;
    bool IsAbstract = false;
    /// A generic definition ("Ns.Box<>") stands for all instantiations of a class template.
    bool IsGenericDefinition = false;
    const TypeEntry* GenericDefinition = nullptr;
    std::vector<const TypeEntry*> Bases;
    const std::type_info* Info = nullptr;
    const Engine::EnumType* Enum = nullptr;

    bool IsGeneric() const noexcept { return IsGenericDefinition || GenericDefinition != nullptr; }
};

/// The catalogue of the program's own types, in registration order, enumerations after the
/// classes. Classes join it by registering (their described bases register with them);
/// enumerations join when they are first used or described to the registry.
class TypeCatalogue {
public:
    /// `fullName` overrides the name read from the type, for nested classes ("Ns.Outer+Inner").
    template <class T>
    static const TypeEntry& Register(std::string fullName = "") {
        if constexpr (std::is_enum_v<T>) {
            return Of(Engine::EnumType::Of<T>());
        } else {
            std::vector<const TypeEntry*> bases;
            if constexpr (boost::describe::has_describe_bases<T>::value)
                boost::mp11::mp_for_each<boost::describe::describe_bases<T, boost::describe::mod_any_access>>(
                    [&](auto d) { bases.push_back(&Register<typename decltype(d)::type>()); });
            return Add(typeid(T), std::move(fullName), std::is_abstract_v<T>, std::move(bases));
        }
    }
    template <class T>
    static const TypeEntry* Find() {
        return Find(typeid(T));
    }
    static const TypeEntry* Find(const std::type_info& type);
    /// The entry of a registered enumeration.
    static const TypeEntry& Of(const Engine::EnumType& type);
    static std::vector<const TypeEntry*> All();

private:
    static const TypeEntry& Add(const std::type_info& type, std::string fullName, bool isAbstract,
                                std::vector<const TypeEntry*> bases);
};

/// Derivation through base classes, matching generic definitions.
class ReflectiveEnumerator {
public:
    /// Strict: a type is not a subclass of itself, nor of its own generic definition.
    static bool IsSubclassOf(const TypeEntry* type, const TypeEntry* baseType);
    /// Every catalogued type derived from `baseType`, abstract ones and definitions included.
    static std::vector<const TypeEntry*> GetDerivedTypes(const TypeEntry* baseType);
};

} // namespace Tech::General
