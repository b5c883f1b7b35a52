/*
 * Checks how the export folds recordings and words together as they are registered one after
 * another, and what the GUID map keeps when it is cleared. Each test makes its own export, so
 * registrations don't carry over between tests. The GUID map is reached through static calls, so
 * its entries belong to no test object.
 */
#include "curriculum/DocumentLinkCollection.h"
#include "curriculum/conversion/DatabaseExport.h"

#include <gtest/gtest.h>

using namespace Ovrane::Curriculum::Data::VexelDatabaseConversion;
namespace Data = Orvane::Curriculum::Data;

namespace {
// Sets only the UK English text and initialises the word in that same culture, so there is a text
// to find. The ID is put on the word by hand because the document is given none.
Engine::Ref<Data::Objects::CurriculumWord> WordWith(const char* id, const char* text) {
    Data::Documents::CurriculumWordDocument document;
    document.Text->SetValue(Data::TeachingCulture::EnglishUk, text);
    auto word = Engine::New<Data::Objects::CurriculumWord>();
    word->ID = id;
    word->Initialize(document, Data::TeachingCulture::EnglishUk);
    return word;
}
} // namespace

TEST(DatabaseConversion, RecordingsOfOneSentenceShareIt) {
    VexelCurriculumDatabaseExport export_;
    Data::CurriculumSpeaker speaker;
    // The file name gives the key: "Big_q.wav" and "big.ogg" both become "big", as case, extension
    // and the "_q" ending drop out. The speaker comes back through the second argument.
    Sentence& first = export_.RegisterSentence({"Audio/Tom/Big_q.wav"}, speaker);
    EXPECT_EQ(speaker, Data::CurriculumSpeaker::Tom);
    EXPECT_EQ(first.SentenceStructure, "big");
    Sentence& second = export_.RegisterSentence({"Audio/Girl/big.ogg"}, speaker);
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(first.VoiceGroups.size(), 2u);
    // A path seen before adds no voice group, so Tom and Girl still make two.
    export_.RegisterSentence({"Audio/Girl/big.ogg"}, speaker);
    EXPECT_EQ(first.VoiceGroups.size(), 2u);
    // Capitals mark where words begin, and the "_Q" ending becomes the question mark.
    EXPECT_EQ(Sentence::ConstructReadableName({AudioAsset("x/WhereIsIt_Q.wav")}), "Where is it?");
    EXPECT_EQ(Data::Documents::AssetDocuments::SpeakerExtensions::DetermineSpeakerFromFilePath(
                  "Audio\\Squirrel\\a.wav"),
              Data::CurriculumSpeaker::Squirrel);
    EXPECT_EQ(Data::Documents::AssetDocuments::SpeakerExtensions::DetermineSpeakerFromFilePath(
                  "Audio/Nobody/a.wav"),
              Data::CurriculumSpeaker::None);
}

TEST(DatabaseConversion, WordsOfOneRecordingFoldIntoTheShortest) {
    VexelCurriculumDatabaseExport export_;
    auto dogs = WordWith("w-dogs", "dogs");
    auto dog = WordWith("w-dog", "dog");
    // The longer word goes in first, so the root has to move from "w-dogs" to "w-dog" when the
    // shorter one arrives with the same audio path. Both pictures stay as variants.
    export_.RegisterWord(*dogs, "Audio/dog.wav", "Pictures/dogs.png");
    Word& word = export_.RegisterWord(*dog, "Audio/dog.wav", "Pictures/dog.png");
    EXPECT_EQ(word.RootWordGUID, "w-dog");
    EXPECT_EQ(word.ImageVariants.Size(), 2u);
    EXPECT_EQ(word.WordsToDelete(), std::vector<Data::DocumentID>{Data::DocumentID("w-dogs")});
    EXPECT_EQ(export_.TryGetRootWordID("w-dogs"), "w-dog");
    // Unlike a repeated sentence recording, a repeated word is an error.
    EXPECT_THROW(export_.RegisterWord(*dog, "Audio/dog.wav", "Pictures/dog.png"),
                 Engine::InvalidArgumentError);

    VexelImportGUIDTranspositioning::MapGUID("import", Data::DocumentID("doc"));
    VexelImportGUIDTranspositioning::MapWordFusion(Data::DocumentID("w-dogs"), Data::DocumentID("w-dog"));
    // Clear forgets the import mapping but leaves the word fusion in place.
    VexelImportGUIDTranspositioning::Clear();
    EXPECT_FALSE(VexelImportGUIDTranspositioning::GetDocumentGUID("import").HasValue());
    EXPECT_TRUE(VexelImportGUIDTranspositioning::WasWordReplaced(Data::DocumentID("w-dogs")));
}
