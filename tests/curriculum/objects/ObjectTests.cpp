/*
 * Builds curriculum objects from one shared JSON array and checks how they resolve texts, links,
 * identity and order. Tests fetch objects by document ID after building, or make bare ones with
 * Engine::New where only identity matters. The teaching culture is set through static calls, so a
 * test that expects one spelling sets it before it builds. The last test reloads the collections
 * and looks at objects it fetched earlier.
 */
#include "curriculum/CurriculumLocale.h"
#include "curriculum/objects/ProgressionObjects.h"
#include "teacher/curriculum/CollectionManager.h"

#include "support/curriculum/Collections.h"

#include <gtest/gtest.h>

using namespace Orvane::Curriculum::Data;
using namespace Orvane::Curriculum::Data::Objects;
using Client::Teacher::Collection;
using Client::Teacher::CollectionManager;

namespace {
/// Builds the objects of one JSON array, read as the word collection.
void Build(const std::string& json) { Wrenfold::Testing::BuildCollection(Collection::Words, json); }
using Wrenfold::Testing::BuiltObject;

// The tests lean on details of this data. "w-colour" names a plural that comes after it in the
// array, and only the two colour words have a US text. The level's words include a null, the
// challenge lists "w-apple" twice and the world lists "course" twice.
const char* const Content = R"([
  {"$type": "Grapheme, Orvane", "Symbol": "c", "ID": "g-c"},
  {"$type": "Phoneme, Orvane", "ID": "ph-k"},
  {"$type": "Phonic, Orvane", "PhonemeDocument": "ph-k", "GraphemeDocument": "g-c", "ID": "p-c"},
  {"$type": "Word, Orvane", "Text": {"EnglishUk": "colour", "EnglishUs": "color"},
   "Phonics": {"EnglishUk": ["p-c"]}, "Plural": "w-colours", "ID": "w-colour", "Name": "colour"},
  {"$type": "Word, Orvane", "Text": {"EnglishUk": "colours", "EnglishUs": "colors"}, "ID": "w-colours"},
  {"$type": "Word, Orvane", "Text": {"EnglishUk": "apple"}, "ID": "w-apple", "Name": "apple"},
  {"$type": "Word, Orvane", "Text": {"EnglishUk": "pear"}, "ID": "w-pear", "Name": "pear"},
  {"$type": "SimpleStructure, Orvane", "Sentence": {"EnglishUk": "What is it?"}, "ID": "s-q"},
  {"$type": "SimpleStructure, Orvane", "Sentence": {"EnglishUk": "It is an apple."}, "FocusWords": ["w-apple"],
   "ID": "s-a"},
  {"$type": "ClozeStructure, Orvane", "ClozeIndices": [3], "Structures": ["s-a"], "ID": "cl"},
  {"$type": "OrvaneMartChallengeDocument, Orvane", "Challenge": "s-a", "Items": ["w-apple", "w-apple", "w-pear"],
   "ID": "ch1"},
  {"$type": "OrvaneMartScenarioDocument, Orvane", "Challenges": ["ch1"], "ID": "shop"},
  {"$type": "Icon, Orvane", "Description": "cover", "ID": "icon", "Name": "Cover"},
  {"$type": "Storybook2DataSource, Orvane", "Thumbnail": "icon", "DisplayName": {"EnglishUk": "The Farm"}, "ID": "book"},
  {"$type": "ProgressionLevelData, Orvane", "DisplayName": "A",
   "OrvaneMartScenarios": ["shop"], "Storybook2Books": ["book"],
   "Questions": [{"Question": "s-q", "Answer": "s-a"}], "Structures": ["s-a"],
   "ClozeStructureGroups": [{"QuestionAnswerPair": {"Question": "s-q", "Answer": "s-a"}, "ClozeStructure": "cl"}],
   "Words": ["w-colour", null, "w-apple"], "ID": "level"},
  {"$type": "ProgressionCourse, Orvane", "ProgressionLevels": ["level"], "ID": "course"},
  {"$type": "WorldProgression, Orvane", "ProgressionCourses": ["course", "course"], "ID": "world"}
])";
} // namespace

