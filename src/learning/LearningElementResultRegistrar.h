#pragma once

#include "learning/LearningElementCollection.h"
#include "learning/RegisteredResult.h"

#include "engine/core/Event.h"

#include <vector>

namespace GameWorld::Learning::Core::Services {

/// The one entry for answers: works out which elements an answer counts for, adds the points,
/// has the store save one result per element and tells the listeners of OnResultRegistered, the
/// one way to hear answers.
class LearningElementResultRegistrar : public Engine::Object {
public:
    LearningElementResultRegistrar(Engine::Ref<IAdaptiveLearningDataStore> dataStore, bool forLearningJourney,
                                   Engine::Ref<LearningElementCollection> retriever);

    Engine::Event<const RegisteredResult&> OnResultRegistered;

    /// The answer counts, in the element's category, for each distinct word the item is made
    /// of that the model holds, then for the item itself unless it is a word.
    void RegisterResult(const LearningElementRef& element, bool success);

private:
    Engine::Ref<IAdaptiveLearningDataStore> _dataStore;
    bool _forLearningJourney;
    Engine::Ref<LearningElementCollection> _learningElementRetriever;
};

/// Whether and how far an item is mastered over every category. Reads the collection past
/// its internal filter.
class LearningElementMasteryChecker : public Engine::Object {
public:
    explicit LearningElementMasteryChecker(Engine::Ref<LearningElementCollection> collection)
        : _collection(std::move(collection)) {}

    bool AllCategoriesMastered(const DocumentID& id) const;
    /// The mean mastery percentage over the categories.
    float GetTotalMasteryPercentage(const DocumentID& id) const;

private:
    Engine::Ref<LearningElementCollection> _collection;
};

} // namespace GameWorld::Learning::Core::Services
