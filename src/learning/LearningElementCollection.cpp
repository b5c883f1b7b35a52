/*
 * Stores a model's learning elements in a map per category, keyed by item identity, and answers
 * look-ups and listings from it. Single look-ups go through Category, so a category not held is an
 * error even for GetSafe. Listings run category by category, in the order the constructor first
 * met them; only GetAll applies filters.
 */
#include "learning/LearningElementCollection.h"

#include "engine/core/Enum.h"

namespace GameWorld::Learning::Core {

// Results match the identities one for one, repeats included; the first one not held throws and no
// partial list is returned.
std::vector<LearningElementRef> ILearningElementRetriever::Get(std::span<const DocumentID> ids,
                                                               LearningCategory category) const {
    std::vector<LearningElementRef> elements;
    for (const auto& id : ids)
        elements.push_back(Get(id, category));
    return elements;
}

// Results are grouped by identity: two identities over three categories give six elements, the
// first three for the first identity.
std::vector<LearningElementRef> ILearningElementRetriever::Get(std::span<const DocumentID> ids) const {
    std::vector<LearningElementRef> elements;
    for (const auto& id : ids)
        for (auto& element : Get(id))
            elements.push_back(std::move(element));
    return elements;
}

LearningElementCollection::LearningElementCollection(std::span<const LearningElementRef> elements) {
    for (const auto& element : elements) {
        if (!element)
            throw Engine::InvalidArgumentError("A learning element collection cannot hold an empty element");
        // Indexing creates the category's map on first use, which fixes the category order that
        // listings follow later.
        _elements[element->Category()].Insert(element->ElementID(), element);
    }
}

const LearningElementCollection::CategoryMap&
LearningElementCollection::Category(LearningCategory category) const {
    const auto* map = _elements.Find(category);
    if (!map)
        throw KeyNotFoundError("The learning elements hold no category " + Engine::EnumName(category));
    return *map;
}

// Returns a reference to the entry stored in the collection, so it must not be used after the
// collection is gone.
const LearningElementRef& LearningElementCollection::Get(const DocumentID& id,
                                                         LearningCategory category) const {
    const auto* element = Category(category).Find(id);
    if (!element)
        throw KeyNotFoundError("No learning element " + id.ToString() + " in category " +
                               Engine::EnumName(category));
    return *element;
}

LearningElementRef LearningElementCollection::GetSafe(const DocumentID& id, LearningCategory category) const {
    const auto* element = Category(category).Find(id);
    return element ? *element : LearningElementRef();
}

std::vector<LearningElementRef> LearningElementCollection::Get(const DocumentID& id) const {
    std::vector<LearningElementRef> elements;
    // Uses the throwing look-up in each category, so an identity held in only some of them is an
    // error, not a shorter list. An empty collection gives an empty list.
    for (const auto& [category, map] : _elements)
        elements.push_back(Get(id, category));
    return elements;
}

std::vector<LearningElementRef> LearningElementCollection::GetAll(const FilterRef& filter) const {
    std::vector<LearningElementRef> passed;
    // The internal filter is tested first, and an element it rejects never reaches the caller's
    // filter. A filter that is not set lets the element through.
    for (const auto& [category, map] : _elements)
        for (const auto& [id, element] : map)
            if ((!_internalFilter || _internalFilter->IsValid(*element)) &&
                (!filter || filter->IsValid(*element)))
                passed.push_back(element);
    return passed;
}

std::vector<LearningElementRef> LearningElementCollection::GetAllUnfiltered() const {
    std::vector<LearningElementRef> all;
    for (const auto& [category, map] : _elements)
        for (const auto& [id, element] : map)
            all.push_back(element);
    return all;
}

std::vector<LearningCategory> LearningElementCollection::Categories() const {
    std::vector<LearningCategory> categories;
    for (const auto& [category, map] : _elements)
        categories.push_back(category);
    return categories;
}

} // namespace GameWorld::Learning::Core
