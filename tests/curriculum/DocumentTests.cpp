/*
 * Checks the curriculum documents through their JSON form: which defaults are written, how lesson
 * entries and rulesets choose a slot for a data source, which words a data source lists, and how
 * the loader saves, copies and exports. Each test first makes its Stores, and those that need
 * linked documents read them from one JSON array and pick them by position, so the order in that
 * array matters. Many checks compare exact pieces of text, so spacing, the order of fields and
 * left-out fields are part of what is tested.
 */
#include "TestSupport.h"
#include "curriculum/CurriculumDocuments.h"
#include "curriculum/Errors.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace Orvane::Curriculum::Data;
using namespace Orvane::Curriculum::Data::Documents;
using namespace CurriculumTests;
namespace Audio = Orvane::AudioDatabase::Data::Documents;

TEST(Documents, NewDocumentsAreWrittenWithTheirDefaults) {
    Stores stores;
    auto level = Engine::New<LevelDocument>();
    std::string json = CurriculumDocumentLoader::SerializeDocument(*level);
    // Members without a value are left out of the file, whereas an empty string or an empty list
    // with a default is written, as the audio document below shows.
    EXPECT_EQ(json.find("\"Icon\""), std::string::npos);
    EXPECT_EQ(json.find("\"SubLevels\""), std::string::npos);
    auto audio = Engine::New<Audio::AudioDocument>();
    json = CurriculumDocumentLoader::SerializeDocument(*audio);
    EXPECT_NE(json.find("\"CurrentRevision\": \"\""), std::string::npos) << json;
    EXPECT_NE(json.find("\"Revisions\": []"), std::string::npos);
    EXPECT_EQ(json.find("\"Notes\""), std::string::npos);
    auto recording = Engine::New<Audio::RecordingDocument>();
    // A date that was never set is written as the first day of year 1, not left out.
    EXPECT_NE(
        CurriculumDocumentLoader::SerializeDocument(*recording).find("\"Date\": \"0001-01-01T00:00:00\""),
        std::string::npos);
    // The number has to come back as it was written, without the extra digits of a binary
    // fraction.
    auto actor = CurriculumDocumentLoader::DeserializeDocument<Audio::ActorDocument>(R"({"Cost": 0.015})");
    EXPECT_NE(CurriculumDocumentLoader::SerializeDocument(*actor).find("\"Cost\": 0.015"), std::string::npos);
    auto template1 = Engine::New<CourseTemplateDocument>(), template2 = Engine::New<CourseTemplateDocument>();
    // Every new template draws its own CourseID; 36 characters is a GUID as text, 32 digits and 4
    // hyphens.
    EXPECT_NE(template1->CourseID, template2->CourseID);
    EXPECT_EQ(template1->CourseID->size(), 36u);
    EXPECT_EQ(*template1->CourseName->GetValue(Language::English), "New Course");
    auto word = Engine::New<CurriculumWordDocument>();
    word->PartOfSpeech = PartOfSpeech::Verb;
    // Enum values are stored by name, so renaming a value changes the files.
    EXPECT_NE(CurriculumDocumentLoader::SerializeDocument(*word).find("\"PartOfSpeech\": \"Verb\""),
              std::string::npos);
    auto topic =
        CurriculumDocumentLoader::DeserializeDocument<TopicDataSourceDocument>(R"({"Topic": "Animals1"})");
    EXPECT_EQ(topic->Topic, WrenfoldTopic::Animals1);
    // Ties the number 8 to the name B2; a reordering that moves the value fails here.
    EXPECT_EQ(Engine::EnumName(static_cast<WrenfoldStorybookSubLevel>(8)), "B2");
    auto rhyme = CurriculumDocumentLoader::DeserializeDocument<NurseryRhymeDataSourceDocument>(
        R"({"NurseryRhymeName": "Twinkle"})");
    // The JSON key differs from the member: "NurseryRhymeName" fills NurseryRhymeID.
    EXPECT_EQ(*rhyme->NurseryRhymeID, "Twinkle");
}

