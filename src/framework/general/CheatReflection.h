/*
 * Turns the compile-time member descriptions of a class into lists of type-erased callables that
 * can be found by name at run time. Instance and Static walk the descriptions and fill the lists;
 * each callable captures a member or function pointer but no object, so one table serves all
 * objects of its class. A method call checks the argument count, copies the arguments into a typed
 * tuple, invokes the function and wraps the result in std::any. Object pointers arrive untyped
 * and, for instance members, must address the class the table was built for.
 */
#pragma once

#include "engine/core/Errors.h"
#include "engine/core/Event.h"

#include <boost/describe/members.hpp>
#include <boost/mp11/algorithm.hpp>

#include <any>
#include <functional>
#include <string>
#include <string_view>
#include <tuple>
#include <typeindex>
#include <vector>

namespace Tech::General {

/// Named access to the members of a class described with BOOST_DESCRIBE_CLASS (private
/// ones included, when the description sits inside the class), for developer cheats. A
/// property is a getter `Name()` with a setter `SetName(value)`; an event is an Engine::Event field.
class MemberTable {
public:
    using Getter = std::function<std::any(void* object)>;
    using Setter = std::function<void(void* object, const std::any& value)>;
    using Invoker = std::function<std::any(void* object, const std::vector<std::any>& args)>;

    struct Method {
        std::string Name;
        // Counts all declared parameters, those with default arguments included, so a call must
        // supply every one.
        size_t Arity;
        Invoker Call;
    };

    // These vectors keep the order of addition and allow repeated names, so a search from the
    // front meets the earliest entry first.
    std::vector<std::pair<std::string, Getter>> FieldGetters;
    std::vector<std::pair<std::string, Setter>> FieldSetters;
    std::vector<std::pair<std::string, Invoker>> Events;
    std::vector<Method> Methods;

    /// The instance members of T: its own of any access, and its bases' public and protected ones.
    template <class T>
    static MemberTable Instance();
    /// The static members that T itself declares.
    template <class T>
    static MemberTable Static();

    // Checks a loosely typed value against the member's type T. An empty value becomes T{}, so a
    // missing int arrives as 0. Otherwise the held type must be exactly T: no numeric conversion
    // takes place, and an int given for a float throws.
    template <class T>
    static std::any Convert(const std::any& value) {
        if (!value.has_value() && std::is_default_constructible_v<T>)
            return T{};
        if (const T* typed = std::any_cast<T>(&value))
            return *typed;
        throw Engine::InvalidArgumentError("Object of type " + std::string(value.type().name()) +
                                           " cannot be converted to the member's type");
    }

private:
    template <class T, unsigned Mods>
    void AddInstance();
    template <class T, unsigned Mods>
    void AddStatic();

    // Matches Engine::Event itself, not classes derived from it, so callers strip const and
    // references from V first.
    template <class V>
    struct IsEvent : std::false_type {};
    template <class... A>
    struct IsEvent<Engine::Event<A...>> : std::true_type {};

