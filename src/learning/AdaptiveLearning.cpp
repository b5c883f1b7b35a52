/*
 * Holds the parts of a learning model that don't depend on the type of its curriculum data. The
 * constructor keeps only the data store and the filter set; Complete later adds the element
 * collection, the sorters, the mastery checker and the result registrar. While the collection is
 * being made, a derived class can call ToLearningElement, which needs nothing but the store.
 * Iterators and element queries dereference the collection, so they work only once it is set.
 */
#include "learning/AdaptiveLearning.h"

#include "curriculum/objects/DataSourceObjects.h"

namespace GameWorld::Learning::Core {

using namespace Orvane::Curriculum::Data::Objects;

IAdaptiveLearning::IAdaptiveLearning(Engine::Ref<IAdaptiveLearningDataStore> dataStore,
                                     std::shared_ptr<const CurriculumFilterHashSet> filterSet)
    : _dataStore(std::move(dataStore)), _curriculumFilterHashSet(std::move(filterSet)) {
    // Tests the member, because the parameter has already been moved from. The filter set, by
    // contrast, may be null.
    if (!_dataStore)
        throw Engine::InvalidArgumentError("A learning model needs a data store");
}

void IAdaptiveLearning::Complete(Engine::Ref<LearningElementCollection> collection, SorterList sorters) {
    // The collection is stored first because the checker and the registrar are both built over it.
    // ForLearningJourney is virtual, so this has to run after the constructors: called from the
    // base constructor, it would give this class's false even where a derived class overrides it.
    LearningElements = std::move(collection);
    MasteryChecker = Engine::New<LearningElementMasteryChecker>(LearningElements);
    InitialSorters = std::move(sorters);
    _resultRegistrar =
        Engine::New<LearningElementResultRegistrar>(_dataStore, ForLearningJourney(), LearningElements);
}

Engine::Ref<Services::ActivityTypeFilter>
IAdaptiveLearning::CreateActivityTypeFilter(VexelActivityType type) const {
    // Only a missing set lets everything pass; an empty one still produces a filter over that set.
    if (_curriculumFilterHashSet)
        return Engine::New<Services::ActivityTypeFilter>(_curriculumFilterHashSet, type);
    return Engine::New<Services::AlwaysTrueActivityTypeFilter>();
}

std::vector<LearningElementRef> IAdaptiveLearning::GetAllLearningElements(const FilterRef& filter) const {
    // A new iterator is drained on each call, so calls don't disturb each other's position. No
    // additional sorters are passed, which leaves the order to InitialSorters.
    auto iterator = CreateLearningElementIterator(filter, {});
    std::vector<LearningElementRef> all;
    while (!iterator->Complete())
        all.push_back(iterator->Next());
    return all;
}

Engine::Ref<LearningElementIterator<>>
IAdaptiveLearning::CreateLearningElementIterator(const FilterRef& filter, SorterList additional) const {
    return Engine::New<LearningElementIterator<>>(*LearningElements, InitialSorters, std::move(additional),
                                                  filter);
}

// Points are stored per element ID and category, so one item can stand at different points in two
// categories. An element with no record yet starts at 0.
int32_t IAdaptiveLearning::GetLearningElementPoints(const Elements::IProgressionElement& element,
                                                    LearningCategory category) const {
    auto stored = _dataStore->Get(element.ElementID().ToString(), category);
    return stored ? stored->Points : 0;
}

namespace {
// T only sets the static type of the element; the item itself is passed on uncast, so the caller
// must have checked its class.
template <class T>
LearningElementRef Typed(const ProgressionElementRef& element, LearningCategory category, int32_t points) {
    return Engine::New<Elements::LearningElement<T>>(element, category, points);
}
} // namespace

LearningElementRef IAdaptiveLearning::ToLearningElement(const ProgressionElementRef& element,
                                                        LearningCategory category) const {
    if (!element)
        throw Engine::InvalidArgumentError("A learning element needs a curriculum item");
    // Read once and handed over as a plain number, so the store must already hold its data when
    // elements are made.
    int32_t points = GetLearningElementPoints(*element, category);
    auto* item = element.Get();
    // A derived class is tested before its base: the first match decides.
    if (dynamic_cast<CurriculumClozeStructureGroup*>(item))
        return Typed<CurriculumClozeStructureGroup>(element, category, points);
    if (dynamic_cast<CurriculumPhonic*>(item))
        return Typed<CurriculumPhonic>(element, category, points);
    if (dynamic_cast<CurriculumQuestionWithFocusWord*>(item))
        return Typed<CurriculumQuestionWithFocusWord>(element, category, points);
    if (dynamic_cast<CurriculumQuestionAnswerPair*>(item))
        return Typed<CurriculumQuestionAnswerPair>(element, category, points);
    if (dynamic_cast<CurriculumSimpleStructure*>(item))
        return Typed<CurriculumSimpleStructure>(element, category, points);
    if (dynamic_cast<CurriculumWord*>(item))
        return Typed<CurriculumWord>(element, category, points);
    if (dynamic_cast<CurriculumBuildThePicture*>(item))
        return Typed<CurriculumBuildThePicture>(element, category, points);
    if (dynamic_cast<CurriculumClozeStructure*>(item))
        return Typed<CurriculumClozeStructure>(element, category, points);
    if (dynamic_cast<CurriculumOrvaneMartScenario*>(item))
        return Typed<CurriculumOrvaneMartScenario>(element, category, points);
    if (dynamic_cast<CurriculumStorybook2*>(item))
        return Typed<CurriculumStorybook2>(element, category, points);
    // An item of a class not tested above is still accepted, as an element without a specific
    // type. A newly added class needs its own test, placed before that of any base it derives
    // from.
    return Engine::New<Elements::LearningElement<>>(element, category, points);
}

} // namespace GameWorld::Learning::Core
