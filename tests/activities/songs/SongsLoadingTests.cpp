/*
 * Runs the asynchronous loads of the song data through mounted files and checks how each one ends.
 * Files maps asset keys to paths, mounts the given contents and creates the scope the loads run
 * in; Wait then steps frames until a future is deleted. Deletion marks the end of a load whether
 * it worked or not, so Available tells success from failure and the log tells the reason. The last
 * test builds a song scene by hand and follows item clips from the mapping file to the scene
 * manager's slots.
 */
#include "activities/songs/legacy/SongsData.h"
#include "activities/songs/legacy/SongsDocument.h"
#include "activities/songs/new/SongActivitySceneManager.h"
#include "activities/songs/new/SongItemMappings.h"
#include "activities/songs/new/SongVariantData.h"

#include "framework/scene/SceneTestSupport.h"

#include "assets/Activities.h"

#include "framework/flow/Future.h"
#include "framework/general/Log.h"
#include "framework/scene/Physical.h"
#include "framework/scene/Scope.h"

#include "engine/animation/Animation.h"
#include "engine/core/BinaryRecord.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"

using namespace Client::Activities::Songs;
using Tech::Vexel::Testing::FramesUntil;

namespace {

using SongsKeys = Client::Assets::Activities::Songs;
using SheetKeys = Client::Assets::Activities::SongsNew::Data;

// A scope that creates nothing, so that the loads have an owner without any scene content.
class Shelf : public Tech::Vexel::Scope {
protected:
    void CreatePhysicals() override {}
};

class SongsLoadingTest : public Tech::Vexel::Testing::SceneFixture {
protected:
    // Every test needs this, or its own mount and scope, because TearDown uses _scope without
    // checking it. The mappings are set even for files that are not given, which is how a missing
    // asset is staged. Clearing the log keeps Logged from matching messages of an earlier test.
    void Files(const std::map<std::string, std::string>& files) {
        Tech::Vexel::Assets::Asset::Mappings mappings;
        mappings.Set(SongsKeys::SongsData, {"songs/SongsData.bytes"});
        mappings.Set(SongsKeys::SongsDocuments, {"songs/SongsDocuments.json"});
        mappings.Set(SheetKeys::SongsData, {"sheets/SongsData.csv"});
        mappings.Set(SheetKeys::FMODParameterData, {"sheets/FMODParameterData.csv"});
        Mount("wrenfold-songs-loading", files, std::move(mappings));
        Tech::General::Log::Messages().clear();
        _scope = Engine::New<Shelf>();
    }
    template <class T>
    void Wait(const Engine::Ref<Tech::Flow::Future<T>>& future) {
        FramesUntil([&] { return future->IsDeleted(); });
        // A fatal assertion leaves only this function, so the calling test goes on to its own
        // checks.
        ASSERT_TRUE(future->IsDeleted()) << "the load never ended";
    }
    bool Logged(std::string_view text) {
        for (const auto& message : Tech::General::Log::Messages())
            if (message.find(text) != std::string::npos)
                return true;
        return false;
    }
    void TearDown() override {
        // The scope goes first, before the static tables are cleared and the base fixture takes
        // down what the loads ran on.
        _scope->Delete();
        Legacy::Data::Clear();
        Legacy::SongsDocuments::Clear();
        SceneFixture::TearDown();
    }
    Engine::Ref<Shelf> _scope;
};

} // namespace

TEST_F(SongsLoadingTest, TheStoreTheDocumentsAndTheSheetsLoadWithinTheScope) {
    // The smallest valid inputs: a store with two zero counts, an empty JSON object, and sheets
    // with one header line and one row.
    Files({{"songs/SongsData.bytes", std::string(8, '\0')},
           {"songs/SongsDocuments.json", "{}"},
           {"sheets/SongsData.csv", "h\nx,,Count,Numbers,Count,4,1\n"},
           {"sheets/FMODParameterData.csv", "h,Number\n1,One\n"}});
    // All three loads are started before the first Wait, so they are pending together in one
    // scope.
    auto store = Legacy::Data::LoadAsync(*_scope);
    auto documents = Legacy::SongsDocuments::LoadAsync(*_scope);
    auto sheets = SongVariantData::LoadDataAsync(*_scope);
    Wait(store);
    Wait(documents);
    Wait(sheets);
    EXPECT_TRUE(store->Available());
    EXPECT_TRUE(documents->Available());
    ASSERT_TRUE(sheets->Available());
    EXPECT_EQ(sheets->Value().AllSongVariants.at(0).Name, "Count");
    EXPECT_EQ(sheets->Value().FMODParameterInfo.at(0).FMODOptions.size(), 1u);
}

