#include "activities/songs/legacy/SongsData.h"
#include "activities/songs/legacy/SongsDocument.h"
#include "activities/songs/new/SongItemMappings.h"
#include "activities/songs/new/SongVariantData.h"

#include "framework/scene/SceneTestSupport.h"

#include "assets/Activities.h"

#include "framework/flow/Future.h"
#include "framework/general/Log.h"
#include "framework/scene/Physical.h"
#include "framework/scene/Scope.h"

using namespace Client::Activities::Songs;
using Tech::Vexel::Testing::FramesUntil;

namespace {

using SongsKeys = Client::Assets::Activities::Songs;
using SheetKeys = Client::Assets::Activities::SongsNew::Data;

class Shelf : public Tech::Vexel::Scope {
protected:
    void CreatePhysicals() override {}
};

class SongsLoadingTest : public Tech::Vexel::Testing::SceneFixture {
protected:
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
        ASSERT_TRUE(future->IsDeleted()) << "the load never ended";
    }
    bool Logged(std::string_view text) {
        for (const auto& message : Tech::General::Log::Messages())
            if (message.find(text) != std::string::npos)
                return true;
        return false;
    }
    void TearDown() override {
        _scope->Delete();
        Legacy::Data::Clear();
        Legacy::SongsDocuments::Clear();
        SceneFixture::TearDown();
    }
    Engine::Ref<Shelf> _scope;
};

} // namespace

TEST_F(SongsLoadingTest, TheStoreTheDocumentsAndTheSheetsLoadWithinTheScope) {
    Files({{"songs/SongsData.bytes", std::string(8, '\0')},
           {"songs/SongsDocuments.json", "{}"},
           {"sheets/SongsData.csv", "h\nx,,Count,Numbers,Count,4,1\n"},
           {"sheets/FMODParameterData.csv", "h,Number\n1,One\n"}});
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
    Files({});
    auto store = Legacy::Data::LoadAsync(*_scope);
    auto sheets = SongVariantData::LoadDataAsync(*_scope);
    Wait(store);
    Wait(sheets);
    EXPECT_FALSE(store->Available());
    EXPECT_FALSE(sheets->Available());
    EXPECT_TRUE(Logged("could not be loaded"));
}
