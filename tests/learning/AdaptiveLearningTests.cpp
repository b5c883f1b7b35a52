/*
 * Runs the adaptive learning model end to end over small item lists, using the list model and
 * recording store from the fixtures. Items become elements, one per category, which start at the
 * points held by the store. Calls to Next then pick from them by mastery, element type and filter.
 * Results registered on the model change the points, and with them the following choice. Keys such
 * as "a:0" name an element by identity and category number, 0 for Read and 1 for Listen.
 */
#include "LearningFixtures.h"

#include <gtest/gtest.h>

using namespace LearningTests;

namespace {
// Builds a record as the store would hand it out. Points belong to the pair of identity and
// category, so a record for Listen says nothing about Read.
LearningElementRawData Stored(const char* id, LearningCategory category, int32_t points) {
    LearningElementRawData record;
    record.ID = id;
    record.LearningCategory = category;
    record.Points = points;
    return record;
}
} // namespace

TEST(AdaptiveLearning, ElementsStartAtTheStoredPointsOfTheirCategory) {
    auto store = New<RecordingStore>();
    store->Stored = {Stored("w", Listen, 2)};
    auto model = New<ListModel>(std::vector<ProgressionElementRef>{Word("w")}, store);
    EXPECT_EQ(model->LearningElements->Get("w", Listen)->Mastery().Points, 2);
    // No record exists for "w" in Read, so that element starts at 0 although its Listen twin
    // starts at 2.
    EXPECT_EQ(model->LearningElements->Get("w", Read)->Mastery().Points, 0);
    EXPECT_EQ(model->GetDataStore(), store);
}

TEST(AdaptiveLearning, ElementsAreTypedByTheirItemsClass) {
    auto pair = New<Objects::CurriculumQuestionWithFocusWord>();
    pair->Question = Sentence("q", {});
    pair->Answer = Sentence("r", {});
    auto book = New<Objects::CurriculumStorybook2>();
    book->ID = "book";
    // A progression item of no class the model knows stays untyped.
    auto plain = New<Objects::ProgressionDatasourceObject>();
    plain->ID = "plain";
    auto model = New<ListModel>(std::vector<ProgressionElementRef>{Word("w"), pair, book, plain},
                                New<RecordingStore>());
    const auto& elements = *model->LearningElements;
    // A result of 0 from rfind with position 0 means that the text starts with the given prefix.
    EXPECT_EQ(elements.Get("w", Read)->ToString().rfind("LearningElement<CurriculumWord>", 0), 0u);
    // The pair is given no ID here, so it is looked up by the identity it reports itself.
    EXPECT_EQ(elements.Get(pair->ElementID(), Read)
                  ->ToString()
                  .rfind("LearningElement<CurriculumQuestionWithFocusWord>", 0),
              0u);
    EXPECT_EQ(elements.Get("book", Read)->ToString().rfind("LearningElement<CurriculumStorybook2>", 0), 0u);
    EXPECT_EQ(elements.Get("plain", Read)->ToString().rfind("LearningElement: ", 0), 0u);
    // The question with a focus word also counts as its base class, once in each of the two
    // categories. Five are asked for and two come back.
    EXPECT_EQ(model->Next<Objects::CurriculumQuestionAnswerPair>(5, FilterRef()).size(), 2u);
}

