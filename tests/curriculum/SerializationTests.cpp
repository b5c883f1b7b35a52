/*
 * Pins down the JSON form of curriculum documents in both directions: key order, what is written
 * for unset values, and the error each kind of bad input gives. Tests read text through the static
 * loader, which registers the documents in the stores it was given, then inspect the objects or
 * serialise them again. A Stores object therefore has to exist before any reading or writing here.
 */
#include "curriculum/CurriculumDocumentLoader.h"
#include "curriculum/CurriculumDocuments.h"
#include "curriculum/Errors.h"
#include "engine/core/Diagnostics.h"

#include "support/ErrorLines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Orvane::Curriculum::Data;
using namespace Orvane::Curriculum::Data::Documents;
using Engine::New;
using Engine::Ref;

namespace {
// Both members are built before the constructor body runs, so the loader receives finished stores
// that the test can still inspect through the same references.
struct Stores {
    Ref<DocumentLinkCollection> Documents = New<DocumentLinkCollection>("documents");
    Ref<DocumentLinkCollection> Objects = New<DocumentLinkCollection>("curriculum objects");
    Stores() { CurriculumDocumentLoader::Initialize(Documents, Objects, true); }
};

// Laid out exactly as the writer produces it, since the test compares the whole string: two-space
// indent, $type first, a document's own keys before ID, Name and Tags, and empty lists kept. The
// text after // must equal the Name of the linked word, because the writer takes it from there.
const char* const WordCollection = R"([
  {
    "$type": "Word, Orvane",
    "PartOfSpeech": "Noun",
    "Phonics": {
      "EnglishUk": []
    },
    "RelatedWords": [],
    "Text": {
      "EnglishUk": "colour",
      "EnglishUs": "color"
    },
    "ImageAssets": [],
    "ID": "w-colour",
    "Name": "colour",
    "Tags": [
      "colours"
    ]
  },
  {
    "$type": "WordListDataSource, Orvane",
    "Words": [
      "w-colour //colour"
    ],
    "ID": "list",
    "Name": "Colour words",
    "Tags": []
  }
])";
} // namespace

TEST(Serialization, ACollectionReadsRegistersAndWritesBackUnchanged) {
    Stores stores;
    auto documents = CurriculumDocumentLoader::CreateCollection(WordCollection);
    ASSERT_EQ(documents.size(), 2u);
    EXPECT_EQ(stores.Documents->Count(), 2u);
    auto list = Engine::Cast<WordListDataSourceDocument>(documents[1]);
    ASSERT_TRUE(list);
    // Resolving the link gives the typed word registered from the same collection.
    auto word = (*list->Words)[0]->Get();
    ASSERT_TRUE(word);
    EXPECT_EQ(*word->Text->GetValue(TeachingCulture::EnglishUs), "color");
    EXPECT_EQ(CurriculumDocumentLoader::SerializeCollection(documents), WordCollection);
}

TEST(Serialization, KeysAreWrittenInTheirOrderWithTypeFirst) {
    Stores stores;
    auto course = New<CourseDocument>();
    course->ID = "c";
    std::string json = CurriculumDocumentLoader::SerializeDocument(*course);
    // The unset name is left out, while an empty DisplayName and empty Tags are still written.
    EXPECT_EQ(
        json,
        "{\n  \"$type\": \"Course, Orvane\",\n  \"DisplayName\": {},\n  \"ID\": \"c\",\n  \"Tags\": []\n}");
    auto lesson = New<LessonDocument>();
    json = CurriculumDocumentLoader::SerializeDocument(*lesson);
    std::vector<std::string> keys = {"$type",
                                     "DisplayName",
                                     "FullDisplayName",
                                     "LanguageFocus",
                                     "Materials",
                                     "LessonObjective",
                                     "StoryInstructions",
                                     "LessonEntries",
                                     "ID",
                                     "Tags"};
    // Each search starts where the previous key was found, so a key written too early is missed
    // and fails. The opening quote in the search text keeps "DisplayName" from matching inside
    // "FullDisplayName".
    size_t at = 0;
    for (const auto& key : keys) {
        size_t found = json.find("\"" + key + "\"", at);
        ASSERT_NE(found, std::string::npos) << key;
        at = found;
    }
    auto image = New<AssetDocuments::ImageAssetDocument>();
    json = CurriculumDocumentLoader::SerializeDocument(*image);
    // An asset writes its own keys after Tags, whereas a course or lesson ends with Tags.
    EXPECT_LT(json.find("\"Tags\""), json.find("\"Attributes\""));
    EXPECT_LT(json.find("\"Attributes\""), json.find("\"AssetPath\""));
}

