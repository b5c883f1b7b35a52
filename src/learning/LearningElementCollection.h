#pragma once

#include "learning/LearningElementFilter.h"
#include "learning/LearningErrors.h"

#include "engine/core/OrderedMap.h"

#include <span>
#include <vector>

namespace GameWorld::Learning::Core {

using Elements::DocumentID;
using Elements::ILearningElement;
using Elements::ILearningElementOf;
using Elements::LearningCategory;
using Elements::LearningElementRef;
using Services::FilterRef;

/// Maps items to the model's element objects. Look-ups ignore every filter.
class ILearningElementRetriever {
public:
    virtual ~ILearningElementRetriever() = default;
    /// Throws KeyNotFoundError for a category or identity not held.
    virtual const LearningElementRef& Get(const DocumentID& id, LearningCategory category) const = 0;
    /// None for an identity not held; a category not held still throws KeyNotFoundError.
    virtual LearningElementRef GetSafe(const DocumentID& id, LearningCategory category) const = 0;
    /// One element per category, in category order; the identity must be held in each.
    virtual std::vector<LearningElementRef> Get(const DocumentID& id) const = 0;
    virtual std::vector<LearningElementRef> Get(std::span<const DocumentID> ids,
                                                LearningCategory category) const;
    virtual std::vector<LearningElementRef> Get(std::span<const DocumentID> ids) const;
    /// Every element that passes the internal filter and then `filter` (none: no filter).
    virtual std::vector<LearningElementRef> GetAll(const FilterRef& filter) const = 0;

    /// As Get, then as an element over T; throws InvalidCastError when it is not one.
    template <class T>
    ILearningElementOf<T> Get(const DocumentID& id, LearningCategory category) const {
        return Checked<T>(Get(id, category));
    }
    /// None when not held or not an element over T.
    template <class T>
    ILearningElementOf<T> GetSafe(const DocumentID& id, LearningCategory category) const {
        return ILearningElementOf<T>(GetSafe(id, category));
    }
    template <class T>
    std::vector<ILearningElementOf<T>> Get(const DocumentID& id) const {
        std::vector<ILearningElementOf<T>> typed;
        for (const auto& element : Get(id))
            typed.push_back(Checked<T>(element));
        return typed;
    }
    /// GetAll, keeping the elements over T.
    template <class T>
    std::vector<ILearningElementOf<T>> GetAll(const FilterRef& filter) const {
        std::vector<ILearningElementOf<T>> typed;
        for (const auto& element : GetAll(filter))
            if (ILearningElementOf<T> one(element); one)
                typed.push_back(std::move(one));
        return typed;
    }

private:
    template <class T>
    static ILearningElementOf<T> Checked(const LearningElementRef& element) {
        ILearningElementOf<T> typed(element);
        if (!typed)
            throw InvalidCastError("The learning element " + element->ToString() +
                                   " is not over the type asked for");
        return typed;
    }
};

/// All learning elements of one model, by category and identity, in order of first occurrence.
class LearningElementCollection : public Engine::Object, public ILearningElementRetriever {
public:
    /// Keeps the first element of each identity and category; later ones are dropped.
    explicit LearningElementCollection(std::span<const LearningElementRef> elements);

    using ILearningElementRetriever::Get;
    using ILearningElementRetriever::GetAll;
    using ILearningElementRetriever::GetSafe;
    const LearningElementRef& Get(const DocumentID& id, LearningCategory category) const override;
    LearningElementRef GetSafe(const DocumentID& id, LearningCategory category) const override;
    std::vector<LearningElementRef> Get(const DocumentID& id) const override;
    std::vector<LearningElementRef> GetAll(const FilterRef& filter) const override;
    std::vector<LearningElementRef> GetAllUnfiltered() const;

    const FilterRef& InternalFilter() const noexcept { return _internalFilter; }
    void SetInternalFilter(FilterRef filter) { _internalFilter = std::move(filter); }
    /// The categories held, in order of first occurrence.
    std::vector<LearningCategory> Categories() const;

private:
    using CategoryMap = Engine::OrderedMap<DocumentID, LearningElementRef>;
    const CategoryMap& Category(LearningCategory category) const;

    Engine::OrderedMap<LearningCategory, CategoryMap> _elements;
    FilterRef _internalFilter;
};

} // namespace GameWorld::Learning::Core
