/*
 * Exercises the path from a curriculum document's ID to its loaded picture and sound. The asset
 * map turns an ID into a mapping GUID, the mapping names the assets by culture or speaker, and a
 * loader brings them into a scope. The plain tests build maps and references in memory, while the
 * fixture tests write a folder, start a load and run frames until it ends. The map and the
 * teaching culture are process-wide, so tests that change them must put them back, either
 * themselves or through the fixture's teardown.
 */
#include "learning/assets/CurriculumAssetLoaders.h"
#include "learning/assets/LocalisedAssetReference.h"
#include "learning/assets/Speaker.h"

#include "learning/assets/LoaderFixture.h"

#include "engine/assets/AssetStore.h"
#include "engine/render/Texture2D.h"
#include "engine/sound/AudioClip.h"

namespace {

using namespace GameWorld::Learning::Assets;
using LearningAssetTests::LoaderFixture;
using LearningAssetTests::Picture;
using LearningAssetTests::Wave;
using Orvane::Curriculum::Data::CurriculumLocale;
using Orvane::Curriculum::Data::CurriculumSpeaker;
using Orvane::Curriculum::Data::DocumentID;
namespace Objects = Orvane::Curriculum::Data::Objects;

// Wraps bare rows in the object that Read expects, so a test spells out only the rows. Several
// rows need their own commas, and Read does the parsing.
Engine::Ref<CurriculumAssetMap> MapOf(const std::string& rows) {
    return CurriculumAssetMap::Read(R"({"_curriculumAssetMappingReferences": [)" + rows + "]}");
}

TEST(CurriculumAssetMap, AnswersByDocumentAndByMappingGuidInAuthoredOrder) {
    CurriculumAssetMap::Initialize(MapOf(R"({"ID": "b", "AssetReference": "g1"},
                                           {"ID": "a", "AssetReference": "g2"},
                                           {"ID": "c", "AssetReference": "g1"})"));
    // The ID lookups differ on a miss: ContainsId answers false and GetMappingAssetReference gives
    // an empty result, while Get on the mapping itself throws. Callers that expect gaps need one
    // of the first two.
    EXPECT_TRUE(CurriculumAssetMap::ContainsId(DocumentID("a")));
    EXPECT_FALSE(CurriculumAssetMap::ContainsId(DocumentID("z")));
    EXPECT_EQ(CurriculumAssetMap::GetMappingGuid(DocumentID("a")), "g2");
    EXPECT_FALSE(CurriculumAssetMap::GetMappingAssetReference(DocumentID("z")));
    EXPECT_EQ(CurriculumAssetMap::Get("g1"), DocumentID("b")) << "two rows share g1: the earlier answers";
    EXPECT_FALSE(CurriculumAssetMap::Get("G1")) << "GUIDs compare exactly";
    EXPECT_THROW(CurriculumAssetMap::Mapping().Get(DocumentID("z")),
                 GameWorld::Learning::Core::KeyNotFoundError);
    // The map is static, so leaving it in place would let a later test find these rows.
    CurriculumAssetMap::UnInitialize();
}

TEST(CurriculumAssetMap, FailsBeforeInitialisationWithoutAMapAndOnTwoRowsOfOneDocument) {
    // Clears whatever an earlier test may have left, so the checks hold in any test order. It also
    // shows that uninitialising with no map present is accepted.
    CurriculumAssetMap::UnInitialize();
    EXPECT_FALSE(CurriculumAssetMap::Initialized());
    try {
        CurriculumAssetMap::Mapping();
        // Reached only when the call did not throw. The try block is used in place of EXPECT_THROW
        // because the message is checked as well.
        ADD_FAILURE();
    } catch (const Engine::NullReferenceError& error) {
        EXPECT_STREQ(error.what(), "Curriculum asset maps must be initialized before accessing");
    }
    EXPECT_THROW(CurriculumAssetMap::ContainsId(DocumentID("a")), Engine::NullReferenceError);
    try {
        CurriculumAssetMap::Initialize(nullptr);
        ADD_FAILURE();
    } catch (const Engine::NullReferenceError& error) {
        EXPECT_STREQ(error.what(), "Mapping file couldn't be found");
    }
    // A null map is rejected before anything is stored, unlike the duplicate rows that follow.
    EXPECT_FALSE(CurriculumAssetMap::Initialized());
    // The map is stored before the index fails: it counts as initialised, and lookups fail.
    EXPECT_THROW(CurriculumAssetMap::Initialize(MapOf(R"({"ID": "a", "AssetReference": "g1"},
                                                         {"ID": "a", "AssetReference": "g2"})")),
                 Engine::InvalidArgumentError);
    EXPECT_TRUE(CurriculumAssetMap::Initialized());
    EXPECT_THROW(CurriculumAssetMap::ContainsId(DocumentID("a")), Engine::NullReferenceError);
    // The top level must be the object holding the references. A bare array of rows is refused by
    // Read itself, before any Initialize.
    EXPECT_THROW(CurriculumAssetMap::Read(R"([{"ID": "a"}])"), Engine::InvalidArgumentError);
    auto built = Engine::New<CurriculumAssetMap>();
    built->Clear();
    built->Add("a", CurriculumAssetMappingAssetReference("g1"));
    // Add reports a repeated ID at once. With JSON the same mistake passes Read and comes out only
    // when Initialize builds the index.
    EXPECT_THROW(built->Add("a", CurriculumAssetMappingAssetReference("g2")), Engine::InvalidArgumentError);
    // Needed even though the last Initialize threw, because that map stayed stored.
    CurriculumAssetMap::UnInitialize();
}

TEST(LocalisedAssetReference, PicksTheTeachingCultureWithoutFallback) {
    using Clip = Refs::AudioClipAssetReference;
    LocalisedAudioAssetReference britishOnly;
    britishOnly.Set(TeachingCulture::EnglishUk, Clip("uk.ogg"));
    // One culture set and the other missing counts as localised. Two equal references do not, and
    // two different ones do, as the checks further down show.
    EXPECT_TRUE(britishOnly.IsLocalised());
    CurriculumLocale::SetTeachingCulture(TeachingCulture::EnglishUs);
    EXPECT_FALSE(britishOnly.Get()) << "a word recorded only in British English is silent in American";
    // Besides setting up the next check, this returns the process-wide culture to British English
    // for the tests that follow, since no fixture does it here.
    CurriculumLocale::SetTeachingCulture(TeachingCulture::EnglishUk);
    EXPECT_EQ(britishOnly.Get()->RuntimeKey, "uk.ogg");
    EXPECT_FALSE(LocalisedAudioAssetReference(Clip("same.ogg"), Clip("same.ogg")).IsLocalised());
    EXPECT_TRUE(LocalisedAudioAssetReference(Clip("uk.ogg"), Clip("us.ogg")).IsLocalised());

    // Serialising gives two parallel lists, cultures and references, matched by position.
    // Deserialize therefore refuses lists of different lengths, here one culture against none, and
    // a culture that appears twice.
    auto [cultures, references] = LocalisedAudioAssetReference(Clip("uk.ogg"), Clip("us.ogg")).Serialize();
    LocalisedAudioAssetReference back;
    back.Deserialize(cultures, references);
    EXPECT_EQ(back.Get(TeachingCulture::EnglishUs)->RuntimeKey, "us.ogg");
    EXPECT_THROW(back.Deserialize({TeachingCulture::EnglishUk}, {}), Engine::InvalidArgumentError);
    EXPECT_THROW(
        back.Deserialize({TeachingCulture::EnglishUk, TeachingCulture::EnglishUk}, {Clip("a"), Clip("b")}),
        Engine::InvalidArgumentError);

    // A speaker's audio holds a list of clips per culture, and both the speaker and the whole list
    // must survive the round trip. Asking for American afterwards yields the two British clips,
    // where the single word reference above gave nothing.
    SpeakerAudioMapping mapping;
    mapping.Speaker = CurriculumSpeaker::Boy;
    mapping.Audio.Set(TeachingCulture::EnglishUk, {Clip("a"), Clip("b")});
    auto again = SpeakerAudioMapping::Deserialize(mapping.Serialize());
    EXPECT_EQ(again.Speaker, CurriculumSpeaker::Boy);
    ASSERT_TRUE(again.Audio.Get(TeachingCulture::EnglishUs)) << "sentences fall back to British English";
    EXPECT_EQ(again.Audio.Get(TeachingCulture::EnglishUs)->size(), 2u);
}

TEST(Speaker, RelatesCurriculumSpeakersToVoiceGroups) {
    // The conversion loses information: Olivia becomes None, and None becomes Narrator, so Olivia
    // does not survive a round trip. Mole has a counterpart on both sides and does.
    EXPECT_EQ(Speaker::ToCurriculumSpeaker(VoiceOverGroup::Olivia), CurriculumSpeaker::None);
    EXPECT_EQ(Speaker::ToVexelType(CurriculumSpeaker::None), VoiceOverGroup::Narrator);
    EXPECT_EQ(Speaker::ToVexelType(Speaker::ToCurriculumSpeaker(VoiceOverGroup::Mole)), VoiceOverGroup::Mole);
    EXPECT_EQ(Speaker::ToCurriculumSpeaker(VoiceOverGroup::Generated), CurriculumSpeaker::Generated);
    EXPECT_FALSE(Speaker::IsLocalised(CurriculumSpeaker::Bulldog));
    EXPECT_TRUE(Speaker::IsLocalised(CurriculumSpeaker::Narrator));
    EXPECT_TRUE(Speaker::IsLocalised(VoiceOverGroup::Crystal));
    // The casts carry numbers that the conversions must reject. An unmapped value throws in both
    // directions instead of falling back to None or Narrator.
    EXPECT_THROW(Speaker::ToVexelType(static_cast<CurriculumSpeaker>(5)),
                 Orvane::Curriculum::Data::ArgumentOutOfRangeError);
    EXPECT_THROW(Speaker::ToCurriculumSpeaker(static_cast<VoiceOverGroup>(99)),
                 Orvane::Curriculum::Data::ArgumentOutOfRangeError);
}

// Paths are relative to the curriculum folder and may contain capitals. "Pictures/cat.png" here is
// served by the file written as "curriculum/pictures/cat.png", so the address is prefixed and
// lowercased on the way.
constexpr const char* CatMapping = R"({"$type": "CurriculumWordAssetMapping", "CurriculumDocumentId": "cat",
    "AudioAssetReference": {"EnglishUk": "words/uk/cat.wav", "EnglishUs": "words/us/cat.wav"},
    "TextureAssetReference": "Pictures/cat.png"})";

TEST_F(LoaderFixture, AWordArrivesWithItsPictureAndTheTeachingCulturesSound) {
    Write({{"cat", CatMapping}, {"blank", R"({"$type": "CurriculumWordAssetMapping"})"}},
          {{"curriculum/pictures/cat.png", Picture()},
           {"curriculum/words/uk/cat.wav", Wave(800)},
           {"curriculum/words/us/cat.wav", Wave(1600)}});
    // Built while the culture is still British, yet the load below yields the American clip. The
    // culture is thus read when assets are requested, not when the loader is made.
    auto loader = Engine::New<WordLoader>(Scope.Get());
    CurriculumLocale::SetTeachingCulture(TeachingCulture::EnglishUs);
    auto cat = loader->LoadAssets(Object<Objects::CurriculumWord>("cat"));
    auto blank = loader->LoadAssets(Object<Objects::CurriculumWord>("blank"));
    Await(cat);
    Await(blank);
    // Await returns once the future has ended, with or without a value, so Available has to be
    // checked before Value is used.
    ASSERT_TRUE(cat->Available());
    EXPECT_EQ(cat->Value()->DocumentId, DocumentID("cat"));
    ASSERT_TRUE(cat->Value()->AudioClip);
    // Clips run at 8000 samples a second, so 1600 samples last 0.2 s and the British 800 last 0.1
    // s. The length tells which recording was loaded.
    EXPECT_FLOAT_EQ(cat->Value()->AudioClip->Length(), 0.2f) << "the American recording";
    ASSERT_TRUE(cat->Value()->Texture);
    EXPECT_TRUE(cat->Value()->Picture);
    EXPECT_EQ(Engine::AssetStore::Count("curriculum/pictures/cat.png"), 0)
        << "the texture holds the picture: its decoded pixels are not kept beside it";
    ASSERT_TRUE(blank->Available()) << "a mapping with neither sound nor picture still arrives";
    EXPECT_FALSE(blank->Value()->AudioClip);
    EXPECT_FALSE(blank->Value()->Texture);
    // The same loader and word are used again after the culture changes. An American result kept
    // from the first load would show up as 0.2 s.
    CurriculumLocale::SetTeachingCulture(TeachingCulture::EnglishUk);
    auto now = loader->LoadAssetsSynchronous(Object<Objects::CurriculumWord>("cat"));
    EXPECT_FLOAT_EQ(now->AudioClip->Length(), 0.1f) << "the British recording, loaded at once";
    EXPECT_TRUE(Errors.empty() && Logged.empty());
}

/// The map itself stays loaded for the run; what a loader fetches is held by its scope.
TEST_F(LoaderFixture, WhatALoaderFetchesAtOnceIsGivenBackWithItsScope) {
    Write({{"cat", CatMapping}},
          {{"curriculum/pictures/cat.png", Picture()}, {"curriculum/words/uk/cat.wav", Wave(800)}});
    // Sums the reference counts over every address in the store, so a leak in any asset is noticed
    // and not just one in the clip.
    auto counts = [] {
        int total = 0;
        for (const auto& address : Engine::AssetStore::Addresses())
            total += Engine::AssetStore::Count(address);
        return total;
    };
    // Taken after Write, so the asset map's own count is part of the baseline and the final
    // comparison concerns only what the loader added.
    const int before = counts();
    auto loader = Engine::New<WordLoader>(Scope.Get());
    // Loads the same word three times, so the scope has to give back each count it took. Returning
    // a single one would leave the total above the baseline.
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(loader->LoadAssetsSynchronous(Object<Objects::CurriculumWord>("cat"))->AudioClip);
    EXPECT_GT(Engine::AssetStore::Count("curriculum/words/uk/cat.wav"), 0);
    EXPECT_GT(Engine::AssetStore::Count("curriculum/mappings/m-cat.json"), 0);
    Scope->Delete();
    // The counts are read only after a frame has run, so the test does not require Delete to
    // release everything on the spot.
    Tech::Vexel::Testing::Frame();
    EXPECT_EQ(counts(), before) << "the clip and the mapping are no longer counted";
    EXPECT_EQ(Engine::AssetStore::Count("curriculum/words/uk/cat.wav"), 0);
}

TEST_F(LoaderFixture, AListKeepsItsOrderAndADocumentWithoutARowFailsTheCall) {
    Write({{"cat", CatMapping}, {"dog", R"({"$type": "CurriculumWordAssetMapping"})"}},
          {{"curriculum/pictures/cat.png", Picture()}, {"curriculum/words/uk/cat.wav", Wave(800)}});
    auto loader = Engine::New<WordLoader>(Scope.Get());
    // "cat" is asked for twice on purpose: results match requests by position, and duplicates are
    // not merged.
    auto list = loader->LoadAssets(std::vector{Object<Objects::CurriculumWord>("cat"),
                                               Object<Objects::CurriculumWord>("dog"),
                                               Object<Objects::CurriculumWord>("cat")});
    Await(list);
    ASSERT_TRUE(list->Available());
    ASSERT_EQ(list->Value().size(), 3u);
    EXPECT_EQ(list->Value()[0]->DocumentId, DocumentID("cat"));
    EXPECT_EQ(list->Value()[1]->DocumentId, DocumentID("dog"));
    EXPECT_EQ(list->Value()[2]->DocumentId, DocumentID("cat"));
    auto none = loader->LoadAssets(std::vector<Engine::Ref<Objects::CurriculumWord>>{});
    EXPECT_TRUE(none->Available() && none->Value().empty()) << "an empty list arrives at once";

    // A missing row throws from the call itself, so no future exists to wait for. The same failure
    // is logged once with the document's ID, and the count of one also shows that the earlier
    // loads logged nothing.
    EXPECT_THROW(loader->LoadAssets(Object<Objects::CurriculumWord>("owl")),
                 GameWorld::Learning::Core::KeyNotFoundError);
    ASSERT_EQ(Logged.size(), 1u);
    EXPECT_NE(Logged[0].find("couldn't get mapping for document: owl"), std::string::npos) << Logged[0];
}

TEST_F(LoaderFixture, ASentenceLoadsOnlyTheAskedSpeakersAndFallsBackToBritishEnglish) {
    // Speaker 0 has two mappings. Under British English the first would give two clips and the
    // second gives one, s/b.wav, of 1600 / 8000 = 0.2 s. One clip of that length proves that the
    // later mapping replaced the earlier one and was not joined to it.
    Write(
        {{"hello", R"({"$type": "SimpleStructureAssetMapping", "Image": "Pictures/cat.png", "AudioMappings": [
              {"Speaker": 0, "Audio": {"EnglishUk": ["s/a.wav", "s/b.wav"]}},
              {"Speaker": 15, "Audio": {"EnglishUk": ["s/a.wav"]}},
              {"Speaker": 0, "Audio": {"EnglishUk": ["s/b.wav"], "EnglishUs": ["s/c.wav"]}}]})"}},
        {{"curriculum/pictures/cat.png", Picture()},
         {"curriculum/s/a.wav", Wave(800)},
         {"curriculum/s/b.wav", Wave(1600)},
         {"curriculum/s/c.wav", Wave(2400)}});
    auto loader = Engine::New<SimpleStructureLoader>(Scope.Get(), std::vector{CurriculumSpeaker::Narrator});
    auto hello = loader->LoadAssets(Object<Objects::CurriculumSimpleStructure>("hello"));
    Await(hello);
    ASSERT_TRUE(hello->Available());
    const auto& assets = *hello->Value();
    EXPECT_TRUE(assets.Image);
    EXPECT_FALSE(assets.HasSpeaker(CurriculumSpeaker::Boy)) << "the boy was not asked for";
    // Indexing a speaker that was not loaded throws instead of giving an empty list, so code that
    // is unsure must ask HasSpeaker first.
    EXPECT_THROW(assets[CurriculumSpeaker::Boy], Engine::InvalidOperationError);
    ASSERT_EQ(assets[CurriculumSpeaker::Narrator].size(), 1u) << "the later mapping of one speaker wins";
    EXPECT_FLOAT_EQ(assets[CurriculumSpeaker::Narrator][0]->Length(), 0.2f);

