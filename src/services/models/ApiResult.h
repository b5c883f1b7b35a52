#pragma once

#include "services/models/Json.h"

#include <optional>
#include <string>
#include <vector>

namespace Orvane::Wrenfold::API::Models::Shared {

/// The reply envelope of every service resource.
template <class T>
struct APIResultModel {
    std::optional<T> Result;
    std::optional<std::string> Error;
    std::optional<std::string> RequestID;

    /// True when Error is absent or empty.
    bool Success() const { return !Error || Error->empty(); }

    static APIResultModel Failed(std::string error) {
        APIResultModel model;
        model.Error = std::move(error);
        return model;
    }
};

/// The payload of every paged list resource.
template <class T>
struct PagedListWrapper {
    std::vector<T> Result;
    int32_t PageIndex = 0;
    int32_t PageCount = 0;
};

namespace Json {

template <class T>
void ReadPayload(const nlohmann::json& json, T& value) {
    Read(json, value);
}

template <class T>
void ReadPayload(const nlohmann::json& json, PagedListWrapper<T>& value) {
    if (!json.is_object())
        return;
    if (const auto* result = FindMember(json, "Result"))
        Read(*result, value.Result);
    if (const auto* index = FindMember(json, "PageIndex"))
        Read(*index, value.PageIndex);
    if (const auto* count = FindMember(json, "PageCount"))
        Read(*count, value.PageCount);
}

template <class T>
void ReadEnvelope(const nlohmann::json& json, APIResultModel<T>& model) {
    if (!json.is_object())
        return;
    if (const auto* result = FindMember(json, "Result"); result && !result->is_null()) {
        T value{};
        ReadPayload(*result, value);
        model.Result = std::move(value);
    }
    if (const auto* error = FindMember(json, "Error"); error && error->is_string())
        model.Error = error->get<std::string>();
    if (const auto* id = FindMember(json, "RequestID"); id && id->is_string())
        model.RequestID = id->get<std::string>();
}

} // namespace Json
} // namespace Orvane::Wrenfold::API::Models::Shared
