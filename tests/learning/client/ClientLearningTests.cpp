/*
 * Tests the client's learning models on a small curriculum parsed from the JSON below. SetUp loads
 * the texts into the static CollectionManager, Curriculum picks documents from it by ID, and the
 * converter or a model turns them into elements, one per item and category. The tests then compare
 * order, filtering, saved results and sentence highlighting. A recording store stands behind the
 * models, so what they save can be inspected. Because the manager and the asset map are static,
 * TearDown empties both.
 */
#include "learning/client/ContainsPhonicsFilter.h"
#include "learning/client/DocumentsToLearningElementsConverter.h"
#include "learning/client/GeneralAdaptiveLearning.h"
#include "learning/client/LearningJourneyAdaptiveLearning.h"

#include "learning/LearningElementToGuidJSONConverter.h"
#include "learning/LearningFixtures.h"
#include "learning/SimpleStructureExtensions.h"
#include "learning/assets/CurriculumAssetMap.h"

#include "curriculum/CurriculumLocale.h"
#include "curriculum/objects/StructureObjects.h"
#include "teacher/curriculum/CollectionManager.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace {

using namespace LearningTests;
using namespace Client::ClientProgression;
using Client::Teacher::CollectionManager;
using Orvane::Curriculum::Data::DocumentID;
using Orvane::Curriculum::Data::DocumentLinkCollection;
using Orvane::Curriculum::Data::ICurriculumDocument;

// Three words, one sounded in full, one with a sound that has no recording, one without phonics;
// two question-answer pairs and a fill-the-gap sentence for the first answer.
const char* const WordsText = R"([
  {"$type": "Grapheme, Orvane", "Symbol": "c", "ID": "g-c"},
  {"$type": "Grapheme, Orvane", "Symbol": "t", "ID": "g-t"},
  {"$type": "Phoneme, Orvane", "ID": "ph-k"},
  {"$type": "Phoneme, Orvane", "ID": "ph-t"},
  {"$type": "Phonic, Orvane", "PhonemeDocument": "ph-k", "GraphemeDocument": "g-c", "ID": "p-c"},
  {"$type": "Phonic, Orvane", "PhonemeDocument": "ph-t", "GraphemeDocument": "g-t", "ID": "p-t"},
  {"$type": "Word, Orvane", "Text": {"EnglishUk": "cat"}, "Phonics": {"EnglishUk": ["p-c"]}, "Plural": "w-cats",
   "ID": "w-cat"},
  {"$type": "Word, Orvane", "Text": {"EnglishUk": "cats"}, "ID": "w-cats"},
  {"$type": "Word, Orvane", "Text": {"EnglishUk": "tot"}, "Phonics": {"EnglishUk": ["p-c", "p-t"]}, "ID": "w-tot"},
  {"$type": "Word, Orvane", "Text": {"EnglishUk": "sun"}, "ID": "w-sun"}
])";
// The sentence s-h mixes a plural, capitals, a double space and punctuation for the highlighting
// test. The list qa-all is one document that expands into two question-answer pairs.
const char* const StructuresText = R"([
  {"$type": "SimpleStructure, Orvane", "Sentence": {"EnglishUk": "What is it?"}, "ID": "s-q1"},
  {"$type": "SimpleStructure, Orvane", "Sentence": {"EnglishUk": "It is a cat."}, "ID": "s-a1"},
  {"$type": "SimpleStructure, Orvane", "Sentence": {"EnglishUk": "Where is it?"}, "ID": "s-q2"},
  {"$type": "SimpleStructure, Orvane", "Sentence": {"EnglishUk": "In the sun."}, "ID": "s-a2"},
  {"$type": "SimpleStructure, Orvane", "Sentence": {"EnglishUk": "The cats  see a CAT, a sun."}, "ID": "s-h"},
  {"$type": "QuestionAnswerList, Orvane", "QuestionAnswers": [
    {"Question": "s-q1", "Answer": "s-a1"}, {"Question": "s-q2", "Answer": "s-a2"}], "ID": "qa-all"}
])";
// The first entry is built on s-a1, the answer of the first pair, so it can be grouped with that
// pair. The second is built on s-q1, which occurs only as a question and so matches no answer.
const char* const ClozesText = R"([
  {"$type": "ClozeStructure, Orvane", "ClozeIndices": [3], "DistractionWords": ["sun"],
   "Structures": ["s-a1"], "ID": "c-a1"},
  {"$type": "ClozeStructure, Orvane", "ClozeIndices": [0], "DistractionWords": [],
   "Structures": ["s-q1"], "ID": "c-orphan"}
])";

