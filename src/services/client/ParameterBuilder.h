#pragma once

#include "engine/core/OrderedMap.h"

#include <boost/describe/enum.hpp>

#include <optional>
#include <string>

namespace Orvane::Tech::Fernwick {

enum class SortType : int32_t { Ascending = 0, Descending = 1 };
BOOST_DESCRIBE_ENUM(SortType, Ascending, Descending)

using QueryArguments = Engine::OrderedMap<std::string, std::string>;

/// Query arguments in the order they were first given; a name given again keeps its place.
class ParameterBuilder {
public:
    ParameterBuilder& AsPaged(int page, int pageSize);
    /// An absent text is logged and left out.
    ParameterBuilder& With(const std::string& name, const std::optional<std::string>& text);
    ParameterBuilder& With(const std::string& name, const char* text);
    ParameterBuilder& With(const std::string& name, bool flag);
    ParameterBuilder& WithSearch(const std::string& term);
    ParameterBuilder& WithSort(const std::string& field, SortType sortType);
    QueryArguments& BuildParams() { return _params; }

private:
    QueryArguments _params;
};

} // namespace Orvane::Tech::Fernwick