TEST(Documents, LegacyStructuresKeepEachInputWordOncePerSlot) {
    Stores stores;
    auto structure = CurriculumDocumentLoader::DeserializeDocument<LegacyStructureDocument>(
        R"({"InputWords": {"1": ["A", "B", "A"]}})");
    // The key "1" is text in JSON and becomes the number 1.
    const auto& slot = *structure->InputWords.Find(1);
    // A, B, A leaves A and B: the repeat is dropped and the first order kept, so index 1 is B.
    ASSERT_EQ(slot.size(), 2u);
    EXPECT_EQ(slot[1]->ID().ToString(), "B");
    std::string json = CurriculumDocumentLoader::SerializeDocument(*structure);
    EXPECT_LT(json.find("\"Tags\""), json.find("\"Audio\""));
}

TEST(Documents, LessonEntriesPickTheSlotTheirActivityNeeds) {
    Stores stores;
    // The positions used below are 0 and 1 for the activities, 2 for the word list, 3 for the
    // video and 4 for the lesson.
    auto documents = stores.Read(R"([
        {"$type": "Activity, Orvane", "RequiredDataSource": "WordList", "ID": "act", "Name": "Memory"},
        {"$type": "Activity, Orvane", "ID": "plain", "Name": "Whispers"},
        {"$type": "WordListDataSource, Orvane", "Words": [], "ID": "wl"},
        {"$type": "VideoDataSource, Orvane", "ID": "vid"},
        {"$type": "Lesson, Orvane", "ID": "lesson", "LessonEntries": [
            {"Activity": "act", "WordListDataSource": "wl", "VideoDataSource": "vid"},
            {"Activity": "plain", "WordListDataSource": "wl"}, {}]}])");
    auto lesson = Engine::Cast<LessonDocument>(documents[4]);
    const auto& entries = *lesson->LessonEntries;
    // The entry has both a word list and a video; the activity's RequiredDataSource, WordList,
    // decides for "wl".
    EXPECT_EQ(LessonEntryExtensions::GetDatasource(entries[0])->ID().ToString(), "wl");
    // Here the activity plays no part: each filled slot counts, so both come back, the video
    // second.
    auto all = LessonEntryExtensions::GetAllDatasources(entries[0]);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[1], documents[3]);
    // The activity "plain" requires no data source, so none is given although the word list slot
    // is filled.
    EXPECT_FALSE(LessonEntryExtensions::GetDatasource(entries[1]));
    // An entry is shown by its activity's name, and as "Empty" when it has no activity.
    EXPECT_EQ(entries[2].ToString(), "Empty");
    EXPECT_EQ(entries[0].ToString(), "Memory");
    LessonEntry entry;
    auto reveal = Engine::New<PictureRevealDataSourceDocument>();
    // The slot is found from the class of the document, so the caller does not name it. A class
    // without a slot, such as a lesson, throws and is named in the message.
    LessonEntryExtensions::SetDatasource(entry, *reveal, stores.Documents);
    EXPECT_TRUE(entry.PicturRevealDataSource);
    try {
        LessonEntryExtensions::SetDatasource(entry, *lesson, stores.Documents);
        FAIL();
    } catch (const Engine::InvalidArgumentError& error) {
        EXPECT_STREQ(error.what(), "No datasource property found for LessonDocument");
    }
    // Starts afresh, or the picture reveal set above would appear in the JSON as well.
    entry = LessonEntry{};
    // Nothing is registered under "x" or "t"; a link is written from its identity alone.
    entry.Activity = Engine::New<DocumentLinkT<ActivityDocument>>(DocumentID("x"));
    entry.TopicDataSource = Engine::New<DocumentLinkT<TopicDataSourceDocument>>(DocumentID("t"));
    // The lambda's result is a temporary that lives until the whole statement ends, so the
    // document is still there while it is written.
    std::string json = CurriculumDocumentLoader::SerializeDocument(*[&] {
        auto holder = Engine::New<LessonDocument>();
        holder->LessonEntries = std::vector<LessonEntry>{entry};
        return holder;
    }());
    // Only the two filled slots are written. Six spaces are three levels of two: document, list
    // and entry.
    EXPECT_NE(json.find("{\n      \"Activity\": \"x\",\n      \"TopicDataSource\": \"t\"\n    }"),
              std::string::npos)
        << json;
}

