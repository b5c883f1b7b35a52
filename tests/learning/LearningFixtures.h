/*
 * Supplies the shared building blocks of the learning tests. Word and Sentence make items, Element
 * wraps an item directly, and ListModel turns a list of items into a full model on top of a store.
 * RecordingStore stands at the other end: its stored records are set by the test, and what the
 * model saves is read from it afterwards. Keys reduces elements to short texts, so that content
 * and order can be compared in one expectation.
 */
#pragma once
// Small curriculum items, a store that records what it is asked to save, and a model over a
// plain list of items.
#include "learning/AdaptiveLearning.h"
#include "learning/Sorters.h"

#include "curriculum/objects/DataSourceObjects.h"

#include <map>

namespace LearningTests {

namespace Objects = Orvane::Curriculum::Data::Objects;
using namespace GameWorld::Learning::Core;
using namespace GameWorld::Learning::Core::Elements;
using namespace GameWorld::Learning::Core::Services;
using namespace GameWorld::Learning::Core::Services::Sorting;
using Engine::New;
using Engine::Ref;
using Objects::CurriculumWord;
using Objects::ProgressionElementRef;

// These two categories appear in element keys as the numbers 0 and 1.
constexpr auto Read = LearningCategory::ReadUnderstandWord;
constexpr auto Listen = LearningCategory::ListenUnderstandWord;

inline Ref<CurriculumWord> Word(const char* id) {
    auto word = New<CurriculumWord>();
    // The id doubles as the name, so texts that print both show the same word twice.
    word->ID = id;
    word->Name = id;
    return word;
}

inline Ref<Objects::CurriculumSimpleStructure> Sentence(const char* id,
                                                        std::vector<Ref<CurriculumWord>> words) {
    auto sentence = New<Objects::CurriculumSimpleStructure>();
    sentence->ID = id;
    sentence->Name = id;
    // The words are shared references, so a sentence can hold the same word object that a test
    // also lists as an item of its own.
    sentence->FocusWords = std::move(words);
    return sentence;
}

/// Hands out stored points and records every save, in order.
class RecordingStore : public IAdaptiveLearningDataStore {
public:
    RecordingStore() : IAdaptiveLearningDataStore("RecordingStore") {}

    // Saved and JourneyFlags grow together: the flag at an index belongs to the save at the same
    // index.
    std::vector<Tech::Fernwick::RegisteredResult> Saved;
    std::vector<bool> JourneyFlags;
    // Saves are not written back here, so reads keep returning what the test put in.
    std::vector<LearningElementRawData> Stored;

    // The result is taken by value, so the coroutine holds its own copy even if it runs after the
    // caller's object is gone.
    Tech::Flow::Routine SaveResult(Tech::Fernwick::RegisteredResult result, bool learningJourney) override {
        Saved.push_back(result);
        JourneyFlags.push_back(learningJourney);
        co_return;
    }
    Tech::Flow::Routine Initialise() override { co_return; }
    std::vector<LearningElementRawData> GetAll() const override { return Stored; }
    std::optional<LearningElementRawData> Get(const std::string& id,
                                              LearningCategory category) const override {
        // The first record that matches both id and category wins, and no match gives an empty
        // optional.
        for (const auto& record : Stored)
            if (record.ID == id && record.LearningCategory == category)
                return record;
        return std::nullopt;
    }
    /// "id:category+" or "id:category-" for each save.
    std::vector<std::string> SavedKeys() const {
        // A successful save of "w" in Listen reads "w:1+" and a failed one "w:1-". The journey
        // flag is not part of the text.
        std::vector<std::string> keys;
        for (const auto& save : Saved)
            keys.push_back(save.ElementId + ":" + std::to_string(static_cast<int>(save.Category)) +
                           (save.Success ? "+" : "-"));
        return keys;
    }
};

/// A model over a list of items: one element per item and category, least mastered first.
class ListModel : public AdaptiveLearning<std::vector<ProgressionElementRef>> {
public:
    // The filter set is optional. Tests of activity type filtering pass one, the others leave it
    // null.
    ListModel(std::vector<ProgressionElementRef> items, Ref<IAdaptiveLearningDataStore> store,
              std::shared_ptr<const CurriculumFilterHashSet> set = nullptr)
        : AdaptiveLearning(std::move(items), std::move(store), std::move(set)) {}

protected:
    SorterList CreateInitialSorters(const std::vector<ProgressionElementRef>&) override {
        // Ascending order puts the fewest points first, which is what makes Next prefer the least
        // mastered elements.
        return {New<SortByMastery>(SortMode::Ascending)};
    }
    Ref<LearningElementCollection>
    CreateLearningElementCollection(const std::vector<ProgressionElementRef>& items) override {
        std::vector<LearningElementRef> elements;
        // Categories form the outer loop, so items a and b give a:0, b:0, a:1, b:1. Tests rely on
        // this order where elements have equal points.
        for (auto category : {Read, Listen})
            for (const auto& item : items)
                elements.push_back(ToLearningElement(item, category));
        return New<LearningElementCollection>(elements);
    }
};

// Makes an untyped element: it counts as one over a progression element, but not as one over a
// word, even when the target is a word. Tests that need the type build
// LearningElement<CurriculumWord> themselves.
inline LearningElementRef Element(ProgressionElementRef target, LearningCategory category = Read,
                                  int32_t points = 0) {
    return New<LearningElement<>>(std::move(target), category, points);
}

// The order of the input is kept, so comparing the result checks the sorting as well as the
// content.
inline std::vector<std::string> Keys(const std::vector<LearningElementRef>& elements) {
    std::vector<std::string> keys;
    for (const auto& element : elements)
        keys.push_back(element->Key());
    return keys;
}

} // namespace LearningTests
