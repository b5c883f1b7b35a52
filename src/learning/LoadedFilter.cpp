/*
 * Runs filters whose answers may come in a later frame. IsValid starts a routine that fills a
 * future; Filter gathers many such futures behind one barrier, and the combined filter does the
 * same over its list of filters. Answers already available bypass the barrier.
 */
#include "learning/LoadedFilter.h"

#include "framework/general/CollectionExtensions.h"

namespace GameWorld::Learning::Core::Services {

using Tech::Flow::Barrier;
using Tech::Flow::Coroutine;
using Tech::Flow::Future;

Engine::Ref<Future<bool>> LoadedFilter::IsValid(const LearningElementRef& element) {
    auto future = Engine::New<Future<bool>>(std::string());
    // The routine holds this reference, so the filter lives until the answer is given.
    Engine::Ref<LoadedFilter> self(this);
    Engine::New<Coroutine>([self, future, element] { return self->InternalIsValid(future, element); },
                           std::string(), true);
    return future;
}

Engine::Ref<Future<std::vector<LearningElementRef>>>
LoadedFilter::Filter(std::span<const LearningElementRef> elements) {
    auto result = Engine::New<Future<std::vector<LearningElementRef>>>(std::string());
    auto passed = std::make_shared<std::vector<LearningElementRef>>();
    auto barrier = Engine::New<Barrier>(false);
    for (const auto& element : elements) {
        auto answer = IsValid(element);
        if (answer->Available()) {
            if (answer->Value())
                passed->push_back(element);
            continue;
        }
        // Handlers share ownership of the list, as they may run after this method has returned.
        answer->Arrived.Add([passed, element](Future<bool>& arrived) {
            if (arrived.Value())
                passed->push_back(element);
        });
        barrier->Add(answer);
    }
    // Must be attached before DeleteIfEmpty: when every answer came at once, that call ends the
    // barrier, and this handler sets the result.
    barrier->Deleted.Add([result, passed](Tech::Flow::Transient&) { result->Set(*passed); });
    barrier->DeleteIfEmpty();
    return result;
}

Tech::Flow::Routine CombinedLoadedFilter::InternalIsValid(Engine::Ref<Future<bool>> future,
                                                          LearningElementRef element) {
    std::vector<Engine::Ref<Future<bool>>> answers;
    auto barrier = Engine::New<Barrier>(false);
    // Every filter is started before any waiting, so slow answers overlap.
    for (const auto& filter : *_filters) {
        auto answer = filter->IsValid(element);
        answers.push_back(answer);
        if (!answer->Available())
            barrier->Add(answer);
    }
    // With every answer in already the routine goes on in this step, not the next.
    if (barrier->Any())
        co_yield barrier;
    else
        barrier->Delete();
    // Every answer has arrived by now. The first false decides, and an empty list passes.
    for (const auto& answer : answers)
        if (!answer->Value()) {
            future->Set(false);
            co_return;
        }
    future->Set(true);
}

std::string CombinedLoadedFilter::ToString() const {
    return "CombinedLoadedFilter(" + Tech::General::JoinString(*_filters, ", ") + ")";
}

} // namespace GameWorld::Learning::Core::Services
