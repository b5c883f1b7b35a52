#pragma once

#include "learning/LearningElementCollection.h"
#include "learning/RegisteredResult.h"

#include "engine/core/Event.h"

#include <vector>

namespace GameWorld::Learning::Core::Services {

/// Told of every registered result after the result event's handlers.
class ILearningElementResultTracker {
public:
    virtual ~ILearningElementResultTracker() = default;
    virtual void ResultRegistered(const RegisteredResult& result) = 0;
};

/// The one entry for answers: works out which elements an answer counts for, adds the points,
/// has the store save one result per element and tells the listeners.
class LearningElementResultRegistrar : public Engine::Object {
public:
    LearningElementResultRegistrar(Engine::Ref<IAdaptiveLearningDataStore> dataStore, bool forLearningJourney,
                                   Engine::Ref<LearningElementCollection> retriever);

    Engine::Event<const RegisteredResult&> OnResultRegistered;

    /// The answer counts, in the element's category, for each distinct word the item is made
    /// of that the model holds, then for the item itself unless it is a word.
    void RegisterResult(const LearningElementRef& element, bool success);

    /// Held weakly; a tracker already registered (the same object) is not added again.
    template <class T>
        requires std::is_base_of_v<Engine::Object, T> && std::is_base_of_v<ILearningElementResultTracker, T>
    void RegisterTracker(const Engine::Ref<T>& tracker) {
        if (!tracker)
            throw Engine::InvalidArgumentError("A result tracker cannot be empty");
        for (const auto& entry : _trackers)
            if (entry.Object.Get() == tracker.Get())
                return;
        _trackers.push_back({Engine::Weak<Engine::Object>(tracker.Get()), tracker.Get()});
    }

private:
    struct Tracker {
        Engine::Weak<Engine::Object> Object;
        ILearningElementResultTracker* Interface;
    };

    Engine::Ref<IAdaptiveLearningDataStore> _dataStore;
    bool _forLearningJourney;
    Engine::Ref<LearningElementCollection> _learningElementRetriever;
    std::vector<Tracker> _trackers;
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
