#pragma once

#include <utility>

namespace Tech::General {

/// Two values carried together; it has no equality of its own.
template <class TA, class TB>
struct Pair {
    Pair(TA a, TB b) : A(std::move(a)), B(std::move(b)) {}
    TA A;
    TB B;
};

} // namespace Tech::General
