/*
 * Exercises the parts beneath the model one by one: the element collection, the filters, the
 * sorted iterator and the JSON converter. A collection is built from a list of elements and
 * answers lookups by identity and category. Iterators draw from a collection through sorters and a
 * filter, and the converter writes an element as a short text and uses a retriever to find it
 * again. Most elements come from the Element fixture and are untyped, which matters wherever a
 * lookup asks for words.
 */
#include "LearningFixtures.h"

#include "learning/LearningElementToGuidJSONConverter.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace LearningTests;

namespace {
/// Rejects one identity.
class RejectFilter : public LearningElementFilter {
public:
    // The identity is kept as text because the comparison is made on the text form of the
    // element's ID.
    explicit RejectFilter(std::string id) : _id(std::move(id)) {}
    bool IsValid(const ILearningElement& element) const override {
        return element.ElementID().ToString() != _id;
    }
    // This text shows up inside the description of a combined filter, which a test below compares
    // in full.
    std::string ToString() const override { return "Reject(" + _id + ")"; }

private:
    std::string _id;
};
} // namespace

TEST(LearningElementCollection, KeepsTheFirstOfEachIdentityAndCategoryInOrderOfOccurrence) {
    auto a = Word("a"), b = Word("b");
    auto first = Element(a, Listen, 1);
    // The third entry repeats a in Listen with 9 points and is dropped, so the first one with 1
    // point stays.
    std::vector<LearningElementRef> input{first, Element(b, Listen), Element(a, Listen, 9), Element(a, Read),
                                          Element(b, Read)};
    auto collection = New<LearningElementCollection>(input);
    EXPECT_EQ(collection->Get("a", Listen), first);
    // The order is that of the input and not of the category numbers, which is why the Listen keys
    // precede the Read keys.
    EXPECT_EQ(Keys(collection->GetAllUnfiltered()), (std::vector<std::string>{"a:1", "b:1", "a:0", "b:0"}));
    EXPECT_EQ(Keys(collection->Get("a")), (std::vector<std::string>{"a:1", "a:0"}));
    std::vector<Orvane::Curriculum::Data::DocumentID> ids{"b", "a"};
    // Several identities are answered in the order asked, here b before a, with each identity's
    // elements in their order of occurrence.
    EXPECT_EQ(Keys(collection->Get(ids)), (std::vector<std::string>{"b:1", "b:0", "a:1", "a:0"}));
    EXPECT_EQ(Keys(collection->Get(ids, Read)), (std::vector<std::string>{"b:0", "a:0"}));
}

TEST(LearningElementCollection, MissingIdentitiesAndCategoriesAndWrongTypes) {
    // The word is wrapped in a typed element and the sentence in an untyped one, so that typed
    // lookups can both succeed and fail.
    std::vector<LearningElementRef> input{New<LearningElement<CurriculumWord>>(Word("a"), Read, 0),
                                          Element(Sentence("s", {}), Read)};
    auto collection = New<LearningElementCollection>(input);
    // An unknown identity makes GetSafe return null, while Get throws.
    EXPECT_FALSE(collection->GetSafe("zzz", Read));
    EXPECT_THROW(collection->Get("zzz", Read), KeyNotFoundError);
    // GetSafe still throws when the identity is known but has no element in the category. Callers
    // cannot rely on a null result for that case.
    EXPECT_THROW(collection->GetSafe("a", Listen), KeyNotFoundError);
    EXPECT_TRUE(collection->GetSafe<CurriculumWord>("a", Read));
    // A wrong type gives null from GetSafe and a cast error from Get.
    EXPECT_FALSE(collection->GetSafe<CurriculumWord>("s", Read));
    EXPECT_THROW(collection->Get<CurriculumWord>("s", Read), InvalidCastError);
    EXPECT_EQ(collection->GetAll<CurriculumWord>(FilterRef()).size(), 1u);
}