TEST(Documents, SubjectsHoldWeightedDataSourcesByClass) {
    Stores stores;
    auto subject = Engine::New<Rulesets::SubjectRulesetDocument>();
    auto list = Engine::New<WordListDataSourceDocument>();
    Rulesets::SubjectRulesetDocumentExtensions::AddDatasource(*subject, *list, stores.Documents, 2.5f);
    Rulesets::SubjectRulesetDocumentExtensions::AddDatasource(*subject, *list, stores.Documents, 2.5f);
    // The same list added twice gives two entries, each with its weight; nothing is merged.
    ASSERT_EQ(subject->WordLists->size(), 2u);
    EXPECT_FLOAT_EQ((*subject->WordLists)[0]->Weight, 2.5f);
    auto video = Engine::New<VideoDataSourceDocument>();
    // A subject has no list for videos, so adding one is refused and not silently dropped.
    EXPECT_THROW(
        Rulesets::SubjectRulesetDocumentExtensions::AddDatasource(*subject, *video, stores.Documents, 1),
        Engine::InvalidArgumentError);
    EXPECT_EQ(Rulesets::SubjectRulesetDocumentExtensions::GetAllDatasourceProperties().size(), 21u);
    auto read = CurriculumDocumentLoader::DeserializeDocument<Rulesets::SubjectRulesetDocument>(
        R"({"Topics": null})");
    Rulesets::SubjectRulesetDocumentExtensions::Clear(*subject);
    // Clear empties the list but leaves it in place, so it can still be dereferenced.
    EXPECT_TRUE(subject->WordLists->empty());
    auto lists = Rulesets::SubjectRulesetDocumentExtensions::IterateAllDatasources(*subject);
    // One list comes back for each data source property, the empty ones included.
    EXPECT_EQ(lists.size(), 21u);
}

TEST(Documents, DataSourcesListTheirWordsAndStructures) {
    Stores stores;
    // Positions 0 to 2 are words, 3 and 4 structures, 5 the matrix, 6 the sound sort, 7 and 8 the
    // language checks.
    auto documents = stores.Read(R"([
        {"$type": "Word, Orvane", "ID": "a"}, {"$type": "Word, Orvane", "ID": "b"}, {"$type": "Word, Orvane", "ID": "c"},
        {"$type": "SimpleStructure, Orvane", "ID": "q"}, {"$type": "SimpleStructure, Orvane", "ID": "r"},
        {"$type": "WordMatrixDataSource, Orvane", "Matrix": [{"InputA": "a", "InputB": "b"},
                                                             {"InputA": "a", "InputB": "b", "Output": "c"}]},
        {"$type": "SoundSortDataSourceDocument, Orvane", "Words": [{"Word": "a"}]},
        {"$type": "LanguageCheckData, Orvane", "Pages": [{"$type": "SingleQuestionPage, Orvane", "Question": "q",
                                                          "Answers": ["r", "q"]}]},
        {"$type": "LanguageCheckData, Orvane", "Pages": [{"Description": "plain"}]}])");
    auto ids = [](const auto& list) {
        std::vector<std::string> out;
        // A null item would show as "-", so the lists below also prove that none is returned.
        for (const auto& item : list)
            out.push_back(item ? item->ID.ToString() : "-");
        return out;
    };
    // Repeated words are kept and the first row's missing Output adds nothing: two words and three
    // make five. The row with the output comes first in the result.
    EXPECT_EQ(ids(Engine::Cast<WordMatrixDataSourceDocument>(documents[5])->GetWords()),
              (std::vector<std::string>{"a", "b", "c", "a", "b"}));
    EXPECT_EQ(ids(Engine::Cast<SoundSortDataSourceDocument>(documents[6])->GetWords()),
              (std::vector<std::string>{"a"}));
    // The question comes before its answers, and "q" appears again because it is also an answer.
    EXPECT_EQ(ids(Engine::Cast<LanguageCheckActivityDataDocument>(documents[7])->GetStructures()),
              (std::vector<std::string>{"q", "r", "q"}));
    // A page that is not a question page is an error and is not skipped.
    EXPECT_THROW(Engine::Cast<LanguageCheckActivityDataDocument>(documents[8])->GetStructures(),
                 ArgumentOutOfRangeError);
    EXPECT_EQ(
        ActivityDataSourceTypeExtensions::GetDatasourceDocumentType(ActivityDataSourceType::SoundSort)->Name,
        "SoundSortDataSourceDocument");
    EXPECT_TRUE(Engine::New<ThatsOddDataSourceDocument>() && ThatsOddRoundData{}.WillHaveVocabAudio);
}

