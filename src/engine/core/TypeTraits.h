#pragma once

#include "engine/core/OrderedMap.h"
#include "engine/core/Ref.h"

#include <optional>
#include <type_traits>
#include <vector>

namespace Engine {

/// Whether a type is a `std::optional`, for code that reads and writes members by their type.
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

/// Whether a type is a `std::vector`, whatever its allocator.
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

/// Whether a type is an `Engine::Ref`.
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};

/// Whether a type is an `Engine::OrderedMap`.
template <class T>
struct IsTable : std::false_type {};
template <class K, class V>
struct IsTable<OrderedMap<K, V>> : std::true_type {};

} // namespace Engine