TEST(LearningElementCollection, TheInternalFilterAppliesToGetAllOnly) {
    std::vector<LearningElementRef> input{Element(Word("a")), Element(Word("x")), Element(Word("b"))};
    auto collection = New<LearningElementCollection>(input);
    collection->SetInternalFilter(New<RejectFilter>("x"));
    EXPECT_EQ(Keys(collection->GetAll(FilterRef())), (std::vector<std::string>{"a:0", "b:0"}));
    // Both filters must pass: x falls to the internal one and a to the caller's, which leaves b.
    EXPECT_EQ(Keys(collection->GetAll(New<RejectFilter>("a"))), (std::vector<std::string>{"b:0"}));
    EXPECT_EQ(collection->GetAllUnfiltered().size(), 3u);
    // Direct lookups ignore the internal filter, so an element hidden from GetAll can still be
    // fetched by identity.
    EXPECT_TRUE(collection->Get("x", Read));
}

TEST(LearningElementFilters, CombineNonMasteredAndTextForms) {
    // Two and three points lie on either side of the mastery threshold.
    auto twoPoints = Element(Word("a"), Read, 2);
    auto mastered = Element(Word("b"), Read, 3);
    auto nonMastered = New<NonMasteredOnlyFilter>();
    EXPECT_TRUE(nonMastered->IsValid(*twoPoints));
    EXPECT_FALSE(nonMastered->IsValid(*mastered));

    // With no filters to ask, a combined filter accepts everything, even a mastered element.
    EXPECT_TRUE(New<CombinedFilter>(std::span<const FilterRef>())->IsValid(*mastered));
    // The combined filter keeps the shared list itself and not a copy. A filter pushed from
    // outside takes effect at once, and AddFilter grows the caller's list, here from two to three.
    auto shared = std::make_shared<FilterList>(FilterList{New<DummyFilter>()});
    auto combined = New<CombinedFilter>(shared);
    EXPECT_TRUE(combined->IsValid(*mastered));
    shared->push_back(nonMastered);
    EXPECT_FALSE(combined->IsValid(*mastered));
    combined->AddFilter(New<RejectFilter>("a"));
    // The element with two points passes the mastery check and is rejected for its identity.
    EXPECT_FALSE(combined->IsValid(*twoPoints));
    EXPECT_EQ(shared->size(), 3u);
    EXPECT_EQ(combined->ToString(), "CombinedFilter(DummyFilter, NonMasteredOnlyFilter, Reject(a))");
    std::vector<LearningElementRef> both{mastered, twoPoints};
    EXPECT_EQ(nonMastered->Filter(both), (std::vector<LearningElementRef>{twoPoints}));
    EXPECT_EQ(New<AlwaysTrueActivityTypeFilter>()->ToString(),
              "GameWorld::Learning::Core::Services::AlwaysTrueActivityTypeFilter");
}

TEST(LearningElementFilters, ActivityTypeFilterAsksTheFilterSet) {
    auto set = std::make_shared<Orvane::Curriculum::Data::Utility::CurriculumFilterHashSet>();
    auto type = static_cast<Orvane::Curriculum::Data::VexelActivityType>(3);
    set->Add(type, "a");
    ActivityTypeFilter filter(set, type);
    // Only the pair of type 3 and "a" was added. Another identity fails, and so does the same
    // identity under type 4.
    EXPECT_TRUE(filter.IsValid(*Element(Word("a"))));
    EXPECT_FALSE(filter.IsValid(*Element(Word("b"))));
    EXPECT_FALSE(ActivityTypeFilter(set, static_cast<Orvane::Curriculum::Data::VexelActivityType>(4))
                     .IsValid(*Element(Word("a"))));
}

