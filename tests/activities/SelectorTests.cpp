/*
 * Exercises how a content selector picks a group of learning elements from a list model, and which
 * elements each requirement filter lets through. Model collects words together with stored points,
 * Build turns them into the list model, and selectors and Element then read from that model, so
 * Build has to run before either is used. The selector tests go from points to the chosen group,
 * covering ties and the cases that give an empty answer. The filter tests skip the selector and
 * ask each filter directly about single elements.
 */
#include "learning/LearningFixtures.h"

#include "activities/ActivityHost.h"
#include "activities/LearningContentSelector.h"
#include "activities/Requirements.h"

#include <gtest/gtest.h>

using namespace LearningTests;
using namespace Client::Entities::ActivityLauncher;
using Orvane::Curriculum::Data::DocumentID;
using Orvane::Curriculum::Data::VexelActivityType;

namespace {
/// A list model whose items carry the given points in each category.
struct Model {
    // Shared with the list model that Build makes; the points written by Add reach the model
    // through it.
    Ref<RecordingStore> store = New<RecordingStore>();
    std::vector<ProgressionElementRef> items;
    // Unset until Build runs, so Element may only be called afterwards.
    Ref<ListModel> model;

    // One call adds one item but two records under the same ID: Add("c", 1, 0) stores c with 1
    // point for Read and 0 for Listen. Each word therefore counts once in each category.
    void Add(const char* id, int32_t read, int32_t listen) {
        items.push_back(Word(id));
        for (auto [category, points] : {std::pair{Read, read}, std::pair{Listen, listen}}) {
            LearningElementRawData record;
            record.ID = id;
            record.LearningCategory = category;
            record.Points = points;
            store->Stored.push_back(record);
        }
    }
    // Without a set the model restricts nothing by activity type. The result is both kept for
    // Element and returned, so a selector can be built straight from the call.
    Ref<ListModel> Build(std::shared_ptr<const CurriculumFilterHashSet> set = nullptr) {
        return model = New<ListModel>(items, store, std::move(set));
    }
    LearningElementRef Element(const char* id, LearningCategory category) const {
        return model->GetLearningElementRetriever().Get(DocumentID(id), category);
    }
};

Ref<RequirementCollection> Minimum(int minimum) {
    auto requirements = New<RequirementCollection>();
    requirements->MinimumLearningElements = minimum;
    return requirements;
}

// Keeps the order of the elements, so comparing the result also checks the order in which the
// selector returned them.
std::vector<int32_t> Points(const std::vector<LearningElementRef>& elements) {
    std::vector<int32_t> points;
    for (const auto& element : elements)
        points.push_back(element->Mastery().Points);
    return points;
}
} // namespace

// Read offers 0, 0, 1, 2, 3, and its three least known make 0, 0, 1. The two Listen elements
// average 0, which would beat that, but two cannot fill a group of three, so Listen is out of the
// running.
TEST(LearningContentSelector, AGroupIsMadeOnlyOfExactlyTheMinimumAndTheLeastKnownGroupWins) {
    Model m;
    for (auto [id, read] : {std::pair{"a", 0}, {"b", 0}, {"c", 1}, {"d", 2}, {"e", 3}})
        m.Add(id, read, 0);
    m.Build();
    // Five Read elements pass, but only two Listen ones.
    auto allowed = std::make_shared<std::vector<LearningElementRef>>();
    for (const char* id : {"a", "b", "c", "d", "e"})
        allowed->push_back(m.Element(id, Read));
    // These two are passed on purpose as the better known-least candidates: they would win if a
    // short group were accepted.
    allowed->push_back(m.Element("a", Listen));
    allowed->push_back(m.Element("b", Listen));
    LearningContentSelector selector(m.model);
    auto chosen = selector.SelectLearningContent(Minimum(3), allowed, std::nullopt);
    ASSERT_EQ(chosen.size(), 3u);
    EXPECT_EQ(Points(chosen), (std::vector<int32_t>{0, 0, 1}));
    for (const auto& element : chosen)
        EXPECT_EQ(element->Category(), Read);

    // The answer is the group's own list: changing it changes nothing in the model.
    chosen.clear();
    // Five words in two categories make ten elements, all still there after the caller emptied its
    // list.
    EXPECT_EQ(m.model->GetAllLearningElements(nullptr).size(), 10u);
}