TEST(AdaptiveLearning, NextHandsOutTheLeastMasteredThatPassAndNeverPads) {
    auto a = Word("a"), b = Word("b");
    auto sentence = Sentence("s", {a});
    auto model = New<ListModel>(std::vector<ProgressionElementRef>{a, b, sentence}, New<RecordingStore>());
    // With one point on a:0, the words in ascending mastery are b:0, a:1, b:1, a:0. The three
    // elements at zero keep their collection order, and the sentence is skipped because it is not
    // a word.
    model->LearningElements->Get("a", Read)->Mastery().SetPoints(1);

    auto words = model->Next<CurriculumWord>(3, FilterRef());
    ASSERT_EQ(words.size(), 3u);
    EXPECT_EQ(words[0]->Key(), "b:0");
    EXPECT_EQ(words[1]->Key(), "a:1");
    EXPECT_EQ(words[2]->Key(), "b:1");
    EXPECT_EQ(words[0].Target().ID, Orvane::Curriculum::Data::DocumentID("b"));
    // Two words in two categories make four elements, so asking for nine yields four without
    // repeats. Counting the sentence as well makes six.
    EXPECT_EQ(model->Next<CurriculumWord>(9, FilterRef()).size(), 4u);
    EXPECT_EQ(model->Next<Objects::IProgressionElement>(9, FilterRef()).size(), 6u);

    // An answer in between changes the next choice.
    model->GetResultRegistrar()->RegisterResult(model->LearningElements->Get("b", Read), true);
    // The correct answer lifts b:0 to one point, which leaves a:1 as the first word still at zero.
    EXPECT_EQ(model->Next<CurriculumWord>(FilterRef())->Key(), "a:1");

    auto nonMastered = FilterRef(New<NonMasteredOnlyFilter>());
    for (const auto& element : model->GetAllLearningElementsUnfiltered())
        element->Mastery().SetPoints(3);
    // Three points mean mastered, so the filter rejects every element. The counted form answers
    // with an empty list, whereas the form that returns a single element has nothing to return and
    // throws.
    EXPECT_TRUE(model->Next<CurriculumWord>(3, nonMastered).empty());
    EXPECT_THROW(model->Next<CurriculumWord>(nonMastered), Engine::InvalidOperationError);
    EXPECT_EQ(model->Next<Objects::CurriculumSimpleStructure>(2, std::vector<FilterRef>{}).size(), 2u);
}

TEST(AdaptiveLearning, TheInternalFilterLimitsEveryChoiceButNotTheUnfilteredView) {
    class OnlyA : public LearningElementFilter {
    public:
        bool IsValid(const ILearningElement& element) const override { return element.ElementID() == "a"; }
    };
    auto model =
        New<ListModel>(std::vector<ProgressionElementRef>{Word("a"), Word("b")}, New<RecordingStore>());
    // The internal filter is applied on top of whatever filter a caller passes, and iterators made
    // by the model obey it too. Of the four elements, a:0 and a:1 remain.
    model->SetInternalFilter(New<OnlyA>());
    EXPECT_EQ(Keys(model->GetAllLearningElements(FilterRef())), (std::vector<std::string>{"a:0", "a:1"}));
    EXPECT_EQ(model->Next<CurriculumWord>(4, FilterRef()).size(), 2u);
    EXPECT_EQ(model->GetAllLearningElementsUnfiltered().size(), 4u);
    auto iterator = model->CreateLearningElementIterator(FilterRef(), SorterList());
    EXPECT_EQ(iterator->Next(9).size(), 2u);
}

TEST(AdaptiveLearning, ActivityTypeFilterComesFromTheFilterSet) {
    auto type = static_cast<VexelActivityType>(2);
    auto model =
        New<ListModel>(std::vector<ProgressionElementRef>{Word("a"), Word("b")}, New<RecordingStore>());
    // This model was built without a filter set, and its activity type filter lets "b" through.
    EXPECT_TRUE(model->CreateActivityTypeFilter(type)->IsValid(*model->LearningElements->Get("b", Read)));

    auto set = std::make_shared<CurriculumFilterHashSet>();
    // An entry pairs an activity type with an identity and carries no category, so both elements
    // of "a" pass.
    set->Add(type, "a");
    auto filtered =
        New<ListModel>(std::vector<ProgressionElementRef>{Word("a"), Word("b")}, New<RecordingStore>(), set);
    auto filter = FilterRef(filtered->CreateActivityTypeFilter(type));
    EXPECT_EQ(Keys(filtered->GetAllLearningElements(filter)), (std::vector<std::string>{"a:0", "a:1"}));
}