TEST(LearningElementIterator, HandsOutTheSortedElementsThatPassItsFilter) {
    // Three of the five elements are rejected by identity. The rest come out by ascending points,
    // b with 1 before a with 2, although a comes first in the input.
    std::vector<LearningElementRef> input{Element(Word("a"), Read, 2), Element(Word("x"), Read, 0),
                                          Element(Word("b"), Read, 1), Element(Word("y"), Read, 0),
                                          Element(Word("c"), Read, 0)};
    auto collection = New<LearningElementCollection>(input);
    SorterList byMastery{New<SortByMastery>(SortMode::Ascending)};
    auto filter = New<CombinedFilter>(
        FilterList{New<RejectFilter>("x"), New<RejectFilter>("y"), New<RejectFilter>("c")});
    auto iterator = New<LearningElementIterator<>>(*collection, byMastery, SorterList(), filter);
    EXPECT_FALSE(iterator->IsInvalid());
    EXPECT_EQ(Keys(iterator->Next(5)), (std::vector<std::string>{"b:0", "a:0"}));
    // An exhausted iterator returns null and reports itself complete. It is still not invalid,
    // since it had elements to hand out.
    EXPECT_FALSE(iterator->Next());
    EXPECT_TRUE(iterator->Complete());
    EXPECT_FALSE(iterator->IsInvalid());

    // Reset sorts anew with the points of that moment.
    collection->Get("b", Read)->Mastery().SetPoints(5);
    iterator->Reset();
    EXPECT_EQ(Keys(iterator->Next(5)), (std::vector<std::string>{"a:0", "b:0"}));

    auto none =
        New<LearningElementIterator<>>(*collection, SorterList(), New<RejectFilter>("")); // passes all
    EXPECT_EQ(none->Next(9).size(), 5u);
    auto nothing = New<LearningElementIterator<CurriculumWord>>(*collection, SorterList(), FilterRef());
    // An iterator that finds no matching element is invalid and complete from the start, and
    // asking it for more gives an empty list.
    EXPECT_TRUE(nothing->IsInvalid()); // untyped elements are not elements over words
    EXPECT_TRUE(nothing->Complete());
    EXPECT_TRUE(nothing->Next(3).empty());
}

TEST(LearningElementIterator, AdditionalSortersBreakTiesOfTheInitialOrder) {
    auto a = Element(Word("a")), b = Element(Word("b")), c = Element(Word("c"), Read, 1);
    std::vector<LearningElementRef> input{a, c, b};
    auto collection = New<LearningElementCollection>(input);
    auto usage = New<SortByUsageCount>();
    // a and b tie at zero points, and the usage count of 1 puts a behind b. c has never been used
    // but has one point, so it stays last: the additional sorter decides only among equals of the
    // initial one.
    usage->IncrementUsage(a);
    auto iterator = New<LearningElementIterator<>>(
        *collection, SorterList{New<SortByMastery>(SortMode::Ascending)}, SorterList{usage}, FilterRef());
    EXPECT_EQ(iterator->Next(3), (std::vector<LearningElementRef>{b, a, c}));
}

TEST(LearningElementToGuidJSONConverter, AnElementIsItsCategoryAndIdentityAndIsFoundAgain) {
    auto model =
        New<ListModel>(std::vector<ProgressionElementRef>{Word("cat"), Word("dog")}, New<RecordingStore>());
    const auto& retriever = model->GetLearningElementRetriever();
    auto dog = retriever.Get(Orvane::Curriculum::Data::DocumentID("dog"), Listen);
    nlohmann::json written;
    Client::CurriculumJsonConverters::LearningElementToGuidJSONConverter::WriteJson(written, *dog);
    // The number before the separator is the category, 1 for Listen, followed by the identity.
    EXPECT_EQ(written, "1 | " + dog->ElementID().ToString());
    EXPECT_EQ(
        Client::CurriculumJsonConverters::LearningElementToGuidJSONConverter::ReadJson(written, retriever),
        dog);
    // In turn: a category the model has no elements for, a category that is not a number, a
    // missing separator and an unknown identity. Each gives null instead of an exception.
    for (const char* bad : {"2 | dog", "x | dog", "1 dog", "1 | nobody"})
        EXPECT_FALSE(
            Client::CurriculumJsonConverters::LearningElementToGuidJSONConverter::ReadJson(bad, retriever))
            << bad;
    // A JSON value that is not a string is answered with null as well.
    EXPECT_FALSE(Client::CurriculumJsonConverters::LearningElementToGuidJSONConverter::ReadJson(
        nlohmann::json(3), retriever));
}