class WordsOnly : public LearningElementFilter {
public:
    // Judges by the target's type, so question-answer pairs are dropped and the expected lists in
    // the model test contain words alone.
    bool IsValid(const ILearningElement& element) const override {
        return dynamic_cast<const CurriculumWord*>(element.Target().Get()) != nullptr;
    }
};

class ClientLearning : public testing::Test {
protected:
    void SetUp() override {
        Orvane::Curriculum::Data::CurriculumLocale::SetTeachingCulture(
            Orvane::Curriculum::Data::TeachingCulture::EnglishUk);
        using Client::Teacher::Collection;
        // The callback supplies the text of each collection in place of a real source. A
        // collection it does not know gets an empty array, which still parses.
        CollectionManager::InitializeNonAsync(Collection::Words | Collection::SimpleStructures |
                                                  Collection::ClozeStructures,
                                              [](Collection member) {
                                                  switch (member) {
                                                  case Collection::Words: return std::string(WordsText);
                                                  case Collection::SimpleStructures:
                                                      return std::string(StructuresText);
                                                  case Collection::ClozeStructures:
                                                      return std::string(ClozesText);
                                                  default: return std::string("[]");
                                                  }
                                              });
    }
    void TearDown() override {
        CollectionManager::Clear();
        // Only the phonics test initialises the map, so the others arrive here without one.
        if (GameWorld::Learning::Assets::CurriculumAssetMap::Initialized())
            GameWorld::Learning::Assets::CurriculumAssetMap::UnInitialize();
    }

    /// A curriculum of the loaded objects with these identities, in this order.
    static Ref<DocumentLinkCollection> Curriculum(std::initializer_list<const char*> ids) {
        // Registration order becomes the curriculum order, which the ordering tests depend on.
        auto data = New<DocumentLinkCollection>("test");
        for (const char* id : ids)
            data->Register(CollectionManager::CurriculumObjects().Get(DocumentID(id)));
        return data;
    }
    // Passed to Convert as the factory that makes each element from an item and a category.
    static LearningElementRef Make(const ProgressionElementRef& item, LearningCategory category) {
        return Element(item, category);
    }
    static std::vector<std::string> Names(const std::vector<LearningElementRef>& elements) {
        std::vector<std::string> names;
        for (const auto& element : elements)
            names.push_back(element->ElementName() + (element->Category() == Read ? "/r" : "/l"));
        return names;
    }
};

TEST_F(ClientLearning, ConvertGivesEachItemBothCategoriesThenThePairsThenTheClozeGroups) {
    // Four documents give five items, because qa-all contributes its two pairs and not itself.
    // Five items in two categories make the ten names expected.
    auto elements = DocumentsToLearningElementsConverter::Convert(
                        *Curriculum({"w-cat", "w-tot", "w-sun", "qa-all"}), Make)
                        ->GetAllUnfiltered();
    // The collection lists its elements category by category, each in the order made.
    EXPECT_EQ(Names(elements),
              (std::vector<std::string>{"cat/r", "tot/r", "sun/r", "\"What is it?\" : \"It is a cat.\"/r",
                                        "\"Where is it?\" : \"In the sun.\"/r", "cat/l", "tot/l", "sun/l",
                                        "\"What is it?\" : \"It is a cat.\"/l",
                                        "\"Where is it?\" : \"In the sun.\"/l"}));

    // A fill-the-gap sentence counts once as an item and once as a group with the pair it
    // answers; one that answers no pair is an item only.
    elements = DocumentsToLearningElementsConverter::Convert(
                   *Curriculum({"w-cat", "qa-all", "c-a1", "c-orphan"}), Make)
                   ->GetAllUnfiltered();
    // The terms are the word, the two pairs, c-a1, c-orphan and the one group, each counted in
    // both categories: 12 in total.
    ASSERT_EQ(elements.size(), 2u + 4u + 2u + 2u + 2u);
    std::vector<Objects::CurriculumClozeStructureGroup*> groups;
    // Groups are told from plain fill-the-gap items by target type, so c-a1 and c-orphan as items
    // are not counted here.
    for (const auto& element : elements)
        if (auto* found = dynamic_cast<Objects::CurriculumClozeStructureGroup*>(element->Target().Get()))
            groups.push_back(found);
    ASSERT_EQ(groups.size(), 2u) << "one group, in both categories";
    auto* group = groups[0];
    // The group joins the sentence to the pair whose answer it was built on: c-a1 and the pair
    // ending in s-a1.
    EXPECT_EQ(group->ClozeStructure->ID, DocumentID("c-a1"));
    EXPECT_EQ(group->QuestionAnswerPair->Answer->ID, DocumentID("s-a1"));

    // A curriculum with no question-answer pair is refused, so the models built in the later tests
    // need qa-all even where only words are examined.
    EXPECT_THROW(DocumentsToLearningElementsConverter::Convert(*Curriculum({"w-cat"}), Make),
                 Engine::InvalidOperationError);
}