TEST(CurriculumObjects, WordsResolveTheirTextsPluralsAndPhonicsInTheCulture) {
    CurriculumLocale::SetTeachingCulture(TeachingCulture::EnglishUs);
    Build(Content);
    auto colour = BuiltObject<CurriculumWord>("w-colour");
    ASSERT_TRUE(colour);
    EXPECT_EQ(*colour->Text(), "color");
    // The plural is a link to "w-colours", whose own text is then read in the US culture.
    EXPECT_EQ(*colour->PluralText(), "colors");
    // The phonics are listed under EnglishUk alone, yet they are found while the culture is
    // EnglishUs.
    ASSERT_TRUE(colour->Phonics());
    ASSERT_EQ(colour->Phonics()->size(), 1u);
    // A phonic has no name of its own in the data; it is called by its grapheme's symbol.
    EXPECT_EQ((*colour->Phonics())[0]->ElementName(), "c");
    EXPECT_EQ((*colour->Phonics())[0]->Grapheme->Symbol, "c");
    EXPECT_EQ(colour->GetMasterableElements().size(), 1u);
    // With no US text, the word falls back to its UK one. A word without a plural link gives an
    // empty plural, not an error.
    EXPECT_EQ(*BuiltObject<CurriculumWord>("w-apple")->Text(), "apple");
    EXPECT_FALSE(BuiltObject<CurriculumWord>("w-apple")->PluralText());
    // This uses the document's Name, so it stays "colour" although the text is now "color".
    EXPECT_EQ(colour->ToString(), "colour(w-colour)");
}

TEST(CurriculumObjects, PairsAndGroupsAreIdentifiedByTheirParts) {
    Build(Content);
    auto question = BuiltObject<CurriculumSimpleStructure>("s-q");
    auto answer = BuiltObject<CurriculumSimpleStructure>("s-a");
    // The pair is made by hand and given no ID, so its name and identity must come from the two
    // structures.
    auto pair = Engine::New<CurriculumQuestionAnswerPair>();
    pair->Question = question;
    pair->Answer = answer;
    EXPECT_EQ(pair->ElementName(), "\"What is it?\" : \"It is an apple.\"");
    // The question's ID goes first. Combining depends on order, so the swapped pair below gets a
    // different ID.
    EXPECT_EQ(pair->ElementID(), DocumentIdExtensions::Combine(DocumentID("s-q"), DocumentID("s-a")));
    auto swapped = Engine::New<CurriculumQuestionAnswerPair>();
    swapped->Question = answer;
    swapped->Answer = question;
    EXPECT_NE(swapped->ElementID(), pair->ElementID());
    auto group = Engine::New<CurriculumClozeStructureGroup>();
    group->QuestionAnswerPair = pair;
    group->ClozeStructure = BuiltObject<CurriculumClozeStructure>("cl");
    EXPECT_EQ(group->ElementName(), pair->ElementName());
    // The cloze structure's ID goes before the pair's, while the name is taken from the pair
    // alone.
    EXPECT_EQ(group->ElementID(), DocumentIdExtensions::Combine(DocumentID("cl"), pair->ElementID()));
    // A pair with one side missing can still list the element it has, but it can't form an ID, so
    // asking for one throws.
    auto half = Engine::New<CurriculumQuestionAnswerPair>();
    half->Answer = answer;
    EXPECT_EQ(half->GetMasterableElements().size(), 1u);
    EXPECT_THROW(half->ElementID(), Engine::InvalidArgumentError);
}