TEST(Serialization, BadInputGivesTheStatedError) {
    Stores stores;
    Wrenfold::Testing::ErrorLines log;
    struct Case {
        const char* Json;
        const char* Message;
    };
    // Messages are matched as substrings. The last case has a valid type, but $type is not the
    // first key, so it fails as if no type were given.
    const Case cases[] = {
        {R"([{"$type": "Word, Orvane", "Colour": 1}])",
         "Could not find member 'Colour' on object of type 'CurriculumWordDocument'"},
        {R"([{"$type": "Words, Orvane"}])", "Unknown document type: Words"},
        {R"([{"Name": "no type"}])", "Could not create an instance of type ICurriculumDocument"},
        {R"([{"$type": "Word, Orvane", "Text": {"EnglishUk": "cut)", "not valid"},
        {R"([{"$type": "Level, Orvane", "Lessons": [12]}])", "A link must be a JSON string"},
        {R"([{"$type": "Level, Orvane", "Lessons": ["#1.5#abc"]}])",
         "A weight was given for a link that carries none"},
        {R"([{"$type": "Word, Orvane", "ID": 5}])", "An identity must be a JSON string or null"},
        {R"([{"Name": "x", "$type": "Word, Orvane"}])", "Could not create an instance"},
    };
    for (const Case& c : cases) {
        try {
            CurriculumDocumentLoader::CreateCollection(c.Json);
            ADD_FAILURE() << c.Json;
        } catch (const Engine::Error& error) {
            EXPECT_NE(std::string(error.what()).find(c.Message), std::string::npos) << error.what();
        }
    }
    // Of the eight cases, the unknown type is the one that is logged as well as thrown.
    ASSERT_EQ(log.Lines.size(), 1u);
    EXPECT_EQ(log.Lines[0], "Unknown document type: Words");
}

TEST(Serialization, TypeQualifierIsNotLookedAt) {
    Stores stores;
    auto document = CurriculumDocumentLoader::CreateDocument(R"({"$type": "Word, Anything", "ID": "x"})");
    ASSERT_TRUE(Engine::Cast<CurriculumWordDocument>(document));
    // A single document without a type gives an empty reference, although the same omission inside
    // a collection throws.
    EXPECT_FALSE(CurriculumDocumentLoader::CreateDocument(R"({"ID": "x"})"));
}

TEST(Serialization, NullKeepsTheConstructorsValueAndAbsentListsStayAbsent) {
    Stores stores;
    // The template argument names the type, so the JSON needs no $type. A null leaves the table
    // made by the constructor in place instead of clearing it.
    auto lesson = CurriculumDocumentLoader::DeserializeDocument<LessonDocument>(R"({"DisplayName": null})");
    ASSERT_TRUE(lesson);
    EXPECT_TRUE(lesson->DisplayName);
    EXPECT_FALSE(lesson->LessonEntries.has_value());
    auto level = CurriculumDocumentLoader::DeserializeDocument<LevelDocument>(R"({"ID": "l"})");
    // A list that was absent when read is not written as an empty one.
    EXPECT_EQ(CurriculumDocumentLoader::SerializeDocument(*level).find("Lessons"), std::string::npos);
}