TEST_F(ClientLearning, ContainsPhonicsPassesOnlyWordsWhoseEverySoundIsRecorded) {
    // Only ph-k has a row. "cat" uses p-c, which leads to ph-k, and passes. "tot" also uses p-t,
    // which leads to ph-t, so one missing sound fails the whole word.
    GameWorld::Learning::Assets::CurriculumAssetMap::Initialize(
        GameWorld::Learning::Assets::CurriculumAssetMap::Read(
            R"({"_curriculumAssetMappingReferences": [{"ID": "ph-k", "AssetReference": "g1"}]})"));
    ContainsPhonicsFilter filter;
    auto of = [](const char* id) {
        return Element(
            ProgressionElementRef::FromObject(CollectionManager::CurriculumObjects().Get(DocumentID(id))));
    };
    EXPECT_TRUE(filter.IsValid(*of("w-cat")));
    EXPECT_FALSE(filter.IsValid(*of("w-tot"))) << "its /t/ has no recording";
    // A word without phonics has no sound that could be missing, but the filter still rejects it,
    // so an empty list must not count as success.
    EXPECT_FALSE(filter.IsValid(*of("w-sun"))) << "no phonics";
    EXPECT_FALSE(filter.IsValid(*of("s-a1"))) << "not a word";
    EXPECT_EQ(filter.ToString(), "ContainsPhonicsFilter");
}

TEST_F(ClientLearning, TheGeneralModelKeepsTheCurriculumOrderAndSavesPlainResults) {
    auto store = New<RecordingStore>();
    // Points are stored per document and category. Only the Read element of "cat" starts with 3,
    // and that is the element checked first below.
    store->Stored.push_back({"w-cat", Read, 3});
    auto model = New<GeneralAdaptiveLearning>(Curriculum({"w-cat", "w-sun", "qa-all"}), store, nullptr);
    // Two words in two categories make exactly four elements. The empty filter lets all of them
    // through, and the type argument keeps the pairs out.
    auto words = model->Next<Objects::CurriculumWord>(4, FilterRef());
    ASSERT_EQ(words.size(), 4u);
    EXPECT_EQ(words[0]->ElementName(), "cat") << "no sort of its own: mastered first stays first";
    EXPECT_EQ(words[0]->Mastery().Points, 3);
    // Registering a result saves straight away, and the store notes for each save whether it
    // belonged to the learning journey.
    model->GetResultRegistrar()->RegisterResult(words[0].Element(), true);
    ASSERT_EQ(store->JourneyFlags.size(), 1u);
    EXPECT_FALSE(store->JourneyFlags[0]);
}