TEST(CurriculumObjects, ALevelListsWhatItTeachesInItsOrder) {
    Build(Content);
    auto level = BuiltObject<ProgressionLevelData>("level");
    ASSERT_TRUE(level);
    std::vector<std::string> kinds;
    for (const auto& element : level->ProgressionElements)
        kinds.emplace_back(element.Object()->ClassName());
    // The order is fixed by the level and not by the JSON, which names the scenarios first and the
    // words last. The null among the three word entries is dropped, leaving two, and the storybook
    // is not listed as an element.
    EXPECT_EQ(kinds,
              (std::vector<std::string>{"CurriculumWord", "CurriculumWord", "CurriculumClozeStructureGroup",
                                        "CurriculumSimpleStructure", "CurriculumQuestionAnswerPair",
                                        "CurriculumOrvaneMartScenario"}));
    ASSERT_EQ(level->Storybook2Books.size(), 1u);
    auto book = level->Storybook2Books[0];
    EXPECT_EQ(*book->GetDisplayName(), "The Farm");
    ASSERT_TRUE(book->Thumbnail);
    EXPECT_EQ(book->Thumbnail->Description, "cover");
    // The book holds its own icon object, distinct from the one registered under "icon". Code that
    // compares references will therefore see two icons, though they come from one document.
    EXPECT_NE(book->Thumbnail, BuiltObject<CurriculumIcon>("icon"));

    auto shop = BuiltObject<CurriculumOrvaneMartScenario>("shop");
    std::vector<std::string> items;
    for (const auto& element : shop->GetMasterableElements())
        items.push_back(element->MasterableID().ToString());
    // Repeats are kept in the order of the challenge's items, so "w-apple" counts twice.
    EXPECT_EQ(items, (std::vector<std::string>{"w-apple", "w-apple", "w-pear"}));
    EXPECT_NE(shop->Challenges[0], BuiltObject<CurriculumOrvaneMartChallenge>("ch1"));
    // Equals goes by document identity, so the scenario's own challenge object equals the
    // registered one even though the references differ.
    EXPECT_TRUE(shop->Challenges[0]->Equals(*BuiltObject<CurriculumOrvaneMartChallenge>("ch1")));

    auto world = BuiltObject<WorldProgressionData>("world");
    ASSERT_EQ(world->ProgressionCourses.size(), 2u);
    auto first = world->ProgressionCourses[0]->ProgressionLevels[0];
    EXPECT_TRUE(first->Equals(*level));
    EXPECT_NE(first, level);
    // Naming the course twice gives two courses, each with its own level object: three separate
    // objects for "level" when the registered one is counted.
    EXPECT_NE(first, world->ProgressionCourses[1]->ProgressionLevels[0]);
}

TEST(CurriculumObjects, ObjectsOfDifferentClassesWithOneIdentityAreNotEqual) {
    auto word = Engine::New<CurriculumWord>();
    auto icon = Engine::New<CurriculumIcon>();
    word->ID = icon->ID = "same";
    // Equals compares IDs and pays no heed to the class, whereas EqualsObject also tells a word
    // from an icon.
    EXPECT_TRUE(word->Equals(*icon));
    EXPECT_FALSE(word->EqualsObject(icon.Get()));
    EXPECT_THROW(word->AsLink(nullptr), Engine::InvalidOperationError);
}

TEST(CurriculumObjects, AReloadKeepsPluralsAndLeavesObjectsItCannotFind) {
    // Starting in UK English makes the later change to US spelling visible on the same object.
    CurriculumLocale::SetTeachingCulture(TeachingCulture::EnglishUk);
    Build(Content);
    auto colour = BuiltObject<CurriculumWord>("w-colour");
    EXPECT_EQ(*colour->PluralText(), "colours");
    // The reloaded words still find their plurals; a word the source no longer has keeps its text.
    CollectionManager::SetPackagedSource([](Client::Assets::Curriculum key) {
        // Just the word collection has content; every other key yields an empty array, which still
        // reads as valid JSON.
        return key == Client::Assets::Curriculum::WordCollection ? std::string(Content) : std::string("[]");
    });
    // The ID "gone" is not in Content, so the reload meets a registered word that has no document
    // behind it.
    auto extra = Engine::New<CurriculumWord>();
    extra->ID = "gone";
    CollectionManager::CurriculumObjects().Register(extra);
    CurriculumLocale::SetLanguage(Language::English);
    CurriculumLocale::SetTeachingCulture(TeachingCulture::EnglishUs);
    CollectionManager::ChangeTeachingCulture(TeachingCulture::EnglishUs);
    // The reference was taken before the reload, so the new text shows that the existing object
    // was updated in place, and its plural with it.
    EXPECT_EQ(*colour->Text(), "color");
    EXPECT_EQ(*colour->PluralText(), "colors");
    // This word never had a text, and the reload neither gives it one nor fails on it.
    EXPECT_FALSE(extra->Text());
}