TEST(Loader, FilesDuplicatesAndNames) {
    Stores stores;
    auto word = Engine::New<CurriculumWordDocument>();
    word->ID = "x";
    word->Name = "Lesson (2)";
    auto root = std::filesystem::temp_directory_path() / "wrenfold-curriculum-save";
    // Clears what an earlier, interrupted run may have left, which could make the checks on files
    // pass or fail wrongly.
    std::filesystem::remove_all(root);
    CurriculumDocumentLoader::SaveDocument(root, *word);
    // The folder comes from the document's type and the file from its ID; the name, "Lesson (2)",
    // plays no part.
    EXPECT_TRUE(std::filesystem::exists(root / "Word" / "x.json"));
    auto read = CurriculumDocumentLoader::LoadDocument(root / "Word" / "x.json");
    EXPECT_EQ(read->GetName(), "Lesson (2)");
    CurriculumDocumentLoader::DeleteDocument(root, *word);
    EXPECT_FALSE(std::filesystem::exists(root / "Word" / "x.json"));
    std::filesystem::remove_all(root);

    EXPECT_EQ(CurriculumDocumentLoader::GetSafeDuplicateName("Lesson"), "Lesson(1)");
    // A number in brackets at the end is raised by one. Without one, "(1)" is added with no space,
    // also after "(copy)", which is no number.
    EXPECT_EQ(CurriculumDocumentLoader::GetSafeDuplicateName("Lesson (2)"), "Lesson (3)");
    EXPECT_EQ(CurriculumDocumentLoader::GetSafeDuplicateName("Lesson (copy)"), "Lesson (copy)(1)");
    EXPECT_THROW(CurriculumDocumentLoader::GetSafeDuplicateName(""), Engine::InvalidArgumentError);

    stores.Documents->Register(read);
    auto copy = CurriculumDocumentLoader::DuplicateDocument(*read);
    // The copy has an identity of its own, and the original must still be found under "x"
    // afterwards.
    EXPECT_NE(copy->GetID(), read->GetID());
    EXPECT_EQ(copy->GetName(), "Lesson (3)");
    EXPECT_EQ(stores.Documents->Find(DocumentID("x")), read);
    // This variant adds a fixed ending and does not count up the number in the name.
    EXPECT_EQ(CurriculumDocumentLoader::DuplicateDocumentNamed(*read)->GetName(), "Lesson (2) (Duplicate)");
}

TEST(Loader, AnEmbeddedExportWritesEmbeddableLinksInFull) {
    Stores stores;
    auto documents = stores.Read(R"([
        {"$type": "CourseLevelTemplate, Orvane", "ID": "lt", "Name": "Week one"},
        {"$type": "Lesson, Orvane", "ID": "lesson", "Name": "Plain"},
        {"$type": "CourseTemplate, Orvane", "CourseID": "c", "Levels": ["lt"], "PhaseTemplates": [], "ID": "ct"}])");
    auto root = std::filesystem::temp_directory_path() / "wrenfold-embedded";
    std::filesystem::remove_all(root);
    CurriculumDocumentLoader::ExportEmbeddedDocument(*documents[2], root);
    // An embedded export lies directly in the given folder, not in a folder for its type as with
    // SaveDocument.
    std::ifstream file(root / "ct.json");
    std::string json((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The level's own type can stand in this file only if the level was written out in place of
    // its link.
    EXPECT_NE(json.find("\"$type\": \"CourseLevelTemplate, Orvane\""), std::string::npos) << json;
    // The export works through a shared context, and the mode must be off again afterwards, or the
    // next ordinary save would embed too.
    EXPECT_FALSE(CurriculumDocumentLoader::Context().EmbeddedMode);
    // Outside an export the link is the identity followed by " //" and the name, here "lt" and
    // "Week one".
    EXPECT_NE(CurriculumDocumentLoader::SerializeDocument(*documents[2]).find("\"lt //Week one\""),
              std::string::npos);
    std::filesystem::remove_all(root);
}
