#include "services/client/ParameterBuilder.h"

#include "engine/core/Diagnostics.h"
#include "engine/core/Enum.h"
#include "engine/core/Format.h"

namespace Orvane::Tech::Fernwick {

ParameterBuilder& ParameterBuilder::AsPaged(int page, int pageSize) {
    _params["page"] = std::to_string(page);
    _params["pageSize"] = std::to_string(pageSize);
    return *this;
}

ParameterBuilder& ParameterBuilder::With(const std::string& name, const std::optional<std::string>& text) {
    if (!text) {
        Engine::Diagnostics::Report(
            Engine::Severity::Error, "Fernwick",
            Engine::Format("Fernwick Parameter Builder supplied with Null Parameter for {0}", name));
        return *this;
    }
    _params[name] = *text;
    return *this;
}

ParameterBuilder& ParameterBuilder::With(const std::string& name, const char* text) {
    return With(name, text ? std::optional<std::string>(text) : std::nullopt);
}

ParameterBuilder& ParameterBuilder::With(const std::string& name, bool flag) {
    return With(name, std::optional<std::string>(flag ? "True" : "False"));
}

ParameterBuilder& ParameterBuilder::WithSearch(const std::string& term) {
    return With("search", std::optional(term));
}

ParameterBuilder& ParameterBuilder::WithSort(const std::string& field, SortType sortType) {
    With("sortField", std::optional(field));
    return With("sortType", std::optional(Engine::EnumName(sortType)));
}

} // namespace Orvane::Tech::Fernwick
