/*
 * Turns one answer into mastery points and answers questions about mastery. The registrar first
 * settles the full list of elements that count, then for each one adds the points, starts its save
 * and raises the event. The checker reads those same points back through the collection.
 */
#include "learning/LearningElementResultRegistrar.h"

#include "framework/flow/Coroutine.h"

#include <algorithm>
#include <unordered_set>

namespace GameWorld::Learning::Core::Services {

LearningElementResultRegistrar::LearningElementResultRegistrar(
    Engine::Ref<IAdaptiveLearningDataStore> dataStore, bool forLearningJourney,
    Engine::Ref<LearningElementCollection> retriever)
    : _dataStore(std::move(dataStore)), _forLearningJourney(forLearningJourney),
      _learningElementRetriever(std::move(retriever)) {
    // Both references are used later without a further check.
    if (!_dataStore || !_learningElementRetriever)
        throw Engine::InvalidArgumentError("A result registrar needs a data store and a retriever");
}

void LearningElementResultRegistrar::RegisterResult(const LearningElementRef& element, bool success) {
    if (!element)
        throw Engine::InvalidArgumentError("A result needs a learning element");
    auto category = element->Category();
    std::vector<LearningElementRef> counted;
    // A word that occurs twice in an item still earns one point per answer.
    std::unordered_set<DocumentID> seen;
    for (const auto& masterable : element->GetMasterableElements()) {
        if (!masterable)
            continue;
        auto id = masterable->MasterableID();
        if (!seen.insert(id).second)
            continue;
        // The points go to the element the retriever holds, and a word it lacks is skipped.
        if (auto held = _learningElementRetriever->GetSafe(id, category))
            counted.push_back(std::move(held));
    }
    auto ownId = element->ElementID();
    // A null target also yields false here, so such an element counts as an item of its own.
    bool isMasterable =
        dynamic_cast<const Elements::Objects::IMasterable*>(element->Target().Get()) != nullptr;
    // Keeps an element already found among its own words from being counted twice.
    bool listed = std::any_of(counted.begin(), counted.end(),
                              [&](const LearningElementRef& each) { return each->ElementID() == ownId; });
    if (!isMasterable && !listed)
        counted.push_back(element);

    for (const auto& each : counted) {
        // Points are added before the save and the event, so listeners already see the new total.
        each->Mastery().RegisterResult(success);
        RegisteredResult result(each, success);
        // Points change now; the save runs on as a routine of its own and is not waited for.
        auto store = _dataStore;
        // The routine may outlive this pass of the loop, so it captures copies.
        Tech::Fernwick::RegisteredResult record = result;
        bool journey = _forLearningJourney;
        Engine::New<Tech::Flow::Coroutine>(
            [store, record, journey] { return store->SaveResult(record, journey); }, std::string(), true);
        OnResultRegistered.Raise(result);
    }
}

bool LearningElementMasteryChecker::AllCategoriesMastered(const DocumentID& id) const {
    for (const auto& element : _collection->Get(id))
        if (!element->Mastery().IsMastered())
            return false;
    return true;
}

// With 3 points in one category and 0 in the other, the result is (1 + 0) / 2 = 0.5.
float LearningElementMasteryChecker::GetTotalMasteryPercentage(const DocumentID& id) const {
    auto elements = _collection->Get(id);
    float sum = 0;
    for (const auto& element : elements)
        sum += element->Mastery().GetMasteryPercentage();
    return sum / static_cast<float>(elements.size());
}

} // namespace GameWorld::Learning::Core::Services