// The averages are 1 against 1/3 for Listen, then 1/3 against 1/3 for a tie that Listen takes,
// then 1/3 against 1 for Read. In the tie the points sit on different words, so the group as a
// whole is compared, not its first element.
TEST(LearningContentSelector, TheLowerAverageIsChosenAndATieGoesToTheLaterCategory) {
    struct Case {
        std::vector<int32_t> read, listen;
        LearningCategory expected;
    };
    for (const auto& c : std::vector<Case>{
             {{1, 1, 1}, {0, 1, 0}, Listen}, {{0, 1, 0}, {1, 0, 0}, Listen}, {{0, 1, 0}, {1, 1, 1}, Read}}) {
        // A new model for each case keeps the points of one case out of the next.
        Model m;
        const char* ids[] = {"x", "y", "z"};
        for (int i = 0; i < 3; ++i)
            m.Add(ids[i], c.read[i], c.listen[i]);
        LearningContentSelector selector(m.Build());
        auto chosen = selector.SelectLearningContent(Minimum(3), VexelActivityType::VocabCheck);
        ASSERT_EQ(chosen.size(), 3u);
        // The first element can speak for the group, since a group is drawn from a single
        // category.
        EXPECT_EQ(chosen.front()->Category(), c.expected);
    }
}

// Four words with no points give four elements in each category, so a minimum of three can be met.
// Each empty answer below thus comes from the one thing that call changes.
TEST(LearningContentSelector, MissingOrEmptyContentAnswersAnEmptyList) {
    Model m;
    for (const char* id : {"a", "b", "c", "d"})
        m.Add(id, 0, 0);
    LearningContentSelector selector(m.Build());

    // Missing requirements are answered with an empty list, not an exception.
    EXPECT_TRUE(selector.SelectLearningContent(nullptr, VexelActivityType::VocabCheck).empty());
    auto none = Minimum(3);
    // The flag wins over the minimum of three, which this model could satisfy.
    none->NonLearningElementActivity = true;
    EXPECT_TRUE(selector.SelectLearningContent(none, VexelActivityType::VocabCheck).empty());
    EXPECT_TRUE(selector.SelectLearningContent(Minimum(0), VexelActivityType::VocabCheck).empty());
    // There are eight elements in all but only four in a category, and groups do not mix
    // categories to reach five.
    EXPECT_TRUE(selector.SelectLearningContent(Minimum(5), VexelActivityType::VocabCheck).empty());

    // An empty element list lets nothing through; an empty identity list restricts nothing.
    EXPECT_TRUE(selector
                    .SelectLearningContent(
                        Minimum(3), std::make_shared<const std::vector<LearningElementRef>>(), std::nullopt)
                    .empty());
    EXPECT_EQ(selector.SelectLearningContent(Minimum(3), std::vector<DocumentID>{}, std::nullopt).size(), 3u);
    // Both categories hold c and d with no points, so this is again a tie, settled for the later
    // category.
    auto two = selector.SelectLearningContent(
        Minimum(2), std::vector<DocumentID>{DocumentID("c"), DocumentID("d")}, std::nullopt);
    EXPECT_EQ(Keys(two), (std::vector<std::string>{"c:1", "d:1"}));

    // A filter set that allows nothing for the type leaves nothing to choose.
    auto set = std::make_shared<CurriculumFilterHashSet>();
    // An entry counts for its own activity type only: a is allowed for Songs and for nothing else.
    set->Add(VexelActivityType::Songs, DocumentID("a"));
    Model filtered;
    for (const char* id : {"a", "b", "c", "d"})
        filtered.Add(id, 0, 0);
    LearningContentSelector strict(filtered.Build(set));
    EXPECT_TRUE(strict.SelectLearningContent(Minimum(1), VexelActivityType::VocabCheck).empty());
    // The word a passes in both categories, yet the answer holds one element because only one
    // category's group is returned.
    EXPECT_EQ(strict.SelectLearningContent(Minimum(1), VexelActivityType::Songs).size(), 1u);
}

