#pragma once

#include "engine/core/Enum.h"

#include <algorithm>
#include <vector>

namespace Tech::General {

/// Every member of E, in ascending value order (values compared as unsigned numbers).
template <class E>
std::vector<E> EnumValues() {
    std::vector<E> values;
    for (const auto& member : Engine::EnumType::Of<E>().Members())
        values.push_back(static_cast<E>(member.Value));
    std::sort(values.begin(), values.end(), [](E a, E b) {
        return static_cast<uint64_t>(static_cast<int64_t>(a)) <
               static_cast<uint64_t>(static_cast<int64_t>(b));
    });
    return values;
}

} // namespace Tech::General
