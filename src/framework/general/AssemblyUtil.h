#pragma once

#include "framework/general/TypeCatalogue.h"

#include "engine/core/Enum.h"
#include "engine/core/Format.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/TypeTraits.h"

#include <boost/describe/members.hpp>
#include <boost/mp11/algorithm.hpp>

#include <any>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Tech::General {

/// Dotted names of values and their resolution back, over the type catalogue. Data files
/// store enumeration values as "Client.FMOD.Banks.World.bgm.World.Jump": the enumeration's
/// full name, a point and the member.
class AssemblyUtil {
public:
    static constexpr std::string_view InitializerExcludeKey = "_Initializer";

    static std::string GetFullNameObject(const Engine::EnumKey& value);
    static std::string GetFullNameObject(const TypeEntry& type);
    static std::string GetFullNameObject(std::string_view text);

    /// The value a dotted text names; none when no enumeration has that name. A text without
    /// a point, naming a type that is no enumeration, or naming no member, is an error.
    static std::optional<Engine::EnumKey> EnumParse(std::string_view search);
    static std::optional<Engine::EnumKey> SelectObjectFromTypes(const std::vector<const TypeEntry*>& types,
                                                                std::string_view search);
    /// The type whose full name is exactly this ("Ns.Outer+Inner" for nested ones).
    static const TypeEntry* ClassParse(std::string_view lookupSubclass);

    /// The public static fields of T by name, limited to fields of exactly type F unless F is void.
    template <class T, class F = void>
    static Engine::OrderedMap<std::string, std::any> GetStaticPropertiesOf() {
        Engine::OrderedMap<std::string, std::any> fields;
        using Members =
            boost::describe::describe_members<T, boost::describe::mod_public | boost::describe::mod_static>;
        boost::mp11::mp_for_each<Members>([&](auto d) {
            using V = std::remove_cvref_t<decltype(*d.pointer)>;
            if constexpr (std::is_void_v<F> || std::is_same_v<V, F>)
                fields.Insert(d.name, std::any(*d.pointer));
        });
        return fields;
    }

    /// The enumeration values under a name prefix, skipping types that end with
    /// InitializerExcludeKey; any other selected type that is no enumeration is an error.
    static std::vector<Engine::EnumKey> GetChildObjectsOf(std::optional<std::string_view> startsWith,
                                                          std::string_view containsWord = "");
    /// The distinct names one level below a dotted prefix.
    static std::vector<std::string> GetChildNamesOf(std::string_view lookupType);
    /// Concrete classes derived from T.
    template <class T>
    static std::vector<const TypeEntry*> GetDerivedClassTypesOf() {
        return ConcreteDerived(&TypeCatalogue::Register<T>());
    }

private:
    static std::vector<const TypeEntry*> ConcreteDerived(const TypeEntry* base);
};

/// A new To filled from the same-named public fields of `fromData`: text fields take the
/// text form, list fields are left alone, others take the value when it fits. None for a
/// missing `fromData`; a value that does not fit is an error.
class AutoMapper {
public:
    template <class From, class To>
    static std::optional<To> TypeToTypeReflection(const From* fromData) {
        if (!fromData)
            return std::nullopt;
        To result{};
        using namespace boost::describe;
        boost::mp11::mp_for_each<describe_members<To, mod_public | mod_inherited>>([&](auto p) {
            boost::mp11::mp_for_each<describe_members<From, mod_public | mod_inherited>>([&](auto q) {
                if (std::string_view(p.name) == q.name)
                    Assign(result.*p.pointer, fromData->*q.pointer, p.name);
            });
        });
        return result;
    }

private:
    template <class T>
    using IsVector = Engine::IsVector<T>;

    template <class P, class Q>
    static void Assign(P& target, const Q& source, const char* name) {
        if constexpr (std::is_same_v<P, std::string> && requires { Engine::ToText(source); })
            target = Engine::ToText(source);
        else if constexpr (IsVector<P>::value)
            return;
        else if constexpr (std::is_assignable_v<P&, const Q&>)
            target = source;
        else
            throw Engine::InvalidArgumentError(std::string("The value of ") + name +
                                               " does not fit its target");
    }
};

} // namespace Tech::General