// Most filters are asked about an element they should pass and one they should refuse, so a filter
// that always gives the same answer would fail.
TEST(Requirements, FiltersPassWhatTheirRequirementSays) {
    Model m;
    for (const char* id : {"a", "b", "c"})
        m.Add(id, 0, 3);
    m.Build();
    // Taking c from Listen lets the same three elements serve the identity filters and the
    // category filters.
    auto a = m.Element("a", Read), b = m.Element("b", Read), c = m.Element("c", Listen);
    auto sentence = Element(Sentence("s", {}), Read);

    // Two opposite filters over the same two IDs: the first refuses what is listed, the second
    // refuses what is not.
    Requirements::ExclusiveSelectionFilter leaveOut({DocumentID("a"), DocumentID("b")});
    Requirements::MustIncludeIDsFilter only({DocumentID("a"), DocumentID("b")});
    EXPECT_FALSE(leaveOut.IsValid(*a) || leaveOut.IsValid(*b));
    EXPECT_TRUE(leaveOut.IsValid(*c));
    EXPECT_TRUE(only.IsValid(*a) && only.IsValid(*b));
    EXPECT_FALSE(only.IsValid(*c));

    // Even with no part of speech to exclude, the filter refuses a sentence, so it does more than
    // check the list.
    auto noParts = Requirements::ExcludePartOfSpeech(std::vector<Orvane::Curriculum::Data::PartOfSpeech>{})
                       .CreateFilter();
    EXPECT_TRUE(noParts->IsValid(*a));
    EXPECT_FALSE(noParts->IsValid(*sentence));
    EXPECT_TRUE(Requirements::RequiresStandaloneStructure().CreateFilter()->IsValid(*sentence));
    EXPECT_FALSE(Requirements::RequiresStandaloneStructure().CreateFilter()->IsValid(*a));

    // An empty category list refuses everything, unlike an empty identity list given to the
    // selector. Callers that want no restriction must leave the requirement out.
    auto nothing = Requirements::RequireLearningCategory(std::vector<LearningCategory>{}).CreateFilter();
    EXPECT_FALSE(nothing->IsValid(*a));
    auto listen = Requirements::RequireLearningCategory(Listen).CreateFilter();
    EXPECT_FALSE(listen->IsValid(*a));
    EXPECT_TRUE(listen->IsValid(*c));
    EXPECT_EQ(listen->ToString(), "LearningCategoryFilter(ListenUnderstandWord)");

    // No loaded exclusion list, or the classroom edition: nothing is left out.
    auto exclusion = Requirements::RequireExclusion::Default()->CreateFilter();
    EXPECT_EQ(exclusion->ToString(), "DummyFilter");
    EXPECT_FALSE(Requirements::RequireExclusion::ShouldHaveNoExclusions());
    struct Classroom : Client::Activities::ActivityHost {
        bool ClassroomEdition() const override { return true; }
    };
    // The installed host is shared by the whole process, so it is taken out again below before
    // other tests can see the classroom edition.
    Client::Activities::ActivityHost::Install(std::make_shared<Classroom>());
    EXPECT_TRUE(Requirements::RequireExclusion::ShouldHaveNoExclusions());
    Client::Activities::ActivityHost::Install(nullptr);

    // A collection without requirements still gives a filter, the same as one combined from an
    // empty list, so callers need no null check.
    EXPECT_EQ(New<RequirementCollection>()->CreateFilter()->ToString(),
              New<CombinedFilter>(FilterList{})->ToString());
}

// Both sentence filters refuse a plain word outright, even one without a number, because they pass
// only sentences whose text meets the condition.
TEST(Requirements, SentenceFiltersLookAtTheWordsOfTheirSentences) {
    EXPECT_FALSE(Requirements::FilterHelpers::ContainsNumber(""));
    EXPECT_TRUE(Requirements::FilterHelpers::ContainsNumber("zero"));
    EXPECT_TRUE(Requirements::FilterHelpers::ContainsNumber("I have twenty cats"));
    EXPECT_TRUE(Requirements::FilterHelpers::ContainsNumber("someone")); // a plain substring test
    EXPECT_FALSE(Requirements::FilterHelpers::ContainsNumber("It is a dog."));

    // The text is set on the sentence before it is wrapped as an element, since the filters judge
    // that text.
    auto sentence = [](const char* id, const char* text) {
        auto made = Sentence(id, {});
        made->Sentence = text;
        return Element(made, Read);
    };
    auto dog = sentence("s1", "It is a dog."), cats = sentence("s2", "I see three cats."),
         word = Element(Word("w"));
    Requirements::StructuresWithPrefixFilter prefixes({"i see", "Where"});
    EXPECT_FALSE(prefixes.IsValid(*dog));
    EXPECT_TRUE(prefixes.IsValid(*cats));
    EXPECT_FALSE(prefixes.IsValid(*word));
    EXPECT_EQ(prefixes.ToString(), "StructuresWithPrefixFilter(i see, Where)");
    Requirements::ExcludeStructuresWithNumbersFilter noNumbers;
    EXPECT_TRUE(noNumbers.IsValid(*dog));
    EXPECT_FALSE(noNumbers.IsValid(*cats));
    EXPECT_FALSE(noNumbers.IsValid(*word));

    Requirements::ContentTypeFilter<Objects::CurriculumWord> words;
    EXPECT_TRUE(words.IsValid(*word));
    EXPECT_FALSE(words.IsValid(*dog));
    EXPECT_EQ(words.ToString(), "ContentTypeFilter<CurriculumWord>");
}
