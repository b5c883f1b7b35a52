/*
 * Builds one small JSON collection and follows its records into the objects a classroom uses. A
 * lesson entry joins an activity to its data source, and the activity's data type name selects a
 * registered maker that creates the activity data. Other tests read texts chosen by locale and
 * check how invalid records are reported. Build fills the shared collection, which the tests then
 * read through BuiltObject or through document links bound to CurriculumObjects.
 */
#include "curriculum/CurriculumDocumentLoader.h"
#include "curriculum/CurriculumLocale.h"
#include "engine/core/Diagnostics.h"
#include "teacher/curriculum/CollectionManager.h"
#include "teacher/curriculum/CurriculumCourse.h"

#include "support/curriculum/Collections.h"

#include <gtest/gtest.h>

using namespace Client::Teacher;
using namespace Client::Classroom::Curriculum;
namespace Data = Orvane::Curriculum::Data;

namespace {
// The records go in together under the Activities flag although they are of many kinds; each names
// its own kind in $type.
void Build(const std::string& json) { Wrenfold::Testing::BuildCollection(Collection::Activities, json); }
using Wrenfold::Testing::BuiltObject;

/// Activity data made by a registered maker, remembering whether the retriever was asked for.
class MadeData : public Engine::Object {
public:
    explicit MadeData(bool withRetriever) : WithRetriever(withRetriever) {}
    bool WithRetriever;
};

// Records refer to one another by ID, and the order does not follow the references: phonic p-c
// stands before the grapheme g it names. Two records are invalid: the level "broken" has a null
// sub-level, and the lesson's first entry names an icon where an activity belongs. Build must get
// past both, since the tests call it without catching anything.
const char* const Content = R"([
  {"$type": "Icon, Orvane", "ID": "icon", "Description": "bell"},
  {"$type": "Word, Orvane", "Text": {"EnglishUk": "cat"}, "ID": "w-cat"},
  {"$type": "Phonic, Orvane", "GraphemeDocument": "g", "ID": "p-c"},
  {"$type": "Grapheme, Orvane", "Symbol": "c", "ID": "g"},
  {"$type": "Activity, Orvane", "RequiredDataSource": "SoundSort", "IsDigitalActivity": true,
   "CodeSafeActivityName": "SoundSort", "Icon": "icon", "ID": "act-sort", "Name": "Sort"},
  {"$type": "Activity, Orvane", "RequiredDataSource": "PictureReveal", "Icon": "icon", "ID": "act-reveal"},
  {"$type": "SoundSortDataSourceDocument, Orvane", "Words": [{"Word": "w-cat", "Phonic": "p-c"}], "ID": "ss"},
  {"$type": "PictureRevealDataSource, Orvane", "Words": ["w-cat"], "ID": "pr"},
  {"$type": "SongDataSource, Orvane", "DisplayName": {"EnglishUk": "Hello", "EnglishUs": "Hi"},
   "Description": {"English": "A song", "Spanish": "Una canción"}, "ID": "song"},
  {"$type": "NurseryRhymeDataSource, Orvane", "NurseryRhymeName": "Twinkle", "IconOverride": "icon", "ID": "rhyme"},
  {"$type": "Level, Orvane", "SubLevels": [null], "ID": "broken", "Name": "Broken"},
  {"$type": "Lesson, Orvane", "ID": "lesson", "Name": "Bells", "LessonEntries": [
    {"Activity": "icon"}, {"Activity": "act-sort", "SoundSortDataSource": "ss"}]}
])";
} // namespace

