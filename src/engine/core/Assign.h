#pragma once

#include <utility>

namespace Engine {

/// Gives `field` the value, and says whether that changed it: a setter marks what depends on
/// the field for rebuilding only when it did, so a value set again every frame costs nothing.
template <class T, class V>
bool Assign(T& field, V&& value) {
    if (field == value)
        return false;
    field = std::forward<V>(value);
    return true;
}

} // namespace Engine