    CurriculumLocale::SetTeachingCulture(TeachingCulture::EnglishUs);
    auto first = Engine::New<SimpleStructureLoader>(Scope.Get(), std::vector{CurriculumSpeaker::Narrator});
    auto american = first->LoadAssetsSynchronous(Object<Objects::CurriculumSimpleStructure>("hello"));
    // The winning mapping also has an American list, whose s/c.wav lasts 2400 / 8000 = 0.3 s.
    EXPECT_FLOAT_EQ(american->Get(CurriculumSpeaker::Narrator)[0]->Length(), 0.3f);
}

TEST_F(LoaderFixture, DeletingTheScopeWhileALoadIsPendingEndsItWithoutAValue) {
    Write({{"cat", CatMapping}},
          {{"curriculum/pictures/cat.png", Picture()}, {"curriculum/words/uk/cat.wav", Wave(8)}});
    auto loader = Engine::New<WordLoader>(Scope.Get());
    auto cat = loader->LoadAssets(Object<Objects::CurriculumWord>("cat"));
    // Deleted before any frame has run, so the load cannot have finished. The loader and the
    // future both end along with the scope that owns them.
    Scope->Delete();
    EXPECT_TRUE(loader->IsDeleted());
    EXPECT_TRUE(cat->IsDeleted());
    EXPECT_FALSE(cat->Available());
    // Gives work that was already under way several frames to complete. A late result must not
    // turn the ended future into an available one.
    for (int i = 0; i < 5; ++i)
        Tech::Vexel::Testing::Frame();
    EXPECT_FALSE(cat->Available());
}

