/*
 * Keeps a local copy of the account's tracked answers and works out points from it on demand.
 * Initialise fills _entries from the service, SaveResult posts one answer and folds the reply in,
 * and GetAll and Get convert entries through ToRaw on each call. An entry is identified by element
 * id and category together.
 */
#include "services/accounts/LearningData.h"

#include "services/accounts/TaskExtensions.h"
#include "services/client/SecuredHttpClient.h"

#include <algorithm>

namespace Tech::Fernwick {

namespace World = Orvane::Wrenfold::World::API::Models::Shared;
using Orvane::Tech::Fernwick::ParameterBuilder;
using Orvane::Wrenfold::API::Models::Shared::PagedListWrapper;

namespace {
LearningElementRawData ToRaw(const World::TrackedElement& entry) {
    // Points are the successes in the history: {true, false, true} gives 2. A missing key becomes
    // an empty ID here, but Get matches no id against it, since an empty optional differs from
    // every string.
    return {entry.Key.value_or(""), entry.Category,
            int32_t(std::count(entry.Results.begin(), entry.Results.end(), true))};
}
} // namespace

Flow::Routine LearningData::Initialise() {
    _entries.clear();
    int pageCount = 0;
    for (int page = 0;; ++page) {
        auto reply = TaskExtensions::AsFuture(_client->Get<PagedListWrapper<World::TrackedElement>>(
            Resource, ParameterBuilder().AsPaged(page, PageSize).BuildParams()));
        co_yield reply;
        const auto& result = reply->Value();
        if (result.Success() && result.Result) {
            pageCount = result.Result->PageCount;
            _entries.insert(_entries.end(), result.Result->Result.begin(), result.Result->Result.end());
        }
        // Pages count from 0: with a PageCount of 3 the loop ends after page 2. If the first page
        // fails, pageCount is still 0 and loading stops there; a later page that fails is passed
        // over and the next one is still requested.
        if (page + 1 >= pageCount)
            break;
    }
}

// `result` is taken by value because the coroutine reads it again after suspending, when a
// caller's object could be gone.
Flow::Routine LearningData::SaveResult(RegisteredResult result, bool learningJourney) {
    World::TrackedElement element(result.Category, result.ElementId, 0,
                                  Orvane::Wrenfold::API::Models::Shared::DateTime::NowLocal(),
                                  {result.Success}, learningJourney);
    auto reply = TaskExtensions::AsFuture(_client->Post<World::TrackedElement>(Resource, element));
    co_yield reply;
    const auto& saved = reply->Value();
    if (!saved.Success() || !saved.Result)
        co_return;
    // Saves of one element may overlap and their replies arrive in any order. The service's
    // merged record only grows, so the reply with the longer history is the newer one: it
    // replaces every entry of that element and category, and an older reply changes nothing.
    const auto& merged = *saved.Result;
    // With 5 results held locally, a reply holding 4 is dropped, while one holding 5 or more goes
    // on to replace the entry.
    for (const auto& entry : _entries)
        if (entry.Key == result.ElementId && entry.Category == result.Category &&
            entry.Results.size() > merged.Results.size())
            co_return;
    std::erase_if(_entries, [&](const World::TrackedElement& entry) {
        return entry.Key == result.ElementId && entry.Category == result.Category;
    });
    _entries.push_back(merged);
}

std::vector<LearningElementRawData> LearningData::GetAll() const {
    std::vector<LearningElementRawData> all;
    for (const auto& entry : _entries)
        all.push_back(ToRaw(entry));
    return all;
}

std::optional<LearningElementRawData> LearningData::Get(const std::string& id,
                                                        LearningCategory category) const {
    for (const auto& entry : _entries)
        if (entry.Key == id && entry.Category == category)
            return ToRaw(entry);
    return std::nullopt;
}

} // namespace Tech::Fernwick