TEST(LessonEntries, EntriesMakeTheirActivityDataThroughTheRegisteredMakers) {
    Build(Content);
    // The registered name has to equal the entry's activity data type, here the one reached from
    // RequiredDataSource "SoundSort". The maker ignores the entry it is passed and records only
    // the flag.
    ActivityDataMakers::Register("SoundSortActivityData",
                                 [](const Engine::Ref<Engine::Object>&, bool withRetriever) {
                                     return Engine::Ref<Engine::Object>(Engine::New<MadeData>(withRetriever));
                                 });
    ActivityDataMakers::Register("PictureRevealActivityData",
                                 [](const Engine::Ref<Engine::Object>&, bool withRetriever) {
                                     return Engine::Ref<Engine::Object>(Engine::New<MadeData>(withRetriever));
                                 });
    Data::LessonEntry record;
    record.Activity =
        Engine::New<Data::DocumentLinkT<Data::Documents::ActivityDocument>>(Data::DocumentID("act-sort"));
    // A link made by hand carries just an ID. Bind gives it the collection in which to look that
    // ID up, so it comes before the loader uses the record.
    record.Activity->Bind(nullptr,
                          Engine::Ref<Data::DocumentLinkCollection>(&CollectionManager::CurriculumObjects()));
    record.SoundSortDataSource =
        Engine::New<Data::DocumentLinkT<Data::Documents::SoundSortDataSourceDocument>>(
            Data::DocumentID("ss"));
    record.SoundSortDataSource->Bind(
        nullptr, Engine::Ref<Data::DocumentLinkCollection>(&CollectionManager::CurriculumObjects()));
    auto entry = LessonEntryLoader::GetCurriculumLessonEntry(record);
    EXPECT_EQ(*entry->GetActivityDataType(), "SoundSortActivityData");
    auto contract = Engine::New<ActivityDataContract>(entry);
    // Resolve runs the maker again on a second call and does not hand back the first result, so
    // two activities opened from one contract do not share data.
    auto first = Engine::Cast<MadeData>(contract->Resolve());
    auto second = Engine::Cast<MadeData>(contract->Resolve());
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_TRUE(first->WithRetriever);
    auto reveal = Engine::New<CurriculumLessonEntry>(
        BuiltObject<ClassroomActivity>("act-reveal"),
        Engine::Ref<Engine::Object>(BuiltObject<CurriculumPictureReveal>("pr")));
    // This entry is assembled directly from built objects, without a record or a contract, and its
    // maker must be told that no retriever is wanted.
    EXPECT_FALSE(Engine::Cast<MadeData>(reveal->CreateActivityData())->WithRetriever);
    auto pair = BuiltObject<CurriculumSoundSort>("ss")->Words[0];
    // The name is the grapheme's symbol in brackets followed by the word: p-c leads to g and its
    // symbol "c", w-cat to "cat", which gives "(c)cat".
    EXPECT_EQ(pair->ElementName(), "(c)cat");
    // The phonic's ID goes first in the combination, then the word's.
    EXPECT_EQ(pair->ElementID(),
              Data::DocumentIdExtensions::Combine(Data::DocumentID("p-c"), Data::DocumentID("w-cat")));
}

TEST(LessonEntries, SongsAndRhymesTakeTheirTextsFromTheRightTable) {
    // Language and teaching culture are separate settings, given different values here so that a
    // text read from the wrong table shows up.
    Data::CurriculumLocale::SetLanguage(Data::Language::Spanish);
    Data::CurriculumLocale::SetTeachingCulture(Data::TeachingCulture::EnglishUs);
    Build(Content);
    auto song = BuiltObject<CurriculumSong>("song");
    // What is taught follows the culture, so EnglishUs gives "Hi" and not "Hello". The description
    // below follows the teacher's language and comes out in Spanish.
    EXPECT_EQ(*song->GetDisplayName(), "Hi");
    EXPECT_EQ(*song->GetDescription(), "Una canción");
    EXPECT_FALSE(song->GetIconOverride());
    auto rhyme = BuiltObject<CurriculumNurseryRhyme>("rhyme");
    ASSERT_TRUE(rhyme->GetIconOverride());
    EXPECT_EQ(rhyme->GetIconOverride()->Description, "bell");
    // The rhyme is identified by its NurseryRhymeName, not by the document ID "rhyme".
    EXPECT_EQ(rhyme->NurseryRhymeId, "Twinkle");
}

TEST(LessonEntries, ALevelWithAnAbsentSubLevelSaysWhichLevel) {
    Build(Content);
    // The raw document is fetched, not a built object, so that Initialize can be called by hand
    // and its exception reaches the test.
    auto document = Engine::Cast<Data::Documents::LevelDocument>(
        Data::CurriculumDocumentLoader::Context().DocumentCollection->Find(Data::DocumentID("broken")));
    ASSERT_TRUE(document);
    CurriculumLevel level;
    try {
        level.Initialize(*document);
        FAIL();
    } catch (const Engine::Error& error) {
        // The message quotes the level's Name, "Broken", and not its ID, "broken".
        EXPECT_STREQ(error.what(), "Null Sublevel provided as part of Broken");
    }
}

TEST(LessonEntries, AnEntryThatCannotBeMadeIsDroppedWithAWarningAndTheRestStay) {
    std::vector<std::string> warnings;
    Engine::Diagnostics::SetSink([&](Engine::Severity severity, std::string_view, std::string_view message) {
        if (severity == Engine::Severity::Warning)
            warnings.emplace_back(message);
    });
    Build(Content);
    // The sink refers to the local vector and an ASSERT below can leave the test early, so it is
    // removed straight after the build.
    Engine::Diagnostics::SetSink({});
    auto lesson = BuiltObject<CurriculumLesson>("lesson");
    ASSERT_TRUE(lesson);
    ASSERT_EQ(lesson->LessonEntries.size(), 1u);
    // The surviving entry moves up to index 0 and points at the very activity object held by the
    // collection, not at a second one.
    EXPECT_EQ(lesson->LessonEntries[0]->ClassroomActivity, BuiltObject<ClassroomActivity>("act-sort"));
    // Exactly one warning is allowed for the whole content, so the invalid level must not be
    // reported at this severity.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("lesson \"Bells\" drops an entry of \"icon\""), std::string::npos)
        << warnings[0];
}