TEST_F(LoaderFixture, AWordAndItsPhonemeArriveTogetherAndOnlyAsAPair) {
    Write({{"cat", CatMapping},
           {"k", R"({"$type": "PhonemeAssetMapping", "AudioAssetReference": {"EnglishUk": "p/k.wav"}})"}},
          {{"curriculum/pictures/cat.png", Picture()},
           {"curriculum/words/uk/cat.wav", Wave(800)},
           {"curriculum/p/k.wav", Wave(400)}});
    auto loader = Engine::New<WordWithPhonicLoader>(Scope.Get());
    auto pair =
        loader->LoadAssets(Object<Objects::CurriculumWord>("cat"), Object<Objects::CurriculumPhoneme>("k"));
    Await(pair);
    ASSERT_TRUE(pair->Available());
    // The pair's secondary ID is the phoneme's. Its clip has 400 samples, hence the 0.05 s
    // expected below.
    EXPECT_EQ(pair->Value()->SecondaryDocumentId, DocumentID("k"));
    ASSERT_TRUE(pair->Value()->WordAssets && pair->Value()->PhonemeAssets);
    EXPECT_FLOAT_EQ(pair->Value()->PhonemeAssets->AudioClip->Length(), 0.05f);
    try {
        // The single-word call can still be made on this loader, but it is refused at run time
        // because a pair needs both documents.
        loader->LoadAssetsSynchronous(Object<Objects::CurriculumWord>("cat"));
        ADD_FAILURE();
    } catch (const Engine::InvalidOperationError& error) {
        EXPECT_STREQ(error.what(), "Should not be trying to load a WordWithPhonic through this loader");
    }
}

} // namespace
