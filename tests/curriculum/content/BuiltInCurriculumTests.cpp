/*
 * Checks the packaged curriculum itself, not just the code that reads it. LoadedCurriculum reads
 * each collection file into one shared store, keeping the raw text beside the parsed documents.
 * The tests then compare that text with what the writer produces, follow picture and sound names
 * to the tables that define them, and walk the world's courses and levels for enough content. A
 * failure here usually points at a data file, so the messages carry the file name, identity or
 * path concerned.
 */
#include "curriculum/CurriculumDocumentLoader.h"
#include "curriculum/CurriculumDocuments.h"
#include "curriculum/utility/DocumentValidator.h"
#include "engine/core/Diagnostics.h"
#include "teacher/curriculum/CollectionManager.h"

#include "support/ErrorLines.h"
#include "support/curriculum/Collections.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <set>

using namespace Orvane::Curriculum::Data;
using namespace Orvane::Curriculum::Data::Documents;
using Client::Teacher::CollectionManager;
using Engine::Ref;

namespace {
using Wrenfold::Testing::ErrorLines;
using Wrenfold::Testing::ReadText;

/// Every packaged collection, read into one store as the application reads them.
struct LoadedCurriculum {
    // One store for all files lets a link in one file find a document that came from another.
    Ref<DocumentLinkCollection> Documents = Engine::New<DocumentLinkCollection>("documents");
    std::vector<std::pair<std::string, CurriculumDocumentLoader::Documents>> Files;
    // Raw file text by file name, kept for the comparison with the written form.
    std::map<std::string, std::string> Texts;

    LoadedCurriculum() {
        // Must precede the reads, because CreateCollection registers into the stores set here.
        CurriculumDocumentLoader::Initialize(Documents, Engine::New<DocumentLinkCollection>("objects"), true);
        for (const auto& [member, key] : CollectionManager::CurriculaJsonMap()) {
            std::string name = CollectionManager::FileName(key);
            Texts[name] = ReadText(std::filesystem::path(WF_CURRICULUM_DIR) / name);
            Files.emplace_back(name, CurriculumDocumentLoader::CreateCollection(Texts[name]));
        }
    }

    // Collects every registered document of one type, whichever file it came from; the cast gives
    // an empty reference for other types, which are skipped.
    template <class T>
    std::vector<Ref<T>> All() const {
        std::vector<Ref<T>> found;
        Documents->ForEach([&](const Ref<ICurriculumDocument>& document) {
            if (auto typed = Engine::Cast<T>(document))
                found.push_back(typed);
        });
        return found;
    }
};
} // namespace

TEST(BuiltInCurriculum, EveryCollectionLoadsValidatesAndWritesBackUnchanged) {
    // Created before the load, so errors reported while reading count as failures too.
    ErrorLines log;
    LoadedCurriculum curriculum;
    EXPECT_EQ(curriculum.Files.size(), 18u);
    size_t documents = 0;
    for (const auto& [name, collection] : curriculum.Files) {
        documents += collection.size();
        // Compares whole files, so a change in spacing, key order or the name comment after a link
        // fails as well. A hand-edited file must keep the writer's layout.
        EXPECT_EQ(CurriculumDocumentLoader::SerializeCollection(collection), curriculum.Texts[name]) << name;
        for (const auto& document : collection) {
            std::vector<std::string> findings;
            EXPECT_TRUE(Utility::DocumentValidator::Validate(*document, findings))
                << name << ": " << document->ToString() << ": " << (findings.empty() ? "" : findings[0]);
        }
    }
    // Guards against the loops above passing because little or nothing was loaded.
    EXPECT_GT(documents, 2000u);
    // The message is evaluated on failure alone, when the list has a first line to show.
    EXPECT_TRUE(log.Lines.empty()) << log.Lines.front();
}