TEST_F(SongsLoadingTest, ALoadThatFailsEndsItsWaiterWithoutAValueAndSaysWhy) {
    // Each input breaks in its own way: the store ends too early, the JSON stops after a key, and
    // the sheet has "many" where a whole number belongs.
    Files({{"songs/SongsData.bytes", "\x05\x00\x00\x00"},
           {"songs/SongsDocuments.json", "{\"OldMac\": "},
           {"sheets/SongsData.csv", "h\nx,,Count,Numbers,Count,many,1\n"},
           {"sheets/FMODParameterData.csv", "h,Number\n"}});
    auto store = Legacy::Data::LoadAsync(*_scope);
    auto documents = Legacy::SongsDocuments::LoadAsync(*_scope);
    auto sheets = SongVariantData::LoadDataAsync(*_scope);
    auto mappings = SongVocabItemMappings::LoadVexelAsync(*_scope, SongType::YesNo);
    Wait(store);
    Wait(documents);
    Wait(sheets);
    Wait(mappings);
    EXPECT_FALSE(store->Available());
    EXPECT_FALSE(documents->Available());
    EXPECT_FALSE(sheets->Available());
    EXPECT_FALSE(mappings->Available()) << "a song without a mappings asset";
    EXPECT_TRUE(Logged("The song store is cut off"));
    EXPECT_TRUE(Logged("not JSON"));
    EXPECT_TRUE(Logged("is not a whole number"));
    EXPECT_TRUE(Logged("There are no item mappings Client.Assets.Activities.SongsNew.YesNo.Data"));
}

TEST_F(SongsLoadingTest, AMissingAssetEndsItsWaiterToo) {
    // The asset keys are mapped to paths, but no file stands behind them.
    Files({});
    auto store = Legacy::Data::LoadAsync(*_scope);
    auto sheets = SongVariantData::LoadDataAsync(*_scope);
    Wait(store);
    Wait(sheets);
    EXPECT_FALSE(store->Available());
    EXPECT_FALSE(sheets->Available());
    EXPECT_TRUE(Logged("could not be loaded"));
}