    // Decayed copies live in the tuple, so a reference parameter binds to the copy and what the
    // callee writes there does not reach args. The indexing is unchecked; CheckCount must have run
    // first.
    template <class... A, size_t... I>
    static std::tuple<std::decay_t<A>...> Arguments(const std::vector<std::any>& args,
                                                    std::index_sequence<I...>) {
        return {std::any_cast<std::decay_t<A>>(Convert<std::decay_t<A>>(args[I]))...};
    }
    template <class... A>
    static void CheckCount(const std::vector<std::any>& args) {
        if (args.size() != sizeof...(A))
            throw Engine::InvalidArgumentError("Parameter count mismatch.");
    }
    // A void call gives an empty std::any. Other results are stored decayed, so a returned
    // reference becomes a copy of its target.
    template <class R, class F>
    static std::any Result(F call) {
        if constexpr (std::is_void_v<R>) {
            call();
            return {};
        } else {
            return std::any(call());
        }
    }
    template <class T, class C, class R, class... A>
    void AddMethod(const char* name, R (C::*method)(A...)) {
        Methods.push_back({name, sizeof...(A), [method](void* object, const std::vector<std::any>& args) {
                               // For a method taking two ints, the arguments 2 and 3 pass this
                               // check, become a tuple of two ints and are handed on as lvalues; a
                               // third argument throws before the object is touched.
                               CheckCount<A...>(args);
                               auto values = Arguments<A...>(args, std::index_sequence_for<A...>());
                               return Result<R>([&] {
                                   return std::apply(
                                       [&](auto&... a) {
                                           // The void pointer has to become T* before C*: C may be
                                           // a base of T at a non-zero offset, which the second
                                           // cast adds.
                                           return (static_cast<C*>(static_cast<T*>(object))->*method)(a...);
                                       },
                                       values);
                               });
                           }});
    }
    template <class T, class C, class R, class... A>
    void AddMethod(const char* name, R (C::*method)(A...) const) {
        Methods.push_back({name, sizeof...(A), [method](void* object, const std::vector<std::any>& args) {
                               CheckCount<A...>(args);
                               auto values = Arguments<A...>(args, std::index_sequence_for<A...>());
                               return Result<R>([&] {
                                   return std::apply(
                                       [&](auto&... a) {
                                           return (static_cast<const C*>(static_cast<T*>(object))->*method)(
                                               a...);
                                       },
                                       values);
                               });
                           }});
    }
    // Static functions are plain function pointers, so the object argument is ignored and may be
    // null.
    template <class T, class R, class... A>
    void AddMethod(const char* name, R (*function)(A...)) {
        Methods.push_back({name, sizeof...(A), [function](void*, const std::vector<std::any>& args) {
                               CheckCount<A...>(args);
                               auto values = Arguments<A...>(args, std::index_sequence_for<A...>());
                               return Result<R>([&] { return std::apply(function, values); });
                           }});
    }
};

template <class T, unsigned Mods>
void MemberTable::AddInstance() {
    using namespace boost::describe;
    boost::mp11::mp_for_each<describe_members<T, Mods>>([&](auto d) {
        using V = std::remove_cvref_t<decltype(std::declval<T&>().*d.pointer)>;
        // Events go to their own list and get no getter or setter, so a field look-up does not
        // find them.
        if constexpr (IsEvent<V>::value) {
            Events.emplace_back(d.name,
                                [pointer = d.pointer](void* object, const std::vector<std::any>& args) {
                                    auto& event = static_cast<T*>(object)->*pointer;
                                    // This generic lambda is called on the spot to deduce the
                                    // event's argument types A.
                                    [&]<class... A>(const Engine::Event<A...>&) {
                                        CheckCount<A...>(args);
                                        auto values = Arguments<A...>(args, std::index_sequence_for<A...>());
                                        std::apply([&](auto&... a) { event.Raise(a...); }, values);
                                    }(event);
                                    return std::any();
                                });
        } else if constexpr (std::is_copy_constructible_v<V>) {
            // The getter returns a copy of the member, so assigning to the result leaves the
            // object as it was. Types that cannot be copied, such as std::unique_ptr, get no
            // entry.
            FieldGetters.emplace_back(d.name, [pointer = d.pointer](void* object) {
                return std::any(static_cast<T*>(object)->*pointer);
            });
            if constexpr (std::is_copy_assignable_v<V>)
                FieldSetters.emplace_back(d.name, [pointer = d.pointer](void* object, const std::any& value) {
                    static_cast<T*>(object)->*pointer = std::any_cast<V>(Convert<V>(value));
                });
        }
    });
    boost::mp11::mp_for_each<describe_members<T, Mods | mod_function>>(
        [&](auto d) { AddMethod<T>(d.name, d.pointer); });
}

template <class T, unsigned Mods>
void MemberTable::AddStatic() {
    using namespace boost::describe;
    boost::mp11::mp_for_each<describe_members<T, Mods | mod_static>>([&](auto d) {
        using V = std::remove_cvref_t<decltype(*d.pointer)>;
        // Static events are left out, so a table from Static has an empty Events list.
        if constexpr (std::is_copy_constructible_v<V> && !IsEvent<V>::value) {
            FieldGetters.emplace_back(d.name, [pointer = d.pointer](void*) { return std::any(*pointer); });
            if constexpr (std::is_copy_assignable_v<V>)
                FieldSetters.emplace_back(d.name, [pointer = d.pointer](void*, const std::any& value) {
                    *pointer = std::any_cast<V>(Convert<V>(value));
                });
        }
    });
    boost::mp11::mp_for_each<describe_members<T, Mods | mod_static | mod_function>>(
        [&](auto d) { AddMethod<T>(d.name, d.pointer); });
}

template <class T>
MemberTable MemberTable::Instance() {
    using namespace boost::describe;
    MemberTable table;
    // Own members go in first so that they are found before inherited ones. The second pass can
    // list a name again, which does not disturb searches that take the first match.
    table.AddInstance<T, mod_any_access>();
    table.AddInstance<T, mod_public | mod_protected | mod_inherited>();
    return table;
}

template <class T>
MemberTable MemberTable::Static() {
    MemberTable table;
    table.AddStatic<T, boost::describe::mod_any_access>();
    return table;
}

} // namespace Tech::General