TEST(BuiltInCurriculum, EveryPictureAndSoundItNamesExists) {
    LoadedCurriculum curriculum;
    auto icons = nlohmann::json::parse(ReadText(WF_ICON_TABLE));
    auto sounds =
        nlohmann::json::parse(ReadText(std::filesystem::path(WF_CURRICULUM_DIR) / "curriculumsounds.json"));
    // Keys carry neither folder nor extension, so the paths below are stripped before the lookup.
    std::set<std::string> soundKeys;
    for (const auto& sound : sounds)
        soundKeys.insert(sound["Key"].get<std::string>());
    // Takes off "Pictures/" (9 characters) and ".png" (4), 13 in total: "Pictures/cat.png" has 16
    // characters, so 3 are kept from position 9, giving "cat". The name may be an icon or an alias
    // of one.
    auto pictureExists = [&](std::string path) {
        EXPECT_TRUE(path.starts_with("Pictures/") && path.ends_with(".png")) << path;
        std::string name = path.substr(9, path.size() - 13);
        return icons["icons"].contains(name) || icons["aliases"].contains(name);
    };
    for (const auto& image : curriculum.All<AssetDocuments::ImageAssetDocument>())
        EXPECT_TRUE(pictureExists(image->Path.Path)) << image->Path.Path;
    for (const auto& audio : curriculum.All<AssetDocuments::AudioAssetDocument>()) {
        std::string path = audio->Path.Path;
        // Ends the test on a malformed path, because the next line relies on both parts being
        // there: 7 characters of folder plus 4 of extension make the 11 it subtracts.
        ASSERT_TRUE(path.starts_with("Sounds/") && path.ends_with(".ogg")) << path;
        EXPECT_TRUE(soundKeys.contains(path.substr(7, path.size() - 11))) << path;
    }
    auto map =
        nlohmann::json::parse(ReadText(std::filesystem::path(WF_CURRICULUM_DIR) / "curriculumassetmap.json"));
    // Mapping files name sounds without a folder, so just the extension is cut: "cat.ogg" is
    // looked up as "cat".
    auto soundExists = [&](const nlohmann::json& path) {
        std::string text = path.get<std::string>();
        return text.ends_with(".ogg") && soundKeys.contains(text.substr(0, text.size() - 4));
    };
    std::set<std::string> mapped;
    for (const auto& row : map["_curriculumAssetMappingReferences"]) {
        // insert reports false in second when the identity is already present, which catches
        // duplicate rows.
        EXPECT_TRUE(mapped.insert(row["ID"].get<std::string>()).second) << "two rows for " << row["ID"];
        // Each row points at the document's own mapping asset.
        auto mapping = nlohmann::json::parse(ReadText(std::filesystem::path(WF_CURRICULUM_DIR) / "Mappings" /
                                                      (row["AssetReference"].get<std::string>() + ".json")));
        // The row and the file it points to must agree on the document they belong to.
        EXPECT_EQ(mapping["CurriculumDocumentId"], row["ID"]);
        for (const char* picture : {"TextureAssetReference", "Sprite", "Image"})
            if (mapping.contains(picture))
                EXPECT_TRUE(pictureExists(mapping[picture].get<std::string>())) << mapping;
        // Audio is optional, but once present it needs both cultures: a missing one reads as null,
        // and converting null to a string throws and fails the test.
        if (mapping.contains("AudioAssetReference"))
            for (const char* sound : {"EnglishUk", "EnglishUs"})
                EXPECT_TRUE(soundExists(mapping["AudioAssetReference"][sound])) << mapping;
        // The empty default lets a mapping without speakers pass through the loop untouched.
        for (const auto& speaker : mapping.value("AudioMappings", nlohmann::json::array()))
            for (const auto& [culture, clips] : speaker["Audio"].items())
                for (const auto& clip : clips)
                    EXPECT_TRUE(soundExists(clip)) << mapping;
    }
    // Words and phonemes are the types that must have a row; other documents may go without one.
    for (const auto& word : curriculum.All<CurriculumWordDocument>())
        EXPECT_TRUE(mapped.contains(word->ID.ToString())) << word->ToString();
    for (const auto& phoneme : curriculum.All<PhonemeDocument>())
        EXPECT_TRUE(mapped.contains(phoneme->ID.ToString())) << phoneme->ToString();
}