/// The song scene takes each item's animation for a track that plays the items' animations, by
/// the asset its mapping names: the clip of a file of its own. A clip of a tag no track plays is
/// not kept, and one that cannot be read leaves its item without one; loading ends either way.
TEST_F(SongsLoadingTest, AnItemsClipIsKeptForTheTrackThatPlaysItsTag) {
    using Items = Client::Assets::Activities::SongsNew::Numbers::Items;
    using Data = Client::Assets::Activities::SongsNew::Numbers::Data;
    // The mapping file names each clip by the text of a type and a member, so both key types are
    // touched before it is read.
    Engine::EnumType::Of<Items>();
    Engine::EnumType::Of<Data>();
    Engine::BinaryWriter out;
    const std::vector<std::pair<std::string, std::string>> motions{
        {"Cat", "Hop"}, {"Dog", "Roll"}, {"Duck", "Wiggle"}};
    // The layout is a count of items, then for each item two texts and a count of tags, with four
    // texts per tag: the tag, the key type, the member and the asset type. Each item has a
    // "Motion" clip of its own and shares "Fly" under "Spare".
    out.Int32(int32_t(motions.size()));
    for (const auto& [item, clip] : motions) {
        out.Text(item);
        out.Text(item);
        out.Int32(2);
        for (const auto& [tag, member] :
             {std::pair{std::string("Motion"), clip}, std::pair{std::string("Spare"), std::string("Fly")}}) {
            out.Text(tag);
            out.Text("Client.Assets.Activities.SongsNew.Numbers.Items");
            out.Text(member);
            out.Text("Engine.AnimationClip");
        }
    }
    // After the items come the tag list with its own count and the text "Numbers".
    out.Int32(2);
    out.Text("Motion");
    out.Text("Spare");
    out.Text("Numbers");
    const auto clip = [](const char* name) {
        return std::string(R"({"name": ")") + name +
               R"(", "loop": true, "curves": [{"kind": "Transform", "property": "localPosition.y", "keys": [[0, 0, 0, 0], [0.5, 0.3, 0, 0]]}]})";
    };
    Tech::Vexel::Assets::Asset::Mappings mappings;
    mappings.Set(Data::SongItemMappings, {"numbers/SongItemMappings.bytes"});
    mappings.Set(Items::Hop, {"numbers/Hop.anim"});
    mappings.Set(Items::Roll, {"numbers/Roll.anim"});
    mappings.Set(Items::Wiggle, {"numbers/Wiggle.anim"});
    mappings.Set(Items::Fly, {"numbers/Fly.anim"});
    const auto& bytes = out.Bytes();
    // Mounts directly instead of through Files, since the mappings differ; the log and the scope
    // therefore have to be set up here as well.
    Mount("wrenfold-songs-clips",
          {{"numbers/SongItemMappings.bytes", std::string(bytes.begin(), bytes.end())},
           {"numbers/Hop.anim", clip("Hop")},
           {"numbers/Roll.anim", clip("Roll")},
           {"numbers/Wiggle.anim", "{\"curves\": "},
           {"numbers/Fly.anim", clip("Fly")}},
          std::move(mappings));
    Engine::Animation::RegisterComponentKinds();
    Tech::General::Log::Messages().clear();
    _scope = Engine::New<Shelf>();

    auto scene = Engine::SceneManager::CreateScene("Song");
    // A root object is created in the active scene, so the song scene is made active just for that
    // and the earlier one is put back. The director needs no such switch, as it is created under
    // the root.
    auto& before = Engine::SceneManager::ActiveScene();
    Engine::SceneManager::SetActiveScene(*scene);
    auto root = Engine::SceneObject::Create(std::string(SongActivitySceneManager::RootGOName));
    Engine::SceneManager::SetActiveScene(before);
    auto director =
        Engine::SceneObject::Create(std::string(SongActivitySceneManager::SongDirectorName), root.Get());
    director->AddComponent<SongVariantDataContainer>();
    auto& combine = director->AddComponent<SongPartCombineData>();
    // The only track plays "Motion", so "Spare" clips are mapped and readable but wanted by no
    // track.
    auto& motion = combine.ItemTrackData.emplace_back();
    motion.Track = "Item Motion";
    motion.ItemTag = "Motion";
    motion.Mode = TrackMode::DynamicAnimation;

    // Four slots are filled from three items, with "Cat" in the first and the last.
    SongActivitySceneManager manager(*_scope, scene.Get(), SongType::Numbers,
                                     {{"Cat"}, {"Dog"}, {"Duck"}, {"Cat"}}, true);
    FramesUntil([&] { return manager.Loading->IsDeleted(); });
    ASSERT_TRUE(manager.Loading->IsDeleted()) << "the song scene's loading never ended";
    // One unreadable clip does not make the whole load fail.
    EXPECT_FALSE(manager.Failed());
    auto name = [&](int slot, const char* tag) {
        auto found = manager.GetAnimationClip(slot, tag);
        return found ? found->Name() : std::string("none");
    };
    EXPECT_EQ(name(0, "Motion"), "Hop");
    EXPECT_EQ(name(1, "Motion"), "Roll");
    EXPECT_EQ(name(2, "Motion"), "none") << "a clip that cannot be read";
    EXPECT_EQ(name(3, "Motion"), "Hop") << "an item in two slots has its clip in each";
    // Both slots hold the same clip, not two copies of it.
    EXPECT_EQ(manager.GetAnimationClip(0, "Motion"), manager.GetAnimationClip(3, "Motion"));
    EXPECT_EQ(name(0, "Spare"), "none") << "no track plays the tag";
    // Slots count from 0, so 4 is just past the last one and gives no clip rather than an error.
    EXPECT_EQ(name(4, "Motion"), "none");
    ASSERT_EQ(Errors.size(), 1u) << "the clip that cannot be read is reported";
    // The path is reported in lower case, although it was mounted as "numbers/Wiggle.anim".
    EXPECT_NE(Errors[0].find("numbers/wiggle.anim"), std::string::npos) << Errors[0];
    manager.Cleanup();
    Engine::SceneManager::UnloadSceneAsync(*scene);
    // The loaded mappings outlive the manager, and this fixture's own TearDown does not reset
    // them.
    SongVocabItemMappings::SetLoadedMappings(std::nullopt);
}