TEST_F(ClientLearning, TheJourneyModelPutsTheLeastMasteredFirstAndThenTheLeastUsed) {
    auto store = New<RecordingStore>();
    // Both categories of "cat" are mastered, so both of its elements must move behind those with
    // no points.
    store->Stored.push_back({"w-cat", Read, 3});
    store->Stored.push_back({"w-cat", Listen, 3});
    auto model = New<LearningJourneyAdaptiveLearning>(Curriculum({"w-cat", "w-tot", "w-sun", "qa-all"}),
                                                      store, nullptr);
    auto words = FilterRef(New<WordsOnly>());
    auto first = model->CreateLearningElementIterator(words, {})->Next(6);
    // Elements with equal points keep the collection's order, Read before Listen and curriculum
    // order within each: tot/r, sun/r, tot/l, sun/l at 0 points, then the two of "cat" at 3.
    EXPECT_EQ(Names(first), (std::vector<std::string>{"tot/r", "sun/r", "tot/l", "sun/l", "cat/r", "cat/l"}));

    ASSERT_TRUE(model->UsageCountSorter());
    const auto& retriever = model->GetLearningElementRetriever();
    // Usage is counted per element, so "tot" has to be incremented in each category for both of
    // its elements to move back.
    model->UsageCountSorter()->IncrementUsage(retriever.Get(DocumentID("w-tot"), Read));
    model->UsageCountSorter()->IncrementUsage(retriever.Get(DocumentID("w-tot"), Listen));
    auto used = model->CreateLearningElementIterator(words, {model->UsageCountSorter()})->Next(6);
    // Usage only breaks ties in mastery. "sun" with 0 points and 0 uses comes before "tot" with 0
    // points and 1 use, while "cat" stays last with 3 points although it was never used.
    EXPECT_EQ(Names(used), (std::vector<std::string>{"sun/r", "sun/l", "tot/r", "tot/l", "cat/r", "cat/l"}));

    model->GetResultRegistrar()->RegisterResult(used[0], false);
    ASSERT_EQ(store->JourneyFlags.size(), 1u);
    EXPECT_TRUE(store->JourneyFlags[0]) << "saved as the learning journey's";

    // A journey save names the element by category and identity and finds it again here.
    nlohmann::json saved;
    // The second element is sun/l, so the 1 in the saved text stands for the Listen category.
    Client::CurriculumJsonConverters::LearningElementToGuidJSONConverter::WriteJson(saved, *used[1]);
    EXPECT_EQ(saved, "1 | w-sun");
    LearningJourneyAdaptiveLearningContext context{model};
    // Reading ignores spaces around both parts, and gives back the model's own element and not a
    // new one.
    EXPECT_EQ(Client::CurriculumJsonConverters::LearningElementToGuidJSONConverter::ReadJson(
                  nlohmann::json(" 1 |w-sun "), context),
              used[1]);
    // Without a model in the context there is nowhere to look the element up, and the result is
    // empty instead of an exception.
    EXPECT_FALSE(Client::CurriculumJsonConverters::LearningElementToGuidJSONConverter::ReadJson(
        saved, LearningJourneyAdaptiveLearningContext{}));
}

TEST_F(ClientLearning, HighlightColoursEveryFormOfTheWordsAndKeepsTheMarksOutside) {
    const auto& loaded = CollectionManager::CurriculumObjects();
    auto sentence = loaded.Get<Objects::CurriculumSimpleStructure>(DocumentID("s-h"));
    auto cat = loaded.Get<CurriculumWord>(DocumentID("w-cat"));
    auto sun = loaded.Get<CurriculumWord>(DocumentID("w-sun"));
    ASSERT_TRUE(sentence && cat && sun);
    using GameWorld::Learning::Core::SimpleStructureExtensions;
    // "cats" is found through the plural of "cat", and "CAT" matches while keeping its capitals.
    // Passing "cat" twice must not nest the tags. The comma stays outside them and the double
    // space is preserved.
    EXPECT_EQ(SimpleStructureExtensions::CreateSentenceWithHighlight(*sentence, {cat, cat}, "red"),
              "The <color=red>cats</color>  see a <color=red>CAT</color>, a sun.");
    EXPECT_EQ(SimpleStructureExtensions::CreateSentenceWithHighlight(*sentence, {sun}, "#fc0"),
              "The cats  see a CAT, a <color=#fc0>sun</color>.");
    // With no words to colour, the sentence must come back unchanged.
    EXPECT_EQ(SimpleStructureExtensions::CreateSentenceWithHighlight(*sentence, {}, "red"),
              *sentence->Sentence);
}

} // namespace