TEST(BuiltInCurriculum, TheWorldTeachesElevenLevelsWithContentForEveryLauncher) {
    LoadedCurriculum curriculum;
    auto world = Engine::Cast<WorldProgressionDocument>(
        curriculum.Documents->Find(DocumentID("4757634c-e6fa-4170-88eb-74548321b52a")));
    ASSERT_TRUE(world);
    // The expected teaching order. The test flattens the levels of all courses in sequence and
    // compares the lists, so a missing, extra or moved level fails.
    const char* levels[] = {"ba0273b2-525c-4e91-8e4d-fcd6161089d2", "13422053-a2a7-4ffc-a8af-66ee4f15005e",
                            "5f6c50e6-432f-41a6-8fad-7f00406c51b4", "0b4d97d4-0ce3-42a0-87cc-66ba02d5f6a9",
                            "f2d58278-437b-42de-b74b-7aab244b0f05", "17e2c87c-a0fc-47d2-bb88-2922cf1715bc",
                            "a2920d2a-710c-46ba-a830-4d02638b3165", "413f135b-105a-4117-afa5-28a47d5e5bee",
                            "e559cb4c-7e51-41ce-9514-04a4021cbc70", "3df6662f-b96c-43ef-a92b-cf8cdff3a6a9",
                            "6675cbbc-361a-4798-8e56-17a436a029a0"};
    std::vector<std::string> chained;
    for (const auto& course : *world->ProgressionCourses)
        for (const auto& level : *course->Get()->ProgressionLevels)
            chained.push_back(level->ID().ToString());
    EXPECT_EQ(chained, std::vector<std::string>(std::begin(levels), std::end(levels)));
    for (const char* id : levels) {
        auto level = Engine::Cast<Progression::ProgressionLevelDataDocument>(
            curriculum.Documents->Find(DocumentID(id)));
        ASSERT_TRUE(level) << id;
        EXPECT_GE(level->Words->size(), 12u) << id;
        EXPECT_GE(level->Structures->size(), 6u) << id;
        EXPECT_GE(level->ClozeStructureGroups->size(), 4u) << id;
        EXPECT_GE(level->Questions->size(), 4u) << id;
        // Stops the test unless there is exactly one scenario, since the next line takes the first
        // element.
        ASSERT_EQ(level->OrvaneMartScenarios->size(), 1u) << id;
        EXPECT_GE((*level->OrvaneMartScenarios)[0]->Get()->Challenges->size(), 5u) << id;
        EXPECT_EQ(level->Storybook2Books->size(), 1u) << id;
    }
    // A set, so words that share a British text count once towards the minimum of 250.
    std::set<std::string> texts;
    for (const auto& word : curriculum.All<CurriculumWordDocument>())
        texts.insert(*word->Text->GetValue(TeachingCulture::EnglishUk));
    EXPECT_GE(texts.size(), 250u);
    for (const char* word :
         {"apple",  "banana", "bat",   "bee",   "cat",   "chicken", "cow",       "dog",   "duck",
          "flower", "goat",   "horse", "lemon", "mango", "olive",   "orange",    "peach", "pear",
          "pig",    "rat",    "sheep", "one",   "ten",   "twenty",  "twenty one"})
        EXPECT_TRUE(texts.contains(word)) << word;
    // The cast checks the type as well as the presence: another kind of document under one of
    // these identities would fail.
    for (const char* course :
         {"7ca63502-389c-4c38-a639-f9901e2700e7", "2c7be439-b128-44a5-ab69-2d5d85a50b4d",
          "9382597e-3401-4307-895e-cca9d8ae69b9", "d4eaff41-df0e-427a-af25-91b3bae35a6f"})
        EXPECT_TRUE(Engine::Cast<CourseDocument>(curriculum.Documents->Find(DocumentID(course)))) << course;
}
